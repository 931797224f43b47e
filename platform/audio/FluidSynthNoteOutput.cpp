#include "FluidSynthNoteOutput.h"

#include "PendingNotes.h"
#include "SoundFontLocator.h"
#include "SteadyClock.h"

#include <QFile>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <limits>
#include <mutex>
#include <thread>
#include <utility>

#include <fluidsynth.h>

#ifdef CANTIVEL_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

namespace {

constexpr int kChannel = 0;
constexpr double kGain = 0.7;
// Notes are timed by the sequencer, not by the audio period, so the buffer is
// as large as clean sound needs and no larger, as the lit key runs ahead of
// the sound by the buffer: beside 20 and 40 busy threads two periods of 1024
// frames lost 0 to 0.06 % of the audio, of 512 frames 0.2 to 1.4 %
// (tools/measure_sound.sh). The delay is 46 ms.
constexpr int kPeriodFrames = 1024;
constexpr int kPeriods = 2;
// FluidSynth renders in blocks of this many frames, and sequencer events take
// effect at the start of a block.
constexpr int kBlockFrames = 64;
// The sound device closes when this long has passed since the last note's time.
constexpr double kIdleMicroseconds = 3e6;

#ifdef __APPLE__
const char* const kDrivers[] = {"coreaudio"};
#else
// PulseAudio serves PipeWire desktops too; ALSA is for the rest. JACK is left
// out: opening it can start a JACK server.
const char* const kDrivers[] = {"pulseaudio", "alsa"};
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
    struct Start {
        unsigned int tick;
        double at;
        int note, velocity;
    };

    explicit Impl(const FluidSynthOptions& o) : options(o) {}
    ~Impl();

    bool live() const { return options.audio == FluidSynthOptions::Audio::Live; }
    // On the loader thread: the synth, then its sound font.
    void start();
    bool makeSynth();
    void load();
    void startHeldNotes();
    // Live: opens the sound device unless it is open or failed before, or
    // marks it wanted while the synth is still being made.
    void openAudio();
    // Live, on its own thread: closes the sound device once all is quiet.
    void closeWhenIdle();
    // The sequencer time at which a note stamped at this moment sounds.
    unsigned int tickFor(double atMicroseconds) const;
    void send(int note, int velocity, double atMicroseconds);

    const FluidSynthOptions options;
    // Made on the loader thread and set under the mutex; fixed from then on.
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    fluid_sequencer_t* sequencer = nullptr;
    fluid_seq_id_t synthClient = -1;
    fluid_audio_driver_t* driver = nullptr;
    SteadyClock clock;
    std::thread loader;
    std::thread idler;

    std::mutex mutex;
    std::condition_variable loadEnded;
    std::condition_variable noteCame;
    State state = State::Loading;
    int program = 1;
    PendingNotes pending;
    bool audioWanted = false;
    bool audioFailed = false;
    bool audioTold = false;
    bool closing = false;
    double lastNoteAt = -std::numeric_limits<double>::infinity();
    // Live: the frame of the synth's time that the clock's anchor moment maps to.
    double anchorMicroseconds = 0;
    double anchorFrame = 0;
    // Note starts sent ahead and not yet played, so they can be taken back.
    std::vector<Start> starts;
};

FluidSynthNoteOutput::Impl::~Impl() {
    if (sequencer)
        delete_fluid_sequencer(sequencer);
    if (synth)
        delete_fluid_synth(synth);
    delete_fluid_settings(settings);
}

void FluidSynthNoteOutput::Impl::start() {
    if (makeSynth())
        load();
}

