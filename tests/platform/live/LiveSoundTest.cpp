// The note output played live, through its real sound device, into a private
// sound server whose null sink's monitor is recorded: what a user would hear.
// The server is PulseAudio, or PipeWire with pipewire-pulse where
// CANTIVEL_LIVE_SOUND_SERVER is "pipewire". Notes are sent on the steady
// clock as the players send them, or by the players themselves.
#include "DeadlineEventLoop.h"
#include "EngineFakes.h"
#include "FluidSynthNoteOutput.h"
#include "PrivateSoundServer.h"
#include "ScoreSender.h"
#include "SteadyClock.h"

#include <QLoggingCategory>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr double kMs = 1000;
constexpr double kSecond = 1e6;
constexpr int kOrgan = 17;
// Its notes start at once and die away within a few hundred milliseconds,
// so each onset of a melody with some space between its notes is clear.
constexpr int kXylophone = 14;
// A level a sounding note is far above and the synth's quiet never reaches.
constexpr double kHeard = 0.003;
// The share of a melody's sound that may be lost to dropouts.
constexpr double kMostLost = 0.001;
// A gap shorter than this is a waveform crossing zero, not a dropout.
constexpr long kDropoutFrames = 32;
// The melody starts this long after a count-in note that opens the sound
// device, so what is checked is the steady play, whatever opening it took;
// the count-in still dies away then, so the device stays open.
constexpr double kCountIn = 700 * kMs;
constexpr double kCountInLength = 250 * kMs;
// Waits for the sound server and the recording: outer limits only.
constexpr double kWaitSeconds = 30;
// How long a stop may let a note already started go on: a buffer's time,
// which on a desktop's sound output is shorter than this.
constexpr double kOneBuffer = 200 * kMs;

// Notes one after another, each lasting its duration (microseconds).
std::vector<ScoreNote> legato(const std::vector<int>& pitches, const std::vector<double>& lengths,
                              double from) {
    std::vector<ScoreNote> notes;
    double at = from;
    for (size_t i = 0; i < pitches.size(); ++i) {
        const double length = lengths[i % lengths.size()];
        notes.push_back({pitches[i], at, at + length});
        at += length;
    }
    return notes;
}

// How long an instrument's note goes on sounding, above a twentieth of its
// loudest, after its end: heard offline, from the same sound font.
double releaseMicroseconds(int program) {
    FluidSynthOptions options;
    options.audio = FluidSynthOptions::Audio::Offline;
    FluidSynthNoteOutput out(options);
    out.setInstrument(program);
    out.waitUntilLoaded();
    out.playNote(64, 100, 0);
    out.playNote(64, 0, 400 * kMs);
    const std::vector<float> sound = out.render(int(2 * out.sampleRate()));
    float loudest = 0;
    for (float s : sound)
        loudest = std::max(loudest, std::fabs(s));
    size_t last = 0;
    for (size_t i = 0; i < sound.size(); ++i)
        if (std::fabs(sound[i]) > loudest / 20)
            last = i;
    return std::max(0.0, double(last) * kSecond / out.sampleRate() - 400 * kMs);
}

PrivateSoundServer::Kind serverKind() {
    const char* chosen = std::getenv("CANTIVEL_LIVE_SOUND_SERVER");
    return chosen && std::strcmp(chosen, "pipewire") == 0 ? PrivateSoundServer::Kind::PipeWire
                                                          : PrivateSoundServer::Kind::PulseAudio;
}

// One server, recording all along, for all the cases this process runs:
// starting one and waking its sink takes seconds.
PrivateSoundServer& sharedServer() {
    static PrivateSoundServer server(serverKind());
    return server;
}

