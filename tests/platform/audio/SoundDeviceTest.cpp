// The live output's device life and time line, through a sound device the
// test plays itself: its frames are pulled by the test, heard at the times
// the test says.
#include "SoundDevice.h"
#include "Rendering.h"
#include "SoundLogCapture.h"
#include "SteadyClock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <limits>
#include <mutex>
#include <thread>

namespace {

using namespace rendering;

// The outer limit of a wait for something a working output does at once.
constexpr auto kPatience = std::chrono::seconds(30);
constexpr int kChunk = 1024;

class TestDevices : public SoundDeviceOpener {
  public:
    // open() waits until release() when held. Each device's buffer is `buffer`.
    explicit TestDevices(bool held = false, double buffer = 0) : mHeld(held), mBuffer(buffer) {}

    std::unique_ptr<SoundDevice> open(SoundSource& source, double) override {
        std::unique_lock lock(mMutex);
        ++mOpenings;
        mChanged.notify_all();
        mChanged.wait(lock, [this] { return !mHeld; });
        if (mRefuse)
            return nullptr;
        mSource = &source;
        return std::make_unique<Device>(*this);
    }

    // The device playing loses its server, as in a restart of it.
    void breakDevice() {
        std::lock_guard lock(mMutex);
        mSource->deviceFailed();
    }
    void release(bool refuse) {
        std::lock_guard lock(mMutex);
        mHeld = false;
        mRefuse = refuse;
        mChanged.notify_all();
    }
    // Waits until the output has asked for a device this many times.
    bool waitForOpenings(int count) {
        std::unique_lock lock(mMutex);
        return mChanged.wait_for(lock, kPatience, [&] { return mOpenings >= count; });
    }
    bool waitUntilOpen(bool open) {
        std::unique_lock lock(mMutex);
        return mChanged.wait_for(lock, kPatience, [&] { return (mSource != nullptr) == open; });
    }
    // Plays a chunk whose first frame is heard at `heardAt`; false once the
    // output says all has sounded.
    bool pull(double heardAt, std::vector<float>& sound) {
        std::vector<float> left(kChunk), right(kChunk);
        std::lock_guard lock(mMutex);
        const bool more = mSource->render(left.data(), right.data(), kChunk, heardAt);
        sound.insert(sound.end(), left.begin(), left.end());
        return more;
    }

  private:
    struct Device : SoundDevice {
        explicit Device(TestDevices& devices) : mDevices(devices) {}
        ~Device() override {
            std::lock_guard lock(mDevices.mMutex);
            mDevices.mSource = nullptr;
            mDevices.mChanged.notify_all();
        }
        QString description() const override { return QStringLiteral("the test's device"); }
        double bufferMicroseconds() const override { return mDevices.mBuffer; }
        TestDevices& mDevices;
    };

    std::mutex mMutex;
    std::condition_variable mChanged;
    bool mHeld;
    const double mBuffer;
    bool mRefuse = false;
    int mOpenings = 0;
    SoundSource* mSource = nullptr;
};

// Devices that never play: each attempt to open one is counted, and either
// fails or gives a device whose server goes away at once.
class FailingDevices : public SoundDeviceOpener {
  public:
    explicit FailingDevices(bool opens) : mOpens(opens) {}

    std::unique_ptr<SoundDevice> open(SoundSource& source, double) override {
        {
            std::lock_guard lock(mMutex);
            ++mAttempts;
            mChanged.notify_all();
        }
        if (!mOpens)
            return nullptr;
        source.deviceFailed();
        return std::make_unique<Gone>();
    }

    int attempts() const {
        std::lock_guard lock(mMutex);
        return mAttempts;
    }
    bool waitForAttempts(int count) {
        std::unique_lock lock(mMutex);
        return mChanged.wait_for(lock, kPatience, [&] { return mAttempts >= count; });
    }

  private:
    struct Gone : SoundDevice {
        QString description() const override { return QStringLiteral("a device gone at once"); }
        double bufferMicroseconds() const override { return 0; }
    };

    const bool mOpens;
    mutable std::mutex mMutex;
    std::condition_variable mChanged;
    int mAttempts = 0;
};

// Virtual time, moved on by the test and read on the output's threads.
class TestClock : public Clock {
  public:
    double microseconds() const override { return mNow; }
    void set(double microseconds) { mNow = microseconds; }

