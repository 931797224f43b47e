#include "FilledRectangle.h"
#include "KeyboardMarks.h"
#include "LocalizedText.h"
#include "PlaybackFixture.h"
#include "RecordingDesktop.h"
#include "WindowFixture.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLocale>
#include <QTest>

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

QAccessibleInterface* accessible(QObject* control) {
    return QAccessible::queryAccessibleInterface(control);
}

QString accessibleText(QObject* control, QAccessible::Text which) {
    QAccessibleInterface* face = accessible(control);
    return face ? face->text(which) : QStringLiteral("<no interface>");
}

// Where Tab goes from control: the next control in the focus chain that Tab reaches.
QWidget* nextTabStop(QWidget* control) {
    for (QWidget* next = control->nextInFocusChain(); next != control;
         next = next->nextInFocusChain())
        if ((next->focusPolicy() & Qt::TabFocus) && next->isEnabled() &&
            next->isVisibleTo(control->window()))
            return next;
    return nullptr;
}

struct NamedControl {
    QWidget* (*control)(const mainWin*);
    const char* english;
    const char* italian;
};

template <auto Find> QWidget* as(const mainWin* window) {
    return Find(window);
}

// Every control the user works, with the name that its caption or picture gives it.
const NamedControl kNamedControls[] = {
    {as<VolSlider>, "Volume", "Volume"},
    {as<TempoSlider>, "Tempo", "Tempo"},
    {as<startBtn>, "Start scale from", "Inizio scala da"},
    {as<instrumPop>, "Instrument", "Strumento"},
    {as<PopLoop>, "Repeat", "Ripeti"},
    {as<codaBtn>, "Refrain and Psalm-tune", nullptr},
    {as<titleBtn>, "Title of songs in Bengali", nullptr},
    {as<PopTunes>, "Psalm-tunes", "Toni salmodici"},
    {as<PopRefrain>, "Refrains", "Ritornelli"},
    {as<PopCant>, "Refrain for Canticle", "Ritornello per il cantico"},
    {as<PopHymn>, "Songs", "Canti"},
    {as<helpBtn>, "Cantivel Help", "Aiuto di Cantivel"},
    {as<scaleBtn>, "Play scales", nullptr},
    {as<showNotesBox>, "Show notes being played", nullptr},
};

class AccessibilityTest : public WindowFixture {
  protected:
    ~AccessibilityTest() override { localized::installLanguage(QString(), QLocale::English); }

    RecordingDesktop desktop;
};

TEST_F(AccessibilityTest, EveryControlIsNamedByItsCaptionNotByItsValue) {
    const mainWin* window = shownWindow();
    for (const NamedControl& named : kNamedControls) {
        QWidget* control = named.control(window);
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_EQ(accessibleText(control, QAccessible::Name), QString::fromUtf8(named.english));
    }
    EXPECT_EQ(accessibleText(GroupBox2(window), QAccessible::Name), "Keyboard");
}

TEST_F(AccessibilityTest, NamesFollowTheLanguageInUse) {
    ASSERT_TRUE(localized::installLanguage(QStringLiteral(CANTIVEL_TEST_RESOURCES),
                                           QLocale(QLocale::Italian, QLocale::Italy)));
    tidbits::gItalian = true;
    const mainWin* window = shownWindow();
    for (const NamedControl& named : kNamedControls) {
        if (!named.italian)
            continue;
        QWidget* control = named.control(window);
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_EQ(accessibleText(control, QAccessible::Name), QString::fromUtf8(named.italian));
    }
    EXPECT_EQ(accessibleText(Rec(window, 24), QAccessible::Name), "Do4");
}

TEST_F(AccessibilityTest, KeysAreNamedByTheirNotesAndDescribedByMarksNotByColours) {
    mainWin* window = shownWindow();
    const struct {
        int key;
        const char* name;
    } keys[] = {{0, "C2"}, {1, "C\u266F2"}, {24, "C4"}, {33, "A4"}, {59, "B6"}, {60, "C7"}};
    for (const auto& k : keys)
        EXPECT_EQ(accessibleText(Rec(window, k.key), QAccessible::Name), QString::fromUtf8(k.name));
    // At rest only the tonic C is marked, and no key is lit.
    EXPECT_EQ(accessibleText(Rec(window, 24), QAccessible::Description), "tonic");
    EXPECT_TRUE(accessibleText(Rec(window, 26), QAccessible::Description).isEmpty());
    EXPECT_TRUE(accessibleText(GroupBox2(window), QAccessible::Description).isEmpty());

    // A fill alone means nothing: a key merely as grey as the coming note's
    // or coloured otherwise is neither coming nor lit.
    window->session().setRecFill(24, keyboard::kLookAheadGrey);
    window->session().setRecFill(25, 0x22AA22);
    EXPECT_EQ(accessibleText(Rec(window, 24), QAccessible::Description), "tonic");
    EXPECT_TRUE(accessibleText(Rec(window, 25), QAccessible::Description).isEmpty());
    EXPECT_TRUE(accessibleText(GroupBox2(window), QAccessible::Description).isEmpty());

    window->dehighlighAll();
    EXPECT_EQ(accessibleText(Rec(window, 24), QAccessible::Description), "tonic");
    EXPECT_TRUE(accessibleText(Rec(window, 25), QAccessible::Description).isEmpty());
    EXPECT_TRUE(accessibleText(GroupBox2(window), QAccessible::Description).isEmpty());
}