// The sound log's lines, from when it is made to when it goes; Qt's own
// handler again after. Lines come from the output's threads.
class SoundLogLines {
  public:
    SoundLogLines() {
        QLoggingCategory::setFilterRules(QStringLiteral("cantivel.sound=true"));
        sLines = this;
        mPrevious = qInstallMessageHandler(&SoundLogLines::keep);
    }
    ~SoundLogLines() {
        qInstallMessageHandler(mPrevious);
        sLines = nullptr;
        QLoggingCategory::setFilterRules(QString());
    }

    // The first line holding one of `texts` since the last one found, once
    // it is logged; empty when none was within kWaitSeconds.
    std::string next(const std::vector<std::string>& texts);

  private:
    static void keep(QtMsgType, const QMessageLogContext&, const QString& message) {
        std::lock_guard lock(sLines->mMutex);
        sLines->mLines.push_back(message.toStdString());
    }

    inline static SoundLogLines* sLines = nullptr;
    QtMessageHandler mPrevious = nullptr;
    std::mutex mMutex;
    std::vector<std::string> mLines;
    size_t mSeen = 0;
};

std::string milliseconds(double microseconds) {
    std::ostringstream text;
    text.precision(1);
    text << std::fixed << microseconds / kMs << " ms";
    return text.str();
}

class LiveSound : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::printf("through %s\n", PrivateSoundServer::name(sharedServer().kind()));
        if (sharedServer().running())
            sRecording = sRecording || sharedServer().startRecording();
    }

    void SetUp() override {
        mServer = &sharedServer();
        if (!mServer->running())
            GTEST_SKIP() << mServer->whyNot().toStdString();
        ASSERT_TRUE(sRecording) << "parec records the null sink's monitor";
        ASSERT_TRUE(mServer->waitForPlayingStreams(0, kWaitSeconds))
            << "the sound device of the test before closed";
        mRecordingFrom = mClock.microseconds();
        mFirstFrame = mServer->recordedFrames();
        mUnderrunsBefore = mServer->underruns();
        mOutput = std::make_unique<FluidSynthNoteOutput>();
        ASSERT_TRUE(mOutput->waitUntilLoaded()) << "the system's General MIDI font loads";
    }

    void TearDown() override {
        if (mServer)
            mServer->resume();
        mOutput.reset();
    }

    // Plays a count-in note, then the melody kCountIn later on the program, up
    // to stopAt (score time from the count-in); the sender for the rest.
    std::unique_ptr<ScoreSender> playWithCountIn(int program, const std::vector<ScoreNote>& melody,
                                                 double stopAt) {
        mOutput->setInstrument(program);
        mOutput->waitUntilLoaded(); // its samples are read before the count-in
        std::vector<ScoreNote> score{{melody.front().pitch, 0, kCountInLength}};
        score.insert(score.end(), melody.begin(), melody.end());
        auto sender = std::make_unique<ScoreSender>(*mOutput, score);
        sender->sendUntil(stopAt);
        return sender;
    }

    // The recording once it holds the sound of the steady clock's time `until`.
    Recording recordedUntil(double until) {
        // This test's recording started no earlier than mRecordingFrom; a
        // second more covers the latency.
        const long frames = mFirstFrame + recording().framesIn(until - mRecordingFrom + kSecond);
        EXPECT_TRUE(mServer->waitForFrames(frames, kWaitSeconds))
            << "the monitor was recorded for " << recording().frames() << " frames";
        return recording();
    }

    // What was recorded since this test began.
    Recording recording() const { return mServer->recording(mFirstFrame); }

    // Where the count-in was heard: the first sound, with the melody's first
    // note starting from near quiet about kCountIn later (had the count-in
    // been lost, a note of the melody would sound there already); -1 when
    // it was not.
    static long countInHeard(const Recording& sound) {
        const long first = sound.firstAbove(kHeard, 0, sound.frames());
        EXPECT_GE(first, 0) << "a sound was heard";
        const long melody =
            sound.onsetNear(first + sound.framesIn(kCountIn), sound.framesIn(150 * kMs));
        EXPECT_GE(melody, 0) << "the count-in note, which opens the sound device, was heard "
                             << milliseconds(kCountIn) << " before the melody";
        return first >= 0 && melody >= 0 ? first : -1;
    }

    std::string underruns() const {
        return "the sound server logged " +
               std::to_string(mServer->underruns() - mUnderrunsBefore) + " underruns of streams";
    }

    inline static bool sRecording = false;
    SteadyClock mClock;
    PrivateSoundServer* mServer = nullptr;
    std::unique_ptr<FluidSynthNoteOutput> mOutput;
    double mRecordingFrom = 0;
    long mFirstFrame = 0;
    int mUnderrunsBefore = 0;
};

