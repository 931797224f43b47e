#include "RecordingNoteOutput.h"
#include "FakeClock.h"

#include <gtest/gtest.h>

namespace {

using Note = RecordingNoteOutput::Note;
using Call = RecordingNoteOutput::Call;
using InstrumentChange = RecordingNoteOutput::InstrumentChange;

TEST(RecordingNoteOutputTest, RecordsEachNoteWithItsStampAndWhenItCame) {
    FakeClock clock;
    RecordingNoteOutput out(clock);
    EXPECT_EQ(out.instrument(), 1);

    clock.now = 10;
    out.setInstrument(41);
    out.playNote(60, 100, 10);
    clock.now = 480000;
    out.playNote(60, 0, 500010);

    EXPECT_EQ(out.instrument(), 41);
    EXPECT_EQ(out.instrumentChanges(), (std::vector<InstrumentChange>{{10, 41}}));
    EXPECT_EQ(out.notes(), (std::vector<Note>{{10, 60, 100}, {500010, 60, 0}}));
    EXPECT_EQ(out.calls(), (std::vector<Call>{{10, {10, 60, 100}}, {480000, {500010, 60, 0}}}));

    out.clear();
    EXPECT_TRUE(out.notes().empty());
    EXPECT_TRUE(out.calls().empty());
    EXPECT_TRUE(out.instrumentChanges().empty());
    EXPECT_EQ(out.instrument(), 41) << "clearing the record keeps the instrument";
}

TEST(RecordingNoteOutputTest, AWithdrawalTakesBackOnlyTheStartsFromItsTime) {
    FakeClock clock;
    RecordingNoteOutput out(clock);
    out.playNote(60, 100, 0);
    out.playNote(60, 0, 1000);
    out.playNote(62, 100, 1000);
    out.playNote(64, 100, 999);
    out.withdrawNotesFrom(1000);

    EXPECT_EQ(out.notes(), (std::vector<Note>{{0, 60, 100}, {1000, 60, 0}, {999, 64, 100}}));
    EXPECT_EQ(out.withdrawals(), (std::vector<double>{1000}));
    EXPECT_EQ(out.calls().size(), 4u) << "the calls themselves stay on record";
}

} // namespace
