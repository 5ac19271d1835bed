// The curving claw and the web in both pools: flight, walls, hits and
// catches with their draws, and the web fang a catch may send out.
#include <gtest/gtest.h>

#include "tests/shots/pool_shot_fixture.h"

namespace vemi::testing {
namespace {

class ClawAndWebTest : public PoolShotTest {};

constexpr Long kSides[] = {SidePlayer, SideHostile};

// The claw moves, then speeds up, then turns by its step toward a target
// it never rewrites (450 is read as 90).
TEST_F(ClawAndWebTest, ClawSpeedsUpAndTurnsTowardItsTarget) {
    for (const Long side : kSides) {
        SCOPED_TRACE(SideName(side));
        Fresh();
        Shot& s = Active(side, {.centreX = 300,
                                .centreY = 200,
                                .behaviour = kShotCurvingClaw,
                                .size = 16,
                                .heading = 0,
                                .turnStep = 30,
                                .targetHeading = 450,
                                .damage = 10,
                                .speed = 2,
                                .maxSpeed = 12,
                                .accel = 1.5f,
                                .life = 50});
        Frame();
        EXPECT_EQ(s.X, 294);
        EXPECT_EQ(s.Y, 192);
        EXPECT_EQ(s.Speed, 3.5f);
        EXPECT_EQ(s.Heading, 30);
        Frame();
        EXPECT_NEAR(s.X, 294 + 3.5 * std::cos(30 * 0.017453292519943278), 1e-9);
        EXPECT_NEAR(s.Y, 192 + 3.5 * 0.5, 1e-9);
        EXPECT_EQ(s.Speed, 5);
        EXPECT_EQ(s.Heading, 60);
        Frames(3);
        EXPECT_EQ(s.Heading, 90);
        EXPECT_EQ(s.Speed, 9.5f);
        EXPECT_EQ(s.TargetHeading, 450);
        EXPECT_EQ(s.State, ShotActive);
    }
}

// Inside the right-hand wall: the player's claw flies on; a monster's claw
// stops dead when the wall finds it faster than 10, loses its turning for
// good and picks up speed again from Accel.
TEST_F(ClawAndWebTest, ClawsInWalls) {
    struct Case {
        Long side;
        Single speed;  // at spawn; Accel 0.5 is added before the wall test
        Single maxSpeed;
        Single wantSpeed, wantTurnStep, nextSpeed;
    };
    const Case cases[] = {
        {SidePlayer, 10, 12, 10.5f, 5, 11},
        {SideHostile, 9.5f, 10, 10, 5, 10},
        {SideHostile, 10, 12, 0, 0, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << SideName(c.side) << " speed " << c.speed);
        Fresh();
        Shot& s = Active(c.side, {.centreX = 660,
                                  .centreY = 200,
                                  .behaviour = kShotCurvingClaw,
                                  .size = 16,
                                  .heading = 180,
                                  .turnStep = 5,
                                  .targetHeading = 90,
                                  .damage = 10,
                                  .speed = c.speed,
                                  .maxSpeed = c.maxSpeed,
                                  .accel = 0.5f,
                                  .life = 50});
        Frame();
        EXPECT_EQ(s.Speed, c.wantSpeed);
        EXPECT_EQ(s.TurnStep, c.wantTurnStep);
        EXPECT_EQ(s.State, ShotActive);
        const Single heading = s.Heading;
        Frame();
        EXPECT_EQ(s.Speed, c.nextSpeed);
        EXPECT_EQ(s.Heading, c.wantTurnStep == 0 ? heading : heading - 5);
    }
}

// Damage (Speed + 1) / MaxSpeed x Damage, 5 frames; the push along the
// flight is held to 12 and puts the target into a fall. The hostile claw
// takes the absolute value; the player's lets the damage procedure raise a
// negative amount to 1.
TEST_F(ClawAndWebTest, ClawHits) {
    struct Case {
        Long side;
        Single speed;
        double vx;  // of the target before
        std::string damageLine;
        Long hp;
        double wantVX;
    };
    const Case cases[] = {
        {SidePlayer, 12, 0, "DamageMonster 0 32.5 5", 68, 12}, {SidePlayer, 12, 8, "DamageMonster 0 32.5 5", 68, 12},
        {SidePlayer, -3, 0, "DamageMonster 0 -5 5", 99, -3},   {SideHostile, 12, 0, "DamagePlayer 32.5 5", 68, 12},
        {SideHostile, 12, 8, "DamagePlayer 32.5 5", 68, 12},   {SideHostile, -3, 0, "DamagePlayer 5 5", 95, -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << SideName(c.side) << " speed " << c.speed << " vx " << c.vx);
        Fresh();
        Creature& target = TargetAt(c.side, 300, 200);
        target.VX = c.vx;
        target.VY = 3;
        target.MoveState = Ground;
        Shot& s = Active(c.side, {.centreX = 308,
                                  .centreY = 208,
                                  .behaviour = kShotCurvingClaw,
                                  .size = 16,
                                  .heading = 0,
                                  .damage = 30,
                                  .speed = c.speed,
                                  .maxSpeed = 12,
                                  .life = 50,
                                  .hitHalf = 40,
                                  .kind = 0});
        Frame();
        ASSERT_FALSE(trace.empty());
        EXPECT_EQ(trace.front(), c.damageLine);
        EXPECT_EQ(Lines(c.side == SideHostile ? "InflictPlayerStatus" : "InflictMonsterStatus").size(), 1u);
        EXPECT_EQ(target.Hp, c.hp);
        EXPECT_EQ(target.HurtTimer, 5);
        EXPECT_NEAR(target.VX, c.wantVX, 1e-12);
        EXPECT_NEAR(target.VY, 3, 1e-12);
        EXPECT_EQ(target.MoveState, Falling);
        EXPECT_EQ(s.State, ShotActive);
        // Hurt, the target is passed over; once its timer is back at 0 the
        // claw hits it again.
        trace.clear();
        Frame();
        EXPECT_TRUE(Lines("Damage").empty());
        target.HurtTimer = 0;
        Frame();
        EXPECT_EQ(Lines("Damage").size(), 1u);
    }
}

// A web drifts on its spawn speed, is slowed by a wall but never removed.
TEST_F(ClawAndWebTest, WebDriftsAndWallsSlowIt) {
    for (const Long side : kSides) {
        SCOPED_TRACE(SideName(side));
        Fresh();
        Shot& s = Active(side, {.centreX = 580,
                                .centreY = 200,
                                .behaviour = kShotWeb,
                                .size = 64,
                                .heading = 0,
                                .speed = 3,
                                .maxSpeed = 10,
                                .accel = 1,
                                .life = 50,
                                .hitHalf = 20,
                                .kind = 9});
        Frame();
        EXPECT_EQ(s.X, 551);
        EXPECT_EQ(s.Speed, 3);
        // Its right probe reaches the wall at x = 640 from X = 575 on.
        Frames(7);
        EXPECT_EQ(s.X, 572);
        EXPECT_EQ(s.Speed, 3);
        Frame();
        EXPECT_EQ(s.X, 575);
        EXPECT_EQ(s.Speed, ToSingle(3 / 1.2));
        Frame();
        EXPECT_EQ(s.Speed, ToSingle(ToSingle(3 / 1.2) / 1.2));
        EXPECT_EQ(s.State, ShotActive);
        EXPECT_TRUE(UsedSegments().empty());
    }
}

// A catch: r1 decides whether it hurts (whole part of r1 x 100 below
// Damage), the web stops, the creature's velocity is turned back and
// halved, the hostile web makes the player fall, and r2 is drawn for the
// fang. Draws: 2, plus the damage's and the ailment's when it hurts.
TEST_F(ClawAndWebTest, WebCatches) {
    struct Case {
        Long damage;
        double r1;
        bool hurts;
    };
    const Case cases[] = {{0, 0.0, false}, {25, 0.24, true}, {25, 0.25, false}, {100, 0.99, true}, {250, 0.99, true}};
    for (const Long side : kSides) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << SideName(side) << " damage " << c.damage << " r1 " << c.r1);
            Fresh();
            const bool hostile = side == SideHostile;
            Creature& target = TargetAt(side, 300, 200);
            target.VX = 6;
            target.VY = -4;
            target.MoveState = Ground;
            Shot& s = Active(side, {.centreX = 308,
                                    .centreY = 208,
                                    .behaviour = kShotWeb,
                                    .size = 64,
                                    .heading = 0,
                                    .damage = c.damage,
                                    .speed = 0.5f,
                                    .life = 50,
                                    .hitHalf = 20,
                                    .kind = 0});
            ScriptDraws({c.r1});
            const Long before = game->RandomIndex;
            Frame();
            // A monster's damage draws 3 for its popup; the player's 1, and
            // his ailment call draws his resistance roll.
            const Long hurtDraws = hostile ? 2 : 3;
            EXPECT_EQ(DrawsSince(before), 2 + (c.hurts ? hurtDraws : 0));
            EXPECT_EQ(Lines("Damage").size(), c.hurts ? 1u : 0u);
            if (c.hurts) {
                EXPECT_EQ(Lines("Damage").front(), hostile ? "DamagePlayer 1 0" : "DamageMonster 0 1 0");
            }
            EXPECT_EQ(target.HurtTimer, 0);
            EXPECT_EQ(target.VX, -3);
            EXPECT_EQ(target.VY, 2);
            EXPECT_EQ(target.MoveState, hostile ? Falling : Ground);
            EXPECT_EQ(s.Speed, 0);
            EXPECT_EQ(s.State, ShotActive);
            EXPECT_TRUE(Lines("SpawnShot").empty());
        }
    }
}

