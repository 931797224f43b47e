// Notes stamped ahead start in the rendered sound at their time, to the
// synth's block of 64 frames.
#include "Rendering.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace rendering;

class SequencerRender : public ::testing::TestWithParam<double> {};

TEST_P(SequencerRender, ANoteStartsWithTheBlockThatHoldsItsTime) {
    const double at = GetParam();
    FluidSynthNoteOutput out(offline());
    ASSERT_TRUE(out.waitUntilLoaded()) << "TimGM6mb.sf2 loads";
    out.playNote(60, 100, at);
    out.playNote(60, 0, at + 100000);
    const std::vector<float> sound = out.render(int(kRate / 2));
    const long first = onset(sound);
    EXPECT_GE(first, blockStart(at));
    EXPECT_LT(first, blockStart(at) + kBlock);
}

INSTANTIATE_TEST_SUITE_P(Times, SequencerRender,
                         ::testing::Values(1452.0, 2000.0, 12345.6, 100000.0, 250022.7));

// A note at 100 ms that ends at 150 ms, with or without a second one at 300 ms
// taken back from the given time on.
std::vector<float> renderWithdrawal(bool secondNote, double withdrawAt) {
    FluidSynthNoteOutput out(offline());
    EXPECT_TRUE(out.waitUntilLoaded());
    out.playNote(62, 100, 100000);
    out.playNote(62, 0, 150000);
    if (secondNote) {
        out.playNote(64, 100, 300000);
        out.withdrawNotesFrom(withdrawAt);
    }
    return out.render(int(kRate / 2));
}

class SequencerWithdrawal : public ::testing::TestWithParam<double> {};

TEST_P(SequencerWithdrawal, TakesBackOnlyTheStartsFromItsTime) {
    const std::vector<float> withdrawn = renderWithdrawal(true, GetParam());
    EXPECT_GE(onset(withdrawn), blockStart(100000)) << "the earlier note still sounds";
    EXPECT_LT(onset(withdrawn), blockStart(100000) + kBlock);
    EXPECT_EQ(withdrawn, renderWithdrawal(false, 0)) << "nothing of the later note is heard";
}

// Before the later note's time, and exactly at it.
INSTANTIATE_TEST_SUITE_P(Times, SequencerWithdrawal, ::testing::Values(200000.0, 300000.0));

// A note repeated straight away: the end of the first and the start of the
// second share their time, and the second sounds for its whole length.
TEST(SequencerOrder, ARepeatedNoteSoundsAgainForItsWholeLength) {
    FluidSynthNoteOutput out(offline());
    out.setInstrument(kOrgan);
    ASSERT_TRUE(out.waitUntilLoaded());
    out.playNote(60, 100, 0);
    out.playNote(60, 0, 250000);
    out.playNote(60, 100, 250000);
    out.playNote(60, 0, 500000);
    const std::vector<float> sound = out.render(int(kRate * 0.75));
    const double first = level(sound, 100000, 200000);
    ASSERT_GT(first, 1e-3);
    EXPECT_GT(level(sound, 350000, 450000), first / 2);
    EXPECT_LT(level(sound, 650000, 750000), first / 10) << "and ends";
}

} // namespace
