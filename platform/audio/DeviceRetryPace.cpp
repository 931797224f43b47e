#include "DeviceRetryPace.h"

#include <algorithm>

void DeviceRetryPace::failed(double now) {
    mNotBefore = now + mPause;
    mPause = std::min(2 * mPause, kSlowestPause);
}

void DeviceRetryPace::brokeAfterPlaying(double now) {
    if (mAtOnceSince && now - *mAtOnceSince < kSlowestPause) {
        failed(now);
        return;
    }
    mAtOnceSince = now;
    mNotBefore.reset();
    mPause = kFirstPause;
}
