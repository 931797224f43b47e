#include "updateWin.h"

#include "AppFixture.h"
#include "CannedHttpServer.h"
#include "LogRecorder.h"
#include "RecordingDesktop.h"
#include "ScriptedDialogs.h"
#include "Settings.h"
#include "UpdateDescriptor.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLibrary>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <optional>

namespace {

QByteArray descriptor(const char* version, const char* free = "Yes",
                      const char* url = "https://cantivel.example/download/cantivel-9.dmg") {
    return QByteArray("<?xml version=\"1.0\"?>\n<update>\n<CurrentVersion>") + version +
           "</CurrentVersion>\n<Description>Faster start.\nNew songs.\r\nFixes.</Description>\n"
           "<DownloadUrlOSX>" +
           url + "</DownloadUrlOSX>\n<Free>" + free + "</Free>\n</update>\n";
}

QByteArray ok(const QByteArray& body) {
    return CannedHttpServer::response("200 OK", body);
}

const QString kCurrent =
    QStringLiteral("You are using the current version. No update is necessary.");
const QString kNotContacted =
    QStringLiteral("\u201Ccantivel.example\u201D could not be contacted.\rPlease try again later.");
// The same, when the update server is a test server.
const QString kServerNotContacted =
    QStringLiteral("\u201C127.0.0.1\u201D could not be contacted.\rPlease try again later.");
const QString kPageNotAvailable = QStringLiteral("Requested page not available.");

// A generous outer limit on waiting for a check that a working program ends
// long before; the transfer's own deadline comes first.
constexpr int kOuterLimitMs = 30000;

// What one check showed: the dialog, if any, and what was opened.
struct Outcome {
    std::optional<dialogs::Message> message;
    QList<QUrl> opened;
    int requests = 0;
};

} // namespace

// An application object running the given version, with scripted dialogs
// and a recording desktop; each check fetches from a server on 127.0.0.1.
class UpdateWinTest : public AppFixture {
  protected:
    UpdateWinTest() {
        QCoreApplication::setApplicationVersion(QStringLiteral("1.2.3"));
        updateWin::useTimings(kShortTimerMs, updateWin::kTransferTimeoutMs);
        updateWin::useClientModule(QStringLiteral(CANTIVEL_UPDATE_CLIENT_MODULE));
    }
    ~UpdateWinTest() override {
        updateWin::useClientModule({});
        updateWin::useUpdateHost({});
        updateWin::useTimings(updateWin::kTimerPeriodMs, updateWin::kTransferTimeoutMs);
    }

    // The request goes out at once; the transfer has the program's own deadline.
    static constexpr int kShortTimerMs = 5;

    // Runs one check against the server until the window has closed.
    Outcome check(CannedHttpServer& server, const char* running = "1.2.3") {
        Outcome outcome = checkAt(server.origin(), running);
        outcome.requests = static_cast<int>(server.requests.size());
        return outcome;
    }

    // Runs one check against the update server at the address until the
    // window has closed.
    Outcome checkAt(const QString& host, const char* running = "1.2.3") {
        QCoreApplication::setApplicationVersion(QString::fromLatin1(running));
        updateWin::useUpdateHost(host);
        updateWin* window = updateWin::instance();
        window->show();
        waitUntilClosed(window);
        Outcome outcome;
        if (!dialogs.messages.isEmpty())
            outcome.message = dialogs.messages.constLast();
        outcome.opened = desktop.opened;
        EXPECT_LE(dialogs.messages.size(), 1);
        return outcome;
    }

    // Spins the event loop until the window has closed itself, then lets it go
    // as the loop of the menu command would. A check that never ends fails
    // here instead of hanging the run.
    static void waitUntilClosed(updateWin* window) {
        QPointer<updateWin> watched(window);
        QElapsedTimer guard;
        guard.start();
        while (watched && watched->isVisible() && guard.elapsed() < kOuterLimitMs)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(watched.isNull()) << "the update window did not close";
        // A window left open would be the next test's window.
        delete watched.data();
    }

    ScriptedDialogs dialogs;
    RecordingDesktop desktop;
};

