#include "aboutDialog.h"

#include "AppFixture.h"
#include "RecordingDesktop.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

namespace {

struct NameCase {
    const char* displayName;
    const char* shown;
};

const NameCase kNames[] = {
    {"Cantivel", "Cantivel"},       {"Cantivel.app", "Cantivel"},
    {"Cantivel.APP", "Cantivel"},   {"Rock & Roll.app", "Rock & Roll"},
    {"Setup.exe", "Setup"},         {"My.app Tool.app", "My Tool.app"},
    {"Setup.EXE.exe", "Setup.exe"},
};

struct VersionCase {
    const char* longVersion;
    const char* versionLine;
    const char* copyrightLine;
};

const VersionCase kVersions[] = {
    {"1.2.3, \u00A9 Holder", "Version: 1.2.3", "\u00A9 Holder"},
    // The blank left after the three dropped characters and that of "© " become one.
    {"1.2.3, \u00A9  Name", "Version: 1.2.3", "\u00A9 Name"},
    {"1.2.3, \u00A9 A, B", "Version: 1.2.3", "\u00A9 A"},
    {"1.2.3", "Version: 1.2.3", "\u00A9 "},
    {"1.0,ab", "Version: 1.0", "\u00A9 "},
    {"", "Version: ", "\u00A9 "},
};

QColor textColour(const QLabel* label) {
    return label->palette().color(QPalette::WindowText);
}

void sendMouse(QWidget* widget, QEvent::Type type, QPoint at) {
    const QPointF local(at);
    QMouseEvent event(type, local, local, widget->mapToGlobal(local), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void sendCrossing(QWidget* widget, QEvent::Type type) {
    QEvent event(type);
    QApplication::sendEvent(widget, &event);
}

} // namespace

class AboutDialogTest : public AppFixture {
  protected:
    ~AboutDialogTest() override { delete aboutDialog::instance(); }
    // Lets the closed box go away, as the event loop would.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    RecordingDesktop desktop;
};

TEST_F(AboutDialogTest, LabelTextsComeFromTheNameAndTheLongVersion) {
    for (const NameCase& c : kNames)
        EXPECT_EQ(aboutDialog::programName(QString::fromUtf8(c.displayName)),
                  QString::fromUtf8(c.shown))
            << c.displayName;
    for (const VersionCase& c : kVersions) {
        SCOPED_TRACE(c.longVersion);
        EXPECT_EQ(aboutDialog::versionLine(QString::fromUtf8(c.longVersion)),
                  QString::fromUtf8(c.versionLine));
        EXPECT_EQ(aboutDialog::copyrightLine(QString::fromUtf8(c.longVersion)),
                  QString::fromUtf8(c.copyrightLine));
    }
}

TEST_F(AboutDialogTest, BoxShowsTheProgramItsVersionCopyrightAndLink) {
    aboutDialog* box = aboutDialog::instance();
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(box->size(), QSize(284, 178));
    EXPECT_TRUE(box->windowTitle().isEmpty());
    EXPECT_EQ(box->Statics(0)->text(), QStringLiteral("Cantivel"));
    EXPECT_EQ(box->Statics(1)->text(), aboutDialog::versionLine(App::longVersion()));
    EXPECT_TRUE(box->Statics(1)->text().startsWith(QStringLiteral("Version: ")));
    EXPECT_EQ(box->Statics(2)->text(), aboutDialog::copyrightLine(App::longVersion()));
    EXPECT_TRUE(box->Statics(2)->text().startsWith(QStringLiteral("\u00A9 ")));
    EXPECT_EQ(box->Statics(3), nullptr);
    EXPECT_EQ(box->Statics(4)->text(), QStringLiteral("cantivel.example"));
    EXPECT_EQ(textColour(box->Statics(4)), QColor(0x0000FF));
    EXPECT_EQ(box->Canvas1->focusPolicy(), Qt::NoFocus);
}

TEST_F(AboutDialogTest, ThereIsNeverASecondBox) {
    ASSERT_TRUE(app_->_appleM_Action());
    aboutDialog* box = aboutDialog::instance();
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(box->isModal() == false);
    ASSERT_TRUE(app_->_appleM_Action());
    EXPECT_EQ(aboutDialog::instance(), box);
    EXPECT_EQ(QApplication::topLevelWidgets().count(box), 1);

    ASSERT_TRUE(box->_fileClose_Action());
    settle();
    // A new box after the old one closed, its texts computed afresh.
    ASSERT_TRUE(app_->_appleM_Action());
    EXPECT_NE(aboutDialog::instance(), nullptr);
    EXPECT_TRUE(aboutDialog::instance()->isVisible());
}

TEST_F(AboutDialogTest, EscClosesTheBoxOtherKeysPassOn) {
    aboutDialog* box = aboutDialog::instance();
    box->show();
    EXPECT_FALSE(box->Event_KeyDown(QStringLiteral("a")));
    EXPECT_TRUE(box->isVisible());
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)));
    QApplication::sendEvent(box, &esc);
    EXPECT_FALSE(box->isVisible());
}

