#pragma once

#include <algorithm>
#include <array>

// How many frames PipeWire takes from a stream at each processing cycle, from
// where its answers say it reads. It takes a whole cycle's frames at the
// cycle's start, and they are heard from then on: the frame it reads next
// is heard a cycle after the cycle began, not when it answered.
//
// Where it reads moves by a cycle between two answers, or by several when
// answers skipped cycles: the least of the recent moves is the cycle, which
// follows the graph when another stream makes it shorter or longer.
class ProcessingCycle {
  public:
    // The server reads frame `frame` next (from 0, where the stream began).
    void read(double frame) {
        const double moved = frame - mLastRead;
        mLastRead = frame;
        if (moved <= 0)
            return;
        mMoves[size_t(mNext)] = moved;
        mNext = (mNext + 1) % kMoves;
        mCount = std::min(mCount + 1, kMoves);
    }

    // Frames of the latest cycle; 0 before the server has read any.
    double frames() const {
        return mCount == 0 ? 0 : *std::min_element(mMoves.begin(), mMoves.begin() + mCount);
    }

  private:
    static constexpr int kMoves = 8;

    double mLastRead = 0;
    std::array<double, kMoves> mMoves{};
    int mCount = 0;
    int mNext = 0;
};
