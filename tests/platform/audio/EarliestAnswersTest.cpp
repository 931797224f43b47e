#include "EarliestAnswers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double kRate = 48000;
constexpr double kMs = 1000;
constexpr double kHeardFrom = 250 * kMs;

// A server that plays frame n at kHeardFrom + n / kRate, its clock running
// `drift` fast, and answers where it plays every `every` microseconds, each
// answer given the next of `late` after the start of the cycle whose frame
// it tells. From `stepAt` on, every answer reads `step` later.
struct AnswersCase {
    const char* name;
    double every;
    std::vector<double> late;
    double drift;
    double stepAt;
    double step;
    int answers;
    // Where the frames are heard, after the answers, give or take `within`.
    double within;
};

void PrintTo(const AnswersCase& c, std::ostream* os) {
    *os << c.name;
}

class EarliestAnswersTest : public ::testing::TestWithParam<AnswersCase> {};

TEST_P(EarliestAnswersTest, PutsTheFramesWhereTheyAreHeard) {
    const AnswersCase& c = GetParam();
    EarliestAnswers answers(kRate);
    double now = 0;
    for (int i = 0; i < c.answers; ++i) {
        now = i * c.every;
        const double late = c.late[size_t(i) % c.late.size()];
        const double frame = std::floor((now - late) * (1 + c.drift) * kRate / 1e6);
        const double heard = kHeardFrom + frame * 1e6 / kRate / (1 + c.drift);
        answers.add(frame, heard + late + (now >= c.stepAt ? c.step : 0), true);
    }
    const double frame = now * kRate / 1e6;
    EXPECT_NEAR(answers.heardAt(frame), kHeardFrom + frame * 1e6 / kRate / (1 + c.drift), c.within);
}

const AnswersCase kCases[] = {
    // PulseAudio: each answer where it plays at that moment.
    {"ExactAnswers", 23 * kMs, {0}, 0, 1e12, 0, 40, 0.05 * kMs},
    // PipeWire: cycles of 42.7 ms, each answer a little to most of a cycle
    // after its cycle's start.
    {"AnswersSteppingInCycles",
     43 * kMs,
     {0.2 * kMs, 3 * kMs, 17 * kMs, 40 * kMs, 9 * kMs},
     0,
     1e12,
     0,
     60,
     0.3 * kMs},
    // A sink's clock that waited with a held-up graph: the frames keep
    // their time, as its recording shows (followed no faster than a drift).
    {"AStepOfTheAnswersOnceTheyHaveSettled",
     43 * kMs,
     {0.2 * kMs, 3 * kMs, 17 * kMs},
     0,
     2000 * kMs,
     94 * kMs,
     100,
     1 * kMs},
    // A sound card's clock 100 parts in a million fast, over two minutes.
    {"AClockThatDrifts", 23 * kMs, {0}, 1e-4, 1e12, 0, 5200, 0.5 * kMs},
};

INSTANTIATE_TEST_SUITE_P(Answers, EarliestAnswersTest, ::testing::ValuesIn(kCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(EarliestAnswers, KnowsNothingBeforeItsFirstAnswer) {
    EarliestAnswers answers(kRate);
    EXPECT_FALSE(answers.known());
    EXPECT_TRUE(std::isnan(answers.heardAt(0)));
    answers.add(480, 1000 * kMs, false);
    EXPECT_TRUE(answers.known());
    EXPECT_DOUBLE_EQ(answers.heardAt(960), 1010 * kMs);
}

} // namespace
