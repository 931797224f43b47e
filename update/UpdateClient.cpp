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
    : QObject(parent), limits_(limits), network_(new QNetworkAccessManager(this)) {
    deadline_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this, [this] { fail(kNotReachable); });
}

UpdateClient::~UpdateClient() {
    close();
}

void UpdateClient::get(const QUrl& address) {
    if (reply_)
        return;
    body_.clear();
    failure_ = 0;
    QNetworkRequest request(address);
    // Qt follows only http and https addresses, and never from https back to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(limits_.maxRedirects);
    reply_ = network_->get(request);
    connect(reply_, &QNetworkReply::metaDataChanged, this, &UpdateClient::checkLength);
    connect(reply_, &QNetworkReply::readyRead, this, &UpdateClient::readBody);
    connect(reply_, &QNetworkReply::finished, this, &UpdateClient::finished);
    deadline_.start(limits_.transferTimeoutMs);
}

bool UpdateClient::pending() const {
    return reply_ != nullptr;
}

void UpdateClient::close() {
    deadline_.stop();
    QNetworkReply* reply = reply_;
    if (!reply)
        return;
    reply_ = nullptr;
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}

// A length announced beyond the cap ends the transfer before its body comes.
void UpdateClient::checkLength() {
    const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > limits_.maxBytes)
        fail(kPageNotAvailable);
}

void UpdateClient::readBody() {
    body_ += reply_->readAll();
    if (body_.size() > limits_.maxBytes)
        fail(kPageNotAvailable);
}

// Aborting finishes the reply at once, which then reports the failure.
void UpdateClient::fail(int number) {
    if (!reply_ || failure_)
        return;
    failure_ = number;
    reply_->abort();
}

void UpdateClient::finished() {
    QNetworkReply* reply = reply_;
    if (!reply)
        return;
    reply_ = nullptr;
    deadline_.stop();
    reply->disconnect(this);
    reply->deleteLater();
    if (!failure_) {
        body_ += reply->readAll();
        failure_ = failureOf(reply);
    }
    if (failure_)
        emit Error(failure_);
    else
        emit PageReceived(reply->url(),
                          reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                          body_);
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
    return body_.size() > limits_.maxBytes ? kPageNotAvailable : 0;
}
