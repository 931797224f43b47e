// Plays one melody of 200 short notes through a literal busy wait, the
// synchronous player and the timer-driven stepping player, on the real clock
// and event loop, and prints how exactly and how cheaply each keeps time.
#include "BenchWindow.h"
#include "ControlTimer.h"
#include "DeadlineEventLoop.h"
#include "RecordingNoteOutput.h"
#include "SteadyClock.h"
#include "SteppingPlayer.h"
#include "Text.h"
#include "mPlayer.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

constexpr int kNotes = 200;
constexpr qint32 kTempo = 240;

// Sixteenths and thirty-seconds (62.5 and 31.25 ms at 240) over an octave: about ten seconds.
QString melody() {
    static const char* const pitches[] = {"c4", "d4", "e4", "f4", "g4", "a", "b", "c5"};
    QStringList tokens;
    for (int i = 0; i < kNotes; ++i)
        tokens << QString(i % 3 == 2 ? "32" : "16") + pitches[(i * 3) % 8];
    return "::" + tokens.join(',');
}

double cpuMicroseconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

struct Spread {
    double median, p99, max;
};

Spread spread(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const auto at = [&](double share) {
        return values[std::min(values.size() - 1, size_t(share * double(values.size())))];
    };
    return {at(0.5), at(0.99), values.back()};
}

struct Run {
    explicit Run(const char* runName) : name(runName) {}
    const char* name;
    std::vector<double> durations; // per note, microseconds
    std::vector<RecordingNoteOutput::Note> notes;
    double wall = 0, cpu = 0;
};

void report(const Run& run) {
    std::vector<double> ons, offs;
    for (const auto& n : run.notes)
        (n.velocity > 0 ? ons : offs).push_back(n.microseconds);
    if (ons.size() != run.durations.size() || offs.size() != ons.size()) {
        std::printf("%-12s played %zu of %zu notes\n", run.name, ons.size(), run.durations.size());
        return;
    }
    // Against the score: start of note i = first start + the durations before it.
    // Against the previous note: its start + its duration.
    std::vector<double> scoreError, stepError, gaps, lateEnds;
    double ideal = ons[0];
    for (size_t i = 0; i < ons.size(); ++i)
        lateEnds.push_back(offs[i] - (ons[i] + run.durations[i]));
    for (size_t i = 1; i < ons.size(); ++i) {
        ideal += run.durations[i - 1];
        scoreError.push_back(ons[i] - ideal);
        stepError.push_back(ons[i] - (ons[i - 1] + run.durations[i - 1]));
        gaps.push_back(ons[i] - offs[i - 1]);
    }
    const Spread s = spread(scoreError), e = spread(stepError), g = spread(gaps),
                 l = spread(lateEnds);
    std::printf("%-12s %7.0f %7.0f %7.0f | %6.0f %6.0f %6.0f | %6.0f %6.0f | %6.0f %6.0f | %5.2f s "
                "%5.1f %%\n",
                run.name, s.median, s.p99, s.max, e.median, e.p99, e.max, l.median, l.max, g.median,
                g.max, run.wall / 1e6, 100 * run.cpu / run.wall);
}

template <typename Play>
void measure(Run& run, mPlayer& player, RecordingNoteOutput& output, Play play) {
    for (qint32 i = 1; i <= player.lastRow(); ++i)
        run.durations.push_back(text::val(player.toneData.at(i).duration));
    output.clear();
    const double cpu0 = cpuMicroseconds();
    const double wall0 = player.context().clock.microseconds();
    play();
    run.wall = player.context().clock.microseconds() - wall0;
    run.cpu = cpuMicroseconds() - cpu0;
    run.notes = output.notes();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    SteadyClock clock;
    DeadlineEventLoop loop(clock);
    NeverPressed esc;
    BenchWindow window;
    RecordingNoteOutput output(clock);
    mPlayer player(output, PlayerContext{window, clock, esc, loop});
    player.velocity = 100;

    // Notes hidden: the synchronous player, tempo as written.
    player.tempo = kTempo;
    player.setRingToneText(melody());
    Run busy{"busy-wait"};
    measure(busy, player, output, [&] {
        for (qint32 i = 1; i <= player.lastRow(); ++i) {
            const double t0 = clock.microseconds();
            const int note = notePlayed(player.toneData.at(i).pitch);
            output.playNote(note, player.velocity, t0);
            const double deadline = t0 + text::val(player.toneData.at(i).duration);
            while (clock.microseconds() < deadline) {
            }
            output.playNote(note, 0, deadline);
        }
    });
    Run synchronous{"synchronous"};
    measure(synchronous, player, output, [&] { player.playTone(); });

    // Notes shown: the stepping player on the window's 1 ms timer control, tempo compensated
    // to the same 240; for comparison, on a plain repeating QTimer, which re-arms itself
    // whenever the tick pumps events and so leaves about a millisecond between notes.
    window.keysShown = true;
    player.tempo = kTempo - 7;
    SteppingPlayer stepping(player);
    window.onUnlock = [&] { QCoreApplication::quit(); };
    Run steppingRun{"stepping"}, steppingOnQTimer{"stepping Qt"};
    const auto runStepping = [&](Run& run, auto& timer) {
        timer.setInterval(1);
        QObject::connect(&timer, &std::remove_reference_t<decltype(timer)>::timeout,
                         [&] { stepping.TimerPlay_Action(); });
        window.timerOn = [&] { return timer.isActive(); };
        window.timerOff = [&] { timer.stop(); };
        player.setRingToneText(melody());
        measure(run, player, output, [&] {
            stepping.prepare();
            timer.start();
            QCoreApplication::exec();
        });
    };
    ControlTimer timerPlay;
    runStepping(steppingRun, timerPlay);
    QTimer plainTimer;
    plainTimer.setTimerType(Qt::PreciseTimer);
    runStepping(steppingOnQTimer, plainTimer);

    std::printf("%d notes at tempo %d, in microseconds (median, p99, max):\n"
                "  score: note-on error against the score (first start + durations before it)\n"
                "  step:  note-on error against the previous note's start + its duration\n"
                "  late end: note-off after the note's start + its duration\n"
                "  gap:   from one note's end to the next note's start\n",
                kNotes, kTempo);
    std::printf("%-12s %7s %7s %7s | %6s %6s %6s | %6s %6s | %6s %6s | %7s %7s\n", "", "score",
                "p99", "max", "step", "p99", "max", "late", "max", "gap", "max", "wall", "cpu");
    for (const Run* run : {&busy, &synchronous, &steppingRun, &steppingOnQTimer})
        report(*run);
    return 0;
}
