#include "DeadlineEventLoop.h"
#include "FakeClock.h"
#include "SteadyClock.h"
#include "TestApplication.h"

#include <QTimer>

#include <gtest/gtest.h>

namespace {

struct SleepCase {
    double untilDeadline;
    double expectedSleep;
};

void PrintTo(const SleepCase& c, std::ostream* os) {
    *os << c.untilDeadline << " us to go";
}

class DeadlineSleepTest : public ::testing::TestWithParam<SleepCase> {};

TEST_P(DeadlineSleepTest, SleepsInSlicesAndNeverIntoTheLastStretch) {
    const SleepCase& c = GetParam();
    const double now = 1e9;
    EXPECT_DOUBLE_EQ(DeadlineEventLoop::sleepFor(now + c.untilDeadline, now), c.expectedSleep);
}

// Slices of 8 ms, and the last 0.1 ms spun rather than slept.
INSTANTIATE_TEST_SUITE_P(Deadlines, DeadlineSleepTest,
                         ::testing::Values(SleepCase{1e6, 8000}, // far: one slice only
                                           SleepCase{8100, 8000},
                                           SleepCase{1100, 1000}, // up to the last stretch
                                           SleepCase{100, 0}, SleepCase{50, 0}, SleepCase{0, 0},
                                           SleepCase{-5000, 0})); // late

class DeadlineEventLoopTest : public ::testing::Test {
  protected:
    DeadlineEventLoopTest() { testApplication(); }

    int mHandled = 0;
    void postEvent() {
        QTimer::singleShot(0, &testApplication(), [this] { ++mHandled; });
    }
};

TEST_F(DeadlineEventLoopTest, YieldHandlesPendingEventsEvenWhenLate) {
    FakeClock clock;
    clock.now = 5000;
    DeadlineEventLoop loop(clock);
    postEvent();
    loop.yield(1000);
    EXPECT_EQ(mHandled, 1);
}

TEST_F(DeadlineEventLoopTest, PumpHandlesPendingEventsAndReturns) {
    FakeClock clock;
    DeadlineEventLoop loop(clock);
    postEvent();
    postEvent();
    loop.pumpEvents();
    EXPECT_EQ(mHandled, 2);
}

// A sleeping thread wakes a little late; the spun last stretch absorbs it.
TEST_F(DeadlineEventLoopTest, AWaitEndsOnTimeWhenEverySleepWakes80MicrosecondsLate) {
    FakeClock clock;
    int sleeps = 0;
    DeadlineEventLoop loop(clock, [&](double microseconds) {
        clock.now += microseconds + 80;
        ++sleeps;
    });
    const double deadline = 20000;
    while (clock.now < deadline) {
        loop.yield(deadline);
        clock.now += 1; // one pass of the caller's wait loop
    }
    EXPECT_LE(clock.now, 20001) << "the wait ends on time, not a late wake-up after it";
    EXPECT_EQ(sleeps, 3) << "two whole slices, then up to 0.1 ms before the end";
}

TEST_F(DeadlineEventLoopTest, WaitLoopOnTheRealClockReachesItsDeadline) {
    SteadyClock clock;
    DeadlineEventLoop loop(clock);
    const double deadline = clock.microseconds() + 20000;
    postEvent();
    while (clock.microseconds() < deadline)
        loop.yield(deadline);
    EXPECT_GE(clock.microseconds(), deadline);
    EXPECT_EQ(mHandled, 1);
}

} // namespace
