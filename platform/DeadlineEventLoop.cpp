#include "DeadlineEventLoop.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace {

// The kernel may otherwise round sleeps up by 50 us or more to batch wake-ups.
void tightenTimerSlack() {
#ifdef __linux__
    thread_local const bool done = [] {
        prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
        return true;
    }();
    (void)done;
#endif
}

} // namespace

DeadlineEventLoop::DeadlineEventLoop(const Clock& clock, Sleep sleep)
    : mClock(clock), mSleep(std::move(sleep)) {}

double DeadlineEventLoop::sleepFor(double deadlineMicroseconds, double nowMicroseconds) {
    const double untilSpin = deadlineMicroseconds - nowMicroseconds - kSpinMicroseconds;
    return untilSpin > 0 ? std::min(untilSpin, kSliceMicroseconds) : 0;
}

void DeadlineEventLoop::yield(double deadlineMicroseconds) {
    pumpEvents();
    const double pause = sleepFor(deadlineMicroseconds, mClock.microseconds());
    if (pause > 0)
        mSleep(pause);
}

void DeadlineEventLoop::sleepOnThisThread(double microseconds) {
    tightenTimerSlack();
    std::this_thread::sleep_for(std::chrono::duration<double, std::micro>(microseconds));
}

void DeadlineEventLoop::pumpEvents() {
    QCoreApplication::processEvents();
}
