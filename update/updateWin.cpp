#include "updateWin.h"

#include "Desktop.h"
#include "LocalizedText.h"
#include "MessageDialogs.h"
#include "Settings.h"
#include "Text.h"
#include "tidbits.h"

#include <QCoreApplication>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace {

constexpr QSize kWindowSize(320, 95);
constexpr int kTimerPeriodMs = 1000;
constexpr int kStatusOk = 200;
const char* const kDescriptorPath = "/updates/cantivel.xml";

QPointer<updateWin>& openWindow() {
    static QPointer<updateWin> window;
    return window;
}

QUrl& chosenAddress() {
    static QUrl address;
    return address;
}

QString windowText(const char* name, const QString& englishDefault) {
    return localized::text("updateWin", name, englishDefault);
}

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

QString withCarriageReturns(QString lines) {
    lines.replace(QLatin1String("\r\n"), QLatin1String("\r"));
    lines.replace(u'\n', u'\r');
    return lines;
}

} // namespace

updateWin* updateWin::instance() {
    QPointer<updateWin>& window = openWindow();
    // A window that has closed is on its way out, even while it still exists.
    if (!window || window->mClosing)
        window = new updateWin();
    return window;
}

void updateWin::useDescriptorAddress(const QUrl& address) {
    chosenAddress() = address;
}

QUrl updateWin::descriptorAddress() {
    if (!chosenAddress().isEmpty())
        return chosenAddress();
    QUrl address;
    address.setScheme(QStringLiteral("http"));
    address.setHost(QUrl(QLatin1String(settings::kUpdateHost)).host());
    address.setPath(QLatin1String(kDescriptorPath));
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

    hp = new QNetworkAccessManager(this);

    Timer1 = new QTimer(this);
    Timer1->setInterval(kTimerPeriodMs);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &updateWin::Timer1_Action);
}

void updateWin::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!mOpened) {
        mOpened = true;
        Event_Open();
    }
}

void updateWin::Event_Open() {
    Timer1->start();
}

void updateWin::Timer1_Action() {
    if (mClosing || mReply)
        return;
    mReply = hp->get(QNetworkRequest(descriptorAddress()));
    connect(mReply, &QNetworkReply::finished, this, &updateWin::replyFinished);
}

// A reply with an HTTP status is a page, whatever the status; anything else
// is an error of the client.
void updateWin::replyFinished() {
    QNetworkReply* reply = mReply;
    if (!reply || mClosing)
        return;
    reply->deleteLater();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid()) {
        hp_PageReceived(reply->url(), status.toInt(), reply->readAll());
    } else if (reply->error() == QNetworkReply::OperationCanceledError) {
        hp_Error(kCancelled);
    } else {
        hp_Error(unreachable(reply->error()) ? kNotReachable : 1000 + reply->error());
    }
}

void updateWin::hp_Error(qint32 number) {
    if (number == kCancelled) {
        close();
        return;
    }
    showMessage(kNotContacted(), number == kNotReachable ? kMakeOnline() : QString());
    close();
}

void updateWin::hp_PageReceived(const QUrl&, qint32 status, const QByteArray& content) {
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
    const QString version = returnValue(source, QStringLiteral("CurrentVersion"));
    const QString description =
        withCarriageReturns(returnValue(source, QStringLiteral("Description")));
    const QString url = returnValue(source, QStringLiteral("DownloadUrlOSX"));
    const bool free =
        text::equal(returnValue(source, QStringLiteral("Free")), QStringLiteral("Yes"));
    ProgressBar1->hide();
    const qint32 running = versionCode(runningVersion());
    const qint32 offered = versionCode(version);
    if (running == offered) {
        showMessage(kCurrentV());
        close();
    } else if (running < offered) {
        askUpgrade(version, description, url, free);
    } else {
        newerVr(version);
    }
}

QString updateWin::startTag(const QString& name) {
    return u'<' + name + u'>';
}

QString updateWin::endTag(const QString& name) {
    return QStringLiteral("</") + name + u'>';
}

// A missing element counts from position 0, as the search found it there.
QString updateWin::returnValue(const QString& source, const QString& name) {
    const int p = text::inStr(source, startTag(name));
    const int b = p + static_cast<int>(startTag(name).size());
    const int e = text::inStr(source, endTag(name), b);
    // Without a closing tag after its start the value is empty.
    if (e < b)
        return {};
    return source.mid(b - 1, e - b);
}

qint32 updateWin::versionCode(const QString& version) {
    return text::toInt32(text::val(QString(version).remove(u'.')));
}

QString updateWin::runningVersion() {
    const QStringList numbers = QCoreApplication::applicationVersion().split(u'.');
    QStringList parts;
    for (int i = 0; i < 3; ++i)
        parts << text::str(i < numbers.size() ? text::val(numbers[i]) : 0);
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
    if (mReply) {
        mReply->disconnect(this);
        mReply->abort();
        mReply->deleteLater();
    }
    return false;
}

void updateWin::done(int result) {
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
    return windowText("kNotContacted", QStringLiteral("\u201C%1\u201D could not be contacted.\r"
                                                      "Please try again later.")
                                           .arg(QUrl(QLatin1String(settings::kUpdateHost)).host()));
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
