#include "SteppingPlayer.h"

#include "EndOfMelody.h"
#include "KeyboardMarks.h"
#include "tidbits.h"

#include <utility>

namespace {

// The key of row i, or -1 (never coloured) for a row the key table lacks.
qint32 keyOfRow(qint32 row) {
    return row >= 0 && row < tidbits::keyboardKey.size() ? tidbits::keyboardKey.at(row) : -1;
}

qint32 keyOrNone(qint32 key) {
    return keyboard::isOnKeyboard(key) ? key : keyboard::kNoKey;
}

bool hasFollowingRow(qint32 row) {
    return row + 1 <= tidbits::keyboardLiteral.size() - 1;
}

} // namespace

void SteppingPlayer::prepare() {
    ++mPreparations;
    mLine.withdrawUnheard();
    mWhichNote = 1;
    mStarted = false;
    const qint32 key = keyOfRow(1);
    PlayerWindow& window = mNotePlayer.context().window;
    if (keyboard::isOnKeyboard(key)) {
        mPreviousClr = window.recFill(key);
        window.setRecFill(key, keyboard::kLookAheadGrey);
    }
    window.markPlayedKeys(keyboard::kNoKey, keyOrNone(key));
}

void SteppingPlayer::giveWay() {
    ++mPreparations;
    mLine.stop();
}

void SteppingPlayer::TimerPlay_Action() {
    const PlayerContext& c = mNotePlayer.context();
    PlayerWindow& window = c.window;
    if (!window.timerPlayOn()) {
        // Switched off between ticks: what was sent ahead is never heard.
        mLine.withdrawUnheard();
        dehighlighAll(c);
        return;
    }
    const qint32 w = mWhichNote;
    const quint64 preparation = mPreparations;
    // Esc stops at once: the keyboard is reset now, the note still ends on
    // time, and what went ahead for later rows is taken back now, while a
    // live output has not rendered it yet. Later rows go out ahead only while
    // the melody goes on and no other one was prepared meanwhile (whose
    // preparation took this one's back).
    bool reset = false;
    const auto goesOn = [&] { return window.timerPlayOn() && mPreparations == preparation; };
    const auto stopOnEsc = [&] {
        if (c.cancelKey.isPressed())
            window.switchTimerPlayOff();
        if (!reset && !window.timerPlayOn()) {
            dehighlighAll(c);
            reset = true;
            if (mPreparations == preparation)
                mLine.withdrawUnheard();
        }
    };
    if (!std::exchange(mStarted, true)) {
        mLine.startAfterLeadIn(stopOnEsc, goesOn);
        if (!goesOn()) {
            mLine.withdrawUnheard();
            return;
        }
    }
    if (w > mNotePlayer.lastRow()) {
        window.markPlayedKeys(keyboard::kNoKey, keyboard::kNoKey);
        window.switchTimerPlayOff();
        endOfMelody(c);
        return;
    }
    ToneRow& row = mNotePlayer.toneData[w];
    if (showPartCaption(window, row.pitch))
        row.pitch = QStringLiteral("0");

    const qint32 key = keyOfRow(w);
    if (keyboard::isOnKeyboard(key))
        window.setRecFill(key, mPreviousClr);
    const qint32 nextKey = hasFollowingRow(w) ? keyOfRow(w + 1) : -1;
    if (keyboard::isOnKeyboard(nextKey))
        mPreviousClr = window.recFill(nextKey);
    const qint32 note = notePlayed(row.pitch);
    mLine.beginRow(w, note);
    if (keyboard::isOnKeyboard(nextKey))
        window.setRecFill(nextKey, keyboard::kLookAheadGrey);
    // A pause sounds no key, even where a stopped parse left it key 0.
    window.markPlayedKeys(note != 0 ? keyOrNone(key) : keyboard::kNoKey, keyOrNone(nextKey));

    mLine.waitForRowEnd(stopOnEsc, goesOn);
    if (!goesOn())
        mLine.withdrawUnheard();
    // A melody prepared by a handler that ran during the wait starts at its own row 1.
    if (mPreparations != preparation)
        return;
    mWhichNote = w + 1;
}
