#include "FluidSynthNoteOutput.h"

#include "DeviceRetryPace.h"
#include "FluidSynthLibrary.h"
#include "HeardTimeLine.h"
#include "NoteSchedule.h"
#include "SoundDevice.h"
#include "SoundFontLocator.h"
#include "SoundLog.h"
#include "SteadyClock.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace {

constexpr int kChannel = 0;
constexpr double kGain = 0.7;
// FluidSynth renders in blocks of this many frames; a note starts with a block.
constexpr int kBlockFrames = 64;
// The device closes after this long of silence once all notes have ended and
// released: the pause between two plays (2 s, less the next play's lead-in)
// keeps it open, so the next play's first note needs no new opening.
constexpr double kIdleSeconds = 3;
// A move of the time line larger than this is a stall of the device's, and
// goes into the sound log; smaller ones follow its clock's drift.
constexpr double kStallMicroseconds = 5000;
// A note start that comes more than a block after its time goes into the
// sound log.
constexpr double kLateMicroseconds = 1e6 * kBlockFrames / 44100.0;
// Until a device has opened once, how long from its opening to its first
// frame heard is taken to be: a device that plays sooner plays the first note
// at its time all the same, one that plays later plays it that much late.
constexpr double kFirstOpeningMicroseconds = 50000;
// A play waits no longer than this for a device to open: one that took longer
// (a sink that resumed slowly) plays its first note that much late instead.
constexpr double kLongestOpeningLeadIn = 200000;

} // namespace

// Threads:
// - the caller's (the interface thread): playNote, withdrawNotesFrom,
//   setInstrument only queue or change what `mutex` guards; they never wait
//   on the sound server or the font; it alone starts and joins the loader;
// - the loader: makes the synth, loads a font, then reads the samples of
//   each instrument chosen (outside the lock: tens of milliseconds) until
//   the output closes;
// - live, the device thread (runDevice): opens the sound device when a note
//   is queued or a play asks for it (deviceReady), closes it once render()
//   has said all is quiet;
// - live, the device's own thread calls render(); offline, render()'s caller.
// `mutex` guards the fields under it. The render fields below are touched by
// one rendering thread at a time: the device thread resets them only while
// no device is open.
struct FluidSynthNoteOutput::Impl : SoundSource, std::enable_shared_from_this<Impl> {
    enum class State { Loading, Ready, Silent };

    explicit Impl(const FluidSynthOptions& o)
        : options(o), devices(o.devices ? o.devices : systemSoundDevices()),
          clock(o.clock ? o.clock : std::make_shared<SteadyClock>()) {}
    ~Impl() override;

    bool live() const { return options.audio == FluidSynthOptions::Audio::Live; }
    // Unless it has started; on the caller's thread.
    void startLoading();
    // On the loader thread: the synth, its sound font, then each instrument chosen.
    void start();
    bool makeSynth();
    bool load();
    bool loadFont(const QString& path);
    void readInstruments();
    // Under the mutex: a note sent now sounds on the chosen instrument, or
    // nothing will ever sound.
    bool instrumentReady() const {
        return state == State::Silent || (state == State::Ready && appliedProgram == program);
    }
    void runDevice();
    // Under the mutex: a device that failed is not to be tried again yet.
    bool resting() const { return !retryPace.mayOpen(clock->microseconds()); }
    // Under the mutex; `played`: the device had told when it plays.
    void deviceHasFailed(bool played);

    bool render(float* left, float* right, int frames, double heardAtMicroseconds) override;
    void deviceFailed() override;
    // Into the synth's block heard from heardAtMicroseconds.
    void play(const std::vector<NoteSchedule::Event>& events, double heardAtMicroseconds);

    const FluidSynthOptions options;
    const std::shared_ptr<SoundDeviceOpener> devices;
    const std::shared_ptr<const Clock> clock;
    // Loaded and made on the loader thread and set under the mutex; fixed
    // from then on.
    const FluidSynthLibrary* fluid = nullptr;
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    std::thread loader;
    std::thread deviceThread;

