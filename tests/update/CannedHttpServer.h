#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

// An HTTP server on 127.0.0.1 that answers every request with one canned
// reply (sent as it is, then the connection closes), or never answers.
class CannedHttpServer : public QObject {
    Q_OBJECT

  public:
    explicit CannedHttpServer(QByteArray reply, bool answers = true)
        : reply_(std::move(reply)), answers_(answers) {
        server_.listen(QHostAddress::LocalHost);
        connect(&server_, &QTcpServer::newConnection, this, &CannedHttpServer::accept);
    }

    // A complete HTTP/1.1 response with the status line, a length and the body.
    static QByteArray response(const QByteArray& statusLine, const QByteArray& body) {
        return "HTTP/1.1 " + statusLine +
               "\r\nContent-Type: text/xml\r\nContent-Length: " + QByteArray::number(body.size()) +
               "\r\nConnection: close\r\n\r\n" + body;
    }

    QUrl address(const QString& path = QStringLiteral("/updates/cantivel.xml")) const {
        QUrl url;
        url.setScheme(QStringLiteral("http"));
        url.setHost(QStringLiteral("127.0.0.1"));
        url.setPort(server_.serverPort());
        url.setPath(path);
        return url;
    }

    // The head of each request received (request line and headers).
    QList<QByteArray> requests;

  signals:
    void requestReceived();

  private:
    void accept() {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    void read(QTcpSocket* socket) {
        QByteArray& received = pending_[socket];
        received += socket->readAll();
        const qsizetype end = received.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        requests << received.left(end);
        pending_.remove(socket);
        emit requestReceived();
        if (!answers_)
            return;
        socket->write(reply_);
        socket->disconnectFromHost();
    }

    QTcpServer server_;
    QByteArray reply_;
    bool answers_;
    QHash<QTcpSocket*, QByteArray> pending_;
};