TEST_F(LiveSound, AMelodyLosesAtMostAThousandthOfItsSoundToDropouts) {
    // About ten seconds of eighths, sixteenths and dotted eighths, without a rest.
    std::vector<int> pitches;
    for (int i = 0; i < 56; ++i)
        pitches.push_back(
            std::vector{60, 62, 64, 65, 67, 69, 71, 72, 71, 69, 67, 65, 64, 62}[i % 14]);
    const std::vector<ScoreNote> melody =
        legato(pitches, {250 * kMs, 125 * kMs, 125 * kMs, 375 * kMs, 125 * kMs}, kCountIn);
    const double end = melody.back().end;
    auto sender = playWithCountIn(kOrgan, melody, end);

    const Recording sound = recordedUntil(sender->origin() + end);
    const long countIn = countInHeard(sound);
    ASSERT_GE(countIn, 0);
    // From just after the first note's attack to the last note's end.
    const long from = countIn + sound.framesIn(kCountIn + 20 * kMs);
    const long to = countIn + sound.framesIn(end);
    ASSERT_GE(sound.peak(from, to), kHeard) << "the melody was heard";
    std::string gaps;
    long lost = 0;
    for (const Recording::Run& run : sound.silentRuns(from, to, kDropoutFrames)) {
        gaps += " " + milliseconds(sound.microsecondsIn(run.length)) + " at " +
                milliseconds(sound.microsecondsIn(run.start - countIn) - kCountIn) + ";";
        lost += run.length;
    }
    // A busy machine may cost a few milliseconds now and then; no more than
    // a thousandth of the melody.
    EXPECT_LE(double(lost) / double(to - from), kMostLost)
        << "digital silence inside the melody:" << gaps << "\n"
        << underruns();
    if (!gaps.empty())
        std::printf("digital silence inside the melody:%s\n", gaps.c_str());
}

