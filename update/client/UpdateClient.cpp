/*
 * Carries out one HTTP/1.1 GET at a time over a Qt socket, plain or TLS, and reports the outcome
 * as a PageReceived or an Error signal, or as nothing once close has run. get arms one deadline
 * for the whole transfer and calls request, which opens the connection and gives it a fresh
 * HttpReplyReader. readReply and connectionEnded feed that reader, and replyEnded acts on its
 * state: it keeps reading, fails, follows a redirect (redirect drops the connection and calls
 * request again) or emits the page. mSocket doubles as the pending flag. dropConnection clears it,
 * and fail emits only while it is set.
 */
#include "UpdateClient.h"

#include <QSslSocket>
#include <QTcpSocket>

namespace {

// The host test rejects addresses such as "http:foo", which have a scheme but nowhere to connect.
bool webAddress(const QUrl& address) {
    return (address.scheme() == QLatin1String("http") ||
            address.scheme() == QLatin1String("https")) &&
           !address.host().isEmpty();
}

// Failures for which going online may help.
bool unreachable(QAbstractSocket::SocketError error) {
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
    case QAbstractSocket::HostNotFoundError:
    case QAbstractSocket::SocketTimeoutError:
    case QAbstractSocket::NetworkError:
    case QAbstractSocket::TemporaryError:
    case QAbstractSocket::UnknownSocketError:
        return true;
    default:
        return false;
    }
}

bool redirectStatus(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// One GET of the address on a connection of its own, asking for the body
// as it is, not compressed.
QByteArray requestFor(const QUrl& address) {
    // For a path of "/updates/x.xml?v=1" the target is that path with its query; an address with
    // no path gives an empty target, which becomes "/".
    QByteArray target =
        address.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
    if (!target.startsWith('/'))
        target.prepend('/');
    QByteArray host = address.host(QUrl::FullyEncoded).toLatin1();
    // An IPv6 host such as ::1 must be bracketed in the Host header, giving "[::1]".
    if (host.contains(':'))
        host = '[' + host + ']';
    // The port is named only when the address gives one, so a default port leaves the Host header
    // bare.
    if (address.port() != -1)
        host += ':' + QByteArray::number(address.port());
    // "Connection: close" makes the server end the reply by closing the connection, which
    // connectionEnded turns into the reader's end().
    return "GET " + target + " HTTP/1.1\r\nHost: " + host +
           "\r\nUser-Agent: Cantivel\r\nAccept-Encoding: identity\r\nConnection: close\r\n\r\n";
}

} // namespace

UpdateClient::UpdateClient(Limits limits, QObject* parent) : QObject(parent), mLimits(limits) {
    mDeadline.setSingleShot(true);
    // A transfer that outlives the deadline is reported as unreachable; fail does nothing if the
    // request has already finished.
    connect(&mDeadline, &QTimer::timeout, this, [this] { fail(kNotReachable); });
}

UpdateClient::~UpdateClient() {
    // close emits nothing, so no event reaches the listener while the client is being destroyed.
    close();
}

void UpdateClient::get(const QUrl& address) {
    if (pending())
        return;
    // This error is emitted at once, from inside get, and nothing becomes pending.
    if (!webAddress(address)) {
        emit Error(kPageNotAvailable);
        return;
    }
    mRedirects = 0;
    // The deadline starts here and not in request, so all redirect hops share the one time limit.
    mDeadline.start(mLimits.transferTimeoutMs);
    request(address);
}

bool UpdateClient::pending() const {
    return mSocket != nullptr;
}

void UpdateClient::close() {
    mDeadline.stop();
    dropConnection();
    mReply.reset();
}

bool UpdateClient::mayRedirect(const QUrl& from, const QUrl& to) {
    return webAddress(to) &&
           !(from.scheme() == QLatin1String("https") && to.scheme() == QLatin1String("http"));
}

