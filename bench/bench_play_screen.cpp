#include <benchmark/benchmark.h>

#include "platform/core_raster.h"
#include "platform/headless_platform.h"
#include "shell/form1.h"

namespace {

using vemi::Long;

// A crowded frame: a walled room, 200 monsters, 1000 hostile and 1000
// player shots and 1000 floor items, all inside the view.
void FillCrowdedFrame(vemi::Form1& game) {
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
    game.ExploredMask.Resize(61, 41, 0);
    game.GameState = vemi::Play;

    vemi::Creature& p = game.Player;
    p.Hp = p.HpMax = 100;
    p.SpMax = 100;
    p.Sp = 50;
    p.SpeciesId = 1;
    p.SpriteSize = 16;
    p.Width = p.Height = 14;
    p.SpriteOffsetX = p.SpriteOffsetY = 1;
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
        h.Behaviour = 1;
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
}

void BM_DrawPlayScreenCrowded(benchmark::State& state) {
    vemi::HeadlessPlatform hp;
    vemi::Form1 game(hp.platform);
    FillCrowdedFrame(game);
    for (auto _ : state) {
        game.DrawPlayScreen();
        benchmark::DoNotOptimize(game.PicZ.Pixels().data());
    }
}
BENCHMARK(BM_DrawPlayScreenCrowded)->Unit(benchmark::kMicrosecond);

// The yardstick: one opaque copy of a whole 640 x 480 surface.
void BM_FullScreenCopy(benchmark::State& state) {
    vemi::Surface source(640, 480, vemi::Rgb(10, 20, 30));
    vemi::Surface screen(640, 480);
    for (auto _ : state) {
        vemi::BitBlt(screen, 0, 0, 640, 480, source, 0, 0, vemi::RasterOp::Copy);
        benchmark::DoNotOptimize(screen.Pixels().data());
    }
}
BENCHMARK(BM_FullScreenCopy)->Unit(benchmark::kMicrosecond);

}  // namespace