TEST_F(LiveSound, EachNoteIsHeardAtItsPlaceInTheScore) {
    // At 120 beats a minute: eighths, dotted, quarters, a half, a whole and
    // rests; each note sounds on its own, as the next comes 250 ms later or more.
    struct Step {
        int pitch;
        double length;
        double restAfter;
    };
    const std::vector<Step> steps{
        {72, 250, 0},   {74, 250, 0}, {76, 375, 0},  {77, 125, 125}, {79, 500, 0},   {77, 250, 250},
        {76, 750, 0},   {74, 250, 0}, {72, 1000, 0}, {74, 250, 0},   {76, 250, 500}, {79, 375, 0},
        {81, 125, 125}, {79, 250, 0}, {77, 2000, 0}, {76, 250, 0},   {74, 250, 250}, {72, 500, 0},
        {74, 250, 0},   {76, 750, 0}, {72, 250, 0},  {74, 500, 0},   {72, 1000, 0}};
    std::vector<ScoreNote> melody;
    double at = kCountIn;
    for (const Step& step : steps) {
        melody.push_back({step.pitch, at, at + step.length * kMs});
        at += (step.length + step.restAfter) * kMs;
    }
    auto sender = playWithCountIn(kXylophone, melody, melody.back().end);

    const Recording sound = recordedUntil(sender->origin() + melody.back().end);
    const long countIn = countInHeard(sound);
    ASSERT_GE(countIn, 0);
    // Where each note is heard against where the count-in puts it, looked
    // for where the note before it puts it, so a drift is followed; the
    // latency common to all is then taken out.
    std::vector<double> offsets;
    double offset = 0;
    for (const ScoreNote& note : melody) {
        const long onset = sound.onsetNear(countIn + sound.framesIn(note.start + offset),
                                           sound.framesIn(60 * kMs));
        ASSERT_GE(onset, 0) << "the note at " << milliseconds(note.start - kCountIn)
                            << " was heard within 60 ms of where the note before puts it";
        offset = sound.microsecondsIn(onset - countIn) - note.start;
        offsets.push_back(offset);
    }
    std::vector<double> sorted = offsets;
    std::nth_element(sorted.begin(), sorted.begin() + long(sorted.size() / 2), sorted.end());
    const double latency = sorted[sorted.size() / 2];

    // Notes this test sent late are the test's fault, not the output's.
    const std::vector<int>& late = sender->lateStarts();
    std::string off;
    double worst = 0;
    for (size_t i = 0; i < melody.size(); ++i) {
        if (std::find(late.begin(), late.end(), int(i) + 1) != late.end())
            continue;
        const double error = offsets[i] - latency;
        worst = std::max(worst, std::fabs(error));
        if (std::fabs(error) > 5 * kMs)
            off += " the note at " + milliseconds(melody[i].start - kCountIn) + " by " +
                   milliseconds(error) + ";";
    }
    EXPECT_EQ(off, "") << "heard off its place in the score, beyond 5 ms:" << off << "\n"
                       << underruns();
    EXPECT_LT(late.size(), melody.size() / 4) << "the test sent too many notes late to judge";
    std::printf("largest onset error %.2f ms over %zu notes (%zu sent late, left out)\n",
                worst / kMs, melody.size() - late.size(), late.size());
}

TEST_F(LiveSound, ALongNoteSoundsToItsEnd) {
    const double length = 5 * kSecond;
    const std::vector<ScoreNote> melody{{60, kCountIn, kCountIn + length}};
    auto sender = playWithCountIn(kOrgan, melody, melody.back().end);
    const double release = releaseMicroseconds(kOrgan);

    const Recording sound =
        recordedUntil(sender->origin() + melody.back().end + release + kOneBuffer);
    const long countIn = countInHeard(sound);
    ASSERT_GE(countIn, 0);
    const long start = countIn + sound.framesIn(kCountIn);
    const double level =
        sound.peak(start + sound.framesIn(100 * kMs), start + sound.framesIn(kSecond));
    ASSERT_GE(level, kHeard) << "the note was heard";
    // Every tenth of a second of it, to its end, at more than a third of its level.
    const long step = sound.framesIn(100 * kMs);
    std::string quiet;
    for (long from = start + step; from + step <= start + sound.framesIn(length); from += step)
        if (sound.peak(from, from + step) < level / 3 && quiet.empty())
            quiet = milliseconds(sound.microsecondsIn(from - start));
    EXPECT_EQ(quiet, "") << "the " << milliseconds(length) << " note fell silent at " << quiet;
    const long after = start + sound.framesIn(length + release + kOneBuffer);
    EXPECT_LT(sound.peak(after, after + sound.framesIn(kSecond / 2)), level / 20)
        << "the note ended";
}

struct StopCase {
    const char* name;
    double noteLength;
    // How long after the note's end the stop is decided: the interface
    // thread's delay, in which the next note's start may have been rendered.
    double decidedLate;
};

void PrintTo(const StopCase& c, std::ostream* os) {
    *os << c.name;
}

std::string stopName(const ::testing::TestParamInfo<StopCase>& stopCase) {
    return stopCase.param.name;
}

class LiveStop : public LiveSound, public ::testing::WithParamInterface<StopCase> {};

