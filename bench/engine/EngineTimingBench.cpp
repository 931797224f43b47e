// Plays one melody of 200 short notes through a literal busy wait, the
// synchronous player and the timer-driven stepping player, on the real clock
// and event loop, on a quiet machine and beside one busy thread per core, and
// prints how exactly and how cheaply each keeps to the score: the note calls
// the engine makes, and the note onsets in the sound FluidSynth renders from
// those calls as they came.
//
//   engine_timing_bench               the tables
//   engine_timing_bench --live S [N]  plays the melody out loud, then stays idle
//                                     S seconds (beside N busy threads), for
//                                     tools/measure_sound.sh
#include "AudioOnsets.h"
#include "BenchWindow.h"
#include "BusyThreads.h"
#include "ControlTimer.h"
#include "DeadlineEventLoop.h"
#include "FluidSynthNoteOutput.h"
#include "RecordingNoteOutput.h"
#include "ScoreTimes.h"
#include "SteadyClock.h"
#include "SteppingPlayer.h"
#include "mPlayer.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <future>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kNotes = 200;
constexpr int kTempo = 240;
constexpr int kTempoCompensation = 7; // what the parser adds while keys are shown
constexpr double kRate = 44100;
constexpr double kLeadIn = 50000; // silence rendered before the melody, microseconds

// Sixteenths and thirty-seconds (62.5 and 31.25 ms at 240) over an octave: about ten seconds.
std::string melody(int tempo) {
    static const char* const pitches[] = {"c4", "d4", "e4", "f4", "g4", "a", "b", "c5"};
    std::string text = ":d=4,o=5,b=" + std::to_string(tempo) + ":";
    for (int i = 0; i < kNotes; ++i)
        text += std::string(i ? "," : "") + (i % 3 == 2 ? "32" : "16") + pitches[(i * 3) % 8];
    return text;
}

double threadCpuMicroseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

struct Spread {
    double median = 0, p99 = 0, max = 0;
};

Spread spread(std::vector<double> values) {
    if (values.empty())
        return {NAN, NAN, NAN};
    std::sort(values.begin(), values.end());
    const auto at = [&](double share) {
        return values[std::min(values.size() - 1, size_t(share * double(values.size())))];
    };
    return {at(0.5), at(0.99), values.back()};
}

struct Run {
    std::string name;
    std::vector<double> score; // microseconds on the clock, per note start
    double playStart = 0;
    std::vector<RecordingNoteOutput::Call> calls;
    double wall = 0, cpu = 0;
};

// The sound of every spread-th note from the first-th on, from the calls as
// they came: before each call, what had been rendered by the moment it was
// made. Notes lie far enough apart that each starts from near silence.
std::vector<float> renderAsSent(const Run& run, int first, int spread) {
    FluidSynthOptions options;
    options.audio = FluidSynthOptions::Audio::Offline;
    FluidSynthNoteOutput synth(options);
    synth.waitUntilLoaded();
    std::vector<float> sound;
    const auto renderUntil = [&](double microseconds) {
        const long target = std::lround(microseconds * kRate / 1e6);
        if (target > long(sound.size())) {
            const std::vector<float> part = synth.render(int(target - long(sound.size())));
            sound.insert(sound.end(), part.begin(), part.end());
        }
    };
    const double shift = kLeadIn - run.playStart;
    int starts = 0, ends = 0; // the k-th end belongs to the k-th start
    for (const auto& call : run.calls) {
        const int note = call.note.velocity > 0 ? starts++ : ends++;
        if (note % spread != first)
            continue;
        renderUntil(call.sentAt + shift);
        synth.playNote(call.note.note, call.note.velocity, call.note.microseconds + shift);
    }
    renderUntil(run.score.back() + shift + 200000);
    return sound;
}

// The first frames of a note heard alone, from the block it starts with.
std::vector<float> attackOf(int note) {
    constexpr int kBlockAt = 100;
    FluidSynthOptions options;
    options.audio = FluidSynthOptions::Audio::Offline;
    FluidSynthNoteOutput synth(options);
    synth.waitUntilLoaded();
    synth.playNote(note, 100, (kBlockAt * 64 + 0.5) * 1e6 / kRate);
    const std::vector<float> sound = synth.render((kBlockAt + 8) * 64);
    return {sound.begin() + kBlockAt * 64, sound.begin() + kBlockAt * 64 + 384};
}

