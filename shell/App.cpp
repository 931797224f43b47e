#include "App.h"

#include "Bundle.h"
#include "FileTypes.h"
#include "Folders.h"
#include "LocalizedText.h"
#include "MenuBar1.h"
#include "Pictures.h"
#include "Settings.h"
#include "Text.h"
#include "aboutDialog.h"
#include "tidbits.h"
#include "updateWin.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QIcon>
#include <QUrl>

App::App(int& argc, char** argv, std::unique_ptr<MainWindow> mainWindow)
    : QApplication(argc, argv), mMainWindow(std::move(mainWindow)) {
    setApplicationName(QStringLiteral("Cantivel"));
    setApplicationVersion(QStringLiteral(CANTIVEL_VERSION));
    setDesktopFileName(QLatin1String(settings::kApplicationId));
    // Quitting with the last window starts only once the main window is open.
    setQuitOnLastWindowClosed(false);
    connect(this, &QCoreApplication::aboutToQuit, this, &App::Event_Close);
}

App::~App() {
    MenuBar1::release();
}

App* App::instance() {
    return qobject_cast<App*>(QCoreApplication::instance());
}

int App::_Main(int& argc, char** argv, std::unique_ptr<MainWindow> mainWindow) {
    App app(argc, argv, std::move(mainWindow));
    localized::installLanguage(bundle::resourcesFolder());
    app._Startup();
    return app.exec();
}

void App::_Startup() {
    FileTypes::_Initialize();
    _NewAppInstance();
    _ApplicationAddMenuHandlers();
    _MakeDefaultView();
    QMetaObject::invokeMethod(this, &App::Event_Open, Qt::QueuedConnection);
}

void App::_NewAppInstance() {
    MenuBar1::instance();
}

void App::_ApplicationAddMenuHandlers() {
    MenuBar1* menuBar = MenuBar1::instance();
    menuBar->bind(this, QStringLiteral("appleUpdate"));
    menuBar->bind(this, QStringLiteral("appleM"));
    menuBar->bind(this, QStringLiteral("appleDonate"));
}

void App::_MakeDefaultView() {
    mMainWindow->make();
}

void App::Event_Open() {
    // The caption compared without its access-letter mark.
    tidbits::gItalian = text::equal(tidbits::kFile().remove(u'&'), QStringLiteral("Archivio"));
    setProjLang();
    setBundle();
    setFlat();
    // The controls fill their lists from the flag and the flat sign, and the
    // preferences then choose rows in those lists.
    mMainWindow->open();
    mMainWindow->readPref();
    setQuitOnLastWindowClosed(true);
    // Reading the icon theme takes milliseconds: the window shows first.
    QMetaObject::invokeMethod(this, &App::setProgramIcon, Qt::QueuedConnection);
}

// The installed icon theme's sizes where there are some, else the bundle's picture.
void App::setProgramIcon() {
    setWindowIcon(QIcon::fromTheme(QLatin1String(settings::kApplicationId), QIcon(app60())));
}

void App::Event_Close() {
    folders::removeHelpFolder([] { QCoreApplication::processEvents(); });
}

void App::Event_EnableMenuItems() {
    appleM()->setEnabled(true);
    appleUpdate()->setEnabled(true);
}

bool App::_appleUpdate_Action() {
    updateWin::instance()->exec();
    return true;
}

bool App::_appleM_Action() {
    aboutDialog* box = aboutDialog::instance();
    box->show();
    box->raise();
    box->activateWindow();
    return true;
}

bool App::_appleDonate_Action() {
    QDesktopServices::openUrl(QUrl(kAppleDonate()));
    return true;
}

void App::setProjLang() {
    bundle::setProjLang(bundle::resourcesFolder());
}

void App::setBundle() {
    bundle::setBundle(bundle::contentsFolder() + QStringLiteral("/Info.plist"),
                      QFileInfo(bundle::executableFile()).fileName(),
                      settings::kBundleIdentifierPrefix);
}

void App::setFlat() {
    tidbits::mFlat = QStringLiteral("\u266D");
}

QString App::kAppleDonate() {
    return localized::textAround("App", "kAppleDonate", QStringLiteral("%1"),
                                 QString::fromUtf8(settings::kDonationUrl));
}

QString App::longVersion() {
    return QStringLiteral(CANTIVEL_VERSION ", \u00A9 " CANTIVEL_COPYRIGHT);
}

int App::majorVersion() {
    return CANTIVEL_VERSION_MAJOR;
}
int App::minorVersion() {
    return CANTIVEL_VERSION_MINOR;
}
int App::bugVersion() {
    return CANTIVEL_VERSION_PATCH;
}