// Esc held as a note runs out: at that note's end, the player withdraws the
// notes from there on, after the next note's start was sent ahead.
TEST_P(LiveStop, TheNoteAfterTheStopIsNeverLeftSounding) {
    const double length = GetParam().noteLength;
    const std::vector<ScoreNote> melody = legato({60, 64, 67, 72, 67, 64}, {length}, kCountIn);
    const double stop = melody[2].end;
    auto sender = playWithCountIn(kOrgan, melody, stop);
    sender->waitUntil(stop + GetParam().decidedLate);
    mOutput->withdrawNotesFrom(sender->origin() + stop);
    // What the device had already been given plays on (through PipeWire, a
    // processing cycle more than the buffer).
    const double givenAhead = std::max(kOneBuffer, mOutput->leadInMicroseconds());
    const double release = releaseMicroseconds(kOrgan);

    const double quietFrom = GetParam().decidedLate + givenAhead + release;
    const Recording sound = recordedUntil(sender->origin() + stop + quietFrom + kSecond);
    const long countIn = countInHeard(sound);
    ASSERT_GE(countIn, 0);
    const long heardStop = countIn + sound.framesIn(stop);
    const double level = sound.peak(countIn + sound.framesIn(kCountIn), heardStop);
    ASSERT_GE(level, kHeard) << "the melody was heard up to the stop";
    const long quiet = heardStop + sound.framesIn(quietFrom);
    const double after = sound.peak(quiet, quiet + sound.framesIn(kSecond));
    EXPECT_LT(after, level / 20) << "still sounding " << milliseconds(quietFrom)
                                 << " after the stop was heard: " << after / level
                                 << " of the melody's level";
}

INSTANTIATE_TEST_SUITE_P(Notes, LiveStop,
                         ::testing::Values(StopCase{"NotesOf400ms", 400 * kMs, 0},
                                           StopCase{"NotesOf400msDecided100msLate", 400 * kMs,
                                                    100 * kMs},
                                           StopCase{"NotesShorterThanTheLookAhead", 60 * kMs, 0}),
                         stopName);

// The live output, handed every call; remembers each note start, stamped
// (on the player's time line) and sent (on the clock).
class WatchedOutput : public NoteOutput {
  public:
    WatchedOutput(NoteOutput& live, const Clock& clock) : mLive(live), mClock(clock) {}

    struct Start {
        double stamped;
        double sent;
    };
    const std::vector<Start>& starts() const { return mStarts; }
    // The stamp of the play's first note: where its time line starts.
    std::optional<double> lineStart() const {
        return mStarts.empty() ? std::nullopt : std::optional(mStarts.front().stamped);
    }

    double leadInMicroseconds() const override { return mLive.leadInMicroseconds(); }
    double bufferMicroseconds() const override { return mLive.bufferMicroseconds(); }
    bool instrumentReady() const override { return mLive.instrumentReady(); }
    bool cannotSound() const override { return mLive.cannotSound(); }
    bool deviceReady() const override { return mLive.deviceReady(); }
    void setInstrument(int program) override { mLive.setInstrument(program); }
    int instrument() const override { return mLive.instrument(); }
    void playNote(int note, int velocity, double atMicroseconds) override {
        if (velocity > 0)
            mStarts.push_back({atMicroseconds, mClock.microseconds()});
        mLive.playNote(note, velocity, atMicroseconds);
    }
    void withdrawNotesFrom(double atMicroseconds) override {
        mLive.withdrawNotesFrom(atMicroseconds);
    }

  private:
    NoteOutput& mLive;
    const Clock& mClock;
    std::vector<Start> mStarts;
};

// Esc held over [from, to) of the play's time line, once it has started.
class ScriptedEsc : public CancelKey {
  public:
    ScriptedEsc(const Clock& clock, const WatchedOutput& output, double from, double to)
        : mClock(clock), mOutput(output), mFrom(from), mTo(to) {}

