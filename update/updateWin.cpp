/*
 * Runs the update check as a small modal window. The window is built by instance and picks up the
 * host, timings and client module chosen by the static use functions. On its first show it starts
 * a single-shot timer, then asks the page client for the descriptor. The client's events are
 * re-queued through afterClientEvent to hp_PageReceived or hp_Error. Each result shows at most one
 * message dialog and closes the window. Closing goes through done and Event_CancelClose, which set
 * mClosing, stop the timer and close the client. The window deletes itself on close.
 */
#include "updateWin.h"

#include "Desktop.h"
#include "LocalizedText.h"
#include "MessageDialogs.h"
#include "PageClientModule.h"
#include "Settings.h"
#include "Text.h"
#include "UpdateDescriptor.h"
#include "tidbits.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace {

constexpr QSize kWindowSize(320, 95);
constexpr int kStatusOk = 200;
const char* const kDescriptorPath = "/updates/cantivel.xml";

// The QPointer becomes null once the window is deleted, so instance then builds a new one.
QPointer<updateWin>& openWindow() {
    static QPointer<updateWin> window;
    return window;
}

QString& chosenHost() {
    static QString host;
    return host;
}

QString& chosenClientModule() {
    static QString path;
    return path;
}

// An empty chosen path means the bundle's own client module is used.
QString clientModule() {
    return chosenClientModule().isEmpty() ? pageClientModule::inBundle() : chosenClientModule();
}

QUrl updateHost() {
    return QUrl(chosenHost().isEmpty() ? QString::fromUtf8(settings::kUpdateHost) : chosenHost());
}

struct Timings {
    int timerPeriodMs = updateWin::kTimerPeriodMs;
    int transferTimeoutMs = updateWin::kTransferTimeoutMs;
};

Timings& chosenTimings() {
    static Timings timings;
    return timings;
}

QString windowText(const char* name, const QString& englishDefault) {
    return localized::text("updateWin", name, englishDefault);
}

} // namespace

// While a window is closing, a new one is built and the pointer moves to it, so callers never get
// the dying window.
updateWin* updateWin::instance() {
    QPointer<updateWin>& window = openWindow();
    // A window that has closed is on its way out, even while it still exists.
    if (!window || window->mClosing)
        window = new updateWin();
    return window;
}

void updateWin::useUpdateHost(const QString& address) {
    chosenHost() = address;
}

void updateWin::useTimings(int timerPeriodMs, int transferTimeoutMs) {
    chosenTimings() = {timerPeriodMs, transferTimeoutMs};
}

void updateWin::useClientModule(const QString& path) {
    chosenClientModule() = path;
}

// For a host whose path is "/base/", the trailing slashes are chopped and the descriptor path
// appended, giving "/base/updates/cantivel.xml"; a host with no path gives
// "/updates/cantivel.xml".
QUrl updateWin::descriptorAddress() {
    QUrl address = updateHost();
    QString path = address.path();
    while (path.endsWith(u'/'))
        path.chop(1);
    address.setPath(path + QLatin1String(kDescriptorPath));
    return address;
}

updateWin::updateWin() {
    setWindowTitle(kUpd());
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(kWindowSize);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setGeometry(20, 28, 280, 12);
    // A range of 0 to 0 makes the bar show busy instead of progress.
    ProgressBar1->setRange(0, 0);
    ProgressBar1->setTextVisible(false);

    StaticText1 = new QLabel(kCheckStatic(), this);
    StaticText1->setGeometry(20, 5, 236, 20);
    StaticText1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    PushButton1 = new QPushButton(tidbits::kCancel(), this);
    PushButton1->setGeometry(228, 59, 74, 20);
    PushButton1->setAutoDefault(false);
    PushButton1->setDefault(false);
    connect(PushButton1, &QPushButton::clicked, this, &updateWin::PushButton1_Action);

    // Only the timeout is changed; the body, head and redirect limits keep the Limits defaults.
    PageClient::Limits limits;
    limits.transferTimeoutMs = chosenTimings().transferTimeoutMs;
    hp = pageClientModule::newClient(
        clientModule(), limits,
        {[this](const QUrl& url, qint32 status, const QByteArray& content) {
             // The arguments are copied into the queued call, because the references the client
             // passes need not outlive its event.
             afterClientEvent([=, this] { hp_PageReceived(url, status, content); });
         },
         [this](qint32 number) { afterClientEvent([=, this] { hp_Error(number); }); }});

    // The timer is single-shot and started only once, on the first show, so each window asks the
    // server one time.
    Timer1 = new QTimer(this);
    Timer1->setInterval(chosenTimings().timerPeriodMs);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &updateWin::Timer1_Action);
}

