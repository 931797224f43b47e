#pragma once

#include <array>

// When each rendered frame is heard, on the steady clock.
//
// The sound device tells, buffer after buffer, when the buffer's first frame
// will be heard. Those readings jitter by a few milliseconds, a thread
// delayed between reading the device and the clock reads late, and a queue
// that ran dry reads as empty while it catches up; but the device's own clock
// also drifts from the steady clock, by up to some parts in ten thousand (a
// few milliseconds over a two-minute song), and a stalled device moves its
// frames later. So the line follows the median of the recent readings: no
// single reading moves it, a drift is followed in steps of a fraction of a
// millisecond, and a real move within half a window of readings.
class HeardTimeLine {
  public:
    // Frame `frame` is heard at `atMicroseconds`; the readings start anew.
    void start(double frame, double atMicroseconds, double sampleRate);
    // The same before the device has said anything: its first reading moves
    // the line at once (a server holds a stream back while its sink resumes,
    // a second or more).
    void startGuessed(double frame, double atMicroseconds, double sampleRate);
    bool started() const { return mStarted; }
    bool guessed() const { return mGuessed; }
    // The device says frame `frame` is heard at `atMicroseconds`. Returns
    // how far the line moved to follow it (0 mostly).
    double observe(double frame, double atMicroseconds);
    double timeOf(double frame) const;

  private:
    // About 0.7 s of the device's buffers of 1024 frames.
    static constexpr int kReadings = 32;

    bool mStarted = false;
    bool mGuessed = false;
    double mSampleRate = 44100;
    double mFrame = 0;
    double mMicroseconds = 0;
    // The latest readings' distance from the line, oldest overwritten first.
    std::array<double, kReadings> mOffsets{};
    int mCount = 0;
    int mNext = 0;
};
