#include "mainWin.h"

#include "Canvas.h"
#include "PopupMenu.h"
#include "tidbits.h"

#include <QCheckBox>
#include <QLabel>
#include <QSlider>

namespace {

constexpr int kShieldStripHeight = 3;

} // namespace

// Locked (enable false) while a selection plays: the selection and settings
// controls are disabled and the shield over the window takes every press.
void mainWin::setTrueFalse(bool enable) {
    const QList<QWidget*> controls{PopTunes, instrumPop,   VolSlider, PopRefrain, TempoSlider,
                                   PopLoop,  showNotesBox, startBtn,  PopCant,    PopHymn,
                                   codaBtn,  titleBtn,     helpBtn,   label(0),   label(2),
                                   label(4), label(6),     label(3)};
    for (QWidget* control : controls)
        control->setEnabled(enable);
    label(1)->clear();
    label(8)->setEnabled(enable);
    Canvas4->setEnabled(!enable);
    Canvas5->setPicture({});
    if (enable) {
        Canvas4->resize(Canvas4->width(), kShieldStripHeight);
        Canvas1->setPicture(picture(WindowShell::Picture::speakerOn));
        Canvas2->setPicture(picture(WindowShell::Picture::metro));
        Canvas3->setPicture(picture(WindowShell::Picture::keybrd));
        const bool chosen = PopCant->selectedRow() > 0 || PopRefrain->selectedRow() > 0 ||
                            PopTunes->selectedRow() > 0 || PopHymn->selectedRow() > 0;
        label(7)->setText(chosen ? tidbits::kPressRet() : QString());
    } else {
        Canvas4->resize(Canvas4->width(), content()->height());
        Canvas1->setPicture(picture(WindowShell::Picture::speakerOnDisabled));
        Canvas2->setPicture(picture(WindowShell::Picture::metroDisabled));
        Canvas3->setPicture(picture(WindowShell::Picture::keybrdDisabled));
        label(7)->setText(tidbits::kEscStop());
    }
}
