// The curving missile and the ring orb in both pools: flight, walls, hits
// that never spend them, and the orb's rings.
#include <gtest/gtest.h>

#include "tests/shots/pool_shot_fixture.h"

namespace vemi::testing {
namespace {

class MissileAndOrbTest : public PoolShotTest {
protected:
    // A wall block of cells 19..21 x 9..11 (x 304..351, y 144..191).
    void WallBlock() {
        for (Long x = 19; x <= 21; ++x)
            for (Long y = 9; y <= 11; ++y) game->Map.Set(0, x, y, MapTile::Wall);
    }

    Shot& Missile(Long side, double x, double y, double heading, Single speed, Long life = 200) {
        return Active(side, {.centreX = x,
                             .centreY = y,
                             .behaviour = kShotCurvingMissile,
                             .blockHalf = 8,
                             .size = 16,
                             .heading = heading,
                             .turnStep = 2,
                             .targetHeading = 90,
                             .damage = 40,
                             .speed = speed,
                             .maxSpeed = 7,
                             .accel = 0.5f,
                             .life = life,
                             .frameDelay = 1,
                             .lastFrame = 2,
                             .hitHalf = 6,
                             .kind = 23});
    }

    Shot& Orb(Long side, double x, double y, Single speed, Single maxSpeed, Long life, Long damage = 20) {
        return Active(side, {.centreX = x,
                             .centreY = y,
                             .behaviour = kShotRingOrb,
                             .size = 32,
                             .heading = 0,
                             .damage = damage,
                             .speed = speed,
                             .maxSpeed = maxSpeed,
                             .accel = 0.5f,
                             .life = life,
                             .frameDelay = 1,
                             .lastFrame = 2,
                             .hitHalf = 16,
                             .kind = 6});
    }
};

constexpr Long kSides[] = {SidePlayer, SideHostile};

// Moves, speeds up, then turns by its step toward a TargetHeading it keeps.
TEST_F(MissileAndOrbTest, MissileCurvesTowardItsTarget) {
    for (const Long side : kSides) {
        SCOPED_TRACE(SideName(side));
        Fresh();
        Shot& s = Missile(side, 300, 200, 0, -2);
        Frame();
        EXPECT_EQ(s.X, 290);
        EXPECT_EQ(s.Speed, -1.5f);
        EXPECT_EQ(s.Heading, 2);
        Frame();
        EXPECT_NEAR(s.X, 290 - 1.5 * std::cos(2 * 0.017453292519943278), 1e-9);
        EXPECT_EQ(s.Heading, 4);
        Frames(43);
        EXPECT_EQ(s.Heading, 90);
        EXPECT_EQ(s.Speed, 7);
        EXPECT_EQ(s.TargetHeading, 90);
    }
}

// Blocked in every frame from Life 200, a missile acts in seven frames and
// the eighth walk frees it; a monster's missile refreshes its pool's range
// each time.
TEST_F(MissileAndOrbTest, MissileInAWallBurnsItsLife) {
    const std::vector<Long> lives{100, 50, 24, 12, 6, 2, 0};
    for (const Long side : kSides) {
        SCOPED_TRACE(SideName(side));
        Fresh();
        WallBlock();
        Shot& s = Active(side, {.centreX = 328,
                                .centreY = 168,
                                .behaviour = kShotCurvingMissile,
                                .size = 16,
                                .heading = 0,
                                .turnStep = 2,
                                .targetHeading = 90,
                                .damage = 40,
                                .maxSpeed = 7,
                                .life = 200,
                                .hitHalf = 6});
        for (const Long life : lives) {
            if (side == SideHostile) game->HostileShotLast = 9;
            Frame();
            EXPECT_EQ(s.Life, life);
            EXPECT_EQ(s.State, ShotActive);
            if (side == SideHostile) {
                EXPECT_EQ(game->HostileShotLast, 0);
            }
        }
        Frame();
        EXPECT_EQ(s.State, ShotFree);
    }
}

// d = |Speed + 1| / MaxSpeed x Damage; the push along the flight is held to
// 12. A monster falls only when pushed upward and has no stun frames; the
// player falls from every hit and gets 10 frames.
TEST_F(MissileAndOrbTest, MissileHits) {
    struct Case {
        double heading;
        Single speed;
        std::string amount;
        double vx, vy;  // of the target before
        double wantVX, wantVY;
        bool monsterFalls;
    };
    const Case cases[] = {
        {0, 7, "45.71428571", 0, 0, 7, 0, false},   {0, 7, "45.71428571", 8, -3, 12, -3, true},
        {270, 7, "45.71428571", 0, 0, 0, -7, true}, {90, 7, "45.71428571", 0, 0, 0, 7, false},
        {0, -1, "0", 0, 0, -1, 0, false},           {0, -4, "17.14285714", 2, 1, -2, 1, false},
    };
    for (const Long side : kSides) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << SideName(side) << " heading " << c.heading << " speed " << c.speed);
            Fresh();
            const bool hostile = side == SideHostile;
            Creature& target = TargetAt(side, 300, 200);
            target.VX = c.vx;
            target.VY = c.vy;
            target.MoveState = Ground;
            Shot& s = Active(side, {.centreX = 308,
                                    .centreY = 208,
                                    .behaviour = kShotCurvingMissile,
                                    .size = 16,
                                    .heading = c.heading,
                                    .targetHeading = static_cast<Single>(c.heading),
                                    .damage = 40,
                                    .speed = c.speed,
                                    .maxSpeed = 7,
                                    .life = 200,
                                    .hitHalf = 12,
                                    .kind = 23});
            // The step's own move: put the missile back where it was.
            s.X -= c.speed * game->CosDeg(c.heading);
            s.Y -= c.speed * game->SinDeg(c.heading);
            Frame();
            EXPECT_EQ(trace.front(),
                      (hostile ? "DamagePlayer " : "DamageMonster 0 ") + c.amount + (hostile ? " 10" : " 0"));
            EXPECT_EQ(Lines(hostile ? "InflictPlayerStatus 23" : "InflictMonsterStatus 0 23").size(), 1u);
            EXPECT_NEAR(target.VX, c.wantVX, 1e-12);
            EXPECT_NEAR(target.VY, c.wantVY, 1e-12);
            EXPECT_EQ(target.MoveState, hostile || c.monsterFalls ? Falling : Ground);
            EXPECT_EQ(target.HurtTimer, hostile ? 10 : 0);
            EXPECT_EQ(s.State, ShotActive);
        }
    }
}

