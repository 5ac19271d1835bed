// The five planted turrets in both pools: when they fire, what their
// volleys hold (headings, ring phases, draws, children's rows and sides),
// and what their touch does.
#include <gtest/gtest.h>

#include "tests/shots/pool_shot_fixture.h"

namespace vemi::testing {
namespace {

class EmitterTurretTest : public PoolShotTest {
protected:
    // A turret as the turret attacks plant it, centred at (300, 200).
    Shot& Plant(Long side, Long behaviour, Long life, Single speed = 0) {
        return Active(side, {.centreX = 300,
                             .centreY = 200,
                             .behaviour = behaviour,
                             .size = 32,
                             .heading = 90,
                             .damage = 50,
                             .speed = speed,
                             .accel = 0.5f,
                             .life = life,
                             .frameDelay = 1,
                             .lastFrame = 2,
                             .hitHalf = 16,
                             .kind = 6});
    }

    // The children of the last volley: the shots of the pool other than
    // the turret in slot 0, in slot order.
    std::vector<const Shot*> Children(Long side) {
        std::vector<const Shot*> out = InUse(side == SideHostile ? game->HostileShots : game->PlayerShots);
        out.erase(out.begin());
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
        case kShotRingTurret: return "Ring";
        case kShotAimedTurret: return "Aimed";
        case kShotClawTurret: return "Claw";
        case kShotDartTurret: return "Dart";
        default: return "Hex";
    }
}

// At rest a turret fires whenever its Life is a multiple of its period,
// its last frame (Life 0) included, and plays "shoot1" after each volley.
TEST_F(EmitterTurretTest, VolleysOverALife) {
    struct Case {
        Long behaviour;
        Long life;
        Long volleys;
        Long firstAt;  // the Life of the first volley
        size_t children;
    };
    const Case cases[] = {
        {kShotRingTurret, 200, 14, 195, 5}, {kShotAimedTurret, 200, 8, 175, 8}, {kShotClawTurret, 200, 6, 175, 8},
        {kShotDartTurret, 210, 24, 207, 2}, {kShotHexTurret, 210, 15, 196, 6},
    };
    for (const Long side : kSides) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << Name(c.behaviour) << " " << SideName(side));
            Fresh();
            game->Player.Hp = 0;  // out of the children's way
            Shot& turret = Plant(side, c.behaviour, c.life);
            std::vector<Long> at;
            for (Long f = 0; f < c.life; ++f) {
                trace.clear();
                Frame();
                const std::vector<std::string> spawns = Lines("SpawnShot");
                if (spawns.empty()) continue;
                EXPECT_EQ(spawns.size(), c.children);
                EXPECT_EQ(trace.back(), "PlaySound shoot1");
                at.push_back(turret.Life);
            }
            ASSERT_EQ(at.size(), static_cast<size_t>(c.volleys));
            EXPECT_EQ(at.front(), c.firstAt);
            EXPECT_EQ(at.back(), 0);
            EXPECT_EQ(turret.X, 284);
            EXPECT_EQ(turret.Y, 184);
            Frame();
            EXPECT_EQ(turret.State, ShotFree);
        }
    }
}

// Headings of the rings by play time (whole frames, halves to even): the
// ring turret turns 12 degrees every 15 frames and starts over at 90, the
// hex turret 15 every 14 and starts over at 56.
TEST_F(EmitterTurretTest, RingPhasesFollowThePlayTime) {
    struct Case {
        Long behaviour;
        double playTime;
        std::vector<double> headings;
    };
    const Case cases[] = {
        {kShotRingTurret, 0, {0, 72, 144, 216, 288}},        {kShotRingTurret, 14.5, {0, 72, 144, 216, 288}},
        {kShotRingTurret, 15, {12, 84, 156, 228, 300}},      {kShotRingTurret, 29.5, {24, 96, 168, 240, 312}},
        {kShotRingTurret, 89, {60, 132, 204, 276, 348}},     {kShotRingTurret, 90, {0, 72, 144, 216, 288}},
        {kShotHexTurret, 13, {0, 60, 120, 180, 240, 300}},   {kShotHexTurret, 14, {15, 75, 135, 195, 255, 315}},
        {kShotHexTurret, 55, {45, 105, 165, 225, 285, 345}}, {kShotHexTurret, 56, {0, 60, 120, 180, 240, 300}},
    };
    for (const Long side : kSides) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << Name(c.behaviour) << " " << SideName(side) << " at " << c.playTime);
            Fresh();
            game->PlayTime = c.playTime;
            Plant(side, c.behaviour, 1);
            Frame();
            EXPECT_EQ(Headings(side), c.headings);
        }
    }
}

