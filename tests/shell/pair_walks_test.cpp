// The pair walks that skip pairs their bins rule out (floor items pushing
// apart, monsters separating, the player shots' monster loops) and the
// free-slot searches that start from a watched bound must leave exactly
// the state the plain walks over every pair leave. Two games are built
// from one seed, one walking every pair, and played side by side through
// crowded frames: items, monsters and shots heaped on the same points, at
// the map's edges and flying into each other.
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "data/item_codes.h"
#include "platform/headless_platform.h"
#include "shell/form1.h"
#include "shots/behaviours/hit_targets.h"
#include "shots/shot_kinds.h"
#include "tests/support/lcg.h"

namespace vemi::testing {
namespace {

struct Cell {
    Long x;
    Long y;
};

// Open cells with rock below, within reach cells of the player.
std::vector<Cell> StandingCells(const Form1& g, Long reach) {
    std::vector<Cell> cells;
    const Long px = static_cast<Long>(g.Player.X) / g.CellSize;
    const Long py = static_cast<Long>(g.Player.Y) / g.CellSize;
    for (Long x = px - reach; x <= px + reach; ++x)
        for (Long y = py - reach; y <= py + reach; ++y)
            if (g.Map.Get(0, x, y) == MapTile::Open && g.Map.Get(0, x, y + 1) == MapTile::Wall) cells.push_back({x, y});
    return cells;
}

// A floor of some depth crowded round the player. Everything placed follows
// from the seed alone.
void BuildCrowd(Form1& g, uint64_t seed) {
    Lcg lcg(seed);
    g.BuildTrigTables();
    g.CellSize = 16;
    g.BuildGameTables();
    for (size_t i = 0; i < g.ItemTable.size(); ++i) g.ItemTable[i] = static_cast<Long>(1 + i % 36);
    for (size_t i = 0; i < g.EnemyTable.size(); ++i) g.EnemyTable[i] = static_cast<Long>(1 + i % 64);
    g.RandomTable.assign(100000, 0);
    for (double& r : g.RandomTable) r = lcg.Real(0, 1);
    g.RandomIndex = 0;
    g.CreatePlayer(1, 30);
    g.FloorNo = static_cast<Long>(5 + seed * 11 % 40);
    g.GenerateNextFloor();
    g.PlacePlayerAtFloorStart();
    g.UpdateSegmentRange();
    g.UpdateSegmentVisibility();
    g.GameState = Play;
    g.FastForward = 1;  // with a frame counter no multiple of 5, nothing is drawn
    g.FrameCounter = 1;
    g.Player.HpMax = 30000;
    g.Player.Hp = 30000;
    // A pick-up ends the items' pass for the frame: most seeds let none
    // happen, so that every item is pushed.
    if (seed % 3 != 0) g.Player.ItemCapacity = g.Player.ItemCount;

    const std::vector<Cell> cells = StandingCells(g, 24);
    ASSERT_GT(cells.size(), 8u);
    // A few heaps where many things stand on the very same point.
    std::vector<Cell> heaps;
    heaps.reserve(8);  // four here, four with open air above further down
    for (int k = 0; k < 4; ++k) heaps.push_back(cells[lcg.Next(static_cast<uint32_t>(cells.size()))]);
    auto pick = [&]() -> Cell {
        return lcg.Next(3) == 0 ? heaps[lcg.Next(static_cast<uint32_t>(heaps.size()))]
                                : cells[lcg.Next(static_cast<uint32_t>(cells.size()))];
    };
    // Heaps with open air above, where things dropped from high up land on
    // what stands there within one frame.
    std::vector<Cell> drops;
    for (const Cell& c : cells)
        if (g.Map.Get(0, c.x, c.y - 1) == MapTile::Open && g.Map.Get(0, c.x, c.y - 2) == MapTile::Open &&
            g.Map.Get(0, c.x, c.y - 3) == MapTile::Open && g.Map.Get(0, c.x, c.y - 4) == MapTile::Open)
            drops.push_back(c);
    ASSERT_GT(drops.size(), 4u);
    for (int k = 0; k < 4; ++k) heaps.push_back(drops[lcg.Next(static_cast<uint32_t>(drops.size()))]);
    const double right = static_cast<double>(g.MapWidth[0]) * g.CellSize;
    const double bottom = static_cast<double>(g.MapHeight[0]) * g.CellSize;

    for (int k = 0; k < 150; ++k) {
        const Cell c = pick();
        g.SpawnMonster(c.x, c.y - 1, static_cast<Long>(1 + lcg.Next(64)), 10 + static_cast<Long>(lcg.Next(30)));
    }
    g.UpdateMonsterRange();
    for (int round = 0; round < 6; ++round) {
        for (size_t i = 0; i < g.Monsters.size(); ++i) {
            Creature& m = g.Monsters[i];
            if (m.Alive <= 0) continue;
            m.Sp = static_cast<Single>(m.SpMax);
            m.GazeAngle = static_cast<Long>(lcg.Next(360));
            g.PerformAttack(1, static_cast<Long>(i));
        }
    }
    const Creature player = g.Player;
    for (int round = 0; round < 8; ++round) {
        for (Long kind = 1; kind <= 41; ++kind) {
            const Cell c = pick();
            g.Player.X = static_cast<double>(c.x) * g.CellSize;
            g.Player.Y = static_cast<double>(c.y) * g.CellSize;
            g.Player.SpecialKind = lcg.Next(4) == 0 ? 202 + static_cast<Long>(lcg.Next(13)) : kind;
            g.Player.Sp = static_cast<Single>(g.Player.SpMax);
            g.Player.GazeAngle = static_cast<Long>(lcg.Next(360));
            g.PerformAttack(0, 0);
        }
    }
    g.Player = player;
    const Long shotBehaviours[] = {kShotBolt, kShotSpore, kShotBlastCloud, kShotStunCloud, kShotStraight};
    // Even seeds fill both pools to the brim, so that the frames' spawns
    // find them full and take the slots the frees open.
    const int extraShots = seed % 2 == 0 ? 2 * kShotPoolSize : 500;
    for (int k = 0; k < extraShots; ++k) {
        const Cell c = pick();
        g.SpawnShot({.side = lcg.Next(2) == 0 ? SideHostile : SidePlayer,
                     .centreX = static_cast<double>(c.x) * g.CellSize + lcg.Next(16),
                     .centreY = static_cast<double>(c.y) * g.CellSize + lcg.Next(16),
                     .behaviour = shotBehaviours[lcg.Next(5)],
                     .blockHalf = 2,
                     .size = static_cast<Long>(8 + lcg.Next(24)),
                     .heading = static_cast<double>(lcg.Next(360)),
                     .damage = 5,
                     .speed = 3,
                     .maxSpeed = 8,
                     .accel = 0.5f,
                     .life = 100,
                     .lastFrame = 3,
                     .hitHalf = static_cast<Single>(2 + lcg.Next(12)),
                     .kind = static_cast<Long>(1 + lcg.Next(12))});
    }
    std::vector<Long> codes;
    // Few switches to the next floor: the question they ask ends a run.
    for (size_t c = 1; c < g.ItemTexts.size(); ++c)
        if (!g.ItemTexts[c].Name.empty() && c != ItemCode::NextFloorSwitch) codes.push_back(static_cast<Long>(c));
    for (int k = 0; k < 900; ++k) {
        const Cell c = pick();
        const Long code = codes[lcg.Next(static_cast<uint32_t>(codes.size()))];
        const bool thrown = lcg.Next(4) == 0;
        const double reach = lcg.Next(3) == 0 ? 60 : 14;  // some cross several bins in a frame
        double x = static_cast<double>(c.x) * g.CellSize + lcg.Next(3);
        double y = static_cast<double>(c.y) * g.CellSize;
        switch (lcg.Next(12)) {  // a few at the map's edges
            case 0: x = 0; break;
            case 1: x = right - 15; break;
            case 2: y = 0; break;
            case 3: y = bottom - 15; break;
            default: break;
        }
        g.SpawnFloorItem(x, y, code, static_cast<Long>(lcg.Next(10)),
                         thrown ? static_cast<Single>(lcg.Real(-reach, reach)) : 0.0f,
                         thrown ? static_cast<Single>(lcg.Real(-reach, 4)) : 0.0f, thrown ? ItemFlying : ItemResting, 1,
                         g.ItemTexts[static_cast<size_t>(code)].Name);
    }
    // Odd items: very fast, oversized, or placed where no map is.
    for (size_t k = 0; k < g.FloorItems.size(); k += 97) {
        FloorItem& f = g.FloorItems[k];
        if (f.State <= 0) continue;
        switch (k / 97 % 4) {
            case 0: f.Vx = 40, f.Vy = -30; break;
            case 1: f.Size = 90; break;
            case 2: f.X = -1e12; break;
            default: f.Vy = std::numeric_limits<double>::quiet_NaN(); break;
        }
    }
    // Monsters flung fast enough to cross several bins in a frame.
    for (size_t k = 0; k < g.Monsters.size(); k += 3) {
        Creature& m = g.Monsters[k];
        m.VX = lcg.Real(-40, 40);
        m.VY = lcg.Real(-40, 40);
    }
    // The first slots are dropped from high up onto the heaps with open
    // air above, landing within one frame on what stands there: they move
    // before the things they land on are looked at.
    for (size_t k = 0; k < 40; ++k) {
        const Cell c = heaps[4 + k % 4];
        FloorItem& f = g.FloorItems[k];
        if (f.State <= 0 || k % 97 == 0) continue;
        f.State = ItemFlying;
        f.X = static_cast<double>(c.x) * g.CellSize;
        f.Y = static_cast<double>(c.y - 4) * g.CellSize;
        f.Vx = 0;
        f.Vy = lcg.Real(70, 90);
    }
    for (size_t k = 0; k < 8; ++k) {
        const Cell c = heaps[4 + k % 4];
        Creature& m = g.Monsters[k];
        m.X = static_cast<double>(c.x) * g.CellSize;
        m.Y = static_cast<double>(c.y - 4) * g.CellSize;
        m.VY = lcg.Real(60, 80);
    }
    g.UpdateMonsterRange();
    g.UpdatePlayerShotRange();
    g.UpdateHostileShotRange();
    g.UpdateFloorItemRange();
}

class PairWalksTest : public ::testing::TestWithParam<uint64_t> {};

TEST_P(PairWalksTest, SkippingWalksLeaveTheStateOfThePlainOnes) {
    const uint64_t seed = GetParam();
    HeadlessPlatform hpFast;
    HeadlessPlatform hpPlain;
    // A play frame reads the pad only inside a question (a thrown switch to
    // the next floor asks one): the run ends there, in both games alike.
    for (HeadlessPlatform* hp : {&hpFast, &hpPlain}) hp->input.onReadPastScript = [] { throw ShutdownSignal{0}; };
    auto fast = std::make_unique<Form1>(hpFast.platform);
    auto plain = std::make_unique<Form1>(hpPlain.platform);
    plain->PlainPairWalks = true;
    BuildCrowd(*fast, seed);
    BuildCrowd(*plain, seed);
    ASSERT_EQ(fast->StateHash(), plain->StateHash());
    uint64_t before = fast->StateHash();
    auto frame = [](Form1& g) {
        try {
            g.RunPlayFrame();
            return false;
        } catch (const ShutdownSignal&) {
            return true;
        }
    };
    for (int n = 1; n <= 6; ++n) {
        const bool fastAsked = frame(*fast);
        const bool plainAsked = frame(*plain);
        ASSERT_EQ(fastAsked, plainAsked) << "seed " << seed << " frame " << n;
        const uint64_t now = fast->StateHash();
        ASSERT_NE(now, before) << "seed " << seed << " frame " << n;
        ASSERT_EQ(now, plain->StateHash()) << "seed " << seed << " frame " << n;
        if (fastAsked) break;
        before = now;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, PairWalksTest, ::testing::Values(1, 2, 3, 4, 5, 6, 7, 8));

// A shot's monster loop with the monsters binned visits the monsters the
// loop over all of them visits, in the same order, also when a hit moves
// the shot, places a monster or ends the loop.
TEST(MonsterHitBins, TheBinnedLoopHitsWhatTheLoopOverEveryMonsterHits) {
    enum class OnHit { Nothing, MoveShot, GrowShot, PlaceMonsterAhead, Stop, NanShot };
    struct Case {
        const char* name;
        OnHit onHit;
        double hitHalf;
    };
    const Case cases[] = {
        {"plain hits", OnHit::Nothing, 12},
        {"the shot moves to a far monster", OnHit::MoveShot, 12},
        {"the shot grows over far monsters", OnHit::GrowShot, 12},
        {"a monster is placed ahead under the shot", OnHit::PlaceMonsterAhead, 12},
        {"the first hit ends the loop", OnHit::Stop, 12},
        {"the shot becomes NaN", OnHit::NanShot, 12},
        {"an inverted hit square", OnHit::Nothing, -3},
        {"a huge hit square", OnHit::Nothing, 5000},
    };
    for (const Case& c : cases) {
        std::vector<Long> visits[2];
        for (int binned = 0; binned < 2; ++binned) {
            HeadlessPlatform hp;
            Form1 g(hp.platform);
            g.CellSize = 16;
            g.MapWidth[0] = 100;
            g.MapHeight[0] = 60;
            Lcg lcg(7);
            for (size_t i = 0; i < g.Monsters.size(); ++i) {
                Creature& m = g.Monsters[i];
                m.Alive = i % 9 == 0 ? 0 : 1;
                m.Hp = 10;
                m.Width = 16 + static_cast<Long>(lcg.Next(32));
                m.Height = 16 + static_cast<Long>(lcg.Next(32));
                m.X = lcg.Real(0, 1600);
                m.Y = lcg.Real(0, 960);
            }
            g.Monsters[5].X = 400, g.Monsters[5].Y = 300;  // under the shot
            g.Monsters[40].Width = 900;                    // too big to bin: looked at by every query
            g.Monsters[41].X = std::numeric_limits<double>::quiet_NaN();
            g.Monsters[150].X = 1500, g.Monsters[150].Y = 900;  // far away
            g.Monsters[150].Alive = 1;
            g.MonsterFirst = 0;
            g.MonsterLast = static_cast<Long>(g.Monsters.size()) - 1;
            if (binned == 1) {
                g.MonsterBins.Reset(1600, 960, static_cast<int>(g.Monsters.size()));
                g.RebinMonsters();
                g.ShotMonsterBinsOn = true;
            }
            Shot s;
            s.State = ShotActive;
            s.X = 398;
            s.Y = 298;
            s.Size = 16;
            s.HitHalf = static_cast<Single>(c.hitHalf);
            hit_targets::VisitMonstersTakingHit(
                g, g.MonsterFirst, g.MonsterLast, [&]() -> const Shot& { return s; },
                [&](Long m, Creature& target) {
                    visits[binned].push_back(m);
                    target.HurtTimer = 1;
                    switch (c.onHit) {
                        case OnHit::Nothing: break;
                        case OnHit::MoveShot: s.X = 1500, s.Y = 900; break;
                        case OnHit::GrowShot: s.HitHalf = 3000; break;
                        case OnHit::PlaceMonsterAhead: {
                            Creature& placed = g.Monsters[(static_cast<size_t>(m) + 60) % g.Monsters.size()];
                            placed.X = s.X, placed.Y = s.Y, placed.Alive = 1, placed.HurtTimer = 0;
                            ++g.MonstersPlaced;  // as SpawnMonster counts
                            break;
                        }
                        case OnHit::Stop: return false;
                        case OnHit::NanShot: s.Y = std::numeric_limits<double>::quiet_NaN(); break;
                    }
                    return true;
                });
        }
        EXPECT_EQ(visits[1], visits[0]) << c.name;
        EXPECT_FALSE(visits[0].empty()) << c.name;
    }
}

}  // namespace
}  // namespace vemi::testing
