#pragma once

#include <QString>

class QWidget;

// The program's dialogs: a modal message with up to three buttons and the
// choice of a file to open. Tests put scripted ones in place.
namespace dialogs {

enum class Button { Action, Cancel, Alternate };

// The icon numbers of a message dialog.
enum class Icon { Note = 0, Caution = 1, Stop = 2, Question = 3 };

struct Message {
    QString message;     // in bold
    QString explanation; // below it
    QString actionCaption = QStringLiteral("OK");
    QString cancelCaption;    // no Cancel button when empty
    QString alternateCaption; // no third button when empty
    Icon icon = Icon::Note;
};

struct OpenFile {
    QString title;
    QString folder;
    QString filter;
};

class Dialogs {
  public:
    virtual ~Dialogs() = default;
    virtual Button showMessage(QWidget* parent, const Message& dialog) = 0;
    // The chosen file, or "" when the user cancelled.
    virtual QString chooseFile(QWidget* parent, const OpenFile& dialog) = 0;
};

// The dialogs in use: the platform's unless others were put in place.
Dialogs& current();
// nullptr gives the platform's back.
void use(Dialogs* replacement);

} // namespace dialogs
