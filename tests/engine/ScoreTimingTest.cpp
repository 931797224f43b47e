// Where each note lies on the melody's time line, and what is sent ahead of it.
#include "EngineFakes.h"
#include "SteppingPlayer.h"
#include "tidbits.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

void PrintTo(const RecordingNoteOutput::Note& n, std::ostream* os) {
    *os << "{" << n.microseconds << ", " << n.note << ", " << n.velocity << "}";
}

namespace {

using Note = RecordingNoteOutput::Note;
using Notes = std::vector<Note>;
constexpr double kLookAhead = kTestLookAhead;

// Rows of 1, 0.5 and 2.5 seconds (each longer than the look-ahead) on MIDI 60, 62 and 64.
const ToneTable kThreeRows{{}, {"1000000", "60"}, {"500000", "62"}, {"2500000", "64"}};
const QList<qint32> kThreeKeys{0, 24, 26, 28};
const Notes kThreeOnTheScore{{0, 60, 100},     {1000000, 60, 0},   {1000000, 62, 100},
                             {1500000, 62, 0}, {1500000, 64, 100}, {4000000, 64, 0}};

class ScoreTiming : public ::testing::TestWithParam<Kind> {
  protected:
    PlayingRig rig;
};

TEST_P(ScoreTiming, LateWakeUpsAreNotCarriedIntoLaterNotes) {
    rig.setRows(kThreeRows, kThreeKeys);
    rig.time.onYield = [this] { rig.time.now += 700; }; // every wait wakes late
    rig.play(GetParam());
    EXPECT_EQ(rig.output.notes(), kThreeOnTheScore);
}

TEST_P(ScoreTiming, EachNoteAfterTheFirstIsSentALookAheadBeforeItsTime) {
    rig.setRows(kThreeRows, kThreeKeys);
    rig.play(GetParam());
    const auto& calls = rig.output.calls();
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[0].sentAt, 0);
    for (size_t i = 1; i < calls.size(); ++i) {
        EXPECT_GE(calls[i].sentAt, calls[i].note.microseconds - kLookAhead) << i;
        EXPECT_LT(calls[i].sentAt, calls[i].note.microseconds - kLookAhead + 10) << i;
    }
    EXPECT_TRUE(rig.output.withdrawals().empty());
}

TEST_P(ScoreTiming, ALateRowDoesNotPushTheRowsAfterIt) {
    rig.setRows({{}, {"500000", "60"}, {"500000", "62"}, {"500000", "64"}, {"500000", "65"}},
                {0, 24, 26, 28, 29});
    // The third row's tick, or the synchronous player's wake-up in it, comes 30 ms late.
    bool delayed = false;
    rig.time.onYield = [&] {
        if (!delayed && rig.time.now >= 1250000) {
            delayed = true;
            rig.time.now += 30000;
        }
    };
    rig.beforeTick = [&](int tick) {
        if (tick == 2)
            rig.time.now += 30000;
    };
    rig.play(GetParam());
    EXPECT_EQ(rig.output.notes(), (Notes{{0, 60, 100},
                                         {500000, 60, 0},
                                         {500000, 62, 100},
                                         {1000000, 62, 0},
                                         {1000000, 64, 100},
                                         {1500000, 64, 0},
                                         {1500000, 65, 100},
                                         {2000000, 65, 0}}));
}

TEST_P(ScoreTiming, ATableChangedAfterTheSendingEndsTheNoteSentAhead) {
    rig.setRows({{}, {"500000", "60"}, {"500000", "62"}}, {0, 24, 26});
    bool changed = false;
    rig.time.onYield = [&] {
        // A new parse of the table while the first row still sounds, its note already sent.
        if (!changed && rig.time.now > 500000 - kLookAhead + 1000) {
            changed = true;
            rig.player.toneData[2].pitch = "64";
        }
    };
    rig.play(GetParam());
    EXPECT_EQ(rig.output.notes(), (Notes{{0, 60, 100},
                                         {500000, 60, 0},
                                         {500000, 62, 100},
                                         {500000, 62, 0},
                                         {500000, 64, 100},
                                         {1000000, 64, 0}}));
}

// A closing window does not wait for the note's end: the play returns at once,
// the sounding note's end still sent with its own time and nothing after it.
TEST_P(ScoreTiming, AClosingWindowEndsThePlayWithoutWaitingForTheNotesEnd) {
    rig.setRows(kThreeRows, kThreeKeys);
    rig.time.escHeld = {{200000, 1e9}}; // a close reads as Esc held
    rig.time.abandonedFrom = 200000;
    rig.play(GetParam());
    EXPECT_LT(rig.time.now, 300000) << "returned long before the row's end at 1 s";
    EXPECT_EQ(rig.output.notes(), (Notes{{0, 60, 100}, {1000000, 60, 0}}));
}

INSTANTIATE_TEST_SUITE_P(Players, ScoreTiming, ::testing::Values(Kind::Synchronous, Kind::Stepping),
                         [](const auto& testInfo) { return kindName(testInfo.param); });

