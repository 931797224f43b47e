#include "ScoreTimeLine.h"

#include "Text.h"

#include <algorithm>
#include <limits>
#include <utility>

void ScoreTimeLine::start(double t0) {
    // A play started under the wait of one whose note still sounds, its end
    // not sent yet (a melody chosen while the scales played): that note ends
    // as the new play starts, or nothing would ever end it.
    if (endPending() && mNotes.at(mStartsSent) != 0)
        mNotePlayer.playNote(mNotes.at(mStartsSent), 0, t0);
    mStarts = {0, t0};
    mNotes = {0};
    mBegun = 0;
    mStartsSent = 0;
    mEndsSent = 0;
}

void ScoreTimeLine::startAfterLeadIn(const std::function<void()>& check,
                                     const std::function<bool()>& goesOn) {
    waitForOutput(check, goesOn);
    const double leadIn = mNotePlayer.leadInMicroseconds();
    start(mNotePlayer.context().clock.microseconds() + leadIn);
    if (leadIn > 0)
        waitForRowEnd(check, goesOn);
}

// The output says nothing when it is ready, so this looks every few
// milliseconds; it only ever waits at a play's start, while the samples are
// read and the sound device opens (both start as they are asked about). Esc
// pressed ends the wait: the player's own rule then decides. Samples that
// take longer than a second (a slow disk, a huge font) and a device that
// takes longer than two (a server that does not answer) are not waited for:
// the play goes on, its first notes heard late or not at all.
void ScoreTimeLine::waitForOutput(const std::function<void()>& check,
                                  const std::function<bool()>& goesOn) {
    constexpr double kLookEveryMicroseconds = 5000;
    constexpr double kLongestInstrumentWaitMicroseconds = 1e6;
    constexpr double kLongestDeviceWaitMicroseconds = 2e6;
    const PlayerContext& c = mNotePlayer.context();
    const double from = c.clock.microseconds();
    const auto waiting = [&] {
        const double waited = c.clock.microseconds() - from;
        const bool instrument = mNotePlayer.instrumentReady();
        const bool device = mNotePlayer.deviceReady();
        return (!instrument && waited < kLongestInstrumentWaitMicroseconds) ||
               (!device && waited < kLongestDeviceWaitMicroseconds);
    };
    while (waiting()) {
        check();
        if (c.cancelKey.abandoned() || c.cancelKey.isPressed() || !goesOn())
            return;
        c.loop.yield(c.clock.microseconds() + kLookEveryMicroseconds);
    }
}

void ScoreTimeLine::beginRow(qint32 row, qint32 sounding) {
    mBegun = row;
    // Not sent ahead: the first row, or a row the table gained after the
    // row before had ended.
    if (mStartsSent < row) {
        if (endPending())
            sendEnd();
        sendStart(row, sounding);
        return;
    }
    if (mNotes.at(row) != sounding)
        replaceSentNote(row, sounding);
}

void ScoreTimeLine::replaceSentNote(qint32 row, qint32 sounding) {
    const double at = mStarts.at(row);
    const qint32 sent = std::exchange(mNotes[row], sounding);
    if (sent != 0)
        mNotePlayer.playNote(sent, 0, at);
    if (sounding == 0)
        return;
    mNotePlayer.playNote(sounding, mNotePlayer.velocity, at);
    if (mEndsSent < row)
        return;
    // The row's end went out for the note sent before, so this one needs its
    // own; sent this late, it must not cut a following start of the same note.
    const double end = mStarts.at(row + 1);
    mNotePlayer.playNote(sounding, 0, end);
    if (mStartsSent > row && mNotes.at(row + 1) == sounding)
        mNotePlayer.playNote(sounding, mNotePlayer.velocity, end);
}

void ScoreTimeLine::waitForRowEnd(const std::function<void()>& check,
                                  const std::function<bool()>& goesOn) {
    const PlayerContext& c = mNotePlayer.context();
    const double lookAhead = sendingAhead();
    const double end = rowEnd();
    while (end >= c.clock.microseconds()) {
        check();
        // A closing window does not wait for the note's end: its end is sent
        // below, stamped with its time, and the quit goes on at once.
        if (c.cancelKey.abandoned())
            break;
        const bool on = goesOn();
        while (canSend(on) && c.clock.microseconds() > nextStamp() - lookAhead)
            sendNext();
        const double nextSending =
            canSend(on) ? nextStamp() - lookAhead : std::numeric_limits<double>::infinity();
        c.loop.yield(std::min(end, nextSending));
    }
    // However late the wake-up, the row's own end and the next row's start
    // are out by the time the row has ended.
    const bool on = goesOn();
    while (canSend(on) && nextStamp() <= end)
        sendNext();
}

void ScoreTimeLine::withdrawUnheard() {
    const qint32 first = mBegun + 1;
    const bool startsSent = std::any_of(mNotes.begin() + std::min(first, qint32(mNotes.size())),
                                        mNotes.end(), [](qint32 note) { return note != 0; });
    if (startsSent)
        mNotePlayer.withdrawNotesFrom(mStarts.at(first));
    mStartsSent = std::min(mStartsSent, mBegun);
    mEndsSent = std::min(mEndsSent, mBegun);
    mNotes.resize(mStartsSent + 1);
    mStarts.resize(mStartsSent + 2);
}

void ScoreTimeLine::stop() {
    withdrawUnheard();
    // Taken back with the rest, the sounding note ends in place of its own end.
    if (mBegun > 0 && mNotes.at(mBegun) != 0)
        mNotePlayer.withdrawNotesFrom(rowStart());
    mEndsSent = mStartsSent;
}

// An output that renders ahead (its device's latency) must have a note
// before it renders it, however short the look-ahead asked: by as much as
// its device's buffer, though the buffer holds less now (a busy machine kept
// the device waiting), for the device fills all of it when it next renders.
double ScoreTimeLine::sendingAhead() const {
    const double lookAhead = mNotePlayer.context().lookAheadMicroseconds;
    const double rendersAhead =
        std::max(mNotePlayer.leadInMicroseconds(), mNotePlayer.bufferMicroseconds());
    if (rendersAhead <= 0)
        return lookAhead;
    return std::max(lookAhead, rendersAhead + NoteOutput::kLookAheadBeyondLeadInMicroseconds);
}

bool ScoreTimeLine::canSend(bool goesOn) const {
    return endPending() || (goesOn && mStartsSent < mNotePlayer.lastRow());
}

void ScoreTimeLine::sendNext() {
    if (endPending()) {
        sendEnd();
        return;
    }
    const qint32 row = mStartsSent + 1;
    sendStart(row, notePlayed(mNotePlayer.toneData.at(row).pitch));
}

void ScoreTimeLine::sendStart(qint32 row, qint32 note) {
    if (note != 0)
        mNotePlayer.playNote(note, mNotePlayer.velocity, mStarts.at(row));
    mNotes.resize(row + 1);
    mNotes[row] = note;
    mStarts.resize(row + 2);
    mStarts[row + 1] = mStarts.at(row) + text::val(mNotePlayer.toneData.at(row).duration);
    mStartsSent = row;
}

void ScoreTimeLine::sendEnd() {
    const qint32 row = mStartsSent;
    if (mNotes.at(row) != 0)
        mNotePlayer.playNote(mNotes.at(row), 0, mStarts.at(row + 1));
    mEndsSent = row;
}
