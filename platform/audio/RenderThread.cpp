#include "RenderThread.h"

#include "SoundLog.h"

namespace {

// Below a sound server's own threads (5 on a PulseAudio desktop), above
// every program that merely keeps the cores busy.
constexpr int kRealTimePriority = 4;
// In real time, 8192 frames (186 ms at 44.1 kHz): beside 16 processes
// keeping the cores and memory busy (and a build), 4096 frames still ran dry
// now and then, 8192 did not (tools/measure_sound.sh).
constexpr int kRealTimeBufferFrames = 8192;
// At normal priority the thread waits behind every busy process, and the
// server, not in real time either, stalls for up to 300 ms. Through
// PulseAudio beside 16 busy processes, 8192 frames lost audio in 8 plays of
// 12 (up to 1.9 %), 16384 in 3 (one 8.3 %: four gaps of 220 ms), 32768 (a
// latency of 390 ms) in none; the first note then comes about 0.55 s after
// the choice rather than 0.25 s (tools/measure_sound.sh,
// tools/measure_start.sh).
constexpr int kNormalPriorityBufferFrames = 32768;
// Through PipeWire no buffer kept the loss from a server at normal priority
// too (0.2-20 % beside 16 busy processes at 8192, 16384 and 32768 frames
// alike): its graph plays a cycle of silence for each it misses, however
// much is queued. A larger buffer there only makes each play start later.

double milliseconds(int frames, double sampleRate) {
    return 1000.0 * frames / sampleRate;
}

} // namespace

int renderthread::raise(const Raise& raise, double sampleRate, bool throughPipeWire) {
    const QString refused = raise(kRealTimePriority);
    if (refused.isEmpty()) {
        qCInfo(soundLog, "the sound renders in real time; a buffer of %.0f ms",
               milliseconds(kRealTimeBufferFrames, sampleRate));
        return kRealTimeBufferFrames;
    }
    if (throughPipeWire) {
        qCWarning(soundLog,
                  "the sound renders at normal priority (%s); a buffer of %.0f ms, as a larger "
                  "one would not keep PipeWire from missing its cycles on a busy machine",
                  qPrintable(refused), milliseconds(kRealTimeBufferFrames, sampleRate));
        return kRealTimeBufferFrames;
    }
    qCWarning(soundLog,
              "the sound renders at normal priority (%s); a buffer of %.0f ms, as a busy "
              "machine may keep it waiting",
              qPrintable(refused), milliseconds(kNormalPriorityBufferFrames, sampleRate));
    return kNormalPriorityBufferFrames;
}
