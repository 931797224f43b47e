#include "SteppingPlayer.h"

#include "EndOfMelody.h"
#include "KeyboardMarks.h"
#include "Text.h"
#include "tidbits.h"

namespace {

// The key of row i, or -1 (never coloured) for a row the key table lacks.
qint32 keyOfRow(qint32 row) {
    return row >= 0 && row < tidbits::keyboardKey.size() ? tidbits::keyboardKey.at(row) : -1;
}

bool hasFollowingRow(qint32 row) {
    return row + 1 <= tidbits::keyboardLiteral.size() - 1;
}

} // namespace

void SteppingPlayer::prepare() {
    ++mPreparations;
    mWhichNote = 1;
    mStarted = false;
    mSentAhead = 0;
    const qint32 key = keyOfRow(1);
    if (keyboard::isOnKeyboard(key)) {
        PlayerWindow& window = mNotePlayer.context().window;
        mPreviousClr = window.recFill(key);
        window.setRecFill(key, keyboard::kLookAheadGrey);
    }
}

void SteppingPlayer::TimerPlay_Action() {
    const PlayerContext& c = mNotePlayer.context();
    PlayerWindow& window = c.window;
    if (!window.timerPlayOn()) {
        // Switched off between ticks: the note sent ahead is never heard.
        if (mSentAhead != 0)
            mNotePlayer.withdrawNotesFrom(mRowStart);
        mSentAhead = 0;
        dehighlighAll(c);
        return;
    }
    if (!mStarted)
        mRowStart = c.clock.microseconds();
    mStarted = true;
    const double t0 = mRowStart;
    const qint32 w = mWhichNote;
    const quint64 preparation = mPreparations;
    if (w > mNotePlayer.lastRow()) {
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

    const qint32 sounding = notePlayed(row.pitch);
    // The table changed between ticks: the note sent ahead ends at once.
    if (sounding != mSentAhead) {
        if (mSentAhead != 0)
            mNotePlayer.playNote(mSentAhead, 0, t0);
        if (sounding != 0)
            mNotePlayer.playNote(sounding, mNotePlayer.velocity, t0);
    }
    mSentAhead = 0;
    if (keyboard::isOnKeyboard(nextKey))
        window.setRecFill(nextKey, keyboard::kLookAheadGrey);

    // Esc stops at once: the keyboard is reset now, the note still ends on time.
    const double end = t0 + text::val(row.duration);
    bool reset = false;
    const auto waitUntil = [&](double deadline) {
        while (deadline >= c.clock.microseconds()) {
            if (c.cancelKey.isPressed())
                window.switchTimerPlayOff();
            if (!reset && !window.timerPlayOn()) {
                dehighlighAll(c);
                reset = true;
            }
            c.loop.yield(deadline);
        }
    };
    waitUntil(end - NoteOutput::kLookAheadMicroseconds);
    if (sounding != 0)
        mNotePlayer.playNote(sounding, 0, end);
    // The next row's note goes out ahead of its time, unless the melody has
    // stopped or another one was prepared meanwhile.
    const bool goesOn = window.timerPlayOn() && mPreparations == preparation;
    const qint32 next =
        goesOn && w < mNotePlayer.lastRow() ? notePlayed(mNotePlayer.toneData[w + 1].pitch) : 0;
    if (next != 0)
        mNotePlayer.playNote(next, mNotePlayer.velocity, end);
    waitUntil(end);
    const bool prepared = mPreparations != preparation;
    const bool sent = next != 0 && !prepared && window.timerPlayOn();
    if (next != 0 && !sent)
        mNotePlayer.withdrawNotesFrom(end);
    // A melody prepared by a handler that ran during the wait starts at its own row 1.
    if (prepared)
        return;
    mWhichNote = w + 1;
    mRowStart = end;
    mSentAhead = sent ? next : 0;
}
