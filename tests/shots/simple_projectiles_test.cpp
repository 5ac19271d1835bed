// The seven simple projectiles: flight, walls, occluders, hits with their
// order of effects and draws, in both pools.
#include <gtest/gtest.h>

#include "tests/shots/shot_harness.h"

namespace vemi::testing {
namespace {

class SimpleProjectileTest : public ShotHarness {
protected:
    // A shot of the pool, active from this frame on (a hostile one as if it
    // had waited its frame); the ranges cover it.
    Shot& Active(Long side, const ShotSpawn& spawn) {
        ShotSpawn s = spawn;
        s.side = side;
        const Long slot = Spawn(s);
        Shot& shot = side == SidePlayer ? PlayerShot(slot) : HostileShot(slot);
        shot.State = ShotActive;
        return shot;
    }
};

const char* Name(Long behaviour) {
    static const char* const names[] = {"Straight",   "Spore",        "FireBall",  "Bolt",
                                        "FloatSpore", "StraightStop", "HeavySpore"};
    return names[behaviour];
}

TEST_F(SimpleProjectileTest, StraightAndBoltFlyOnTheirHeading) {
    struct Case {
        Long behaviour;
        Single speed, maxSpeed, accel;
        std::vector<double> xs;  // after each frame
        Single finalSpeed;
    };
    const Case cases[] = {
        {kShotStraight, 3, 0, 0, {299, 302, 305}, 3},
        {kShotBolt, 2, 5, 1, {298, 301, 305, 310, 315}, 5},
        // Launched faster than its limit: drops to it after the first move.
        {kShotBolt, 8, 4, 1, {304, 308, 312}, 4},
        // Backwards, slowing toward a negative limit: 10, 9 ... 3, then 2 px.
        {kShotBolt, -10, -2, 1, {286, 277, 269, 262, 256, 251, 247, 244, 242, 240}, -2},
    };
    for (const Long side : {SidePlayer, SideHostile}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << Name(c.behaviour) << " speed " << c.speed << " side " << side);
            Fresh();
            Shot& s = Active(side, {.centreX = 300,
                                    .centreY = 200,
                                    .behaviour = c.behaviour,
                                    .size = 8,
                                    .heading = 0,
                                    .speed = c.speed,
                                    .maxSpeed = c.maxSpeed,
                                    .accel = c.accel,
                                    .life = 50});
            for (size_t f = 0; f < c.xs.size(); ++f) {
                Frame();
                EXPECT_EQ(s.X, c.xs[f]) << "frame " << f + 1;
            }
            EXPECT_EQ(s.Y, 196);
            EXPECT_EQ(s.Speed, c.finalSpeed);
            EXPECT_EQ(s.Life, 50 - static_cast<Long>(c.xs.size()));
        }
    }
}

// The arcs keep their horizontal speed while the vertical one grows by g
// each frame (up to the tables' tenth-of-a-degree steps); Heading and Speed
// describe the last frame's move.
TEST_F(SimpleProjectileTest, ArcsFallByTheirGravity) {
    struct Case {
        Long behaviour;
        double g;
    };
    const Case cases[] = {{kShotSpore, 0.02},
                          {kShotFireBall, 0.07},
                          {kShotFloatSpore, 0.01},
                          {kShotStraightStop, 0},
                          {kShotHeavySpore, 0.03}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Name(c.behaviour));
        Fresh();
        Shot& s = Active(SidePlayer, {.centreX = 100,
                                      .centreY = 100,
                                      .behaviour = c.behaviour,
                                      .size = 8,
                                      .heading = 0,
                                      .speed = 2,
                                      .life = 50});
        Frame();
        EXPECT_EQ(s.X, 98);
        EXPECT_EQ(s.Y, 96 + c.g);
        EXPECT_FLOAT_EQ(s.Speed, ToSingle(std::sqrt(4 + c.g * c.g)));
        EXPECT_NEAR(s.Heading, std::atan(c.g / 2) / 0.017453292519943278, 1e-4);
        // The heading is read at tenths of a degree, so the fall is only
        // close to g x (1 + 2 + ... + 10).
        Frames(9);
        const double fall = c.g * 55;  // 1 + 2 + ... + 10
        EXPECT_NEAR(s.X, 96 + 2 * 10, 0.01);
        EXPECT_NEAR(s.Y, 96 + fall, 0.1 * fall + 1e-9);
    }
}