// The children's rows. A player's ring, aimed and claw turrets make them
// without the gloves' bonus; his dart and hex turrets with it again.
TEST_F(EmitterTurretTest, ChildrenRows) {
    struct Case {
        Long behaviour;
        Long childBehaviour;
        Long playerSide;
        Single blockHalf;
        Long size;
        Long damage, boostedDamage;
        Single speed, maxSpeed, accel;
        Long life;
        Single hitHalf;
        Long kind;
    };
    // Draws of 0.5: a dart flies at 180 with Speed 1.5, MaxSpeed 3.5 and
    // Accel 0.6; the claws accelerate by 0.55.
    const Case cases[] = {
        {kShotRingTurret, kShotBolt, SidePlayerPlain, 2, 8, 40, 40, 1, 9, 1, 50, 3, 11},
        {kShotAimedTurret, kShotBolt, SidePlayerPlain, 8, 16, 30, 30, 0, 10, 1, 70, 7, 22},
        {kShotClawTurret, kShotCurvingClaw, SidePlayerPlain, 8, 16, 30, 30, 1, 7, 0.55f, 150, 6, 23},
        {kShotDartTurret, kShotCurvingDart, SidePlayer, 8, 16, 6, 9, 1.5f, 3.5f, 0.6f, 120, 6, 20},
        {kShotHexTurret, kShotBolt, SidePlayer, 6, 16, 45, 68, -12, 8, 1.5f, 50, 5, 5},
    };
    for (const Long side : kSides) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << Name(c.behaviour) << " " << SideName(side));
            Fresh();
            Wear(317, 4);
            game->RandomTable.assign(100000, 0.5);
            Plant(side, c.behaviour, 1);
            Frame();
            const bool hostile = side == SideHostile;
            const Long childSide = hostile ? SideHostile : c.playerSide;
            const std::string spawn = "SpawnShot " + std::to_string(childSide) + " " + std::to_string(c.childBehaviour);
            for (const std::string& line : Lines("SpawnShot")) EXPECT_EQ(line, spawn);
            const std::vector<const Shot*> children = Children(side);
            ASSERT_FALSE(children.empty());
            for (const Shot* child : children) {
                EXPECT_EQ(child->Behaviour, c.childBehaviour);
                EXPECT_EQ(child->X + child->Size / 2.0, 300);
                EXPECT_EQ(child->Y + child->Size / 2.0, 200);
                EXPECT_EQ(child->BlockHalf, c.blockHalf);
                EXPECT_EQ(child->Size, c.size);
                EXPECT_EQ(child->Damage, hostile ? c.damage : c.boostedDamage);
                EXPECT_FLOAT_EQ(child->Speed, c.speed);
                EXPECT_FLOAT_EQ(child->MaxSpeed, c.maxSpeed);
                EXPECT_FLOAT_EQ(child->Accel, c.accel);
                EXPECT_EQ(child->Life, c.life);
                EXPECT_EQ(child->FrameDelay, 1);
                EXPECT_EQ(child->LastFrame, 2);
                EXPECT_EQ(child->DrawMode, 0);
                EXPECT_EQ(child->HitHalf, c.hitHalf);
                EXPECT_EQ(child->Kind, c.kind);
                EXPECT_EQ(child->State, ShotActive);
            }
            // A hostile turret leaves its pool's range over its children.
            if (hostile) {
                EXPECT_EQ(game->HostileShotLast, static_cast<Long>(children.size()));
            }
        }
    }
}

// Eight bolts 45 degrees apart, one of them at the target's centre seen
// from the turret's, made whole: the player for a monster's turret; for the
// player's, the monster slot the range starts at, even when it has died.
TEST_F(EmitterTurretTest, AimedTurretAimsAtItsTarget) {
    // Centre (400, 230) seen from (300, 200): about 16.7 degrees.
    const std::vector<double> want{17, 62, 107, 152, 197, 242, 287, 332};
    for (const Long side : kSides) {
        SCOPED_TRACE(SideName(side));
        Fresh();
        Creature& target = TargetAt(side, 392, 222);
        if (side == SidePlayer) target.Alive = 0;
        Plant(side, kShotAimedTurret, 1);
        Frame();
        EXPECT_EQ(Headings(side), want);
        EXPECT_TRUE(Lines("Damage").empty());
    }
}

// Four draws a volley, before the first claw: start 360 r1, sense by r2,
// TurnStep 2 r3 + 0.5, Accel 0.5 r4 + 0.3; each claw turns a quarter turn
// in the sense from its start.
TEST_F(EmitterTurretTest, ClawVolleyDraws) {
    struct Case {
        double r2;
        double quarter;
    };
    const Case cases[] = {{0.7, 90}, {0.3, 270}};
    for (const Long side : kSides) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << SideName(side) << " r2 " << c.r2);
            Fresh();
            Plant(side, kShotClawTurret, 1);
            ScriptDraws({0.1, c.r2, 0.25, 0.4});
            const Long before = game->RandomIndex;
            Frame();
            EXPECT_EQ(DrawsSince(before), 4);
            const std::vector<const Shot*> claws = Children(side);
            ASSERT_EQ(claws.size(), 8u);
            for (size_t i = 0; i < claws.size(); ++i) {
                const double heading = std::fmod(45.0 * static_cast<double>(i) + 36, 360);
                EXPECT_EQ(claws[i]->Heading, heading);
                EXPECT_EQ(claws[i]->TargetHeading, std::fmod(heading + c.quarter, 360));
                EXPECT_EQ(claws[i]->TurnStep, 1);
                EXPECT_EQ(claws[i]->Accel, 0.5f);
            }
        }
    }
}

