#include "ShellForWindow.h"

#include "AudioHelpers.h"
#include "Bundle.h"
#include "FileTypes.h"
#include "KeyboardUIMode.h"
#include "MenuBar1.h"
#include "Pictures.h"

namespace {

class ShellForWindow final : public WindowShell {
  public:
    QMenuBar* menuBar() override { return MenuBar1::instance(); }

    QPixmap picture(Picture which) override {
        // In the order of WindowShell::Picture.
        using Loader = QPixmap (*)();
        static constexpr Loader kLoaders[] = {keybrd,        keybrdDisabled, metro,
                                              metroDisabled, questionBlack,  QuestionDeep,
                                              questionGrey,  speakerOn,      speakerOnDisabled};
        return kLoaders[int(which)]();
    }

    QString resourcesFolder() override { return bundle::resourcesFolder(); }

    void applyKeyboardAccess(QWidget* window) override {
        KeyboardUIMode::SetControls(window, KeyboardUIMode::GetMode());
    }

    void launchAudioEditor(QWidget* window) override { audioHelpers::launchAudioEditor(window); }

    void matchFileToMusicLibrary(QWidget* window) override {
        audioHelpers::matchFileToMusicLibrary(window);
    }

    void markPreferencesFile(const QString& path) override { FileTypes::pPrefs.markFile(path); }
};

} // namespace

WindowShell& shellForWindow() {
    static ShellForWindow shell;
    return shell;
}
