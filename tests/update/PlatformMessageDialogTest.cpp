#include "AppFixture.h"
#include "MessageDialogs.h"
#include "UpdateDescriptor.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Shows the message with the platform's own dialog and hands the box, as
// built and shown, to look at before its first button is pressed.
dialogs::Button showAndLook(const dialogs::Message& message,
                            const std::function<void(QMessageBox&)>& look) {
    bool looked = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || looked)
            return;
        looked = true;
        look(*box);
        box->buttons().constFirst()->click();
    });
    poll.start(10);
    const dialogs::Button pressed = dialogs::current().showMessage(nullptr, message);
    EXPECT_TRUE(looked);
    return pressed;
}

// The platform's own dialogs, over an application object.
class PlatformMessageDialog : public AppFixture {};

QList<QLabel*> textLabels(const QMessageBox& box) {
    QList<QLabel*> labels;
    for (QLabel* label : box.findChildren<QLabel*>())
        if (!label->text().isEmpty())
            labels << label;
    return labels;
}

TEST_F(PlatformMessageDialog, TextsAreShownAsWrittenWithNoLiveLink) {
    const QString rich = QStringLiteral("<a href=\"file:///etc/passwd\">notes</a> &amp; "
                                        "<a href=\"smb://host/share\">share</a>\r<b>bold</b>");
    dialogs::Message message;
    message.message = QStringLiteral("<a href=\"javascript:alert(1)\">Version</a> 9");
    message.explanation = rich;
    showAndLook(message, [&](QMessageBox& box) {
        const QList<QLabel*> labels = textLabels(box);
        ASSERT_EQ(labels.size(), 2);
        QStringList shown;
        for (QLabel* label : labels) {
            SCOPED_TRACE(label->text().toStdString());
            shown << label->text();
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
            EXPECT_FALSE(label->openExternalLinks());
            EXPECT_FALSE(label->textInteractionFlags() &
                         (Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard));
        }
        EXPECT_TRUE(
            shown.contains(QStringLiteral("<a href=\"javascript:alert(1)\">Version</a> 9")));
        EXPECT_TRUE(shown.contains(QString(rich).replace(u'\r', u'\n')));
    });
}

TEST_F(PlatformMessageDialog, TheLongestDescriptionShownStaysOnScreen) {
    const QString words = QStringLiteral("word ").repeated(20000);
    const QString lines = QStringLiteral("line\n").repeated(20000);
    const QString unbroken(20000, u'x');
    for (const QString& description : {words, lines, unbroken}) {
        dialogs::Message message;
        message.message = QStringLiteral("Version 9 is now available");
        message.explanation = updateDescriptor::shownDescription(description);
        message.cancelCaption = QStringLiteral("Cancel");
        showAndLook(message, [](QMessageBox& box) {
            const QRect screen = box.screen()->availableGeometry();
            EXPECT_TRUE(screen.contains(box.frameGeometry()))
                << box.frameGeometry().height() << " px in " << screen.height();
            for (QAbstractButton* button : box.buttons())
                EXPECT_TRUE(screen.contains(button->mapToGlobal(button->rect().center())));
        });
    }
}

} // namespace