// Making the synth takes milliseconds (its tables, the sample loaders), so it
// is made here rather than while the window that plays it is being built.
bool FluidSynthNoteOutput::Impl::makeSynth() {
    fluid_settings_t* madeSettings = new_fluid_settings();
    fluid_settings_setnum(madeSettings, "synth.sample-rate", options.sampleRate);
    fluid_settings_setnum(madeSettings, "synth.gain", kGain);
    // Decoding every sample of a compressed font takes seconds: read only
    // those of the instruments in use, when they come into use.
    fluid_settings_setint(madeSettings, "synth.dynamic-sample-loading", 1);
    fluid_settings_setint(madeSettings, "audio.period-size", kPeriodFrames);
    fluid_settings_setint(madeSettings, "audio.periods", kPeriods);
    fluid_synth_t* madeSynth = new_fluid_synth(madeSettings);
    fluid_sequencer_t* madeSequencer = nullptr;
    fluid_seq_id_t client = -1;
    if (madeSynth) {
        // Registered before anything renders, so sequencer time counts from
        // the synth's first frame.
        madeSequencer = new_fluid_sequencer2(0);
        client = fluid_sequencer_register_fluidsynth(madeSequencer, madeSynth);
    } else {
        tellUser(QStringLiteral("cannot start the synthesizer; playing silently"));
    }

    std::lock_guard lock(mutex);
    settings = madeSettings;
    synth = madeSynth;
    sequencer = madeSequencer;
    synthClient = client;
    if (!synth) {
        state = State::Silent;
        loadEnded.notify_all();
        return false;
    }
    // A note asked for meanwhile opens the sound device now.
    if (std::exchange(audioWanted, false) && !closing) {
        openAudio();
        noteCame.notify_all();
    }
    return true;
}

void FluidSynthNoteOutput::Impl::load() {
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
    loadEnded.notify_all();
}

void FluidSynthNoteOutput::Impl::startHeldNotes() {
    fluid_synth_program_change(synth, kChannel, program - 1);
    for (const PendingNotes::Held& held : pending.take())
        fluid_synth_noteon(synth, kChannel, held.note, held.velocity);
}

void FluidSynthNoteOutput::Impl::openAudio() {
    if (driver || audioFailed)
        return;
    if (!synth) {
        audioWanted = true;
        return;
    }
    for (const char* name : kDrivers) {
        fluid_settings_setstr(settings, "audio.driver", name);
        driver = new_fluid_audio_driver(settings, synth);
        if (!driver)
            continue;
        // A note stamped now is heard one buffer from now: its frame is
        // rendered before the device asks for it.
        anchorMicroseconds = clock.microseconds();
        anchorFrame = double(fluid_sequencer_get_tick(sequencer)) * options.sampleRate / 1000 +
                      kPeriodFrames * kPeriods;
        if (!audioTold)
            tellUser(QStringLiteral("sound through %1, %2 periods of %3 frames")
                         .arg(QLatin1String(name))
                         .arg(kPeriods)
                         .arg(kPeriodFrames));
        audioTold = true;
        return;
    }
    audioFailed = true;
    tellUser(QStringLiteral("no sound device found; playing silently"));
}

void FluidSynthNoteOutput::Impl::closeWhenIdle() {
    std::unique_lock lock(mutex);
    while (!closing) {
        if (!driver) {
            noteCame.wait(lock);
            continue;
        }
        const double quietFor = lastNoteAt + kIdleMicroseconds - clock.microseconds();
        if (quietFor <= 0) {
            delete_fluid_audio_driver(driver);
            driver = nullptr;
            continue;
        }
        noteCame.wait_for(lock, std::chrono::duration<double, std::micro>(quietFor));
    }
}

unsigned int FluidSynthNoteOutput::Impl::tickFor(double atMicroseconds) const {
    const double rate = options.sampleRate;
    const double frame = live() ? anchorFrame + (atMicroseconds - anchorMicroseconds) * rate / 1e6
                                : atMicroseconds * rate / 1e6;
    // The sequencer counts whole milliseconds of rendered frames and runs at
    // the start of each block, and a note it plays there sounds from the next
    // block on: so it is sent for the block before the one that holds the
    // frame, at the first millisecond reached exactly at that block's start.
    const double block = std::floor(std::max(frame / kBlockFrames - 1, 0.0)) * kBlockFrames;
    return static_cast<unsigned int>(static_cast<long>(1000.0 * block / rate));
}

