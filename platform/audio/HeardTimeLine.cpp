#include "HeardTimeLine.h"

#include <algorithm>
#include <cmath>

namespace {

// Closer than this the line stays where it is: well under what an ear or a
// lit key can tell, and over the median's own wobble.
constexpr double kToleranceMicroseconds = 500;

} // namespace

void HeardTimeLine::start(double frame, double atMicroseconds, double sampleRate) {
    mStarted = true;
    mGuessed = false;
    mSampleRate = sampleRate;
    mFrame = frame;
    mMicroseconds = atMicroseconds;
    mCount = 0;
    mNext = 0;
}

void HeardTimeLine::startGuessed(double frame, double atMicroseconds, double sampleRate) {
    start(frame, atMicroseconds, sampleRate);
    mGuessed = true;
}

double HeardTimeLine::observe(double frame, double atMicroseconds) {
    if (!std::isfinite(atMicroseconds))
        return 0;
    if (mGuessed) {
        const double moved = atMicroseconds - timeOf(frame);
        start(frame, atMicroseconds, mSampleRate);
        return moved;
    }
    mOffsets[size_t(mNext)] = atMicroseconds - timeOf(frame);
    mNext = (mNext + 1) % kReadings;
    mCount = std::min(mCount + 1, kReadings);
    // The first readings of a stream that starts are the noisiest.
    if (mCount < kReadings / 2)
        return 0;

    std::array<double, kReadings> sorted = mOffsets;
    const auto middle = sorted.begin() + mCount / 2;
    std::nth_element(sorted.begin(), middle, sorted.begin() + mCount);
    const double median = *middle;
    if (std::fabs(median) <= kToleranceMicroseconds)
        return 0;
    mMicroseconds += median;
    for (int i = 0; i < mCount; ++i)
        mOffsets[size_t(i)] -= median;
    return median;
}

double HeardTimeLine::timeOf(double frame) const {
    return mMicroseconds + (frame - mFrame) * 1e6 / mSampleRate;
}