// The melody's time line starts where the first note is started: the
// synchronous player after the marker's redraw, the stepping player at the
// start of its first tick, before any key is drawn.
TEST(ScoreTimingStart, SynchronousStartsAfterTheMarkersEventPump) {
    PlayingRig rig;
    rig.setRows({{}, {"100000", "t"}, {"100000", "60"}}, {0, -1, 24});
    rig.time.onPump = [&] { rig.time.now += 700; };
    rig.play(Kind::Synchronous);
    EXPECT_EQ(rig.output.notes(), (Notes{{100700, 60, 100}, {200700, 60, 0}}));
}

TEST(ScoreTimingStart, SteppingStartsAtTheStartOfTheFirstTick) {
    PlayingRig rig;
    rig.setRows({{}, {"100000", "60"}, {"100000", "62"}}, {0, 24, 26});
    rig.time.now = 5000;
    rig.window.onKeyFill = [&] { rig.time.now += 300; };
    rig.play(Kind::Stepping); // the first key greyed before the tick: 5300
    EXPECT_EQ(rig.output.notes(),
              (Notes{{5300, 60, 100}, {105300, 60, 0}, {105300, 62, 100}, {205300, 62, 0}}));
}

// Three rows of 500000 microseconds; a repetition is pending, so a dispatch
// would show as a started TimerDelay. The second note goes out a look-ahead
// before 500000.
constexpr double kSent = 500000 - kLookAhead;

struct WithdrawCase {
    const char* name;
    Kind kind;
    double from, to; // Esc held
    bool stopped;
    bool withdrawn;
};

const Notes kFirstNoteOnly{{0, 60, 100}, {500000, 60, 0}};
const Notes kAllThree{{0, 60, 100},     {500000, 60, 0},    {500000, 62, 100},
                      {1000000, 62, 0}, {1000000, 64, 100}, {1500000, 64, 0}};

class Withdraw : public ::testing::TestWithParam<WithdrawCase> {};

TEST_P(Withdraw, EscBeforeAQueuedNotesTimeTakesItBack) {
    const WithdrawCase& c = GetParam();
    PlayingRig rig;
    rig.setRows({{}, {"500000", "60"}, {"500000", "62"}, {"500000", "64"}}, {0, 24, 26, 28});
    rig.window.repeats = 1;
    rig.time.escHeld = {{c.from, c.to}};
    rig.play(c.kind);

    EXPECT_EQ(rig.output.notes(), c.stopped ? kFirstNoteOnly : kAllThree);
    EXPECT_EQ(rig.output.withdrawals(),
              c.withdrawn ? std::vector<double>{500000} : std::vector<double>{});
    EXPECT_EQ(rig.window.unlocks, c.stopped ? 1 : 0);
    EXPECT_EQ(rig.window.timerDelayStarts, c.stopped ? 0 : 1);
}

// Both players take a note back as soon as Esc is seen, and send none while
// it is held; the synchronous player sends it again once Esc is released
// before the sounding note's end.
const WithdrawCase kWithdrawCases[] = {
    {"SynchronousHeldFromAfterTheSendingToPastTheEnd", Kind::Synchronous, kSent + 10000, 550000,
     true, true},
    {"SynchronousHeldFromBeforeTheSending", Kind::Synchronous, kSent - 10000, 550000, true, false},
    {"SynchronousReleasedBeforeTheNotesTime", Kind::Synchronous, kSent + 10000, kSent + 20000,
     false, true},
    {"SteppingPressedAfterTheSending", Kind::Stepping, kSent + 10000, kSent + 11000, true, true},
    {"SteppingPressedBeforeTheSending", Kind::Stepping, kSent - 10000, kSent - 9000, true, false},
};

INSTANTIATE_TEST_SUITE_P(Players, Withdraw, ::testing::ValuesIn(kWithdrawCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(SteppingWithdraw, ATimerSwitchedOffBetweenTicksTakesBackTheNoteSentAhead) {
    PlayingRig rig;
    rig.setRows({{}, {"500000", "60"}, {"500000", "62"}}, {0, 24, 26});
    rig.beforeTick = [&](int tick) {
        if (tick == 1)
            rig.window.timerPlay = false;
    };
    rig.play(Kind::Stepping);
    EXPECT_EQ(rig.output.notes(), kFirstNoteOnly);
    EXPECT_EQ(rig.output.withdrawals(), (std::vector<double>{500000}));
    EXPECT_EQ(rig.window.unlocks, 1);
}

TEST(SteppingWithdraw, AMelodyPreparedAfterTheSendingTakesBackTheOldNote) {
    PlayingRig rig;
    rig.player.tempo = 120;
    rig.player.setRingToneText("::8c4,8d4");
    bool restarted = false;
    rig.time.onYield = [&] {
        // The scale button handled just before the first note ends.
        if (!restarted && rig.time.now > 240000) {
            restarted = true;
            rig.player.setRingToneText("::8g4");
            rig.stepping.prepare();
        }
    };
    rig.play(Kind::Stepping);
    EXPECT_EQ(rig.output.notes(), (Notes{{0, 60, 100},
                                         {250000, 60, 0},
                                         {250001, 67, 100}, // its own time line
                                         {500001, 67, 0}}));
    EXPECT_EQ(rig.output.withdrawals(), (std::vector<double>{250000}));
}

} // namespace