// Each shot flies from x = 630 into the wall at x = 640 in its first frame. In the
// hostile pool a second shot waits at slot 6 and the range read is stale
// (0..10): the reactions that refresh it leave the exact range.
TEST_F(SimpleProjectileTest, WallReactions) {
    struct Case {
        Long behaviour;
        Single speed;
        Long state;
        Single wantSpeed;  // approximate for the arcs
        Long life;
        size_t segments;
        bool hostileRangeRefreshed;
    };
    const Case cases[] = {
        {kShotStraight, 4, ShotFree, 4, 49, 0, true},
        {kShotSpore, 4, ShotActive, 0, 49, 1, false},
        {kShotFireBall, 4, ShotActive, ToSingle(4.0006 / 1.2), 49, 1, true},
        {kShotFireBall, 2.2f, ShotFree, ToSingle(2.2011 / 1.2), 49, 0, true},
        {kShotBolt, 4, ShotActive, 2, 48, 0, true},
        {kShotFloatSpore, 4, ShotActive, 0, 49, 1, false},
        {kShotStraightStop, 4, ShotActive, 0, 49, 1, false},
        {kShotHeavySpore, 4, ShotActive, ToSingle(4.0001 / 1.2), 49, 1, false},
        {kShotHeavySpore, 2.2f, ShotFree, ToSingle(2.2002 / 1.2), 49, 0, false},
    };
    for (const Long side : {SidePlayer, SideHostile}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << Name(c.behaviour) << " speed " << c.speed << " side " << side);
            Fresh();
            if (side == SideHostile) {
                Put(game->HostileShots, 6,
                    {.State = ShotActive, .Behaviour = kTrapInert, .X = 50, .Y = 50, .Life = 99});
            }
            Shot& s = Active(side, {.centreX = 634,
                                    .centreY = 200,
                                    .behaviour = c.behaviour,
                                    .blockHalf = 3,
                                    .size = 8,
                                    .heading = 0,
                                    .speed = c.speed,
                                    .maxSpeed = c.speed,
                                    .life = 50});
            game->HostileShotFirst = 0;
            game->HostileShotLast = 10;
            Frame();
            EXPECT_EQ(s.State, c.state);
            EXPECT_NEAR(s.Speed, c.wantSpeed, 1e-3);
            EXPECT_EQ(s.Life, c.life);
            EXPECT_EQ(UsedSegments().size(), c.segments);
            if (side == SideHostile) {
                const bool refreshed = game->HostileShotLast == 6;
                EXPECT_EQ(refreshed, c.hostileRangeRefreshed);
                if (refreshed) {
                    EXPECT_EQ(game->HostileShotFirst, c.state == ShotFree ? 6 : 0);
                }
            }
        }
    }
}

// Every behaviour but Straight is spent on its first hit: damage, then the
// ailment of its Kind; the spores damp the target's velocity, the fire ball
// shoves it sideways. Draws: 3 for a monster's damage popup and 2 for the
// rolls of kind 1; 1 for the player's popup, 1 for his resistance and 2.
TEST_F(SimpleProjectileTest, HitsInBothPools) {
    struct Case {
        Long behaviour;
        Single speed;
        Long monsterStun;
        Long playerHurt;
        double wantVX, wantVY;  // from (11, 5.5)
    };
    const Case cases[] = {
        {kShotSpore, 0, 3, 3, 0, 3},        {kShotFireBall, 2, 20, 20, 12, 5.5}, {kShotBolt, 0, 5, 5, 11, 5.5},
        {kShotFloatSpore, 0, 15, 15, 0, 3}, {kShotStraightStop, 0, 0, 0, 0, 3},  {kShotHeavySpore, 0, 50, 35, 0, 3},
    };
    for (const Case& c : cases) {
        for (const Long side : {SidePlayer, SideHostile}) {
            SCOPED_TRACE(::testing::Message() << Name(c.behaviour) << " side " << side);
            Fresh();
            const bool hostile = side == SideHostile;
            Creature& target = hostile ? game->Player : Monster(PlaceMonster(300, 200));
            target.X = 300;
            target.Y = 200;
            target.VX = 11;
            target.VY = 5.5;
            Shot& s = Active(side, {.centreX = 308,
                                    .centreY = 208,
                                    .behaviour = c.behaviour,
                                    .size = 8,
                                    .heading = 0,
                                    .damage = 12,
                                    .speed = c.speed,
                                    .maxSpeed = c.speed,
                                    .life = 50,
                                    .hitHalf = 4,
                                    .kind = 1});
            const Long drawsBefore = game->RandomIndex;
            Frame();
            const std::vector<std::string> want =
                hostile ? std::vector<std::string>{"DamagePlayer 12 " + std::to_string(c.playerHurt), "PlaySound dam1",
                                                   "InflictPlayerStatus 1"}
                        : std::vector<std::string>{"DamageMonster 0 12 " + std::to_string(c.monsterStun),
                                                   "PlaySound dam1", "InflictMonsterStatus 0 1"};
            EXPECT_EQ(trace, want);
            EXPECT_EQ(DrawsSince(drawsBefore), hostile ? 4 : 5);
            EXPECT_EQ(s.State, ShotFree);
            EXPECT_EQ(s.Damage, 12);
            EXPECT_EQ(target.Hp, 88);
            EXPECT_EQ(target.HurtTimer, hostile ? c.playerHurt : c.monsterStun);
            EXPECT_NEAR(target.VX, c.wantVX, 1e-9);
            EXPECT_EQ(target.VY, c.wantVY);
        }
    }
}