TEST_F(UpdateWinTest, WindowShowsTheCheckAndArmsItsTimerOnce) {
    updateWin::useTimings(updateWin::kTimerPeriodMs, updateWin::kTransferTimeoutMs);
    updateWin* window = updateWin::instance();
    EXPECT_EQ(updateWin::instance(), window);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Updates"));
    EXPECT_EQ(window->size(), QSize(320, 95));
    EXPECT_EQ(window->StaticText1->text(), QStringLiteral("Checking for updates..."));
    EXPECT_EQ(window->PushButton1->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(window->ProgressBar1->maximum(), 0);
    EXPECT_FALSE(window->Timer1->isActive());
    window->show();
    EXPECT_TRUE(window->Timer1->isActive());
    EXPECT_TRUE(window->Timer1->isSingleShot());
    EXPECT_EQ(window->Timer1->interval(), 1000);
    window->close();
}

TEST_F(UpdateWinTest, TheDescriptorLiesBelowTheWholeUpdateAddress) {
    const struct {
        const char* host;
        const char* descriptor;
    } cases[] = {
        {"", "http://cantivel.example/updates/cantivel.xml"},
        {"http://127.0.0.1:18790", "http://127.0.0.1:18790/updates/cantivel.xml"},
        {"https://updates.example", "https://updates.example/updates/cantivel.xml"},
        {"https://updates.example:8443/cantivel/",
         "https://updates.example:8443/cantivel/updates/cantivel.xml"},
        {"http://[::1]:8080/a", "http://[::1]:8080/a/updates/cantivel.xml"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host);
        updateWin::useUpdateHost(QString::fromLatin1(c.host));
        EXPECT_EQ(updateWin::descriptorAddress(), QUrl(QString::fromLatin1(c.descriptor)));
    }
}

TEST_F(UpdateWinTest, TheDescriptorIsAskedOfTheUpdateServersPort) {
    CannedHttpServer server(ok(descriptor("1.2.3")));
    const Outcome outcome = check(server);
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_TRUE(server.requests[0].startsWith("GET /updates/cantivel.xml HTTP/1.1\r\n"));
    ASSERT_TRUE(outcome.message.has_value());
    EXPECT_EQ(outcome.message->message, kCurrent);
}

TEST_F(UpdateWinTest, AnHttpsUpdateServerIsAskedOverTls) {
    CannedHttpServer server(ok(descriptor("1.2.3")));
    updateWin::useUpdateHost(server.origin(QStringLiteral("https")));
    QPointer<updateWin> window = updateWin::instance();
    window->show();
    QElapsedTimer guard;
    guard.start();
    while (window && server.received.isEmpty() && guard.elapsed() < kOuterLimitMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    if (window)
        window->PushButton1->click();
    waitUntilClosed(window);
    // A TLS handshake record, not a plain GET.
    ASSERT_FALSE(server.received.isEmpty());
    EXPECT_EQ(server.received[0], '\x16');
    EXPECT_TRUE(server.requests.isEmpty());
}

struct PageCase {
    const char* name;
    const char* running;
    QByteArray reply;
    // The expected dialog, or none.
    const char* message;
    const char* explanation;
};

void PrintTo(const PageCase& c, std::ostream* os) {
    *os << c.name;
}

class UpdatePages : public UpdateWinTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(UpdatePages, EachReplyShowsItsOneMessageThenTheWindowCloses) {
    CannedHttpServer server(GetParam().reply);
    const Outcome outcome = check(server, GetParam().running);
    // The client may try again on a reply that is no HTTP at all.
    EXPECT_GE(outcome.requests, 1);
    if (!GetParam().message) {
        EXPECT_FALSE(outcome.message.has_value());
        return;
    }
    ASSERT_TRUE(outcome.message.has_value());
    EXPECT_EQ(outcome.message->message, QString::fromUtf8(GetParam().message));
    EXPECT_EQ(outcome.message->explanation, QString::fromUtf8(GetParam().explanation));
    EXPECT_EQ(outcome.message->icon, dialogs::Icon::Note);
    EXPECT_TRUE(outcome.message->cancelCaption.isEmpty());
    EXPECT_TRUE(outcome.opened.isEmpty());
}

const char* const kNewerExpl = "You may have received the newer version directly from Tovanel.";

INSTANTIATE_TEST_SUITE_P(
    Replies, UpdatePages,
    ::testing::Values(
        PageCase{"SameVersion", "1.2.3", ok(descriptor("1.2.3")),
                 "You are using the current version. No update is necessary.", ""},
        PageCase{"ShorterOfferedVersionEqual", "1.0.0", ok(descriptor("1.0")),
                 "You are using the current version. No update is necessary.", ""},
        PageCase{"NewerThanOffered", "1.2.4", ok(descriptor("1.2.3")),
                 "The version you are using (1.2.4) is newer than the one available for "
                 "download (1.2.3).",
                 kNewerExpl},
        PageCase{"NumberByNumberNewer", "10", ok(descriptor("9")),
                 "The version you are using (10.0.0) is newer than the one available for "
                 "download (9).",
                 kNewerExpl},
        PageCase{"NoDescriptorAtAll", "1.2.3", ok("<html>Welcome</html>"),
                 "Requested page not available.", ""},
        PageCase{"UnclosedVersion", "1.2.3", ok("<CurrentVersion>9.9.9"),
                 "Requested page not available.", ""},
        PageCase{"VersionNotDigitsAndDots", "1.2.3", ok(descriptor("2.0-beta")),
                 "Requested page not available.", ""},
        PageCase{"BinaryBody", "1.2.3", ok(QByteArray("\0\xff\xfe<Free>\x80</", 12)),
                 "Requested page not available.", ""},
        PageCase{"PageNotFoundWithABody", "1.2.3",
                 CannedHttpServer::response("404 Not Found", "<h1>Not here</h1>"),
                 "Requested page not available.", ""},
        PageCase{"ServerErrorWithABody", "1.2.3",
                 CannedHttpServer::response("500 Internal Server Error", "oops"),
                 "Requested page not available.", ""},
        PageCase{"PageNotFoundEmpty", "1.2.3", CannedHttpServer::response("404 Not Found", ""),
                 nullptr, nullptr},
        PageCase{"EmptyDescriptor", "1.2.3", ok(""), nullptr, nullptr},
        PageCase{"NotHttpAtAll", "1.2.3", QByteArray("hello there\r\n\r\n"),
                 "\u201C127.0.0.1\u201D could not be contacted.\rPlease try again later.", ""}),
    [](const ::testing::TestParamInfo<PageCase>& page) { return std::string(page.param.name); });

TEST_F(UpdateWinTest, AnUnreachableServerAsksTheUserToGoOnline) {
    QUrl refused;
    {
        CannedHttpServer closed("");
        refused = closed.address();
    }
    updateWin::useUpdateHost(refused.adjusted(QUrl::RemovePath).toString());
    updateWin* window = updateWin::instance();
    window->show();
    window->Timer1_Action();
    waitUntilClosed(window);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].message, kServerNotContacted);
    EXPECT_EQ(dialogs.messages[0].explanation, QStringLiteral("Make sure you are ONLINE..."));
}