    std::mutex mutex;
    std::condition_variable changed;
    // Loading until the first instrument chosen has been read.
    State state = State::Loading;
    int program = 1;
    // The program whose samples were read last, 0 before any; the loader
    // reads a new one outside the lock.
    int appliedProgram = 0;
    bool reading = false;
    NoteSchedule schedule;
    bool closing = false;
    // The device thread waits on the sound server to open the device.
    bool opening = false;
    // A play waits for a device: it opens without a note.
    bool deviceWanted = false;
    // render() found nothing sounding and nothing to come.
    bool quiet = false;
    bool deviceBroke = false;
    DeviceRetryPace retryPace;
    // Live, while a device plays: when the next frame render() makes is
    // heard, and whether the device has said so (rather than its first frame
    // taken to be heard at once).
    std::optional<double> nextFrameHeardAt;
    bool heardTimeTold = false;
    // Live: when the device thread began opening the last device, and how
    // long from then its first frame took to be heard.
    double openedAt = 0;
    double openingTook = kFirstOpeningMicroseconds;
    // Live: the buffer of the device that opened last.
    double deviceBuffer = 0;

    // Render fields: the frames rendered, the synth's own frames (its blocks
    // count from its first frame), when each frame is heard, and the
    // device's first frame, whose time tells openingTook once the device has
    // said it.
    double frames = 0;
    long synthFrames = 0;
    HeardTimeLine timeLine;
    double deviceFirstFrame = 0;
    bool openingMeasured = false;
    double quietFrames = 0;
};

FluidSynthNoteOutput::Impl::~Impl() {
    if (synth)
        fluid->delete_fluid_synth(synth);
    if (settings)
        fluid->delete_fluid_settings(settings);
}

void FluidSynthNoteOutput::Impl::startLoading() {
    if (!loader.joinable())
        loader = std::thread([impl = shared_from_this()] { impl->start(); });
}

void FluidSynthNoteOutput::Impl::start() {
    if (makeSynth() && load())
        readInstruments();
}

// Making the synth takes milliseconds (its tables, the sample loaders), so it
// is made here rather than while the window that plays it is being built.
bool FluidSynthNoteOutput::Impl::makeSynth() {
    const FluidSynthLibrary* library = fluidSynth();
    fluid_settings_t* madeSettings = library ? library->new_fluid_settings() : nullptr;
    fluid_synth_t* madeSynth = nullptr;
    if (madeSettings) {
        library->fluid_settings_setnum(madeSettings, "synth.sample-rate", options.sampleRate);
        library->fluid_settings_setnum(madeSettings, "synth.gain", kGain);
        // Decoding every sample of a compressed font takes seconds: read only
        // those of the instruments in use, when they come into use.
        library->fluid_settings_setint(madeSettings, "synth.dynamic-sample-loading", 1);
        madeSynth = library->new_fluid_synth(madeSettings);
    }
    if (!madeSynth)
        qCWarning(soundLog, "cannot start the synthesizer; playing silently");

    std::lock_guard lock(mutex);
    fluid = library;
    settings = madeSettings;
    synth = madeSynth;
    if (!synth) {
        state = State::Silent;
        schedule.clear();
        changed.notify_all();
    }
    return synth != nullptr;
}

// A damaged or foreign file among the fonts found (a download cut short, in
// the user's own folder, found first) gives way to the next.
bool FluidSynthNoteOutput::Impl::load() {
    const QStringList fonts = options.soundFontPath.isEmpty() ? soundfont::candidates()
                                                              : QStringList{options.soundFontPath};
    const bool loaded = std::any_of(fonts.begin(), fonts.end(),
                                    [this](const QString& path) { return loadFont(path); });
    if (fonts.isEmpty())
        qCWarning(soundLog, "no General MIDI sound font found; playing silently");
    else if (!loaded)
        qCWarning(soundLog, "no sound font could be loaded; playing silently");

    if (!loaded) {
        std::lock_guard lock(mutex);
        schedule.clear();
        state = State::Silent;
        changed.notify_all();
    }
    return loaded;
}

