#include <benchmark/benchmark.h>

#include "platform/headless_platform.h"
#include "shell/form1.h"

namespace {

void BM_NextRandom(benchmark::State& state) {
    vemi::HeadlessPlatform hp;
    vemi::Form1 game(hp.platform);
    game.FillRandomTable(100000);
    for (auto _ : state) benchmark::DoNotOptimize(game.NextRandom());
}
BENCHMARK(BM_NextRandom);

}  // namespace
