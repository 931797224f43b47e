/*
 * Plays prepared tone tables through two players, chosen by Kind in PlayingRig::play. One is the
 * synchronous mPlayer, which waits on the virtual clock; the other is the SteppingPlayer, driven
 * one row per TimerPlay_Action tick. The cases check the recorded note-on and note-off events and
 * their times, as well as silent pauses and captioned markers. They also check how each player
 * notices Esc, and what follows the last note: another pass through TimerDelay, the next song
 * through TimerSeries, or a keyboard reset that unlocks the window. Further cases trace the
 * stepping player's greying of the coming key and its sounding and coming marks.
 */
#include "EngineFakes.h"
#include "SteppingPlayer.h"
#include "tidbits.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Note = RecordingNoteOutput::Note;

namespace {

// Tempo 113 with shown notes plays at an effective 120, which makes the parsed rows' durations
// round numbers.
struct PlayerRig : PlayingRig {
    PlayerRig() {
        player.tempo = 113; // with the compensation for shown keys, 120
        window.showNotes = true;
    }
    // Velocity 0 in a pair is a note-off, so each sounded note appears as two pairs.
    std::vector<std::pair<int, int>> noteEvents() const {
        std::vector<std::pair<int, int>> events;
        for (const Note& n : output.notes())
            events.emplace_back(n.note, n.velocity);
        return events;
    }
    // Only the keyboard reset unlocks the window, so any unlock counts as the reset having run.
    bool resetDone() const { return window.unlocks > 0; }
};

using Events = std::vector<std::pair<int, int>>;

class EitherPlayer : public ::testing::TestWithParam<Kind> {
  protected:
    PlayerRig rig;
};

// The rows come straight from setRows, so durations are exact. A pitch of "0" is a pause, which
// sounds nothing but must still take its 250000.
TEST_P(EitherPlayer, SoundsEachNoteForItsDurationAndPausesInSilence) {
    rig.player.velocity = 77;
    rig.setRows({{}, {"500000", "64"}, {"250000", "0"}, {"100000", "67"}}, {0, 28, -1, 31});
    rig.play(GetParam());

    ASSERT_EQ(rig.noteEvents(), (Events{{64, 77}, {64, 0}, {67, 77}, {67, 0}}));
    const auto& notes = rig.output.notes();
    // Each gap runs from one recorded event to the next, with 10 µs allowed for clock reads.
    EXPECT_GE(notes[1].microseconds - notes[0].microseconds, 500000);
    EXPECT_LT(notes[1].microseconds - notes[0].microseconds, 500010);
    EXPECT_GE(notes[2].microseconds - notes[1].microseconds, 250000);
    EXPECT_LT(notes[2].microseconds - notes[1].microseconds, 250010);
    EXPECT_GE(notes[3].microseconds - notes[2].microseconds, 100000);
}

// Empty rows stand for what an Esc-stopped parse leaves; they must add no events and end the
// melody within 100 µs of the last note-off.
TEST_P(EitherPlayer, RowsLeftEmptyByAStoppedParseSoundNothingAndTakeNoTime) {
    rig.setRows({{}, {"100000", "60"}, {"", ""}, {"", ""}}, {0, 24, 0, 0});
    rig.play(GetParam());

    EXPECT_EQ(rig.noteEvents(), (Events{{60, 100}, {60, 0}}));
    EXPECT_LT(rig.time.now - rig.output.notes().back().microseconds, 100);
    EXPECT_TRUE(rig.resetDone());
}

// A pitch string beyond qint32 is clamped to 2147483647 for both the note-on and the note-off.
TEST_P(EitherPlayer, ANoteOutsideThirtyTwoBitsIsHeldAtTheEndOfTheRange) {
    rig.setRows({{}, {"1000", "25769803776"}}, {0, 0});
    rig.play(GetParam());
    EXPECT_EQ(rig.noteEvents(), (Events{{2147483647, 100}, {2147483647, 0}}));
}

INSTANTIATE_TEST_SUITE_P(Players, EitherPlayer,
                         ::testing::Values(Kind::Synchronous, Kind::Stepping),
                         [](const auto& testInfo) { return kindName(testInfo.param); });

// An empty table, whether from a text without notes or never parsed, goes
// straight to the end of the melody.
struct EmptyCase {
    const char* name;
    bool parsed;
};

class EmptyTable : public ::testing::TestWithParam<std::tuple<Kind, EmptyCase>> {};

// "no notes" has no colons, so the parse leaves only row 0; with one repetition left the players
// must start TimerDelay anyway.
TEST_P(EmptyTable, PlaysNothingAndRunsTheDispatch) {
    const auto [kind, c] = GetParam();
    PlayerRig rig;
    if (c.parsed)
        rig.player.setRingToneText("no notes");
    rig.window.repeats = 1;
    rig.play(kind);

    EXPECT_THAT(rig.output.notes(), IsEmpty());
    EXPECT_EQ(rig.window.timerDelayStarts, 1);
    EXPECT_FALSE(rig.window.timerPlay);
}

INSTANTIATE_TEST_SUITE_P(Players, EmptyTable,
                         ::testing::Combine(::testing::Values(Kind::Synchronous, Kind::Stepping),
                                            ::testing::Values(EmptyCase{"Parsed", true},
                                                              EmptyCase{"NeverParsed", false})),
                         [](const auto& testInfo) {
                             return kindName(std::get<0>(testInfo.param)) +
                                    std::get<1>(testInfo.param).name;
                         });

struct MarkerCase {
    const char* name;
    const char* text;
    const char* caption;
    quint32 color;
};

class Marker : public ::testing::TestWithParam<std::tuple<Kind, MarkerCase>> {};

// A marker row shows its caption and colour, then waits a silent quarter before c4 sounds.
TEST_P(Marker, ShowsThePartCaptionAndPassesInSilence) {
    const auto [kind, c] = GetParam();
    PlayerRig rig;
    rig.player.setRingToneText(c.text);
    rig.play(kind);

    EXPECT_EQ(rig.window.labelText, c.caption);
    EXPECT_EQ(rig.window.labelColor, c.color);
    EXPECT_EQ(rig.noteEvents(), (Events{{60, 100}, {60, 0}}));
    EXPECT_GE(rig.output.notes().front().microseconds, 500000); // the marker's quarter
    // The synchronous player pumps events once so the caption is drawn before it waits, while the
    // stepping player draws between ticks. The stepping player also leaves the marker row's pitch
    // as "0".
    if (kind == Kind::Synchronous) {
        EXPECT_EQ(rig.time.pumps, 1); // drawn before the wait
    } else {
        EXPECT_EQ(rig.time.pumps, 0); // drawn between ticks
        EXPECT_EQ(rig.player.toneData.at(1).pitch, "0");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Players, Marker,
    ::testing::Combine(::testing::Values(Kind::Synchronous, Kind::Stepping),
                       ::testing::Values(MarkerCase{"Tune", "::tp,c4", "Psalm-tune", 0xEB20DE},
                                         MarkerCase{"Refrain", "::rp,c4", "Refrain", 0x07CF06})),
    [](const auto& testInfo) {
        return kindName(std::get<0>(testInfo.param)) + std::get<1>(testInfo.param).name;
    });

// Three notes of 100000 microseconds each (keys 24, 26, 28); a repetition is
// pending, so a dispatch would show as a started TimerDelay.
struct EscCase {
    const char* name;
    Kind kind;
    double from, to; // Esc held, microseconds from the start
    int notesSounded;
    bool dispatched;
};

class Esc : public ::testing::TestWithParam<EscCase> {};

TEST_P(Esc, StopsAfterTheSoundingNoteAsEachPlayerChecks) {
    const EscCase& c = GetParam();
    PlayerRig rig;
    rig.setRows({{}, {"100000", "60"}, {"100000", "62"}, {"100000", "64"}}, {0, 24, 26, 28});
    rig.window.repeats = 2;
    rig.window.seriesPlaying = true;
    rig.time.escHeld = {{c.from, c.to}};
    rig.play(c.kind);

    const auto& notes = rig.output.notes();
    ASSERT_EQ(notes.size(), size_t(2 * c.notesSounded));
    for (size_t i = 0; i < notes.size(); i += 2) {
        EXPECT_EQ(notes[i + 1].note, notes[i].note);
        EXPECT_EQ(notes[i + 1].velocity, 0);
        // Whatever the moment of Esc, a sounding note keeps its full length.
        EXPECT_GE(notes[i + 1].microseconds - notes[i].microseconds, 100000); // never cut short
    }
    EXPECT_EQ(rig.window.timerDelayStarts, c.dispatched ? 1 : 0);
    EXPECT_EQ(rig.resetDone(), !c.dispatched);
    EXPECT_EQ(rig.window.seriesPlaying, c.dispatched); // a stop ends the series
    EXPECT_THAT(rig.window.greyKeys(), IsEmpty());
    EXPECT_FALSE(rig.window.timerPlay);
}

// The synchronous player misses an Esc pressed and released inside a note, so it plays all three
// notes and starts the next pass. The stepping player catches the same press and stops after the
// first note. A key held across a note's end, or during the last note, stops both players without
// a further pass.
const EscCase kEscCases[] = {
    {"SynchronousHeldAcrossNoteEnd", Kind::Synchronous, 50000, 150000, 1, false},
    {"SynchronousPressedAndReleasedWithinNote", Kind::Synchronous, 40000, 60000, 3, true},
    {"SynchronousHeldDuringLastNote", Kind::Synchronous, 250000, 400000, 3, false},
    {"SteppingHeldAcrossNoteEnd", Kind::Stepping, 50000, 150000, 1, false},
    {"SteppingPressedAndReleasedWithinNote", Kind::Stepping, 40000, 60000, 1, false},
    {"SteppingHeldDuringLastNote", Kind::Stepping, 250000, 400000, 3, false},
};

INSTANTIATE_TEST_SUITE_P(Players, Esc, ::testing::ValuesIn(kEscCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The stepping player unlocks within 2000 µs of the 40000 press, while the first note still sounds
// to 100000, and it resets only once.
TEST(SteppingEsc, ResetsTheKeyboardAtOnceWhileTheNoteSoundsToItsEnd) {
    PlayerRig rig;
    rig.setRows({{}, {"100000", "60"}, {"100000", "62"}}, {0, 24, 26});
    rig.time.escHeld = {{40000, 41000}};
    rig.play(Kind::Stepping);

    ASSERT_EQ(rig.output.notes().size(), 2u);
    EXPECT_LT(rig.window.unlockedAt, 42000);
    EXPECT_GE(rig.output.notes().back().microseconds, 100000);
    EXPECT_EQ(rig.window.unlocks, 1); // once, though the wait goes on
}

// The real clock has moved on by the time it is read again.
class TickingClock : public Clock {
  public:
    // Each read advances the clock by 1 µs, so no two reads see the same time.
    double microseconds() const override { return now += 1; }
    mutable double now = 0;
};

// Esc held as a pass starts stops the parse at once, which leaves rows that take
// no time: their wait ends before it checks anything, so only the check made
// before the row started can see the key.
TEST(SynchronousEsc, HeldAsAPassStartsItStopsAtTheFirstEmptyRow) {
    PlayerRig rig;
    TickingClock clock;
    // The ticking clock serves as the player's clock, while rig.time fills the other roles of the
    // context.
    mPlayer player(rig.output, PlayerContext{rig.window, clock, rig.time, rig.time});
    player.toneData = {{}, {"", ""}, {"", ""}, {"", ""}};
    rig.window.repeats = 2;
    rig.time.escHeld = {{0, 1e9}};
    player.playTone();

    EXPECT_EQ(rig.window.timerDelayStarts, 0) << "no further pass";
    EXPECT_TRUE(rig.resetDone());
}

// The window state at the end of the melody, with the TimerDelay and TimerSeries starts and the
// keyboard reset expected to follow.
struct DispatchCase {
    const char* name;
    qint32 repeats;
    int songRow;
    bool series;
    int delayStarts;
    int seriesStarts;
    bool reset;
};

class Dispatch : public ::testing::TestWithParam<std::tuple<Kind, DispatchCase>> {};

TEST_P(Dispatch, FollowsTheLastNote) {
    const auto [kind, c] = GetParam();
    PlayerRig rig;
    rig.player.setRingToneText("::8c4,8e4");
    rig.window.repeats = c.repeats;
    rig.window.songRow = c.songRow;
    rig.window.seriesPlaying = c.series;
    rig.play(kind);

    EXPECT_EQ(rig.output.notes().size(), 4u);
    EXPECT_EQ(rig.window.timerDelayStarts, c.delayStarts);
    EXPECT_EQ(rig.window.timerSeriesStarts, c.seriesStarts);
    EXPECT_EQ(rig.resetDone(), c.reset);
    // A series stays on only when one was running and the keyboard was not reset.
    EXPECT_EQ(rig.window.seriesPlaying, c.series && !c.reset);
}

// A repetition left starts TimerDelay, even with a series waiting. A selected song row with
// repetitions left starts nothing and skips the reset. A running series with no repetitions starts
// TimerSeries, and with nothing to follow the keyboard is reset.
const DispatchCase kDispatchCases[] = {
    {"RepetitionLeft", 2, 0, false, 1, 0, false},
    {"RepetitionBeforeSeries", 1, 0, true, 1, 0, false},
    {"SongSelected", 2, 3, false, 0, 0, false},
    {"SeriesRunning", 0, 0, true, 0, 1, false},
    {"NothingFollows", 0, 0, false, 0, 0, true},
};

INSTANTIATE_TEST_SUITE_P(Players, Dispatch,
                         ::testing::Combine(::testing::Values(Kind::Synchronous, Kind::Stepping),
                                            ::testing::ValuesIn(kDispatchCases)),
                         [](const auto& testInfo) {
                             return kindName(std::get<0>(testInfo.param)) +
                                    std::get<1>(testInfo.param).name;
                         });

// The grey keys and chosen fills while each row of the stepping player sounds.
class LookAhead : public ::testing::Test {
  protected:
    PlayerRig rig;
    std::map<qint32, std::vector<int>> greysDuringRow;
    std::map<qint32, std::array<quint32, 61>> fillsDuringRow;
    std::vector<int> greysBeforeFirstTick;

    void play(const char* text) {
        rig.player.setRingToneText(text);
        // try_emplace keeps the first sight of each row, that is, the keyboard as the row starts
        // sounding.
        rig.time.onYield = [this] {
            const qint32 row = rig.stepping.whichNote();
            greysDuringRow.try_emplace(row, rig.window.greyKeys());
            fillsDuringRow.try_emplace(row, rig.window.fills);
        };
        rig.stepping.prepare();
        greysBeforeFirstTick = rig.window.greyKeys();
        // The timer flag must be on, since a tick with it off only resets the keyboard; the cap of
        // 100 ticks stops a run that never ends.
        rig.window.timerPlay = true;
        for (int tick = 0; rig.window.timerPlay && tick < 100; ++tick)
            rig.stepping.TimerPlay_Action();
    }
};

// Key 31 sounds white while key 33 greys ahead of it. After the third row the stepping position
// reads 4, one past the table.
TEST_F(LookAhead, GreysTheNextNotesKeyWhileTheCurrentSounds) {
    play("::8g4,8a,8g4"); // keys 31, 33, 31
    EXPECT_THAT(greysBeforeFirstTick, ElementsAre(31));
    EXPECT_THAT(greysDuringRow[1], ElementsAre(33));
    EXPECT_EQ(fillsDuringRow[1][31], 0xFFFFFFu);
    EXPECT_THAT(greysDuringRow[2], ElementsAre(31));
    EXPECT_EQ(fillsDuringRow[2][33], 0xFFFFFFu);
    EXPECT_THAT(greysDuringRow[3], IsEmpty());
    EXPECT_EQ(rig.stepping.whichNote(), 4);
    EXPECT_TRUE(rig.resetDone()); // the tick after the last row
}

TEST_F(LookAhead, TwoRowsOnOneKeyKeepItGreyWhileTheFirstSounds) {
    play("::8c4,8c4");
    EXPECT_THAT(greysDuringRow[1], ElementsAre(24));
    EXPECT_THAT(greysDuringRow[2], IsEmpty());
}

TEST_F(LookAhead, APauseGreysTheFollowingKeyInSilence) {
    play("::8c4,p,8e4");
    EXPECT_THAT(greysDuringRow[2], ElementsAre(28));
    EXPECT_EQ(rig.noteEvents(), (Events{{60, 100}, {60, 0}, {64, 100}, {64, 0}}));
}

// Key 24 carries the tonic mark and is greyed as the coming key (0xAAAAAA); once its row sounds,
// the mark comes back rather than plain white.
TEST_F(LookAhead, TheTonicMarkComesBackAfterItsKeyWasGrey) {
    rig.window.fills[24] = 0xAFE5FF;
    play("::8d4,8c4,8d4");
    EXPECT_EQ(fillsDuringRow[1][24], 0xAAAAAAu);
    EXPECT_EQ(fillsDuringRow[2][24], 0xAFE5FFu);
}

// Keys −12 and 72 fall outside fill indices 0 to 60, so only key 24 is ever greyed.
TEST_F(LookAhead, KeysOffTheKeyboardAreNeitherGreyedNorRestored) {
    play("::8c1,8c4,8c9"); // keys -12, 24, 72
    EXPECT_THAT(greysBeforeFirstTick, IsEmpty());
    EXPECT_THAT(greysDuringRow[1], ElementsAre(24));
    EXPECT_THAT(greysDuringRow[2], IsEmpty());
}

// The keys the stepping player marks as sounding and coming next, whatever
// their fills, as each row sounds; -1 for none.
struct PlayedKeys {
    qint32 sounding, coming;
    // The default comparison lets a whole sequence of marks be checked at once.
    bool operator==(const PlayedKeys&) const = default;
};

// Lets gtest print the marks of a failing sequence by name.
void PrintTo(const PlayedKeys& keys, std::ostream* os) {
    *os << "{sounding " << keys.sounding << ", coming " << keys.coming << "}";
}

struct MarkCase {
    const char* name;
    const char* text;
    std::vector<PlayedKeys> marks; // before the first tick, then during rows 1, 2, ...
};

class PlayedKeyMarks : public ::testing::TestWithParam<MarkCase> {
  protected:
    PlayerRig rig;
    std::vector<PlayedKeys> marks;

    // The marks as each tick begins: those its row before left.
    void play() {
        // Runs as each tick begins, so each entry records what the row before left behind.
        rig.beforeTick = [this](int) {
            marks.push_back({rig.window.soundingKey, rig.window.comingKey});
        };
        rig.play(Kind::Stepping);
    }
};

TEST_P(PlayedKeyMarks, FollowTheRowsAndEndWithTheMelody) {
    rig.player.setRingToneText(GetParam().text);
    play();

    EXPECT_EQ(marks, GetParam().marks);
    EXPECT_EQ(rig.window.soundingKey, -1);
    EXPECT_EQ(rig.window.comingKey, -1);
}

// Each case starts with the coming key before the first tick and then has one entry per row. A
// pause sounds no key, and a key played twice is both sounding and coming. Keys off the keyboard
// are marked as neither, and by the end of each melody both marks return to −1.
INSTANTIATE_TEST_SUITE_P(
    Melodies, PlayedKeyMarks,
    ::testing::Values(
        MarkCase{"ComingKeyIsTheGreyOne", "::8g4,8a,8g4", {{-1, 31}, {31, 33}, {33, 31}, {31, -1}}},
        MarkCase{"OneKeyTwiceSoundsWhileItComes", "::8c4,8c4", {{-1, 24}, {24, 24}, {24, -1}}},
        MarkCase{"APauseSoundsNoKey", "::8c4,p,8e4", {{-1, 24}, {24, -1}, {-1, 28}, {28, -1}}},
        MarkCase{"KeysOffTheKeyboardAreNeither",
                 "::8c1,8c4,8c9",
                 {{-1, -1}, {-1, 24}, {24, -1}, {-1, -1}}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(PlayedKeyMarks, RowsLeftEmptyByAStoppedParseSoundNoKey) {
    rig.setRows({{}, {"100000", "60"}, {"", ""}}, {0, 24, 0});
    play();
    // The empty row's stored key 0 shows up as the coming mark during row 1, but it is never
    // marked as sounding.
    EXPECT_EQ(marks, (std::vector<PlayedKeys>{{-1, 24}, {24, 0}, {-1, -1}}));
}

TEST_F(PlayedKeyMarks, EscForgetsThemWithTheKeyboardReset) {
    rig.player.setRingToneText("::4c4,4d4,4e4");
    rig.time.escHeld = {{100000, 200000}}; // within the first note
    play();
    // Only the first tick's marks are recorded, because Esc inside the first note stops the ticks
    // and the reset clears both marks.
    EXPECT_EQ(marks, (std::vector<PlayedKeys>{{-1, 24}}));
    EXPECT_EQ(rig.window.soundingKey, -1);
    EXPECT_EQ(rig.window.comingKey, -1);
}

// Without timerPlay set, a single tick plays nothing. It resets the keyboard and leaves the
// position at row 1.
TEST(SteppingTick, WithItsTimerOffOnlyResetsTheKeyboard) {
    PlayerRig rig;
    rig.player.setRingToneText("::8c4");
    rig.stepping.prepare();
    rig.stepping.TimerPlay_Action();

    EXPECT_THAT(rig.output.notes(), IsEmpty());
    EXPECT_TRUE(rig.resetDone());
    EXPECT_THAT(rig.window.greyKeys(), IsEmpty());
    EXPECT_EQ(rig.stepping.whichNote(), 1);
}

TEST(SteppingPrepare, DuringATickRestartsTheNewMelodyFromItsFirstRow) {
    PlayerRig rig;
    rig.player.setRingToneText("::8c4,8d4,8e4");
    bool restarted = false;
    // Calling prepare inside a yield of the second note must drop the old third row and start the
    // new melody at its first row after d4 ends.
    rig.time.onYield = [&] {
        // The scale button handled while the second note sounds.
        if (!restarted && rig.stepping.whichNote() == 2) {
            restarted = true;
            rig.player.setRingToneText("::8g4,8a");
            rig.stepping.prepare();
        }
    };
    rig.play(Kind::Stepping);

    EXPECT_EQ(
        rig.noteEvents(),
        (Events{{60, 100}, {60, 0}, {62, 100}, {62, 0}, {67, 100}, {67, 0}, {69, 100}, {69, 0}}));
}

TEST(SteppingPrepare, StartsAtRowOneWithTheFirstKeyGrey) {
    PlayerRig rig;
    rig.player.setRingToneText("::8e4,8c4");
    rig.stepping.prepare();
    EXPECT_EQ(rig.stepping.whichNote(), 1);
    EXPECT_THAT(rig.window.greyKeys(), ElementsAre(28));
    // previousClr is expected to hold white, the fill that key 28 had before it was greyed.
    EXPECT_EQ(rig.stepping.previousClr(), 0xFFFFFFu);
}

} // namespace