bool FluidSynthNoteOutput::Impl::loadFont(const QString& path) {
    const QByteArray file = QFile::encodeName(path);
    // The header check keeps other loaders from trying (and complaining about) a stray file.
    // No channel is given an instrument by the load: the chosen one's samples,
    // read next, are the only ones decoded (the piano's on every channel and
    // the drum kit's took as long again).
    const bool loaded = fluid->fluid_is_soundfont(file.constData()) &&
                        fluid->fluid_synth_sfload(synth, file.constData(), 0) != FLUID_FAILED;
    if (loaded)
        qCInfo(soundLog, "sound font %s", qPrintable(path));
    else
        qCWarning(soundLog, "cannot load the sound font %s", qPrintable(path));
    return loaded;
}

// Reading an instrument's samples takes tens of milliseconds (more beside a
// busy build): not on the interface thread, and not under the lock it takes
// for each note. Notes go on sounding on the instrument read before.
void FluidSynthNoteOutput::Impl::readInstruments() {
    std::unique_lock lock(mutex);
    while (true) {
        changed.wait(lock, [this] { return closing || appliedProgram != program; });
        if (closing)
            return;
        const int chosen = program;
        reading = true;
        lock.unlock();
        fluid->fluid_synth_program_change(synth, kChannel, chosen - 1);
        lock.lock();
        reading = false;
        appliedProgram = chosen;
        if (state == State::Loading)
            state = State::Ready;
        changed.notify_all();
    }
}

// The notes the synth had started end as soon as a device plays again. The
// notes queued are left to a device opened at once; for one that cannot play
// them yet (retryPace) they are dropped, so the play goes on silently.
void FluidSynthNoteOutput::Impl::deviceHasFailed(bool played) {
    const double now = clock->microseconds();
    if (played)
        retryPace.brokeAfterPlaying(now);
    else
        retryPace.failed(now);
    if (retryPace.mayOpen(now)) {
        schedule.endStarted();
        qCWarning(soundLog, "the sound device stopped playing; another opens at once");
    } else {
        schedule.withdrawFrom(-std::numeric_limits<double>::infinity());
        qCWarning(soundLog, "no sound device; playing silently");
    }
}

void FluidSynthNoteOutput::Impl::runDevice() {
    std::unique_lock lock(mutex);
    while (true) {
        changed.wait(lock, [this] {
            return closing ||
                   (state != State::Silent && (schedule.hasQueued() || deviceWanted) && !resting());
        });
        if (closing)
            return;
        // A new device starts a new time line.
        timeLine = {};
        openingMeasured = false;
        quiet = false;
        deviceBroke = false;
        quietFrames = 0;
        deviceWanted = false;
        opening = true;
        openedAt = clock->microseconds();
        lock.unlock();
        std::unique_ptr<SoundDevice> device = devices->open(*this, options.sampleRate);
        lock.lock();
        opening = false;
        if (closing) {
            lock.unlock();
            return; // the device, if any, closes here
        }
        if (!device) {
            deviceHasFailed(/*played=*/false);
            continue;
        }
        retryPace.opened();
        qCInfo(soundLog, "sound through %s", qPrintable(device->description()));
        deviceBuffer = device->bufferMicroseconds();
        changed.wait(lock, [this] {
            return closing || deviceBroke || state == State::Silent ||
                   (quiet && !schedule.hasQueued() && !schedule.hasStarted());
        });
        // One that has told when it plays has played: its server went away
        // (a restart), rather than refusing the stream.
        if (deviceBroke)
            deviceHasFailed(/*played=*/heardTimeTold);
        // Its thread renders under the lock.
        lock.unlock();
        device.reset();
        lock.lock();
        nextFrameHeardAt.reset();
        heardTimeTold = false;
    }
}

