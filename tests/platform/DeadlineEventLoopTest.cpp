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

constexpr double kSpin = DeadlineEventLoop::kSpinMicroseconds;
constexpr double kSlice = DeadlineEventLoop::kSliceMicroseconds;

INSTANTIATE_TEST_SUITE_P(Deadlines, DeadlineSleepTest,
                         ::testing::Values(SleepCase{1e6, kSlice}, // far: one slice only
                                           SleepCase{kSpin + kSlice, kSlice},
                                           SleepCase{kSpin + 700, 700}, // up to the last stretch
                                           SleepCase{kSpin, 0}, SleepCase{kSpin / 2, 0},
                                           SleepCase{0, 0}, SleepCase{-5000, 0})); // late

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