    bool isPressed() override {
        const std::optional<double> start = mOutput.lineStart();
        if (!start)
            return false;
        const double at = mClock.microseconds() - *start;
        return at >= mFrom && at < mTo;
    }

  private:
    const Clock& mClock;
    const WatchedOutput& mOutput;
    double mFrom;
    double mTo;
};

std::string playerName(const ::testing::TestParamInfo<Kind>& kind) {
    return kindName(kind.param);
}

class LivePlayerStop : public LiveSound, public ::testing::WithParamInterface<Kind> {};

// Each player on the steady clock and the event loop's real waits, into the
// live output. Esc goes down far more than the output's latency before a
// note's end, after the next note's start has gone out, and is held across
// that end: what went ahead is taken back before the device renders it, so
// nothing of the next note is heard, not even its attack.
TEST_P(LivePlayerStop, NothingOfTheNextNoteIsHeardAfterEscHeldEarlyAcrossANotesEnd) {
    // Organ notes held legato: a fragment of the next would begin as the
    // stopped one releases.
    constexpr double kLength = 800 * kMs;
    const std::vector<int> pitches{60, 64, 67, 72, 67, 64};
    constexpr double kStopEnd = 3 * kLength;
    constexpr double kEscEarly = 600 * kMs;
    // Notes go out a second ahead, so the next one's start is out before Esc.
    constexpr double kLookAhead = kSecond;

    ToneTable rows(1);
    QList<qint32> keys{0};
    for (int pitch : pitches) {
        rows.push_back({QString::number(kLength, 'f', 0), QString::number(pitch)});
        keys.push_back(pitch - 36);
    }
    mOutput->setInstrument(kOrgan);
    mOutput->waitUntilLoaded();
    WatchedOutput output(*mOutput, mClock);
    FakeWindow window;
    ScriptedEsc esc(mClock, output, kStopEnd - kEscEarly, kStopEnd + 400 * kMs);
    DeadlineEventLoop loop(mClock);
    mPlayer player(output, PlayerContext{window, mClock, esc, loop, kLookAhead});
    player.velocity = 100;
    SteppingPlayer stepping(player);
    setToneRows(player, rows, keys);
    playAs(GetParam(), player, stepping, window);
    ASSERT_TRUE(output.lineStart()) << "the play sent its first note";
    const double line = *output.lineStart();
    EXPECT_TRUE(std::any_of(output.starts().begin(), output.starts().end(), [&](const auto& s) {
        return std::fabs(s.stamped - (line + kStopEnd)) < kMs &&
               s.sent < line + kStopEnd - kEscEarly;
    })) << "the next note's start went out before Esc was down";

    const Recording sound = recordedUntil(line + kStopEnd + kSecond);
    const long first = sound.firstAbove(kHeard, 0, sound.frames());
    ASSERT_GE(first, 0) << "the melody was heard";
    const long heardEnd = first + sound.framesIn(kStopEnd);
    const double level = sound.peak(first, heardEnd);
    EXPECT_GT(sound.peak(heardEnd - sound.framesIn(100 * kMs), heardEnd - sound.framesIn(30 * kMs)),
              level / 3)
        << "the stopped note sounded to its end";
    // The stopped note's own release falls below a fifth of the melody's
    // level within 30 ms; the next note's attack is above half of it at once.
    const long from = heardEnd + sound.framesIn(30 * kMs);
    const long to = heardEnd + sound.framesIn(kSecond);
    const long attack = sound.firstAbove(level / 5, from, to);
    long attackEnd = attack;
    for (long at = attack; at >= 0 && at < to; at += sound.framesIn(kMs))
        if (sound.peak(at, at + sound.framesIn(kMs)) >= level / 5)
            attackEnd = at;
    EXPECT_EQ(attack, -1) << "heard from " << milliseconds(sound.microsecondsIn(attack - heardEnd))
                          << " to " << milliseconds(sound.microsecondsIn(attackEnd - heardEnd))
                          << " after the stopped note's end, at up to "
                          << sound.peak(from, to) / level << " of the melody's level";
}

