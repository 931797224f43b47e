#include "Selection.h"
#include "Fixtures.h"
#include "Printing.h"

#include <gtest/gtest.h>

using namespace catalogue;

namespace {

const QString kJhaptal = QStringLiteral("Jhaptal (5/4 = 2/4 + 3/4)");

struct RhythmCase {
    const char* caption;
    const char* rhythm;
};

class RefrainRhythm : public testing::TestWithParam<RhythmCase> {};

TEST_P(RefrainRhythm, ComparesTheWholeCaption) {
    EXPECT_EQ(refrainRhythm(QString::fromUtf8(GetParam().caption)),
              QString::fromUtf8(GetParam().rhythm));
}

INSTANTIATE_TEST_SUITE_P(Captions, RefrainRhythm,
                         testing::Values(RhythmCase{"Psalm 30", "Jhaptal (5/4 = 2/4 + 3/4)"},
                                         RhythmCase{"PSALM 57", "Jhaptal (5/4 = 2/4 + 3/4)"},
                                         RhythmCase{"Psalm 92", "Jhaptal (5/4 = 2/4 + 3/4)"},
                                         RhythmCase{"Psalm 97", "Jhaptal (5/4 = 2/4 + 3/4)"},
                                         RhythmCase{"Psalm 130", "Dadra (3/4)"},
                                         RhythmCase{"Psalm 13", "X"}, RhythmCase{"Psalm 3", "X"},
                                         RhythmCase{"Psalm 300", "X"}, RhythmCase{"Psalm 1", "X"}));

class RefrainTexts : public testing::Test {
  protected:
    PsalmTunes tunes{{fixtures::kBhairavTune, fixtures::kKafiTune, fixtures::kLalitTune}};
    const QString kafiNotes =
        QStringLiteral("1c4,8d4,8d#4,f.4,p,1g4,8g#4,8g4,f.4,p,1a#,8c,8a#,g.4,p,1d#4,8d4,8d#4,c.4");
};

TEST_F(RefrainTexts, PsalmTunePlaysItsLineWithoutRhythm) {
    const Selection selection = psalmTuneSelection(fixtures::kBhairavTune);
    EXPECT_EQ(selection.theContent, fixtures::kBhairavTune);
    EXPECT_EQ(selection.ragaLine, fixtures::kBhairavTune);
    EXPECT_TRUE(selection.rhythm.isEmpty());
    EXPECT_TRUE(selection.coda.isEmpty());
}

TEST_F(RefrainTexts, WithoutTheCodaBoxTheRefrainPlaysAlone) {
    for (int repeatRow : {0, 2}) {
        const Selection selection = refrainSelection(fixtures::kRefrain1, QStringLiteral("Psalm 1"),
                                                     false, repeatRow, tunes);
        EXPECT_EQ(selection.theContent, fixtures::kRefrain1);
        EXPECT_TRUE(selection.coda.isEmpty());
        EXPECT_EQ(selection.rhythm, QStringLiteral("X"));
    }
}

TEST_F(RefrainTexts, CodaBoxWithNoRepeatClosesWithTheRefrain) {
    const Selection selection =
        refrainSelection(fixtures::kRefrain1, QStringLiteral("Psalm 1"), true, 0, tunes);
    EXPECT_EQ(selection.theContent, fixtures::kRefrain1 + QStringLiteral(",tp,") + kafiNotes +
                                        QStringLiteral(",rp,") + fixtures::kRefrain1Notes);
    EXPECT_EQ(selection.coda, fixtures::kRefrain1Notes);
}

TEST_F(RefrainTexts, CodaBoxWithRepeatsLeavesTheClosingRefrainToTheLastPass) {
    const Selection selection =
        refrainSelection(fixtures::kRefrain1, QStringLiteral("Psalm 1"), true, 2, tunes);
    EXPECT_EQ(selection.theContent, fixtures::kRefrain1 + QStringLiteral(",tp,") + kafiNotes);
    EXPECT_EQ(selection.coda, fixtures::kRefrain1Notes);
}

TEST_F(RefrainTexts, RagaIsFoundIgnoringLetterCase) {
    const QString lowerKafi = QStringLiteral("30*kAFI*:d=4,o=5,b=82:c4,d4");
    const Selection selection =
        refrainSelection(lowerKafi, QStringLiteral("Psalm 30"), true, 1, tunes);
    EXPECT_EQ(selection.ragaLine, fixtures::kKafiTune);
    EXPECT_EQ(selection.rhythm, kJhaptal);
    EXPECT_EQ(selection.theContent, lowerKafi + QStringLiteral(",tp,") + kafiNotes);
    EXPECT_EQ(setRaga4Refrain(tunes, QStringLiteral("BHAIRAV")),
              QStringLiteral(",tp,1c4,8c#4,8c4,f.4,p,1g4,8f4,8g4,g#.4,p,1b,8c,8g#4,g.4,p,1e4,8f4,"
                             "8c#4,c.4"));
}

TEST_F(RefrainTexts, RagaWithoutPsalmTuneKeepsItsNameAndRepeatsTheRefrain) {
    const QString line = QStringLiteral("7*Tilak Kamod*:d=4,o=5,b=72:c4,d4");
    const Selection selection = refrainSelection(line, QStringLiteral("Psalm 7"), true, 0, tunes);
    EXPECT_EQ(selection.ragaLine, QStringLiteral("Tilak Kamod"));
    EXPECT_EQ(selection.theContent, line + QStringLiteral(",rp,c4,d4"));
    EXPECT_TRUE(setRaga4Refrain(tunes, QStringLiteral("Tilak Kamod")).isEmpty());
    EXPECT_FALSE(tunes.lineOf(QStringLiteral("Bhairavi")).has_value());
}

TEST_F(RefrainTexts, CanticleFollowsTheRefrainRulesInFourBeats) {
    const QString lalitNotes =
        QStringLiteral("1c4,8c#4,8e4,f#.4,p,1a,8c,8b,a.,p,1f#4,8e4,8f#4,e.4,p,1c#4,8e4,8c#4,c.4");
    const QString canticleNotes =
        QStringLiteral("a,8c,8c#,b,8a.,16p,8f#4,8f#4,8a,8f#4,f4,8f.4,16p,f#4,8a,8f#4,f4,p");

    const Selection alone = canticleSelection(fixtures::kCanticle3, false, 0, tunes);
    EXPECT_EQ(alone.theContent, fixtures::kCanticle3);
    EXPECT_EQ(alone.rhythm, QStringLiteral("x"));
    EXPECT_EQ(alone.ragaLine, fixtures::kLalitTune);

    const Selection once = canticleSelection(fixtures::kCanticle3, true, 0, tunes);
    EXPECT_EQ(once.theContent, fixtures::kCanticle3 + QStringLiteral(",tp,") + lalitNotes +
                                   QStringLiteral(",rp,") + canticleNotes);
    EXPECT_EQ(once.coda, canticleNotes);

    const Selection repeated = canticleSelection(fixtures::kCanticle3, true, 2, tunes);
    EXPECT_EQ(repeated.theContent, fixtures::kCanticle3 + QStringLiteral(",tp,") + lalitNotes);
}

} // namespace
