#include "BenchWindow.h"
#include "RecordingNoteOutput.h"
#include "mPlayer.h"

#include <benchmark/benchmark.h>

namespace {

class StillTime : public Clock, public EventLoop {
  public:
    double microseconds() const override { return 0; }
    void yield(double) override {}
    void pumpEvents() override {}
};

// A song-like text: header, then tokens of every kind the catalogue writes.
QString longText(int tokens) {
    static const char* const kinds[] = {"8g4", "16c.4", "8c#.4", "8a.#", "E4", "p", "16p.", "tp"};
    QStringList notes;
    for (int i = 0; i < tokens; ++i)
        notes << kinds[i % 8];
    return "Song*1:d=4,o=5,b=120:" + notes.join(',');
}

void BM_setRingToneText(benchmark::State& state) {
    BenchWindow window;
    window.keysShown = true;
    StillTime time;
    NeverPressed esc;
    RecordingNoteOutput output(time);
    mPlayer player(output, PlayerContext{window, time, esc, time});
    const QString text = longText(int(state.range(0)));
    for (auto _ : state) {
        player.setRingToneText(text);
        benchmark::DoNotOptimize(player.toneData.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_setRingToneText)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// One token of the given length, letters split by a run of digits: the time
// should grow in step with the length.
void BM_setRingToneTextOneHugeToken(benchmark::State& state) {
    BenchWindow window;
    StillTime time;
    NeverPressed esc;
    RecordingNoteOutput output(time);
    mPlayer player(output, PlayerContext{window, time, esc, time});
    const QString third = QString(state.range(0) / 3, u'c');
    const QString text = "::" + third + QString(third.size(), u'1') + third;
    for (auto _ : state) {
        player.setRingToneText(text);
        benchmark::DoNotOptimize(player.toneData.data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_setRingToneTextOneHugeToken)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
