#include "PlaybackSession.h"

#include "Canvas.h"
#include "ControlLook.h"
#include "ControlSet.h"
#include "ControlTimer.h"
#include "EndOfMelody.h"
#include "FilledRectangle.h"
#include "KeyboardMarks.h"
#include "KeyboardSpeech.h"
#include "MessageDialogs.h"
#include "PopupMenu.h"
#include "Selection.h"
#include "WindowTexts.h"
#include "tidbits.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include <algorithm>
#include <cmath>

PlaybackSession::PlaybackSession(QWidget& window, const ControlSet& controls, WindowShell& shell,
                                 const Platform& platform)
    : mWindow(window), mControls(controls), mShell(shell),
      mStopOnClose(platform.cancelKey, platform.output), mContext{*this, platform.clock,
                                                                  mStopOnClose, platform.loop},
      thePlayer(mStopOnClose, mContext) {}

// Said once: the plays go on, lighting their keys without sound.
void PlaybackSession::tellIfSilent() {
    if (mToldSilent || !mStopOnClose.cannotSound())
        return;
    mToldSilent = true;
    dialogs::Message noSound;
    noSound.message = WindowTexts::kNoSound();
    noSound.explanation = WindowTexts::kNoSoundExpl();
    noSound.icon = dialogs::Icon::Caution;
    dialogs::current().showMessage(&mWindow, noSound);
}

void PlaybackSession::playSelection(const QString& content, const QString& refrainNotes) {
    theContent = content;
    coda = refrainNotes;
    setTrueFalse(false);
    mControls.Timer1->start();
}

void PlaybackSession::startSeries(int seriesIndex, int seriesCount) {
    playing = QList<bool>(seriesCount, false);
    playing[seriesIndex] = true;
}

// A timer action may wait inside a player, and the wait handles events: a
// close handled there must leave the window, its clock and its player alone
// until the outermost action has returned.
class PlaybackSession::ActionScope {
  public:
    explicit ActionScope(PlaybackSession& session) : mSession(session) {
        ++mSession.mRunningActions;
    }
    ~ActionScope() {
        if (--mSession.mRunningActions == 0 && mSession.mDeleteWhenIdle)
            mSession.mWindow.deleteLater();
    }
    ActionScope(const ActionScope&) = delete;
    ActionScope& operator=(const ActionScope&) = delete;

  private:
    PlaybackSession& mSession;
};

void PlaybackSession::bindTimer(ControlTimer* timer, std::function<void()> action) {
    QObject::connect(timer, &ControlTimer::timeout, &mWindow, [this, action = std::move(action)] {
        const ActionScope running(*this);
        action();
    });
}

void PlaybackSession::stopForClose() {
    mStopOnClose.windowClosing();
    for (ControlTimer* timer :
         {mControls.Timer1, mControls.TimerPlay, mControls.TimerDelay, mControls.TimerSeries})
        timer->stop();
    playing.clear();
    if (mRunningActions > 0) {
        mWindow.setAttribute(Qt::WA_DeleteOnClose, false);
        mDeleteWhenIdle = true;
    }
}

int PlaybackSession::repeatRow() const {
    return std::max(catalogue::kNoRepeatRow, mControls.PopLoop->selectedRow());
}

// First pass, 100 ms after a selection. The user is told here, under the
// close guard, when nothing can sound: a close while the message is shown
// leaves the pass nothing to play (setValues).
void PlaybackSession::Timer1_Action() {
    tellIfSilent();
    mCountRepeat = repeatRow() + 1;
    setValues(theContent);
}

// One pass of text: with notes shown the stepping player plays it tick by
// tick, otherwise it is played inside this call.
void PlaybackSession::setValues(QString text) {
    mPlayingScale = false;
    thePlayer.setRingToneText(text);
    --mCountRepeat;
    const bool song = mControls.PopHymn->selectedRow() > 0;
    // A song holds its repetitions in its text; its title stays while it plays.
    if (song) {
        mCountRepeat = 0;
    } else {
        mControls.titleLine->clear();
        mControls.Canvas5->setPicture({});
    }
    if (mControls.codaBtn->isChecked()) {
        if (mControls.PopCant->selectedRow() > 0 || mControls.PopRefrain->selectedRow() > 0) {
            setLabelText(tidbits::kRefrAbs());
            setLabelTextColor(kRefrainCaptionColor);
            refreshLabel();
            mContext.loop.pumpEvents();
        }
        // Only the last pass ends with the refrain; the next parse reads it.
        if (!song && !coda.isEmpty() && mCountRepeat == 1)
            theContent += QStringLiteral(",rp,") + coda;
    }
    // A close handled while the word was drawn leaves nothing to play.
    if (mStopOnClose.closing())
        return;
    if (mControls.showNotesBox->isChecked()) {
        stepper.prepare();
        mControls.TimerPlay->start();
    } else {
        // The scales, played by the stepping player, stop for the melody.
        mControls.TimerPlay->stop();
        stepper.giveWay();
        thePlayer.playTone();
    }
    mControls.scaleBtn->setEnabled(true);
}

