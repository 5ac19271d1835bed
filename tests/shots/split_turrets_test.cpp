// The split, triple, burst and missile turrets in both pools: when they
// fire, their volleys' draws, headings and rows, their touch, and the split
// turret freeing itself.
#include <gtest/gtest.h>

#include "tests/shots/pool_shot_fixture.h"

namespace vemi::testing {
namespace {

class SplitTurretTest : public PoolShotTest {
protected:
    // A turret at rest as the turret attack places it, centred at
    // (300, 200); a triple turret as a split turret throws it.
    Shot& Plant(Long side, Long behaviour, Long life) {
        if (behaviour == kShotTriTurret) {
            return Active(side, {.centreX = 300,
                                 .centreY = 200,
                                 .behaviour = behaviour,
                                 .size = 32,
                                 .heading = 90,
                                 .turnStep = 1,
                                 .damage = 50,
                                 .speed = -10,
                                 .maxSpeed = 0,
                                 .accel = 0.5f,
                                 .life = life,
                                 .frameDelay = 1,
                                 .lastFrame = 2,
                                 .hitHalf = 10,
                                 .kind = 6});
        }
        return Active(side, {.centreX = 300,
                             .centreY = 200,
                             .behaviour = behaviour,
                             .size = 32,
                             .heading = 90,
                             .damage = 50,
                             .speed = 0,
                             .maxSpeed = 0,
                             .accel = 0.5f,
                             .life = life,
                             .frameDelay = 1,
                             .lastFrame = 2,
                             .hitHalf = 16,
                             .kind = 6});
    }

    // The shots of the side's pool but the one in slot 0, in slot order.
    std::vector<const Shot*> Children(Long side) {
        std::vector<const Shot*> out;
        const std::vector<Shot>& pool = side == SideHostile ? game->HostileShots : game->PlayerShots;
        for (size_t i = 1; i < pool.size(); ++i)
            if (pool[i].State > 0) out.push_back(&pool[i]);
        return out;
    }

    std::vector<double> Headings(Long side) {
        std::vector<double> out;
        for (const Shot* s : Children(side)) out.push_back(s->Heading);
        return out;
    }
};

constexpr Long kSides[] = {SidePlayer, SideHostile};

const char* Name(Long behaviour) {
    switch (behaviour) {
        case kShotSplitTurret: return "Split";
        case kShotTriTurret: return "Tri";
        case kShotBurstTurret: return "Burst";
        default: return "Missile";
    }
}

// The Lives at which each fires over its life: only at rest, so the triple
// turret, drifting for 20 frames, starts at 154; the burst turret only
// inside its two windows, never at Life 0.
TEST_F(SplitTurretTest, FiringLives) {
    struct Case {
        Long behaviour;
        Long life;
        std::vector<Long> lives;  // empty: the whole multiples of step from first down to 0
        Long first, step;
    };
    const Case cases[] = {
        {kShotBurstTurret, 220, {159, 156, 153, 117, 114, 111}, 0, 0},
        {kShotBurstTurret, 111, {}, -1, 0},
        {kShotMissileTurret, 220, {180, 135, 90, 45, 0}, 0, 0},
        {kShotTriTurret, 175, {}, 154, 7},
    };
    for (const Long side : kSides) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << Name(c.behaviour) << " " << SideName(side) << " life " << c.life);
            Fresh();
            game->Player.Hp = 0;  // out of the children's way
            Shot& turret = Plant(side, c.behaviour, c.life);
            std::vector<Long> want = c.lives;
            for (Long l = c.first; c.step > 0 && l >= 0; l -= c.step) want.push_back(l);
            std::vector<Long> at;
            for (Long f = 0; f < c.life; ++f) {
                trace.clear();
                Frame();
                if (Lines("SpawnShot").empty()) continue;
                at.push_back(turret.Life);
                EXPECT_EQ(trace.back(), "PlaySound shoot1");
            }
            EXPECT_EQ(at, want);
        }
    }
}

