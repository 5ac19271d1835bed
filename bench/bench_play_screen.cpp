// Play frames measured against the yardstick of one opaque copy of a whole
// 640 x 480 surface, timed in the same run: the counter "copies" is the
// median frame over that copy. On a busy machine the ratio moves much less
// than the times do.
#include <utility>

#include <benchmark/benchmark.h>

#include "bench/bench_helpers.h"
#include "platform/core_raster.h"
#include "platform/headless_platform.h"
#include "shell/form1.h"
#include "shots/shot_kinds.h"

namespace {

using vemi::Long;
using vemi::bench::MeasureEach;

// A crowded frame: a walled room cut by a row of pillars, 200 monsters, 1000
// hostile and 1000 player shots and 1000 floor items, all inside the view;
// the walls' segments are built, so the cone's darkness and the shadows of
// the pillars and the walls are drawn too.
void FillCrowdedFrame(vemi::Form1& game, bool badlyHurt) {
    game.BuildTrigTables();
    game.CellSize = 16;
    game.MapWidth[0] = 60;
    game.MapHeight[0] = 40;
    for (Long x = 0; x <= 60; ++x)
        for (Long y = 0; y <= 40; ++y) {
            const bool wall = x < 2 || y < 2 || x > 50 || y > 30 || (y == 20 && x % 7 < 4);
            game.Map.Set(0, x, y, wall ? vemi::MapTile::Wall : vemi::MapTile::Open);
        }
    game.BuildLayer = 0;
    game.BuildEdgeGrid();
    game.BuildWallSegments();
    game.ExploredMask.Resize(61, 41, 0);
    game.GameState = vemi::Play;

    vemi::Creature& p = game.Player;
    p.HpMax = 100;
    // Below a quarter the darkness is blended and the traps show.
    p.Hp = badlyHurt ? 10 : 100;
    p.SpMax = 100;
    p.Sp = 50;
    p.SpeciesId = 1;
    p.SpriteSize = 16;
    p.Width = p.Height = 14;
    p.SpriteOffsetX = p.SpriteOffsetY = 1;
    p.EyeOffsetX = 7;
    p.EyeOffsetY = 4;
    p.GazeAngle = 20;
    p.ViewCone = 100;
    p.AnimLastFrame = 1;
    p.X = 300;
    p.Y = 220;
    p.VX = 2;
    game.CameraX = game.CameraTargetX = 0;
    game.CameraY = game.CameraTargetY = 0;

    for (int i = 0; i < 200; ++i) {
        vemi::Creature& m = game.Monsters[static_cast<size_t>(i)];
        m.Alive = 1;
        m.Near = 1;
        m.SpeciesId = 2 + i % 8;
        m.SpriteSize = 32;
        m.Directional = 1;
        m.Facing = i % 2 == 0 ? 1 : -1;
        m.AnimLastFrame = 3;
        m.VX = 1;
        m.Width = m.Height = 24;
        m.X = 20 + (i * 37) % 580;
        m.Y = 20 + (i * 53) % 420;
        m.Charge = i % 3;
        m.ChargeLength = 40;
    }
    game.MonsterFirst = 0;
    game.MonsterLast = 199;

    for (int i = 0; i < vemi::kShotPoolSize; ++i) {
        vemi::Shot& h = game.HostileShots[static_cast<size_t>(i)];
        h.State = vemi::ShotActive;
        // Every 50th is a trap.
        h.Behaviour = i % 50 == 0 ? vemi::kTrapFirst : 1;
        h.Kind = 10;
        h.Size = 32;
        h.DrawMode = 3;
        h.Heading = static_cast<float>(i % 360);
        h.X = (i * 13) % 620;
        h.Y = (i * 29) % 460;
        vemi::Shot& s = game.PlayerShots[static_cast<size_t>(i)];
        s.State = vemi::ShotActive;
        s.Behaviour = 1;
        s.Kind = 5;
        s.Size = 16;
        s.DrawMode = 0;
        s.LastFrame = 3;
        s.X = (i * 17) % 630;
        s.Y = (i * 31) % 470;
        vemi::FloorItem& item = game.FloorItems[static_cast<size_t>(i)];
        item.State = i % 10 == 0 ? vemi::ItemFlying : vemi::ItemResting;
        item.Code = 100 * (i % 7) + 1;
        item.Size = 15;
        item.X = (i * 19) % 630;
        item.Y = (i * 23) % 470;
    }
    game.HostileShotFirst = game.PlayerShotFirst = game.FloorItemFirst = 0;
    game.HostileShotLast = game.PlayerShotLast = game.FloorItemLast = vemi::kShotPoolSize - 1;
    // The eye is placed by the first frame; the segments in view follow it.
    game.DrawPlayScreen();
    game.UpdateSegmentVisibility();
}

// Arg 1, the full crowded frame: the player badly hurt, so the darkness is
// blended and the traps show. Arg 0: at full health, the opaque darkness.
void BM_DrawPlayScreenCrowded(benchmark::State& state) {
    vemi::HeadlessPlatform hp;
    vemi::Form1 game(hp.platform);
    FillCrowdedFrame(game, state.range(0) != 0);
    vemi::Long shaded = 0;
    for (const vemi::Segment& s : game.Segments) shaded += s.Used == 1 && s.Visible == 1;
    MeasureEach(state, [&] {
        game.DrawPlayScreen();
        benchmark::DoNotOptimize(std::as_const(game.PicZ).Pixels().data());
    });
    state.counters["segments"] = static_cast<double>(shaded);
}
BENCHMARK(BM_DrawPlayScreenCrowded)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMicrosecond);

// An ordinary frame: floor 1 as a run starts it, after a second of play
// with nothing pressed.
void BM_DrawPlayScreenFloor1(benchmark::State& state) {
    vemi::HeadlessPlatform hp;
    vemi::Form1 game(hp.platform);
    vemi::bench::FillTablesInMemory(game);
    game.CreatePlayer(1, 0);
    game.FloorNo = 0;
    game.GenerateNextFloor();
    game.PlacePlayerAtFloorStart();
    game.UpdateSegmentRange();
    game.UpdateSegmentVisibility();
    game.GameState = vemi::Play;
    for (int i = 0; i < 21; ++i) game.RunPlayFrame();
    MeasureEach(state, [&] {
        game.DrawPlayScreen();
        benchmark::DoNotOptimize(std::as_const(game.PicZ).Pixels().data());
    });
}
BENCHMARK(BM_DrawPlayScreenFloor1)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The yardstick on its own: one opaque copy of a whole 640 x 480 surface.
void BM_FullScreenCopy(benchmark::State& state) {
    vemi::Surface source(640, 480, vemi::Rgb(10, 20, 30));
    vemi::Surface screen(640, 480);
    for (auto _ : state) {
        vemi::BitBlt(screen, 0, 0, 640, 480, source, 0, 0, vemi::RasterOp::Copy);
        benchmark::DoNotOptimize(std::as_const(screen).Pixels().data());
    }
}
BENCHMARK(BM_FullScreenCopy)->Unit(benchmark::kMicrosecond);

}  // namespace