TEST_F(UpdateWinTest, WithoutItsClientModuleTheCheckReportsTheServerNotContacted) {
    CannedHttpServer server(ok(descriptor("1.2.4")));
    updateWin::useClientModule(QStringLiteral("/nonexistent/cantivel_update_client"));
    const Outcome outcome = check(server);
    ASSERT_TRUE(outcome.message);
    EXPECT_EQ(outcome.message->message, kServerNotContacted);
    EXPECT_EQ(outcome.message->explanation, QString());
    EXPECT_EQ(outcome.requests, 0);
    EXPECT_TRUE(outcome.opened.isEmpty());
}

namespace {

// The bytes of a file put where the client's module should be; none for no file.
using ModuleBytes = std::optional<QByteArray> (*)();

QByteArray bytesOf(const char* path) {
    QFile file(QString::fromUtf8(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    return file.readAll();
}

} // namespace

TEST_F(UpdateWinTest, AModuleThatIsNotTheOneBuiltIsRefusedWithTheNotContactedMessage) {
    const struct {
        const char* name;
        ModuleBytes bytes;
        bool foreign; // a library that counts the clients asked of it
    } cases[] = {
        {"cut to 200,000 bytes",
         [] { return std::optional(bytesOf(CANTIVEL_UPDATE_CLIENT_MODULE).left(200000)); }, false},
        // The headers and symbol tables whole, the code and data that the
        // system maps after them cut off.
        {"cut to 16 KiB",
         [] { return std::optional(bytesOf(CANTIVEL_UPDATE_CLIENT_MODULE).left(16 * 1024)); },
         false},
        {"one byte changed where the loader never looks",
         [] {
             QByteArray bytes = bytesOf(CANTIVEL_UPDATE_CLIENT_MODULE);
             const qsizetype compiler = bytes.indexOf("GCC: ");
             EXPECT_GE(compiler, 0);
             bytes[compiler] = 'g';
             return std::optional(bytes);
         },
         false},
        {"from another build",
         [] { return std::optional(bytesOf(CANTIVEL_OTHER_INTERFACE_MODULE)); }, true},
        {"not a library", [] { return std::optional<QByteArray>("not a library\n"); }, false},
        {"empty", [] { return std::optional<QByteArray>(""); }, false},
        {"missing", [] { return std::optional<QByteArray>(); }, false},
    };
    ASSERT_GT(bytesOf(CANTIVEL_UPDATE_CLIENT_MODULE).size(), 200000);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.messages.clear();
        // A folder of its own each time: the system keeps a loaded library by its path.
        const QTemporaryDir folder;
        const QString module =
            folder.filePath(QFileInfo(QStringLiteral(CANTIVEL_UPDATE_CLIENT_MODULE)).fileName());
        if (const std::optional<QByteArray> bytes = c.bytes()) {
            QFile file(module);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(*bytes), bytes->size());
        }
        updateWin::useClientModule(module);
        CannedHttpServer server(ok(descriptor("1.2.4")));
        const LogRecorder log;
        const Outcome outcome = check(server);
        ASSERT_TRUE(outcome.message);
        EXPECT_EQ(outcome.message->message, kServerNotContacted);
        EXPECT_EQ(outcome.message->explanation, QString());
        EXPECT_EQ(outcome.requests, 0);
        const auto said = std::count_if(
            LogRecorder::lines().begin(), LogRecorder::lines().end(), [&](const auto& line) {
                return line.type == QtWarningMsg && line.category == "cantivel.update" &&
                       line.text.contains(module);
            });
        EXPECT_EQ(said, 1);
        if (c.foreign) {
            const auto* asked =
                reinterpret_cast<int*>(QLibrary(module).resolve("cantivel_clientsAsked"));
            ASSERT_TRUE(asked);
            EXPECT_EQ(*asked, 0);
        }
    }
}

