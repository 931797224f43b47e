#include "FluidSynthNoteOutput.h"
#include "SoundAnalysis.h"
#include "SoundFontLocator.h"
#include "SoundLogCapture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

constexpr int kSecond = 44100;
constexpr double kMiddleC = 261.63;
// The synth's output is never exactly zero; this is far below hearing.
constexpr double kSilence = 1e-5;

double peak(const std::vector<float>& samples) {
    float loudest = 0;
    for (float s : samples)
        loudest = std::max(loudest, std::fabs(s));
    return loudest;
}

FluidSynthOptions offline(const QString& soundFont = {}) {
    FluidSynthOptions options;
    options.audio = FluidSynthOptions::Audio::Offline;
    options.soundFontPath = soundFont;
    return options;
}

// One second of middle C on program, started right after the output was made.
std::vector<float> middleC(int program) {
    FluidSynthNoteOutput out(offline());
    out.setInstrument(program);
    out.playNote(60, 100, 0);
    EXPECT_TRUE(out.waitUntilLoaded()) << "the system's General MIDI font loads";
    return out.render(kSecond);
}

TEST(FluidSynthNoteOutputTest, MiddleCSoundsAtItsPitch) {
    const std::vector<float> piano = middleC(1);
    ASSERT_EQ(piano.size(), size_t(kSecond));
    EXPECT_GT(peak(piano), 0.02) << "audible";
    EXPECT_LT(peak(piano), 1.0) << "not clipped";
    EXPECT_NEAR(audio::pitch(piano, kSecond), kMiddleC, kMiddleC * 0.02);
}

TEST(FluidSynthNoteOutputTest, TheChosenInstrumentIsHeard) {
    const std::vector<float> piano = middleC(1);
    const std::vector<float> violin = middleC(41);
    EXPECT_NEAR(audio::pitch(violin, kSecond), kMiddleC, kMiddleC * 0.02);
    const double between = audio::distance(audio::harmonicProfile(piano, kSecond, kMiddleC),
                                           audio::harmonicProfile(violin, kSecond, kMiddleC));
    const double again = audio::distance(audio::harmonicProfile(piano, kSecond, kMiddleC),
                                         audio::harmonicProfile(middleC(1), kSecond, kMiddleC));
    EXPECT_GT(between, 0.2);
    EXPECT_LT(again, 0.01) << "the same note on the same instrument sounds the same";
}

// The program's window loads the synth only once it is drawn: what is asked
// of the output before then is played once the font has loaded.
TEST(FluidSynthNoteOutputTest, LoadedLaterItPlaysWhatWasAskedBefore) {
    FluidSynthOptions options = offline();
    options.loading = FluidSynthOptions::Loading::Later;
    FluidSynthNoteOutput out(options);
    out.setInstrument(41);
    out.playNote(60, 100, 0);
    out.startLoading();
    out.startLoading(); // started once
    ASSERT_TRUE(out.waitUntilLoaded());
    const std::vector<float> violin = out.render(kSecond);
    EXPECT_NEAR(audio::pitch(violin, kSecond), kMiddleC, kMiddleC * 0.02);
    EXPECT_LT(audio::distance(audio::harmonicProfile(violin, kSecond, kMiddleC),
                              audio::harmonicProfile(middleC(41), kSecond, kMiddleC)),
              0.01)
        << "the instrument chosen before the load";
}