void updateWin::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // mOpened keeps a later re-show from starting a second check.
    if (!mOpened) {
        mOpened = true;
        Event_Open();
    }
}

void updateWin::Event_Open() {
    Timer1->start();
}

void updateWin::Timer1_Action() {
    if (mClosing)
        return;
    // Without a client module, the check reports the server as not contacted, the same as a
    // transfer failure.
    if (hp)
        hp->get(descriptorAddress());
    else
        hp_Error(PageClient::kTransferFailed);
}

// The result's dialog runs a modal loop of its own. Run inside the client's
// socket or timer handler, a window-modal box was seen never to appear, with
// the program stuck in it; so the client's events are handled once its handler
// has returned, and not at all once the window has closed meanwhile.
void updateWin::afterClientEvent(const std::function<void()>& handler) {
    QMetaObject::invokeMethod(
        this,
        [this, handler] {
            // mClosing is checked when the queued call runs, not when it was queued, so an event
            // that arrives as the window closes is dropped.
            if (!mClosing)
                handler();
        },
        Qt::QueuedConnection);
}

void updateWin::hp_Error(qint32 number) {
    // A cancelled request shows no message. Every other number shows "not contacted", and only an
    // unreachable server adds the hint to go online.
    if (number == PageClient::kPageNotAvailable)
        showMessage(kPageNotAv());
    else if (number != PageClient::kCancelled)
        showMessage(kNotContacted(),
                    number == PageClient::kNotReachable ? kMakeOnline() : QString());
    close();
}

void updateWin::hp_PageReceived(const QUrl&, qint32 status, const QByteArray& content) {
    // An empty body closes the window without any message, even with status 200.
    if (content.isEmpty()) {
        close();
        return;
    }
    if (status != kStatusOk) {
        showMessage(kPageNotAv());
        close();
        return;
    }
    const QString source = QString::fromUtf8(content);
    const QString version = updateDescriptor::returnValue(source, QStringLiteral("CurrentVersion"));
    const QString description = updateDescriptor::shownDescription(
        updateDescriptor::returnValue(source, QStringLiteral("Description")));
    const QString url = updateDescriptor::returnValue(source, QStringLiteral("DownloadUrlOSX"));
    const bool free = text::equal(updateDescriptor::returnValue(source, QStringLiteral("Free")),
                                  QStringLiteral("Yes"));
    ProgressBar1->hide();
    const auto offered = updateDescriptor::versionNumbers(version);
    // A page without a readable version is no descriptor.
    if (!offered) {
        showMessage(kPageNotAv());
        close();
        return;
    }
    // A running version that cannot be read is compared as an empty list.
    const QList<qint32> running =
        updateDescriptor::versionNumbers(runningVersion()).value_or(QList<qint32>());
    const int order = updateDescriptor::compareVersions(running, *offered);
    // An order of 0 means the versions match, a negative order leads to the upgrade offer, and a
    // positive one reports the running version as newer.
    if (order == 0) {
        showMessage(kCurrentV());
        close();
    } else if (order < 0) {
        askUpgrade(version, description, url, free);
    } else {
        newerVr(version);
    }
}

