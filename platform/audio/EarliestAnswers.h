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
// in a cycle puts every frame up to a cycle later than it is heard: the
// earliest of the recent answers is the nearest. And where its graph was
// held up (a busy machine), its sink's clock waits with it, so a sink whose
// sound is recorded shows no gap, yet every answer after it reads a cycle or
// more later. PulseAudio's sinks catch up instead, and a stream that ran dry
// drops what came late, so on neither server does a frame move off its time
// once the stream plays: after the first answers the frames follow the
// server only as fast as a clock drifts.
class EarliestAnswers {
  public:
    explicit EarliestAnswers(double sampleRate) : mSampleRate(sampleRate) {}

    // The server reads frame `frame`, heard at `atMicroseconds`; `playing`
    // once it passes the stream's sound on (not while its sink resumes).
    void add(double frame, double atMicroseconds, bool playing) {
        mFirstFrameAt[size_t(mNext)] = atMicroseconds - frame * 1e6 / mSampleRate;
        mNext = (mNext + 1) % kAnswers;
        mCount = std::min(mCount + 1, kAnswers);
        const double earliest =
            *std::min_element(mFirstFrameAt.begin(), mFirstFrameAt.begin() + mCount);
        if (mPlayingAnswers < kSettling) {
            mFirstHeardAt = earliest;
        } else {
            const double most = kMostDrift * std::max(0.0, atMicroseconds - mLastAt);
            mFirstHeardAt += std::clamp(earliest - mFirstHeardAt, -most, most);
        }
        mLastAt = atMicroseconds;
        mPlayingAnswers += playing;
    }

    bool known() const { return mCount > 0; }

    // When frame `frame` is heard; NaN before any answer.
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

    double mSampleRate;
    // When the stream's first frame is heard, by each recent answer, the
    // oldest overwritten first.
    std::array<double, kAnswers> mFirstFrameAt{};
    int mCount = 0;
    int mNext = 0;
    int mPlayingAnswers = 0;
    // When the first frame is heard, as far as the answers have moved it.
    double mFirstHeardAt = 0;
    double mLastAt = 0;
};