TEST_F(UpdateWinTest, ErrorNumbersChooseTheMessage) {
    const QString pageNotAv = QStringLiteral("Requested page not available.");
    const struct {
        qint32 number;
        int messages;
        const QString& message;
        const char* explanation;
    } cases[] = {{-3205, 0, kNotContacted, ""},
                 {103, 1, kNotContacted, "Make sure you are ONLINE..."},
                 {1099, 1, kNotContacted, ""},
                 {0, 1, kNotContacted, ""},
                 {PageClient::kPageNotAvailable, 1, pageNotAv, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        dialogs.messages.clear();
        updateWin* window = updateWin::instance();
        window->show();
        window->hp_Error(c.number);
        waitUntilClosed(window);
        ASSERT_EQ(dialogs.messages.size(), c.messages);
        if (c.messages) {
            EXPECT_EQ(dialogs.messages[0].message, c.message);
            EXPECT_EQ(dialogs.messages[0].explanation, QString::fromUtf8(c.explanation));
        }
    }
}

TEST_F(UpdateWinTest, OfferNamesBothVersionsAndOpensTheDownloadWhenAccepted) {
    CannedHttpServer server(ok(descriptor("1.2.4")));
    const Outcome outcome = check(server);
    ASSERT_TRUE(outcome.message.has_value());
    EXPECT_EQ(outcome.message->message,
              QStringLiteral("Version 1.2.4 is now available (you are using version 1.2.3). "
                             "This is a free upgrade.\rWould you like to automatically download "
                             "this update?"));
    EXPECT_EQ(outcome.message->explanation, QStringLiteral("Faster start.\rNew songs.\rFixes."));
    EXPECT_EQ(outcome.message->icon, dialogs::Icon::Question);
    EXPECT_EQ(outcome.message->cancelCaption, QStringLiteral("Cancel"));
    EXPECT_EQ(outcome.message->actionCaption, QStringLiteral("OK"));
    EXPECT_EQ(
        outcome.opened,
        QList<QUrl>{QUrl(QStringLiteral("https://cantivel.example/download/cantivel-9.dmg"))});
}

TEST_F(UpdateWinTest, OnlyAYesInAnyCaseMakesTheUpgradeFree) {
    const struct {
        const char* free;
        bool isFree;
    } cases[] = {{"yes", true}, {"YES", true}, {"No", false}, {" Yes", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.free);
        dialogs.messages.clear();
        desktop.opened.clear();
        CannedHttpServer server(ok(descriptor("1.3.0", c.free)));
        const Outcome outcome = check(server);
        ASSERT_TRUE(outcome.message.has_value());
        EXPECT_EQ(outcome.message->message.endsWith(
                      QStringLiteral("This is a free upgrade.\rWould you like to automatically "
                                     "download this update?")),
                  c.isFree);
        EXPECT_EQ(outcome.message->message.endsWith(
                      QStringLiteral("This is a paid upgrade.\rWould you like to automatically "
                                     "download the trial version?")),
                  !c.isFree);
        EXPECT_EQ(outcome.opened.size(), 1);
    }
}

TEST_F(UpdateWinTest, CancellingTheOfferOpensNothing) {
    dialogs.buttons << dialogs::Button::Cancel;
    CannedHttpServer server(ok(descriptor("1.2.4")));
    const Outcome outcome = check(server);
    ASSERT_TRUE(outcome.message.has_value());
    EXPECT_TRUE(outcome.opened.isEmpty());
}

TEST_F(UpdateWinTest, OnlyAWebAddressFromTheServerIsEverOpened) {
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "/Applications/x.app",
                            "smb://host/share", ""}) {
        SCOPED_TRACE(url);
        dialogs.messages.clear();
        CannedHttpServer server(ok(descriptor("1.2.4", "Yes", url)));
        EXPECT_TRUE(check(server).opened.isEmpty());
    }
}

TEST_F(UpdateWinTest, CancelBeforeTheTimerSendsNoRequest) {
    CannedHttpServer server(ok(descriptor("1.2.4")));
    updateWin::useUpdateHost(server.origin());
    updateWin* window = updateWin::instance();
    window->show();
    window->PushButton1->click();
    waitUntilClosed(window);
    QCoreApplication::processEvents();
    EXPECT_TRUE(server.requests.isEmpty());
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(UpdateWinTest, CancelOrEscWhileTheRequestIsPendingClosesWithoutAMessage) {
    for (bool esc : {false, true}) {
        SCOPED_TRACE(esc ? "Esc" : "Cancel");
        CannedHttpServer silent("", false);
        updateWin::useUpdateHost(silent.origin());
        updateWin* window = updateWin::instance();
        window->show();
        QObject::connect(&silent, &CannedHttpServer::requestReceived, window, [window, esc] {
            if (esc) {
                QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(window, &key);
            } else {
                window->PushButton1->click();
            }
        });
        window->Timer1_Action();
        waitUntilClosed(window);
        QCoreApplication::processEvents();
        EXPECT_EQ(silent.requests.size(), 1);
        EXPECT_TRUE(dialogs.messages.isEmpty());
    }
}

// Closes the window as the first call queued to it arrives, as a user who
// cancels between the client's answer and the window's handling of it.
class CancelBeforeQueuedCall : public QObject {
  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MetaCall && !cancelled) {
            cancelled = true;
            qobject_cast<updateWin*>(watched)->PushButton1->click();
        }
        return false;
    }

  public:
    bool cancelled = false;
};

