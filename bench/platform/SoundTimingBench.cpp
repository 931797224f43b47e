// Notes through the system's sound device, heard against the score: a
// melody of short piano notes, its rendering stalled now and then so the
// stream runs dry (underruns), recorded from the default sink's monitor.
// Prints how far the heard onsets drift from the score, the latency the
// device tells and how often it ran dry (prints figures; needs a PulseAudio
// server whose default sink records nothing else, e.g. a private one with a
// null sink as tools/measure_sound.sh starts).
//   sound_timing_bench [seconds, default 120] [stall every s, default 10] [stall ms, default 150]
#include "FluidSynthNoteOutput.h"
#include "NoteOutput.h"
#include "SteadyClock.h"
#include "WatchedDevices.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <thread>
#include <vector>

#include <pulse/simple.h>

namespace {

constexpr double kRate = 44100;
constexpr double kSpacing = 500000; // one note every half second
constexpr double kLength = 100000;  // each sounding a tenth of a second

void sleepUntil(const SteadyClock& clock, double microseconds) {
    const double wait = microseconds - clock.microseconds();
    if (wait > 0)
        std::this_thread::sleep_for(std::chrono::duration<double, std::micro>(wait));
}

// The monitor's sound, mono, from the moment recording starts, and the rate
// its frames come at on the steady clock. A null sink's clock runs fast (it
// counts its blocks in whole microseconds: 41 parts per million for blocks
// of 1024 frames), and the note output follows the sink, so the onsets are
// timed on the steady clock, as a listener hears them, not in frames.
class Recorder {
  public:
    Recorder() {
        pa_sample_spec sampleFormat{PA_SAMPLE_FLOAT32NE, uint32_t(kRate), 1};
        int error = 0;
        mStream =
            pa_simple_new(nullptr, "sound_timing_bench", PA_STREAM_RECORD, "@DEFAULT_MONITOR@",
                          "monitor", &sampleFormat, nullptr, nullptr, &error);
        if (mStream)
            mThread = std::thread([this] {
                std::vector<float> part(441);
                int readError = 0;
                while (!mStop &&
                       pa_simple_read(mStream, part.data(), part.size() * 4, &readError) >= 0) {
                    mSound.insert(mSound.end(), part.begin(), part.end());
                    mReads.push_back({mClock.microseconds(), double(mSound.size())});
                }
            });
    }
    ~Recorder() { stop(); }
    bool recording() const { return mStream != nullptr; }
    const std::vector<float>& stop() {
        mStop = true;
        if (mThread.joinable())
            mThread.join();
        if (mStream)
            pa_simple_free(std::exchange(mStream, nullptr));
        return mSound;
    }

    // When frame `frame` was recorded on the steady clock: the least-squares
    // line through the reads, which evens out their jitter. After stop().
    double microsecondsOf(double frame) const {
        double t = 0, f = 0;
        for (const Read& r : mReads) {
            t += r.at;
            f += r.frames;
        }
        const double n = double(mReads.size());
        t /= n;
        f /= n;
        double tf = 0, tt = 0;
        for (const Read& r : mReads) {
            tf += (r.at - t) * (r.frames - f);
            tt += (r.at - t) * (r.at - t);
        }
        const double framesPerMicrosecond = tf / tt;
        return t + (frame - f) / framesPerMicrosecond;
    }
    // Frames per second of the steady clock.
    double rate() const { return 1e6 / (microsecondsOf(1) - microsecondsOf(0)); }

  private:
    struct Read {
        double at;
        double frames;
    };
    const SteadyClock mClock;
    pa_simple* mStream = nullptr;
    std::atomic<bool> mStop = false;
    std::vector<float> mSound;
    std::vector<Read> mReads;
    std::thread mThread;
};

// The frames where a note rises out of silence.
std::vector<double> onsets(const std::vector<float>& sound) {
    std::vector<double> found;
    const long quietFrames = long(0.2 * kRate);
    long quiet = quietFrames;
    for (size_t i = 0; i < sound.size(); ++i) {
        if (std::fabs(sound[i]) < 0.01) {
            ++quiet;
            continue;
        }
        if (quiet >= quietFrames)
            found.push_back(double(i));
        quiet = 0;
    }
    return found;
}

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[size_t(p * double(values.size() - 1))];
}

} // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 120;
    const double stallEvery = argc > 2 ? std::atof(argv[2]) : 10;
    const double stallMs = argc > 3 ? std::atof(argv[3]) : 150;
    const int notes = int(seconds * 1e6 / kSpacing);

    auto devices = std::make_shared<WatchedDevices>(stallEvery, stallMs / 1000);
    FluidSynthOptions options;
    options.devices = devices;
    FluidSynthNoteOutput out(options);
    if (!out.waitUntilLoaded()) {
        std::fprintf(stderr, "no sound font\n");
        return 1;
    }
    Recorder recorder;
    if (!recorder.recording()) {
        std::fprintf(stderr, "no PulseAudio server to record from\n");
        return 1;
    }
    SteadyClock clock;
    // A player's way: each note sent ahead of its time by the look-ahead.
    const double start = clock.microseconds() + 1e6;
    for (int k = 0; k < notes; ++k) {
        const double at = start + k * kSpacing;
        sleepUntil(clock, at - NoteOutput::kLookAheadMicroseconds);
        out.playNote(60, 100, at);
        out.playNote(60, 0, at + kLength);
    }
    sleepUntil(clock, start + notes * kSpacing + 1e6);
    const std::vector<double> heard = onsets(recorder.stop());

    if (heard.empty()) {
        std::printf("nothing was heard\n");
        return 1;
    }
    // Each onset against the note it is nearest to, with the constant
    // latency (the median) taken off; a note whose time fell in the silence
    // of a stall is not heard.
    std::vector<double> error;
    for (double frame : heard) {
        const double since = recorder.microsecondsOf(frame) - recorder.microsecondsOf(heard[0]);
        error.push_back(since - std::round(since / kSpacing) * kSpacing);
    }
    const double constant = percentile(error, 0.5);
    std::vector<double> off;
    for (double& e : error) {
        e -= constant;
        off.push_back(std::fabs(e));
    }
    const auto mean = [](auto from, auto to) {
        return std::accumulate(from, to, 0.0) / double(to - from);
    };
    const size_t ends = std::min<size_t>(10, error.size());
    const double drift = mean(error.end() - long(ends), error.end()) -
                         mean(error.begin(), error.begin() + long(ends));
    std::printf("%d notes over %.0f s, %d stalls of %.0f ms, %zu notes heard | latency told "
                "%.1f ms | onsets against the score: drift %+.2f ms (last 10 against first 10), "
                "|error| median "
                "%.2f, p99 %.2f, max %.2f ms | the sink's frames came at %.2f a second\n",
                notes, seconds, devices->stalls(), stallMs, heard.size(),
                devices->latencyMicroseconds() / 1000, drift / 1000, percentile(off, 0.5) / 1000,
                percentile(off, 0.99) / 1000, percentile(off, 1.0) / 1000, recorder.rate());
    // The mean error between one stall and the next: steps show what each
    // stall did to the time line.
    if (stallEvery > 0) {
        std::printf("mean error (ms) of each %.0f s between stalls:", stallEvery);
        const size_t perStretch = size_t(stallEvery * 1e6 / kSpacing);
        for (size_t from = 0; from < error.size(); from += perStretch) {
            const auto to = error.begin() + long(std::min(error.size(), from + perStretch));
            std::printf(" %+.2f", mean(error.begin() + long(from), to) / 1000);
        }
        std::printf("\n");
    }
    return 0;
}