// One spread draw (10..59), then one draw per triple turret for its sense;
// they are thrown at 90 - s and 90 + s. The split turret frees itself.
TEST_F(SplitTurretTest, SplitTurretSplitsInTwo) {
    for (const Long side : kSides) {
        SCOPED_TRACE(SideName(side));
        Fresh();
        Wear(317, 4);
        const bool hostile = side == SideHostile;
        Shot& split = Plant(side, kShotSplitTurret, 211);
        ScriptDraws({0.5, 0.2, 0.8});
        const Long before = game->RandomIndex;
        Frame();
        EXPECT_EQ(DrawsSince(before), 3);
        EXPECT_EQ(split.State, ShotFree);
        EXPECT_EQ(Lines("PlaySound"), std::vector<std::string>{"PlaySound shoot1"});
        const std::vector<const Shot*> tris = Children(side);
        ASSERT_EQ(tris.size(), 2u);
        const Single turns[] = {-1, 1};
        const Single headings[] = {55, 125};
        for (size_t i = 0; i < 2; ++i) {
            const Shot& t = *tris[i];
            EXPECT_EQ(t.Behaviour, kShotTriTurret);
            EXPECT_EQ(t.Heading, headings[i]);
            EXPECT_EQ(t.TurnStep, turns[i]);
            EXPECT_EQ(t.X, 284);
            EXPECT_EQ(t.Y, 184);
            EXPECT_EQ(t.Size, 32);
            EXPECT_EQ(t.Damage, hostile ? 50 : 75);  // the gloves' bonus again
            EXPECT_EQ(t.Speed, -10);
            EXPECT_EQ(t.MaxSpeed, 0);
            EXPECT_EQ(t.Accel, 0.5f);
            EXPECT_EQ(t.Life, 175);
            EXPECT_EQ(t.HitHalf, 10);
            EXPECT_EQ(t.Kind, 6);
            EXPECT_EQ(t.BlockHalf, 0);
        }
        if (hostile) {
            EXPECT_EQ(game->HostileShotFirst, 1);
            EXPECT_EQ(game->HostileShotLast, 2);
        }
    }
}

// In a full pool no triple turret is made, yet the draws are made, the
// sound plays and the split turret is gone.
TEST_F(SplitTurretTest, SplitTurretInAFullPool) {
    Shot& split = Plant(SidePlayer, kShotSplitTurret, 211);
    for (Long i = 1; i < kShotPoolSize; ++i) {
        Put(game->PlayerShots, i,
            {.State = ShotActive, .Size = 8, .Behaviour = kTrapInert, .X = 50, .Y = 50, .Life = 99});
    }
    const Long before = game->RandomIndex;
    Frame();
    EXPECT_EQ(DrawsSince(before), 3);
    EXPECT_EQ(split.State, ShotFree);
    EXPECT_EQ(Lines("PlaySound"), std::vector<std::string>{"PlaySound shoot1"});
    for (Long i = 1; i < kShotPoolSize; ++i) EXPECT_EQ(PlayerShot(i).Behaviour, kTrapInert);
}

// Three bolts 120 apart, turned by the play time's phase in the sense of
// the turret's TurnStep: 15 degrees per 7 frames, starting over at 56.
TEST_F(SplitTurretTest, TriTurretVolleys) {
    struct Case {
        double playTime;
        Single turnStep;
        std::vector<double> headings;
    };
    const Case cases[] = {
        {0, 1, {0, 120, 240}},    {7, 1, {15, 135, 255}}, {7, -1, {345, 105, 225}},
        {55, -1, {255, 15, 135}}, {56, 1, {0, 120, 240}}, {6.5, 1, {0, 120, 240}},
    };
    for (const Long side : kSides) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << SideName(side) << " at " << c.playTime << " sense " << c.turnStep);
            Fresh();
            Wear(317, 4);
            game->PlayTime = c.playTime;
            Shot& tri = Plant(side, kShotTriTurret, 1);
            tri.Speed = 0;
            tri.TurnStep = c.turnStep;
            Frame();
            EXPECT_EQ(Headings(side), c.headings);
            const std::string spawn = side == SideHostile ? "SpawnShot 1 3" : "SpawnShot 0 3";
            EXPECT_EQ(Lines("SpawnShot"), std::vector<std::string>(3, spawn));
            for (const Shot* b : Children(side)) {
                EXPECT_EQ(b->Size, 8);
                EXPECT_EQ(b->Damage, side == SideHostile ? 50 : 75);
                EXPECT_EQ(b->Speed, 0);
                EXPECT_EQ(b->MaxSpeed, 8);
                EXPECT_EQ(b->Accel, 0.5f);
                EXPECT_EQ(b->Life, 80);
                EXPECT_EQ(b->HitHalf, 3);
                EXPECT_EQ(b->Kind, 11);
            }
        }
    }
}

// Eighteen bolts 20 degrees apart from the aim at the target's centre,
// made whole; a player's turret aims at the slot the monster range starts
// at, even when that monster has died.
TEST_F(SplitTurretTest, BurstTurretAims) {
    for (const Long side : kSides) {
        SCOPED_TRACE(SideName(side));
        Fresh();
        Creature& target = TargetAt(side, 392, 222);  // centre (400, 230): about 16.7 degrees
        if (side == SidePlayer) target.Alive = 0;
        Plant(side, kShotBurstTurret, 160);
        Frame();
        std::vector<double> want(18);
        for (size_t i = 0; i < want.size(); ++i) want[i] = std::fmod(17 + 20.0 * static_cast<double>(i), 360);
        EXPECT_EQ(Headings(side), want);
        for (const Shot* b : Children(side)) {
            EXPECT_EQ(b->Size, 32);
            EXPECT_EQ(b->Damage, 40);
            EXPECT_EQ(b->Speed, -12);
            EXPECT_EQ(b->MaxSpeed, -2);
            EXPECT_EQ(b->Accel, 0.4f);
            EXPECT_EQ(b->Life, 120);
            EXPECT_EQ(b->HitHalf, 10);
            EXPECT_EQ(b->Kind, 13);
        }
    }
}

