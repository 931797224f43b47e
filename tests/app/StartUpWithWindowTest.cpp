#include "AppFixture.h"

#include "Canvas.h"
#include "CloseGestures.h"
#include "Folders.h"
#include "MacFileCodes.h"
#include "MainWinAtStartUp.h"
#include "Pictures.h"
#include "PopupMenu.h"
#include "PreferencesFile.h"
#include "RecordingDesktop.h"
#include "RecordingNoteOutput.h"
#include "SilentPlatform.h"
#include "VirtualTime.h"
#include "WindowControls.h"
#include "aboutDialog.h"
#include "mainWin.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <tuple>

namespace {

// The real start-up with the real main window, silent, its preferences in a
// folder of the test's own.
class StartUpWithTheWindow : public AppFixture {
  protected:
    // The window plays on platform, or silently without one.
    explicit StartUpWithTheWindow(const mainWin::Platform* platform = nullptr)
        : AppFixture(std::make_unique<MainWinAtStartUp>(platform ? platform : &platform_)) {
        preferences::setFolder(folder_.path());
    }
    ~StartUpWithTheWindow() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        while (mainWin* window = theWindow())
            delete window;
        // The about box outlives the application object, and with it the menu
        // bar whose shortcuts it was given: the next test needs a box of its own.
        delete aboutDialog::instance();
        preferences::setFolder({});
    }

    static mainWin* theWindow() {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* window = qobject_cast<mainWin*>(widget))
                return window;
        return nullptr;
    }
    QString preferencesFile() const { return folder_.filePath("Cantivel Preferences"); }

    QTemporaryDir folder_;
    StillClock clock_;
    NoEsc esc_;
    QuietLoop loop_;
    RecordingNoteOutput output_{clock_};
    mainWin::Platform platform_{output_, clock_, esc_, loop_};
};

TEST_F(StartUpWithTheWindow, WindowStaysHiddenWithEmptyListsUntilTheOpenEvent) {
    app_->_Startup();
    mainWin* window = theWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(PopTunes(window)->rowCount(), 0);
    EXPECT_FALSE(QFileInfo::exists(preferencesFile()));

    QCoreApplication::processEvents();

    EXPECT_EQ(theWindow(), window) << "the open event finds the window made at start-up";
    EXPECT_TRUE(window->isVisible());
    EXPECT_GT(PopTunes(window)->rowCount(), 3);
    EXPECT_EQ(startBtn(window)->caption(1), QString::fromUtf8("B\u266D"));
    EXPECT_TRUE(QFileInfo::exists(preferencesFile())) << "a first run writes the defaults";
    EXPECT_EQ(window->menuBar(), MenuBar1::instance());
}

TEST_F(StartUpWithTheWindow, TheShellGivesTheWrittenPreferencesTheirType) {
    app_->_Startup();
    QCoreApplication::processEvents();
    ASSERT_TRUE(QFileInfo::exists(preferencesFile()));

    const QByteArray type = maccodes::type(preferencesFile());
    if (type.isEmpty())
        GTEST_SKIP() << "no extended attributes on this file system";
    EXPECT_EQ(type, QByteArray("pref"));
    EXPECT_EQ(maccodes::creator(preferencesFile()), QByteArray("VIvi"));
}

TEST_F(StartUpWithTheWindow, ItalianLocalisationReachesTheListsAndTheNudges) {
    useItalian();
    app_->_Startup();
    QCoreApplication::processEvents();

    mainWin* window = theWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(tidbits::gItalian);
    EXPECT_EQ(startBtn(window)->caption(0), "Do");
    EXPECT_EQ(startBtn(window)->caption(2), QString::fromUtf8("La\u266D"));
    EXPECT_EQ(Canvas3(window)->x(), 217);
    EXPECT_EQ(MenuBar1::instance()->actions().first()->text(), "A&rchivio");
}

TEST_F(StartUpWithTheWindow, CloseCommandWritesThePreferencesAndClosesTheWindow) {
    app_->_Startup();
    QCoreApplication::processEvents();
    mainWin* window = theWindow();
    ASSERT_NE(window, nullptr);
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QFile::remove(preferencesFile()));

    MenuBar1::instance()->item("fileClose")->trigger();

    EXPECT_TRUE(QFileInfo::exists(preferencesFile()));
    EXPECT_FALSE(window->isVisible());
}

class ShortcutsWithoutTheMainWindow : public StartUpWithTheWindow,
                                      public ::testing::WithParamInterface<CloseGesture> {};

TEST_P(ShortcutsWithoutTheMainWindow, ReachTheAboutBoxLeftOpen) {
    app_->_Startup();
    QCoreApplication::processEvents();
    mainWin* window = theWindow();
    ASSERT_NE(window, nullptr);
    const QPointer<MenuBar1> menuBar = MenuBar1::instance();
    aboutDialog* box = aboutDialog::instance();
    box->show();
    QApplication::setActiveWindow(window);
    QTest::keyClick(window, Qt::Key_W, Qt::ControlModifier);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(theWindow(), nullptr);
    ASSERT_TRUE(box->isVisible());
    EXPECT_EQ(MenuBar1::instance(), menuBar) << "the program's menu bar outlives the window";

    QApplication::setActiveWindow(box);
    sendCloseGesture(box, GetParam());

    EXPECT_FALSE(box->isVisible());
}

