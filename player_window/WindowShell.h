#pragma once

#include <QPixmap>
#include <QString>

class QMenuBar;
class QWidget;

// What the main window asks of the application around it: the menu bar, the
// interface pictures, keyboard access, the audio helpers and file types.
// Start-up hands the window the shell's own; the window's tests hand it fakes.
class WindowShell {
  public:
    enum class Picture {
        keybrd,
        keybrdDisabled,
        metro,
        metroDisabled,
        questionBlack,
        QuestionDeep,
        questionGrey,
        speakerOn,
        speakerOnDisabled,
    };

    virtual ~WindowShell() = default;

    // The program's one menu bar.
    virtual QMenuBar* menuBar() = 0;
    // The same picture at every call, as the help button tells its faces
    // apart by it; null when missing.
    virtual QPixmap picture(Picture which) = 0;
    // Where the songs' title pictures lie.
    virtual QString resourcesFolder() = 0;
    // Lets the Tab key reach every control of window, or only text boxes and
    // lists, as the system is set.
    virtual void applyKeyboardAccess(QWidget* window) = 0;
    virtual void launchAudioEditor(QWidget* window) = 0;
    virtual void matchFileToMusicLibrary(QWidget* window) = 0;
    // Gives the written preferences file its file type.
    virtual void markPreferencesFile(const QString& path) = 0;
};