TEST_F(UpdateWinTest, CancelAfterTheAnswerArrivedButBeforeItIsShownClosesWithoutAMessage) {
    CannedHttpServer server(ok(descriptor("1.2.4")));
    updateWin::useUpdateHost(server.origin());
    updateWin* window = updateWin::instance();
    CancelBeforeQueuedCall cancel;
    window->installEventFilter(&cancel);
    window->show();
    waitUntilClosed(window);
    EXPECT_TRUE(cancel.cancelled);
    EXPECT_EQ(server.requests.size(), 1);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_TRUE(desktop.opened.isEmpty());
}

TEST_F(UpdateWinTest, TheMenuCommandRunsAWholeNewCheckEachTime) {
    CannedHttpServer server(ok(descriptor("1.2.3")));
    updateWin::useUpdateHost(server.origin());
    EXPECT_TRUE(app_->_appleUpdate_Action());
    EXPECT_TRUE(app_->_appleUpdate_Action());
    EXPECT_EQ(server.requests.size(), 2);
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(dialogs.messages[1].message, kCurrent);
}

TEST_F(UpdateWinTest, AVersionLaterNumberByNumberIsOffered) {
    const struct {
        const char* running;
        const char* offered;
    } cases[] = {{"1.2.10", "1.3.0"}, {"1.0.0", "2.0"}, {"9", "10"}, {"1.2.3", "12.3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.running) + " against " + c.offered);
        dialogs.messages.clear();
        desktop.opened.clear();
        CannedHttpServer server(ok(descriptor(c.offered)));
        const Outcome outcome = check(server, c.running);
        ASSERT_TRUE(outcome.message.has_value());
        EXPECT_TRUE(outcome.message->message.startsWith(
            QStringLiteral("Version %1 is now available").arg(QLatin1String(c.offered))))
            << outcome.message->message.toStdString();
        EXPECT_EQ(outcome.opened.size(), 1);
    }
}

// Replies a hostile or broken server may send: none of them may read as an offer.
struct HostileCase {
    const char* name;
    CannedHttpServer::Reply reply;
    const char* message;
    const char* explanation;
    // Short only where the server never finishes, so the deadline must end the check.
    int transferTimeoutMs = updateWin::kTransferTimeoutMs;
};

void PrintTo(const HostileCase& c, std::ostream* os) {
    *os << c.name;
}

class HostileReplies : public UpdateWinTest, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileReplies, EndInTheirOwnMessageAndNeverInAnOffer) {
    updateWin::useTimings(kShortTimerMs, GetParam().transferTimeoutMs);
    CannedHttpServer server(GetParam().reply);
    const Outcome outcome = check(server);
    ASSERT_TRUE(outcome.message.has_value());
    EXPECT_EQ(outcome.message->message, QString::fromUtf8(GetParam().message));
    EXPECT_EQ(outcome.message->explanation, QString::fromUtf8(GetParam().explanation));
    EXPECT_TRUE(outcome.opened.isEmpty());
}

QByteArray cutShort(const QByteArray& reply) {
    return reply.left(reply.size() - 40);
}

QByteArray withoutLength(const QByteArray& body) {
    return "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nConnection: close\r\n\r\n" + body;
}

const char* const kPageNotAv = "Requested page not available.";
const char* const kNotContactedText =
    "\u201C"
    "127.0.0.1\u201D could not be contacted.\rPlease try again later.";
constexpr int kSoon = 50;
const QByteArray kChunkedHead = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
const char* const kMakeOnline = "Make sure you are ONLINE...";
using Ending = CannedHttpServer::Ending;

