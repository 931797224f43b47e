#include "RecordingNoteOutput.h"
#include "FakeClock.h"

#include <gtest/gtest.h>

namespace {

using Note = RecordingNoteOutput::Note;
using InstrumentChange = RecordingNoteOutput::InstrumentChange;

TEST(RecordingNoteOutputTest, RecordsEachCallWithTheClockTime) {
    FakeClock clock;
    RecordingNoteOutput out(clock);
    EXPECT_EQ(out.instrument(), 1);

    clock.now = 10;
    out.setInstrument(41);
    out.playNote(60, 100);
    clock.now = 500010;
    out.playNote(60, 0);

    EXPECT_EQ(out.instrument(), 41);
    EXPECT_EQ(out.instrumentChanges(), (std::vector<InstrumentChange>{{10, 41}}));
    EXPECT_EQ(out.notes(), (std::vector<Note>{{10, 60, 100}, {500010, 60, 0}}));

    out.clear();
    EXPECT_TRUE(out.notes().empty());
    EXPECT_TRUE(out.instrumentChanges().empty());
    EXPECT_EQ(out.instrument(), 41) << "clearing the record keeps the instrument";
}

} // namespace