// The loader reads a newly chosen instrument's samples; what plays once they
// are read is that instrument, and the piano's notes before kept theirs.
TEST(FluidSynthNoteOutputTest, AnInstrumentChosenAfterTheLoadIsReadForTheNotesAfter) {
    FluidSynthNoteOutput out(offline());
    ASSERT_TRUE(out.waitUntilLoaded());
    out.playNote(60, 100, 0);
    const std::vector<float> piano = out.render(kSecond);
    out.playNote(60, 0, 1e6);
    out.setInstrument(41);
    ASSERT_TRUE(out.waitUntilLoaded());
    EXPECT_TRUE(out.instrumentReady());
    out.render(kSecond); // the piano's release
    out.playNote(60, 100, 2e6);
    const std::vector<float> violin = out.render(kSecond);
    const auto distanceTo = [](const std::vector<float>& sound, int program) {
        return audio::distance(audio::harmonicProfile(sound, kSecond, kMiddleC),
                               audio::harmonicProfile(middleC(program), kSecond, kMiddleC));
    };
    EXPECT_LT(distanceTo(piano, 1), 0.01);
    // The reverb and the vibrato's phase carry over from the second before.
    EXPECT_LT(distanceTo(violin, 41), 0.05);
    EXPECT_GT(distanceTo(violin, 1), 0.2);
}

TEST(FluidSynthNoteOutputTest, VelocityZeroEndsTheNote) {
    FluidSynthNoteOutput out(offline());
    ASSERT_TRUE(out.waitUntilLoaded());
    out.playNote(60, 100, 0);
    out.render(kSecond / 4);
    out.playNote(60, 0, 0);
    out.render(kSecond); // the release and the reverb's tail
    EXPECT_LT(peak(out.render(kSecond / 4)), kSilence);
}

TEST(FluidSynthNoteOutputTest, OutOfRangeValuesAreKeptInRange) {
    FluidSynthNoteOutput out(offline());
    EXPECT_EQ(out.instrument(), 1);
    out.setInstrument(0);
    EXPECT_EQ(out.instrument(), 1);
    out.setInstrument(300);
    EXPECT_EQ(out.instrument(), 128);
    out.setInstrument(1);
    ASSERT_TRUE(out.waitUntilLoaded());
    out.playNote(-1, 100, 0);
    out.playNote(128, 100, 0);
    EXPECT_LT(peak(out.render(kSecond / 4)), kSilence);
    out.playNote(60, 1000, 0); // loudest
    EXPECT_GT(peak(out.render(kSecond / 4)), 0.02);
}

// Each instrument's samples are decoded as it is chosen: the load reads the
// chosen one's alone, not the piano's for every channel, nor the drum kit's
// for the percussion channel, which took as long again.
class FontLoadTest : public ::testing::TestWithParam<int> {};

TEST_P(FontLoadTest, ReadsOnlyTheChosenInstrument) {
    SoundLogCapture log;
    {
        FluidSynthOptions options = offline();
        options.loading = FluidSynthOptions::Loading::Later;
        FluidSynthNoteOutput out(options);
        out.setInstrument(GetParam());
        ASSERT_TRUE(out.waitUntilLoaded());
    }
    static const QRegularExpression selected(
        QStringLiteral("Selected preset '(.*)' on channel (\\d+)"));
    QStringList presets;
    for (const QString& message : log.messages())
        if (const QRegularExpressionMatch match = selected.match(message); match.hasMatch())
            presets << match.captured(1) + u'@' + match.captured(2);
    EXPECT_EQ(presets.size(), 1) << presets.join(u", ").toStdString();
    EXPECT_TRUE(presets.value(0).endsWith(u"@0")) << "on the melody's channel";
}

INSTANTIATE_TEST_SUITE_P(Instruments, FontLoadTest, ::testing::Values(1, 41));

struct MissingFontCase {
    const char* title;
    const char* contents; // nullptr: no file at all
};

void PrintTo(const MissingFontCase& c, std::ostream* os) {
    *os << c.title;
}

class MissingFontTest : public ::testing::TestWithParam<MissingFontCase> {};

TEST_P(MissingFontTest, PlaysSilentlyWithoutAUsableFont) {
    QTemporaryDir dir;
    const QString path = dir.filePath("font.sf2");
    if (const char* contents = GetParam().contents) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }
    FluidSynthNoteOutput out(offline(path));
    out.setInstrument(41);
    out.playNote(60, 100, 0);
    EXPECT_FALSE(out.waitUntilLoaded());
    EXPECT_TRUE(out.cannotSound()) << "the window tells the user";
    EXPECT_EQ(out.instrument(), 41);
    EXPECT_LT(peak(out.render(kSecond / 10)), kSilence);
    out.playNote(60, 0, 0);
}

