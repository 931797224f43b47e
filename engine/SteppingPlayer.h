#pragma once

#include "ScoreTimeLine.h"
#include "mPlayer.h"

#include <QtGlobal>

// The timer-driven player: one tone-table row per tick of TimerPlay, with the
// key of the coming note greyed while the current one sounds.
class SteppingPlayer {
  public:
    explicit SteppingPlayer(mPlayer& player) : mNotePlayer(player) {}

    // Before TimerPlay starts: back to row 1 and the first note's key grey;
    // whatever the melody before sent ahead is taken back.
    void prepare();
    // Another player takes the output over (a melody played with the notes
    // not shown, chosen while this one plays the scales): this play ends at
    // once, and a tick waiting under the other play sends nothing more.
    void giveWay();
    // One tick of TimerPlay: plays row whichNote, or ends the melody.
    void TimerPlay_Action();

    qint32 whichNote() const { return mWhichNote; }
    quint32 previousClr() const { return mPreviousClr; }

  private:
    qint32 mWhichNote = 0;    // the row the next tick plays
    quint32 mPreviousClr = 0; // the greyed key's own colour
    quint64 mPreparations = 0;
    // The first tick of a prepared melody starts its time line.
    bool mStarted = false;
    mPlayer& mNotePlayer;
    ScoreTimeLine mLine{mNotePlayer};
};
