/*
 * Sets up what the benchmarks share: the timed full-screen copy they are reported against, and a
 * game with start-up tables and the build's table files. It also times one draw from the random
 * table.
 */
#include "bench/bench_helpers.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>

#include "platform/core_raster.h"
#include "platform/disk_files.h"
#include "platform/headless_platform.h"
#include "shell/form1.h"

namespace vemi::bench {

double Median(std::vector<double>& v) {
    if (v.empty()) return 0;
    const auto mid = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
    // nth_element reorders the caller's vector in place; with 4 values mid is index 2, the upper
    // middle.
    std::nth_element(v.begin(), mid, v.end());
    return *mid;
}

// A copy runs slower on some machines when the two blocks lie a multiple of
// 4 KiB apart, and where memory lands is up to the allocator: the block is
// taken from four places in a wider source and the fastest counts.
double FullScreenCopySeconds() {
    // Both surfaces are static, so they are made once and reused by every call. The source is 16
    // pixels wider, so reads starting at 0, 4, 8 and 12 all stay inside it (12 + 640 = 652).
    static const Surface source(656, 480, Rgb(10, 20, 30));
    static Surface screen(640, 480);
    constexpr int kBatch = 20;
    double fastest = 0;
    for (int sx = 0; sx < 16; sx += 4) {
        std::vector<double> batches;
        // Each placement runs 15 batches of 20 copies and keeps the median time per copy.
        for (int b = 0; b < 15; ++b) {
            const Clock::time_point start = Clock::now();
            for (int i = 0; i < kBatch; ++i) {
                BitBlt(screen, 0, 0, 640, 480, source, sx, 0, RasterOp::Copy);
                benchmark::DoNotOptimize(std::as_const(screen).Pixels().data());
            }
            batches.push_back(std::chrono::duration<double>(Clock::now() - start).count() / kBatch);
        }
        const double median = Median(batches);
        // fastest starts at 0, so the first placement sets it and later ones only lower it.
        if (sx == 0 || median < fastest) fastest = median;
    }
    return fastest;
}

bool LoadBuiltTables(Form1& game, benchmark::State& state) {
    namespace fs = std::filesystem;
    game.BuildTrigTables();
    // The cell size is set before BuildGameTables runs.
    game.CellSize = 16;
    game.BuildGameTables();
    try {
        const fs::path programDir = RunningExecutableDir();
        for (const char* name : {"itable.dat", "etable.dat"})
            fs::copy_file(programDir / name, fs::path(game.platform.files.ProgramDir()) / name,
                          fs::copy_options::overwrite_existing);
        game.LoadTableFiles();
    } catch (const fs::filesystem_error& e) {
        state.SkipWithError((std::string("the build's table files: ") + e.what()).c_str());
        return false;
    } catch (const StartupError& e) {
        state.SkipWithError((std::string("the build's table files: ") + e.message).c_str());
        return false;
    }
    game.FillRandomTable(100000);
    return true;
}

}  // namespace vemi::bench

namespace {

void BM_NextRandom(benchmark::State& state) {
    vemi::HeadlessPlatform hp;
    vemi::Form1 game(hp.platform);
    game.FillRandomTable(100000);
    // The table of 100000 draws is filled before timing starts.
    for (auto _ : state) benchmark::DoNotOptimize(game.NextRandom());
}
BENCHMARK(BM_NextRandom);

}  // namespace
