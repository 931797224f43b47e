#include "RagaDescription.h"
#include "Fixtures.h"
#include "PitchReader.h"
#include "Printing.h"
#include "tidbits.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace catalogue;
using testing::ElementsAre;

namespace {

class RagaDescriptionTest : public testing::Test {
  protected:
    void SetUp() override { tidbits::mFlat = QStringLiteral("\u266D"); }
};

struct ScaleCase {
    const char* ascending;
    const char* descending;
    const char* scale;
};

class ReturnScale : public testing::TestWithParam<ScaleCase> {};

TEST_P(ReturnScale, WritesQuarterNotesLiftedIntoOneOctave) {
    EXPECT_EQ(returnScale(QString::fromUtf8(GetParam().ascending),
                          QString::fromUtf8(GetParam().descending)),
              QString::fromUtf8(GetParam().scale));
}

INSTANTIATE_TEST_SUITE_P(
    Scales, ReturnScale,
    testing::Values(
        // Bhairav
        ScaleCase{"C D! E F G A! B C", "C B A! G F E D! C",
                  "4C4,4c#4,4E4,4F4,4G4,4g#4,4b,4c,4p,4c,4b,4g#4,4G4,4F4,4E4,4c#4,4C4"},
        // Alhaiya bilaval
        ScaleCase{"C D E F G A B C", "C B! A G F E D C",
                  "4C4,4D4,4E4,4F4,4G4,4a,4b,4c,4p,4c,4a#,4a,4G4,4F4,4E4,4D4,4C4"},
        // Gauda Mollar begins on D
        ScaleCase{"D E F G A C", "C B! A G F E D C",
                  "4D4,4E4,4F4,4G4,4a,4c,4p,4c,4a#,4a,4G4,4F4,4E4,4D4,4C4"},
        // Shankara
        ScaleCase{"C E G A B C", "C B G E C", "4C4,4E4,4G4,4a,4b,4c,4p,4c,4b,4G4,4E4,4C4"},
        // runs of blanks count as one; a sharp late in the ascent stays in octave 4
        ScaleCase{"C  D   E    F#     G A B C", "c b a g f# e d c",
                  "4C4,4D4,4E4,4F#4,4G4,4a,4b,4c,4p,4c,4b,4a,4g4,4f#4,4e4,4d4,4c4"},
        // the flats that have no sharp below them stay as written
        ScaleCase{"C F! C", "C C! C", "4C4,4F!4,4C4,4p,4c,4C!4,4c"},
        // a raga known only by name has nothing to play
        ScaleCase{"", "", ""}));

TEST(ReturnScaleSalve, DescendsSmoothlyThroughItsRepeatedA) {
    const QString scale =
        returnScale(QString::fromUtf16(kSalveAscending), QString::fromUtf16(kSalveDescending));
    EXPECT_EQ(scale, QStringLiteral("4C4,4D4,4E4,4F4,4G4,4b,4c,4p,4c,4a,4a#,4a,4G4,4a,4F4,4E4,4D4,"
                                    "4C4"));
    EXPECT_THAT(pitch::midiOfAll(scale),
                ElementsAre(60, 62, 64, 65, 67, 71, 72, 0, 72, 69, 70, 69, 67, 69, 65, 64, 62, 60));
}

TEST(ReturnIt, GivesSolfegeNamesWithoutTouchingThoseAlreadyInserted) {
    EXPECT_EQ(returnIt(QStringLiteral("C D! E F G A! B C")),
              QStringLiteral("Do Re! Mi Fa Sol La! Si Do"));
    EXPECT_EQ(returnIt(QStringLiteral("c b a g f# e d c")),
              QStringLiteral("Do Si La Sol Fa# Mi Re Do"));
}

TEST_F(RagaDescriptionTest, ShowsNameTimeScalesAndRhythmOnFourLines) {
    const RagaDescription description =
        setLabel(fixtures::kBhairavTune, QString(), QString(), false);
    EXPECT_EQ(description.text, QStringLiteral("Bhairav (Dawn raga)\r"
                                               "C   D\u266D   E   F   G   A\u266D   B   C\r"
                                               "C   B   A\u266D   G   F   E   D\u266D   C\r"
                                               "---"));
    EXPECT_EQ(description.captions, QStringLiteral("Raga: \rAscending: \rDescending: \rRhythm: "));
    EXPECT_EQ(description.scale,
              QStringLiteral("4C4,4c#4,4E4,4F4,4G4,4g#4,4b,4c,4p,4c,4b,4g#4,4G4,4F4,4E4,4c#4,4C4"));
}

TEST_F(RagaDescriptionTest, ItalianShowsSolfegeButPlaysTheLetters) {
    const QString alhaiya = QStringLiteral("Alhaiya bilaval*m*:C D E F G A B C,C B! A G F E D C:c");
    const RagaDescription description = setLabel(alhaiya, QStringLiteral("x"), QString(), true);
    EXPECT_EQ(description.text, QStringLiteral("Alhaiya bilaval (Morning raga)\r"
                                               "Do   Re   Mi   Fa   Sol   La   Si   Do\r"
                                               "Do   Si\u266D   La   Sol   Fa   Mi   Re   Do\r"
                                               "Ektal/Trital/Kaharba/Tintal (4/4)"));
    EXPECT_EQ(description.scale,
              QStringLiteral("4C4,4D4,4E4,4F4,4G4,4a,4b,4c,4p,4c,4a#,4a,4G4,4F4,4E4,4D4,4C4"));
}

TEST_F(RagaDescriptionTest, SharpsShowAsTheSharpSign) {
    const QString iman = QStringLiteral("Iman 1*e*:C D E F# G A B C,C B A G F# E D C:c");
    const QStringList lines =
        setLabel(iman, QStringLiteral("X"), QString(), true).text.split(u'\r');
    EXPECT_EQ(lines.at(1), QStringLiteral("Do   Re   Mi   Fa\u266F   Sol   La   Si   Do"));
    EXPECT_EQ(lines.at(3), QStringLiteral("Ektal/Trital/Kaharba/Tintal (4/4)"));
}

struct TimeCase {
    const char* code;
    const char* firstLine;
};

class TimeOfDay : public RagaDescriptionTest, public testing::WithParamInterface<TimeCase> {};

TEST_P(TimeOfDay, ComesFromTheTimeCodeIgnoringCase) {
    const QString line = QStringLiteral("Raga*") + QString::fromUtf8(GetParam().code) +
                         QStringLiteral("*:C D C,C D C:c");
    EXPECT_EQ(setLabel(line, QString(), QString(), false).text.section(u'\r', 0, 0),
              QString::fromUtf8(GetParam().firstLine));
}

INSTANTIATE_TEST_SUITE_P(
    Codes, TimeOfDay,
    testing::Values(TimeCase{"e", "Raga (Evening raga)"}, TimeCase{"m", "Raga (Morning raga)"},
                    TimeCase{"D", "Raga (Dawn raga)"}, TimeCase{"L", "Raga (Day raga)"},
                    TimeCase{"l", "Raga (Day raga)"}, TimeCase{"n", "Raga (Night raga)"},
                    TimeCase{"x", "Raga ()"}, TimeCase{"", "Raga ()"}));

TEST_F(RagaDescriptionTest, RhythmTextsOtherThanFourBeatsStandAsGiven) {
    const QString jhaptal = QStringLiteral("Jhaptal (5/4 = 2/4 + 3/4)");
    EXPECT_TRUE(setLabel(fixtures::kKafiTune, jhaptal, QString(), false)
                    .text.endsWith(QStringLiteral("\r") + jhaptal));
}

TEST_F(RagaDescriptionTest, SalveReginaBringsItsOwnScales) {
    for (const QString& caption :
         {QStringLiteral("Hail, holy Queen (Salve Regina)"), QStringLiteral("Salve Regina")}) {
        const RagaDescription description =
            setLabel(QStringLiteral("Tilak Kamod"), QStringLiteral("free"), caption, false);
        EXPECT_EQ(description.text, QStringLiteral("Tilak Kamod (Night raga)\r"
                                                   "C   D   E   F   G   B   C\r"
                                                   "C   A   B\u266D   A   G   A   F   E   D   C\r"
                                                   "free"));
        EXPECT_EQ(description.scale, returnScale(QString::fromUtf16(kSalveAscending),
                                                 QString::fromUtf16(kSalveDescending)));
    }
}

TEST_F(RagaDescriptionTest, BareNameOutsideSalveHasNoScales) {
    const RagaDescription description = setLabel(QStringLiteral("Tilak Kamod"), QString(),
                                                 QStringLiteral("Select a Song..."), false);
    EXPECT_EQ(description.text, QStringLiteral("Tilak Kamod ()\r\r\r---"));
    EXPECT_TRUE(description.scale.isEmpty());
}

} // namespace
