#pragma once

#include "Waiting.h"

#include <functional>

// The cooperative yield on the user-interface thread: handles pending events,
// then sleeps in short slices while the deadline is far, and returns at once
// when it is near, so the caller's wait loop spins only the last fraction of
// a millisecond. Esc and redraws are handled at least every slice.
class DeadlineEventLoop : public EventLoop {
  public:
    // How close to the deadline sleeping stops.
    static constexpr double kSpinMicroseconds = 100;
    // The longest single sleep, which bounds how late an event is handled.
    static constexpr double kSliceMicroseconds = 8000;

    // Puts the thread to sleep for about that many microseconds; it may wake late.
    using Sleep = std::function<void(double microseconds)>;

    explicit DeadlineEventLoop(const Clock& clock, Sleep sleep = sleepOnThisThread);

    void yield(double deadlineMicroseconds) override;
    void pumpEvents() override;

    // How long a yield for this deadline would sleep at this moment.
    static double sleepFor(double deadlineMicroseconds, double nowMicroseconds);

  private:
    static void sleepOnThisThread(double microseconds);

    const Clock& mClock;
    Sleep mSleep;
};
