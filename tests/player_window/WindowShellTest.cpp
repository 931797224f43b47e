#include "WindowFixture.h"

#include <QMenuBar>

#include <functional>

// What the window asks of the shell around it, and with which window.
struct ShellRequest {
    const char* name;
    std::function<void(mainWin*)> act;
    QString asked;
};

class WindowShellTest : public WindowFixture, public ::testing::WithParamInterface<ShellRequest> {};

TEST_P(WindowShellTest, TheWindowAsksTheShellOnceWithItself) {
    mainWin* window = shownWindow();
    shell.calls.clear();
    GetParam().act(window);
    EXPECT_EQ(shell.calls, QStringList{GetParam().asked});
}

INSTANTIATE_TEST_SUITE_P(
    Requests, WindowShellTest,
    ::testing::Values(ShellRequest{"AudioEditor",
                                   [](mainWin* w) { EXPECT_TRUE(w->_fileAudacity_Action()); },
                                   "audioEditor mainWin"},
                      ShellRequest{"MusicLibrary",
                                   [](mainWin* w) { EXPECT_TRUE(w->_fileiTunes_Action()); },
                                   "musicLibrary mainWin"},
                      ShellRequest{"KeyboardAccess", [](mainWin* w) { w->Event_Activate(); },
                                   "keyboardAccess mainWin"}),
    [](const ::testing::TestParamInfo<ShellRequest>& request) { return request.param.name; });

TEST_F(WindowShellTest, TheWindowShowsTheShellsMenuBar) {
    mainWin* window = openedWindow();
    ASSERT_NE(window->menuBar(), nullptr);
    EXPECT_EQ(window->menuBar()->parent(), window);
}
