#pragma once

#include "HttpReplyReader.h"
#include "PageClient.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>
#include <QUrl>

#include <optional>

class QTcpSocket;

// The update check's HTTP client, over Qt's sockets. Nothing the server
// sends is trusted: the head and the body are held to a size as they arrive,
// the whole transfer to a time and to a few web redirects, and only a body
// that arrived whole counts as a page.
class UpdateClient : public QObject, public PageClient {
    Q_OBJECT

  public:
    explicit UpdateClient(Limits limits, QObject* parent = nullptr);
    ~UpdateClient() override;

    void get(const QUrl& address) override;
    bool pending() const override;
    void close() override;

    // Whether a redirect may lead from one address to the other: only to a
    // web address, and never from https back to plain http.
    static bool mayRedirect(const QUrl& from, const QUrl& to);

  signals:
    void PageReceived(const QUrl& url, qint32 status, const QByteArray& content);
    void Error(qint32 number);

  private:
    void request(const QUrl& address);
    void sendRequest();
    void readReply();
    void connectionEnded();
    void replyEnded(HttpReplyReader::State state);
    void redirect();
    void dropConnection();
    void fail(int number);

    Limits mLimits;
    QUrl mAddress;
    int mRedirects = 0;
    // The connection of the pending request, none when nothing is pending.
    QTcpSocket* mSocket = nullptr;
    std::optional<HttpReplyReader> mReply;
    QTimer mDeadline;
};
