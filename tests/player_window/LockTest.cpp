#include "WindowFixture.h"

#include "Canvas.h"
#include "Pictures.h"
#include "PopupMenu.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

namespace {

struct LockedControl {
    const char* name;
    QWidget* (*control)(const mainWin&);
};

// Every control the lock disables, with the captions of the lists and settings.
const LockedControl kLockedControls[] = {
    {"PopTunes", [](const mainWin& w) -> QWidget* { return w.PopTunes; }},
    {"PopRefrain", [](const mainWin& w) -> QWidget* { return w.PopRefrain; }},
    {"PopCant", [](const mainWin& w) -> QWidget* { return w.PopCant; }},
    {"PopHymn", [](const mainWin& w) -> QWidget* { return w.PopHymn; }},
    {"instrumPop", [](const mainWin& w) -> QWidget* { return w.instrumPop; }},
    {"VolSlider", [](const mainWin& w) -> QWidget* { return w.VolSlider; }},
    {"TempoSlider", [](const mainWin& w) -> QWidget* { return w.TempoSlider; }},
    {"PopLoop", [](const mainWin& w) -> QWidget* { return w.PopLoop; }},
    {"showNotesBox", [](const mainWin& w) -> QWidget* { return w.showNotesBox; }},
    {"codaBtn", [](const mainWin& w) -> QWidget* { return w.codaBtn; }},
    {"titleBtn", [](const mainWin& w) -> QWidget* { return w.titleBtn; }},
    {"startBtn", [](const mainWin& w) -> QWidget* { return w.startBtn; }},
    {"helpBtn", [](const mainWin& w) -> QWidget* { return w.helpBtn; }},
    {"label(0)", [](const mainWin& w) -> QWidget* { return w.label(0); }},
    {"label(2)", [](const mainWin& w) -> QWidget* { return w.label(2); }},
    {"label(4)", [](const mainWin& w) -> QWidget* { return w.label(4); }},
    {"label(6)", [](const mainWin& w) -> QWidget* { return w.label(6); }},
    {"label(3)", [](const mainWin& w) -> QWidget* { return w.label(3); }},
    {"label(8)", [](const mainWin& w) -> QWidget* { return w.label(8); }},
};

// The small pictures beside the settings, in their locked and unlocked forms.
struct LockPicture {
    const char* name;
    Canvas* mainWin::*canvas;
    QPixmap (*locked)();
    QPixmap (*unlocked)();
};

const LockPicture kLockPictures[] = {
    {"Canvas1", &mainWin::Canvas1, speakerOnDisabled, speakerOn},
    {"Canvas2", &mainWin::Canvas2, metroDisabled, metro},
    {"Canvas3", &mainWin::Canvas3, keybrdDisabled, keybrd},
};

QImage imageOf(const QPixmap& picture) {
    return picture.toImage().convertToFormat(QImage::Format_ARGB32);
}

class LockTest : public WindowFixture {
  protected:
    // The lock or unlock, with a title line and title picture showing before it.
    void apply(mainWin* window, bool enable) {
        window->label(1)->setText(QStringLiteral("Psalm-tune"));
        window->Canvas5->setPicture(speakerOn());
        window->setTrueFalse(enable);
    }
    void expectState(const mainWin& window, bool enabled) {
        for (const LockedControl& locked : kLockedControls)
            EXPECT_EQ(locked.control(window)->isEnabled(), enabled) << locked.name;
        for (const LockPicture& picture : kLockPictures) {
            const QPixmap expected = enabled ? picture.unlocked() : picture.locked();
            ASSERT_FALSE(expected.isNull()) << picture.name << ": the test bundle has it";
            EXPECT_TRUE(imageOf((window.*picture.canvas)->picture()) == imageOf(expected))
                << picture.name;
        }
        EXPECT_TRUE(window.label(1)->text().isEmpty());
        EXPECT_TRUE(window.Canvas5->picture().isNull());
        EXPECT_EQ(window.Canvas4->isEnabled(), !enabled);
        EXPECT_EQ(window.Canvas4->height(), enabled ? 3 : 362);
    }
};

TEST_F(LockTest, LockDisablesEveryControlOfTheListAndShowsTheDisabledPictures) {
    mainWin* window = shownWindow();
    apply(window, false);
    expectState(*window, false);
    EXPECT_EQ(window->label(7)->text(), QStringLiteral("To stop playback, hold down the Esc key"));
    apply(window, true);
    expectState(*window, true);
}

TEST_F(LockTest, TheDisabledAndEnabledPicturesDiffer) {
    for (const LockPicture& picture : kLockPictures)
        EXPECT_FALSE(imageOf(picture.locked()) == imageOf(picture.unlocked())) << picture.name;
}

TEST_F(LockTest, TheScaleButtonAndTheDescriptionAreLeftAsTheyAre) {
    mainWin* window = shownWindow();
    window->scaleBtn->setEnabled(true);
    window->label(5)->setText(QStringLiteral("Raga: "));
    window->label(9)->setText(QStringLiteral("Yaman"));
    window->setTrueFalse(false);
    EXPECT_TRUE(window->scaleBtn->isEnabled());
    EXPECT_EQ(window->label(5)->text(), QStringLiteral("Raga: "));
    EXPECT_EQ(window->label(9)->text(), QStringLiteral("Yaman"));
}

} // namespace
