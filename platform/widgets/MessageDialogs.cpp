#include "MessageDialogs.h"

#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace dialogs {
namespace {

// Longer runs without a blank may break anywhere: a box only wraps at blanks
// and would grow wider than the screen.
constexpr int kLongestUnbrokenRun = 60;
constexpr QChar kBreakHere(0x200B);

// Our texts end their lines in carriage returns; the box wants line feeds.
QString shownText(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    int run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r') {
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                continue;
            shown += u'\n';
            run = 0;
            continue;
        }
        run = c.isSpace() ? 0 : run + 1;
        if (run > kLongestUnbrokenRun && !c.isLowSurrogate()) {
            shown += kBreakHere;
            run = 1;
        }
        shown += c;
    }
    return shown;
}

// Texts come from the network and from files: every label shows its text as
// written, with no markup read and no link to follow. The box makes the label
// of its explanation with automatic format and live links, so each label is
// set after the texts are in.
void showAsWritten(QMessageBox& box) {
    for (QLabel* label : box.findChildren<QLabel*>()) {
        label->setTextFormat(Qt::PlainText);
        label->setOpenExternalLinks(false);
        label->setTextInteractionFlags(
            label->textInteractionFlags() &
            ~(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard));
    }
}

QMessageBox::Icon boxIcon(Icon icon) {
    switch (icon) {
    case Icon::Note:
        return QMessageBox::Information;
    case Icon::Caution:
        return QMessageBox::Warning;
    case Icon::Stop:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

class PlatformDialogs : public Dialogs {
  public:
    Button showMessage(QWidget* parent, const Message& dialog) override {
        QMessageBox box(parent);
        box.setIcon(boxIcon(dialog.icon));
        box.setTextFormat(Qt::PlainText);
        box.setText(shownText(dialog.message));
        box.setInformativeText(shownText(dialog.explanation));
        showAsWritten(box);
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
