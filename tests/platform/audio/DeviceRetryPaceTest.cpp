#include "DeviceRetryPace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr double kSecond = 1e6;

enum class What { Opened, Failed, BrokeAfterPlaying };

struct Event {
    double at; // seconds
    What what;
};

struct PaceCase {
    const char* name;
    std::vector<Event> events;
    double nextAttemptAt; // seconds
};

void PrintTo(const PaceCase& c, std::ostream* os) {
    *os << c.name;
}

class DeviceRetryPaceTest : public ::testing::TestWithParam<PaceCase> {};

TEST_P(DeviceRetryPaceTest, TheNextAttemptComesAtItsTimeAndNoSooner) {
    DeviceRetryPace pace;
    for (const Event& e : GetParam().events) {
        if (e.what == What::Opened)
            pace.opened();
        else if (e.what == What::Failed)
            pace.failed(e.at * kSecond);
        else
            pace.brokeAfterPlaying(e.at * kSecond);
    }
    const double next = GetParam().nextAttemptAt * kSecond;
    EXPECT_TRUE(pace.mayOpen(next));
    // Unless it comes at once, with the last event.
    if (next > GetParam().events.back().at * kSecond) {
        EXPECT_FALSE(pace.mayOpen(next - 1));
    }
}

constexpr What kOpened = What::Opened, kFailed = What::Failed, kBroke = What::BrokeAfterPlaying;

INSTANTIATE_TEST_SUITE_P(
    Cases, DeviceRetryPaceTest,
    ::testing::Values(
        PaceCase{"NoServer", {{0, kFailed}}, 10},
        PaceCase{"StillNoServer", {{0, kFailed}, {10, kFailed}}, 20},
        PaceCase{"ServerRefusesTheStream", {{0, kOpened}, {0.1, kFailed}}, 10.1},
        PaceCase{"ServerRestarted", {{0, kOpened}, {30, kBroke}}, 30},
        PaceCase{"ServerStillComingBack",
                 {{0, kOpened}, {30, kBroke}, {30, kFailed}, {30.25, kFailed}, {30.75, kFailed}},
                 31.75},
        PaceCase{"ServerLongInComingBack",
                 {{0, kOpened},
                  {30, kBroke},
                  {30, kFailed},
                  {30.25, kFailed},
                  {30.75, kFailed},
                  {31.75, kFailed},
                  {33.75, kFailed},
                  {37.75, kFailed},
                  {45.75, kFailed}},
                 55.75},
        PaceCase{"ServerBackButRefusingTheStream",
                 {{0, kOpened}, {30, kBroke}, {30, kFailed}, {30.25, kOpened}, {30.3, kFailed}},
                 40.3},
        PaceCase{
            "ServersRestartedOneAfterAnother",
            {{0, kOpened}, {30, kBroke}, {30, kOpened}, {31, kBroke}, {31, kOpened}, {32, kBroke}},
            32},
        PaceCase{"ServerDroppingEachStreamSoonAfterItPlays",
                 {{0, kOpened},
                  {0.1, kBroke},
                  {0.1, kOpened},
                  {0.2, kBroke},
                  {0.2, kOpened},
                  {0.3, kBroke},
                  {0.3, kOpened},
                  {0.4, kBroke}},
                 10.4},
        PaceCase{"AnAttemptAtOnceEarnedBackAfterTheSlowPause",
                 {{0, kOpened},
                  {0.1, kBroke},
                  {0.1, kOpened},
                  {0.2, kBroke},
                  {0.2, kOpened},
                  {0.3, kBroke},
                  {0.3, kOpened},
                  {10.3, kBroke}},
                 10.3}),
    [](const ::testing::TestParamInfo<PaceCase>& c) { return std::string(c.param.name); });

} // namespace