INSTANTIATE_TEST_SUITE_P(
    Replies, HostileReplies,
    ::testing::Values(
        HostileCase{
            "BodyCutBeforeItsLength", {cutShort(ok(descriptor("9.9.9")))}, kNotContactedText, ""},
        HostileCase{"ResetMidBody",
                    {cutShort(ok(descriptor("9.9.9"))), Ending::Reset},
                    kNotContactedText,
                    ""},
        HostileCase{"SlowTricklePastTheTimeout",
                    {"HTTP/1.1 200 OK\r\nContent-Length: 10000\r\n\r\n<CurrentVersion>9",
                     Ending::Trickle, "9"},
                    kNotContactedText,
                    kMakeOnline,
                    kSoon},
        HostileCase{"SilentServer", {"", Ending::Silent}, kNotContactedText, kMakeOnline, kSoon},
        HostileCase{"HeaderFlood",
                    {"HTTP/1.1 200 OK\r\n", Ending::Flood, "X-Flood: 1\r\n"},
                    kPageNotAv,
                    ""},
        HostileCase{
            "EndlessBodyWithoutLength",
            {"HTTP/1.1 200 OK\r\n\r\n" + descriptor("9.9.9"), Ending::Flood, QByteArray(4096, ' ')},
            kPageNotAv,
            ""},
        HostileCase{"EndlessChunkedBody",
                    {kChunkedHead + "10\r\n<CurrentVersion>\r\n", Ending::Flood,
                     "400\r\n" + QByteArray(1024, '9') + "\r\n"},
                    kPageNotAv,
                    ""},
        HostileCase{"BrokenChunkSize",
                    {kChunkedHead + "zz\r\n" + descriptor("9.9.9") + "\r\n0\r\n\r\n"},
                    kNotContactedText,
                    ""},
        HostileCase{"ChunkedCutShort",
                    {kChunkedHead + "ff\r\n" + descriptor("9.9.9")},
                    kNotContactedText,
                    ""},
        HostileCase{"OversizeAnnounced",
                    {"HTTP/1.1 200 OK\r\nContent-Length: 209715200\r\n\r\n" + descriptor("9.9.9"),
                     Ending::Trickle, QByteArray(4096, 'x')},
                    kPageNotAv,
                    ""},
        HostileCase{"OversizeWithoutLength",
                    {withoutLength(descriptor("9.9.9") + QByteArray(1 << 20, ' '))},
                    kPageNotAv,
                    ""},
        HostileCase{
            "RedirectLoop", {CannedHttpServer::redirect("/updates/cantivel.xml")}, kPageNotAv, ""},
        HostileCase{
            "RedirectToAFile", {CannedHttpServer::redirect("file:///etc/passwd")}, kPageNotAv, ""},
        HostileCase{"RedirectToAnotherScheme",
                    {CannedHttpServer::redirect("ftp://127.0.0.1/updates/cantivel.xml")},
                    kPageNotAv,
                    ""},
        HostileCase{"RedirectWithoutAnAddress",
                    {"HTTP/1.1 301 Moved\r\nContent-Length: 5\r\n\r\nmoved"},
                    kPageNotAv,
                    ""}),
    [](const ::testing::TestParamInfo<HostileCase>& c) { return std::string(c.param.name); });

TEST_F(UpdateWinTest, ALoopOfRedirectsIsFollowedFiveTimes) {
    CannedHttpServer server(CannedHttpServer::redirect("/updates/cantivel.xml"));
    check(server);
    // The first request and five redirects.
    EXPECT_EQ(server.requests.size(), 6);
}

TEST_F(UpdateWinTest, AWebRedirectIsFollowed) {
    CannedHttpServer server(CannedHttpServer::redirect("/moved.xml"));
    server.answer("/moved.xml", {ok(descriptor("1.2.3"))});
    const Outcome outcome = check(server);
    ASSERT_TRUE(outcome.message.has_value());
    EXPECT_EQ(outcome.message->message, kCurrent);
    EXPECT_EQ(outcome.requests, 2);
}

TEST_F(UpdateWinTest, ADescriptorJustUnderTheCapIsRead) {
    const QByteArray padding(32 * 1024 - descriptor("1.2.3").size(), ' ');
    CannedHttpServer server(withoutLength(descriptor("1.2.3") + padding));
    const Outcome outcome = check(server);
    ASSERT_TRUE(outcome.message.has_value());
    EXPECT_EQ(outcome.message->message, kCurrent);
}

TEST_F(UpdateWinTest, TheDescriptionShownIsCutAndKeptAsWritten) {
    const QByteArray written = "<a href=\"file:///etc/passwd\">notes</a> &amp; "
                               "<a href=\"javascript:alert(1)\">js</a> <b>bold</b>";
    const QByteArray page = "<CurrentVersion>1.2.4</CurrentVersion><Description>" + written +
                            QByteArray(20000, 'x') + "</Description>";
    CannedHttpServer server(ok(page));
    const Outcome outcome = check(server);
    ASSERT_TRUE(outcome.message.has_value());
    EXPECT_TRUE(outcome.message->explanation.startsWith(QString::fromUtf8(written)));
    EXPECT_EQ(outcome.message->explanation.size(), updateDescriptor::kShownCharacters + 1);
    EXPECT_TRUE(outcome.message->explanation.endsWith(QChar(0x2026)));
}