INSTANTIATE_TEST_SUITE_P(CloseAndQuit, ShortcutsWithoutTheMainWindow,
                         ::testing::Values(CloseGesture::CloseCommand, CloseGesture::Quit),
                         [](const auto& gesture) { return closeGestureName(gesture.param); });

// The whole program on virtual time, its temporary folder in the test's own
// runtime folder: a close or quit while a note sounds ends the event loop.
class QuitWhilePlaying : public StartUpWithTheWindow,
                         public ::testing::WithParamInterface<std::tuple<bool, CloseGesture>> {
  protected:
    QuitWhilePlaying() : StartUpWithTheWindow(&timed_), oldRuntime_(qgetenv("XDG_RUNTIME_DIR")) {
        qputenv("XDG_RUNTIME_DIR", runtime_.path().toUtf8());
    }
    ~QuitWhilePlaying() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete theWindow();
        if (oldRuntime_.isNull())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", oldRuntime_);
    }

    bool noteSounding() const {
        return !notes_.notes().empty() && notes_.notes().back().velocity > 0;
    }

    QByteArray oldRuntime_;
    QTemporaryDir runtime_;
    RecordingDesktop desktop_;
    VirtualTime time_;
    RecordingNoteOutput notes_{time_};
    mainWin::Platform timed_{notes_, time_, time_, time_};
};

TEST_P(QuitWhilePlaying, EndsTheProgramWithStatusZeroAndRemovesTheHelpFolder) {
    // Named copies: clang 14 lets no lambda capture a structured binding.
    const bool showNotes = std::get<0>(GetParam());
    const CloseGesture gesture = std::get<1>(GetParam());
    app_->_Startup();
    QCoreApplication::processEvents();
    QPointer<mainWin> window = theWindow();
    ASSERT_NE(window, nullptr);
    QApplication::setActiveWindow(window);
    window->showHelp();
    ASSERT_TRUE(QFileInfo(folders::helpFolder()).isDir());
    showNotesBox(window)->setChecked(showNotes);
    ASSERT_TRUE(QFile::remove(preferencesFile()));
    PopTunes(window)->setSelectedRow(3);
    bool sent = false;
    time_.onYield = [&] {
        if (!sent && noteSounding()) {
            sent = true;
            sendCloseGesture(window, gesture);
        }
        // What the real wait does: the events that came meanwhile are handled.
        QCoreApplication::processEvents();
    };
    // Should the program never end, the test does.
    QTimer::singleShot(20000, [] { QCoreApplication::exit(2); });

    const int status = QCoreApplication::exec();

    EXPECT_TRUE(sent);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(window, nullptr);
    EXPECT_TRUE(QFileInfo::exists(preferencesFile()));
    EXPECT_TRUE(QDir(runtime_.path()).isEmpty()) << "no help folder and no folder of ours left";
    EXPECT_EQ(notes_.notes().back().velocity, 0);
}

std::string playName(const ::testing::TestParamInfo<std::tuple<bool, CloseGesture>>& play) {
    return std::string(std::get<0>(play.param) ? "Stepping_" : "Synchronous_") +
           closeGestureName(std::get<1>(play.param));
}

INSTANTIATE_TEST_SUITE_P(BothPlayers, QuitWhilePlaying,
                         ::testing::Combine(::testing::Bool(),
                                            ::testing::Values(CloseGesture::CloseButton,
                                                              CloseGesture::CloseCommand,
                                                              CloseGesture::Quit)),
                         playName);

// The menu bar sits in the main window; its keys must still reach another
// window in front.
TEST_F(StartUpWithTheWindow, CloseKeyReachesTheAboutBoxInFront) {
    app_->_Startup();
    QCoreApplication::processEvents();
    mainWin* window = theWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isVisible());
    aboutDialog* box = aboutDialog::instance();
    box->show();
    QApplication::setActiveWindow(box);
    ASSERT_EQ(QApplication::activeWindow(), box);

    QTest::keyClick(box, Qt::Key_W, Qt::ControlModifier);

    EXPECT_FALSE(box->isVisible());
    EXPECT_TRUE(window->isVisible()) << "the command went to the window in front only";
}

TEST_F(StartUpWithTheWindow, TheAboutBoxShowsTheProgramsPicture) {
    app_->_Startup();
    const QImage shown =
        aboutDialog::instance()->Canvas1->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(shown.isNull()) << "the test bundle holds app60.png";
    BundlePicture app60File("app60.png", true);
    EXPECT_TRUE(shown == app60File.load(QStringLiteral(CANTIVEL_TEST_RESOURCES))
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32));
}

// Without the program's icon in the icon theme, the window carries the
// bundle's picture, set once the window has shown.
TEST_F(StartUpWithTheWindow, TheProgramsIconFollowsTheShownWindow) {
    app_->_Startup();
    EXPECT_TRUE(QApplication::windowIcon().isNull()) << "nothing waits for the icon theme";
    QCoreApplication::processEvents();
    ASSERT_TRUE(theWindow()->isVisible());
    QCoreApplication::processEvents();

    const QIcon icon = QApplication::windowIcon();
    ASSERT_FALSE(icon.isNull());
    BundlePicture app60File("app60.png", true);
    const QImage expected = app60File.load(QStringLiteral(CANTIVEL_TEST_RESOURCES))
                                .toImage()
                                .convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(icon.pixmap(expected.size()).toImage().convertToFormat(QImage::Format_ARGB32),
              expected);
}

} // namespace
