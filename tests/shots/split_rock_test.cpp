// The split rock: its fall, the hit and the fragment sets of both pools, the
// bounce of a small rock, and the second burst of a rock that hits and meets
// a wall in one frame.
#include <gtest/gtest.h>

#include <string>

#include "tests/shots/pool_shot_fixture.h"

namespace vemi::testing {
namespace {

class SplitRockTest : public PoolShotTest {
protected:
    Shot& Rock(Long side, double x, double y, Long size, Long damage) {
        return Active(side, {.centreX = x,
                             .centreY = y,
                             .behaviour = kShotSplitRock,
                             .blockHalf = ToSingle(size / 4.0 - 1),
                             .size = size,
                             .damage = damage,
                             .life = 500,
                             .hitHalf = ToSingle(size / 4.0 - 2),
                             .kind = size == 16 ? 15 : 14});
    }
    std::vector<const Shot*> Rocks(const std::vector<Shot>& pool) const {
        std::vector<const Shot*> out;
        for (const Shot* s : InUse(pool))
            if (s->Behaviour == kShotSplitRock) out.push_back(s);
        return out;
    }
};

// From rest a rock falls 0.5, 1, 1.5 px per frame; a player rock keeps its
// Life in the air, a hostile one counts down.
TEST_F(SplitRockTest, FallsFasterEveryFrameAndThePlayerRockKeepsItsLife) {
    for (const Long side : {SidePlayer, SideHostile}) {
        SCOPED_TRACE(SideName(side));
        Fresh();
        Shot& s = Rock(side, 300, 100, 16, 10);
        const double y0 = s.Y;
        const double fallen[] = {0.5, 1.5, 3, 5};
        for (size_t f = 0; f < std::size(fallen); ++f) {
            Frame();
            EXPECT_NEAR(s.Y, y0 + fallen[f], 1e-9);
            EXPECT_NEAR(s.Speed, 0.5 * static_cast<double>(f + 1), 1e-6);
            EXPECT_EQ(s.Life, side == SideHostile ? 499 - static_cast<Long>(f) : 500);
        }
        EXPECT_TRUE(trace.empty());
    }
}

// A small rock at the floor bounces: 300 Life, a turn of 90 + r * 180, the
// speed divided by 1.2 (player) or 2 (hostile), and "dam1-" with the second
// draw. Two draws.
TEST_F(SplitRockTest, SmallRockBouncesOffTheFloor) {
    struct Case {
        Long side;
        double rTurn;
        double rSound;
        Long heading;
        double speed;
        Long life;
        const char* sound;
    };
    const Case cases[] = {{SidePlayer, 0.5, 0.4, 270, 0.5 / 1.2, 200, "PlaySound dam1-2"},
                          {SidePlayer, 0.1, 0.9, 198, 0.5 / 1.2, 200, "PlaySound dam1-3"},
                          {SideHostile, 0.5, 0.0, 270, 0.25, 199, "PlaySound dam1-1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << SideName(c.side) << " r " << c.rTurn);
        Fresh();
        Shot& s = Rock(c.side, 300, 472, 16, 10);
        ScriptDraws({c.rTurn, c.rSound});
        const Long before = game->RandomIndex;
        Frame();
        EXPECT_EQ(DrawsSince(before), 2);
        EXPECT_EQ(s.Heading, c.heading);
        EXPECT_NEAR(s.Speed, c.speed, 1e-6);
        EXPECT_EQ(s.Life, c.life);
        EXPECT_EQ(s.State, ShotActive);
        EXPECT_EQ(Lines("PlaySound"), std::vector<std::string>{c.sound});
    }
}

// A 32-px rock bursts at a wall into sixteen rocks of its set: 32 draws for
// them and one for the sound.
TEST_F(SplitRockTest, BigRockBurstsAtAWallIntoItsSet) {
    struct Case {
        Long side;
        Long size;
        Long fragmentSize;
        Long damage;
        Long kind;
        Single hitHalf;
    };
    const Case cases[] = {{SidePlayer, 32, 16, 20, 15, 6},
                          {SidePlayer, 64, 32, 20, 14, 14},
                          {SideHostile, 32, 16, 10, 15, 6},
                          {SideHostile, 48, 32, 20, 14, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << SideName(c.side) << " size " << c.size);
        Fresh();
        Rock(c.side, 300, 479 - c.size / 2.0, c.size, 40);
        const Long before = game->RandomIndex;
        Frame();
        EXPECT_EQ(DrawsSince(before), 33);
        const auto& pool = c.side == SideHostile ? game->HostileShots : game->PlayerShots;
        const auto rocks = Rocks(pool);
        ASSERT_EQ(rocks.size(), 16u);
        for (const Shot* r : rocks) {
            EXPECT_EQ(r->Size, c.fragmentSize);
            EXPECT_EQ(r->Damage, c.damage);
            EXPECT_EQ(r->Kind, c.kind);
            EXPECT_EQ(r->HitHalf, c.hitHalf);
            EXPECT_EQ(r->Life, 500);
            EXPECT_EQ(r->Speed, 11);
        }
        EXPECT_EQ(Lines("PlaySound dam2").size(), 1u);
    }
}

// A hit: push, damage with 0 frames and the rock's kind, the burst when the
// pool's rule allows it, then the rock is gone. A hostile rock of Damage 3
// gives fragments of Damage 0; a hostile 48-px rock does not burst on a hit.
TEST_F(SplitRockTest, HitHurtsTheFirstTargetAndBurstsByThePoolsRule) {
    struct Case {
        Long side;
        Long size;
        Long damage;
        size_t fragments;
        Long fragmentDamage;
        size_t dam2;
    };
    const Case cases[] = {{SidePlayer, 32, 40, 16, 20, 1},
                          {SidePlayer, 16, 40, 0, 0, 1},
                          {SideHostile, 32, 3, 16, 0, 1},
                          {SideHostile, 64, 40, 16, 20, 1},
                          {SideHostile, 48, 40, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << SideName(c.side) << " size " << c.size);
        Fresh();
        Shot& s = Rock(c.side, 300, 300, c.size, c.damage);
        Creature& target = TargetAt(c.side, 292, 292);
        target.Hp = 1000;
        Frame();
        EXPECT_EQ(s.State, ShotFree);
        const auto& pool = c.side == SideHostile ? game->HostileShots : game->PlayerShots;
        const auto rocks = Rocks(pool);
        ASSERT_EQ(rocks.size(), c.fragments);
        for (const Shot* r : rocks) EXPECT_EQ(r->Damage, c.fragmentDamage);
        const auto damage = c.side == SideHostile ? Lines("DamagePlayer") : Lines("DamageMonster");
        ASSERT_EQ(damage.size(), 1u);
        EXPECT_EQ(target.MoveState, Falling);
        EXPECT_EQ(Lines("PlaySound dam2").size(), c.dam2);
    }
}

// A player rock in slot 0 that hits a monster with the floor under its
// bottom corners bursts twice; the second burst's first fragment takes the
// rock's slot, and every fragment still comes from the rock: its centre,
// size and damage.
TEST_F(SplitRockTest, HitAndWallInOneFrameBurstTwiceFromTheRock) {
    Shot& s = Rock(SidePlayer, 300, 464, 32, 40);
    ASSERT_EQ(&s, &PlayerShot(0));
    PlaceMonster(292, 456, 1000);
    Frame();
    const auto rocks = Rocks(game->PlayerShots);
    ASSERT_EQ(rocks.size(), 32u);
    EXPECT_EQ(PlayerShot(0).Size, 16);
    for (const Shot* r : rocks) {
        EXPECT_EQ(r->Size, 16);
        EXPECT_EQ(r->Damage, 20);
        EXPECT_EQ(r->Kind, 15);
        EXPECT_NEAR(r->X + 8, rocks.back()->X + 8, 1e-9);
        EXPECT_NEAR(r->Y + 8, rocks.back()->Y + 8, 1e-9);
    }
    // Both bursts ask for "dam2", which plays once a frame; the wall's
    // reaction ends with its "dam1-" sound.
    EXPECT_EQ(Lines("SpawnShot 2 112").size(), 32u);
    EXPECT_EQ(Lines("PlaySound dam2").size(), 1u);
    EXPECT_EQ(Lines("PlaySound dam1-").size(), 1u);
}

}  // namespace
}  // namespace vemi::testing
