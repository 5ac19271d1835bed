// The bombs: the lob bomb and homing missile with their puffs and bursts,
// the drop bomb and the blast rock; motion, hits, children, draws, and the
// children that land in the slot their parent freed.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/shots/pool_shot_fixture.h"

namespace vemi::testing {
namespace {

class BombTest : public PoolShotTest {
protected:
    Shot& LobBomb(Long side, double x, double y, Long damage = 30) {
        return Active(side, {.centreX = x,
                             .centreY = y,
                             .behaviour = kShotLobBomb,
                             .blockHalf = 2,
                             .size = 32,
                             .heading = 270,
                             .turnStep = 17,
                             .targetHeading = 0,
                             .damage = damage,
                             .speed = 15,
                             .maxSpeed = 10,
                             .accel = 0.1f,
                             .life = 120,
                             .drawMode = 3,
                             .hitHalf = 4,
                             .kind = 10});
    }
    Shot& DropBomb(Long side, double x, double y, Long damage) {
        return Active(side, {.centreX = x,
                             .centreY = y,
                             .behaviour = kShotDropBomb,
                             .blockHalf = 3,
                             .size = 8,
                             .damage = damage,
                             .life = 300,
                             .hitHalf = 4,
                             .kind = 26});
    }
    Shot& BlastRock(Long side, double x, double y, Long damage) {
        return Active(side, {.centreX = x,
                             .centreY = y,
                             .behaviour = kShotBlastRock,
                             .blockHalf = 7,
                             .size = 16,
                             .heading = 270,
                             .damage = damage,
                             .life = 500,
                             .frameDelay = 1,
                             .hitHalf = 5,
                             .kind = 15});
    }
    // The clouds in use in a pool.
    std::vector<const Shot*> Clouds(const std::vector<Shot>& pool) const {
        std::vector<const Shot*> out;
        for (const Shot* s : InUse(pool))
            if (s->Behaviour == kShotBlastCloud) out.push_back(s);
        return out;
    }
};

// Frame 1 of a player bomb: 15 / 1.2 capped at 10, turned 17 degrees from
// straight up toward 0, moved and sunk; the heading and speed then follow
// the move. One draw: the puff's chance fails at 0.99.
TEST_F(BombTest, LobBombSlowsTurnsSinksAndFollowsItsMove) {
    for (const Long side : {SidePlayer, SideHostile}) {
        SCOPED_TRACE(SideName(side));
        Fresh();
        Shot& s = LobBomb(side, 300, 300);
        const double h = side == SideHostile ? 270 : 287;
        const double dx = 10 * std::cos(h * M_PI / 180);
        const double dy = 10 * std::sin(h * M_PI / 180) + 0.5;
        const Long before = game->RandomIndex;
        Frame();
        EXPECT_EQ(DrawsSince(before), 1);
        EXPECT_NEAR(s.X, 284 + dx, 1e-6);
        EXPECT_NEAR(s.Y, 284 + dy, 1e-6);
        EXPECT_NEAR(s.Speed, std::sqrt(dx * dx + dy * dy), 1e-4);
        // The hostile bomb moves first and turns after; its heading then
        // follows the move.
        EXPECT_NEAR(s.Heading, std::atan2(dy, dx) * 180 / M_PI + 360, 0.2);
        EXPECT_EQ(s.Life, 119);
        EXPECT_EQ(s.State, ShotActive);
        EXPECT_TRUE(Lines("SpawnShot").empty());
    }
}

// A puff of one cloud behind the bomb pushes it by half the cloud's speed:
// 2 + 6 draws. With the pool full nothing is made and nothing pushes.
TEST_F(BombTest, LobBombPuffPushesOnlyWhenACloudWasMade) {
    for (const bool full : {false, true}) {
        SCOPED_TRACE(full ? "full pool" : "room");
        Fresh();
        Shot& s = LobBomb(SidePlayer, 300, 300);
        const double startX = s.X;
        if (full) {
            // The bomb moves to slot 1; slot 0 holds a fast shot the recoil
            // must not read.
            const Shot copy = s;
            for (Long i = 2; i < kShotPoolSize; ++i)
                Put(game->PlayerShots, i, Shot{.State = ShotActive, .Behaviour = kShotFlashBang, .Life = 9000});
            Put(game->PlayerShots, 1, copy);
            Put(game->PlayerShots, 0,
                Shot{.State = ShotActive, .Behaviour = kShotFlashBang, .Speed = -20, .Heading = 0, .Life = 9000});
            game->UpdatePlayerShotRange();
        }
        Shot& bomb = full ? PlayerShot(1) : s;
        ScriptDraws({0.1, 0.1, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5});
        const Long before = game->RandomIndex;
        Frame();
        EXPECT_EQ(DrawsSince(before), 8);
        const double h = 287;
        const double moveX = 10 * std::cos(h * M_PI / 180);
        if (full) {
            EXPECT_NEAR(bomb.X, startX + moveX, 1e-6);
            EXPECT_TRUE(Clouds(game->PlayerShots).empty());
        } else {
            ASSERT_EQ(Clouds(game->PlayerShots).size(), 1u);
            const Shot& c = *Clouds(game->PlayerShots)[0];
            EXPECT_EQ(c.Heading, Mod(ToLong(15 + h + 345), 360));
            EXPECT_EQ(c.Damage, 2);
            EXPECT_EQ(c.Life, 153);
            EXPECT_EQ(c.Kind, 7);
            EXPECT_NEAR(bomb.X, startX + moveX + 2.25 * std::cos(c.Heading * M_PI / 180), 1e-3);
            EXPECT_EQ(Lines("SpawnShot"), std::vector<std::string>{"SpawnShot 2 200"});
        }
        EXPECT_EQ(Lines("PlaySound fang").size(), 1u);
    }
}

// At the end of its life the bomb bursts into 15 clouds; the first takes the
// bomb's own slot, and still every cloud's damage comes from the bomb:
// floor(100 * 0.99) + 3.
TEST_F(BombTest, LobBombBurstsAtTheEndOfItsLifeFromItsOwnRecord) {
    for (const Long side : {SidePlayer, SideHostile}) {
        SCOPED_TRACE(SideName(side));
        Fresh();
        Shot& s = LobBomb(side, 300, 300, 100);
        s.Life = 1;
        const Long before = game->RandomIndex;
        Frame();
        EXPECT_EQ(DrawsSince(before), 1 + 15 * 6);
        const auto& pool = side == SideHostile ? game->HostileShots : game->PlayerShots;
        const auto clouds = Clouds(pool);
        ASSERT_EQ(clouds.size(), 15u);
        EXPECT_EQ(clouds[0], &pool[0]);
        for (const Shot* c : clouds) EXPECT_EQ(c->Damage, 102);
        EXPECT_EQ(Lines("SpawnShot").size(), 15u);
        EXPECT_EQ(Lines("SpawnShot")[0], side == SideHostile ? "SpawnShot 1 200" : "SpawnShot 2 200");
        EXPECT_EQ(Lines("PlaySound bomb").size(), 1u);
        EXPECT_TRUE(Lines("Damage").empty());
    }
}

// A touch bursts the bomb once, in either phase, however many it touches;
// a target with HurtTimer above 0 is passed.
TEST_F(BombTest, LobBombBurstsOnceOnATouch) {
    struct Case {
        Long side;
        Long targets;
        Long hurt;
        size_t clouds;
    };
    const Case cases[] = {{SidePlayer, 1, 0, 15},
                          {SidePlayer, 2, 0, 15},
                          {SidePlayer, 1, 5, 0},
                          {SideHostile, 1, 0, 15},
                          {SideHostile, 1, 5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << SideName(c.side) << " targets " << c.targets << " hurt " << c.hurt);
        Fresh();
        Shot& s = LobBomb(c.side, 300, 300);
        s.Speed = 0;
        s.MaxSpeed = 0;
        for (Long t = 0; t < c.targets; ++t) TargetAt(c.side, 292 + t, 292).HurtTimer = c.hurt;
        Frame();
        const auto& pool = c.side == SideHostile ? game->HostileShots : game->PlayerShots;
        EXPECT_EQ(Clouds(pool).size(), c.clouds);
        EXPECT_EQ(Lines("PlaySound bomb").size(), c.clouds > 0 ? 1u : 0u);
    }
}

// The missile turns at most 10 degrees a frame toward the nearest live
// monster by corner distance; the nearer of two wins.
TEST_F(BombTest, HomingMissileSteersAtTheNearestLiveMonster) {
    Shot& s = Active(SidePlayer, {.centreX = 316,
                                  .centreY = 316,
                                  .behaviour = kShotHomingMissile,
                                  .blockHalf = 2,
                                  .size = 32,
                                  .heading = 0,
                                  .turnStep = 20,
                                  .damage = 67,
                                  .speed = 12,
                                  .maxSpeed = 12,
                                  .accel = 1,
                                  .life = 1000,
                                  .drawMode = 3,
                                  .hitHalf = 4,
                                  .kind = 10});
    PlaceMonster(600, 300);                    // d 300
    const Long near = PlaceMonster(300, 500);  // d 200, straight below
    const Long before = game->RandomIndex;
    Frame();
    EXPECT_EQ(DrawsSince(before), 1);
    EXPECT_EQ(game->ChaseTargetIndex, near);
    const double dx = 10 * std::cos(10 * M_PI / 180);
    const double dy = 10 * std::sin(10 * M_PI / 180) + 0.5;
    EXPECT_NEAR(s.X, 300 + dx, 1e-6);
    EXPECT_NEAR(s.Y, 300 + dy, 1e-6);
    Frame();
    EXPECT_EQ(game->ChaseTargetIndex, near);
    EXPECT_GT(s.Heading, 10);
}

// The best distance is kept rounded: a later monster must come strictly
// below it; a dead monster is never aimed at.
TEST_F(BombTest, HomingMissileKeepsTheRoundedBestAndTheLowerIndex) {
    struct Case {
        double secondDy;
        bool firstAlive;
        Long expected;  // 0: the first monster, 1: the second
    };
    const Case cases[] = {{10.2, true, 0}, {10.4, true, 0}, {9.9, true, 1}, {10.2, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "second at " << c.secondDy << " first alive " << c.firstAlive);
        Fresh();
        Active(SidePlayer, {.centreX = 316,
                            .centreY = 316,
                            .behaviour = kShotHomingMissile,
                            .size = 32,
                            .speed = 12,
                            .maxSpeed = 12,
                            .life = 1000,
                            .hitHalf = 4,
                            .kind = 10});
        // d = 40.4 and 30 + the case's offset; the missile touches neither.
        const Long first = PlaceMonster(340.4, 300);
        const Long second = PlaceMonster(300, 330 + c.secondDy);
        if (!c.firstAlive) Monster(first).Alive = 0;
        const Long before = game->RandomIndex;
        game->UpdatePlayerShots();
        EXPECT_EQ(DrawsSince(before), 1);
        EXPECT_EQ(game->ChaseTargetIndex, c.expected == 0 ? first : second);
    }
}

// A player drop bomb falls at 1, 2, 3, 3 px per frame and then lies still.
TEST_F(BombTest, DropBombFallsAndLiesOnTheFloor) {
    Shot& s = DropBomb(SidePlayer, 300, 440, 50);
    const double y0 = s.Y;
    const double fallen[] = {1, 3, 6, 9, 12, 15};
    for (const double f : fallen) {
        Frame();
        EXPECT_EQ(s.Y, y0 + f);
    }
    // The floor row starts at 480: from 469 the probe at 478 is free, and at
    // 472 the bottom corners lie in row 30.
    Frames(20);
    EXPECT_EQ(s.Y, 472);
    EXPECT_EQ(s.Speed, 0);
    EXPECT_EQ(s.State, ShotActive);
}

// Two monsters walk into a bomb at rest in slot 0: both are hit with the
// bomb's damage and kind, two bursts make 42 clouds, every one with damage
// from the bomb (floor(200 * 0.99 / 20) + 3), and no other shot is freed.
TEST_F(BombTest, DropBombOnTwoMonstersBurstsTwiceFromItsOwnRecord) {
    Shot& s = DropBomb(SidePlayer, 300, 300, 200);
    ASSERT_EQ(&s, &PlayerShot(0));
    Put(game->PlayerShots, 500, Shot{.State = ShotActive, .Behaviour = kShotFlashBang, .Life = 9000});
    const Long a = PlaceMonster(292, 292);
    const Long b = PlaceMonster(293, 292);
    Frame();
    const auto clouds = Clouds(game->PlayerShots);
    EXPECT_EQ(clouds.size(), 42u);
    for (const Shot* c : clouds) EXPECT_EQ(c->Damage, 12);
    EXPECT_EQ(PlayerShot(0).Behaviour, kShotBlastCloud);
    EXPECT_EQ(PlayerShot(0).State, ShotActive);
    EXPECT_EQ(PlayerShot(500).State, ShotActive);
    const auto damage = Lines("DamageMonster");
    ASSERT_EQ(damage.size(), 2u);
    EXPECT_EQ(damage[0], "DamageMonster " + std::to_string(a) + " 200 20");
    EXPECT_EQ(damage[1], "DamageMonster " + std::to_string(b) + " 200 20");
    const auto ailments = Lines("InflictMonsterStatus");
    ASSERT_EQ(ailments.size(), 2u);
    EXPECT_EQ(ailments[1], "InflictMonsterStatus " + std::to_string(b) + " 26");
    EXPECT_EQ(Lines("PlaySound bomb").size(), 2u);
}

// The hostile bomb's ailment comes last, after its clouds have taken its
// slot, and still carries the bomb's kind 26.
TEST_F(BombTest, HostileDropBombRollsItsOwnKindLast) {
    DropBomb(SideHostile, 300, 300, 200);
    TargetAt(SideHostile, 292, 292);
    Frame();
    EXPECT_EQ(Clouds(game->HostileShots).size(), 21u);
    EXPECT_EQ(HostileShot(0).Behaviour, kShotBlastCloud);
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.front().rfind("DamagePlayer", 0), 0u);
    EXPECT_EQ(trace.back(), "InflictPlayerStatus 26");
    EXPECT_EQ(Lines("SpawnShot 1 200").size(), 21u);
    for (const Shot* c : Clouds(game->HostileShots)) EXPECT_EQ(c->Damage, 12);
    EXPECT_LE(game->Player.VX, 12);
    EXPECT_EQ(game->Player.MoveState, Falling);
}

// A blast rock falls from rest 0.5, 1, 1.5 px per frame.
TEST_F(BombTest, BlastRockFallsFasterEveryFrame) {
    Shot& s = BlastRock(SidePlayer, 300, 100, 40);
    const double y0 = s.Y;
    const double fallen[] = {0.5, 1.5, 3, 5, 7.5};
    for (const double f : fallen) {
        Frame();
        EXPECT_NEAR(s.Y, y0 + f, 1e-9);
        EXPECT_EQ(s.X, 292);
    }
    EXPECT_TRUE(trace.empty());
}

// A hit: damage with 0 frames, the rock's kind, 21 clouds (damage
// floor(100 * 0.99 / 10) + 3); two monsters give two bursts; a wall bursts it
// alone.
TEST_F(BombTest, BlastRockBurstsOnTargetsAndWalls) {
    struct Case {
        Long side;
        Long targets;
        double y;
        size_t clouds;
    };
    const Case cases[] = {{SidePlayer, 1, 300, 21},
                          {SidePlayer, 2, 300, 42},
                          {SideHostile, 1, 300, 21},
                          {SidePlayer, 0, 470, 21},
                          {SideHostile, 0, 470, 21}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << SideName(c.side) << " targets " << c.targets << " y " << c.y);
        Fresh();
        BlastRock(c.side, 300, c.y, 100);
        for (Long t = 0; t < c.targets; ++t) TargetAt(c.side, 292 + t, c.y - 8);
        const Long before = game->RandomIndex;
        Frame();
        // The damage and ailment procedures draw too.
        if (c.targets == 0) {
            EXPECT_EQ(DrawsSince(before), static_cast<Long>(c.clouds) * 6);
        }
        const auto& pool = c.side == SideHostile ? game->HostileShots : game->PlayerShots;
        const auto clouds = Clouds(pool);
        EXPECT_EQ(clouds.size(), c.clouds);
        for (const Shot* cl : clouds) EXPECT_EQ(cl->Damage, 12);
        const auto damage = c.side == SideHostile ? Lines("DamagePlayer") : Lines("DamageMonster");
        EXPECT_EQ(damage.size(), static_cast<size_t>(c.targets));
        for (const std::string& line : damage) EXPECT_EQ(line.substr(line.size() - 6), " 100 0");
        const auto ailments = c.side == SideHostile ? Lines("InflictPlayerStatus") : Lines("InflictMonsterStatus");
        for (const std::string& line : ailments) EXPECT_EQ(line.substr(line.size() - 3), " 15");
    }
}

// A rock that hits and has a wall at a corner in the same frame bursts
// again, from its own record, unless the wall is only at its top-left
// corner, which counts while the rock is in play.
TEST_F(BombTest, BlastRockHitAndWallBurstsAgainButNotAtTheTopLeft) {
    struct Case {
        Long cellX;
        Long cellY;
        size_t clouds;
    };
    // The rock's box after its first fall: (292, 292.5) to (308, 308.5).
    const Case cases[] = {{18, 18, 21}, {19, 18, 42}, {18, 19, 42}, {19, 19, 42}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "wall at " << c.cellX << ", " << c.cellY);
        Fresh();
        BlastRock(SidePlayer, 300, 300, 100);
        game->Map.Set(0, c.cellX, c.cellY, MapTile::Wall);
        PlaceMonster(292, 292, 1000);
        Frame();
        const auto clouds = Clouds(game->PlayerShots);
        EXPECT_EQ(clouds.size(), c.clouds);
        for (const Shot* cl : clouds) EXPECT_EQ(cl->Damage, 12);
        EXPECT_EQ(Lines("SpawnShot 2 200").size(), c.clouds);
    }
}

}  // namespace
}  // namespace vemi::testing