TEST_F(SimpleProjectileTest, StraightNeverHits) {
    const Long m = PlaceMonster(300, 200);
    game->Player.X = 300;
    game->Player.Y = 200;
    for (const Long side : {SidePlayer, SideHostile}) {
        Active(side, {.centreX = 308,
                      .centreY = 208,
                      .behaviour = kShotStraight,
                      .size = 8,
                      .damage = 12,
                      .life = 50,
                      .hitHalf = 4,
                      .kind = 1});
    }
    Frames(2);
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(Monster(m).Hp, 100);
    EXPECT_EQ(game->Player.Hp, 100);
}

// The ailment's rolls come after the damage's draws: a roll scripted right
// after the popup's draws paralyses.
TEST_F(SimpleProjectileTest, AilmentRollsFollowTheDamageDraws) {
    for (const Long side : {SidePlayer, SideHostile}) {
        SCOPED_TRACE(side);
        Fresh();
        const bool hostile = side == SideHostile;
        Creature& target = hostile ? game->Player : Monster(PlaceMonster(300, 200));
        target.X = 300;
        target.Y = 200;
        Active(side, {.centreX = 308,
                      .centreY = 208,
                      .behaviour = kShotBolt,
                      .size = 8,
                      .damage = 12,
                      .life = 50,
                      .hitHalf = 4,
                      .kind = 1});
        // Monster: three popup draws. Player: one popup draw, then his
        // resistance roll. Then paralysis (1 %) and hallucination (2 %).
        if (hostile) {
            ScriptDraws({0.5, 0.5, 0.0, kNoRoll});
        } else {
            ScriptDraws({0.5, 0.5, 0.5, 0.0, kNoRoll});
        }
        Frame();
        EXPECT_EQ(target.Status.Level[Paralysis], 1);
        EXPECT_EQ(target.Status.Level[Hallucination], 0);
    }
}

// A shot spent on its first hit still hits every other monster it
// overlaps in that frame, monster by monster.
TEST_F(SimpleProjectileTest, OneSporeHitsEveryMonsterItOverlaps) {
    const Long a = PlaceMonster(300, 200);
    const Long b = PlaceMonster(304, 204);
    Shot& s = Active(SidePlayer, {.centreX = 310,
                                  .centreY = 210,
                                  .behaviour = kShotSpore,
                                  .size = 8,
                                  .damage = 7,
                                  .life = 50,
                                  .hitHalf = 4,
                                  .kind = 1});
    const Long drawsBefore = game->RandomIndex;
    Frame();
    // The second "dam0" of the frame does not sound again.
    const std::vector<std::string> want{"DamageMonster 0 7 3", "PlaySound dam0", "InflictMonsterStatus 0 1",
                                        "DamageMonster 1 7 3", "InflictMonsterStatus 1 1"};
    EXPECT_EQ(trace, want);
    EXPECT_EQ(DrawsSince(drawsBefore), 10);
    EXPECT_EQ(s.State, ShotFree);
    EXPECT_EQ(Monster(a).HurtTimer, 3);
    EXPECT_EQ(Monster(b).HurtTimer, 3);
}

// A monster still hurt lets the bolt through; the bolt hits the next one.
TEST_F(SimpleProjectileTest, HurtMonstersArePassedThrough) {
    const Long hurt = PlaceMonster(300, 200);
    Monster(hurt).HurtTimer = 5;
    const Long next = PlaceMonster(340, 200);
    Shot& s = Active(SidePlayer, {.centreX = 290,
                                  .centreY = 208,
                                  .behaviour = kShotBolt,
                                  .size = 8,
                                  .heading = 0,
                                  .damage = 12,
                                  .speed = 4,
                                  .maxSpeed = 4,
                                  .life = 50,
                                  .hitHalf = 4,
                                  .kind = 0});
    Frames(12);
    EXPECT_EQ(Monster(hurt).Hp, 100);
    EXPECT_EQ(Monster(next).Hp, 88);
    EXPECT_EQ(s.State, ShotFree);
}

