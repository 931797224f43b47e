#pragma once

#include "NoteOutput.h"
#include "SteadyClock.h"

#include <cstddef>
#include <vector>

// A note of a score, in microseconds from the score's start.
struct ScoreNote {
    int pitch;
    double start;
    double end;
};

// Sends a score's notes to an output as the players do, on the steady clock:
// first it waits (at most 2 s) until the output's device says when it plays,
// then sends each start and each end a look-ahead before its time (longer for
// a device of long latency), an end before a start of the same moment. The
// score starts one look-ahead after the wait.
class ScoreSender {
  public:
    ScoreSender(NoteOutput& output, const std::vector<ScoreNote>& notes);

    // The steady clock's time of the score's start.
    double origin() const { return mOrigin; }
    // Sends the notes' starts and ends up to this score time, each when it is due.
    void sendUntil(double scoreTime);
    // Returns once the score time has come, as a player's wait does.
    void waitUntil(double scoreTime) const;
    // The notes (indices) whose start was sent after its time, because this
    // thread woke late: the output could not play them on time.
    const std::vector<int>& lateStarts() const { return mLateStarts; }

  private:
    struct Event {
        double at;
        int pitch;
        int velocity;
        int note;
    };

    NoteOutput& mOutput;
    SteadyClock mClock;
    double mLookAhead;
    double mOrigin;
    std::vector<Event> mEvents;
    size_t mNext = 0;
    std::vector<int> mLateStarts;
};
