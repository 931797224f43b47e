#include "MessageDialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace dialogs {
namespace {

class PlatformDialogs : public Dialogs {
  public:
    Button showMessage(QWidget* parent, const Message& dialog) override {
        QMessageBox box(parent);
        box.setIcon(QMessageBox::Information);
        box.setText(dialog.message);
        box.setInformativeText(dialog.explanation);
        box.setWindowModality(Qt::WindowModal);
        QPushButton* action = box.addButton(dialog.actionCaption, QMessageBox::AcceptRole);
        QPushButton* cancel = dialog.cancelCaption.isEmpty()
                                  ? nullptr
                                  : box.addButton(dialog.cancelCaption, QMessageBox::RejectRole);
        if (!dialog.alternateCaption.isEmpty())
            box.addButton(dialog.alternateCaption, QMessageBox::DestructiveRole);
        box.setDefaultButton(action);
        box.exec();
        if (box.clickedButton() == action)
            return Button::Action;
        return cancel && box.clickedButton() == cancel ? Button::Cancel : Button::Alternate;
    }

    QString chooseFile(QWidget* parent, const OpenFile& dialog) override {
        return QFileDialog::getOpenFileName(parent, dialog.title, dialog.folder, dialog.filter);
    }
};

Dialogs*& replaced() {
    static Dialogs* dialogs = nullptr;
    return dialogs;
}

} // namespace

Dialogs& current() {
    static PlatformDialogs platformDialogs;
    Dialogs* chosen = replaced();
    return chosen ? *chosen : platformDialogs;
}

void use(Dialogs* replacement) {
    replaced() = replacement;
}

} // namespace dialogs
