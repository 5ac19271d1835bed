#include <cmath>

#include <benchmark/benchmark.h>

#include "platform/headless_platform.h"
#include "shell/form1.h"

namespace {

// A floor-sized map of rock with a grid of rooms gives a few thousand wall
// segments, plus a frame's worth of one-frame segments from monsters and
// shots; the view scrolls so that every pass sees a different part.
void BM_UpdateSegmentVisibility(benchmark::State& state) {
    vemi::HeadlessPlatform hp;
    vemi::Form1 game(hp.platform);
    game.BuildTrigTables();
    game.CellSize = 16;
    game.MapWidth[0] = 200;
    game.MapHeight[0] = 250;
    for (vemi::Long x = 0; x <= 200; ++x)
        for (vemi::Long y = 0; y <= 250; ++y) game.SetMapCellUnclamped(0, x, y, vemi::MapTile::Wall);
    for (vemi::Long rx = 2; rx + 9 < 200; rx += 12)
        for (vemi::Long ry = 2; ry + 7 < 250; ry += 10)
            for (vemi::Long x = rx; x < rx + 8; ++x)
                for (vemi::Long y = ry; y < ry + 6; ++y) game.SetMapCellUnclamped(0, x, y, vemi::MapTile::Open);
    game.BuildEdgeGrid();
    game.BuildWallSegments();
    vemi::Long walls = 0;
    for (const vemi::Segment& s : game.Segments) walls += s.Used;

    double t = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 60; ++i) {
            const double cx = 200 + 23 * i;
            const double cy = 300 + 17 * i;
            game.AddSegment(cx - 8, cy - 3, cx + 8, cy + 3, 2);
        }
        game.UpdateSegmentRange();
        state.ResumeTiming();
        t += 1;
        game.CameraX = 1200 + 800 * std::sin(t * 0.01);
        game.CameraY = 1600 + 1200 * std::cos(t * 0.013);
        game.Player.EyeX = game.CameraX + 328;
        game.Player.EyeY = game.CameraY + 250;
        game.UpdateSegmentVisibility();
        benchmark::DoNotOptimize(game.Segments.data());
    }
    state.counters["segments"] = static_cast<double>(walls);
}
BENCHMARK(BM_UpdateSegmentVisibility);

}  // namespace
