// Prints the score of a psalm tune's first pass as the main window plays it
// when the tune is chosen from its list (tempo 120, the tempo slider at 0):
// one line per note, its start and end in milliseconds from the first note's
// start and its MIDI pitch. With the notes shown on the keyboard the window
// plays a little faster. With --passes N, N passes, each after the pause the
// window keeps between them. tools/measure_sound.sh compares what it hears
// with it.
//   tune_score [--notes-shown] [--passes N] [tune, 1 for the list's first, default 1]
#include "BenchWindow.h"
#include "ListCaptions.h"
#include "RecordingNoteOutput.h"
#include "Selection.h"
#include "SteadyClock.h"
#include "Tables.h"
#include "Text.h"
#include "mPlayer.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr qint32 kSelectionTempo = 120;
// From a pass's last row to the next pass's first (the window's pause timer).
constexpr double kPassPauseMs = 2000;

class NoEvents : public EventLoop {
  public:
    void yield(double) override {}
    void pumpEvents() override {}
};

} // namespace

int main(int argc, char** argv) {
    BenchWindow window;
    int argument = 1;
    if (argc > argument && std::string(argv[argument]) == "--notes-shown") {
        window.keysShown = true;
        ++argument;
    }
    int passes = 1;
    if (argc > argument + 1 && std::string(argv[argument]) == "--passes") {
        passes = std::atoi(argv[argument + 1]);
        argument += 2;
    }
    const QStringList lines = catalogue::tableLines(catalogue::psalmTuneTable());
    const int tune = argc > argument ? std::atoi(argv[argument]) : 1;
    if (passes < 1) {
        std::fprintf(stderr, "tune_score: at least one pass\n");
        return 1;
    }
    if (tune < 1 || tune > lines.size()) {
        std::fprintf(stderr, "tune_score: the tunes are 1 to %lld\n",
                     static_cast<long long>(lines.size()));
        return 1;
    }
    SteadyClock clock;
    NeverPressed esc;
    NoEvents loop;
    RecordingNoteOutput output(clock);
    mPlayer player(output, PlayerContext{window, clock, esc, loop});
    player.tempo = kSelectionTempo;
    player.setRingToneText(catalogue::psalmTuneSelection(lines[tune - 1]).theContent);

    // Each row lasts its duration; a pause or a marker row sounds nothing.
    double at = 0;
    for (int pass = 1; pass <= passes; ++pass) {
        for (qint32 i = 1; i <= player.lastRow(); ++i) {
            const double length = text::val(player.toneData.at(i).duration) / 1000;
            if (const qint32 pitch = notePlayed(player.toneData.at(i).pitch); pitch != 0)
                std::printf("%.3f %.3f %d\n", at, at + length, pitch);
            at += length;
        }
        at += kPassPauseMs;
    }
    return 0;
}
