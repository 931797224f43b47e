#include "FluidSynthNoteOutput.h"

#include "PendingNotes.h"
#include "SoundFontLocator.h"

#include <QFile>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

#include <fluidsynth.h>

#ifdef CANTIVEL_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

namespace {

constexpr int kChannel = 0;
constexpr double kGain = 0.7;
// Notes sent to the synth sound on the next audio period, so keep it short.
constexpr int kPeriodFrames = 128;
constexpr int kPeriods = 3;

#ifdef __APPLE__
const char* const kDrivers[] = {"coreaudio"};
#else
const char* const kDrivers[] = {"pipewire", "pulseaudio", "alsa"};
#endif

void ignoreFluidMessage(int, const char*, void*) {}

#ifdef CANTIVEL_HAVE_ALSA
void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}
#endif

// Failed drivers and odd sound fonts are reported once, by us, not line by line.
void silenceLibraries() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (int level : {FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
            fluid_set_log_function(level, ignoreFluidMessage, nullptr);
#ifdef CANTIVEL_HAVE_ALSA
        snd_lib_error_set_handler(ignoreAlsaMessage);
#endif
    });
}

void tellUser(const QString& message) {
    std::fprintf(stderr, "cantivel: %s\n", message.toLocal8Bit().constData());
}

} // namespace

struct FluidSynthNoteOutput::Impl {
    enum class State { Loading, Ready, Silent };

    explicit Impl(const FluidSynthOptions& o) : options(o) {}

    void load();
    void startAudio();
    void startHeldNotes();

    const FluidSynthOptions options;
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    fluid_audio_driver_t* driver = nullptr;
    std::thread loader;

    std::mutex mutex;
    std::condition_variable loadEnded;
    State state = State::Loading;
    int program = 1;
    PendingNotes pending;
    // Set once, after the pending calls have reached the synth: from then on
    // notes go straight to it without taking the mutex.
    std::atomic<bool> ready{false};
};

void FluidSynthNoteOutput::Impl::load() {
    if (options.audio == FluidSynthOptions::Audio::Live)
        startAudio();
    const QString path =
        options.soundFontPath.isEmpty() ? soundfont::locate() : options.soundFontPath;
    const QByteArray file = QFile::encodeName(path);
    // The header check keeps other loaders from trying (and complaining about) a stray file.
    const bool loaded = !path.isEmpty() && fluid_is_soundfont(file.constData()) &&
                        fluid_synth_sfload(synth, file.constData(), 1) != FLUID_FAILED;
    if (path.isEmpty())
        tellUser(QStringLiteral("no General MIDI sound font found; playing silently"));
    else if (!loaded)
        tellUser(QStringLiteral("cannot load the sound font %1; playing silently").arg(path));

    std::lock_guard lock(mutex);
    if (loaded)
        startHeldNotes();
    state = loaded ? State::Ready : State::Silent;
    ready = loaded;
    loadEnded.notify_all();
}

void FluidSynthNoteOutput::Impl::startAudio() {
    for (const char* name : kDrivers) {
        fluid_settings_setstr(settings, "audio.driver", name);
        driver = new_fluid_audio_driver(settings, synth);
        if (driver)
            return;
    }
    tellUser(QStringLiteral("no sound device found; playing silently"));
}

void FluidSynthNoteOutput::Impl::startHeldNotes() {
    fluid_synth_program_change(synth, kChannel, program - 1);
    for (const PendingNotes::Held& held : pending.take())
        fluid_synth_noteon(synth, kChannel, held.note, held.velocity);
}

FluidSynthNoteOutput::FluidSynthNoteOutput(const FluidSynthOptions& options)
    : d(std::make_unique<Impl>(options)) {
    silenceLibraries();
    d->settings = new_fluid_settings();
    fluid_settings_setnum(d->settings, "synth.sample-rate", options.sampleRate);
    fluid_settings_setnum(d->settings, "synth.gain", kGain);
    fluid_settings_setint(d->settings, "audio.period-size", kPeriodFrames);
    fluid_settings_setint(d->settings, "audio.periods", kPeriods);
    d->synth = new_fluid_synth(d->settings);
    if (!d->synth) {
        tellUser(QStringLiteral("cannot start the synthesizer; playing silently"));
        d->state = Impl::State::Silent;
        return;
    }
    d->loader = std::thread([impl = d.get()] { impl->load(); });
}

FluidSynthNoteOutput::~FluidSynthNoteOutput() {
    if (d->loader.joinable())
        d->loader.join();
    if (d->driver)
        delete_fluid_audio_driver(d->driver);
    if (d->synth)
        delete_fluid_synth(d->synth);
    delete_fluid_settings(d->settings);
}

void FluidSynthNoteOutput::setInstrument(int program) {
    std::lock_guard lock(d->mutex);
    d->program = std::clamp(program, 1, 128);
    if (d->state == Impl::State::Ready)
        fluid_synth_program_change(d->synth, kChannel, d->program - 1);
}

int FluidSynthNoteOutput::instrument() const {
    std::lock_guard lock(d->mutex);
    return d->program;
}

void FluidSynthNoteOutput::playNote(int note, int velocity) {
    if (note < 0 || note > 127)
        return;
    velocity = std::clamp(velocity, 0, 127);
    if (!d->ready) {
        std::lock_guard lock(d->mutex);
        if (d->state == Impl::State::Loading)
            d->pending.playNote(note, velocity);
        if (d->state != Impl::State::Ready)
            return;
    }
    if (velocity > 0)
        fluid_synth_noteon(d->synth, kChannel, note, velocity);
    else
        fluid_synth_noteoff(d->synth, kChannel, note);
}

bool FluidSynthNoteOutput::waitUntilLoaded() {
    std::unique_lock lock(d->mutex);
    d->loadEnded.wait(lock, [this] { return d->state != Impl::State::Loading; });
    return d->state == Impl::State::Ready;
}

std::vector<float> FluidSynthNoteOutput::render(int frames) {
    if (d->options.audio != FluidSynthOptions::Audio::Offline || frames <= 0 || !d->synth)
        return {};
    waitUntilLoaded();
    std::vector<float> left(static_cast<size_t>(frames));
    std::vector<float> right(static_cast<size_t>(frames));
    fluid_synth_write_float(d->synth, frames, left.data(), 0, 1, right.data(), 0, 1);
    for (size_t i = 0; i < left.size(); ++i)
        left[i] = (left[i] + right[i]) / 2;
    return left;
}

double FluidSynthNoteOutput::sampleRate() const {
    return d->options.sampleRate;
}