TEST_F(UpdateWinTest, AnOfferedVersionIsReadOnlyUpTo32CharactersAndNineDigitsANumber) {
    const struct {
        const char* name;
        QByteArray version;
        bool offered;
    } cases[] = {
        {"32 characters", "1.2.4" + QByteArray(".1").repeated(13) + "9", true},
        {"33 characters", "1.2.4" + QByteArray(".1").repeated(14), false},
        {"nine digits", "123456789", true},
        {"ten digits", "1234567890", false},
        {"ten digits, leading zeros", "0000000002", false},
        {"30,000 digits", QByteArray(30000, '9'), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.messages.clear();
        desktop.opened.clear();
        CannedHttpServer server(ok(descriptor(c.version.constData())));
        const Outcome outcome = check(server);
        ASSERT_TRUE(outcome.message.has_value());
        if (c.offered)
            EXPECT_TRUE(outcome.message->message.startsWith(
                QStringLiteral("Version %1 is now available").arg(QLatin1String(c.version))));
        else
            EXPECT_EQ(outcome.message->message, kPageNotAvailable);
        EXPECT_EQ(outcome.opened.size(), c.offered ? 1 : 0);
    }
}

TEST_F(UpdateWinTest, MarksThatReorderOrHideTheDescriptionAreNotShown) {
    QString marks;
    for (char16_t mark = 0x200B; mark <= 0x200F; ++mark)
        marks += QChar(mark);
    for (char16_t mark = 0x202A; mark <= 0x202E; ++mark)
        marks += QChar(mark);
    for (char16_t mark = 0x2066; mark <= 0x2069; ++mark)
        marks += QChar(mark);
    ASSERT_EQ(marks.size(), 14);
    // Read as written, "Update to fix.exe"; displayed with the override, its end reversed.
    const QString spoofed = QStringLiteral("Update to \u202Eexe.xif\u202C") + marks +
                            QStringLiteral(" \u05D0 \u00E9\u200D");
    const QByteArray page =
        "<CurrentVersion>1.2.4</CurrentVersion><Description>" + spoofed.toUtf8() + "</Description>";
    CannedHttpServer server(ok(page));
    const Outcome outcome = check(server);
    ASSERT_TRUE(outcome.message.has_value());
    // Right-to-left letters and accents stay; only the marks go.
    EXPECT_EQ(outcome.message->explanation, QStringLiteral("Update to exe.xif \u05D0 \u00E9"));
}

// One turn of a server that answers each check differently; a turn without
// a reply is a refused connection.
struct Turn {
    const char* name;
    std::optional<CannedHttpServer::Reply> reply;
    const char* message;
    const char* explanation;
};

const Turn kTurns[] = {
    {"offer", ok(descriptor("1.2.4")),
     "Version 1.2.4 is now available (you are using version 1.2.3). This is a free upgrade.\r"
     "Would you like to automatically download this update?",
     "Faster start.\rNew songs.\rFixes."},
    {"current", ok(descriptor("1.2.3")),
     "You are using the current version. No update is necessary.", ""},
    {"newer", ok(descriptor("1.2.2")),
     "The version you are using (1.2.3) is newer than the one available for download (1.2.2).",
     kNewerExpl},
    {"error status", CannedHttpServer::response("500 Internal Server Error", "oops"), kPageNotAv,
     ""},
    {"garbage", QByteArray("hello there\r\n\r\n"), kNotContactedText, ""},
    {"refused", std::nullopt, kNotContactedText, kMakeOnline},
};

// The address of a server that has gone: connections to it are refused.
QString refusedOrigin() {
    CannedHttpServer gone("");
    return gone.origin();
}

QList<CannedHttpServer::Reply> repliesInTurn() {
    QList<CannedHttpServer::Reply> replies;
    for (const Turn& turn : kTurns)
        if (turn.reply)
            replies << *turn.reply;
    return replies;
}

// Whether the check's client still holds the connection it lets go of before
// it tells its result: a result shown meanwhile is shown from inside the
// client's own handler.
bool clientHoldsAConnection(const QWidget* parent) {
    const auto* window = qobject_cast<const updateWin*>(parent);
    const auto* client = window ? dynamic_cast<const QObject*>(window->hp.get()) : nullptr;
    return client && !client->findChildren<QAbstractSocket*>().isEmpty();
}

constexpr int kChecksInOneProcess = 300;

TEST_F(UpdateWinTest, ManyChecksInOneProcessEachShowTheirResultOnceTheClientIsDone) {
    updateWin::useTimings(0, updateWin::kTransferTimeoutMs);
    CannedHttpServer server(repliesInTurn());
    const QString refused = refusedOrigin();
    bool shownInsideTheClient = false;
    dialogs.duringMessage = [&] {
        shownInsideTheClient = clientHoldsAConnection(dialogs.parents.constLast());
    };
    for (int i = 0; i < kChecksInOneProcess; ++i) {
        const Turn& turn = kTurns[i % std::size(kTurns)];
        SCOPED_TRACE(testing::Message() << "check " << i + 1 << ", " << turn.name);
        dialogs.messages.clear();
        desktop.opened.clear();
        const Outcome outcome = checkAt(turn.reply ? server.origin() : refused);
        ASSERT_TRUE(outcome.message.has_value());
        ASSERT_EQ(outcome.message->message, QString::fromUtf8(turn.message));
        ASSERT_EQ(outcome.message->explanation, QString::fromUtf8(turn.explanation));
        ASSERT_FALSE(shownInsideTheClient);
    }
}

// Presses the first button of every message box once it is shown, as a user
// would: counts the boxes still on screen when pressed, and those shown before
// the client was done.
class BoxPresser : public QObject {
  public:
    BoxPresser() { qApp->installEventFilter(this); }
    ~BoxPresser() override { qApp->removeEventFilter(this); }

    int pressed = 0;
    int shownInsideTheClient = 0;
    QStringList texts;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (box && event->type() == QEvent::Show) {
            shownInsideTheClient += clientHoldsAConnection(box->parentWidget());
            texts << box->text();
            QMetaObject::invokeMethod(
                box,
                [this, box] {
                    pressed += box->isVisible() && QApplication::activeModalWidget() == box;
                    box->buttons().constFirst()->click();
                },
                Qt::QueuedConnection);
        }
        return false;
    }
};

