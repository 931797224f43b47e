// The shared time line under look-aheads shorter and longer than the notes:
// what is heard, when each call goes out, when the window changes, and how
// a stop and a changed table leave the sound.
#include "EngineFakes.h"
#include "KeyboardMarks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <optional>
#include <tuple>

namespace {

using ::testing::IsEmpty;
using Note = RecordingNoteOutput::Note;

// A note as heard: from its start to its end, or for ever when nothing ends it.
struct Heard {
    int note;
    double from;
    std::optional<double> to;
    bool operator==(const Heard&) const = default;
};

void PrintTo(const Heard& h, std::ostream* os) {
    *os << "{" << h.note << ", " << h.from << ", "
        << (h.to ? std::to_string(*h.to) : std::string("never")) << "}";
}

using HeardNotes = std::vector<Heard>;

// What an output that sounds each call at its stamp lets the ear hear, calls
// with one stamp in the order they came; a start of a note already sounding
// sounds it anew. Withdrawn starts have left the record already.
HeardNotes heard(const RecordingNoteOutput& output) {
    std::vector<Note> notes = output.notes();
    std::stable_sort(notes.begin(), notes.end(),
                     [](const Note& a, const Note& b) { return a.microseconds < b.microseconds; });
    HeardNotes result;
    std::map<int, size_t> sounding; // note -> its entry in result
    for (const Note& n : notes) {
        if (const auto it = sounding.find(n.note); it != sounding.end()) {
            result[it->second].to = n.microseconds;
            sounding.erase(it);
        }
        if (n.velocity > 0) {
            sounding[n.note] = result.size();
            result.push_back({n.note, n.microseconds, std::nullopt});
        }
    }
    std::erase_if(result, [](const Heard& h) { return h.to == h.from; }); // heard for no time
    return result;
}

// Rows of sixteenths and thirty-seconds at tempo 240, a rest, a whole note, a
// dotted note, a tune marker and an empty row, with their keys.
struct Row {
    const char* duration;
    const char* pitch;
    qint32 key;
};
const std::vector<Row> kMixedRows{
    {"62500", "60", 24},   {"31250", "62", 26}, {"250000", "0", -1},
    {"1000000", "64", 28}, {"93750", "65", 29}, {"125000", "t", -1},
    {"31250", "60", 24},   {"", "", 0},         {"62500", "67", 31},
};

struct Score {
    ToneTable rows{{}};
    QList<qint32> keys{0};
    std::vector<double> starts{0}; // [k]: where row k starts, [n + 1] the end
};

// Row 1 starts after the output's lead-in.
Score scoreOf(const std::vector<Row>& rows, double leadIn = 0) {
    Score score;
    double at = leadIn;
    for (const Row& r : rows) {
        score.rows.push_back({r.duration, r.pitch});
        score.keys.push_back(r.key);
        score.starts.push_back(at);
        at += QString(r.duration).toDouble();
    }
    score.starts.push_back(at);
    return score;
}

HeardNotes heardOnTheScore(const Score& score) {
    HeardNotes notes;
    for (qsizetype k = 1; k < score.rows.size(); ++k)
        if (const int note = score.rows[k].pitch.toInt(); note > 0)
            notes.push_back({note, score.starts[size_t(k)], score.starts[size_t(k + 1)]});
    return notes;
}

struct Played {
    Score score;
    std::unique_ptr<PlayingRig> rig;
};

Played playMixed(Kind kind, double lookAhead, double leadIn) {
    Played p{scoreOf(kMixedRows, leadIn), std::make_unique<PlayingRig>(lookAhead)};
    p.rig->output.setLeadIn(leadIn);
    p.rig->setRows(p.score.rows, p.score.keys);
    p.rig->play(kind);
    return p;
}

// The longest a change the window shows may come after its row's start: the
// virtual wait wakes one microsecond past a deadline.
constexpr double kOnTime = 10;

// With a lead-in, as a live output whose device plays asks for, row 1 starts
// that much after the play's start.
class TimeLine : public ::testing::TestWithParam<std::tuple<Kind, double, double>> {
  protected:
    Kind kind() const { return std::get<0>(GetParam()); }
    double lookAhead() const { return std::get<1>(GetParam()); }
    double leadIn() const { return std::get<2>(GetParam()); }
    Played playMixed() const { return ::playMixed(kind(), lookAhead(), leadIn()); }
};

TEST_P(TimeLine, EachNoteIsHeardFromItsRowsStartToItsEnd) {
    const Played p = playMixed();
    EXPECT_EQ(heard(p.rig->output), heardOnTheScore(p.score));
    EXPECT_THAT(p.rig->output.withdrawals(), IsEmpty());
    EXPECT_EQ(p.rig->window.unlocks, 1);
}

// An output that renders ahead (a lead-in, its device's latency) needs its
// notes before it renders them: a look-ahead that does not cover the lead-in
// is lengthened.
TEST_P(TimeLine, EachCallGoesOutInTimeOrderALookAheadBeforeItsTime) {
    const Played p = playMixed();
    const double sentAhead =
        leadIn() > 0
            ? std::max(lookAhead(), leadIn() + NoteOutput::kLookAheadBeyondLeadInMicroseconds)
            : lookAhead();
    const auto& calls = p.rig->output.calls();
    ASSERT_FALSE(calls.empty());
    for (size_t i = 0; i < calls.size(); ++i) {
        const double due = std::max(calls[i].note.microseconds - sentAhead, 0.0);
        EXPECT_GE(calls[i].sentAt, due) << i;
        EXPECT_LT(calls[i].sentAt, due + kOnTime) << i;
        if (i > 0) {
            EXPECT_GE(calls[i].note.microseconds, calls[i - 1].note.microseconds) << i;
        }
    }
}

// The sounding key's own colour and the next key's grey come at the row's
// start, not when its note was sent; so does a caption. The first key's grey
// comes with the play's start, before a lead-in.
TEST_P(TimeLine, TheWindowChangesAtTheRowsStart) {
    const Played p = playMixed();
    const auto& starts = p.score.starts;
    const auto nearARowStart = [&](double at) {
        return std::any_of(starts.begin() + 1, starts.end(),
                           [&](double start) { return at >= start && at < start + kOnTime; });
    };
    // The reset after the last row yields key by key.
    for (const auto& fill : p.rig->window.fillLog) {
        if (fill.at > 0 && fill.at < starts.back()) {
            EXPECT_TRUE(nearARowStart(fill.at)) << "key " << fill.key << " at " << fill.at;
        }
    }
    const auto& labels = p.rig->window.labelLog;
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_GE(labels[0].first, starts[6]);
    EXPECT_LT(labels[0].first, starts[6] + kOnTime);
    if (kind() == Kind::Synchronous)
        return;
    for (size_t k = 1; k + 1 < starts.size(); ++k) {
        const qint32 key = p.score.keys[qsizetype(k)];
        const qint32 next =
            k + 1 < size_t(p.score.keys.size()) ? p.score.keys[qsizetype(k + 1)] : -1;
        const auto filledAt = [&](qint32 which, bool grey) {
            return std::any_of(p.rig->window.fillLog.begin(), p.rig->window.fillLog.end(),
                               [&](const FakeWindow::Fill& f) {
                                   return f.key == which && (f.rgb == 0xAAAAAA) == grey &&
                                          f.at >= starts[k] && f.at < starts[k] + kOnTime;
                               });
        };
        if (keyboard::isOnKeyboard(key)) {
            EXPECT_TRUE(filledAt(key, false)) << "row " << k;
        }
        if (keyboard::isOnKeyboard(next)) {
            EXPECT_TRUE(filledAt(next, true)) << "row " << k;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Players, TimeLine,
                         ::testing::Combine(::testing::Values(Kind::Synchronous, Kind::Stepping),
                                            ::testing::Values(20000.0, 100000.0, 300000.0,
                                                              1500000.0,
                                                              NoteOutput::kLookAheadMicroseconds),
                                            ::testing::Values(0.0, 150000.0, 1000000.0)),
                         [](const auto& testInfo) {
                             return kindName(std::get<0>(testInfo.param)) + "LookAhead" +
                                    std::to_string(int(std::get<1>(testInfo.param) / 1000)) +
                                    "msLeadIn" +
                                    std::to_string(int(std::get<2>(testInfo.param) / 1000)) +
                                    "ms_" + std::to_string(testInfo.index);
                         });

// A live output whose device holds less than its buffer now (a busy machine
// kept it waiting) fills all of it when it next renders: each note goes out
// before then, by the buffer and the margin beyond it, though the lead-in
// the device tells now is short. A lead-in past the buffer (a server's own
// latency) counts as before.
struct BufferCase {
    const char* name;
    Kind kind;
    double leadIn, buffer;
};

void PrintTo(const BufferCase& c, std::ostream* os) {
    *os << c.name;
}

class DeviceBuffer : public ::testing::TestWithParam<BufferCase> {};

TEST_P(DeviceBuffer, EachNoteGoesOutBeforeTheDeviceCanRenderIt) {
    const BufferCase& c = GetParam();
    Played p{scoreOf(kMixedRows, c.leadIn),
             std::make_unique<PlayingRig>(NoteOutput::kLookAheadMicroseconds)};
    p.rig->output.setLeadIn(c.leadIn);
    p.rig->output.setBuffer(c.buffer);
    p.rig->setRows(p.score.rows, p.score.keys);
    p.rig->play(c.kind);

    const double sentAhead =
        std::max(c.leadIn, c.buffer) + NoteOutput::kLookAheadBeyondLeadInMicroseconds;
    for (const auto& call : p.rig->output.calls()) {
        const double due = std::max(call.note.microseconds - sentAhead, 0.0);
        EXPECT_GE(call.sentAt, due) << call.note.note << " at " << call.note.microseconds;
        EXPECT_LT(call.sentAt, due + kOnTime) << call.note.note << " at " << call.note.microseconds;
    }
    EXPECT_EQ(heard(p.rig->output), heardOnTheScore(p.score));
}

const BufferCase kBufferCases[] = {
    {"SynchronousDrainedBuffer", Kind::Synchronous, 100000, 743000},
    {"SteppingDrainedBuffer", Kind::Stepping, 100000, 743000},
    {"SteppingLeadInBeyondTheBuffer", Kind::Stepping, 1000000, 186000},
};

INSTANTIATE_TEST_SUITE_P(Players, DeviceBuffer, ::testing::ValuesIn(kBufferCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The stepping player lights the first key as its note is heard; the
// synchronous player lights no keys.
void expectFirstKeyLitWithItsNote(const PlayingRig& rig, Kind kind, double firstStart) {
    if (kind == Kind::Synchronous)
        return;
    const qint32 firstKey = kMixedRows.front().key;
    EXPECT_TRUE(std::any_of(rig.window.fillLog.begin(), rig.window.fillLog.end(),
                            [&](const FakeWindow::Fill& f) {
                                return f.key == firstKey && f.rgb != 0xAAAAAA &&
                                       f.at >= firstStart && f.at < firstStart + kOnTime;
                            }))
        << "the first key lights with its note";
}

// A play chosen while the instrument's samples are still read waits for them,
// then for the lead-in: no note goes out before, and the first key lights with
// the first note's sound.
class InstrumentLoading : public ::testing::TestWithParam<Kind> {};

TEST_P(InstrumentLoading, ThePlayStartsOnceTheInstrumentCanSound) {
    constexpr double kReadyAt = 80000, kLeadIn = 150000, kLookEvery = 5000;
    PlayingRig rig(NoteOutput::kLookAheadMicroseconds);
    rig.output.setLeadIn(kLeadIn);
    rig.output.setInstrumentReadyAt(kReadyAt);
    const Score unshifted = scoreOf(kMixedRows);
    rig.setRows(unshifted.rows, unshifted.keys);
    rig.play(GetParam());

    const auto& calls = rig.output.calls();
    ASSERT_FALSE(calls.empty());
    for (const auto& call : calls)
        EXPECT_GE(call.sentAt, kReadyAt) << call.note.note;
    const double firstStart = calls.front().note.microseconds;
    EXPECT_GE(firstStart, kReadyAt + kLeadIn);
    EXPECT_LT(firstStart, kReadyAt + kLeadIn + kLookEvery + kOnTime);
    EXPECT_EQ(heard(rig.output), heardOnTheScore(scoreOf(kMixedRows, firstStart)));
    expectFirstKeyLitWithItsNote(rig, GetParam(), firstStart);
}

// Samples that never come do not hold the play back for more than a second.
TEST_P(InstrumentLoading, ThePlayGoesOnAfterASecondWithoutTheInstrument) {
    PlayingRig rig(NoteOutput::kLookAheadMicroseconds);
    rig.output.setInstrumentReadyAt(std::numeric_limits<double>::infinity());
    const Score unshifted = scoreOf(kMixedRows);
    rig.setRows(unshifted.rows, unshifted.keys);
    rig.play(GetParam());

    ASSERT_FALSE(rig.output.calls().empty());
    const double firstStart = rig.output.calls().front().note.microseconds;
    EXPECT_GE(firstStart, 1e6);
    EXPECT_LT(firstStart, 1e6 + 5000 + kOnTime);
    EXPECT_EQ(heard(rig.output), heardOnTheScore(scoreOf(kMixedRows, firstStart)));
    EXPECT_EQ(rig.window.unlocks, 1);
}

INSTANTIATE_TEST_SUITE_P(Players, InstrumentLoading,
                         ::testing::Values(Kind::Synchronous, Kind::Stepping),
                         [](const auto& testInfo) { return kindName(testInfo.param); });

// A device that opens late and then tells a second of latency (a slow sink, a
// wireless headset): the play waits for it, and row 1 is stamped that second
// after it opened, so the first note is heard whole at its place on the line
// and its key lights as it is heard.
class DeviceOpening : public ::testing::TestWithParam<Kind> {};

TEST_P(DeviceOpening, TheFirstNoteIsStampedWithTheLatencyTheOpenDeviceTells) {
    constexpr double kOpensAt = 300000, kLatency = 1e6, kGuessed = 50000, kLookEvery = 5000;
    PlayingRig rig(NoteOutput::kLookAheadMicroseconds);
    rig.output.setLeadIn(kLatency);
    rig.output.setDeviceOpensAt(kOpensAt, kGuessed);
    const Score unshifted = scoreOf(kMixedRows);
    rig.setRows(unshifted.rows, unshifted.keys);
    rig.play(GetParam());

    const auto& calls = rig.output.calls();
    ASSERT_FALSE(calls.empty());
    for (const auto& call : calls)
        EXPECT_GE(call.sentAt, kOpensAt) << call.note.note;
    const double firstStart = calls.front().note.microseconds;
    EXPECT_GE(firstStart, kOpensAt + kLatency);
    EXPECT_LT(firstStart, kOpensAt + kLatency + kLookEvery + kOnTime);
    EXPECT_EQ(heard(rig.output), heardOnTheScore(scoreOf(kMixedRows, firstStart)));
    EXPECT_GT(rig.time.yields, int(kOpensAt / kLookEvery) - 1) << "the window answers meanwhile";
    expectFirstKeyLitWithItsNote(rig, GetParam(), firstStart);
}

// A device that never opens (a server that does not answer) holds the play
// back two seconds at most: then it goes on with the output's guess.
TEST_P(DeviceOpening, ThePlayGoesOnAfterTwoSecondsWithoutTheDevice) {
    constexpr double kGuessed = 50000;
    PlayingRig rig(NoteOutput::kLookAheadMicroseconds);
    rig.output.setDeviceOpensAt(std::numeric_limits<double>::infinity(), kGuessed);
    const Score unshifted = scoreOf(kMixedRows);
    rig.setRows(unshifted.rows, unshifted.keys);
    rig.play(GetParam());

    ASSERT_FALSE(rig.output.calls().empty());
    const double firstStart = rig.output.calls().front().note.microseconds;
    EXPECT_GE(firstStart, 2e6 + kGuessed);
    EXPECT_LT(firstStart, 2e6 + kGuessed + 5000 + kOnTime);
    EXPECT_EQ(heard(rig.output), heardOnTheScore(scoreOf(kMixedRows, firstStart)));
    EXPECT_EQ(rig.window.unlocks, 1);
}

INSTANTIATE_TEST_SUITE_P(Players, DeviceOpening,
                         ::testing::Values(Kind::Synchronous, Kind::Stepping),
                         [](const auto& testInfo) { return kindName(testInfo.param); });

// Short notes, a rest among them: 60 from 0, a rest from 100000, 62 from
// 150000, 64 from 250000, 65 from 350000 to 450000. A repetition is pending,
// so a dispatch would show as a started TimerDelay.
const std::vector<Row> kShortRows{{"100000", "60", 24},
                                  {"50000", "0", -1},
                                  {"100000", "62", 26},
                                  {"100000", "64", 28},
                                  {"100000", "65", 29}};

struct StopCase {
    const char* name;
    Kind kind;
    double lookAhead;
    double from, to; // Esc held
    int rowsHeard;
    bool dispatched; // the pending repetition follows: no stop
    std::vector<double> withdrawals;
    double leadIn = 0;
    double instrumentReadyAt = 0;
    double deviceOpensAt = 0;
};

class Stop : public ::testing::TestWithParam<StopCase> {};

TEST_P(Stop, HeldEscEndsThePlayAtTheNotesEndAndNothingLaterIsHeard) {
    const StopCase& c = GetParam();
    const Score score = scoreOf(kShortRows, c.leadIn);
    PlayingRig rig(c.lookAhead);
    rig.output.setLeadIn(c.leadIn);
    rig.output.setInstrumentReadyAt(c.instrumentReadyAt);
    rig.output.setDeviceOpensAt(c.deviceOpensAt, c.leadIn);
    rig.setRows(score.rows, score.keys);
    rig.window.repeats = 1;
    rig.time.escHeld = {{c.from, c.to}};
    rig.play(c.kind);

    const double heardUntil = score.starts[size_t(c.rowsHeard + 1)];
    HeardNotes expected;
    for (const Heard& h : heardOnTheScore(score))
        if (h.from < heardUntil)
            expected.push_back(h);
    EXPECT_EQ(heard(rig.output), expected);
    EXPECT_EQ(rig.output.withdrawals(), c.withdrawals);
    EXPECT_EQ(rig.window.timerDelayStarts, c.dispatched ? 1 : 0);
    EXPECT_EQ(rig.window.unlocks, c.dispatched ? 0 : 1);
    EXPECT_THAT(rig.window.greyKeys(), IsEmpty());
    if (c.dispatched)
        return;
    // Nothing starts once the stop is decided, not even a note already ended.
    const double stop = c.kind == Kind::Synchronous ? heardUntil : c.from;
    for (const auto& call : rig.output.calls())
        if (call.sentAt > stop) {
            EXPECT_EQ(call.note.velocity, 0) << call.note.note << " sent at " << call.sentAt;
        }
}

const StopCase kStopCases[] = {
    // The synchronous player acts on the check made last before the note ends.
    {"SynchronousHeldAcrossTheFirstEnd",
     Kind::Synchronous,
     300000,
     50000,
     150000,
     1,
     false,
     {100000}},
    {"SynchronousHeldAcrossTheRestsEnd",
     Kind::Synchronous,
     300000,
     120000,
     200000,
     2,
     false,
     {150000}},
    {"SynchronousHeldAcrossTheFirstEndShortLookAhead",
     Kind::Synchronous,
     20000,
     50000,
     150000,
     1,
     false,
     {}},
    // What went ahead is taken back while Esc is held and sent again once
    // it is released.
    {"SynchronousPressedAndReleasedWithinANote",
     Kind::Synchronous,
     300000,
     20000,
     40000,
     5,
     true,
     {100000}},
    {"SynchronousHeldThroughTheLastNote", Kind::Synchronous, 300000, 400000, 500000, 5, false, {}},
    // The stepping player stops after any positive check during the note.
    {"SteppingPressedInTheFirstNote", Kind::Stepping, 300000, 20000, 21000, 1, false, {100000}},
    {"SteppingPressedInTheRest", Kind::Stepping, 300000, 120000, 121000, 2, false, {150000}},
    {"SteppingPressedInTheFirstNoteShortLookAhead",
     Kind::Stepping,
     20000,
     20000,
     21000,
     1,
     false,
     {}},
    {"SteppingPressedInTheLastNote", Kind::Stepping, 300000, 400000, 401000, 5, false, {}},
    // Esc during the lead-in: the first note, sent ahead, is never heard.
    {"SynchronousHeldThroughTheLeadIn",
     Kind::Synchronous,
     300000,
     50000,
     200000,
     0,
     false,
     {150000},
     150000},
    {"SteppingPressedInTheLeadIn",
     Kind::Stepping,
     300000,
     50000,
     51000,
     0,
     false,
     {150000},
     150000},
    // Esc while the instrument's samples are still read: no note goes out.
    {"SynchronousHeldWhileTheInstrumentLoads",
     Kind::Synchronous,
     300000,
     20000,
     200000,
     0,
     false,
     {},
     0,
     100000},
    {"SteppingPressedWhileTheInstrumentLoads",
     Kind::Stepping,
     300000,
     20000,
     21000,
     0,
     false,
     {},
     0,
     100000},
    // Esc while the sound device opens: no note goes out.
    {"SynchronousHeldWhileTheDeviceOpens",
     Kind::Synchronous,
     300000,
     20000,
     200000,
     0,
     false,
     {},
     0,
     0,
     100000},
    {"SteppingPressedWhileTheDeviceOpens",
     Kind::Stepping,
     300000,
     20000,
     21000,
     0,
     false,
     {},
     0,
     0,
     100000},
};

INSTANTIATE_TEST_SUITE_P(Players, Stop, ::testing::ValuesIn(kStopCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A live output renders its latency ahead, and what it has rendered cannot be
// taken back: a stop takes the later starts back while it still can. Notes
// of 400 ms, 150 ms of latency, Esc down 200 ms before the first note's end.
struct RenderedStopCase {
    const char* name;
    Kind kind;
    double from, to; // Esc held, from row 1's start
    int rowsHeard;
    // The device's buffer, when it is longer than the latency: the notes go
    // out that much earlier, and are taken back all the same.
    double buffer = 0;
};

class StopBeforeTheOutputRenders : public ::testing::TestWithParam<RenderedStopCase> {};

TEST_P(StopBeforeTheOutputRenders, NothingOfALaterNoteIsHeard) {
    constexpr double kLatency = 150000;
    const RenderedStopCase& c = GetParam();
    const Score score =
        scoreOf({{"400000", "60", 24}, {"400000", "62", 26}, {"400000", "64", 28}}, kLatency);
    PlayingRig rig(NoteOutput::kLookAheadMicroseconds);
    rig.output.setLeadIn(kLatency);
    rig.output.setRendersAhead(true);
    rig.output.setBuffer(c.buffer);
    rig.setRows(score.rows, score.keys);
    rig.time.escHeld = {{kLatency + c.from, kLatency + c.to}};
    rig.play(c.kind);

    const HeardNotes all = heardOnTheScore(score);
    EXPECT_EQ(heard(rig.output), HeardNotes(all.begin(), all.begin() + c.rowsHeard));
    EXPECT_EQ(rig.window.unlocks, 1);
}

const RenderedStopCase kRenderedStopCases[] = {
    {"SynchronousHeldAcrossTheEnd", Kind::Synchronous, 200000, 450000, 1},
    {"SteppingPressedInTheNote", Kind::Stepping, 200000, 201000, 1},
    // Released before the end: the next note comes on its line all the same.
    {"SynchronousReleasedBeforeTheEnd", Kind::Synchronous, 200000, 300000, 3},
    {"SynchronousHeldAcrossTheSecondEnd", Kind::Synchronous, 500000, 850000, 2},
    {"SteppingPressedInTheSecondNote", Kind::Stepping, 550000, 551000, 2},
    {"SynchronousHeldAcrossTheEndWithALargeBuffer", Kind::Synchronous, 200000, 450000, 1, 1e6},
    {"SteppingPressedInTheNoteWithALargeBuffer", Kind::Stepping, 200000, 201000, 1, 1e6},
};

INSTANTIATE_TEST_SUITE_P(Players, StopBeforeTheOutputRenders,
                         ::testing::ValuesIn(kRenderedStopCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(SteppingStop, ResetsTheKeyboardAtOnceThoughLaterNotesWereSentAhead) {
    const Score score = scoreOf(kShortRows);
    PlayingRig rig(300000);
    rig.setRows(score.rows, score.keys);
    rig.time.escHeld = {{20000, 21000}};
    rig.play(Kind::Stepping);
    EXPECT_LT(rig.window.unlockedAt, 22000);
    EXPECT_EQ(rig.window.unlocks, 1);
}

// The table changes while the first row sounds, after the rows after it were
// sent ahead (100 ms rows, a 300 ms look-ahead): each row is heard as the
// table has it by its start, and nothing is left sounding.
struct TableChangeCase {
    const char* name;
    Kind kind;
    std::vector<const char*> newPitches; // rows 2 to 4
    HeardNotes heard;
};

class TableChanged : public ::testing::TestWithParam<TableChangeCase> {};

TEST_P(TableChanged, UnderTheWaitTheRowsAreHeardAsTheTableNowHasThem) {
    const TableChangeCase& c = GetParam();
    const Score score = scoreOf(
        {{"100000", "60", 24}, {"100000", "62", 26}, {"100000", "64", 28}, {"100000", "65", 29}});
    PlayingRig rig(300000);
    rig.setRows(score.rows, score.keys);
    bool changed = false;
    rig.time.onYield = [&] {
        if (!changed && rig.time.now >= 50000) {
            changed = true;
            for (size_t k = 0; k < c.newPitches.size(); ++k)
                rig.player.toneData[qsizetype(k + 2)].pitch = c.newPitches[k];
        }
    };
    rig.play(c.kind);
    ASSERT_TRUE(changed);
    EXPECT_EQ(heard(rig.output), c.heard);
}

const HeardNotes kOtherNotes{
    {60, 0, 100000}, {67, 100000, 200000}, {62, 200000, 300000}, {65, 300000, 400000}};
// The row after the changed one already sent with the changed row's new note.
const HeardNotes kSameNoteTwice{
    {60, 0, 100000}, {64, 100000, 200000}, {64, 200000, 300000}, {65, 300000, 400000}};
const HeardNotes kARest{{60, 0, 100000}, {64, 200000, 300000}, {65, 300000, 400000}};

const TableChangeCase kTableChangeCases[] = {
    {"SynchronousOtherNotes", Kind::Synchronous, {"67", "62", "65"}, kOtherNotes},
    {"SteppingOtherNotes", Kind::Stepping, {"67", "62", "65"}, kOtherNotes},
    {"SynchronousSameNoteTwice", Kind::Synchronous, {"64", "64", "65"}, kSameNoteTwice},
    {"SteppingSameNoteTwice", Kind::Stepping, {"64", "64", "65"}, kSameNoteTwice},
    {"SynchronousARest", Kind::Synchronous, {"0", "64", "65"}, kARest},
    {"SteppingARest", Kind::Stepping, {"0", "64", "65"}, kARest},
};

INSTANTIATE_TEST_SUITE_P(Players, TableChanged, ::testing::ValuesIn(kTableChangeCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A melody prepared between two ticks (the scale button handled before the
// next tick) takes back what the old one sent ahead, so no old note starts
// without an end.
TEST(SteppingPrepare, BetweenTicksTakesBackTheNotesTheOldMelodySentAhead) {
    PlayingRig rig;
    rig.player.tempo = 120;
    rig.player.setRingToneText("::8c4,8d4,8e4");
    rig.beforeTick = [&](int tick) {
        if (tick == 1) {
            rig.player.setRingToneText("::8g4");
            rig.stepping.prepare();
        }
    };
    rig.play(Kind::Stepping);
    EXPECT_EQ(heard(rig.output), (HeardNotes{{60, 0, 250000}, {67, 250001, 500001}}));
    EXPECT_EQ(rig.output.withdrawals(), (std::vector<double>{250000}));
}

// A melody chosen early in a note of the one before, that note's end not yet
// sent: its timer started anew, the new melody's first tick runs inside the
// old one's wait. The old note ends as the new melody starts.
TEST(SteppingPrepare, UnderTheWaitEndsTheNoteTheOldMelodyLeftSounding) {
    PlayingRig rig;
    rig.player.tempo = 60;
    rig.player.setRingToneText("::4c4,4d4");
    bool chosen = false;
    rig.time.onYield = [&] {
        if (!chosen && rig.time.now >= 100000) {
            chosen = true;
            rig.player.setRingToneText("::4g4");
            rig.stepping.prepare();
            rig.stepping.TimerPlay_Action();
        }
    };
    rig.play(Kind::Stepping);
    EXPECT_EQ(heard(rig.output), (HeardNotes{{60, 0, 100000}, {67, 100000, 1100000}}));
}

} // namespace