  private:
    std::atomic<double> mNow{0};
};

FluidSynthOptions through(const std::shared_ptr<SoundDeviceOpener>& devices,
                          const std::shared_ptr<const Clock>& clock = nullptr) {
    FluidSynthOptions options = offline();
    options.audio = FluidSynthOptions::Audio::Live;
    options.devices = devices;
    options.clock = clock;
    return options;
}

double chunkTime(size_t chunk, double latency = 0) {
    return double(chunk) * kChunk * 1e6 / kRate + latency;
}

TEST(SoundDeviceTest, NoCallWaitsForADeviceThatIsSlowToOpen) {
    auto devices = std::make_shared<TestDevices>(/*held=*/true);
    FluidSynthNoteOutput out(through(devices));
    out.playNote(60, 100, 0);
    ASSERT_TRUE(devices->waitForOpenings(1));
    auto calls = std::async(std::launch::async, [&] {
        out.playNote(60, 0, 100000);
        out.playNote(62, 100, 100000);
        out.withdrawNotesFrom(100000);
        out.setInstrument(41);
        return out.instrument();
    });
    ASSERT_EQ(calls.wait_for(kPatience), std::future_status::ready)
        << "the calls came back while the device was still opening";
    EXPECT_EQ(calls.get(), 41);
    devices->release(/*refuse=*/true); // the server never answers: silence
    out.playNote(64, 100, 200000);
}

TEST(SoundDeviceTest, AQuitDoesNotWaitForADeviceThatIsSlowToOpen) {
    auto devices = std::make_shared<TestDevices>(/*held=*/true);
    auto out = std::make_unique<FluidSynthNoteOutput>(through(devices));
    out->playNote(60, 100, 0);
    ASSERT_TRUE(devices->waitForOpenings(1));
    auto quit = std::async(std::launch::async, [&] { out.reset(); });
    ASSERT_EQ(quit.wait_for(kPatience), std::future_status::ready)
        << "the output went while the device was still opening";
    devices->release(/*refuse=*/true); // the server answers after all
}

TEST(SoundDeviceTest, ALongNoteIsNotCutAndTheDeviceClosesAfterItsRelease) {
    auto devices = std::make_shared<TestDevices>();
    FluidSynthNoteOutput out(through(devices));
    out.setInstrument(kOrgan);
    ASSERT_TRUE(out.waitUntilLoaded());
    out.playNote(60, 100, 0);
    ASSERT_TRUE(devices->waitUntilOpen(true));
    std::vector<float> sound;
    // The end is sent just before its time, as a player sends it.
    size_t chunk = 0;
    for (; chunkTime(chunk) < 4900000; ++chunk)
        ASSERT_TRUE(devices->pull(chunkTime(chunk), sound)) << "still sounding at " << chunk;
    out.playNote(60, 0, 5000000);
    bool more = true;
    for (; more && chunk < size_t(kRate * 20 / kChunk); ++chunk)
        more = devices->pull(chunkTime(chunk), sound);
    EXPECT_FALSE(more) << "all has sounded";
    EXPECT_GT(level(sound, 4800000, 4990000), 1e-3) << "the note sounds to its end";
    EXPECT_LT(level(sound, 5500000, 6000000), 1e-4) << "and ends";
    EXPECT_GT(chunkTime(chunk), 6000000) << "the device stays open a second after the release";
    EXPECT_TRUE(devices->waitUntilOpen(false)) << "then it closes";

    out.playNote(62, 100, chunkTime(chunk) + 1e6);
    EXPECT_TRUE(devices->waitUntilOpen(true)) << "and opens again for the next note";
}

// A note sent while a device plays is rendered into its next chunk, heard
// once the chunks before it have played: a play starts that much later. With
// no device, the one the note opens plays it first, heard as long after its
// opening as the last device's first frame was (a guess before any).
TEST(SoundDeviceTest, TheLeadInIsWhatTheDeviceHasYetToPlay) {
    auto devices = std::make_shared<TestDevices>();
    FluidSynthNoteOutput out(through(devices));
    ASSERT_TRUE(out.waitUntilLoaded());
    EXPECT_GT(out.leadInMicroseconds(), 0);
    const SteadyClock clock;
    const double sent = clock.microseconds();
    out.playNote(60, 100, sent);
    out.playNote(60, 0, sent);
    ASSERT_TRUE(devices->waitUntilOpen(true));
    const double firstHeardAt = clock.microseconds() + 100000;
    std::vector<float> sound;
    devices->pull(firstHeardAt, sound);
    const double before = clock.microseconds();
    const double playing = out.leadInMicroseconds();
    const double after = clock.microseconds();
    const double nextHeardAt = firstHeardAt + chunkTime(1);
    EXPECT_GE(playing, nextHeardAt - after);
    EXPECT_LE(playing, nextHeardAt - before);

    size_t chunk = 1;
    while (chunk < size_t(kRate * 20 / kChunk) &&
           devices->pull(firstHeardAt + chunkTime(chunk), sound))
        ++chunk;
    ASSERT_TRUE(devices->waitUntilOpen(false));
    // The device's opening began between the note and the first chunk.
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (out.leadInMicroseconds() > firstHeardAt - sent &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    const double closed = out.leadInMicroseconds();
    EXPECT_LE(closed, firstHeardAt - sent);
    EXPECT_GE(closed, 100000);

    // A device whose first frame was heard 2 s after it opened (a sink that
    // resumed slowly) does not hold a play back that long.
    out.playNote(62, 100, clock.microseconds());
    out.playNote(62, 0, clock.microseconds());
    ASSERT_TRUE(devices->waitUntilOpen(true));
    const double slowHeardAt = clock.microseconds() + 2e6;
    for (chunk = 0; chunk < size_t(kRate * 20 / kChunk) &&
                    devices->pull(slowHeardAt + chunkTime(chunk), sound);
         ++chunk) {
    }
    ASSERT_TRUE(devices->waitUntilOpen(false));
    const auto later = std::chrono::steady_clock::now() + kPatience;
    while (out.leadInMicroseconds() > 2e6 && std::chrono::steady_clock::now() < later)
        std::this_thread::yield();
    EXPECT_EQ(out.leadInMicroseconds(), 200000);
}

// However little the device holds when a note is sent, it may render its
// whole buffer before the next note comes: the output tells that buffer,
// and still tells it once the device has closed, for the next play.
TEST(SoundDeviceTest, TheOutputRendersAheadByItsDevicesBuffer) {
    constexpr double kBuffer = 743000;
    auto devices = std::make_shared<TestDevices>(/*held=*/false, kBuffer);
    FluidSynthNoteOutput out(through(devices));
    ASSERT_TRUE(out.waitUntilLoaded());
    EXPECT_EQ(out.bufferMicroseconds(), 0) << "no device has opened yet";
    out.playNote(60, 100, 0);
    out.playNote(60, 0, 0);
    ASSERT_TRUE(devices->waitUntilOpen(true));
    std::vector<float> sound;
    devices->pull(SteadyClock().microseconds() + 100000, sound);
    // Told once the opening has returned, which the device may play before.
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (out.bufferMicroseconds() != kBuffer && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    EXPECT_EQ(out.bufferMicroseconds(), kBuffer);
    for (size_t chunk = 1; chunk < size_t(kRate * 20 / kChunk) &&
                           devices->pull(SteadyClock().microseconds() + 100000, sound);
         ++chunk) {
    }
    ASSERT_TRUE(devices->waitUntilOpen(false));
    EXPECT_EQ(out.bufferMicroseconds(), kBuffer);
}

// A play about to start asks whether the device is ready: that opens it
// without a note, and it is ready once it has told when it plays, its
// lead-in then all of its latency (here a second, well past the guess a
// play would otherwise start with).
TEST(SoundDeviceTest, AskingOpensTheDeviceWhichIsReadyOnceItTellsWhenItPlays) {
    constexpr double kLatency = 1e6;
    auto devices = std::make_shared<TestDevices>();
    FluidSynthNoteOutput out(through(devices));
    ASSERT_TRUE(out.waitUntilLoaded());
    EXPECT_FALSE(out.deviceReady()) << "no device yet";
    ASSERT_TRUE(devices->waitUntilOpen(true)) << "asking opened one, without a note";
    EXPECT_FALSE(out.deviceReady()) << "it has not played yet";
    std::vector<float> sound;
    devices->pull(std::numeric_limits<double>::quiet_NaN(), sound);
    EXPECT_FALSE(out.deviceReady()) << "it cannot tell when it plays yet";

    const SteadyClock clock;
    const double heardAt = clock.microseconds() + kLatency;
    devices->pull(heardAt, sound);
    const double before = clock.microseconds();
    EXPECT_TRUE(out.deviceReady());
    const double leadIn = out.leadInMicroseconds();
    const double after = clock.microseconds();
    EXPECT_GE(leadIn, heardAt + chunkTime(1) - after);
    EXPECT_LE(leadIn, heardAt + chunkTime(1) - before);
}

// A device that cannot open does not hold a play back: the output plays
// silently.
TEST(SoundDeviceTest, ADeviceThatFailsToOpenLeavesTheOutputReady) {
    auto devices = std::make_shared<TestDevices>(/*held=*/true);
    FluidSynthNoteOutput out(through(devices));
    ASSERT_TRUE(out.waitUntilLoaded());
    EXPECT_FALSE(out.deviceReady());
    ASSERT_TRUE(devices->waitForOpenings(1));
    devices->release(/*refuse=*/true);
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!out.deviceReady() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    EXPECT_TRUE(out.deviceReady());
}

// The device says when each chunk is heard, 100 ms after it is rendered; a
// stall of 50 ms after the first half second pushes that later, and the
// notes after the output has followed it (within half a second) keep their
// time.
TEST(SoundDeviceTest, NotesAreHeardAtTheirTimeAfterAnUnderrun) {
    constexpr double kLatency = 100000, kUnderrun = 50000;
    const double noteAt[] = {300000, 1300000};
    auto devices = std::make_shared<TestDevices>();
    FluidSynthNoteOutput out(through(devices));
    out.setInstrument(kOrgan);
    ASSERT_TRUE(out.waitUntilLoaded());
    for (double at : noteAt) {
        out.playNote(60, 100, at);
        out.playNote(60, 0, at + 100000);
    }
    ASSERT_TRUE(devices->waitUntilOpen(true));
    std::vector<float> sound;
    size_t chunk = 0;
    for (; chunkTime(chunk) < 500000; ++chunk)
        devices->pull(chunkTime(chunk, kLatency), sound);
    for (; chunkTime(chunk) < 1700000; ++chunk)
        devices->pull(chunkTime(chunk, kLatency + kUnderrun), sound);
    const auto heardAt = [&](long frame, double late) {
        return double(frame) * 1e6 / kRate + kLatency + late;
    };
    // The attack's rise past a level, far above the first note's tail.
    const long first = onset(sound);
    const long firstRise = onset(sound, 0, 1e-2);
    const long secondRise = onset(sound, size_t(frameAt(600000)), 1e-2);
    ASSERT_GE(first, 0);
    ASSERT_GE(secondRise, 0);
    EXPECT_NEAR(heardAt(first, 0), noteAt[0], 1e6 * kBlock / kRate);
    EXPECT_NEAR(heardAt(secondRise, kUnderrun) - heardAt(firstRise, 0), noteAt[1] - noteAt[0],
                1e6 * kBlock / kRate);
}

// A device renders before it can tell when it plays; its first word then
// moves the line from the guess, and that is no stall. A stall it tells
// once it plays is, and the sound log says how long it was.
TEST(SoundDeviceTest, TheSoundLogTellsAStallButNotTheDevicesFirstWord) {
    constexpr double kLatency = 1e6, kStall = 50000;
    SoundLogCapture log;
    auto devices = std::make_shared<TestDevices>();
    FluidSynthNoteOutput out(through(devices));
    ASSERT_TRUE(out.waitUntilLoaded());
    EXPECT_FALSE(out.deviceReady()) << "asking opens the device";
    ASSERT_TRUE(devices->waitUntilOpen(true));
    std::vector<float> sound;
    devices->pull(std::numeric_limits<double>::quiet_NaN(), sound);
    const double heardFrom = SteadyClock().microseconds() + kLatency;
    size_t chunk = 1;
    for (; chunk < 40; ++chunk)
        devices->pull(heardFrom + chunkTime(chunk), sound);
    for (; chunk < 80; ++chunk)
        devices->pull(heardFrom + chunkTime(chunk, kStall), sound);
    const QStringList moves = log.messages().filter(QStringLiteral("off its time line"));
    ASSERT_EQ(moves.size(), 1) << moves.join(u'\n').toStdString();
    EXPECT_TRUE(moves.front().contains(QStringLiteral("moved 50.0 ms")))
        << moves.front().toStdString();
}

struct BreakCase {
    const char* name;
    // The note the device plays, and when (from its start) its server goes
    // away: after the note has ended, or while it sounds.
    double noteLength;
    double breakAt;
};

void PrintTo(const BreakCase& c, std::ostream* os) {
    *os << c.name;
}

class DeviceBreakTest : public ::testing::TestWithParam<BreakCase> {};

// The sound server restarted under a device that had played (an update, a
// crash): a new device opens at once, not after the pause kept for a server
// that is not there (time stands still here), and the next note is heard.
TEST_P(DeviceBreakTest, ADeviceThatBrokeAfterItPlayedOpensAgainAtOnce) {
    constexpr double kNextNote = 5e6, kLatency = 100000;
    auto devices = std::make_shared<TestDevices>();
    auto clock = std::make_shared<TestClock>();
    FluidSynthNoteOutput out(through(devices, clock));
    out.setInstrument(kOrgan);
    ASSERT_TRUE(out.waitUntilLoaded());
    out.playNote(60, 100, 0);
    out.playNote(60, 0, GetParam().noteLength);
    ASSERT_TRUE(devices->waitUntilOpen(true));
    std::vector<float> sound;
    for (size_t chunk = 0; chunkTime(chunk) < GetParam().breakAt; ++chunk)
        devices->pull(chunkTime(chunk), sound);
    ASSERT_GT(level(sound, 100000, 200000), 1e-3) << "the device played the note";
    devices->breakDevice();

    out.playNote(62, 100, kNextNote);
    out.playNote(62, 0, kNextNote + 300000);
    ASSERT_TRUE(devices->waitForOpenings(2)) << "a new device opened";
    ASSERT_TRUE(devices->waitUntilOpen(true));
    std::vector<float> again;
    const double firstHeardAt = kNextNote - kLatency;
    for (size_t chunk = 0; chunkTime(chunk) < 600000; ++chunk)
        devices->pull(firstHeardAt + chunkTime(chunk), again);
    EXPECT_GT(level(again, kLatency + 100000, kLatency + 250000), 1e-3)
        << "the next note was heard";
}

INSTANTIATE_TEST_SUITE_P(Server, DeviceBreakTest,
                         ::testing::Values(BreakCase{"BetweenTwoNotes", 300000, 600000},
                                           BreakCase{"DuringANote", 3e6, 600000}),
                         [](const ::testing::TestParamInfo<BreakCase>& c) {
                             return std::string(c.param.name);
                         });

struct FailureCase {
    const char* name;
    bool opens; // and then its server goes away
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class DeviceFailureTest : public ::testing::TestWithParam<FailureCase> {};

// A device that cannot play is tried again at a note once 10 s have passed,
// not at every note: the notes of a play going on silently meanwhile, one
// every millisecond, open no more devices than the time allows.
TEST_P(DeviceFailureTest, AFailedDeviceIsTriedAgainOnlyAfterAPause) {
    constexpr double kRetryAfter = 10e6;
    constexpr double kStretch = 300000;
    auto devices = std::make_shared<FailingDevices>(GetParam().opens);
    FluidSynthNoteOutput out(through(devices));
    ASSERT_TRUE(out.waitUntilLoaded());
    const SteadyClock clock;
    const double start = clock.microseconds();
    const auto playANote = [&] {
        out.playNote(60, 100, clock.microseconds());
        out.playNote(60, 0, clock.microseconds());
    };
    playANote();
    ASSERT_TRUE(devices->waitForAttempts(1));
    while (clock.microseconds() - start < kStretch) {
        playANote();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Counted before the time is read: no attempt after the count is allowed for.
    const int attempts = devices->attempts();
    const double elapsed = clock.microseconds() - start;
    EXPECT_LE(attempts, 1 + int(elapsed / kRetryAfter))
        << "in " << elapsed / 1000 << " ms of notes";
}

// The same on virtual time: a note before the pause has passed tries no
// device, the first note after it tries one.
TEST_P(DeviceFailureTest, AFailedDeviceIsTriedAgainAtTheFirstNoteAfterThePause) {
    struct Note {
        double at;    // seconds
        int attempts; // devices tried once it is played
    };
    auto devices = std::make_shared<FailingDevices>(GetParam().opens);
    auto clock = std::make_shared<TestClock>();
    FluidSynthNoteOutput out(through(devices, clock));
    ASSERT_TRUE(out.waitUntilLoaded());
    for (const Note note :
         {Note{0, 1}, Note{0.5, 1}, Note{9.9, 1}, Note{10, 2}, Note{19.9, 2}, Note{20, 3}}) {
        clock->set(note.at * 1e6);
        out.playNote(60, 100, clock->microseconds());
        out.playNote(60, 0, clock->microseconds());
        ASSERT_TRUE(devices->waitForAttempts(note.attempts))
            << "by the note at " << note.at << " s";
        // The attempt has failed once the output says it plays silently.
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (!out.deviceReady() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        EXPECT_EQ(devices->attempts(), note.attempts) << "by the note at " << note.at << " s";
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, DeviceFailureTest,
                         ::testing::Values(FailureCase{"ThatDoNotOpen", false},
                                           FailureCase{"WhoseServerGoesAway", true}),
                         [](const ::testing::TestParamInfo<FailureCase>& c) {
                             return std::string(c.param.name);
                         });

} // namespace
