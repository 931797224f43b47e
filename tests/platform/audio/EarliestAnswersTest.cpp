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
// it tells. The answers from `stepAt` to `stepUntil` read `step` later; the
// frames are heard that much later from `stepAt` on when `stalled`.
struct AnswersCase {
    const char* name;
    double every;
    std::vector<double> late;
    double drift;
    double stepAt;
    double stepUntil;
    double step;
    bool stalled;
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
    double heardFrom = kHeardFrom;
    for (int i = 0; i < c.answers; ++i) {
        now = i * c.every;
        const bool stepped = now >= c.stepAt && now < c.stepUntil;
        if (c.stalled && now >= c.stepAt)
            heardFrom = kHeardFrom + c.step;
        const double late = c.late[size_t(i) % c.late.size()];
        const double frame = std::floor((now - late) * (1 + c.drift) * kRate / 1e6);
        const double heard = heardFrom + frame * 1e6 / kRate / (1 + c.drift);
        answers.add(frame, heard + late + (stepped && !c.stalled ? c.step : 0), true);
    }
    const double frame = now * kRate / 1e6;
    EXPECT_NEAR(answers.heardAt(frame), heardFrom + frame * 1e6 / kRate / (1 + c.drift), c.within);
}

constexpr double kNever = 1e12;

const AnswersCase kCases[] = {
    // PulseAudio: each answer where it plays at that moment.
    {"ExactAnswers", 23 * kMs, {0}, 0, kNever, kNever, 0, false, 40, 0.05 * kMs},
    // PipeWire: cycles of 42.7 ms, each answer a little to most of a cycle
    // after its cycle's start.
    {"AnswersSteppingInCycles",
     43 * kMs,
     {0.2 * kMs, 3 * kMs, 17 * kMs, 40 * kMs, 9 * kMs},
     0,
     kNever,
     kNever,
     0,
     false,
     60,
     0.3 * kMs},
    // A busy server answering late for a few cycles: the frames keep their time.
    {"AFewLateAnswersOnceTheyHaveSettled",
     43 * kMs,
     {0.2 * kMs, 3 * kMs, 17 * kMs},
     0,
     2000 * kMs,
     2000 * kMs + 6 * 43 * kMs,
     94 * kMs,
     false,
     100,
     1 * kMs},
    // A graph that played two cycles of silence in the stream's stead: every
    // frame after is heard that much later, and every answer says so.
    {"AStallOnceTheyHaveSettled",
     43 * kMs,
     {0.2 * kMs, 3 * kMs, 17 * kMs},
     0,
     2000 * kMs,
     kNever,
     86 * kMs,
     true,
     100,
     1 * kMs},
    // A sound card's clock 100 parts in a million fast, over two minutes.
    {"AClockThatDrifts", 23 * kMs, {0}, 1e-4, kNever, kNever, 0, false, 5200, 0.5 * kMs},
};

INSTANTIATE_TEST_SUITE_P(Answers, EarliestAnswersTest, ::testing::ValuesIn(kCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// PipeWire's cycles of 4096 frames: fifteen answers in a row, each 6 ms late
// in its cycle, do not move the frames; a cycle of silence, which every
// answer after it tells, does.
TEST(EarliestAnswers, InCyclesOnlyAWholeCycleIsAStall) {
    constexpr double kRate44 = 44100;
    constexpr double kCycle = 4096 * 1e6 / kRate44;
    for (const double late : {6 * kMs, kCycle}) {
        const bool stall = late == kCycle;
        EarliestAnswers answers(kRate44);
        double frame = 0;
        for (int i = 0; i < 60; ++i, frame += 4096) {
            const bool stepped = i >= 30 && (stall || i < 45);
            answers.add(frame, kHeardFrom + frame * 1e6 / kRate44 + (stepped ? late : 0), true,
                        kCycle);
        }
        const double expected = kHeardFrom + (stall ? late : 0);
        EXPECT_NEAR(answers.heardAt(0), expected, 1 * kMs)
            << "answers " << late / kMs << " ms late";
    }
}

// A stream the server holds back (its sink resuming) is not heard yet,
// whatever the answers say of where it reads.
TEST(EarliestAnswers, KnowsNothingUntilTheStreamPlaysAndWhereItReadsHasMoved) {
    EarliestAnswers answers(kRate);
    EXPECT_FALSE(answers.known());
    EXPECT_TRUE(std::isnan(answers.heardAt(0)));
    answers.add(0, 990 * kMs, false);
    EXPECT_FALSE(answers.known());
    answers.add(480, 1000 * kMs, true);
    answers.add(480, 1004 * kMs, true);
    EXPECT_FALSE(answers.known());
    EXPECT_TRUE(std::isnan(answers.heardAt(0)));
    answers.add(960, 1010 * kMs, true);
    EXPECT_TRUE(answers.known());
    EXPECT_DOUBLE_EQ(answers.heardAt(960), 1010 * kMs);
}

// As PipeWire answered a stream's first cycles (4096 frames, its cycle added
// to each answer): the first answer came 46 ms into its cycle, the next
// cycle's as it began. Frame 0 is placed by the second, before anything is
// placed by the first.
TEST(EarliestAnswers, AFirstAnswerLateInItsCyclePlacesNothing) {
    constexpr double kRate44 = 44100;
    constexpr double kCycle = 4096 * 1e6 / kRate44;
    EarliestAnswers answers(kRate44);
    answers.add(0, 4.9 * kMs, false);
    answers.add(4096, 11.0 * kMs + kCycle, true);
    answers.add(4096, 41.5 * kMs + kCycle, true);
    EXPECT_FALSE(answers.known());
    answers.add(8192, 57.8 * kMs + kCycle, true);
    EXPECT_NEAR(answers.heardAt(0), 57.8 * kMs - kCycle, 1);
}

} // namespace