// Seven draws a volley: start, sense, turn, two for the acceleration, the
// count (3 to 8 missiles) and the speed, all shared by the volley.
TEST_F(SplitTurretTest, MissileTurretVolleys) {
    struct Case {
        double rSense, rCount;
        std::vector<double> headings;
        double quarter;
    };
    const Case cases[] = {
        {0.7, 0.5, {36, 96, 156, 216, 276, 336}, 90},
        {0.3, 0.5, {36, 96, 156, 216, 276, 336}, 270},
        {0.7, 0.1, {36, 156, 276}, 90},
        {0.7, 0.7, {36, 87, 139, 190, 242, 293, 345}, 90},
        {0.3, 0.99, {36, 81, 126, 171, 216, 261, 306, 351}, 270},
    };
    for (const Long side : kSides) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << SideName(side) << " sense " << c.rSense << " count " << c.rCount);
            Fresh();
            Plant(side, kShotMissileTurret, 181);
            ScriptDraws({0.1, c.rSense, 0.25, 0.5, 0.5, c.rCount, 0.75});
            const Long before = game->RandomIndex;
            Frame();
            EXPECT_EQ(DrawsSince(before), 7);
            EXPECT_EQ(Headings(side), c.headings);
            for (const Shot* m : Children(side)) {
                EXPECT_EQ(m->Behaviour, kShotCurvingMissile);
                EXPECT_EQ(m->TargetHeading, std::fmod(m->Heading + c.quarter, 360));
                EXPECT_EQ(m->TurnStep, 1);
                EXPECT_EQ(m->Speed, -4.5f);
                EXPECT_EQ(m->MaxSpeed, 7);
                EXPECT_EQ(m->Accel, ToSingle(0.5 * 0.5 * 0.3 + 0.01 + 0.01));
                EXPECT_EQ(m->Damage, 40);
                EXPECT_EQ(m->Life, 200);
                EXPECT_EQ(m->BlockHalf, 8);
                EXPECT_EQ(m->Size, 16);
                EXPECT_EQ(m->HitHalf, 6);
                EXPECT_EQ(m->Kind, 23);
            }
        }
    }
}

// A touch hurts by Damage with 10 frames and inflicts the Kind; the turret
// stays, and hits again once the timer is back at 0.
TEST_F(SplitTurretTest, Touches) {
    for (const Long side : kSides) {
        for (const Long behaviour : {kShotSplitTurret, kShotTriTurret, kShotBurstTurret, kShotMissileTurret}) {
            SCOPED_TRACE(::testing::Message() << Name(behaviour) << " " << SideName(side));
            Fresh();
            const bool hostile = side == SideHostile;
            Creature& target = TargetAt(side, 290, 190);
            target.Hp = 1000;
            Shot& turret = Plant(side, behaviour, 104);  // no volley in these frames
            turret.Speed = 0;
            Frame();
            EXPECT_EQ(trace.front(), hostile ? "DamagePlayer 50 10" : "DamageMonster 0 50 10");
            EXPECT_EQ(Lines(hostile ? "InflictPlayerStatus 6" : "InflictMonsterStatus 0 6").size(), 1u);
            EXPECT_EQ(target.HurtTimer, 10);
            Frame();
            EXPECT_EQ(Lines("Damage").size(), 1u);
            target.HurtTimer = 0;
            Frame();
            EXPECT_EQ(Lines("Damage").size(), 2u);
            EXPECT_EQ(turret.State, ShotActive);
        }
    }
}

// Turrets pass through walls: a triple turret drifting through a wall block
// keeps its speed profile.
TEST_F(SplitTurretTest, TurretsIgnoreWalls) {
    for (Long x = 19; x <= 21; ++x)
        for (Long y = 9; y <= 11; ++y) game->Map.Set(0, x, y, MapTile::Wall);
    Shot& tri = Active(SidePlayer, {.centreX = 328,
                                    .centreY = 200,
                                    .behaviour = kShotTriTurret,
                                    .size = 32,
                                    .heading = 90,
                                    .turnStep = 1,
                                    .damage = 50,
                                    .speed = -10,
                                    .accel = 0.5f,
                                    .life = 175,
                                    .hitHalf = 10,
                                    .kind = 6});
    Frames(4);
    EXPECT_EQ(tri.Speed, -8);
    EXPECT_NEAR(tri.Y, 184 - 10 - 9.5 - 9 - 8.5, 1e-9);
    EXPECT_EQ(tri.Life, 171);
}

}  // namespace
}  // namespace vemi::testing