void FluidSynthNoteOutput::Impl::play(const std::vector<NoteSchedule::Event>& events,
                                      double heardAtMicroseconds) {
    for (const NoteSchedule::Event& e : events) {
        // Its key lit at its time; the sound comes this much after.
        if (e.velocity > 0 && heardAtMicroseconds - e.at > kLateMicroseconds)
            qCInfo(soundLog, "a note heard %.1f ms after its time",
                   (heardAtMicroseconds - e.at) / 1000);
        if (e.velocity > 0)
            fluid->fluid_synth_noteon(synth, kChannel, e.note, e.velocity);
        else
            fluid->fluid_synth_noteoff(synth, kChannel, e.note);
    }
}

bool FluidSynthNoteOutput::Impl::render(float* left, float* right, int count,
                                        double heardAtMicroseconds) {
    if (!timeLine.started()) {
        deviceFirstFrame = frames;
        // Until the device says when it plays, its first frame is taken to
        // be heard now.
        if (std::isfinite(heardAtMicroseconds))
            timeLine.start(frames, heardAtMicroseconds, options.sampleRate);
        else
            timeLine.startGuessed(frames, clock->microseconds(), options.sampleRate);
    } else {
        // The guess giving way to the device's word is no stall.
        const bool guessed = timeLine.guessed();
        const double moved = timeLine.observe(frames, heardAtMicroseconds);
        if (!guessed && std::fabs(moved) > kStallMicroseconds)
            qCInfo(soundLog,
                   "the sound moved %.1f ms off its time line (a stall); the notes to come "
                   "keep their time",
                   moved / 1000);
    }
    std::unique_lock lock(mutex, std::defer_lock);
    for (int done = 0; done < count;) {
        // Up to the end of the synth's block, so a note's start or end takes
        // effect with the block that holds its time.
        const int piece = std::min<int>(count - done, kBlockFrames - synthFrames % kBlockFrames);
        lock.lock();
        const bool ready = state == State::Ready;
        const std::vector<NoteSchedule::Event> due =
            ready ? schedule.takeDue(timeLine.timeOf(frames + piece), timeLine.timeOf(frames))
                  : std::vector<NoteSchedule::Event>();
        lock.unlock();
        if (ready) {
            play(due, timeLine.timeOf(frames));
            fluid->fluid_synth_write_float(synth, piece, left + done, 0, 1, right + done, 0, 1);
            synthFrames += piece;
        } else {
            std::fill_n(left + done, piece, 0.0f);
            std::fill_n(right + done, piece, 0.0f);
        }
        done += piece;
        frames += piece;
    }
    lock.lock();
    if (live()) {
        if (!openingMeasured && !timeLine.guessed()) {
            openingTook = std::max(0.0, timeLine.timeOf(deviceFirstFrame) - openedAt);
            openingMeasured = true;
        }
        nextFrameHeardAt = timeLine.timeOf(frames);
        heardTimeTold = !timeLine.guessed();
    }
    const bool silent =
        !schedule.hasQueued() && !schedule.hasStarted() &&
        (state != State::Ready || fluid->fluid_synth_get_active_voice_count(synth) == 0);
    quietFrames = silent ? quietFrames + count : 0;
    const bool wasQuiet = std::exchange(quiet, quietFrames >= kIdleSeconds * options.sampleRate);
    if (quiet && !wasQuiet)
        changed.notify_all();
    return !quiet;
}

void FluidSynthNoteOutput::Impl::deviceFailed() {
    std::lock_guard lock(mutex);
    deviceBroke = true;
    changed.notify_all();
}

FluidSynthNoteOutput::FluidSynthNoteOutput(const FluidSynthOptions& options)
    : d(std::make_shared<Impl>(options)) {
    if (!d->live())
        d->timeLine.start(0, 0, options.sampleRate); // frame 0 at time 0
    if (options.loading == FluidSynthOptions::Loading::AtOnce)
        startLoading();
    if (d->live())
        d->deviceThread = std::thread([impl = d] { impl->runDevice(); });
}