TEST_F(AboutDialogTest, LinkChangesColourAndOpensTheSoftwarePageOnRelease) {
    aboutDialog* box = aboutDialog::instance();
    QLabel* link = box->Statics(4);
    sendCrossing(link, QEvent::Enter);
    EXPECT_EQ(textColour(link), QColor(0xFF66FF));
    sendCrossing(link, QEvent::Leave);
    EXPECT_EQ(textColour(link), QColor(0x0000FF));
    EXPECT_TRUE(desktop.opened.isEmpty());

    // Released outside the link, the page still opens and the link turns blue.
    sendCrossing(link, QEvent::Enter);
    sendMouse(link, QEvent::MouseButtonPress, {10, 5});
    sendMouse(link, QEvent::MouseButtonRelease, {-40, 90});
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened[0], QUrl(QStringLiteral("https://cantivel.example/software")));
    EXPECT_EQ(textColour(link), QColor(0x0000FF));

    // The other labels take no presses.
    for (int index : {0, 1, 2}) {
        EXPECT_FALSE(box->Statics_MouseDown(index, 1, 1));
        sendMouse(box->Statics(index), QEvent::MouseButtonPress, {5, 5});
        sendMouse(box->Statics(index), QEvent::MouseButtonRelease, {5, 5});
    }
    EXPECT_EQ(desktop.opened.size(), 1);
}

TEST_F(AboutDialogTest, SoftwarePageOpensOnlyAsAWebAddress) {
    // A translation holds the build's address as %1, but may wrap it in anything.
    for (const char* address : {"file:///etc/passwd?%1", "javascript:alert('%1')", "not an %1"}) {
        OneTextTranslator translation("aboutDialog", "kTovanel", QString::fromUtf8(address));
        QCoreApplication::installTranslator(&translation);
        aboutDialog::instance()->Statics_MouseUp(4, 0, 0);
        QCoreApplication::removeTranslator(&translation);
    }
    EXPECT_TRUE(desktop.opened.isEmpty());
}

TEST_F(AboutDialogTest, ActivationLeavesItsLabelsAndCanvasAsTheyAre) {
    aboutDialog* box = aboutDialog::instance();
    const QList<QWidget*> controls{box->Statics(0), box->Statics(1), box->Statics(2),
                                   box->Statics(4), box->Canvas1};
    QList<Qt::FocusPolicy> before;
    for (QWidget* control : controls)
        before << control->focusPolicy();
    box->Event_Activate();
    for (int i = 0; i < controls.size(); ++i)
        EXPECT_EQ(controls[i]->focusPolicy(), before[i]);
}

TEST_F(AboutDialogTest, BoxEnablesTheCloseItem) {
    aboutDialog* box = aboutDialog::instance();
    fileClose()->setEnabled(false);
    box->Event_EnableMenuItems();
    EXPECT_TRUE(fileClose()->isEnabled());
}
