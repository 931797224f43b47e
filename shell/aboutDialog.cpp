/*
 * Builds the single modeless about box with fixed label positions and fills each label's text as
 * it is created. The labels sit in mStatics by index and carry that index as the property
 * controlIndex. Through it, eventFilter passes hover and click events to the Statics_ handlers,
 * and only the link label at index 4 reacts, by opening the maker's page. The menu bar reaches
 * Event_EnableMenuItems and _fileClose_Action by reflection, and each activation applies the
 * keyboard access mode again.
 */
#include "aboutDialog.h"

#include "App.h"
#include "ControlLook.h"
#include "Desktop.h"
#include "KeyboardUIMode.h"
#include "LocalizedText.h"
#include "MenuBar1.h"
#include "Pictures.h"
#include "Settings.h"
#include "Text.h"
#include "WhiteTransparent.h"

#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QUrl>

namespace {

constexpr QSize kWindowSize(284, 178);
// Index 3 of the label array is never filled, so it stays null.
constexpr int kLink = 4;
constexpr quint32 kLinkBlue = 0x0000FF;
constexpr quint32 kLinkHover = 0xFF66FF;
constexpr QChar kEsc(27);

QPointer<aboutDialog>& openBox() {
    // The box is deleted on close, which turns this pointer null, so the next instance() builds a
    // fresh box.
    static QPointer<aboutDialog> box;
    return box;
}

} // namespace

aboutDialog* aboutDialog::instance() {
    QPointer<aboutDialog>& box = openBox();
    if (!box)
        box = new aboutDialog();
    return box;
}

aboutDialog::aboutDialog() {
    setAttribute(Qt::WA_DeleteOnClose);
    // Title bar and close button only, with no minimize or zoom buttons.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QString());
    setFixedSize(kWindowSize);
    // Centred on the primary screen's free area; without a screen the box keeps the system's
    // placement.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), kWindowSize);
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }

    QFont nameFont = QGuiApplication::font();
    nameFont.setPointSize(14);
    nameFont.setBold(true);
    addStatic(0, {0, 83, 284, 21}, nameFont);
    addStatic(1, {0, 109, 284, 16}, smallSystemFont());
    Canvas1 = new QLabel(this);
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    Canvas1->setGeometry(112, 9, 60, 60);
    Canvas1->setFocusPolicy(Qt::NoFocus);
    Canvas1_Open();
    addStatic(2, {0, 130, 284, 16}, smallSystemFont());
    addStatic(kLink, {0, 158, 284, 18}, smallSystemFont());
    // The maker's host name as users know it, from the software page's address.
    mStatics[kLink]->setText(QUrl(QLatin1String(settings::kMakerSoftwareUrl)).host());
    setTextColor(mStatics[kLink], kLinkBlue);
    // Close and Quit reach the box also when the main window has gone.
    MenuBar1::instance()->offerShortcutsIn(this);
}

void aboutDialog::addStatic(int index, QRect place, const QFont& font) {
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("Statics"));
    label->setProperty("controlIndex", index);
    label->setGeometry(place);
    label->setFont(font);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(false);
    setTextColor(label, 0x000000);
    // Each label's Enter, Leave and mouse button events go to eventFilter.
    label->installEventFilter(this);
    mStatics[index] = label;
    // Index 4 has no case there; the constructor sets its text after this call.
    Statics_Open(index);
}

QLabel* aboutDialog::Statics(int index) const {
    return index >= 0 && index < 5 ? mStatics[index] : nullptr;
}

void aboutDialog::Statics_Open(int index) {
    switch (index) {
    case 0:
        mStatics[0]->setText(programName(QGuiApplication::applicationDisplayName()));
        break;
    case 1:
        mStatics[1]->setText(versionLine(App::longVersion()));
        break;
    case 2:
        mStatics[2]->setText(setCopyright());
        break;
    default:
        break;
    }
}

bool aboutDialog::Statics_MouseDown(int index, int, int) {
    return index == kLink;
}

