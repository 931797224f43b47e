#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <sys/socket.h>

// An HTTP server on 127.0.0.1 that answers every request with one canned
// reply (or its replies in turn, or the one set for its path), then ends the
// connection as the reply says: it closes it, resets it, keeps sending filler
// a little at a time or as fast as the connection takes it, or never answers.
class CannedHttpServer : public QObject {
    Q_OBJECT

  public:
    enum class Ending { Close, Reset, Trickle, Flood, Silent };

    struct Reply {
        Reply(QByteArray sent = {}, Ending end = Ending::Close, QByteArray trickled = {})
            : bytes(std::move(sent)), ending(end), filler(std::move(trickled)) {}
        QByteArray bytes;
        Ending ending;
        QByteArray filler; // sent every few milliseconds while trickling, or while flooding
    };

    explicit CannedHttpServer(QByteArray reply, bool answers = true)
        : CannedHttpServer(Reply{std::move(reply), answers ? Ending::Close : Ending::Silent}) {}

    explicit CannedHttpServer(Reply reply) : CannedHttpServer(QList<Reply>{std::move(reply)}) {}

    // The replies one request after the other, from the first again after the last.
    explicit CannedHttpServer(QList<Reply> inTurn) : replies_(std::move(inTurn)) {
        server_.listen(QHostAddress::LocalHost);
        connect(&server_, &QTcpServer::newConnection, this, &CannedHttpServer::accept);
    }

    // A complete HTTP/1.1 response with the status line, a length and the body.
    static QByteArray response(const QByteArray& statusLine, const QByteArray& body) {
        return "HTTP/1.1 " + statusLine +
               "\r\nContent-Type: text/xml\r\nContent-Length: " + QByteArray::number(body.size()) +
               "\r\nConnection: close\r\n\r\n" + body;
    }

    // A redirect to the address, relative or absolute.
    static QByteArray redirect(const QByteArray& location) {
        return "HTTP/1.1 302 Found\r\nLocation: " + location +
               "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    }

    // Requests for this path get their own reply.
    void answer(const QByteArray& path, Reply reply) { byPath_.insert(path, std::move(reply)); }

    QUrl address(const QString& path = QStringLiteral("/updates/cantivel.xml"),
                 const QString& scheme = QStringLiteral("http")) const {
        QUrl url;
        url.setScheme(scheme);
        url.setHost(QStringLiteral("127.0.0.1"));
        url.setPort(server_.serverPort());
        url.setPath(path);
        return url;
    }

    // The server as an update host: scheme, address and port.
    QString origin(const QString& scheme = QStringLiteral("http")) const {
        return address({}, scheme).toString();
    }

    // The head of each request received (request line and headers).
    QList<QByteArray> requests;
    // Every byte received, whether it makes a request or not.
    QByteArray received;

  signals:
    void requestReceived();
    void bytesReceived();

  private:
    void accept() {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    void read(QTcpSocket* socket) {
        const QByteArray bytes = socket->readAll();
        received += bytes;
        emit bytesReceived();
        QByteArray& pending = pending_[socket];
        pending += bytes;
        const qsizetype end = pending.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QByteArray head = pending.left(end);
        requests << head;
        pending_.remove(socket);
        emit requestReceived();
        const QByteArray path = head.split(' ').value(1);
        send(socket, byPath_.value(path, replies_[turn_++ % replies_.size()]));
    }

    static void send(QTcpSocket* socket, const Reply& reply) {
        switch (reply.ending) {
        case Ending::Silent:
            return;
        case Ending::Close:
            socket->write(reply.bytes);
            socket->disconnectFromHost();
            return;
        case Ending::Reset: {
            socket->write(reply.bytes);
            socket->waitForBytesWritten(1000);
            // No lingering: closing now resets the connection.
            const linger now{1, 0};
            ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &now, sizeof now);
            socket->abort();
            return;
        }
        case Ending::Trickle: {
            socket->write(reply.bytes);
            auto* tick = new QTimer(socket);
            connect(tick, &QTimer::timeout, socket,
                    [socket, filler = reply.filler] { socket->write(filler); });
            tick->start(5);
            return;
        }
        case Ending::Flood: {
            socket->write(reply.bytes);
            const auto more = [socket, filler = reply.filler] {
                while (socket->bytesToWrite() < 64 * 1024)
                    socket->write(filler);
            };
            connect(socket, &QTcpSocket::bytesWritten, socket, more);
            more();
            return;
        }
        }
    }

    QTcpServer server_;
    QList<Reply> replies_;
    qsizetype turn_ = 0;
    QHash<QByteArray, Reply> byPath_;
    QHash<QTcpSocket*, QByteArray> pending_;
};
