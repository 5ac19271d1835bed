// Floor generation, against the full-screen copy (see bench_helpers.h).
#include <benchmark/benchmark.h>

#include "bench/bench_helpers.h"
#include "platform/headless_platform.h"
#include "shell/form1.h"

namespace {

// One floor built at the depth given, from a table position that moves on
// every build (as a run does), with the build's table files.
void BM_GenerateNextFloor(benchmark::State& state) {
    vemi::HeadlessPlatform hp;
    vemi::Form1 game(hp.platform);
    if (!vemi::bench::LoadBuiltTables(game, state)) return;
    const vemi::Long floor = static_cast<vemi::Long>(state.range(0));
    vemi::bench::MeasureEach(state, [&] {
        game.FloorNo = floor - 1;
        game.GenerateNextFloor();
        benchmark::DoNotOptimize(game.RandomIndex);
    });
}
BENCHMARK(BM_GenerateNextFloor)->Arg(1)->Arg(150)->Arg(300)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