void aboutDialog::Statics_MouseUp(int index, int, int) {
    if (index != kLink)
        return;
    desktop::openWebAddress(kTovanel());
    // The link goes back to its resting blue after the click.
    setTextColor(mStatics[kLink], kLinkBlue);
}

void aboutDialog::Statics_MouseEnter(int index) {
    if (index == kLink)
        setTextColor(mStatics[kLink], kLinkHover);
}

void aboutDialog::Statics_MouseExit(int index) {
    if (index == kLink)
        setTextColor(mStatics[kLink], kLinkBlue);
}

void aboutDialog::Canvas1_Open() {
    Canvas1->setPixmap(whiteMadeTransparent(app60()));
}

void aboutDialog::Event_EnableMenuItems() {
    // Called before a menu opens while the box is in front, so Close works for the box.
    fileClose()->setEnabled(true);
}

bool aboutDialog::Event_KeyDown(const QString& key) {
    // Only a text of the one Escape character closes the box; any other key goes on to QWidget.
    if (key != kEsc)
        return false;
    close();
    return true;
}

void aboutDialog::Event_Activate() {
    KeyboardUIMode::SetControls(this, KeyboardUIMode::GetMode());
}

bool aboutDialog::_fileClose_Action() {
    close();
    return true;
}

QString aboutDialog::programName(const QString& displayName) {
    // A label here shows "&" as it is: it needs no doubling to appear once.
    const QString name = text::replaceFirst(displayName, QStringLiteral(".app"), QString());
    return text::replaceFirst(name, QStringLiteral(".exe"), QString());
}

QString aboutDialog::versionLine(const QString& longVersion) {
    // Counting fields from 1, "1.2.3, © holder" gives "Version: 1.2.3".
    return kvVersion() + text::field(longVersion, QStringLiteral(","), 1);
}

QString aboutDialog::copyrightLine(const QString& longVersion) {
    // Field 2 of that text is " © holder". mid(3) drops the space, the sign and the next space,
    // and the first double space left in the result is made single.
    const QString holder = text::field(longVersion, QStringLiteral(","), 2).mid(3);
    return text::replaceFirst(QStringLiteral("\u00A9 ") + holder, QStringLiteral("  "),
                              QStringLiteral(" "));
}

QString aboutDialog::setCopyright() {
    return copyrightLine(App::longVersion());
}

QString aboutDialog::kvVersion() {
    return localized::text("aboutDialog", "kvVersion", QStringLiteral("Version: "));
}

QString aboutDialog::kTovanel() {
    // The software page's address fills the %1 of the localized text.
    return localized::textAround("aboutDialog", "kTovanel", QStringLiteral("%1"),
                                 QString::fromUtf8(settings::kMakerSoftwareUrl));
}

bool aboutDialog::eventFilter(QObject* watched, QEvent* event) {
    auto* label = qobject_cast<QLabel*>(watched);
    if (!label || label->parent() != this)
        return false;
    const int index = label->property("controlIndex").toInt();
    switch (event->type()) {
    case QEvent::Enter:
        Statics_MouseEnter(index);
        return false;
    case QEvent::Leave:
        Statics_MouseExit(index);
        return false;
    case QEvent::MouseButtonPress: {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        // Only a press on the link is consumed and remembered, so a release is handled only after
        // a press on the link.
        mLinkPressed = Statics_MouseDown(index, at.x(), at.y());
        return mLinkPressed;
    }
    case QEvent::MouseButtonRelease: {
        if (!mLinkPressed)
            return false;
        mLinkPressed = false;
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        Statics_MouseUp(index, at.x(), at.y());
        return true;
    }
    default:
        return false;
    }
}

void aboutDialog::keyPressEvent(QKeyEvent* event) {
    if (!Event_KeyDown(event->text()))
        QWidget::keyPressEvent(event);
}

void aboutDialog::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // ActivationChange also arrives when the box loses activation. Only gaining it rereads the
    // mode, so a change made in the system settings in the meantime is applied.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
}
