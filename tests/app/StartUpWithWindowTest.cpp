#include "AppFixture.h"

#include "Canvas.h"
#include "MainWinAtStartUp.h"
#include "Pictures.h"
#include "PopupMenu.h"
#include "PreferencesFile.h"
#include "RecordingNoteOutput.h"
#include "SilentPlatform.h"
#include "aboutDialog.h"
#include "mainWin.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The real start-up with the real main window, silent, its preferences in a
// folder of the test's own.
class StartUpWithTheWindow : public AppFixture {
  protected:
    StartUpWithTheWindow() : AppFixture(std::make_unique<MainWinAtStartUp>()) {
        preferences::setFolder(folder_.path());
        mainWin::usePlatform(&platform_);
    }
    ~StartUpWithTheWindow() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        while (mainWin* window = theWindow())
            delete window;
        mainWin::usePlatform(nullptr);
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
    EXPECT_EQ(window->PopTunes->rowCount(), 0);
    EXPECT_FALSE(QFileInfo::exists(preferencesFile()));

    QCoreApplication::processEvents();

    EXPECT_EQ(theWindow(), window) << "the open event finds the window made at start-up";
    EXPECT_TRUE(window->isVisible());
    EXPECT_GT(window->PopTunes->rowCount(), 3);
    EXPECT_EQ(window->startBtn->caption(1), QString::fromUtf8("B\u266D"));
    EXPECT_TRUE(QFileInfo::exists(preferencesFile())) << "a first run writes the defaults";
    EXPECT_EQ(window->menuBar(), MenuBar1::instance());
}

TEST_F(StartUpWithTheWindow, ItalianLocalisationReachesTheListsAndTheNudges) {
    useItalian();
    app_->_Startup();
    QCoreApplication::processEvents();

    mainWin* window = theWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(tidbits::gItalian);
    EXPECT_EQ(window->startBtn->caption(0), "Do");
    EXPECT_EQ(window->startBtn->caption(2), QString::fromUtf8("La\u266D"));
    EXPECT_EQ(window->Canvas3->x(), 217);
    EXPECT_EQ(MenuBar1::instance()->actions().first()->text(), "Archivio");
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

} // namespace
