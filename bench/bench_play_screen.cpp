// Play frames measured against the yardstick of one opaque copy of a whole
// 640 x 480 surface, timed in the same run: the counter "copies" is the
// median frame over that copy. On a busy machine the ratio moves much less
// than the times do.
#include <algorithm>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/bench_helpers.h"
#include "platform/core_raster.h"
#include "platform/headless_platform.h"
#include "shell/form1.h"
#include "shots/shot_kinds.h"

namespace {

using vemi::Long;
using vemi::bench::CountLive;
using vemi::bench::MeasureEach;

// A crowded frame: a walled room cut by a row of pillars, 200 monsters, 1000
// hostile and 1000 player shots and 1000 floor items, all inside the view;
// the walls' segments are built, so the cone's darkness and the shadows of
// the pillars and the walls are drawn too. Everything is made as the game
// makes it: the player and the monsters from the species table (species 2
// to 9: both facings, one facing, 16, 32 and 48 pixels), the shots by
// SpawnShot as the heat shot and the lobbed bomb, the items by
// SpawnFloorItem.
bool FillCrowdedFrame(vemi::Form1& game, bool badlyHurt, benchmark::State& state) {
    if (!vemi::bench::LoadBuiltTables(game, state)) return false;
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

    game.CreatePlayer(1, 0);
    vemi::Creature& p = game.Player;
    p.HpMax = 100;
    // Below a quarter the darkness is blended and the traps show.
    p.Hp = badlyHurt ? 10 : 100;
    p.SpMax = 100;
    p.Sp = 50;
    p.GazeAngle = 20;
    p.ViewCone = 100;
    p.X = 300;
    p.Y = 220;
    p.VX = 2;
    game.CameraX = game.CameraTargetX = 0;
    game.CameraY = game.CameraTargetY = 0;

    for (int i = 0; i < 200; ++i) {
        const Long slot = game.SpawnMonster(4, 4, 2 + i % 8, 1);
        vemi::Creature& m = game.Monsters[static_cast<size_t>(slot)];
        // Near the player and walking, half of them each way.
        m.Near = 1;
        m.Facing = i % 2 == 0 ? 1 : -1;
        m.VX = m.Facing;
        m.X = 20 + (i * 37) % 580;
        m.Y = 20 + (i * 53) % 420;
        if (m.ChargeLength > 0) m.Charge = i % 3;
    }

    for (int i = 0; i < vemi::kShotPoolSize; ++i) {
        // Every 50th hostile shot is a trap; the others are bombs in flight,
        // one of 36 headings each.
        const Long hostile = game.SpawnShot({.side = vemi::SideHostile,
                                             .centreX = (i * 13) % 620 + 16.0,
                                             .centreY = (i * 29) % 460 + 16.0,
                                             .behaviour = i % 50 == 0 ? vemi::kTrapFirst : vemi::kShotLobBomb,
                                             .size = 32,
                                             .heading = static_cast<double>(i % 360),
                                             .life = 120,
                                             .drawMode = 3,
                                             .hitHalf = 4,
                                             .kind = 10});
        game.HostileShots[static_cast<size_t>(hostile)].State = vemi::ShotActive;
        const Long own = game.SpawnShot({.side = vemi::SidePlayer,
                                         .centreX = (i * 17) % 630 + 8.0,
                                         .centreY = (i * 31) % 470 + 8.0,
                                         .behaviour = vemi::kShotHeatShot,
                                         .size = 16,
                                         .heading = static_cast<double>(i % 360),
                                         .life = 20,
                                         .frameDelay = 1,
                                         .lastFrame = 2,
                                         .hitHalf = 8,
                                         .kind = 5});
        game.PlayerShots[static_cast<size_t>(own)].Frame = i % 3;
        const Long code = 100 * (i % 7) + 1;
        game.SpawnFloorItem((i * 19) % 630, (i * 23) % 470, code, 0, 0, 0,
                            i % 10 == 0 ? vemi::ItemFlying : vemi::ItemResting, 1,
                            game.ItemTexts[static_cast<size_t>(code)].Name);
    }
    game.UpdateMonsterRange();
    game.UpdatePlayerShotRange();
    game.UpdateHostileShotRange();
    game.UpdateFloorItemRange();
    // The eye is placed by the first frame; the segments in view follow it.
    game.DrawPlayScreen();
    game.UpdateSegmentVisibility();
    return true;
}

// What a benchmark's scene must draw in every timed frame: at least the
// monsters given, 95 per cent of the live shots and items, and darkness if
// named.
struct SceneClaim {
    Long monsters = 0;
    Long playerShots = 0;
    Long hostileShots = 0;
    Long floorItems = 0;
    bool darkness = false;
};

// The crowded scene's claim: 200 monsters, 95 per cent of each pool and
// darkness, with every pool full (1000 live player shots, hostile shots and
// floor items). False, with the run marked failed, when a pool is not full.
bool CrowdedClaim(const vemi::Form1& game, benchmark::State& state, SceneClaim& claim) {
    const Long playerShots = CountLive(game.PlayerShots, [](const vemi::Shot& s) { return s.State > 0; });
    const Long hostileShots = CountLive(game.HostileShots, [](const vemi::Shot& s) { return s.State > 0; });
    const Long floorItems = CountLive(game.FloorItems, [](const vemi::FloorItem& f) { return f.State > 0; });
    const char* notFull = nullptr;
    if (playerShots < vemi::kShotPoolSize) {
        notFull = "the player shots' pool is not full";
    } else if (hostileShots < vemi::kShotPoolSize) {
        notFull = "the hostile shots' pool is not full";
    } else if (floorItems < vemi::kFloorItemPoolSize) {
        notFull = "the floor items' pool is not full";
    }
    if (notFull != nullptr) {
        state.SkipWithError(notFull);
        return false;
    }
    auto share = [](Long n) { return (95 * n + 99) / 100; };
    claim = SceneClaim{.monsters = 200,
                       .playerShots = share(playerShots),
                       .hostileShots = share(hostileShots),
                       .floorItems = share(floorItems),
                       .darkness = true};
    return true;
}

// The fewest of each thing drawn over the frames counted, each frame counted
// from the scene before it is drawn (CountDrawn, outside the timing).
class DrawnTally {
public:
    void Take(const vemi::Form1::DrawnCounts& c) {
        if (!any_) {
            fewest_ = c;
            any_ = true;
            return;
        }
        fewest_.Monsters = std::min(fewest_.Monsters, c.Monsters);
        fewest_.PlayerShots = std::min(fewest_.PlayerShots, c.PlayerShots);
        fewest_.HostileShots = std::min(fewest_.HostileShots, c.HostileShots);
        fewest_.FloorItems = std::min(fewest_.FloorItems, c.FloorItems);
        fewest_.DarkPixels = std::min(fewest_.DarkPixels, c.DarkPixels);
    }
    // Sets the counters; false, with the run marked failed, when a frame
    // fell short of the claim.
    bool Report(benchmark::State& state, const SceneClaim& claim) const {
        state.counters["monsters_drawn"] = static_cast<double>(fewest_.Monsters);
        state.counters["player_shots_drawn"] = static_cast<double>(fewest_.PlayerShots);
        state.counters["hostile_shots_drawn"] = static_cast<double>(fewest_.HostileShots);
        state.counters["floor_items_drawn"] = static_cast<double>(fewest_.FloorItems);
        state.counters["darkness_drawn"] = static_cast<double>(fewest_.DarkPixels);
        const char* shortOf = nullptr;
        if (fewest_.Monsters < claim.monsters) {
            shortOf = "fewer monsters drawn than the scene claims";
        } else if (fewest_.PlayerShots < claim.playerShots) {
            shortOf = "fewer than 95% of the player shots drawn";
        } else if (fewest_.HostileShots < claim.hostileShots) {
            shortOf = "fewer than 95% of the hostile shots drawn";
        } else if (fewest_.FloorItems < claim.floorItems) {
            shortOf = "fewer than 95% of the floor items drawn";
        } else if (claim.darkness && fewest_.DarkPixels == 0) {
            shortOf = "no darkness drawn";
        }
        if (shortOf != nullptr) state.SkipWithError(shortOf);
        return shortOf == nullptr;
    }

private:
    bool any_ = false;
    vemi::Form1::DrawnCounts fewest_;
};

// Times the frames of a scene, checking before the timing and over every
// timed frame that it draws what it claims. The counters report the fewest
// of each thing drawn in a timed frame (darkness_drawn: the view's pixels
// the darkness covers).
void MeasureFrames(benchmark::State& state, vemi::Form1& game, const SceneClaim& claim) {
    DrawnTally before;
    before.Take(game.CountDrawn());
    if (!before.Report(state, claim)) return;
    DrawnTally timed;
    MeasureEach(
        state,
        [&] {
            game.DrawPlayScreen();
            benchmark::DoNotOptimize(std::as_const(game.PicZ).Pixels().data());
        },
        [&] { timed.Take(game.CountDrawn()); });
    timed.Report(state, claim);
}

// Arg 1, the full crowded frame: the player badly hurt, so the darkness is
// blended and the traps show. Arg 0: at full health, the opaque darkness.
void BM_DrawPlayScreenCrowded(benchmark::State& state) {
    vemi::HeadlessPlatform hp;
    vemi::Form1 game(hp.platform);
    if (!FillCrowdedFrame(game, state.range(0) != 0, state)) return;
    vemi::Long shaded = 0;
    for (const vemi::Segment& s : game.Segments) shaded += s.Used == 1 && s.Visible == 1;
    state.counters["segments"] = static_cast<double>(shaded);
    SceneClaim claim;
    if (!CrowdedClaim(game, state, claim)) return;
    MeasureFrames(state, game, claim);
}
BENCHMARK(BM_DrawPlayScreenCrowded)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMicrosecond);

// An ordinary frame: floor 1 as a run starts it (from the build's table
// files), after a second of play with nothing pressed; the view cone's
// darkness is drawn.
void BM_DrawPlayScreenFloor1(benchmark::State& state) {
    vemi::HeadlessPlatform hp;
    vemi::Form1 game(hp.platform);
    if (!vemi::bench::LoadBuiltTables(game, state)) return;
    game.CreatePlayer(1, 0);
    game.FloorNo = 0;
    game.GenerateNextFloor();
    game.PlacePlayerAtFloorStart();
    game.UpdateSegmentRange();
    game.UpdateSegmentVisibility();
    game.GameState = vemi::Play;
    for (int i = 0; i < 21; ++i) game.RunPlayFrame();
    MeasureFrames(state, game, SceneClaim{.darkness = true});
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
