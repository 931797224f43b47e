#include "RealTimeThread.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <sched.h>

#include <thread>

namespace {

struct Scheduling {
    int policy = -1;
    int priority = -1;
};

Scheduling ofThisThread() {
    Scheduling now;
    sched_param parameters{};
    pthread_getschedparam(pthread_self(), &now.policy, &parameters);
    now.priority = parameters.sched_priority;
    return now;
}

// Whether the machine grants real time (root, the audio group's limits,
// RealtimeKit) or refuses it, the answer tells the thread's true state.
TEST(RealTimeThread, TheAnswerTellsWhetherTheThreadNowRunsInRealTime) {
    QString refused;
    Scheduling before, after;
    std::thread([&] {
        before = ofThisThread();
        refused = realtime::raiseThisThread(3);
        after = ofThisThread();
    }).join();
    if (refused.isEmpty()) {
        EXPECT_EQ(after.policy & ~SCHED_RESET_ON_FORK, SCHED_RR);
        EXPECT_EQ(after.priority, 3);
    } else {
        EXPECT_EQ(after.policy, before.policy)
            << "refused, and said why: " << refused.toStdString();
        EXPECT_EQ(after.priority, before.priority);
    }
}

} // namespace
