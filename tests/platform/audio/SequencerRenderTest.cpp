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

} // namespace
