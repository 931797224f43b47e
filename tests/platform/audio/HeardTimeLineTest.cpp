#include "HeardTimeLine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

constexpr double kRate = 44100;
constexpr int kChunk = 1024;
constexpr double kMs = 1000;

// A device whose frames are heard on a clock of its own, read noisily: a
// jitter of up to 2 ms either way, and one reading in ten late by up to 15 ms
// (the reading thread was kept waiting).
class NoisyDevice {
  public:
    explicit NoisyDevice(double partsPerMillionFast = 0) : mRatio(1 - partsPerMillionFast / 1e6) {}

    // When frame is truly heard.
    double heardAt(double frame) const { return mStart + mMoved + frame * 1e6 / kRate * mRatio; }
    double reading(double frame) {
        const double late = mChance(mRandom) < 0.1 ? mLate(mRandom) : 0;
        return heardAt(frame) + mJitter(mRandom) + late;
    }
    void stall(double microseconds) { mMoved += microseconds; }

  private:
    const double mStart = 5e6;
    const double mRatio;
    double mMoved = 0;
    std::mt19937 mRandom{2026};
    std::uniform_real_distribution<double> mJitter{-1 * kMs, 1 * kMs};
    std::uniform_real_distribution<double> mChance{0, 1};
    std::uniform_real_distribution<double> mLate{0, 15 * kMs};
};

// Reads the device every chunk from frame `from` for `chunks` chunks; the
// largest error of the line afterwards, at each chunk's first frame.
double follow(HeardTimeLine& line, NoisyDevice& device, long from, int chunks) {
    double worst = 0;
    for (int i = 0; i < chunks; ++i) {
        const double frame = double(from + long(i) * kChunk);
        line.observe(frame, device.reading(frame));
        worst = std::max(worst,
                         std::fabs(line.timeOf(frame + kChunk) - device.heardAt(frame + kChunk)));
    }
    return worst;
}

// A line started on a device without drift.
class HeardTimeLineTest : public ::testing::Test {
  protected:
    void SetUp() override { line.start(0, device.heardAt(0), kRate); }

    NoisyDevice device;
    HeardTimeLine line;
};

TEST_F(HeardTimeLineTest, NoisyReadingsDoNotMoveTheLine) {
    // Two minutes of buffers.
    EXPECT_LT(follow(line, device, 0, 5200), 1 * kMs);
}

TEST(HeardTimeLineDrift, ADriftingDeviceClockIsFollowed) {
    for (const double partsPerMillion : {-200.0, 100.0, 300.0}) {
        NoisyDevice device(partsPerMillion);
        HeardTimeLine line;
        line.start(0, device.heardAt(0), kRate);
        EXPECT_LT(follow(line, device, 0, 5200), 1.5 * kMs) << partsPerMillion << " ppm";
    }
}

// Started before the device said anything, the line takes its first word at
// once; started on its word, it waits for half a window as for a stall.
TEST(HeardTimeLineStart, AGuessedLineTakesTheDevicesFirstReadingAtOnce) {
    constexpr double kHeld = 1900 * kMs; // a sink resuming held the stream back
    for (const bool guessed : {true, false}) {
        HeardTimeLine line;
        if (guessed)
            line.startGuessed(0, 0, kRate);
        else
            line.start(0, 0, kRate);
        EXPECT_EQ(line.observe(0, std::numeric_limits<double>::quiet_NaN()), 0) << "not yet";
        EXPECT_NEAR(line.observe(kChunk, kHeld + kChunk * 1e6 / kRate), guessed ? kHeld : 0, 1e-6)
            << (guessed ? "guessed" : "told");
        EXPECT_NEAR(line.timeOf(0), guessed ? kHeld : 0, 1e-6);
        EXPECT_FALSE(line.guessed());
    }
}

TEST_F(HeardTimeLineTest, AStallMovesTheLineWithinHalfAWindowAndNoSooner) {
    follow(line, device, 0, 100);
    const double before = line.timeOf(100 * kChunk);
    device.stall(40 * kMs);
    line.observe(100 * kChunk, device.reading(100 * kChunk));
    EXPECT_DOUBLE_EQ(line.timeOf(100 * kChunk), before) << "one reading does not move it";
    follow(line, device, 101 * kChunk, 16);
    EXPECT_LT(follow(line, device, 117 * kChunk, 200), 1 * kMs);
}

TEST_F(HeardTimeLineTest, ReadingsThatTellNothingAreLeftOut) {
    follow(line, device, 0, 40);
    const double before = line.timeOf(40 * kChunk);
    // A queue that ran dry: no reading, then some that read ahead while it
    // catches up, fewer than half a window.
    for (int i = 40; i < 45; ++i)
        EXPECT_EQ(line.observe(i * kChunk, std::numeric_limits<double>::quiet_NaN()), 0);
    for (int i = 45; i < 53; ++i)
        line.observe(i * kChunk, device.heardAt(i * kChunk) + (53 - i) * 23 * kMs);
    EXPECT_NEAR(line.timeOf(40 * kChunk), before, 1 * kMs);
    EXPECT_LT(follow(line, device, 53 * kChunk, 100), 1 * kMs);
}

TEST_F(HeardTimeLineTest, StartingAgainForgetsTheReadings) {
    follow(line, device, 0, 40);
    line.start(0, 0, kRate);
    EXPECT_EQ(line.observe(kRate, 1e6), 0) << "one reading, on the line";
    EXPECT_DOUBLE_EQ(line.timeOf(kRate), 1e6);
}

TEST_F(HeardTimeLineTest, AStreamsFirstReadingsDoNotMoveTheLineAlone) {
    // A chunk off either way, as a stream that starts reads.
    for (const double off : {-23 * kMs, -23 * kMs, 22 * kMs, 22 * kMs})
        EXPECT_EQ(line.observe(0, device.heardAt(0) + off), 0);
    EXPECT_LT(follow(line, device, 0, 100), 1 * kMs);
}

} // namespace