// Where each note starts in the sound, in frames from the play's start plus
// the lead-in: found by the rise of its sound, then put on the block whose
// start matches the note's own attack.
std::vector<long> audioOnsets(const Run& run, const std::vector<long>& expected) {
    constexpr int kSpread = 12; // notes apart in one rendering: over half a second
    std::vector<std::future<std::vector<float>>> sounds;
    for (int first = 0; first < kSpread; ++first)
        sounds.push_back(
            std::async(std::launch::async, renderAsSent, std::cref(run), first, kSpread));
    std::vector<int> pitches;
    for (const auto& call : run.calls)
        if (call.note.velocity > 0)
            pitches.push_back(call.note.note);
    std::map<int, std::vector<float>> attacks;
    for (int pitch : pitches)
        if (!attacks.count(pitch))
            attacks[pitch] = attackOf(pitch);
    std::vector<long> onsets(expected.size(), -1);
    for (int first = 0; first < kSpread; ++first) {
        const std::vector<float> sound = sounds[size_t(first)].get();
        std::vector<long> mine;
        for (size_t k = size_t(first); k < expected.size(); k += kSpread)
            mine.push_back(expected[k]);
        const std::vector<long> rises = findOnsets(sound, mine, 130, 2000);
        for (size_t j = 0; j < rises.size(); ++j) {
            const size_t k = size_t(first) + j * kSpread;
            if (rises[j] >= 0)
                onsets[k] = alignToBlock(sound, attacks[pitches[k]], rises[j]);
        }
    }
    return onsets;
}

void report(const Run& run, double lookAhead) {
    std::vector<const RecordingNoteOutput::Call*> ons;
    for (const auto& call : run.calls)
        if (call.note.velocity > 0)
            ons.push_back(&call);
    if (ons.size() != size_t(kNotes)) {
        std::printf("%-22s played %zu of %d notes\n", run.name.c_str(), ons.size(), kNotes);
        return;
    }
    // The engine's calls: each note after the first is due a look-ahead before its
    // time, but not before the note ahead of it has started.
    std::vector<double> callError, stampError;
    for (size_t i = 1; i < ons.size(); ++i) {
        const double due =
            lookAhead > 0 ? std::max(run.score[i] - lookAhead, run.score[i - 1]) : run.score[i];
        callError.push_back(ons[i]->sentAt - due);
        stampError.push_back(std::fabs(ons[i]->note.microseconds - run.score[i]));
    }
    const double firstNote = ons[0]->sentAt - run.playStart;

    // The rendered sound: onsets against the score, the constant latency taken out.
    std::vector<long> expected;
    for (int i = 0; i < kNotes; ++i)
        expected.push_back(
            std::lround((run.score[size_t(i)] - run.playStart + kLeadIn) * kRate / 1e6));
    const std::vector<long> onsets = audioOnsets(run, expected);
    std::vector<double> audioError;
    for (size_t i = 0; i < onsets.size(); ++i)
        if (onsets[i] >= 0)
            audioError.push_back(double(onsets[i] - expected[i]) * 1e6 / kRate);
    double latency = 0;
    for (double e : audioError)
        latency += e / double(audioError.size());
    std::vector<double> jitter;
    for (double e : audioError)
        jitter.push_back(std::fabs(e - latency));
    const size_t tenth = audioError.size() / 10;
    double drift = 0;
    for (size_t i = 0; i < tenth; ++i)
        drift += (audioError[audioError.size() - 1 - i] - audioError[i]) / double(tenth);

    const Spread c = spread(callError), s = spread(stampError), a = spread(jitter);
    std::printf(
        "%-22s %7.0f | %6.0f %6.0f %6.0f | %6.0f | %3zu %6.0f %6.0f %6.0f %6.0f | %5.2f %%\n",
        run.name.c_str(), firstNote, c.median, c.p99, c.max, s.max,
        size_t(kNotes) - audioError.size(), latency, a.p99, a.max, drift, 100 * run.cpu / run.wall);
}

struct Bench {
    SteadyClock clock;
    DeadlineEventLoop loop{clock};
    NeverPressed esc;
    BenchWindow window;
    RecordingNoteOutput output{clock};
    mPlayer player{output, PlayerContext{window, clock, esc, loop}};
    SteppingPlayer stepping{player};
    ControlTimer timerPlay;