// The orb moves, speeds up toward 10 and fires its ring whenever its Life
// is a multiple of 15, at any speed: 14 rings over a life of 200.
TEST_F(MissileAndOrbTest, OrbFiresFourteenRings) {
    for (const Long side : kSides) {
        SCOPED_TRACE(SideName(side));
        Fresh();
        game->Player.Hp = 0;  // out of the bolts' way
        Shot& s = Orb(side, 60, 240, 1, 10, 200);
        Frame();
        EXPECT_EQ(s.X, 45);
        EXPECT_EQ(s.Speed, 1.5f);
        Frames(16);
        EXPECT_EQ(s.Speed, 9.5f);
        Frame();
        EXPECT_EQ(s.Speed, 10);
        // Held in place from here on, it fires on.
        s.Speed = 0;
        s.MaxSpeed = 0;
        std::vector<Long> at;
        for (Long life = s.Life; life > 0; --life) {
            trace.clear();
            Frame();
            if (!Lines("SpawnShot").empty()) at.push_back(s.Life);
        }
        EXPECT_EQ(at.size(), 13u);  // 180 .. 0; 195 fired while it sped up
        EXPECT_EQ(at.front(), 180);
        EXPECT_EQ(at.back(), 0);
    }
}

// Ring bolts: half the orb's damage (whole-number division), the player's
// without a second gloves bonus; headings 72 apart turned by the play time.
TEST_F(MissileAndOrbTest, RingBolts) {
    struct Case {
        double playTime;
        Long damage;
        Long boosted;  // the orb's damage with gloves 317 of level 4
        Long boltDamage;
        Single first;
    };
    const Case cases[] = {{0, 20, 30, 15, 0}, {15, 7, 10, 5, 12}, {75, 1, 2, 1, 60}, {90, 1, 2, 1, 0}};
    for (const Long side : kSides) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << SideName(side) << " damage " << c.damage << " at " << c.playTime);
            Fresh();
            Wear(317, 4);
            game->PlayTime = c.playTime;
            const bool hostile = side == SideHostile;
            Active(side, {.centreX = 300,
                          .centreY = 200,
                          .behaviour = kShotRingOrb,
                          .size = 32,
                          .damage = c.damage,
                          .life = 16,
                          .hitHalf = 16,
                          .kind = 6});
            Frame();
            const std::string spawn = hostile ? "SpawnShot 1 3" : "SpawnShot 2 3";
            EXPECT_EQ(Lines("SpawnShot"), std::vector<std::string>(5, spawn));
            EXPECT_EQ(Lines("PlaySound"), std::vector<std::string>{"PlaySound shoot1"});
            const std::vector<Shot>& pool = hostile ? game->HostileShots : game->PlayerShots;
            for (Long i = 0; i < 5; ++i) {
                const Shot& b = pool[static_cast<size_t>(i + 1)];
                EXPECT_EQ(b.Behaviour, kShotBolt);
                EXPECT_EQ(b.Heading, std::fmod(c.first + 72.0 * i, 360));
                EXPECT_EQ(b.Damage, hostile ? IntDiv(c.damage, 2) : c.boltDamage);
                EXPECT_EQ(b.X, 292);
                EXPECT_EQ(b.Y, 192);
                EXPECT_EQ(b.BlockHalf, 4);
                EXPECT_EQ(b.Size, 16);
                EXPECT_EQ(b.Speed, 1);
                EXPECT_EQ(b.MaxSpeed, 9);
                EXPECT_EQ(b.Accel, 1);
                EXPECT_EQ(b.Life, 50);
                EXPECT_EQ(b.HitHalf, 6);
                EXPECT_EQ(b.Kind, 5);
            }
            EXPECT_EQ(pool[0].Damage, hostile ? c.damage : c.boosted);
        }
    }
}

