#include "UpdateClient.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

// Failures for which going online may help.
bool unreachable(QNetworkReply::NetworkError error) {
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
        return true;
    default:
        return false;
    }
}

// The errors that only restate the status the server answered with: the
// transfer itself went through.
bool statusOnly(QNetworkReply::NetworkError error) {
    return error == QNetworkReply::NoError ||
           (error >= QNetworkReply::ContentAccessDenied &&
            error <= QNetworkReply::UnknownContentError) ||
           (error >= QNetworkReply::InternalServerError &&
            error <= QNetworkReply::UnknownServerError);
}

} // namespace

UpdateClient::UpdateClient(Limits limits, QObject* parent)
    : QObject(parent), mLimits(limits), mNetwork(new QNetworkAccessManager(this)) {
    mDeadline.setSingleShot(true);
    connect(&mDeadline, &QTimer::timeout, this, [this] { fail(kNotReachable); });
}

UpdateClient::~UpdateClient() {
    close();
}

void UpdateClient::get(const QUrl& address) {
    if (mReply)
        return;
    mBody.clear();
    mFailure = 0;
    QNetworkRequest request(address);
    // Qt follows only http and https addresses, and never from https back to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(mLimits.maxRedirects);
    mReply = mNetwork->get(request);
    connect(mReply, &QNetworkReply::metaDataChanged, this, &UpdateClient::checkLength);
    connect(mReply, &QNetworkReply::readyRead, this, &UpdateClient::readBody);
    connect(mReply, &QNetworkReply::finished, this, &UpdateClient::finished);
    mDeadline.start(mLimits.transferTimeoutMs);
}

bool UpdateClient::pending() const {
    return mReply != nullptr;
}

void UpdateClient::close() {
    mDeadline.stop();
    QNetworkReply* reply = mReply;
    if (!reply)
        return;
    mReply = nullptr;
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}

// A length announced beyond the cap ends the transfer before its body comes.
void UpdateClient::checkLength() {
    const QVariant length = mReply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > mLimits.maxBytes)
        fail(kPageNotAvailable);
}

void UpdateClient::readBody() {
    mBody += mReply->readAll();
    if (mBody.size() > mLimits.maxBytes)
        fail(kPageNotAvailable);
}

// Aborting finishes the reply at once, which then reports the failure.
void UpdateClient::fail(int number) {
    if (!mReply || mFailure)
        return;
    mFailure = number;
    mReply->abort();
}

void UpdateClient::finished() {
    QNetworkReply* reply = mReply;
    if (!reply)
        return;
    mReply = nullptr;
    mDeadline.stop();
    reply->disconnect(this);
    reply->deleteLater();
    if (!mFailure) {
        mBody += reply->readAll();
        mFailure = failureOf(reply);
    }
    if (mFailure)
        emit Error(mFailure);
    else
        emit PageReceived(reply->url(),
                          reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                          mBody);
}

int UpdateClient::failureOf(QNetworkReply* reply) const {
    const QNetworkReply::NetworkError error = reply->error();
    if (error == QNetworkReply::OperationCanceledError)
        return kCancelled;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A redirect that was not followed (too many, or to an address refused)
    // leads nowhere.
    if (status.toInt() / 100 == 3)
        return kPageNotAvailable;
    if (!status.isValid() || !statusOnly(error))
        return unreachable(error) ? kNotReachable : kTransferFailed + error;
    return mBody.size() > mLimits.maxBytes ? kPageNotAvailable : 0;
}