INSTANTIATE_TEST_SUITE_P(Players, LivePlayerStop,
                         ::testing::Values(Kind::Synchronous, Kind::Stepping), playerName);

TEST_F(LiveSound, TheDeviceClosesAfterTheLastNoteHasSoundedAndOpensForTheNext) {
    EXPECT_EQ(mServer->playingStreams(), 0) << "no sound device is open before a note";
    mOutput->setInstrument(kOrgan);
    ASSERT_TRUE(mOutput->waitUntilLoaded()) << "both notes sound on the organ";
    const std::vector<ScoreNote> note{{67, 0, 300 * kMs}};
    ScoreSender first(*mOutput, note);
    first.sendUntil(0);
    EXPECT_TRUE(mServer->waitForPlayingStreams(1, kWaitSeconds)) << "a note opens the device";
    first.sendUntil(note.back().end);
    ASSERT_TRUE(mServer->waitForPlayingStreams(0, kWaitSeconds))
        << "the device closes when all is quiet";
    const double closed = mClock.microseconds();

    Recording sound = recordedUntil(closed);
    const long heard = sound.firstAbove(kHeard, 0, sound.frames());
    ASSERT_GE(heard, 0) << "the note that opened the device was heard";
    const double level = sound.peak(heard, heard + sound.framesIn(300 * kMs));
    // The note's release died away before the device went: no sound was cut.
    const std::vector<Recording::Run> silences =
        sound.silentRuns(heard, sound.frames(), kDropoutFrames);
    ASSERT_FALSE(silences.empty()) << "silence follows the note";
    const long silence = silences.back().start;
    const double before = sound.peak(silence - sound.framesIn(5 * kMs), silence);
    EXPECT_LT(before, level / 50) << "the sound was cut "
                                  << milliseconds(sound.microsecondsIn(silence - heard))
                                  << " after the note's start, at " << before / level
                                  << " of its level";

    ScoreSender second(*mOutput, note);
    second.sendUntil(0);
    EXPECT_TRUE(mServer->waitForPlayingStreams(1, kWaitSeconds)) << "the next note opens it again";
    second.sendUntil(note.back().end);
    sound = recordedUntil(second.origin() + note.back().end);
    const long again = sound.firstAbove(kHeard, silence, sound.frames());
    ASSERT_GE(again, 0) << "the next note was heard";
    EXPECT_GT(sound.peak(again, again + sound.framesIn(300 * kMs)), level / 3);
}

// A server stalled as a play starts, as a hung or very busy one is: the
// output waits for it rather than play through another driver (ALSA's
// default device, which leads to the same server), and plays once it answers.
TEST_F(LiveSound, AServerSlowToAnswerIsWaitedForNotPlayedAround) {
    SoundLogLines log;
    mOutput->setInstrument(kOrgan);
    ASSERT_TRUE(mOutput->waitUntilLoaded());
    mServer->stall();
    // Held until the device has opened: a note still sounding then is heard.
    mOutput->playNote(67, 100, mClock.microseconds() + mOutput->leadInMicroseconds());
    const std::string waiting = log.next({"slow to answer", "sound through", "no sound device"});
    EXPECT_NE(waiting.find("slow to answer"), std::string::npos)
        << "the sound log said, the server stalled: " << waiting;
    mServer->resume();
    const std::string opened = log.next({"sound through", "no sound device"});
    EXPECT_NE(opened.find("sound through PulseAudio"), std::string::npos)
        << "the sound log said, the server going on: " << opened;
    EXPECT_TRUE(mServer->waitForPlayingStreams(1, kWaitSeconds))
        << "the note plays through the server";
    mOutput->playNote(67, 0, mClock.microseconds());
    // Its release recorded here, not at the start of the next case: the
    // recorder through PipeWire is a fifth of a second behind.
    const long now = mServer->recordedFrames();
    EXPECT_TRUE(mServer->waitForFrames(
        now + recording().framesIn(releaseMicroseconds(kOrgan) + kSecond), kWaitSeconds))
        << "the monitor goes on being recorded";
}

