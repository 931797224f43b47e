#include "DeviceRetryPace.h"

#include <algorithm>

void DeviceRetryPace::failed(double now) {
    mNotBefore = now + mPause;
    mPause = std::min(2 * mPause, kSlowestPause);
}

void DeviceRetryPace::brokeAfterPlaying(double now) {
    mAtOnce = std::min(kAtOnceAttempts, mAtOnce + (now - mCountedAt) / kSlowestPause);
    mCountedAt = now;
    if (mAtOnce < 1) {
        failed(now);
        return;
    }
    mAtOnce -= 1;
    mNotBefore.reset();
    mPause = kFirstPause;
}
