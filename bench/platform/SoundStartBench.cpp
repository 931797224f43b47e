// How soon the sound font lets a note sound and how quickly the note output
// goes away while the font still loads, quiet and beside one busy thread per
// core (prints figures).
#include "../engine/BusyThreads.h"
#include "FluidSynthNoteOutput.h"
#include "SteadyClock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr int kRuns = 5;

double seconds(const SteadyClock& clock, double since) {
    return (clock.microseconds() - since) / 1e6;
}

FluidSynthOptions offline() {
    FluidSynthOptions options;
    options.audio = FluidSynthOptions::Audio::Offline;
    return options;
}

struct Figures {
    double ready = 0;   // from construction to the font loaded
    double firstAt = 0; // a note asked for at 0.5 s: when its sound is ready
    bool heard = false; // and whether it sounds
    double quit = 0;    // destruction 0.1 s after construction
};

Figures measure() {
    SteadyClock clock;
    Figures f;
    {
        const double start = clock.microseconds();
        FluidSynthNoteOutput out(offline());
        out.waitUntilLoaded();
        f.ready = seconds(clock, start);
    }
    {
        const double start = clock.microseconds();
        FluidSynthNoteOutput out(offline());
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        out.playNote(60, 100, 0);
        const std::vector<float> sound = out.render(4410); // waits for the font
        f.firstAt = seconds(clock, start);
        f.heard =
            std::any_of(sound.begin(), sound.end(), [](float s) { return std::fabs(s) > 1e-3; });
    }
    {
        auto out = std::make_unique<FluidSynthNoteOutput>(offline());
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const double start = clock.microseconds();
        out.reset();
        f.quit = seconds(clock, start);
    }
    return f;
}

void report(const char* load) {
    std::vector<Figures> runs;
    for (int i = 0; i < kRuns; ++i)
        runs.push_back(measure());
    const auto worst = [&](auto member) {
        double w = 0;
        for (const Figures& f : runs)
            w = std::max(w, double(f.*member));
        return w;
    };
    int heard = 0;
    for (const Figures& f : runs)
        heard += f.heard ? 1 : 0;
    std::printf("%-7s  font ready %.2f s | note asked at 0.5 s sounds at %.2f s, heard %d of %d | "
                "quit while loading %.3f s   (worst of %d)\n",
                load, worst(&Figures::ready), worst(&Figures::firstAt), heard, kRuns,
                worst(&Figures::quit), kRuns);
}

} // namespace

int main() {
    report("quiet");
    BusyThreads load(std::thread::hardware_concurrency());
    report("loaded");
    return 0;
}
