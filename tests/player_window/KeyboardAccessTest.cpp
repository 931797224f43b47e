#include "Canvas.h"
#include "FakeDefaultsCommand.h"
#include "FilledRectangle.h"
#include "PopupMenu.h"
#include "WindowFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

namespace {

bool tabReaches(const QWidget* control) {
    return (control->focusPolicy() & Qt::TabFocus) != 0;
}

} // namespace

class KeyboardAccessTest : public WindowFixture {};

TEST_F(KeyboardAccessTest, EachActivationAppliesTheSettingToTheWindowsControls) {
    mainWin* window = shownWindow();
    const QList<QWidget*> following{window->PopTunes,  window->instrumPop,   window->TempoSlider,
                                    window->VolSlider, window->showNotesBox, window->codaBtn,
                                    window->scaleBtn,  window->startBtn};
    const QList<QWidget*> untouched{window->label(1), window->helpBtn, window->Rec(0),
                                    window->Canvas3};
    QList<Qt::FocusPolicy> before;
    for (QWidget* control : untouched)
        before << control->focusPolicy();

    {
        FakeDefaultsCommand off("0\n", 0);
        window->Event_Activate();
        for (QWidget* control : following)
            EXPECT_FALSE(tabReaches(control)) << control->objectName().toStdString();
    }
    // A change of the setting counts from the next activation on.
    {
        FakeDefaultsCommand on("2\n", 0);
        for (QWidget* control : following)
            EXPECT_FALSE(tabReaches(control)) << control->objectName().toStdString();
        window->Event_Activate();
        for (QWidget* control : following)
            EXPECT_TRUE(tabReaches(control)) << control->objectName().toStdString();
    }
    for (int i = 0; i < untouched.size(); ++i)
        EXPECT_EQ(untouched[i]->focusPolicy(), before[i])
            << untouched[i]->objectName().toStdString();
}
