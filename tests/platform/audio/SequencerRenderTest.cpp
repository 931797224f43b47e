// Notes stamped ahead go through FluidSynth's sequencer and start in the
// rendered sound at their time, to the synth's block of 64 frames.
#include "FluidSynthNoteOutput.h"
#include "SoundFontLocator.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr double kRate = 44100;
constexpr int kBlock = 64;

// The small uncompressed font loads fastest.
QString smallFont() {
    for (const QString& folder : soundfont::standardFolders()) {
        const QString path = QDir(folder).filePath(QStringLiteral("TimGM6mb.sf2"));
        if (QFileInfo::exists(path))
            return path;
    }
    return {};
}

FluidSynthOptions offline() {
    FluidSynthOptions options;
    options.audio = FluidSynthOptions::Audio::Offline;
    options.soundFontPath = smallFont();
    return options;
}

// The first frame from which the sound is no longer silent, or -1.
long onset(const std::vector<float>& sound, size_t from = 0) {
    for (size_t i = from; i < sound.size(); ++i)
        if (std::fabs(sound[i]) > 1e-6)
            return long(i);
    return -1;
}

long blockStart(double microseconds) {
    return long(std::floor(microseconds * kRate / 1e6 / kBlock)) * kBlock;
}

class SequencerRender : public ::testing::TestWithParam<double> {};

TEST_P(SequencerRender, ANoteStartsWithTheBlockThatHoldsItsTime) {
    const double at = GetParam();
    FluidSynthNoteOutput out(offline());
    ASSERT_TRUE(out.waitUntilLoaded()) << "TimGM6mb.sf2 loads";
    out.playNote(60, 100, at);
    out.playNote(60, 0, at + 100000);
    const std::vector<float> sound = out.render(int(kRate / 2));
    const long first = onset(sound);
    EXPECT_GE(first, blockStart(at));
    EXPECT_LT(first, blockStart(at) + kBlock);
}

INSTANTIATE_TEST_SUITE_P(Times, SequencerRender,
                         ::testing::Values(1452.0, 2000.0, 12345.6, 100000.0, 250022.7));

// A note at 100 ms that ends at 150 ms, with or without a second one at 300 ms
// taken back at 200 ms.
std::vector<float> renderWithdrawal(bool secondNote) {
    FluidSynthNoteOutput out(offline());
    EXPECT_TRUE(out.waitUntilLoaded());
    out.playNote(62, 100, 100000);
    out.playNote(62, 0, 150000);
    if (secondNote) {
        out.playNote(64, 100, 300000);
        out.withdrawNotesFrom(200000);
    }
    return out.render(int(kRate / 2));
}

TEST(SequencerWithdrawal, TakesBackOnlyTheStartsFromItsTime) {
    const std::vector<float> withdrawn = renderWithdrawal(true);
    EXPECT_GE(onset(withdrawn), blockStart(100000)) << "the earlier note still sounds";
    EXPECT_LT(onset(withdrawn), blockStart(100000) + kBlock);
    EXPECT_EQ(withdrawn, renderWithdrawal(false)) << "nothing of the later note is heard";
}

// The sound's level from one time to another, in microseconds.
double level(const std::vector<float>& sound, double from, double to) {
    double sum = 0;
    const size_t first = size_t(from * kRate / 1e6), last = size_t(to * kRate / 1e6);
    for (size_t i = first; i < last; ++i)
        sum += double(sound[i]) * sound[i];
    return std::sqrt(sum / double(last - first));
}

// A note repeated straight away: the end of the first and the start of the
// second share their time, and the second sounds for its whole length.
TEST(SequencerOrder, ARepeatedNoteSoundsAgainForItsWholeLength) {
    constexpr int kOrgan = 20; // sustains while held
    FluidSynthNoteOutput out(offline());
    ASSERT_TRUE(out.waitUntilLoaded());
    out.setInstrument(kOrgan);
    out.playNote(60, 100, 0);
    out.playNote(60, 0, 250000);
    out.playNote(60, 100, 250000);
    out.playNote(60, 0, 500000);
    const std::vector<float> sound = out.render(int(kRate * 0.75));
    const double first = level(sound, 100000, 200000);
    ASSERT_GT(first, 1e-3);
    EXPECT_GT(level(sound, 350000, 450000), first / 2);
    EXPECT_LT(level(sound, 650000, 750000), first / 10) << "and ends";
}

} // namespace
