#include "PopupMenu.h"
#include "RecordingDesktop.h"
#include "ScriptedDialogs.h"
#include "WindowFixture.h"

// The two File-menu helpers run over the main window and leave playback alone.
class FileHelpersTest : public WindowFixture {
  protected:
    ScriptedDialogs dialogs;
    RecordingDesktop desktop;
};

TEST_F(FileHelpersTest, MusicLibraryCommandAsksForAFileOverTheMainWindow) {
    mainWin* window = shownWindow();
    EXPECT_TRUE(window->_fileiTunes_Action());
    ASSERT_EQ(dialogs.fileDialogs.size(), 1);
    EXPECT_EQ(dialogs.parents, QList<QWidget*>{window});
}

TEST_F(FileHelpersTest, AudioEditorCommandEndsInOneOfItsDialogsOverTheMainWindow) {
    mainWin* window = shownWindow();
    dialogs.buttons << dialogs::Button::Cancel;
    EXPECT_TRUE(window->_fileAudacity_Action());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.parents, QList<QWidget*>{window});
    // Either the editor was found and launched, or the user was asked for it.
    EXPECT_EQ(desktop.launched.size(),
              dialogs.messages[0].message == tidbits::kAudacityFailed() ? 0 : 1);
    EXPECT_TRUE(window->PopTunes->isEnabled());
}