// A web adds no hurt frames: a creature held against it is caught in every
// frame; one already hurt slips through untouched and draws nothing.
TEST_F(ClawAndWebTest, WebHoldsEveryFrameButNotTheHurt) {
    Creature& held = Monster(PlaceMonster(300, 200));
    Creature& hurt = Monster(PlaceMonster(310, 200));
    hurt.HurtTimer = 3;
    hurt.VX = 5;
    Shot& s = Active(SidePlayer, {.centreX = 308,
                                  .centreY = 208,
                                  .behaviour = kShotWeb,
                                  .size = 64,
                                  .heading = 0,
                                  .speed = 0.5f,
                                  .life = 50,
                                  .hitHalf = 20,
                                  .kind = 0});
    for (int f = 0; f < 3; ++f) {
        held.VX = 8;
        const Long before = game->RandomIndex;
        Frame();
        EXPECT_EQ(DrawsSince(before), 2);
        EXPECT_EQ(held.VX, -4);
    }
    EXPECT_EQ(hurt.VX, 5);
    EXPECT_EQ(s.Speed, 0);

    // Two monsters caught in one frame draw four, monster by monster: the
    // second one's r1 is the third draw.
    Fresh();
    PlaceMonster(300, 200);
    PlaceMonster(304, 200);
    Active(SidePlayer, {.centreX = 308,
                        .centreY = 208,
                        .behaviour = kShotWeb,
                        .size = 64,
                        .damage = 50,
                        .life = 50,
                        .hitHalf = 20,
                        .kind = 0});
    ScriptDraws({0.9, 0.9, 0.1});
    const Long before = game->RandomIndex;
    Frame();
    EXPECT_EQ(DrawsSince(before), 4 + 3);
    EXPECT_EQ(Lines("DamageMonster"), std::vector<std::string>{"DamageMonster 1 1 0"});
}