void FluidSynthNoteOutput::Impl::send(int note, int velocity, double atMicroseconds) {
    const unsigned int tick = tickFor(atMicroseconds);
    fluid_event_t* event = new_fluid_event();
    fluid_event_set_source(event, -1);
    fluid_event_set_dest(event, synthClient);
    if (velocity > 0)
        fluid_event_noteon(event, kChannel, short(note), short(velocity));
    else
        fluid_event_noteoff(event, kChannel, short(note));
    fluid_sequencer_send_at(sequencer, event, tick, 1);
    delete_fluid_event(event);

    const unsigned int now = fluid_sequencer_get_tick(sequencer);
    std::erase_if(starts, [now](const Start& s) { return s.tick < now; });
    if (velocity > 0)
        starts.push_back({tick, atMicroseconds, note, velocity});
}

FluidSynthNoteOutput::FluidSynthNoteOutput(const FluidSynthOptions& options)
    : d(std::make_shared<Impl>(options)) {
    silenceLibraries();
    d->loader = std::thread([impl = d] { impl->start(); });
    if (d->live())
        d->idler = std::thread([impl = d.get()] { impl->closeWhenIdle(); });
}

FluidSynthNoteOutput::~FluidSynthNoteOutput() {
    {
        std::lock_guard lock(d->mutex);
        d->closing = true;
    }
    d->noteCame.notify_all();
    if (d->idler.joinable())
        d->idler.join();
    if (d->driver)
        delete_fluid_audio_driver(d->driver);
    d->driver = nullptr;
    // A quit does not wait for the font: the loader keeps the synth alive and
    // releases it when it is done, unless the program has ended by then.
    std::unique_lock lock(d->mutex);
    const bool loading = d->state == Impl::State::Loading;
    lock.unlock();
    if (d->loader.joinable()) {
        if (loading)
            d->loader.detach();
        else
            d->loader.join();
    }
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

void FluidSynthNoteOutput::playNote(int note, int velocity, double atMicroseconds) {
    if (note < 0 || note > 127)
        return;
    velocity = std::clamp(velocity, 0, 127);
    std::lock_guard lock(d->mutex);
    if (d->state == Impl::State::Silent)
        return;
    if (d->live()) {
        d->openAudio();
        if (!d->driver && !d->audioWanted)
            return;
        d->lastNoteAt = std::max(d->lastNoteAt, atMicroseconds);
        d->noteCame.notify_all();
    }
    if (d->state == Impl::State::Loading)
        d->pending.playNote(note, velocity);
    else
        d->send(note, velocity, atMicroseconds);
}

void FluidSynthNoteOutput::withdrawNotesFrom(double atMicroseconds) {
    std::lock_guard lock(d->mutex);
    // While the font loads, the only note still held is the one sent ahead.
    if (d->state == Impl::State::Loading)
        d->pending.take();
    if (!d->sequencer)
        return;
    // The sequencer takes back by kind only: all starts go, the earlier ones
    // not yet played are sent again.
    fluid_sequencer_remove_events(d->sequencer, -1, d->synthClient, FLUID_SEQ_NOTEON);
    std::vector<Impl::Start> kept;
    for (const Impl::Start& s : std::exchange(d->starts, {}))
        if (s.at < atMicroseconds)
            kept.push_back(s);
    for (const Impl::Start& s : kept)
        d->send(s.note, s.velocity, s.at);
}

bool FluidSynthNoteOutput::waitUntilLoaded() {
    std::unique_lock lock(d->mutex);
    d->loadEnded.wait(lock, [this] { return d->state != Impl::State::Loading; });
    return d->state == Impl::State::Ready;
}

std::vector<float> FluidSynthNoteOutput::render(int frames) {
    if (d->live() || frames <= 0)
        return {};
    waitUntilLoaded();
    if (!d->synth)
        return {};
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
