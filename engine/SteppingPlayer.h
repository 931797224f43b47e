#pragma once

#include "mPlayer.h"

#include <QtGlobal>

// The timer-driven player: one tone-table row per tick of TimerPlay, with the
// key of the coming note greyed while the current one sounds.
class SteppingPlayer {
  public:
    explicit SteppingPlayer(mPlayer& player) : player_(player) {}

    // Before TimerPlay starts: back to row 1 and the first note's key grey.
    void prepare();
    // One tick of TimerPlay: plays row whichNote, or ends the melody.
    void TimerPlay_Action();

    qint32 whichNote() const { return whichNote_; }
    quint32 previousClr() const { return previousClr_; }

  private:
    qint32 whichNote_ = 0;    // the row the next tick plays
    quint32 previousClr_ = 0; // the greyed key's own colour
    quint64 preparations_ = 0;
    // Where row whichNote starts on the melody's time line; the first tick
    // of a prepared melody sets it.
    double rowStart_ = 0;
    bool started_ = false;
    // The note sent for row whichNote with the end of the row before, or 0.
    qint32 sentAhead_ = 0;
    mPlayer& player_;
};
