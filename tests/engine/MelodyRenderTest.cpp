#include "EngineFakes.h"
#include "FluidSynthNoteOutput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace {

// Hands FluidSynth each call at its moment on the virtual clock: before a
// call it renders the sound of the time that has passed since the last one.
class RenderingOutput : public NoteOutput {
  public:
    RenderingOutput(FluidSynthNoteOutput& synth, const Clock& clock)
        : synth_(synth), clock_(clock) {}

    void setInstrument(int program) override {
        catchUp();
        synth_.setInstrument(program);
    }
    int instrument() const override { return synth_.instrument(); }
    void playNote(int note, int velocity) override {
        catchUp();
        synth_.playNote(note, velocity);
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
    std::vector<float> sound_;
    long frames_ = 0;
};

constexpr double kRate = 44100;
constexpr int kEighthFrames = 11025; // an eighth note at tempo 120
constexpr int kSkipAttack = 2800;    // past the attack and the breath of a flute
constexpr int kWindow = 8192;

FluidSynthOptions offline() {
    FluidSynthOptions options;
    options.audio = FluidSynthOptions::Audio::Offline;
    return options;
}

// The samples of note k (from 0) of a melody of eighths, past its attack.
std::vector<float> noteWindow(const std::vector<float>& sound, int k) {
    const auto from = sound.begin() + k * kEighthFrames + kSkipAttack;
    return {from, from + kWindow};
}

// The pitch, 150 to 900 Hz: the first lag at which the sound's difference
// from itself, against its mean over the shorter lags, falls clearly low
// (longer lags would give octaves below), refined by a parabola.
double pitch(const std::vector<float>& samples) {
    const size_t span = samples.size() / 2;
    const size_t longest = size_t(kRate / 150);
    std::vector<double> normalized(longest + 2, 1.0);
    double runningSum = 0;
    for (size_t lag = 1; lag < normalized.size(); ++lag) {
        double difference = 0;
        for (size_t i = 0; i < span; ++i) {
            const double step = double(samples[i]) - samples[i + lag];
            difference += step * step;
        }
        runningSum += difference;
        normalized[lag] = difference * double(lag) / runningSum;
    }
    size_t best = size_t(kRate / 900);
    for (size_t lag = best; lag <= longest; ++lag)
        if (normalized[lag] < normalized[best])
            best = lag;
    for (size_t lag = size_t(kRate / 900); lag < best; ++lag)
        if (normalized[lag] < 0.15 && normalized[lag] <= normalized[lag + 1]) {
            best = lag;
            break;
        }
    const double before = normalized[best - 1], at = normalized[best], after = normalized[best + 1];
    return kRate / (double(best) + (before - after) / (2 * (before - 2 * at + after)));
}

// Shares of the first eight harmonics of f: the colour of the sound.
std::vector<double> harmonics(const std::vector<float>& samples, double f) {
    std::vector<double> profile;
    double total = 0;
    for (int h = 1; h <= 8; ++h) {
        const double w = 2 * std::numbers::pi * f * h / kRate;
        double re = 0, im = 0;
        for (size_t i = 0; i < samples.size(); ++i) {
            re += samples[i] * std::cos(w * double(i));
            im += samples[i] * std::sin(w * double(i));
        }
        profile.push_back(std::hypot(re, im));
        total += profile.back();
    }
    for (double& share : profile)
        share /= total;
    return profile;
}

double distance(const std::vector<double>& a, const std::vector<double>& b) {
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i)
        sum += std::fabs(a[i] - b[i]);
    return sum;
}

// The melody as the engine plays it: parsed, then played on virtual time.
std::vector<float> renderMelody(FluidSynthNoteOutput& synth, int program) {
    EngineRig rig;
    RenderingOutput output(synth, rig.time);
    mPlayer player(output, rig.player.context());
    player.setInstrument(program);
    player.velocity = 100;
    player.tempo = 120;
    player.setRingToneText("::8c4,8e4,8g4");
    player.playTone();
    return output.finish(kEighthFrames);
}

// Middle C of a program, played straight into the synth.
std::vector<float> referenceMiddleC(FluidSynthNoteOutput& synth, int program) {
    synth.setInstrument(program);
    synth.playNote(60, 100);
    return synth.render(kEighthFrames);
}

constexpr int kPiano = 1;
constexpr int kFlute = 74;

// The sound font loads once per synth, on its own thread, so all four load at once.
class MelodyRender : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::vector<std::unique_ptr<FluidSynthNoteOutput>> synths;
        for (int i = 0; i < 4; ++i)
            synths.push_back(std::make_unique<FluidSynthNoteOutput>(offline()));
        for (auto& synth : synths)
            ASSERT_TRUE(synth->waitUntilLoaded()) << "the system's General MIDI font loads";
        pianoMelody = renderMelody(*synths[0], kPiano);
        fluteMelody = renderMelody(*synths[1], kFlute);
        pianoReference = referenceMiddleC(*synths[2], kPiano);
        fluteReference = referenceMiddleC(*synths[3], kFlute);
    }
    static inline std::vector<float> pianoMelody, fluteMelody, pianoReference, fluteReference;
};

TEST_F(MelodyRender, EachNoteSoundsAtItsPitch) {
    for (const auto* sound : {&pianoMelody, &fluteMelody}) {
        ASSERT_GE(sound->size(), size_t(4 * kEighthFrames));
        EXPECT_NEAR(pitch(noteWindow(*sound, 0)), 261.63, 261.63 * 0.02); // c4
        EXPECT_NEAR(pitch(noteWindow(*sound, 1)), 329.63, 329.63 * 0.02); // e4
        EXPECT_NEAR(pitch(noteWindow(*sound, 2)), 392.00, 392.00 * 0.02); // g4
    }
}

TEST_F(MelodyRender, TheChosenInstrumentIsTheOneHeard) {
    const auto colour = [](const std::vector<float>& sound) {
        return harmonics(noteWindow(sound, 0), 261.63);
    };
    ASSERT_GT(distance(colour(pianoReference), colour(fluteReference)), 0.2)
        << "the two programs sound apart";
    EXPECT_LT(distance(colour(pianoMelody), colour(pianoReference)), 0.05);
    EXPECT_GT(distance(colour(pianoMelody), colour(fluteReference)), 0.2);
    EXPECT_LT(distance(colour(fluteMelody), colour(fluteReference)), 0.05);
    EXPECT_GT(distance(colour(fluteMelody), colour(pianoReference)), 0.2);
}

} // namespace