// r2 with a whole part of r2 x 30 at 0 sends a fang from the web's centre
// toward the caught creature's centre, with the web's Damage: a player
// web's fang without a second gloves bonus and acting at once, a hostile
// one waiting in a refreshed range.
TEST_F(ClawAndWebTest, WebSendsFangs) {
    struct Case {
        double r2;
        bool fang;
    };
    const Case cases[] = {{0.0, true}, {0.033, true}, {0.034, false}};
    for (const Long side : kSides) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << SideName(side) << " r2 " << c.r2);
            Fresh();
            Wear(317, 4);
            const bool hostile = side == SideHostile;
            TargetAt(side, 330, 180);  // centre (338, 188)
            Shot& web = Active(side, {.centreX = 308,
                                      .centreY = 208,
                                      .behaviour = kShotWeb,
                                      .size = 64,
                                      .damage = 20,
                                      .life = 50,
                                      .hitHalf = 40,
                                      .kind = 0});
            const Long webDamage = web.Damage;
            ScriptDraws({0.99, c.r2});
            Frame();
            const std::vector<std::string> spawns = Lines("SpawnShot");
            ASSERT_EQ(spawns.size(), c.fang ? 1u : 0u);
            if (!c.fang) continue;
            EXPECT_EQ(spawns.front(), hostile ? "SpawnShot 1 1008" : "SpawnShot 2 1008");
            const std::vector<Shot>& pool = hostile ? game->HostileShots : game->PlayerShots;
            const Shot& fang = pool[1];
            EXPECT_EQ(fang.Behaviour, kShotWebFang);
            EXPECT_EQ(fang.Damage, webDamage);
            EXPECT_EQ(fang.Size, 16);
            // Neither acts in this frame: the player walk read its range
            // before the fang was made, and a hostile fang waits its frame
            // (the closing pass of the walk makes it active unaged).
            EXPECT_EQ(fang.Life, 75);
            EXPECT_EQ(fang.State, ShotActive);
            EXPECT_EQ(fang.X, 300);
            EXPECT_EQ(fang.Y, 200);
            EXPECT_EQ(fang.Speed, 0.3f);
            EXPECT_EQ(fang.MaxSpeed, 1);
            EXPECT_EQ(fang.DrawMode, 3);
            EXPECT_EQ(fang.HitHalf, 1);
            EXPECT_EQ(fang.Kind, 8);
            EXPECT_EQ(fang.BlockHalf, 2);
            const double heading = std::atan2(188 - 208, 338 - 308) / 0.017453292519943278 + 360;
            EXPECT_NEAR(fang.Heading, heading, 1e-4);
            if (hostile) {
                EXPECT_EQ(game->HostileShotLast, 1);
            }
        }
    }
}

}  // namespace
}  // namespace vemi::testing
