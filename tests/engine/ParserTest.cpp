/*
 * Exercises mPlayer::setRingToneText, which reads a text of three colon-separated sections: a
 * name, a header of defaults and tempo, and comma-separated notes. The parse fills toneData with a
 * duration in microseconds and a pitch, both as strings, and fills tidbits::keyboardKey and
 * keyboardLiteral in step. Row 0 of all three tables stays blank. Each case sets the player's
 * tempo and the window's slider, note display and tonic row before parsing. It then reads one row
 * back. Further cases cover the header fields, a table shrinking on a new parse, texts too short
 * to parse and a parse stopped by Esc.
 */
#include "EngineFakes.h"
#include "tidbits.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>

using ::testing::ElementsAre;

namespace {

// The player and window state a case sets before its parse; the defaults give an effective tempo
// of 120 with keys hidden.
struct Settings {
    qint32 tempo = 120; // the player's tempo before the parse
    // Added to the player's tempo: tempo 120 with slider 10 and keys shown gives an effective
    // tempo of 137.
    int slider = 0;
    // Keys are computed, and 7 is added to the tempo, only while notes are shown; otherwise every
    // note's key stays 0.
    bool showNotes = false;
    qint32 tonic = 0;
};

constexpr Settings kKeysShownAt120{113, 0, true, 0}; // 113 + 7 = 120

struct RowCase {
    const char* name;
    Settings settings;
    const char* text;
    int row;
    const char* duration;
    const char* pitch;
    qint32 key;
};

class ParsedRow : public ::testing::TestWithParam<RowCase> {};

TEST_P(ParsedRow, HoldsDurationPitchAndKey) {
    const RowCase& c = GetParam();
    EngineRig rig;
    rig.player.tempo = c.settings.tempo;
    rig.window.tempoSlider = c.settings.slider;
    rig.window.showNotes = c.settings.showNotes;
    rig.window.tonicRow = c.settings.tonic;

    rig.player.setRingToneText(QString::fromUtf8(c.text));

    // Checked first so that the at() calls below cannot run past a shorter table.
    ASSERT_GT(rig.player.toneData.size(), c.row);
    EXPECT_EQ(rig.player.toneData.at(c.row).duration, QString::fromUtf8(c.duration));
    EXPECT_EQ(rig.player.toneData.at(c.row).pitch, QString::fromUtf8(c.pitch));
    // keyboardKey is a table shared through tidbits and rewritten by each parse, so it is read
    // straight after this case's parse.
    EXPECT_EQ(tidbits::keyboardKey.at(c.row), c.key);
}

// Header numbers with more digits than a double holds.
const std::string kTempoBeyondADouble = ":d=4,o=5,b=" + std::string(400, '9') + ":c4";
const std::string kOctaveBeyondADouble = ":d=4,o=" + std::string(400, '9') + ",b=113:c";

// Duration is 60,000,000 / T × 4 / divisor, times 1.5 when dotted, for the effective tempo T: at
// 120, "16c." gives 125000 × 1.5 = 187500. Pitch is 12 × octave plus a semitone from a = 9 up to
// g# = 20, so c4 = 48 + 12 = 60 and a4 = 48 + 9 = 57. A tonic row of 1 or 2 lowers notes by 2 or
// 4, and a shown key is pitch − 36, so c4 gives 24 and c1 gives −12.
const RowCase kRowCases[] = {
    // Durations at an effective tempo of 120.
    {"WholeNote", {}, "::1e4", 1, "2000000", "64", 0},
    {"DottedQuarter", {}, "::g.4", 1, "750000", "67", 0},
    {"Eighth", {}, "::8g4", 1, "250000", "67", 0},
    {"DottedSixteenth", {}, "::16c.4", 1, "187500", "60", 0},
    {"OddDurationDottedKeepsItsHalf", {96}, "::32c.", 1, "117187.5", "72", 0},
    {"SharpAfterDot", kKeysShownAt120, "::8a.#", 1, "375000", "70", 34},
    {"UpperCaseLetter", {}, "::8C4", 1, "250000", "60", 0},
    {"DefaultDurationAndOctave", {}, "::c", 1, "500000", "72", 0},
    {"HeaderDefaults", {}, ":d=8,o=4,b=120:c", 1, "250000", "60", 0},
    // Octave numbers step up at "a".
    {"AInOctave4", kKeysShownAt120, "::a4", 1, "500000", "57", 21},
    {"AInDefaultOctave", kKeysShownAt120, "::a", 1, "500000", "69", 33},
    {"GSharp4", kKeysShownAt120, "::g#4", 1, "500000", "68", 32},
    {"MiddleC", kKeysShownAt120, "::c4", 1, "500000", "60", 24},
    {"KeyBelowKeyboardStoredAsComputed", kKeysShownAt120, "::c1", 1, "500000", "24", -12},
    // Transposition by the tonic row.
    {"TonicBFlat", {113, 0, true, 1}, "::c4", 1, "500000", "58", 22},
    {"TonicAFlat", {113, 0, true, 2}, "::c4", 1, "500000", "56", 20},
    {"PauseNotTransposed", {113, 0, true, 2}, "::c4,p", 2, "500000", "0", -1},
    // Markers and pauses.
    {"TuneMarker", kKeysShownAt120, "::c4,tp", 2, "500000", "t", -1},
    {"RefrainMarker", kKeysShownAt120, "::c4,rp,c4", 2, "500000", "r", -1},
    {"DottedSixteenthPause", kKeysShownAt120, "::16p.", 1, "187500", "0", -1},
    {"BlanksAroundToken", {}, ":: 8g4 ,c", 1, "250000", "67", 0},
    // Letter groups the semitone table lacks: 12 x octave, untransposed, key 0.
    {"EmptyToken", {113, 0, true, 1}, "::c4,,c4", 2, "500000", "60", 0},
    {"UnknownLetter", kKeysShownAt120, "::8h4", 1, "250000", "48", 0},
    {"DigitsOnly", {}, "::44", 1, "45455", "60", 0},
    {"LettersNotInOneRunLeaveTheWholeTokenAsDivisor", {}, "::1c2d3", 1, "2000000", "60", 0},
    // Key flag off: no keys and no compensation.
    {"KeysHiddenNoCompensation", {113}, "::c4", 1, "530973", "60", 0},
    // Tempo or duration that give no playable note take no time.
    {"ZeroTempo", {0}, "::c4", 1, "0", "60", 0},
    {"NegativeTempo", {10, -50}, "::c4", 1, "0", "60", 0},
    {"ZeroDuration", {}, "::0c4", 1, "0", "60", 0},
    {"ZeroDurationDotted", {}, "::0c.4", 1, "0", "60", 0},
    {"TinyFractionalDuration", {}, "::0.0001c", 1, "0", "72", 0},
    {"HugeDuration", {}, "::99999999999c4", 1, "0", "60", 0},
    {"HugeTempo", {}, ":d=4,o=5,b=99999999999:c4", 1, "0", "60", 0},
    {"HugeNegativeTempo", {}, ":d=4,o=5,b=-99999999999:c4", 1, "0", "60", 0},
    {"HugeDefaultDuration", {}, ":d=99999999999,o=5,b=120:c4", 1, "0", "60", 0},
    {"HugeDefaultOctave", kKeysShownAt120, ":d=4,o=99999999999,b=113:c", 1, "500000", "25769803776",
     std::numeric_limits<qint32>::max()},
    {"TempoBeyondADouble", {}, kTempoBeyondADouble.c_str(), 1, "0", "60", 0},
    {"OctaveBeyondADouble", kKeysShownAt120, kOctaveBeyondADouble.c_str(), 1, "500000",
     "25769803776", std::numeric_limits<qint32>::max()},
};

// Each case takes its name from the table, so a failure names the token form that broke.
INSTANTIATE_TEST_SUITE_P(Tokens, ParsedRow, ::testing::ValuesIn(kRowCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Tokens of 100,000 characters and more read like their short forms (the
// parse's time over such a token is measured in bench/).
struct HugeTokenCase {
    const char* name;
    QString token;
    const char* duration;
    const char* pitch;
    qint32 key;
};

class HugeToken : public ::testing::TestWithParam<HugeTokenCase> {};

// A trailing c4 follows the huge token, so row 2 proves that the parse carried on past it to the
// next token.
TEST_P(HugeToken, ParsesToItsRow) {
    const HugeTokenCase& c = GetParam();
    EngineRig rig;
    rig.player.tempo = kKeysShownAt120.tempo;
    rig.window.showNotes = true;

    rig.player.setRingToneText("::" + c.token + ",c4");

    ASSERT_EQ(rig.player.toneData.size(), 3);
    EXPECT_EQ(rig.player.toneData.at(1).duration, QString::fromUtf8(c.duration));
    EXPECT_EQ(rig.player.toneData.at(1).pitch, QString::fromUtf8(c.pitch));
    EXPECT_EQ(tidbits::keyboardKey.at(1), c.key);
    EXPECT_EQ(rig.player.toneData.at(2).pitch, "60");
}

constexpr qsizetype kHuge = 100000;

// A run of 100,000 letters is an unknown group and gives 12 × 4 = 48 with key 0. Leading zeros
// leave a divisor of 8, and zeros before the 4 still read as octave 4. Letters spread over many
// runs fall back to pitch 60 with key 0, like their short forms in the row table.
INSTANTIATE_TEST_SUITE_P(
    Tokens, HugeToken,
    ::testing::Values(
        HugeTokenCase{"LongLetterGroup", "8" + QString(kHuge, u'c') + "4", "250000", "48", 0},
        HugeTokenCase{"LongMixedCaseLetterGroup", "8" + QString("cC").repeated(kHuge / 2) + "4",
                      "250000", "48", 0},
        HugeTokenCase{"LongDivisor", QString(kHuge, u'0') + "8c4", "250000", "60", 24},
        HugeTokenCase{"LongOctave", "8c" + QString(kHuge, u'0') + "4", "250000", "60", 24},
        HugeTokenCase{"LettersInManyRuns", QString("8c").repeated(kHuge / 2), "250000", "60", 0},
        HugeTokenCase{"LettersAroundADigitRun",
                      "8" + QString(kHuge / 3, u'c') + QString(kHuge / 3, u'1') +
                          QString(kHuge / 3, u'c'),
                      "250000", "60", 0}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Gives each test a fresh rig; pitches() lists the pitch column, starting with row 0's empty
// entry.
class Parser : public ::testing::Test {
  protected:
    EngineRig rig;
    QStringList pitches() const {
        QStringList list;
        for (const ToneRow& row : rig.player.toneData)
            list << row.pitch;
        return list;
    }
};

// A pause reads as pitch "0" and a "tp" marker as pitch "t"; both take key −1, and the literal
// table keeps only "p" for either of them.
TEST_F(Parser, FillsAllThreeTablesFromRowOne) {
    rig.window.showNotes = true;
    rig.player.setRingToneText("::c4,p,tp");
    EXPECT_THAT(pitches(), ElementsAre("", "60", "0", "t"));
    EXPECT_THAT(tidbits::keyboardKey, ElementsAre(0, 24, -1, -1));
    EXPECT_THAT(tidbits::keyboardLiteral, ElementsAre("", "c4", "p", "p"));
    EXPECT_EQ(rig.player.toneData.at(0).duration, "");
}

// With notes hidden only note keys stay 0; the pause and the marker are still stored as −1.
TEST_F(Parser, KeysStayZeroWhileNotesAreHidden) {
    rig.player.setRingToneText("::c4,p,tp");
    EXPECT_THAT(tidbits::keyboardKey, ElementsAre(0, 0, -1, -1));
}

// A playing scale turns on keys and the tempo compensation just as shown notes do: 113 + 7 = 120,
// so a quarter lasts 500000.
TEST_F(Parser, ScalePlayShowsKeysAndCompensatesTempo) {
    rig.window.scalePlaying = true;
    rig.player.tempo = 113;
    rig.player.setRingToneText("::c4");
    EXPECT_EQ(rig.player.toneData.at(1).duration, "500000");
    EXPECT_EQ(tidbits::keyboardKey.at(1), 24);
}

// The name section is not checked here. Tempo 72 gives a quarter of 60,000,000 / 72 = 833333.3,
// stored as "833333".
TEST_F(Parser, HeaderSetsDefaultsAndTempo) {
    rig.player.setRingToneText("name*x:d=4,o=5,b=72:c");
    EXPECT_EQ(rig.player.baseDuration, 4);
    EXPECT_EQ(rig.player.baseOctave, 5);
    EXPECT_EQ(rig.player.tempo, 72);
    EXPECT_EQ(rig.player.toneData.at(1).duration, "833333");
}

// The labels are ignored: the first value goes to the duration, the second to the octave and the
// third to the tempo, whatever letter precedes each.
TEST_F(Parser, HeaderFieldsCountByPosition) {
    rig.player.setRingToneText(":b=100,o=4,d=8:c");
    EXPECT_EQ(rig.player.baseDuration, 100);
    EXPECT_EQ(rig.player.baseOctave, 4);
    EXPECT_EQ(rig.player.tempo, 8);
}

// Duration and octave go back to 4 and 5 on each parse, but an empty header leaves the tempo at
// the 90 that the previous header set.
TEST_F(Parser, EveryParseStartsFromTheDefaults) {
    rig.player.setRingToneText(":d=8,o=4,b=90:c");
    rig.player.setRingToneText("::c");
    EXPECT_EQ(rig.player.baseDuration, 4);
    EXPECT_EQ(rig.player.baseOctave, 5);
    EXPECT_EQ(rig.player.tempo, 90);
}

// A header without "=" fields must not change the stored tempo on either pass. The duration uses
// 120 + 10 from the slider + 7 for shown keys: 60,000,000 / 137 = 437956.2.
TEST_F(Parser, ScalesInTheHeaderKeepTheStoredTempoAtEveryPass) {
    rig.player.tempo = 120;
    rig.window.tempoSlider = 10;
    rig.window.showNotes = true;
    for (int pass = 0; pass < 2; ++pass) {
        rig.player.setRingToneText("Tune*1:c d e f g a b c,c b a g f e d c:c");
        EXPECT_EQ(rig.player.tempo, 120);
        EXPECT_EQ(rig.player.toneData.at(1).duration, "437956"); // T = 137
    }
}

// One refresh for the whole parse, not one per token.
TEST_F(Parser, RedrawsTheTitleLineOnce) {
    rig.player.setRingToneText("::c,d,e");
    EXPECT_EQ(rig.window.labelRefreshes, 1);
}

// Four rows from the first parse must not linger after a one-note parse.
TEST_F(Parser, ANewParseReplacesTheWholeTable) {
    rig.window.showNotes = true;
    rig.player.setRingToneText("::c4,d4,e4,f4");
    rig.player.setRingToneText("::g4");
    EXPECT_THAT(pitches(), ElementsAre("", "67"));
    EXPECT_THAT(tidbits::keyboardKey, ElementsAre(0, 31));
    EXPECT_THAT(tidbits::keyboardLiteral, ElementsAre("", "g4"));
}

// Reuses the Parser fixture so that each short text follows a two-note parse it must clear.
class ShortText : public Parser, public ::testing::WithParamInterface<const char*> {};

TEST_P(ShortText, GivesAnEmptyTable) {
    rig.player.setRingToneText("::c4,d4");
    rig.player.setRingToneText(GetParam());
    EXPECT_THAT(pitches(), ElementsAre(""));
    EXPECT_THAT(tidbits::keyboardKey, ElementsAre(0));
    EXPECT_THAT(tidbits::keyboardLiteral, ElementsAre(""));
}

// These texts have no colon, one colon or a header with no notes section, so none of them reaches
// three sections.
INSTANTIATE_TEST_SUITE_P(FewerThanThreeSections, ShortText,
                         ::testing::Values("", "c4,e4", ":d=4,o=5,b=120", "name:c4"));

// Esc seen from the given check on (counting from 1).
class EscFromCheck : public CancelKey {
  public:
    // Counts every isPressed call and reports Esc from the first-th call on.
    explicit EscFromCheck(int first) : first_(first) {}
    int checks = 0;
    bool isPressed() override { return ++checks >= first_; }

  private:
    int first_;
};

// The context takes esc as its cancel key. Checks 1 and 2 let c4 and d4 through, and check 3 stops
// the parse before e4. The table is still sized for all four tokens, so rows 3 and 4 stay blank
// with key 0.
TEST_F(Parser, EscStopsAtTheCurrentTokenAndLeavesTheRestEmpty) {
    EscFromCheck esc(3);
    mPlayer player(rig.output, PlayerContext{rig.window, rig.time, esc, rig.time});
    rig.window.showNotes = true;
    player.setRingToneText("::c4,d4,e4,f4");

    ASSERT_EQ(player.toneData.size(), 5);
    EXPECT_EQ(esc.checks, 3); // once per token, up to the stop
    EXPECT_EQ(player.toneData.at(2).pitch, "62");
    for (int row = 3; row <= 4; ++row) {
        EXPECT_EQ(player.toneData.at(row).duration, "");
        EXPECT_EQ(player.toneData.at(row).pitch, "");
    }
    EXPECT_THAT(tidbits::keyboardKey, ElementsAre(0, 24, 26, 0, 0));
    EXPECT_THAT(tidbits::keyboardLiteral, ElementsAre("", "c4", "d4", "", ""));
}

} // namespace
