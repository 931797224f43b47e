#pragma once

#include <limits>

// Which of the sound server's answers on where it plays to believe. One that
// took longer than `good` to come may be stamped that much late and is left
// out. Until a good one has come, each answer quicker than all before it is
// believed all the same: a stream the server held back at its start (a sink
// resuming, a second or more) has nothing else to tell when it began to play.
class TimingAnswers {
  public:
    explicit TimingAnswers(double goodTransportMicroseconds) : mGood(goodTransportMicroseconds) {}

    bool believe(double transportMicroseconds) {
        if (transportMicroseconds > mGood && transportMicroseconds >= mQuickest)
            return false;
        if (transportMicroseconds < mQuickest)
            mQuickest = transportMicroseconds;
        return true;
    }

  private:
    double mGood;
    double mQuickest = std::numeric_limits<double>::infinity();
};
