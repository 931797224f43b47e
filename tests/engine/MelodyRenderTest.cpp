#include "EngineFakes.h"
#include "FluidSynthNoteOutput.h"
#include "SoundAnalysis.h"
#include "SoundFontLocator.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Hands FluidSynth each call at its moment on the virtual clock: before a
// call it renders the sound of the time that has passed since the last one.
// The virtual clock's 0 is the synth's time origin.
class RenderingOutput : public NoteOutput {
  public:
    RenderingOutput(FluidSynthNoteOutput& synth, const Clock& clock, double origin)
        : synth_(synth), clock_(clock), origin_(origin) {}

    void setInstrument(int program) override {
        catchUp();
        synth_.setInstrument(program);
    }
    int instrument() const override { return synth_.instrument(); }
    void playNote(int note, int velocity, double atMicroseconds) override {
        catchUp();
        synth_.playNote(note, velocity, origin_ + atMicroseconds);
    }
    void withdrawNotesFrom(double atMicroseconds) override {
        synth_.withdrawNotesFrom(origin_ + atMicroseconds);
    }
    // The whole sound, with a tail for the last release.
    std::vector<float> finish(int tailFrames) {
        catchUp();
        append(synth_.render(tailFrames));
        return sound_;
    }

  private:
    void catchUp() {
        const long target = std::lround(clock_.microseconds() * synth_.sampleRate() / 1e6);
        if (target > frames_)
            append(synth_.render(int(target - frames_)));
        frames_ = std::max(frames_, target);
    }
    void append(const std::vector<float>& part) {
        sound_.insert(sound_.end(), part.begin(), part.end());
    }

    FluidSynthNoteOutput& synth_;
    const Clock& clock_;
    const double origin_;
    std::vector<float> sound_;
    long frames_ = 0;
};

constexpr double kRate = 44100;
constexpr int kEighthFrames = 11025; // an eighth note at tempo 120
constexpr int kSkipAttack = 2800;    // past the attack and the breath of a flute
constexpr int kWindow = 8192;

// The uncompressed General MIDI font loads in a fraction of the time the
// compressed one takes; any font the system has will do otherwise.
FluidSynthOptions offline() {
    FluidSynthOptions options;
    options.audio = FluidSynthOptions::Audio::Offline;
    for (const QString& folder : soundfont::standardFolders())
        if (const QFileInfo font(QDir(folder).filePath("TimGM6mb.sf2")); font.isReadable()) {
            options.soundFontPath = font.filePath();
            break;
        }
    return options;
}

// The samples of note k (from 0) of a melody of eighths, past its attack.
std::vector<float> noteWindow(const std::vector<float>& sound, int k) {
    const auto from = sound.begin() + k * kEighthFrames + kSkipAttack;
    return {from, from + kWindow};
}

// The melody as the engine plays it: parsed, then played on virtual time from
// the synth's time origin on.
std::vector<float> renderMelody(FluidSynthNoteOutput& synth, int program, double origin) {
    EngineRig rig;
    RenderingOutput output(synth, rig.time, origin);
    mPlayer player(output, rig.player.context());
    player.setInstrument(program);
    player.velocity = 100;
    player.tempo = 120;
    player.setRingToneText("::8c4,8e4,8g4");
    player.playTone();
    return output.finish(kEighthFrames);
}

// Middle C of a program, played straight into the synth at its time origin.
std::vector<float> referenceMiddleC(FluidSynthNoteOutput& synth, int program, double origin) {
    synth.setInstrument(program);
    synth.playNote(60, 100, origin);
    auto sound = synth.render(kEighthFrames);
    synth.playNote(60, 0, origin + kEighthFrames * 1e6 / kRate);
    return sound;
}

constexpr int kPiano = 1;
constexpr int kFlute = 74;

// Long enough for a released note to die away before the next recording.
constexpr int kSilenceFrames = 2 * 44100;

// One synth, so the sound font loads once; the recordings follow one another.
class MelodyRender : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        FluidSynthNoteOutput synth(offline());
        ASSERT_TRUE(synth.waitUntilLoaded()) << "a General MIDI font loads";
        // The synth's time goes on from recording to recording.
        double rendered = 0;
        const auto recorded = [&](auto&& record) {
            auto sound = record(rendered * 1e6 / kRate);
            synth.render(kSilenceFrames);
            rendered += double(sound.size()) + kSilenceFrames;
            return sound;
        };
        pianoMelody = recorded([&](double at) { return renderMelody(synth, kPiano, at); });
        fluteMelody = recorded([&](double at) { return renderMelody(synth, kFlute, at); });
        pianoReference = recorded([&](double at) { return referenceMiddleC(synth, kPiano, at); });
        fluteReference = recorded([&](double at) { return referenceMiddleC(synth, kFlute, at); });
    }
    static inline std::vector<float> pianoMelody, fluteMelody, pianoReference, fluteReference;
};

TEST_F(MelodyRender, EachNoteSoundsAtItsPitch) {
    for (const auto* sound : {&pianoMelody, &fluteMelody}) {
        ASSERT_GE(sound->size(), size_t(4 * kEighthFrames));
        EXPECT_NEAR(audio::pitch(noteWindow(*sound, 0), kRate), 261.63, 261.63 * 0.02); // c4
        EXPECT_NEAR(audio::pitch(noteWindow(*sound, 1), kRate), 329.63, 329.63 * 0.02); // e4
        EXPECT_NEAR(audio::pitch(noteWindow(*sound, 2), kRate), 392.00, 392.00 * 0.02); // g4
    }
}

TEST_F(MelodyRender, TheChosenInstrumentIsTheOneHeard) {
    const auto colour = [](const std::vector<float>& sound) {
        return audio::harmonicProfile(noteWindow(sound, 0), kRate, 261.63);
    };
    ASSERT_GT(audio::distance(colour(pianoReference), colour(fluteReference)), 0.2)
        << "the two programs sound apart";
    EXPECT_LT(audio::distance(colour(pianoMelody), colour(pianoReference)), 0.05);
    EXPECT_GT(audio::distance(colour(pianoMelody), colour(fluteReference)), 0.2);
    EXPECT_LT(audio::distance(colour(fluteMelody), colour(fluteReference)), 0.05);
    EXPECT_GT(audio::distance(colour(fluteMelody), colour(pianoReference)), 0.2);
}

} // namespace