INSTANTIATE_TEST_SUITE_P(Fonts, MissingFontTest,
                         ::testing::Values(MissingFontCase{"missing", nullptr},
                                           MissingFontCase{"damaged", "RIFF\x10garbage"},
                                           MissingFontCase{"damaged after its header",
                                                           "RIFF    sfbkLIST    INFOjunk"},
                                           MissingFontCase{"empty", ""}));

// Stands in for the user's data folder (XDG_DATA_HOME) while it lives.
class UserDataFolder {
  public:
    explicit UserDataFolder(const QString& path)
        : mHad(qEnvironmentVariableIsSet("XDG_DATA_HOME")), mBefore(qgetenv("XDG_DATA_HOME")) {
        qputenv("XDG_DATA_HOME", QFile::encodeName(path));
    }
    ~UserDataFolder() {
        if (mHad)
            qputenv("XDG_DATA_HOME", mBefore);
        else
            qunsetenv("XDG_DATA_HOME");
    }

  private:
    bool mHad;
    QByteArray mBefore;
};

bool writeFile(const QString& path, const QByteArray& contents) {
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly) &&
           file.write(contents) == contents.size();
}

// The preferred font in each of the user's own folders, found before the
// system's: one cut short by a download, an empty one, one of random bytes.
// Each is tried, said in the sound log, and passed over for the system's.
TEST(FluidSynthNoteOutputTest, FontsThatDoNotLoadGiveWayToTheNextFound) {
    const QStringList systemFonts = soundfont::candidates();
    ASSERT_FALSE(systemFonts.isEmpty()) << "a General MIDI sound font is installed";
    QFile good(systemFonts.first());
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const QByteArray cutShort = good.read(64 * 1024);
    QByteArray noise(4096, '\0');
    std::mt19937 random(26);
    for (char& byte : noise)
        byte = char(random());

    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    const QStringList damaged{data.filePath("sounds/sf3/FluidR3Mono_GM.sf3"),
                              data.filePath("sounds/sf2/FluidR3Mono_GM.sf3"),
                              data.filePath("soundfonts/FluidR3Mono_GM.sf3")};
    ASSERT_TRUE(writeFile(damaged[0], cutShort));
    ASSERT_TRUE(writeFile(damaged[1], {}));
    ASSERT_TRUE(writeFile(damaged[2], noise));
    const UserDataFolder userData(data.path());
    ASSERT_EQ(soundfont::candidates().mid(0, 3), damaged) << "the damaged fonts come first";

    SoundLogCapture log;
    FluidSynthNoteOutput out(offline());
    out.playNote(60, 100, 0);
    ASSERT_TRUE(out.waitUntilLoaded()) << "a good font loads";
    EXPECT_FALSE(out.cannotSound());
    const std::vector<float> sound = out.render(kSecond);
    EXPECT_GT(peak(sound), 0.02);
    EXPECT_NEAR(audio::pitch(sound, kSecond), kMiddleC, kMiddleC * 0.02);

    const QStringList messages = log.messages();
    for (const QString& font : damaged)
        EXPECT_TRUE(messages.contains("cannot load the sound font " + font)) << font.toStdString();
    const QStringList loaded = messages.filter(QRegularExpression("^sound font "));
    ASSERT_EQ(loaded.size(), 1);
    EXPECT_FALSE(loaded.first().contains(data.path())) << loaded.first().toStdString();
}

TEST(FluidSynthNoteOutputTest, LiveOutputRendersNothingItself) {
    FluidSynthNoteOutput out;
    out.playNote(60, 100, 0);
    EXPECT_TRUE(out.render(kSecond / 10).empty());
    out.playNote(60, 0, 0);
}

} // namespace
