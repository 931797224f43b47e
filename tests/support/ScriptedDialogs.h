#pragma once

#include "MessageDialogs.h"

#include <QList>
#include <QStringList>

#include <functional>

// Takes the dialogs' place while it lives: records every dialog and answers
// with the next scripted button or file (Action and a cancelled file dialog
// once the script runs out).
class ScriptedDialogs : public dialogs::Dialogs {
  public:
    ScriptedDialogs() { dialogs::use(this); }
    ~ScriptedDialogs() override { dialogs::use(nullptr); }

    dialogs::Button showMessage(QWidget* parent, const dialogs::Message& dialog) override {
        messages << dialog;
        parents << parent;
        if (duringMessage)
            duringMessage();
        return buttons.isEmpty() ? dialogs::Button::Action : buttons.takeFirst();
    }
    QString chooseFile(QWidget* parent, const dialogs::OpenFile& dialog) override {
        fileDialogs << dialog;
        parents << parent;
        return files.isEmpty() ? QString() : files.takeFirst();
    }

    QList<dialogs::Button> buttons;
    QStringList files;
    QList<dialogs::Message> messages;
    QList<dialogs::OpenFile> fileDialogs;
    QList<QWidget*> parents;
    // Runs while a message is shown, as if the user did something meanwhile.
    std::function<void()> duringMessage;
};
