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
        switch (which) {
        case Picture::keybrd:
            return keybrd();
        case Picture::keybrdDisabled:
            return keybrdDisabled();
        case Picture::metro:
            return metro();
        case Picture::metroDisabled:
            return metroDisabled();
        case Picture::questionBlack:
            return questionBlack();
        case Picture::QuestionDeep:
            return QuestionDeep();
        case Picture::questionGrey:
            return questionGrey();
        case Picture::speakerOn:
            return speakerOn();
        case Picture::speakerOnDisabled:
            return speakerOnDisabled();
        }
        return {};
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
