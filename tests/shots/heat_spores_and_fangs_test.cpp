// The heat shots, the spore storm with its spores and the fang ring: motion,
// rock, hits, the storm's two modes and the spore it sheds every frame.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/shots/pool_shot_fixture.h"

namespace vemi::testing {
namespace {

class HeatSporeFangTest : public PoolShotTest {
protected:
    Shot& Heat(Long behaviour, double x, double y, Single speed) {
        return Active(SidePlayer, {.centreX = x,
                                   .centreY = y,
                                   .behaviour = behaviour,
                                   .blockHalf = 7,
                                   .size = 16,
                                   .heading = 0,
                                   .damage = 40,
                                   .speed = speed,
                                   .life = 200,
                                   .frameDelay = 1,
                                   .lastFrame = 2,
                                   .hitHalf = 8,
                                   .kind = 5});
    }
    Shot& Storm(double x, double y, Single speed, double heading = 0, Long life = 300) {
        return Active(SidePlayer, {.centreX = x,
                                   .centreY = y,
                                   .behaviour = kShotSporeStorm,
                                   .blockHalf = 2,
                                   .size = 8,
                                   .heading = heading,
                                   .speed = speed,
                                   .life = life,
                                   .hitHalf = 2,
                                   .kind = 1});
    }
    Shot& Spore(double x, double y, double heading, Single speed = -6, Long life = 70) {
        return Active(SidePlayerPlain, {.centreX = x,
                                        .centreY = y,
                                        .behaviour = kShotStormSpore,
                                        .blockHalf = 0.4f,
                                        .size = 8,
                                        .heading = heading,
                                        .damage = 3,
                                        .speed = speed,
                                        .maxSpeed = 8,
                                        .accel = 0.3f,
                                        .life = life,
                                        .hitHalf = 3,
                                        .kind = 1});
    }
    Shot& Fang(double x, double y, Long k, Long life) {
        return Active(SidePlayer, {.centreX = x,
                                   .centreY = y,
                                   .behaviour = kShotFangRing,
                                   .blockHalf = 5,
                                   .size = 16,
                                   .heading = 10.0 * k,
                                   .turnStep = 10,
                                   .targetHeading = static_cast<Single>(Mod(10 * k + 90, 360)),
                                   .damage = 20,
                                   .speed = -10,
                                   .accel = 1,
                                   .life = life,
                                   .drawMode = 3,
                                   .hitHalf = 6,
                                   .kind = 8});
    }
    std::vector<const Shot*> Spores() const {
        std::vector<const Shot*> out;
        for (const Shot* s : InUse(game->PlayerShots))
            if (s->Behaviour == kShotStormSpore) out.push_back(s);
        return out;
    }
    // Rock from column 20 on, across the whole height.
    void RockFromColumn20() {
        for (Long x = 20; x < kMapWidth; ++x)
            for (Long y = 1; y < kMapHeight; ++y) game->Map.Set(0, x, y, MapTile::Wall);
    }
};

// Rock costs the heat shot 5 frames of Life more and 1/11 of its speed each
// frame; the big one only slows. Both keep moving and casting a segment.
TEST_F(HeatSporeFangTest, HeatShotsWearOrSlowInRock) {
    struct Case {
        Long behaviour;
        bool rock;
        Long life;
    };
    const Case cases[] = {{kShotHeatShot, false, 199},
                          {kShotHeatShot, true, 194},
                          {kShotBigHeatShot, false, 199},
                          {kShotBigHeatShot, true, 199}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.behaviour << (c.rock ? " in rock" : " in the open"));
        Fresh();
        if (c.rock) RockFromColumn20();
        Shot& s = Heat(c.behaviour, c.rock ? 400 : 200, 200, 5);
        const double x = s.X;
        Frame();
        EXPECT_EQ(s.X, x + 5);
        EXPECT_EQ(s.Life, c.life);
        EXPECT_EQ(s.Speed, c.rock ? ToSingle(5 / 1.1) : 5.0f);
        EXPECT_EQ(s.State, ShotActive);
        EXPECT_EQ(UsedSegments().size(), 1u);
    }
}

// Both pierce: every monster touched is hit with the shot's kind, the shot
// flies on, and the stun keeps a monster from being hit at once again.
TEST_F(HeatSporeFangTest, HeatShotsPierceEveryMonsterTheyTouch) {
    struct Case {
        Long behaviour;
        Long stun;
    };
    for (const Case& c : {Case{kShotHeatShot, 10}, Case{kShotBigHeatShot, 2}}) {
        SCOPED_TRACE(c.behaviour);
        Fresh();
        Shot& s = Heat(c.behaviour, 200, 200, 0);
        const Long a = PlaceMonster(190, 190);
        const Long b = PlaceMonster(200, 196);
        PlaceMonster(240, 190);  // out of reach
        Frame();
        const std::string sa = std::to_string(a);
        const std::string sb = std::to_string(b);
        const std::string stun = std::to_string(c.stun);
        EXPECT_EQ(Lines("DamageMonster"), (std::vector<std::string>{"DamageMonster " + sa + " 40 " + stun,
                                                                    "DamageMonster " + sb + " 40 " + stun}));
        EXPECT_EQ(Lines("InflictMonsterStatus"),
                  (std::vector<std::string>{"InflictMonsterStatus " + sa + " 5", "InflictMonsterStatus " + sb + " 5"}));
        EXPECT_EQ(s.State, ShotActive);
        trace.clear();
        Frame();
        EXPECT_TRUE(Lines("DamageMonster").empty());
    }
}

// Speed 3.0 chases the nearest monster, any other speed follows the
// player; the storm turns at most 10 degrees a frame toward the target's
// corner seen from its own, after its move.
TEST_F(HeatSporeFangTest, SporeStormSteersByItsSpeed) {
    struct Case {
        const char* name;
        Single speed;
        double wantHeading;
    };
    // The storm's corner starts at (296, 296); a monster's corner lies
    // straight below at (296, 400), the player's straight above at (296, 100).
    const Case cases[] = {{"thrown: chases", 3.0f, 10}, {"used: follows", 1, 350}, {"glove: stays", 0, 350}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        game->Player.X = 296;
        game->Player.Y = 100;
        Shot& s = Storm(300, 300, c.speed);
        PlaceMonster(1500, 296);  // alive but out of reach
        const Long m = PlaceMonster(296, 400);
        Frame();
        EXPECT_EQ(s.X, 296 + c.speed);
        EXPECT_EQ(s.Y, 296);
        EXPECT_NEAR(s.Heading, c.wantHeading, 1e-4);
        EXPECT_EQ(game->ChaseTargetIndex, c.speed == 3.0f ? m : 0);
    }
}

// With no live monster within 1000 px the chasing storm steers at the
// monster the walk chose last: here the one a homing missile in a lower
// slot found, not monster 0, which lies straight above the storm.
TEST_F(HeatSporeFangTest, ChasingStormOutOfReachSteersAtTheWalksLastChoice) {
    const Long above = PlaceMonster(19, 0);
    const Long chosen = PlaceMonster(900, 400);
    Monster(above).Alive = 0;
    // The missile's corner at (100, 400) is 800 from the monster.
    Active(SidePlayer,
           {.centreX = 116, .centreY = 416, .behaviour = kShotHomingMissile, .size = 32, .life = 1000, .kind = 10});
    // The storm's corner at (16, 16) is 884 + 384 from it.
    Shot& storm = Storm(20, 20, 3.0f);
    game->UpdatePlayerShots();
    EXPECT_EQ(game->ChaseTargetIndex, chosen);
    // About 23.6 degrees from (19, 16), turned by 10; monster 0 would give 350.
    EXPECT_NEAR(storm.Heading, 10, 1e-4);
}

// A storm sheds one spore every frame from its first, each 72 degrees on
// from the last in a pattern turning by 2 degrees a frame; the spore takes
// the gloves' bonus and "housi" plays every frame.
TEST_F(HeatSporeFangTest, SporeStormShedsASporeEveryFrame) {
    Wear(ItemCode::TechnicianGloves, 4);
    Shot& storm = Storm(300, 300, 0, 0, 103);
    std::vector<double> headings;
    for (int f = 0; f < 5; ++f) {
        trace.clear();
        Frame();
        EXPECT_EQ(Lines("SpawnShot"), std::vector<std::string>{"SpawnShot 0 1092"});
        EXPECT_EQ(Lines("PlaySound housi").size(), 1u);
    }
    ASSERT_EQ(Spores().size(), 5u);
    for (const Shot* s : Spores()) headings.push_back(s->Heading);
    // Life 102..98: (Life mod 180) x 2 + (Life mod 5) x 72.
    EXPECT_EQ(headings, (std::vector<double>{348, 274, 200, 126, 52}));
    const Shot& first = *Spores()[0];
    EXPECT_EQ(first.Damage, 4);  // nearest(1.5 x 3), half to even
    EXPECT_EQ(first.Size, 8);
    EXPECT_EQ(storm.Life, 98);
}

// A spore flies backwards at first, speeds up while Life >= 20 and slows by
// a fifth below it; rock halves its speed and hides its segment, and never
// removes it.
TEST_F(HeatSporeFangTest, StormSporeSpeedsUpThenSlowsAndHalvesInRock) {
    struct Case {
        const char* name;
        Single speed;
        Long life;
        bool rock;
        Single wantSpeed;
        double wantDx;
        size_t segments;
    };
    const Case cases[] = {
        {"new", -6, 70, false, -5.7f, -6, 1},
        {"late", 6, 19, false, ToSingle(6 / 1.2), 6, 1},
        {"at the limit", 8, 40, false, 8, 8, 1},
        {"in rock", 4, 40, true, ToSingle(4.3 / 2), 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        if (c.rock) RockFromColumn20();
        Shot& s = Spore(c.rock ? 400 : 200, 200, 0, c.speed, c.life + 1);
        const double x = s.X;
        Frame();
        EXPECT_EQ(s.X, x + c.wantDx);
        EXPECT_FLOAT_EQ(s.Speed, c.wantSpeed);
        EXPECT_EQ(s.State, ShotActive);
        EXPECT_EQ(UsedSegments().size(), c.segments);
    }
}

// A spore over two monsters hits and pushes both in that frame and is then
// gone; with a negative speed the push runs against its heading.
TEST_F(HeatSporeFangTest, StormSporeHitsEveryMonsterItOverlapsThenIsGone) {
    Shot& s = Spore(200, 200, 90, -6, 71);
    const Long a = PlaceMonster(190, 186);
    const Long b = PlaceMonster(196, 186);
    Monster(b).VY = -10;
    Frame();
    EXPECT_EQ(s.State, ShotFree);
    EXPECT_EQ(Lines("DamageMonster").size(), 2u);
    EXPECT_EQ(Lines("DamageMonster")[1], "DamageMonster " + std::to_string(b) + " 3 0");
    EXPECT_EQ(Lines("InflictMonsterStatus").size(), 2u);
    // Speed -5.7 after the frame's acceleration, straight down: pushed up.
    EXPECT_NEAR(Monster(a).VY, -5.7, 1e-6);
    EXPECT_EQ(Monster(b).VY, -12);
    EXPECT_EQ(Monster(a).MoveState, Falling);
    EXPECT_EQ(Monster(b).MoveState, Falling);
}

// A fang slows by 1 a frame from -10 to a standstill while turning 10
// degrees a frame; at Life 100 its target heading turns by +300 and its
// turn step drops to 5, at Life 30 it may leave at up to 6 px per frame.
TEST_F(HeatSporeFangTest, FangFliesOutTurnsSwingsBackAndLeaves) {
    Shot& s = Fang(320, 240, 0, 103);
    Frame();  // Life 102
    EXPECT_EQ(s.X, 312 - 10);
    EXPECT_EQ(s.Speed, -9);
    EXPECT_EQ(s.Heading, 10);
    Frames(2);  // Life 100
    EXPECT_EQ(s.TargetHeading, 30);
    EXPECT_EQ(s.TurnStep, 5);
    EXPECT_EQ(s.Heading, 25);
    Frames(69);  // Life 31
    EXPECT_EQ(s.Speed, 0);
    EXPECT_EQ(s.MaxSpeed, 0);
    Frame();  // Life 30
    EXPECT_EQ(s.MaxSpeed, 6);
    EXPECT_EQ(s.Speed, 0);
    Frames(8);
    EXPECT_EQ(s.Speed, 6);
    EXPECT_EQ(s.Heading, 30);
}

// A fang goes through rock and pierces monsters with 50 stun frames.
TEST_F(HeatSporeFangTest, FangPiercesWithALongStunAndIgnoresRock) {
    RockFromColumn20();
    Shot& s = Fang(400, 200, 0, 200);
    const Long a = PlaceMonster(380, 186);
    const Long b = PlaceMonster(386, 186);
    Frame();
    EXPECT_EQ(s.State, ShotActive);
    EXPECT_EQ(Lines("DamageMonster"), (std::vector<std::string>{"DamageMonster " + std::to_string(a) + " 20 50",
                                                                "DamageMonster " + std::to_string(b) + " 20 50"}));
    EXPECT_EQ(Monster(a).HurtTimer, 50);
    EXPECT_EQ(UsedSegments().size(), 1u);
}

}  // namespace
}  // namespace vemi::testing