    Bench() {
        player.velocity = 100;
        timerPlay.setInterval(1);
        QObject::connect(&timerPlay, &ControlTimer::timeout,
                         [this] { stepping.TimerPlay_Action(); });
        window.timerOn = [this] { return timerPlay.isActive(); };
        window.timerOff = [this] { timerPlay.stop(); };
        window.onUnlock = [] { QCoreApplication::quit(); };
    }

    template <typename Play> Run measure(const std::string& name, bool keysShown, Play play) {
        window.keysShown = keysShown;
        const std::string text = melody(keysShown ? kTempo - kTempoCompensation : kTempo);
        player.setRingToneText(QString::fromStdString(text));
        output.clear();
        Run run;
        run.name = name;
        const double cpu0 = threadCpuMicroseconds();
        run.playStart = clock.microseconds();
        for (double offset : scoreOffsets(text, keysShown ? kTempoCompensation : 0))
            run.score.push_back(run.playStart + offset);
        play(run);
        run.wall = clock.microseconds() - run.playStart;
        run.cpu = threadCpuMicroseconds() - cpu0;
        run.calls = output.calls();
        return run;
    }

    std::vector<Run> allRuns(const std::string& load) {
        std::vector<Run> runs;
        runs.push_back(measure("busy-wait " + load, false, [&](const Run& run) {
            for (qint32 i = 1; i <= player.lastRow(); ++i) {
                const int note = notePlayed(player.toneData.at(i).pitch);
                while (clock.microseconds() < run.score[size_t(i - 1)]) {
                }
                output.playNote(note, player.velocity, run.score[size_t(i - 1)]);
                while (clock.microseconds() < run.score[size_t(i)]) {
                }
                output.playNote(note, 0, run.score[size_t(i)]);
            }
        }));
        runs.push_back(
            measure("synchronous " + load, false, [&](const Run&) { player.playTone(); }));
        runs.push_back(measure("stepping " + load, true, [&](const Run&) {
            stepping.prepare();
            timerPlay.start();
            QCoreApplication::exec();
        }));
        return runs;
    }
};

// Out loud, for the sound server's recording: the synchronous player, then silence.
int playLive(double idleSeconds, unsigned busy) {
    SteadyClock clock;
    DeadlineEventLoop loop(clock);
    NeverPressed esc;
    BenchWindow window;
    FluidSynthNoteOutput output;
    output.waitUntilLoaded();
    mPlayer player(output, PlayerContext{window, clock, esc, loop});
    player.velocity = 100;
    player.setRingToneText(QString::fromStdString(melody(kTempo)));
    std::fprintf(stderr, "playing\n");
    const double start = clock.microseconds();
    {
        BusyThreads load(busy);
        player.playTone();
    }
    std::fprintf(stderr, "played %.2f s; idle now\n", (clock.microseconds() - start) / 1e6);
    std::this_thread::sleep_for(std::chrono::duration<double>(idleSeconds));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc >= 3 && std::string(argv[1]) == "--live")
        return playLive(std::atof(argv[2]), argc >= 4 ? unsigned(std::atoi(argv[3])) : 0);

    Bench bench;
    std::vector<Run> runs = bench.allRuns("quiet");
    {
        BusyThreads load(std::thread::hardware_concurrency());
        for (Run& run : bench.allRuns("loaded"))
            runs.push_back(std::move(run));
    }
    std::printf(
        "%d notes at tempo %d; loaded: %u busy threads beside the player. Microseconds:\n"
        "  first: from the play's start to the first note-on call\n"
        "  call:  note-on calls against when they are due (the busy wait at the note's time,\n"
        "         the players a look-ahead of %.0f before it or, for shorter notes, as the\n"
        "         note before starts), median p99 max\n"
        "  stamp: largest distance of a note's stamp from the score\n"
        "  audio: onsets in the sound rendered from the calls as they came, against the score:\n"
        "         notes not found, constant latency (their mean), p99 and max of the distance\n"
        "         from it, drift from the first to the last tenth\n"
        "  cpu:   the playing thread's CPU time over the wall time\n",
        kNotes, kTempo, std::thread::hardware_concurrency(), NoteOutput::kLookAheadMicroseconds);
    std::printf("%-22s %7s | %6s %6s %6s | %6s | %3s %6s %6s %6s %6s | %7s\n", "", "first", "call",
                "p99", "max", "stamp", "n/f", "audio", "p99", "max", "drift", "cpu");
    for (const Run& run : runs)
        report(run, run.name.rfind("busy", 0) == 0 ? 0 : NoteOutput::kLookAheadMicroseconds);
    return 0;
}
