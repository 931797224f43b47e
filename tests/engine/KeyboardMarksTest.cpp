/*
 * Checks the two keyboard-marking routines against a FakeWindow. setTonic takes a tonic row and
 * paints that row's key with 0xAFE5FF. It gives the other two tonic keys their natural fills and
 * leaves every fill alone for a row outside 0 to 2. dehighlighAll, run through an EngineRig's
 * player context, is expected to restore the resting keyboard, including the tonic mark of the
 * window's row. It is also expected to end a playing series, unlock once and clear the sounding
 * and coming marks.
 */
#include "KeyboardMarks.h"
#include "EngineFakes.h"

#include <gtest/gtest.h>

namespace {

struct TonicCase {
    const char* name;
    qint32 row;
    quint32 aFlat, bFlat, c; // keys 20, 22, 24
    qint32 tonicKey;         // the key marked as the tonic, -1 for none
};

class Tonic : public ::testing::TestWithParam<TonicCase> {};

TEST_P(Tonic, MarksItsKeyAndGivesTheOthersTheirColours) {
    const TonicCase& c = GetParam();
    FakeWindow window;
    // Seeding the three tonic keys with a value no colour table uses shows which fills setTonic
    // left untouched.
    window.fills[20] = window.fills[22] = window.fills[24] = 0x123456;
    setTonic(window, c.row);
    EXPECT_EQ(window.fills[20], c.aFlat);
    EXPECT_EQ(window.fills[22], c.bFlat);
    EXPECT_EQ(window.fills[24], c.c);
    EXPECT_EQ(window.tonicKey, c.tonicKey);
}

// Row 0 marks key 24, row 1 key 22 and row 2 key 20; rows -1 and 3 leave all three at the 0x123456
// seed and report no tonic key.
INSTANTIATE_TEST_SUITE_P(
    Rows, Tonic,
    ::testing::Values(TonicCase{"C", 0, 0x000000, 0x000000, 0xAFE5FF, 24},
                      TonicCase{"BFlat", 1, 0x000000, 0xAFE5FF, 0xFFFFFF, 22},
                      TonicCase{"AFlat", 2, 0xAFE5FF, 0x000000, 0xFFFFFF, 20},
                      TonicCase{"BelowList", -1, 0x123456, 0x123456, 0x123456, -1},
                      TonicCase{"PastList", 3, 0x123456, 0x123456, 0x123456, -1}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The second call must also clear the first row's mark: key 22 goes back to black (0x000000) when
// row 0 takes the mark to key 24.
TEST(Tonic, MovesTheMarkWhenAnotherRowIsChosen) {
    FakeWindow window;
    setTonic(window, 1);
    setTonic(window, 0);
    EXPECT_EQ(window.fills[22], 0x000000u);
    EXPECT_EQ(window.fills[24], 0xAFE5FFu);
    EXPECT_EQ(window.tonicKey, 24);
}

TEST(DehighlighAll, RestoresTheRestingKeyboardEndsTheSeriesAndUnlocks) {
    EngineRig rig;
    rig.window.fills.fill(0xAAAAAA);
    rig.window.tonicRow = 1;
    rig.window.seriesPlaying = true;

    dehighlighAll(rig.player.context());

    FakeWindow resting;
    // For tonic row 1 the resting keyboard is a fresh FakeWindow's fills with only key 22 marked,
    // so every key painted 0xAAAAAA must come back to its own fill.
    resting.fills[22] = 0xAFE5FF;
    EXPECT_EQ(rig.window.fills, resting.fills);
    EXPECT_FALSE(rig.window.seriesPlaying);
    EXPECT_EQ(rig.window.unlocks, 1);
    EXPECT_EQ(rig.time.yields, 61); // once per key
}

// The reset gives every key its natural fill, so a tonic row the list lacks
// leaves no key marked as the tonic.
struct ResetCase {
    const char* name;
    qint32 tonicRow;
    qint32 tonicKey;
};

class DehighlighAllMarks : public ::testing::TestWithParam<ResetCase> {};

TEST_P(DehighlighAllMarks, LeavesNoKeySoundingOrComingAndMarksTheTonicOfTheRow) {
    EngineRig rig;
    setTonic(rig.window, 0);
    rig.window.markPlayedKeys(30, 31);
    // The tonic row is changed after setTonic(0) and the played-key marks, so the reset must both
    // clear those marks and take the tonic from tonicRow rather than from the key already marked.
    rig.window.tonicRow = GetParam().tonicRow;

    dehighlighAll(rig.player.context());

    EXPECT_EQ(rig.window.soundingKey, -1);
    EXPECT_EQ(rig.window.comingKey, -1);
    EXPECT_EQ(rig.window.tonicKey, GetParam().tonicKey);
}

INSTANTIATE_TEST_SUITE_P(TonicRows, DehighlighAllMarks,
                         ::testing::Values(ResetCase{"C", 0, 24}, ResetCase{"AFlat", 2, 20},
                                           ResetCase{"NoRow", -1, -1}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

} // namespace