QString updateWin::runningVersion() {
    const QStringList numbers = QCoreApplication::applicationVersion().split(u'.');
    QStringList parts;
    for (int i = 0; i < 3; ++i)
        parts << text::str(i < numbers.size() ? text::toInt32(text::val(numbers[i])) : 0);
    return parts.join(u'.');
}

void updateWin::askUpgrade(const QString& version, const QString& description, const QString& url,
                           bool free) {
    dialogs::Message offer;
    offer.message = kVersStr() + version + kIsNow() + runningVersion() + QStringLiteral("). ") +
                    (free ? kFreeUpgr() : kPaidUpgr());
    offer.explanation = description;
    offer.cancelCaption = tidbits::kCancel();
    offer.icon = dialogs::Icon::Question;
    // The address comes from the network: only a web page is ever opened.
    if (dialogs::current().showMessage(this, offer) == dialogs::Button::Action)
        desktop::openWebAddress(url);
    close();
}

void updateWin::newerVr(const QString& version) {
    showMessage(kTheVrs() + runningVersion() + kNewerV() + version + QStringLiteral(")."),
                kNewerExpl());
    close();
}

void updateWin::PushButton1_Action() {
    close();
}

bool updateWin::Event_CancelClose(bool) {
    mClosing = true;
    Timer1->stop();
    if (hp)
        hp->close();
    // Returning false never blocks the close; the call only does the cleanup before QDialog::done.
    return false;
}

void updateWin::done(int result) {
    // Every way of closing, including the button, a message result and Escape, passes through
    // done, so the client is always closed before the window goes.
    if (!Event_CancelClose(false))
        QDialog::done(result);
}

void updateWin::showMessage(const QString& message, const QString& explanation) {
    dialogs::Message dialog;
    dialog.message = message;
    dialog.explanation = explanation;
    dialogs::current().showMessage(this, dialog);
}

QString updateWin::kCheckStatic() {
    return windowText("kCheckStatic", QStringLiteral("Checking for updates..."));
}
QString updateWin::kUpd() {
    return windowText("kUpd", QStringLiteral("Updates"));
}
QString updateWin::kNotContacted() {
    // The update host's name fills the %1 placeholder.
    return localized::textAround("updateWin", "kNotContacted",
                                 QStringLiteral("\u201C%1\u201D could not be contacted.\r"
                                                "Please try again later."),
                                 updateHost().host());
}
QString updateWin::kMakeOnline() {
    return windowText("kMakeOnline", QStringLiteral("Make sure you are ONLINE..."));
}
QString updateWin::kCurrentV() {
    return windowText("kCurrentV",
                      QStringLiteral("You are using the current version. No update is necessary."));
}
QString updateWin::kPageNotAv() {
    return windowText("kPageNotAv", QStringLiteral("Requested page not available."));
}
QString updateWin::kPaidUpgr() {
    return windowText("kPaidUpgr", QStringLiteral("This is a paid upgrade.\rWould you like to "
                                                  "automatically download the trial version?"));
}
QString updateWin::kFreeUpgr() {
    return windowText("kFreeUpgr", QStringLiteral("This is a free upgrade.\rWould you like to "
                                                  "automatically download this update?"));
}
QString updateWin::kTheVrs() {
    return windowText("kTheVrs", QStringLiteral("The version you are using ("));
}
QString updateWin::kIsNow() {
    return windowText("kIsNow", QStringLiteral(" is now available (you are using version "));
}
QString updateWin::kNewerV() {
    return windowText("kNewerV",
                      QStringLiteral(") is newer than the one available for download ("));
}
QString updateWin::kNewerExpl() {
    return windowText(
        "kNewerExpl",
        QStringLiteral("You may have received the newer version directly from Tovanel."));
}
QString updateWin::kVersStr() {
    return windowText("kVersStr", QStringLiteral("Version "));
}
