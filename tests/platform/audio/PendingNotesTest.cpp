/*
 * Tests PendingNotes, which keeps notes asked for before the synth can play: take returns only
 * those still held, each once with its last velocity, ordered by its latest start, and leaves none
 * behind.
 */
#include "PendingNotes.h"

#include <gtest/gtest.h>

namespace {

using Held = PendingNotes::Held;

TEST(PendingNotesTest, KeepsOnlyTheNotesStillHeldInTheOrderTheyStarted) {
    PendingNotes pending;
    pending.playNote(60, 100);
    pending.playNote(64, 90);
    pending.playNote(60, 0); // ended before the synth could play it
    pending.playNote(67, 80);
    pending.playNote(72, 0); // an end without a start
    EXPECT_EQ(pending.take(), (std::vector<Held>{{64, 90}, {67, 80}}));
    EXPECT_TRUE(pending.take().empty());
}

TEST(PendingNotesTest, ARestartedNoteSoundsOnceWithItsLastVelocity) {
    PendingNotes pending;
    pending.playNote(60, 100);
    pending.playNote(62, 100);
    pending.playNote(60, 40);
    EXPECT_EQ(pending.take(), (std::vector<Held>{{62, 100}, {60, 40}}));
}

} // namespace
