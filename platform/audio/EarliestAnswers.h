#pragma once

#include <algorithm>
#include <array>
#include <limits>

// When each frame of a stream is heard, from the sound server's answers on
// where it plays.
//
// PulseAudio works out where it plays at the moment it answers. PipeWire
// (through pipewire-pulse) moves the frame it reads a whole processing cycle
// at a time but stamps the answer when it gives it, so an answer given later
// in a cycle puts every frame up to a cycle earlier than it is heard (the
// caller adds the cycle: ProcessingCycle): the earliest of the recent answers
// is the nearest. Where its graph could not serve the stream in time, it
// played a cycle of silence in its stead and every frame after is heard a
// cycle later: every answer from then on reads that much later, as a
// recording of its sink shows. One or a few late answers (a busy server
// answering late in a cycle) do not; PulseAudio's sinks catch up, and a
// stream that ran dry drops what came late, so there the frames keep their
// time.
//
// So, once the stream plays and its answers have settled, the frames follow
// the earliest answer as fast as a clock drifts, and move at once only where
// all the recent answers read later by more than that: the stream stalled.
// Answers given while the server holds the stream back (a sink resuming)
// tell nothing of when it plays and are left out; nor is anything known
// before where it reads has moved once while it plays: PipeWire may answer
// first late in a cycle, up to a cycle off, and the next cycle's first
// answer comes as the cycle begins.
class EarliestAnswers {
  public:
    explicit EarliestAnswers(double sampleRate) : mSampleRate(sampleRate) {}

    // The server reads frame `frame`, heard at `atMicroseconds`; `playing`
    // once it passes the stream's sound on (not while its sink resumes). A
    // server that reads in cycles (PipeWire) stalls by whole cycles: answers
    // later by less than half of one are late answers, not a stall.
    void add(double frame, double atMicroseconds, bool playing, double cycleMicroseconds = 0) {
        if (!playing)
            return;
        if (mPlayingAnswers == 0)
            mFirstPlayingFrame = frame;
        mMoved = mMoved || frame != mFirstPlayingFrame;
        mFirstFrameAt[size_t(mNext)] = atMicroseconds - frame * 1e6 / mSampleRate;
        mNext = (mNext + 1) % kAnswers;
        mCount = std::min(mCount + 1, kAnswers);
        const double earliest =
            *std::min_element(mFirstFrameAt.begin(), mFirstFrameAt.begin() + mCount);
        const double most = kMostDrift * std::max(0.0, atMicroseconds - mLastAt);
        const double stall = std::max(kStallMicroseconds, cycleMicroseconds / 2);
        if (mPlayingAnswers < kSettling || earliest - mFirstHeardAt > stall)
            mFirstHeardAt = earliest;
        else
            mFirstHeardAt += std::clamp(earliest - mFirstHeardAt, -most, most);
        mLastAt = atMicroseconds;
        ++mPlayingAnswers;
    }

    // Once the stream plays and where it reads has moved.
    bool known() const { return mMoved; }

    // When frame `frame` is heard; NaN until known().
    double heardAt(double frame) const {
        if (!known())
            return std::numeric_limits<double>::quiet_NaN();
        return mFirstHeardAt + frame * 1e6 / mSampleRate;
    }

  private:
    // A stream is asked where it plays at each write, about once a cycle:
    // eight answers hold one near a cycle's start.
    static constexpr int kAnswers = 8;
    // Answers while the stream plays before the frames keep their time.
    static constexpr int kSettling = 2 * kAnswers;
    // Twice the most a sound card's clock drifts from the steady clock.
    static constexpr double kMostDrift = 2e-4;
    // All recent answers this much later than the frames: a stall (PipeWire's
    // shortest usual cycle is 256 frames, 5.3 ms at 48 kHz), well above how
    // far the earliest of them wanders (under a millisecond).
    static constexpr double kStallMicroseconds = 4000;

    double mSampleRate;
    // When the stream's first frame is heard, by each recent answer, the
    // oldest overwritten first.
    std::array<double, kAnswers> mFirstFrameAt{};
    int mCount = 0;
    int mNext = 0;
    int mPlayingAnswers = 0;
    double mFirstPlayingFrame = 0;
    bool mMoved = false;
    // When the first frame is heard, as far as the answers have moved it.
    double mFirstHeardAt = 0;
    double mLastAt = 0;
};