// Neither pool refreshes its range after a ring: a monster's bolts beyond
// the range it had stay waiting.
TEST_F(MissileAndOrbTest, HostileRingsWaitForARangeRefresh) {
    Shot& orb = Active(SideHostile, {.centreX = 300,
                                     .centreY = 200,
                                     .behaviour = kShotRingOrb,
                                     .size = 32,
                                     .damage = 20,
                                     .life = 1,
                                     .hitHalf = 16,
                                     .kind = 6});
    Frame();
    EXPECT_EQ(game->HostileShotLast, 0);
    for (Long i = 1; i <= 5; ++i) EXPECT_EQ(HostileShot(i).State, ShotNew);
    Frame();  // the orb's Life ran out; the bolts still wait
    EXPECT_EQ(orb.State, ShotFree);
    for (Long i = 1; i <= 5; ++i) EXPECT_EQ(HostileShot(i).State, ShotNew);
    game->UpdateHostileShotRange();
    Frame();
    for (Long i = 1; i <= 5; ++i) EXPECT_EQ(HostileShot(i).State, ShotActive);
}

// In a wall the orb halves its speed and its Life before the ring test:
// blocked at Life 15 it keeps 8 and holds fire, at Life 30 it keeps 15 and
// fires.
TEST_F(MissileAndOrbTest, OrbInAWall) {
    struct Case {
        Long life;  // at the wall, after the walk's decrement
        Long wantLife;
        bool fires;
    };
    const Case cases[] = {{15, 8, false}, {30, 15, true}, {3, 2, false}, {1, 0, true}};
    for (const Long side : kSides) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << SideName(side) << " life " << c.life);
            Fresh();
            WallBlock();
            Shot& s = Orb(side, 328, 168, 3, 10, c.life + 1);
            Frame();
            EXPECT_EQ(s.Speed, 1.75f);
            EXPECT_EQ(s.Life, c.wantLife);
            EXPECT_EQ(Lines("SpawnShot").size(), c.fires ? 5u : 0u);
        }
    }
}

// The orb's touch: Damage with 10 frames and the ailment of its Kind; it
// flies on.
TEST_F(MissileAndOrbTest, OrbHits) {
    for (const Long side : kSides) {
        SCOPED_TRACE(SideName(side));
        Fresh();
        const bool hostile = side == SideHostile;
        Creature& target = TargetAt(side, 300, 200);
        Shot& s = Orb(side, 300, 208, 1, 10, 100);
        Frame();
        EXPECT_EQ(trace.front(), hostile ? "DamagePlayer 20 10" : "DamageMonster 0 20 10");
        EXPECT_EQ(Lines(hostile ? "InflictPlayerStatus 6" : "InflictMonsterStatus 0 6").size(), 1u);
        EXPECT_EQ(target.HurtTimer, 10);
        EXPECT_EQ(s.State, ShotActive);
        EXPECT_EQ(s.Speed, 1.5f);
    }
}

}  // namespace
}  // namespace vemi::testing
