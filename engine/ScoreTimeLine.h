#pragma once

#include "mPlayer.h"

#include <QList>
#include <QtGlobal>

#include <functional>

// The melody's time line, the timing both players share. Row 1 starts where
// the play starts; every later row where the durations before it end, so a
// late wake-up never pushes the notes after it. Each note start and end is
// sent a look-ahead before its time, in time order: when rows are shorter
// than the look-ahead, that is several rows ahead of the row heard. The
// output sounds a note at the time it is stamped with, so what the window
// shows for a row (key colours, a caption) belongs to the row's start, when
// the player begins it, not to the moment its note was sent.
//
// Threads. Everything here and in both players runs on the interface thread:
// the timers fire there, the synchronous player plays a whole pass inside the
// handler that started it, and the stepping player one row inside each tick
// of TimerPlay. Both wait in waitForRowEnd, which yields to the event loop,
// so other handlers run inside a play's wait, on the same thread, between
// two passes of the wait loop:
// - Esc and a window close, seen by the players' cancel check;
// - a selection (Timer1, TimerDelay, TimerSeries) or the scale button, which
//   parse a new table and start a play of their own;
// - redraws and the title line's pump.
// The guards that make that safe: a stepping tick that finds TimerPlay off
// plays nothing; prepare() counts preparations, and a tick whose melody was
// prepared anew meanwhile stops sending and starts nothing more of its old
// melody, as it does when a melody the synchronous player plays inside its
// wait made it give way; a row whose note in the table is not the note sent
// ahead for it ends the sent note and sounds the table's (the table changed
// under the wait). No lock guards any of this state: only the interface thread touches
// the tables, the time line and the window. The note output takes calls from
// this thread only; its own threads (the synth, the sound device) and the
// lock that guards what they share live in platform/audio.
class ScoreTimeLine {
  public:
    explicit ScoreTimeLine(mPlayer& player) : mNotePlayer(player) {}

    // Row 1 starts at t0; nothing of it has been sent yet. A note of the play
    // before whose end was not sent ends at t0.
    void start(double t0);
    // Row 1 starts as soon as a note sent now can be heard: once the
    // output's instrument is ready and its sound device open, after the
    // lead-in the device tells. This waits until then as through a row, row
    // 1's note going out ahead: its key, lit when the player begins it,
    // lights with its sound. check and goesOn are waitForRowEnd's.
    void startAfterLeadIn(const std::function<void()>& check, const std::function<bool()>& goesOn);
    // The row after the one begun last is heard from now on: its note,
    // sounding (0 for none, as the player reads the table now), starts at the
    // row's start unless it was sent ahead.
    void beginRow(qint32 row, qint32 sounding);
    double rowStart() const { return mStarts.at(mBegun); }
    double rowEnd() const { return mStarts.at(mBegun + 1); }

    // Waits until the row begun last has ended, or its window is closing
    // (the cancel key abandoned), sending each note as it falls due: a
    // look-ahead before its time, more when the output's lead-in asks for
    // it. check is the player's Esc rule, run on every pass of the wait
    // before it yields (a row that takes no time runs none); goesOn tells
    // whether later rows may still be sent. The row's own end always goes out.
    void waitForRowEnd(const std::function<void()>& check, const std::function<bool()>& goesOn);

    // Takes back every note start sent for a row after the one begun last, so
    // none of them is heard; a stop as soon as it is decided (a live output
    // cannot take back what it has rendered), or before the next row is
    // begun. Under a wait, sending goes on (goesOn) from the row after.
    void withdrawUnheard();
    // Ends the play at once, for another that takes the output over: what
    // went ahead for later rows is taken back, and the sounding note ends as
    // soon as the output can end it.
    void stop();

  private:
    void waitForOutput(const std::function<void()>& check, const std::function<bool()>& goesOn);
    double sendingAhead() const;
    bool endPending() const { return mEndsSent < mStartsSent; }
    bool canSend(bool goesOn) const;
    // Where the next note start or end to send lies.
    double nextStamp() const { return mStarts.at(mStartsSent + 1); }
    void sendNext();
    void sendStart(qint32 row, qint32 note);
    void sendEnd();
    // The sounding note of a row changed in the table after it was sent.
    void replaceSentNote(qint32 row, qint32 sounding);

    mPlayer& mNotePlayer;
    QList<double> mStarts{0}; // [k]: where row k starts, known up to the row after the last sent
    QList<qint32> mNotes{0};  // [k]: the note sent for row k, 0 for none
    qint32 mBegun = 0;        // the row heard last
    qint32 mStartsSent = 0;   // rows whose start went out
    qint32 mEndsSent = 0;     // rows whose end went out
};