// The next row of the flagged list, or the end of the series at its last row.
void PlaybackSession::playSeries() {
    if (playing.isEmpty())
        return;
    const qsizetype flagged = playing.indexOf(true);
    const QList<PopupMenu*> lists = mControls.catalogueLists();
    if (flagged < 0 || flagged >= lists.size()) {
        dehighlighAll();
        return;
    }
    PopupMenu* list = lists[flagged];
    const int row = list->selectedRow();
    if (row >= list->rowCount() - 1)
        dehighlighAll();
    else
        list->setSelectedRow(row + 1);
}

// The raga's scales through the stepping player, without the UI lock. The
// shield keeps the mouse off the button while a selection plays; a press
// from the keyboard then is ignored too, so no scale runs over the play.
void PlaybackSession::scaleBtn_Action() {
    if (!mControls.PopRefrain->isEnabled())
        return;
    if (theScale.isEmpty()) {
        dialogs::Message noScale;
        noScale.message = WindowTexts::kNoScale();
        noScale.explanation = WindowTexts::kNoScaleExpl();
        dialogs::current().showMessage(&mWindow, noScale);
        return;
    }
    mPlayingScale = true;
    thePlayer.setRingToneText(QStringLiteral("::") + theScale);
    mCountRepeat = 0;
    mControls.titleLine->clear();
    mControls.Canvas5->setPicture({});
    coda.clear();
    stepper.prepare();
    mControls.TimerPlay->start();
    // Last: a close while the message is shown leaves nothing more to do here.
    tellIfSilent();
}

void PlaybackSession::dehighlighAll() {
    ::dehighlighAll(mContext);
}

// What the engine reads and writes of the window.

int PlaybackSession::tempoSliderValue() const {
    return mControls.TempoSlider->value();
}

bool PlaybackSession::showNotesTicked() const {
    return mControls.showNotesBox->isChecked();
}

void PlaybackSession::setLabelText(const QString& text) {
    mControls.titleLine->setText(text);
}

void PlaybackSession::setLabelTextColor(quint32 rgb) {
    setTextColor(mControls.titleLine, rgb);
}

void PlaybackSession::refreshLabel() {
    mControls.titleLine->repaint();
}

namespace {

bool isKey(int key) {
    return key >= 0 && key < keyboard::kKeyCount;
}

} // namespace

quint32 PlaybackSession::recFill(int key) const {
    return isKey(key) ? mControls.Rec[std::size_t(key)]->fillColor() : 0;
}

void PlaybackSession::setRecFill(int key, quint32 rgb) {
    if (!isKey(key))
        return;
    mControls.Rec[std::size_t(key)]->setFillColor(rgb);
}

void PlaybackSession::markPlayedKeys(qint32 sounding, qint32 coming) {
    mMarks.sounding = sounding;
    mMarks.coming = coming;
    if (mSpeech)
        mSpeech->setMarks(mMarks);
}

void PlaybackSession::markTonicKey(qint32 key) {
    mMarks.tonic = key;
    if (mSpeech)
        mSpeech->setMarks(mMarks);
}

void PlaybackSession::speakKeysWith(KeyboardSpeech& speech) {
    mSpeech = &speech;
    mSpeech->setMarks(mMarks);
}

int PlaybackSession::recHeight(int key) const {
    return isKey(key) ? mControls.Rec[std::size_t(key)]->height() : 0;
}

bool PlaybackSession::timerPlayOn() const {
    return mControls.TimerPlay->isActive();
}

void PlaybackSession::switchTimerPlayOff() {
    mControls.TimerPlay->stop();
}

void PlaybackSession::startTimerDelay() {
    startPause(mControls.TimerDelay);
}

void PlaybackSession::startTimerSeries() {
    startPause(mControls.TimerSeries);
}

// The next play waits for its output's lead-in before its first note is
// heard (a second on a slow output): that wait comes out of the pause, so
// the pause is heard as long as the timer's interval.
void PlaybackSession::startPause(ControlTimer* timer) {
    const double leadIn = mStopOnClose.leadInMicroseconds();
    timer->startAfter(timer->interval() - int(std::lround(leadIn / 1000)));
}

int PlaybackSession::popHymnRow() const {
    return mControls.PopHymn->selectedRow();
}

int PlaybackSession::startBtnRow() const {
    return mControls.startBtn->selectedRow();
}
