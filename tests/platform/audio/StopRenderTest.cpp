// A stop leaves silence: rendered offline, every way a melody can stop.
#include "Rendering.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace rendering;

// Far below hearing; the synth's output is never exactly zero.
constexpr double kSilence = 1e-4;

struct StopCase {
    const char* title;
    int program;
};

void PrintTo(const StopCase& c, std::ostream* os) {
    *os << c.title;
}

class StopRender : public ::testing::TestWithParam<StopCase> {
  protected:
    FluidSynthNoteOutput out{offline()};
    std::vector<float> sound;

    void SetUp() override {
        out.setInstrument(GetParam().program);
        ASSERT_TRUE(out.waitUntilLoaded()) << "TimGM6mb.sf2 loads";
    }
    void renderUntil(double microseconds) {
        const std::vector<float> part = out.render(int(frameAt(microseconds) - long(sound.size())));
        sound.insert(sound.end(), part.begin(), part.end());
    }
};

// A note from 0 to 300 ms; the next one's start at 300 ms has already been
// rendered when the stop, decided late, takes it back.
TEST_P(StopRender, ANoteAlreadyStartedEndsAtTheStop) {
    out.playNote(62, 100, 0);
    out.playNote(62, 0, 300000);
    out.playNote(64, 100, 300000);
    renderUntil(320000);
    out.withdrawNotesFrom(300000);
    renderUntil(2000000);
    EXPECT_GT(level(sound, 310000, 320000), kSilence) << "it had started";
    EXPECT_LT(level(sound, 1500000, 2000000), kSilence) << "and is not left sounding";
}

// A note of 50 ms, shorter than the look-ahead: it has played and ended when
// the next note, sent for its end, is taken back.
TEST_P(StopRender, AShortNoteOverIsNotPlayedAgain) {
    out.playNote(60, 100, 0);
    out.playNote(60, 0, 50000);
    out.playNote(62, 100, 50000);
    out.playNote(62, 0, 100000);
    out.playNote(64, 100, 100000);
    renderUntil(80000);
    out.withdrawNotesFrom(100000);
    renderUntil(2000000);
    EXPECT_LT(level(sound, 1500000, 2000000), kSilence);
}

INSTANTIATE_TEST_SUITE_P(Instruments, StopRender,
                         ::testing::Values(StopCase{"organ", kOrgan}, StopCase{"violin", kViolin}));

// Esc while the font still loads: the note sent ahead is taken back before
// anything could play it, and the note before it has ended by then.
TEST(StopWhileLoading, LeavesNothingToStartWhenTheFontHasLoaded) {
    FluidSynthNoteOutput out(offline());
    out.setInstrument(kOrgan);
    out.playNote(60, 100, 0);
    out.playNote(60, 0, 100000);
    out.playNote(62, 100, 100000);
    out.withdrawNotesFrom(100000);
    ASSERT_TRUE(out.waitUntilLoaded());
    const std::vector<float> sound = out.render(int(kRate * 2));
    EXPECT_GT(level(sound, 0, 100000), kSilence) << "the note held at the start is heard";
    EXPECT_LT(level(sound, 1500000, 2000000), kSilence);
}

} // namespace
