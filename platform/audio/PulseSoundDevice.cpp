#include "PulseSoundDevice.h"

#include "EarliestAnswers.h"
#include "ProcessingCycle.h"
#include "PulseLibrary.h"
#include "SoundLog.h"
#include "SteadyClock.h"
#include "TimingAnswers.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The library, loaded before any device is made (pulse::open).
const PulseLibrary& pa() {
    return *pulseLibrary();
}

// Rendered and written this much at a time (23 ms at 44.1 kHz), so the
// buffer (renderthread::raise) is topped up long before it runs dry.
constexpr int kChunkFrames = 1024;
constexpr size_t kFrameBytes = 2 * sizeof(float);
// PipeWire's processing cycle while the stream is open, forced on its whole
// graph. Every stream of the graph must be served within each cycle, however
// much of its buffer is queued: beside a busy build the server's own
// real-time threads were held up for up to 100 ms, and the graph then played
// a cycle of silence in the stream's stead. Cycles of 1024 or 2048 frames lost
// 0.1-1.1 % of a steady tone that way, cycles of 4096 frames (93 ms) nothing.
// The frames written are heard 186-279 ms later then, within the notes'
// look-ahead.
constexpr const char* kPipeWireCycleFrames = "4096";
// A server that has not let the stream play by then is slow (stalled, or
// busy): the sound log says so once, and the stream waits for it all the
// same, off the interface thread. One that never took the connection is not
// there, and another driver may play.
constexpr pa_usec_t kSlowMicroseconds = 5 * PA_USEC_PER_SEC;
// A server's answer on where it plays is stamped up to this long after it
// looked; one that took longer to come (a busy server, up to 42 ms seen
// beside a build) may be stamped that much late, and would move every note
// after it, so it is left out (TimingAnswers): the frames counted from the
// last good answer keep their time.
constexpr double kGoodTransportMicroseconds = 2000;
// The latency the sound log tells: once the server has settled its own.
constexpr int kTimingsToSettle = 8;

// Threads: the device thread of the note output makes and destroys this; in
// between, PulseAudio's own loop thread (`mLoop`) runs every callback, and
// renders the sound in write(), the moment the server asks for it, so no
// second thread stands between the server and the synth. Any other thread
// touches the context and the stream only under the loop's lock.
class PulseSoundDevice : public SoundDevice {
  public:
    PulseSoundDevice(SoundSource& source, double sampleRate, renderthread::Raise raise)
        : mSource(source), mSampleRate(sampleRate), mRaise(std::move(raise)),
          mLoop(pa().pa_threaded_mainloop_new()) {}

    ~PulseSoundDevice() override {
        if (!mLoop)
            return;
        pa().pa_threaded_mainloop_lock(mLoop);
        if (mStream) {
            // Not drained: it closes after seconds of silence, or at a quit.
            pa().pa_stream_set_write_callback(mStream, nullptr, nullptr);
            pa().pa_stream_set_latency_update_callback(mStream, nullptr, nullptr);
            pa().pa_stream_set_state_callback(mStream, nullptr, nullptr);
            pa().pa_stream_disconnect(mStream);
            pa().pa_stream_unref(mStream);
        }
        if (mContext) {
            pa().pa_context_set_state_callback(mContext, nullptr, nullptr);
            pa().pa_context_disconnect(mContext);
            pa().pa_context_unref(mContext);
        }
        pa().pa_threaded_mainloop_unlock(mLoop);
        pa().pa_threaded_mainloop_stop(mLoop);
        pa().pa_threaded_mainloop_free(mLoop);
    }

    // On the device thread: connects and waits until the stream plays or
    // fails; a server that took the connection is waited for as long as it
    // takes to answer.
    bool open() {
        if (!mLoop || pa().pa_threaded_mainloop_start(mLoop) < 0)
            return false;
        pa().pa_threaded_mainloop_lock(mLoop);
        pa_mainloop_api* api = pa().pa_threaded_mainloop_get_api(mLoop);
        timeval deadline{};
        pa().pa_timeval_add(pa().pa_gettimeofday(&deadline), kSlowMicroseconds);
        pa_time_event* slow = api->time_new(api, &deadline, &PulseSoundDevice::slow, this);
        const bool ready = connectContext() && askServerName() && connectStream();
        api->time_free(slow);
        pa().pa_threaded_mainloop_unlock(mLoop);
        return ready;
    }