// Four draws per dart, dart by dart: heading 360 r1 (not made whole),
// Speed 3 r2, MaxSpeed 4 r3 + 1.5, Accel r4 + 0.1.
TEST_F(EmitterTurretTest, DartVolleyDraws) {
    for (const Long side : kSides) {
        SCOPED_TRACE(SideName(side));
        Fresh();
        Plant(side, kShotDartTurret, 1);
        ScriptDraws({0.1234, 0.5, 0.25, 0.3, 0.75, 0.0, 1.0 / 8, 0.9});
        const Long before = game->RandomIndex;
        Frame();
        EXPECT_EQ(DrawsSince(before), 8);
        const std::vector<const Shot*> darts = Children(side);
        ASSERT_EQ(darts.size(), 2u);
        EXPECT_EQ(darts[0]->Heading, ToSingle(360 * 0.1234));
        EXPECT_EQ(darts[0]->Speed, 1.5f);
        EXPECT_EQ(darts[0]->MaxSpeed, 2.5f);
        EXPECT_EQ(darts[0]->Accel, ToSingle(0.3 + 0.1));
        EXPECT_EQ(darts[1]->Heading, 270);
        EXPECT_EQ(darts[1]->Speed, 0);
        EXPECT_EQ(darts[1]->MaxSpeed, 2);
        EXPECT_EQ(darts[1]->Accel, ToSingle(0.9 + 0.1));
        EXPECT_EQ(darts[1]->TurnStep, 1);
    }
}

// A touch hurts by Damage with 10 frames and inflicts the turret's Kind;
// the dart turret's by 6 with none, so a creature inside it is hurt every
// frame. The turret stays.
TEST_F(EmitterTurretTest, Touches) {
    struct Case {
        Long behaviour;
        std::string monsterLine, playerLine;
        Long hurt;
        size_t hitsInThreeFrames;
    };
    const Case cases[] = {
        {kShotRingTurret, "DamageMonster 0 50 10", "DamagePlayer 50 10", 10, 1},
        {kShotDartTurret, "DamageMonster 0 6 0", "DamagePlayer 6 0", 0, 3},
    };
    for (const Long side : kSides) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << Name(c.behaviour) << " " << SideName(side));
            Fresh();
            const bool hostile = side == SideHostile;
            Creature& target = TargetAt(side, 290, 190);
            target.Hp = 1000;
            Shot& turret = Plant(side, c.behaviour, 104);  // no volley in these frames
            Frame();
            EXPECT_EQ(trace.front(), hostile ? c.playerLine : c.monsterLine);
            EXPECT_EQ(Lines(hostile ? "InflictPlayerStatus 6" : "InflictMonsterStatus 0 6").size(), 1u);
            EXPECT_EQ(target.HurtTimer, c.hurt);
            Frames(2);
            EXPECT_EQ(Lines("Damage").size(), c.hitsInThreeFrames);
            EXPECT_EQ(turret.State, ShotActive);
        }
    }
}

// A turret that is not at rest does not fire, whatever its Life: this one
// drifts at -1 and comes to rest at Life 14, so only Life 0 fires.
TEST_F(EmitterTurretTest, MovingTurretsHoldFire) {
    for (const Long side : kSides) {
        SCOPED_TRACE(SideName(side));
        Fresh();
        Shot& turret = Plant(side, kShotRingTurret, 16, -1);
        Long volleys = 0;
        for (int f = 0; f < 16; ++f) {
            trace.clear();
            Frame();
            volleys += Lines("SpawnShot").empty() ? 0 : 1;
        }
        EXPECT_EQ(volleys, 1);
        EXPECT_EQ(turret.Life, 0);
        EXPECT_NEAR(turret.Y, 184 - 1.5, 1e-9);
    }
}

// Two turrets firing in one frame are heard once.
TEST_F(EmitterTurretTest, TurretsFiringTogetherSoundOnce) {
    Plant(SidePlayer, kShotRingTurret, 1);
    Plant(SidePlayer, kShotHexTurret, 1);
    Frame();
    EXPECT_EQ(Lines("SpawnShot").size(), 11u);
    EXPECT_EQ(Lines("PlaySound"), std::vector<std::string>{"PlaySound shoot1"});
}

}  // namespace
}  // namespace vemi::testing