FluidSynthNoteOutput::~FluidSynthNoteOutput() {
    bool opening = false;
    {
        std::lock_guard lock(d->mutex);
        d->closing = true;
        opening = d->opening;
    }
    d->changed.notify_all();
    // Nor for a stalled sound server: the device thread keeps what it needs
    // alive and closes the device once the server lets it.
    if (opening)
        d->deviceThread.detach();
    else if (d->deviceThread.joinable())
        d->deviceThread.join();
    // A quit does not wait for the font or an instrument's samples: the
    // loader keeps the synth alive and releases it when it is done, unless
    // the program has ended by then.
    std::unique_lock lock(d->mutex);
    const bool busy = d->state == Impl::State::Loading || d->reading;
    lock.unlock();
    if (d->loader.joinable()) {
        if (busy)
            d->loader.detach();
        else
            d->loader.join();
    }
}

void FluidSynthNoteOutput::startLoading() {
    d->startLoading();
}

void FluidSynthNoteOutput::setInstrument(int program) {
    std::lock_guard lock(d->mutex);
    d->program = std::clamp(program, 1, 128);
    d->changed.notify_all();
}

int FluidSynthNoteOutput::instrument() const {
    std::lock_guard lock(d->mutex);
    return d->program;
}

void FluidSynthNoteOutput::playNote(int note, int velocity, double atMicroseconds) {
    if (note < 0 || note > 127)
        return;
    velocity = std::clamp(velocity, 0, 127);
    startLoading();
    std::lock_guard lock(d->mutex);
    if (d->state == Impl::State::Silent || (d->live() && d->resting()))
        return;
    d->schedule.add(note, velocity, atMicroseconds);
    d->changed.notify_all();
}

void FluidSynthNoteOutput::withdrawNotesFrom(double atMicroseconds) {
    std::lock_guard lock(d->mutex);
    d->schedule.withdrawFrom(atMicroseconds);
}

// A note sent now goes into the next frames render() makes; with no device
// playing, into the first frames of the device it opens, heard as long after
// as the last device's were.
double FluidSynthNoteOutput::leadInMicroseconds() const {
    std::lock_guard lock(d->mutex);
    if (!d->live())
        return 0;
    if (!d->nextFrameHeardAt)
        return std::min(d->openingTook, kLongestOpeningLeadIn);
    return std::max(0.0, *d->nextFrameHeardAt - d->clock->microseconds());
}

// Until the next device opens, the last one's: the play waits for it to open
// before it sends a note.
double FluidSynthNoteOutput::bufferMicroseconds() const {
    std::lock_guard lock(d->mutex);
    return d->deviceBuffer;
}

// Nothing to wait for without a device, or when none can play (silent).
bool FluidSynthNoteOutput::deviceReady() const {
    std::lock_guard lock(d->mutex);
    if (!d->live() || d->state == Impl::State::Silent || d->resting() || d->heardTimeTold)
        return true;
    if (!d->deviceWanted && !d->opening && !d->nextFrameHeardAt) {
        d->deviceWanted = true;
        d->changed.notify_all();
    }
    return false;
}

bool FluidSynthNoteOutput::instrumentReady() const {
    d->startLoading();
    std::lock_guard lock(d->mutex);
    return d->instrumentReady();
}

bool FluidSynthNoteOutput::cannotSound() const {
    std::lock_guard lock(d->mutex);
    return d->state == Impl::State::Silent;
}

bool FluidSynthNoteOutput::waitUntilLoaded() {
    startLoading();
    std::unique_lock lock(d->mutex);
    d->changed.wait(lock, [this] { return d->instrumentReady(); });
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
    d->render(left.data(), right.data(), frames, d->timeLine.timeOf(d->frames));
    for (size_t i = 0; i < left.size(); ++i)
        left[i] = (left[i] + right[i]) / 2;
    return left;
}

double FluidSynthNoteOutput::sampleRate() const {
    return d->options.sampleRate;
}
