#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// The update check's HTTP client: one GET at a time, told in one of two
// events. The server is reached over plain http, so nothing it sends is
// trusted: the transfer is held to a size, a time and a few web redirects, and
// only a body that arrived whole counts as a page.
class UpdateClient : public QObject {
    Q_OBJECT

  public:
    struct Limits {
        qint64 maxBytes = 32 * 1024;
        int transferTimeoutMs = 20000;
        int maxRedirects = 5;
    };

    // The numbers of the Error event.
    static constexpr int kNotReachable = 103; // going online may help
    static constexpr int kCancelled = -3205;
    static constexpr int kPageNotAvailable = -1; // too large, or redirected badly
    // Any other number is this plus the network error: the transfer failed midway.
    static constexpr int kTransferFailed = 1000;

    explicit UpdateClient(Limits limits, QObject* parent = nullptr);
    ~UpdateClient() override;

    // Starts a GET of the address unless one is pending.
    void get(const QUrl& address);
    bool pending() const;
    // Abandons a pending request: no event follows.
    void close();

  signals:
    void PageReceived(const QUrl& url, qint32 status, const QByteArray& content);
    void Error(qint32 number);

  private:
    void readBody();
    void checkLength();
    void fail(int number);
    void finished();
    int failureOf(QNetworkReply* reply) const;

    Limits mLimits;
    QNetworkAccessManager* mNetwork;
    QPointer<QNetworkReply> mReply;
    QTimer mDeadline;
    QByteArray mBody;
    int mFailure = 0;
};
