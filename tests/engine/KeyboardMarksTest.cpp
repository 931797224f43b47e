#include "KeyboardMarks.h"
#include "EngineFakes.h"

#include <gtest/gtest.h>

namespace {

struct TonicCase {
    const char* name;
    qint32 row;
    quint32 aFlat, bFlat, c; // keys 20, 22, 24
};

class Tonic : public ::testing::TestWithParam<TonicCase> {};

TEST_P(Tonic, MarksItsKeyAndGivesTheOthersTheirColours) {
    const TonicCase& c = GetParam();
    FakeWindow window;
    window.fills[20] = window.fills[22] = window.fills[24] = 0x123456;
    setTonic(window, c.row);
    EXPECT_EQ(window.fills[20], c.aFlat);
    EXPECT_EQ(window.fills[22], c.bFlat);
    EXPECT_EQ(window.fills[24], c.c);
}

INSTANTIATE_TEST_SUITE_P(Rows, Tonic,
                         ::testing::Values(TonicCase{"C", 0, 0x000000, 0x000000, 0xAFE5FF},
                                           TonicCase{"BFlat", 1, 0x000000, 0xAFE5FF, 0xFFFFFF},
                                           TonicCase{"AFlat", 2, 0xAFE5FF, 0x000000, 0xFFFFFF},
                                           TonicCase{"BelowList", -1, 0x123456, 0x123456, 0x123456},
                                           TonicCase{"PastList", 3, 0x123456, 0x123456, 0x123456}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(Tonic, MovesTheMarkWhenAnotherRowIsChosen) {
    FakeWindow window;
    setTonic(window, 1);
    setTonic(window, 0);
    EXPECT_EQ(window.fills[22], 0x000000u);
    EXPECT_EQ(window.fills[24], 0xAFE5FFu);
}

TEST(DehighlighAll, RestoresTheRestingKeyboardEndsTheSeriesAndUnlocks) {
    EngineRig rig;
    rig.window.fills.fill(0xAAAAAA);
    rig.window.tonicRow = 1;
    rig.window.seriesPlaying = true;

    dehighlighAll(rig.player.context());

    FakeWindow resting;
    resting.fills[22] = 0xAFE5FF;
    EXPECT_EQ(rig.window.fills, resting.fills);
    EXPECT_FALSE(rig.window.seriesPlaying);
    EXPECT_EQ(rig.window.unlocks, 1);
    EXPECT_EQ(rig.time.yields, 61); // once per key
}

} // namespace
