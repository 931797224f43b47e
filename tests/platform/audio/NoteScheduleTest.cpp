/*
 * Tests NoteSchedule, a queue of events holding time, key and velocity. takeDue(until, late) hands
 * out, in time order, the events stamped before until, ties in the order added, and collapses
 * those stamped before late to the notes still held. withdrawFrom and endStarted drop queued notes
 * and end any already sounding at once.
 */
#include "NoteSchedule.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using Event = NoteSchedule::Event;
using Events = std::vector<Event>;
// An event stamped minus infinity sorts ahead of every other and is due at the next takeDue,
// whatever its limit; the expectations use it for ends sent at once.
constexpr double kNow = -std::numeric_limits<double>::infinity();

TEST(NoteScheduleTest, TakesEventsInTimeOrderThoseStampedAlikeAsTheyCame) {
    NoteSchedule schedule;
    schedule.add(62, 100, 300);
    schedule.add(60, 100, 0);
    schedule.add(60, 0, 250);
    schedule.add(61, 100, 250);
    // The limit is exclusive, so the events at 250 wait for the next call; equal stamps keep their
    // order of adding, so 60's end comes before 61's start.
    EXPECT_EQ(schedule.takeDue(250, 0), (Events{{0, 60, 100}}));
    EXPECT_EQ(schedule.takeDue(301, 0), (Events{{250, 60, 0}, {250, 61, 100}, {300, 62, 100}}));
    EXPECT_FALSE(schedule.hasQueued());
    EXPECT_TRUE(schedule.hasStarted());
}

// Notes whose time passed while nothing could play them (a font loading).
TEST(NoteScheduleTest, LateNotesSoundOnlyIfStillHeldWithTheirLastVelocity) {
    NoteSchedule schedule;
    schedule.add(60, 100, 0);
    schedule.add(64, 90, 10);
    schedule.add(60, 0, 20); // ended before anything could play it
    schedule.add(67, 80, 30);
    schedule.add(72, 0, 40);  // an end without a start
    schedule.add(67, 40, 50); // started again
    // With late at 100 every event is late: 60 started and ended, so it is dropped; 67 sounds
    // once, at its restart's time and velocity; and 72's unmatched end still goes out.
    EXPECT_EQ(schedule.takeDue(100, 100), (Events{{10, 64, 90}, {40, 72, 0}, {50, 67, 40}}));
}

TEST(NoteScheduleTest, NotesOnTimeAllSoundHoweverShort) {
    NoteSchedule schedule;
    schedule.add(60, 100, 10);
    schedule.add(60, 0, 11);
    // Late is exclusive too: an event stamped exactly 10, with late at 10, is on time, so both
    // start and end are sent.
    EXPECT_EQ(schedule.takeDue(100, 10), (Events{{10, 60, 100}, {11, 60, 0}}));
    EXPECT_FALSE(schedule.hasStarted());
}

struct WithdrawCase {
    const char* title;
    double withdrawAt;
    double takenBefore; // events up to here were taken (played) first
    Events left;        // what is still to be taken after the withdrawal
};

void PrintTo(const WithdrawCase& c, std::ostream* os) {
    *os << c.title;
}

class NoteScheduleWithdrawal : public ::testing::TestWithParam<WithdrawCase> {};

// A note 60 from 100 to 150 and a note 64 from 300 to 400.
TEST_P(NoteScheduleWithdrawal, LeavesNoLaterNoteSounding) {
    const WithdrawCase& c = GetParam();
    NoteSchedule schedule;
    schedule.add(60, 100, 100);
    schedule.add(60, 0, 150);
    schedule.add(64, 100, 300);
    schedule.add(64, 0, 400);
    schedule.takeDue(c.takenBefore, c.takenBefore);
    schedule.withdrawFrom(c.withdrawAt);
    EXPECT_EQ(schedule.takeDue(1000, 0), c.left) << c.title;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoteScheduleWithdrawal,
    ::testing::Values(
        WithdrawCase{"a later start goes with its end", 200, 0, {{100, 60, 100}, {150, 60, 0}}},
        WithdrawCase{"at exactly a start's time it goes", 300, 0, {{100, 60, 100}, {150, 60, 0}}},
        WithdrawCase{"just after a start's time it stays",
                     300.5,
                     0,
                     {{100, 60, 100}, {150, 60, 0}, {300, 64, 100}, {400, 64, 0}}},
        WithdrawCase{"a start already played ends now", 200, 350, {{kNow, 64, 0}}},
        WithdrawCase{
            "an earlier note keeps its end, its start never sent again", 120, 120, {{150, 60, 0}}},
        WithdrawCase{"a short note already over is not sent again", 200, 160, {}}));

TEST(NoteScheduleTest, EndingTheStartedNotesKeepsThoseToCome) {
    NoteSchedule schedule;
    schedule.add(60, 100, 100);
    schedule.add(60, 0, 150);
    schedule.add(64, 100, 300);
    schedule.add(64, 0, 400);
    schedule.takeDue(120, 120);
    schedule.endStarted();
    // The queued end at 150 gives way to one stamped kNow, while the later note's start and end
    // stay queued.
    EXPECT_EQ(schedule.takeDue(1000, 0), (Events{{kNow, 60, 0}, {300, 64, 100}, {400, 64, 0}}));
}

TEST(NoteScheduleTest, ClearForgetsQueuedAndStartedNotes) {
    NoteSchedule schedule;
    schedule.add(60, 100, 0);
    schedule.add(62, 100, 10);
    schedule.takeDue(5, 5);
    schedule.clear();
    EXPECT_FALSE(schedule.hasQueued());
    EXPECT_FALSE(schedule.hasStarted());
}

} // namespace