void UpdateClient::request(const QUrl& address) {
    mAddress = address;
    // Each hop, redirects included, gets a new reader holding the head and body limits.
    mReply.emplace(mLimits.maxHeadBytes, mLimits.maxBytes);
    const bool secure = address.scheme() == QLatin1String("https");
    mSocket = secure ? new QSslSocket(this) : new QTcpSocket(this);
    // Reads come in pieces no larger than the head may be.
    mSocket->setReadBufferSize(mLimits.maxHeadBytes);
    connect(mSocket, &QAbstractSocket::readyRead, this, &UpdateClient::readReply);
    connect(mSocket, &QAbstractSocket::disconnected, this, &UpdateClient::connectionEnded);
    connect(mSocket, &QAbstractSocket::errorOccurred, this,
            [this](QAbstractSocket::SocketError error) {
                // A server closing its end is how the reply normally finishes, so it goes to
                // connectionEnded rather than to fail.
                if (error == QAbstractSocket::RemoteHostClosedError)
                    connectionEnded();
                else
                    fail(unreachable(error) ? kNotReachable : kTransferFailed);
            });
    const QString host = address.host(QUrl::FullyEncoded);
    if (auto* tls = qobject_cast<QSslSocket*>(mSocket)) {
        connect(tls, &QSslSocket::encrypted, this, &UpdateClient::sendRequest);
        tls->connectToHostEncrypted(host, quint16(address.port(443)));
    } else {
        connect(mSocket, &QAbstractSocket::connected, this, &UpdateClient::sendRequest);
        mSocket->connectToHost(host, quint16(address.port(80)));
    }
}

void UpdateClient::sendRequest() {
    mSocket->write(requestFor(mAddress));
}

void UpdateClient::readReply() {
    replyEnded(mReply->read(mSocket->readAll()));
}

void UpdateClient::connectionEnded() {
    // Bytes still buffered are read before end(), so the last piece of the body is not lost.
    mReply->read(mSocket->readAll());
    replyEnded(mReply->end());
}

void UpdateClient::replyEnded(HttpReplyReader::State state) {
    switch (state) {
    case HttpReplyReader::State::Reading:
        return;
    case HttpReplyReader::State::TooLarge:
        return fail(kPageNotAvailable);
    case HttpReplyReader::State::Broken:
        return fail(kTransferFailed);
    case HttpReplyReader::State::Complete:
        break;
    }
    const int status = mReply->status();
    // Every 3xx status goes to redirect, including ones such as 304 that redirect then turns into
    // a failure.
    if (status / 100 == 3)
        return redirect();
    // The address and body are copied before close resets the reader. Emitting after close leaves
    // pending() false, so the handler may call get again.
    const QUrl url = mAddress;
    const QByteArray body = mReply->body();
    close();
    emit PageReceived(url, status, body);
}

// A redirect that is not followed (too many, to an address refused, or
// without one) leads nowhere.
void UpdateClient::redirect() {
    const QByteArray location = mReply->header("location");
    const QUrl next = mAddress.resolved(QUrl::fromEncoded(location));
    // With maxRedirects of 5, five redirects are followed; the sixth finds mRedirects equal to 5
    // and fails.
    if (!redirectStatus(mReply->status()) || location.isEmpty() || !next.isValid() ||
        !mayRedirect(mAddress, next) || mRedirects == mLimits.maxRedirects)
        return fail(kPageNotAvailable);
    ++mRedirects;
    dropConnection();
    request(next);
}

void UpdateClient::dropConnection() {
    if (!mSocket)
        return;
    // Signals are cut before abort, so the abort's disconnected and errorOccurred cannot re-enter
    // connectionEnded or fail. deleteLater is used because this may run inside one of the socket's
    // own signals.
    mSocket->disconnect(this);
    mSocket->abort();
    mSocket->deleteLater();
    mSocket = nullptr;
}

void UpdateClient::fail(int number) {
    // A second failure for the same request, such as the deadline after a socket error, is dropped
    // here.
    if (!pending())
        return;
    close();
    emit Error(number);
}