std::string SoundLogLines::next(const std::vector<std::string>& texts) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(kWaitSeconds);
    while (std::chrono::steady_clock::now() < end) {
        {
            std::lock_guard lock(mMutex);
            for (; mSeen < mLines.size(); ++mSeen)
                for (const std::string& text : texts)
                    if (mLines[mSeen].find(text) != std::string::npos)
                        return mLines[mSeen++];
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return {};
}

struct RestartCase {
    const char* name;
    // The note played before the restart, and when, from its start, the
    // server is restarted: while it sounds, or after it with the device
    // still open for the next.
    double noteLength;
    double restartAt;
};

void PrintTo(const RestartCase& c, std::ostream* os) {
    *os << c.name;
}

std::string restartName(const ::testing::TestParamInfo<RestartCase>& restartCase) {
    return restartCase.param.name;
}

class LiveRestart : public LiveSound, public ::testing::WithParamInterface<RestartCase> {
  protected:
    // Plays a note of 300 ms again and again, as a user presses play once
    // more, until one is heard (all but its last 50 ms, unbroken: not a
    // device's first chunk before it closes) in what was recorded from
    // frame `from` on: how many plays that took, 0 when none was heard within
    // kWaitSeconds. Each play waits for the device as a player does (ScoreSender).
    int playsUntilHeard(long from) const {
        const double giveUpAt = mClock.microseconds() + kWaitSeconds * kSecond;
        const std::vector<ScoreNote> note{{67, 0, 300 * kMs}};
        for (int plays = 1; mClock.microseconds() < giveUpAt; ++plays) {
            ScoreSender again(*mOutput, note);
            again.sendUntil(note.back().end);
            again.waitUntil(note.back().end + kOneBuffer);
            if (holdsASound(mServer->recording(from), 250 * kMs))
                return plays;
        }
        return 0;
    }

    // Whether the sound is heard for this long without a break, judged 10 ms at a time.
    static bool holdsASound(const Recording& sound, double length) {
        const long step = sound.framesIn(10 * kMs);
        long heard = 0;
        for (long at = 0; at + step <= sound.frames(); at += step) {
            heard = sound.peak(at, at + step) >= kHeard ? heard + step : 0;
            if (heard >= sound.framesIn(length))
                return true;
        }
        return false;
    }
};

// The sound server restarts (an update, a change of output) while the
// program is open: the device playing into it fails, and the first play
// after the server is back opens a new one and is heard.
TEST_P(LiveRestart, APlayAfterTheSoundServerRestartedIsHeard) {
    mOutput->setInstrument(kOrgan);
    ASSERT_TRUE(mOutput->waitUntilLoaded());
    const std::vector<ScoreNote> note{{60, 0, GetParam().noteLength}};
    ScoreSender first(*mOutput, note);
    first.sendUntil(GetParam().restartAt);
    first.waitUntil(GetParam().restartAt);
    ASSERT_EQ(mServer->playingStreams(), 1) << "the device plays into the server";

    ASSERT_TRUE(mServer->restart()) << mServer->whyNot().toStdString();
    first.sendUntil(note.back().end);
    EXPECT_EQ(playsUntilHeard(mServer->recordedFrames()), 1)
        << "plays until one was heard after the restart (0: none within " << kWaitSeconds << " s)";
}

INSTANTIATE_TEST_SUITE_P(Server, LiveRestart,
                         ::testing::Values(RestartCase{"BetweenTwoPlays", 300 * kMs,
                                                       300 * kMs + kOneBuffer},
                                           RestartCase{"DuringAPlay", 3 * kSecond, kSecond}),
                         restartName);

} // namespace
