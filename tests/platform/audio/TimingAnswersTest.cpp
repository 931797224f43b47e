#include "TimingAnswers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct AnswersCase {
    const char* name;
    std::vector<double> transports; // microseconds, in the order the answers came
    std::vector<bool> believed;
};

class TimingAnswersTest : public ::testing::TestWithParam<AnswersCase> {};

TEST_P(TimingAnswersTest, BelievesQuickAnswersAndTheQuickestUntilOneIs) {
    TimingAnswers answers(2000);
    std::vector<bool> believed;
    for (double transport : GetParam().transports)
        believed.push_back(answers.believe(transport));
    EXPECT_EQ(believed, GetParam().believed);
}

const AnswersCase kCases[] = {
    {"QuickOnesAlways", {300, 2000, 1500}, {true, true, true}},
    {"SlowOnesOnceAQuickOneCame", {500, 2001, 42000, 900}, {true, false, false, true}},
    // A busy server at a stream's start: better than counting from its first request.
    {"TheQuickestSlowOneBeforeAnyQuick",
     {42000, 50000, 42000, 9000, 30000, 1800, 2500},
     {true, false, false, true, false, true, false}},
};

INSTANTIATE_TEST_SUITE_P(Answers, TimingAnswersTest, ::testing::ValuesIn(kCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

} // namespace