// What assistive technology is told of the keyboard as a melody plays with
// its notes shown, each change once: the keyboard's description, then D4's
// and middle C's (the tonic).
class SpokenKeyboard : public PlaybackFixture {
  protected:
    void hear() {
        const QString said = accessibleText(GroupBox2(window), QAccessible::Description) +
                             " | D4: " + accessibleText(Rec(window, 26), QAccessible::Description) +
                             " | C4: " + accessibleText(Rec(window, 24), QAccessible::Description);
        if (heard.empty() || heard.back() != said.toStdString())
            heard.push_back(said.toStdString());
    }

    std::vector<std::string> heard;
};

TEST_F(SpokenKeyboard, SaysWhichKeySoundsWhichComesNextAndWhichIsTheTonic) {
    showNotesBox(window)->setChecked(true);
    time.onYield = [this] { hear(); };

    window->session().setValues(QStringLiteral("::8d4,8c4,8c4"));
    hear();
    ASSERT_EQ(window->session().recFill(26), keyboard::kLookAheadGrey);
    runTimers();
    hear();

    EXPECT_THAT(heard, ::testing::ElementsAre(
                           "Next key: D4 | D4: next | C4: tonic",
                           "Lit keys: D4; Next key: C4 | D4: lit | C4: next, tonic",
                           "Lit keys: C4; Next key: C4 | D4:  | C4: lit, next, tonic",
                           "Lit keys: C4 | D4:  | C4: lit, tonic", " | D4:  | C4: tonic"));
}

TEST_F(AccessibilityTest, HelpButtonIsAButtonThatTabReachesAfterTheSongList) {
    const mainWin* window = shownWindow();
    EXPECT_TRUE(helpBtn(window)->focusPolicy() & Qt::TabFocus);
    EXPECT_EQ(nextTabStop(PopHymn(window)), helpBtn(window));
    // The scale button, next in the order, waits disabled for the first pass.
    EXPECT_EQ(nextTabStop(helpBtn(window)), showNotesBox(window));
    QAccessibleInterface* button = accessible(helpBtn(window));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->role(), QAccessible::Button);
}

struct HelpGesture {
    const char* title;
    void (*perform)(mainWin* window);
};

void PrintTo(const HelpGesture& gesture, std::ostream* os) {
    *os << gesture.title;
}

class HelpByKeyboard : public AccessibilityTest,
                       public ::testing::WithParamInterface<HelpGesture> {};

TEST_P(HelpByKeyboard, OpensHelp) {
    mainWin* window = shownWindow();
    GetParam().perform(window);
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_TRUE(desktop.opened[0].toLocalFile().endsWith("Cantivel Help.html"));
}

void pressHelpBtnWith(mainWin* window, Qt::Key key) {
    helpBtn(window)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(helpBtn(window), key);
    EXPECT_FALSE(helpBtn(window)->isEnabled()) << "like a click, until the next playback ends";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, HelpByKeyboard,
    ::testing::Values(HelpGesture{"Space on the help button",
                                  [](mainWin* window) { pressHelpBtnWith(window, Qt::Key_Space); }},
                      HelpGesture{
                          "Return on the help button",
                          [](mainWin* window) { pressHelpBtnWith(window, Qt::Key_Return); }},
                      HelpGesture{"an assistive press",
                                  [](mainWin* window) {
                                      QAccessibleActionInterface* actions =
                                          accessible(helpBtn(window))->actionInterface();
                                      ASSERT_NE(actions, nullptr);
                                      actions->doAction(QAccessibleActionInterface::pressAction());
                                  }},
                      HelpGesture{"F1 in the window", [](mainWin* window) {
                                      QTest::keyClick(VolSlider(window), Qt::Key_F1);
                                  }}));

} // namespace
