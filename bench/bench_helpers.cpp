#include "bench/bench_helpers.h"

#include <algorithm>
#include <utility>

#include "platform/core_raster.h"
#include "platform/headless_platform.h"
#include "shell/form1.h"

namespace vemi::bench {

double Median(std::vector<double>& v) {
    if (v.empty()) return 0;
    const auto mid = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
    std::nth_element(v.begin(), mid, v.end());
    return *mid;
}

// A copy runs slower on some machines when the two blocks lie a multiple of
// 4 KiB apart, and where memory lands is up to the allocator: the block is
// taken from four places in a wider source and the fastest counts.
double FullScreenCopySeconds() {
    static const Surface source(656, 480, Rgb(10, 20, 30));
    static Surface screen(640, 480);
    constexpr int kBatch = 20;
    double fastest = 0;
    for (int sx = 0; sx < 16; sx += 4) {
        std::vector<double> batches;
        for (int b = 0; b < 15; ++b) {
            const Clock::time_point start = Clock::now();
            for (int i = 0; i < kBatch; ++i) {
                BitBlt(screen, 0, 0, 640, 480, source, sx, 0, RasterOp::Copy);
                benchmark::DoNotOptimize(std::as_const(screen).Pixels().data());
            }
            batches.push_back(std::chrono::duration<double>(Clock::now() - start).count() / kBatch);
        }
        const double median = Median(batches);
        if (sx == 0 || median < fastest) fastest = median;
    }
    return fastest;
}

void FillTablesInMemory(Form1& game) {
    game.BuildTrigTables();
    game.CellSize = 16;
    game.BuildGameTables();
    for (size_t i = 0; i < game.ItemTable.size(); ++i) game.ItemTable[i] = static_cast<Long>(1 + i % 36);
    for (size_t i = 0; i < game.EnemyTable.size(); ++i) game.EnemyTable[i] = static_cast<Long>(1 + i % 64);
    game.FillRandomTable(100000);
}

}  // namespace vemi::bench

namespace {

void BM_NextRandom(benchmark::State& state) {
    vemi::HeadlessPlatform hp;
    vemi::Form1 game(hp.platform);
    game.FillRandomTable(100000);
    for (auto _ : state) benchmark::DoNotOptimize(game.NextRandom());
}
BENCHMARK(BM_NextRandom);

}  // namespace
