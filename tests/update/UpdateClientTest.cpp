#include "UpdateClient.h"

#include "AppFixture.h"
#include "CannedHttpServer.h"

#include <QElapsedTimer>
#include <QNetworkReply>

#include <optional>

namespace {

// What the client told of one GET: a page or an error number.
struct Told {
    std::optional<int> status;
    QByteArray body;
    std::optional<int> error;
};

// Small limits, so that each edge is a few bytes or requests away.
UpdateClient::Limits smallLimits() {
    UpdateClient::Limits limits;
    limits.maxBytes = 100;
    limits.transferTimeoutMs = 200;
    limits.maxRedirects = 2;
    return limits;
}

QByteArray page(const QByteArray& body) {
    return CannedHttpServer::response("200 OK", body);
}

QByteArray unannounced(const QByteArray& body) {
    return "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + body;
}

// A server whose /0 redirects to /1 and so on up to /n, which is the page.
void chain(CannedHttpServer& server, int redirects) {
    for (int i = 0; i < redirects; ++i)
        server.answer("/" + QByteArray::number(i),
                      {CannedHttpServer::redirect("/" + QByteArray::number(i + 1))});
    server.answer("/" + QByteArray::number(redirects), {page("end")});
}

} // namespace

class UpdateClientTest : public AppFixture {
  protected:
    Told get(const QUrl& address) {
        UpdateClient client(smallLimits());
        Told told;
        bool done = false;
        QObject::connect(&client, &UpdateClient::PageReceived,
                         [&](const QUrl&, qint32 status, const QByteArray& body) {
                             told.status = status;
                             told.body = body;
                             done = true;
                         });
        QObject::connect(&client, &UpdateClient::Error, [&](qint32 number) {
            told.error = number;
            done = true;
        });
        client.get(address);
        QElapsedTimer guard;
        guard.start();
        while (!done && guard.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        EXPECT_TRUE(done) << "the client told nothing";
        return told;
    }
};

TEST_F(UpdateClientTest, AWholeReplyIsAPageWhateverItsStatus) {
    CannedHttpServer ok(page("<CurrentVersion>1</CurrentVersion>"));
    const Told whole = get(ok.address());
    EXPECT_EQ(whole.status, 200);
    EXPECT_EQ(whole.body, QByteArray("<CurrentVersion>1</CurrentVersion>"));

    CannedHttpServer missing(CannedHttpServer::response("404 Not Found", "gone"));
    const Told notFound = get(missing.address());
    EXPECT_EQ(notFound.status, 404);
    EXPECT_EQ(notFound.body, QByteArray("gone"));
}

TEST_F(UpdateClientTest, TheBodyMayReachTheCapButNotPassIt) {
    for (const bool announced : {true, false}) {
        SCOPED_TRACE(announced ? "with its length" : "without a length");
        const auto reply = [announced](qsizetype size) {
            const QByteArray body(size, 'x');
            return announced ? page(body) : unannounced(body);
        };
        CannedHttpServer atCap(reply(100));
        EXPECT_EQ(get(atCap.address()).body.size(), 100);
        CannedHttpServer pastCap(reply(101));
        EXPECT_EQ(get(pastCap.address()).error, UpdateClient::kPageNotAvailable);
    }
}

TEST_F(UpdateClientTest, ATransferThatDoesNotCompleteIsAnError) {
    const QByteArray cut = page(QByteArray(80, 'x')).chopped(30);
    CannedHttpServer closed(cut);
    EXPECT_EQ(get(closed.address()).error,
              UpdateClient::kTransferFailed + QNetworkReply::RemoteHostClosedError);
    CannedHttpServer reset({cut, CannedHttpServer::Ending::Reset});
    const Told afterReset = get(reset.address());
    EXPECT_FALSE(afterReset.status.has_value());
    EXPECT_GT(afterReset.error.value_or(0), UpdateClient::kTransferFailed);
    CannedHttpServer silent({"", CannedHttpServer::Ending::Silent});
    EXPECT_EQ(get(silent.address()).error, UpdateClient::kNotReachable);
}

TEST_F(UpdateClientTest, OnlyAFewRedirectsAreFollowed) {
    CannedHttpServer allowed(page("unused"));
    chain(allowed, 2);
    EXPECT_EQ(get(allowed.address(QStringLiteral("/0"))).body, QByteArray("end"));
    CannedHttpServer tooMany(page("unused"));
    chain(tooMany, 3);
    EXPECT_EQ(get(tooMany.address(QStringLiteral("/0"))).error, UpdateClient::kPageNotAvailable);
    EXPECT_EQ(tooMany.requests.size(), 3);
}

TEST_F(UpdateClientTest, ClosingAbandonsThePendingRequestWithoutAnEvent) {
    CannedHttpServer silent({"", CannedHttpServer::Ending::Silent});
    UpdateClient client(smallLimits());
    bool told = false;
    QObject::connect(&client, &UpdateClient::PageReceived, [&] { told = true; });
    QObject::connect(&client, &UpdateClient::Error, [&] { told = true; });
    client.get(silent.address());
    EXPECT_TRUE(client.pending());
    client.close();
    EXPECT_FALSE(client.pending());
    QElapsedTimer wait;
    wait.start();
    while (wait.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_FALSE(told);
}
