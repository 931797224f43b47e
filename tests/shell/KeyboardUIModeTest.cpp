/*
 * Checks how KeyboardUIMode decides whether Tab reaches every control and how it applies that
 * choice to widgets. modeFromDefaults turns the exit status and printed text of the defaults
 * command into that choice, and GetMode runs the command, replaced here by FakeDefaultsCommand,
 * which also records the arguments. When the command is absent, GetMode follows the desktop's tab
 * focus setting. SetControls then changes the focus policy of the listed kinds of control inside a
 * window.
 */
#include "KeyboardUIMode.h"

#include "AppFixture.h"
#include "FakeDefaultsCommand.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStyleHints>
#include <QToolButton>

namespace {

// output is what the command prints, exitStatus its exit code, and fullAccess the expected result.
struct DefaultsReply {
    const char* output;
    int exitStatus;
    bool fullAccess;
};

// The result is set when the number has the bit of value 2 set: 2, 3 and 6 do and 0 and 1 do not.
// Any nonzero exit or text that is no number gives false. "2.9" counts as 2. "-2" in two's
// complement also has that bit set.
const DefaultsReply kReplies[] = {
    {"2\n", 0, true},
    {"3\n", 0, true},
    {"  6  ", 0, true},
    {"0\n", 0, false},
    {"1\n", 0, false},
    {"", 1, false},
    {"2\n", 1, false},
    {"abc", 0, false},
    {"", 0, false},
    {"2.9", 0, true},
    {"-2", 0, true},
    // Out-of-range numbers are held at the ends: all bits up, or only the top one.
    {"2147483647", 0, true},
    {"99999999999999", 0, true},
    {"-99999999999999", 0, false},
};

// True when the policy holds the TabFocus bit, whatever else it holds.
bool tabReaches(const QWidget* control) {
    return (control->focusPolicy() & Qt::TabFocus) != 0;
}

} // namespace

class KeyboardUIModeTest : public AppFixture {};

TEST_F(KeyboardUIModeTest, TheModeIsBitTwoOfWhatTheDefaultsCommandPrints) {
    for (const DefaultsReply& reply : kReplies) {
        SCOPED_TRACE(reply.output);
        EXPECT_EQ(
            KeyboardUIMode::modeFromDefaults(reply.exitStatus, QString::fromUtf8(reply.output)),
            reply.fullAccess);
        // Each reply is tried twice: straight through modeFromDefaults and through GetMode running
        // the fake command.
        FakeDefaultsCommand defaults(reply.output, reply.exitStatus);
        EXPECT_EQ(KeyboardUIMode::GetMode(), reply.fullAccess);
        EXPECT_EQ(defaults.arguments(), QByteArray("read -g AppleKeyboardUIMode"));
    }
}

TEST_F(KeyboardUIModeTest, ASettingWithMoreDigitsThanADoubleHoldsIsHeldAtTheEndOfTheRange) {
    // Four hundred nines are past the largest double, yet still end at the top of the range with
    // all bits up, while the negative form ends at the bottom with only the top bit.
    const QString nines(400, u'9');
    EXPECT_TRUE(KeyboardUIMode::modeFromDefaults(0, nines));
    EXPECT_FALSE(KeyboardUIMode::modeFromDefaults(0, u'-' + nines));
}

TEST_F(KeyboardUIModeTest, WithoutTheDefaultsCommandTheDesktopTabSettingCounts) {
    FakeDefaultsCommand noDefaults;
    EXPECT_EQ(KeyboardUIMode::GetMode(),
              QGuiApplication::styleHints()->tabFocusBehavior() == Qt::TabFocusAllControls);
}

// With the flag off, push buttons, combo boxes, check boxes, radio buttons and sliders lose Tab
// focus. Tool buttons go between no focus and strong focus. Labels and line edits keep their
// policy either way.
TEST_F(KeyboardUIModeTest, OnlyTheListedKindsFollowTheFlag) {
    QWidget window;
    auto* push = new QPushButton(&window);
    auto* bevel = new QToolButton(&window);
    auto* popup = new QComboBox(&window);
    auto* check = new QCheckBox(&window);
    auto* radio = new QRadioButton(&window);
    auto* slider = new QSlider(&window);
    auto* label = new QLabel(&window);
    auto* field = new QLineEdit(&window);
    const QList<QWidget*> listed{push, popup, check, radio, slider};

    KeyboardUIMode::SetControls(&window, false);
    for (QWidget* control : listed)
        EXPECT_FALSE(tabReaches(control)) << control->metaObject()->className();
    EXPECT_EQ(bevel->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(label->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(field->focusPolicy(), Qt::StrongFocus);
    // A click still focuses a control that Tab no longer reaches.
    EXPECT_TRUE(push->focusPolicy() & Qt::ClickFocus);

    KeyboardUIMode::SetControls(&window, true);
    for (QWidget* control : listed)
        EXPECT_TRUE(tabReaches(control)) << control->metaObject()->className();
    EXPECT_EQ(bevel->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(label->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(field->focusPolicy(), Qt::StrongFocus);
}