TEST_F(UpdateWinTest, ManyChecksThroughThePlatformsBoxesEachShowTheirBoxAndEnd) {
    updateWin::useTimings(0, updateWin::kTransferTimeoutMs);
    dialogs::use(nullptr);
    BoxPresser presser;
    CannedHttpServer server(repliesInTurn());
    const QString refused = refusedOrigin();
    // A box that never ends its loop fails the check instead of hanging the run.
    QTimer stuck;
    stuck.setSingleShot(true);
    QObject::connect(&stuck, &QTimer::timeout, [] {
        while (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    for (int i = 0; i < kChecksInOneProcess; ++i) {
        const Turn& turn = kTurns[i % std::size(kTurns)];
        SCOPED_TRACE(testing::Message() << "check " << i + 1 << ", " << turn.name);
        updateWin::useUpdateHost(turn.reply ? server.origin() : refused);
        // As the menu command does: the window's own modal loop, until it has closed.
        stuck.start(kOuterLimitMs);
        ASSERT_TRUE(app_->_appleUpdate_Action());
        ASSERT_TRUE(stuck.isActive());
        ASSERT_EQ(presser.pressed, i + 1);
        ASSERT_EQ(presser.texts.constLast(), QString::fromUtf8(turn.message).replace(u'\r', u'\n'));
        ASSERT_EQ(presser.shownInsideTheClient, 0);
    }
    for (const QWidget* window : QApplication::topLevelWidgets())
        EXPECT_FALSE(window->isVisible()) << window->metaObject()->className();
}

// Every text of the window, as the user reads it in English (the default)
// and in Italian (from the program's translation).
struct WindowText {
    const char* name;
    QString (*text)();
    const char16_t* english;
    const char16_t* italian;
};

void PrintTo(const WindowText& text, std::ostream* os) {
    *os << text.name;
}

// The text with the update server's host in place of <host>.
QString withHost(const char16_t* text) {
    return QString::fromUtf16(text).replace(QStringLiteral("<host>"),
                                            QUrl(QLatin1String(settings::kUpdateHost)).host());
}

class UpdateWinTexts : public UpdateWinTest, public ::testing::WithParamInterface<WindowText> {};

TEST_P(UpdateWinTexts, EnglishIsTheDefault) {
    EXPECT_EQ(GetParam().text(), withHost(GetParam().english));
}

TEST_P(UpdateWinTexts, ItalianComesFromTheTranslation) {
    useItalian();
    EXPECT_EQ(GetParam().text(), withHost(GetParam().italian));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, UpdateWinTexts,
    ::testing::Values(
        WindowText{"kCheckStatic", updateWin::kCheckStatic, u"Checking for updates...",
                   u"Verifica degli aggiornamenti in corso..."},
        WindowText{"kUpd", updateWin::kUpd, u"Updates", u"Aggiornamenti"},
        WindowText{"kNotContacted", updateWin::kNotContacted,
                   u"\u201C<host>\u201D could not be contacted.\rPlease try again later.",
                   u"Impossibile contattare \u201C<host>\u201D.\rRiprova pi\u00F9 tardi."},
        WindowText{"kMakeOnline", updateWin::kMakeOnline, u"Make sure you are ONLINE...",
                   u"Assicurati di essere ONLINE..."},
        WindowText{"kCurrentV", updateWin::kCurrentV,
                   u"You are using the current version. No update is necessary.",
                   u"Stai usando la versione attuale. Non serve alcun aggiornamento."},
        WindowText{"kPageNotAv", updateWin::kPageNotAv, u"Requested page not available.",
                   u"La pagina richiesta non \u00E8 disponibile."},
        WindowText{"kPaidUpgr", updateWin::kPaidUpgr,
                   u"This is a paid upgrade.\rWould you like to automatically download the trial "
                   u"version?",
                   u"Questo \u00E8 un aggiornamento a pagamento.\rVuoi scaricare automaticamente "
                   u"la versione di prova?"},
        WindowText{"kFreeUpgr", updateWin::kFreeUpgr,
                   u"This is a free upgrade.\rWould you like to automatically download this "
                   u"update?",
                   u"Questo \u00E8 un aggiornamento gratuito.\rVuoi scaricare automaticamente "
                   u"questo aggiornamento?"},
        WindowText{"kTheVrs", updateWin::kTheVrs, u"The version you are using (",
                   u"La versione che stai usando ("},
        WindowText{"kIsNow", updateWin::kIsNow, u" is now available (you are using version ",
                   u" \u00E8 ora disponibile (stai usando la versione "},
        WindowText{"kNewerV", updateWin::kNewerV,
                   u") is newer than the one available for download (",
                   u") \u00E8 pi\u00F9 recente di quella disponibile per lo scaricamento ("},
        WindowText{"kNewerExpl", updateWin::kNewerExpl,
                   u"You may have received the newer version directly from Tovanel.",
                   u"Potresti aver ricevuto la versione pi\u00F9 recente direttamente da "
                   u"Tovanel."},
        WindowText{"kVersStr", updateWin::kVersStr, u"Version ", u"La versione "}),
    [](const auto& text) { return std::string(text.param.name); });
