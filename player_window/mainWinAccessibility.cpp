#include "mainWin.h"

#include "WindowTexts.h"

#include "Canvas.h"
#include "FilledRectangle.h"
#include "KeyboardSpeech.h"
#include "PopupMenu.h"
#include "tidbits.h"

#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QSlider>

namespace {

// A caption as a name: without its colon, dots and access-letter marks.
QString spoken(QString caption) {
    caption.remove(u'&');
    static const QRegularExpression trailing(QStringLiteral("[\\s:.\u2026]+$"));
    return caption.remove(trailing).simplified();
}

} // namespace

// Every control gets a name in the language in use, for assistive technology:
// the lists from the caption beside them (whose buddy they become), the
// sliders and the instrument list, which have only pictures, from texts of
// their own. Without one a list was named by its selected row.
void mainWin::nameControls() {
    const std::pair<QLabel*, QWidget*> captioned[] = {
        {mControls.tunesCaption, mControls.PopTunes},
        {mControls.refrainsCaption, mControls.PopRefrain},
        {mControls.songsCaption, mControls.PopHymn},
        {mControls.repeatCaption, mControls.PopLoop},
        {mControls.tonicCaption, mControls.startBtn}};
    for (const auto& [caption, control] : captioned) {
        caption->setBuddy(control);
        control->setAccessibleName(spoken(caption->text()));
    }
    mControls.PopCant->setAccessibleName(spoken(WindowTexts::kRefrCant()));
    mControls.VolSlider->setAccessibleName(WindowTexts::kVolume());
    mControls.TempoSlider->setAccessibleName(WindowTexts::kTempo());
    mControls.instrumPop->setAccessibleName(WindowTexts::kInstrument());
    mControls.helpBtn->setAccessibleName(spoken(tidbits::kHelpApp()));

    std::vector<QWidget*> keys(mControls.Rec.begin(), mControls.Rec.end());
    mControls.GroupBox2->setAccessibleName(spoken(mControls.GroupBox2->title()));
    mKeyboardSpeech = std::make_unique<KeyboardSpeech>(
        mControls.GroupBox2, std::move(keys),
        KeyboardSpeech::Texts{WindowTexts::kNoteNames().split(u','), WindowTexts::kLit(),
                              WindowTexts::kComingKey(), WindowTexts::kTonicKey(),
                              WindowTexts::kLitKeys(), WindowTexts::kNextKey()});
    mSession.speakKeysWith(*mKeyboardSpeech);
}