// Slowed below 2 by the wall, the fire ball still hits the monster beside
// it, shoves it and is gone.
TEST_F(SimpleProjectileTest, FireBallSpentAtTheWallStillHits) {
    const Long m = PlaceMonster(620, 200);
    Shot& s = Active(SidePlayer, {.centreX = 634,
                                  .centreY = 208,
                                  .behaviour = kShotFireBall,
                                  .size = 8,
                                  .heading = 0,
                                  .damage = 12,
                                  .speed = 2.2f,
                                  .life = 50,
                                  .hitHalf = 4,
                                  .kind = 0});
    Frame();
    EXPECT_EQ(s.State, ShotFree);
    EXPECT_LT(s.Speed, 2);
    EXPECT_EQ(trace.front(), "DamageMonster 0 12 20");
    EXPECT_NEAR(Monster(m).VX, s.Speed * game->CosDeg(s.Heading), 1e-12);
    EXPECT_GT(Monster(m).VX, 1.8);
}

// In a wall a bolt loses 2 Life a frame, and its speed (+Accel, then
// halved) settles at Accel.
TEST_F(SimpleProjectileTest, BoltHeldInAWall) {
    Shot& s = Active(SidePlayer, {.centreX = 644,
                                  .centreY = 200,
                                  .behaviour = kShotBolt,
                                  .size = 8,
                                  .heading = 0,
                                  .speed = 8,
                                  .maxSpeed = 10,
                                  .accel = 1,
                                  .life = 50});
    Frame();
    EXPECT_EQ(s.Speed, 4.5f);
    EXPECT_EQ(s.Life, 48);
    Frames(19);
    EXPECT_EQ(s.Life, 10);
    EXPECT_NEAR(s.Speed, 1, 1e-4);
}

// Stopped by a wall, a StraightStop stays put with Heading 0 and Speed 0; a
// Spore creeps down by its g while blocked and falls freely once clear.
TEST_F(SimpleProjectileTest, StoppedArcs) {
    Shot& stop = Active(SidePlayer, {.centreX = 632,
                                     .centreY = 200,
                                     .behaviour = kShotStraightStop,
                                     .size = 8,
                                     .heading = 0,
                                     .speed = 4,
                                     .life = 50});
    Frame();
    const double x = stop.X;
    const double y = stop.Y;
    for (int f = 0; f < 3; ++f) {
        Frame();
        EXPECT_EQ(stop.X, x);
        EXPECT_EQ(stop.Y, y);
        EXPECT_EQ(stop.Heading, 0);
        EXPECT_EQ(stop.Speed, 0);
    }

    // A single wall cell at (20, 10): x 320..335, y 160..175. The spore's
    // right probes reach x = 320; its top probe leaves the cell once it has
    // sunk past y = 176.5.
    Fresh();
    game->Map.Set(0, 20, 10, MapTile::Wall);
    Shot& spore = Active(SidePlayer, {.centreX = 315,
                                      .centreY = 180.31,
                                      .behaviour = kShotSpore,
                                      .size = 8,
                                      .heading = 90,
                                      .speed = 0,
                                      .life = 200});
    std::vector<double> steps;
    for (int f = 0; f < 14; ++f) {
        const double before = spore.Y;
        Frame();
        steps.push_back(spore.Y - before);
    }
    for (int f = 0; f < 10; ++f) EXPECT_NEAR(steps[static_cast<size_t>(f)], 0.02, 1e-9) << "frame " << f + 1;
    EXPECT_NEAR(steps[10], 0.04, 1e-3);
    EXPECT_NEAR(steps[13], 0.10, 1e-3);
}

// DampVelocity: VX 0; VY rounded half to even, then halved toward zero.
TEST_F(SimpleProjectileTest, SporeHitsDampTheTargetsVelocity) {
    struct Case {
        double vx, vy, wantVY;
    };
    const Case cases[] = {{3, 5.5, 3}, {-2, -7, -3}, {1, 2.5, 1}, {4, 0.4, 0}, {0, -6.5, -3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vy);
        Fresh();
        Creature& m = Monster(PlaceMonster(300, 200));
        m.VX = c.vx;
        m.VY = c.vy;
        Active(SidePlayer, {.centreX = 308,
                            .centreY = 208,
                            .behaviour = kShotSpore,
                            .size = 8,
                            .damage = 1,
                            .life = 50,
                            .hitHalf = 4,
                            .kind = 0});
        Frame();
        EXPECT_EQ(m.VX, 0);
        EXPECT_EQ(m.VY, c.wantVY);
    }
}

// The damage procedures get a copy of the shot's damage and raise it to 1.
TEST_F(SimpleProjectileTest, ZeroDamageStillHurtsByOne) {
    const Long m = PlaceMonster(300, 200);
    Shot& s = Active(SidePlayer, {.centreX = 308,
                                  .centreY = 208,
                                  .behaviour = kShotBolt,
                                  .size = 8,
                                  .damage = 0,
                                  .life = 50,
                                  .hitHalf = 4,
                                  .kind = 0});
    Frame();
    EXPECT_EQ(trace.front(), "DamageMonster 0 0 5");
    EXPECT_EQ(Monster(m).Hp, 99);
    EXPECT_EQ(s.Damage, 0);
}

}  // namespace
}  // namespace vemi::testing