    // A server took the connection (it may not have answered since).
    bool serverFound() const { return mServerFound; }

    QString description() const override {
        return QStringLiteral("%1, a buffer of %2 frames asked")
            .arg(serverName())
            .arg(mBufferFrames);
    }

    // As asked: the latency the server then told stayed within it (about
    // half of it through PulseAudio, nearly all through PipeWire).
    double bufferMicroseconds() const override { return mBufferFrames * 1e6 / mSampleRate; }

  private:
    // Under the loop's lock.
    bool connectContext() {
        mContext = pa().pa_context_new(pa().pa_threaded_mainloop_get_api(mLoop), "Cantivel");
        if (!mContext)
            return false;
        pa().pa_context_set_state_callback(mContext, &PulseSoundDevice::contextChanged, this);
        if (pa().pa_context_connect(mContext, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            return failed("no PulseAudio server", pa().pa_context_errno(mContext));
        return waitUntil([this] { return pa().pa_context_get_state(mContext) == PA_CONTEXT_READY; },
                         [this] { return PA_CONTEXT_IS_GOOD(pa().pa_context_get_state(mContext)); },
                         "no PulseAudio server");
    }

    // Under the loop's lock: which server answers, PulseAudio itself or
    // another in its stead ("PulseAudio (on PipeWire 0.3.65)").
    bool askServerName() {
        pa_operation* asked =
            pa().pa_context_get_server_info(mContext, &PulseSoundDevice::serverInfo, this);
        if (!asked)
            return failed("no PulseAudio server", pa().pa_context_errno(mContext));
        const bool answered =
            waitUntil([&] { return pa().pa_operation_get_state(asked) != PA_OPERATION_RUNNING; },
                      [this] { return PA_CONTEXT_IS_GOOD(pa().pa_context_get_state(mContext)); },
                      "no PulseAudio server");
        pa().pa_operation_unref(asked);
        return answered;
    }

    static void serverInfo(pa_context*, const pa_server_info* info, void* self) {
        auto* device = static_cast<PulseSoundDevice*>(self);
        if (info && info->server_name)
            device->mServerName = QString::fromUtf8(info->server_name);
        // The loop thread renders: raised before the stream is asked for,
        // whose buffer depends on what it got and on the server. (Not queued
        // from open(): an event the loop had not run by the time a quit freed
        // it leaked.)
        device->mBufferFrames =
            renderthread::raise(device->mRaise, device->mSampleRate, device->throughPipeWire());
        pa().pa_threaded_mainloop_signal(device->mLoop, 0);
    }

    bool throughPipeWire() const { return mServerName.contains(QLatin1String("PipeWire")); }

    // PulseAudio itself names its package; another server says what it is.
    QString serverName() const {
        return mServerName.isEmpty() || mServerName == QLatin1String("pulseaudio")
                   ? QStringLiteral("PulseAudio")
                   : mServerName;
    }

    // Under the loop's lock.
    bool connectStream() {
        pa_sample_spec sampleFormat{};
        sampleFormat.format = PA_SAMPLE_FLOAT32NE;
        sampleFormat.channels = 2;
        sampleFormat.rate = uint32_t(mSampleRate);
        pa_proplist* properties = pa().pa_proplist_new();
        if (throughPipeWire())
            pa().pa_proplist_sets(properties, "node.force-quantum", kPipeWireCycleFrames);
        mStream = pa().pa_stream_new_with_proplist(mContext, "melody", &sampleFormat, nullptr,
                                                   properties);
        pa().pa_proplist_free(properties);
        if (!mStream)
            return failed("PulseAudio refused the stream", pa().pa_context_errno(mContext));
        pa().pa_stream_set_state_callback(mStream, &PulseSoundDevice::streamChanged, this);
        pa().pa_stream_set_write_callback(mStream, &PulseSoundDevice::writable, this);
        pa().pa_stream_set_latency_update_callback(mStream, &PulseSoundDevice::timed, this);
        pa_buffer_attr buffer{};
        buffer.maxlength = uint32_t(-1);
        buffer.tlength = uint32_t(size_t(mBufferFrames) * kFrameBytes);
        // Not stopped by an underrun: the stream plays on and drops what
        // comes too late, so the frames keep their time.
        buffer.prebuf = 0;
        buffer.minreq = uint32_t(kChunkFrames * kFrameBytes);
        buffer.fragsize = uint32_t(-1);
        // pipewire-pulse takes the stream's latency from these: asked to
        // adjust it, (tlength - 2 minreq) / 2, and keeps only the rest of the
        // buffer queued; asked for early requests, minreq, the whole buffer
        // still queued in the server. The cycle is forced apart from it.
        const auto flags = pa_stream_flags_t(
            PA_STREAM_AUTO_TIMING_UPDATE |
            (throughPipeWire() ? PA_STREAM_EARLY_REQUESTS : PA_STREAM_ADJUST_LATENCY));
        if (pa().pa_stream_connect_playback(mStream, nullptr, &buffer, flags, nullptr, nullptr) < 0)
            return failed("PulseAudio refused the stream", pa().pa_context_errno(mContext));
        return waitUntil([this] { return pa().pa_stream_get_state(mStream) == PA_STREAM_READY; },
                         [this] { return PA_STREAM_IS_GOOD(pa().pa_stream_get_state(mStream)); },
                         "PulseAudio refused the stream");
    }

    // Under the loop's lock: waits for ready(), or fails, saying `what`, once
    // good() no longer holds or no server has taken the connection in time.
    template <typename Ready, typename Good>
    bool waitUntil(Ready ready, Good good, const char* what) {
        for (; !ready(); pa().pa_threaded_mainloop_wait(mLoop)) {
            if (!good())
                return failed(what, pa().pa_context_errno(mContext));
            if (mSlow && !mServerFound)
                return failed(what, PA_ERR_TIMEOUT);
        }
        return true;
    }

    bool failed(const char* what, int error) {
        qCWarning(soundLog, "%s: %s", what, pa().pa_strerror(error));
        return false;
    }

    static void slow(pa_mainloop_api*, pa_time_event*, const timeval*, void* self) {
        auto* device = static_cast<PulseSoundDevice*>(self);
        device->mSlow = true;
        if (device->mServerFound)
            qCInfo(soundLog, "the PulseAudio server is slow to answer; the sound waits for it");
        pa().pa_threaded_mainloop_signal(device->mLoop, 0);
    }

    static void contextChanged(pa_context* context, void* self) {
        auto* device = static_cast<PulseSoundDevice*>(self);
        const pa_context_state_t state = pa().pa_context_get_state(context);
        // Past connecting: the server's socket took the connection.
        if (state == PA_CONTEXT_AUTHORIZING || state == PA_CONTEXT_SETTING_NAME ||
            state == PA_CONTEXT_READY)
            device->mServerFound = true;
        device->changed(PA_CONTEXT_IS_GOOD(state));
    }

    static void streamChanged(pa_stream* stream, void* self) {
        static_cast<PulseSoundDevice*>(self)->changed(
            PA_STREAM_IS_GOOD(pa().pa_stream_get_state(stream)));
    }

    // On the loop thread: wakes open(), or tells the source once playing stopped.
    void changed(bool good) {
        if (!good && mPlaying) {
            mPlaying = false;
            qCWarning(soundLog, "PulseAudio stopped playing: %s",
                      pa().pa_strerror(pa().pa_context_errno(mContext)));
            mSource.deviceFailed();
        }
        pa().pa_threaded_mainloop_signal(mLoop, 0);
    }

    static void writable(pa_stream*, size_t bytes, void* self) {
        static_cast<PulseSoundDevice*>(self)->write(bytes);
    }

    // On the loop thread: renders what the server asks for, a chunk at a time.
    void write(size_t bytes) {
        mPlaying = true;
        for (size_t frames = bytes / kFrameBytes; frames > 0;) {
            const int chunk = int(std::min<size_t>(frames, kChunkFrames));
            render(chunk);
            if (pa().pa_stream_write(mStream, mBoth.data(), size_t(chunk) * kFrameBytes, nullptr, 0,
                                     PA_SEEK_RELATIVE) < 0)
                return;
            mWritten += chunk;
            frames -= size_t(chunk);
        }
        // Left to itself, the library asks where the stream plays ever more
        // rarely, down to every second and a half; asked at each write, the
        // server answers about once a processing cycle (EarliestAnswers).
        if (pa_operation* asked = pa().pa_stream_update_timing_info(mStream, nullptr, nullptr))
            pa().pa_operation_unref(asked);
    }

    void render(int frames) {
        mLeft.resize(size_t(frames));
        mRight.resize(size_t(frames));
        mBoth.resize(2 * size_t(frames));
        mSource.render(mLeft.data(), mRight.data(), frames, heardAt());
        for (size_t i = 0; i < size_t(frames); ++i) {
            mBoth[2 * i] = mLeft[i];
            mBoth[2 * i + 1] = mRight[i];
        }
    }

    static void timed(pa_stream*, void* self) { static_cast<PulseSoundDevice*>(self)->timed(); }

    // On the loop thread, when the server has told where it plays: the frame
    // it reads is heard once the sink's own latency has passed (and through
    // PipeWire, the cycle that took the frames before it), counted from when
    // the server told it (on this machine, its clock is ours), not from when
    // this thread got round to it; which answers count: TimingAnswers.
    void timed() {
        const pa_timing_info* timing = pa().pa_stream_get_timing_info(mStream);
        if (!timing || timing->read_index_corrupt ||
            !mQuickAnswers.believe(double(timing->transport_usec)))
            return;
        const double age = timing->synchronized_clocks
                               ? double(pa().pa_timeval_age(&timing->timestamp))
                               : double(timing->transport_usec);
        const double read = double(timing->read_index) / double(kFrameBytes);
        double cycle = 0;
        if (throughPipeWire()) {
            mCycle.read(read);
            cycle = mCycle.frames() * 1e6 / mSampleRate;
        }
        mAnswers.add(read, mClock.microseconds() - age + double(timing->sink_usec) + cycle,
                     timing->playing, cycle);
        if (mAnswers.known() && ++mTimings == kTimingsToSettle)
            qCInfo(soundLog, "%s plays with a latency of %.1f ms", qPrintable(serverName()),
                   (heardAt() - mClock.microseconds()) / 1000);
    }

    // When the next frame written is heard: counted in frames from where the
    // server has said it plays, so it does not wobble with this thread's
    // delays. The server drops what comes after its time (a queue that ran
    // dry), so the frames keep their time through an underrun too. Before
    // the server has said, unknown (NaN): it may hold the stream back while
    // its sink resumes.
    double heardAt() const { return mAnswers.heardAt(double(mWritten)); }

    SoundSource& mSource;
    const double mSampleRate;
    const renderthread::Raise mRaise;
    const SteadyClock mClock;
    pa_threaded_mainloop* const mLoop;
    pa_context* mContext = nullptr;
    pa_stream* mStream = nullptr;
    // Set on the loop thread before the stream is made; fixed from then on.
    QString mServerName;
    int mBufferFrames = 0;
    // Set on the loop thread, read by open() under the loop's lock.
    bool mSlow = false;
    bool mServerFound = false;
    // Loop thread only.
    bool mPlaying = false;
    long mWritten = 0;
    // Where the server has said it plays.
    EarliestAnswers mAnswers{mSampleRate};
    ProcessingCycle mCycle;
    int mTimings = 0;
    TimingAnswers mQuickAnswers{kGoodTransportMicroseconds};
    std::vector<float> mLeft, mRight, mBoth;
};

} // namespace

std::unique_ptr<SoundDevice> pulse::open(SoundSource& source, double sampleRate,
                                         const renderthread::Raise& raise, bool& serverFound) {
    serverFound = false;
    if (!pulseLibrary())
        return nullptr;
    auto device = std::make_unique<PulseSoundDevice>(source, sampleRate, raise);
    const bool opened = device->open();
    serverFound = device->serverFound();
    if (!opened)
        return nullptr;
    return device;
}
