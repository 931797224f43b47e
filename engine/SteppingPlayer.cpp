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
    ++preparations_;
    whichNote_ = 1;
    started_ = false;
    sentAhead_ = 0;
    const qint32 key = keyOfRow(1);
    if (keyboard::isOnKeyboard(key)) {
        PlayerWindow& window = player_.context().window;
        previousClr_ = window.recFill(key);
        window.setRecFill(key, keyboard::kLookAheadGrey);
    }
}

void SteppingPlayer::TimerPlay_Action() {
    const PlayerContext& c = player_.context();
    PlayerWindow& window = c.window;
    if (!window.timerPlayOn()) {
        // Switched off between ticks: the note sent ahead is never heard.
        if (sentAhead_ != 0)
            player_.withdrawNotesFrom(rowStart_);
        sentAhead_ = 0;
        dehighlighAll(c);
        return;
    }
    if (!started_)
        rowStart_ = c.clock.microseconds();
    started_ = true;
    const double t0 = rowStart_;
    const qint32 w = whichNote_;
    const quint64 preparation = preparations_;
    if (w > player_.lastRow()) {
        window.switchTimerPlayOff();
        endOfMelody(c);
        return;
    }
    ToneRow& row = player_.toneData[w];
    if (showPartCaption(window, row.pitch))
        row.pitch = QStringLiteral("0");

    const qint32 key = keyOfRow(w);
    if (keyboard::isOnKeyboard(key))
        window.setRecFill(key, previousClr_);
    const qint32 nextKey = hasFollowingRow(w) ? keyOfRow(w + 1) : -1;
    if (keyboard::isOnKeyboard(nextKey))
        previousClr_ = window.recFill(nextKey);

    const qint32 sounding = notePlayed(row.pitch);
    // The table changed between ticks: the note sent ahead ends at once.
    if (sounding != sentAhead_) {
        if (sentAhead_ != 0)
            player_.playNote(sentAhead_, 0, t0);
        if (sounding != 0)
            player_.playNote(sounding, player_.velocity, t0);
    }
    sentAhead_ = 0;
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
        player_.playNote(sounding, 0, end);
    // The next row's note goes out ahead of its time, unless the melody has
    // stopped or another one was prepared meanwhile.
    const bool goesOn = window.timerPlayOn() && preparations_ == preparation;
    const qint32 next =
        goesOn && w < player_.lastRow() ? notePlayed(player_.toneData[w + 1].pitch) : 0;
    if (next != 0)
        player_.playNote(next, player_.velocity, end);
    waitUntil(end);
    const bool prepared = preparations_ != preparation;
    const bool sent = next != 0 && !prepared && window.timerPlayOn();
    if (next != 0 && !sent)
        player_.withdrawNotesFrom(end);
    // A melody prepared by a handler that ran during the wait starts at its own row 1.
    if (prepared)
        return;
    whichNote_ = w + 1;
    rowStart_ = end;
    sentAhead_ = sent ? next : 0;
}
