// Blast and stun clouds: drift, shrink and picture, walls, occluders, and
// the one hit with its knock-back, in both pools.
#include <gtest/gtest.h>

#include "tests/shots/shot_harness.h"

namespace vemi::testing {
namespace {

class CloudTest : public ShotHarness {
protected:
    // A cloud with the spawners' common values, active from this frame on.
    Shot& Cloud(Long side, ShotSpawn spawn) {
        spawn.side = side;
        if (spawn.behaviour == 0) spawn.behaviour = kShotBlastCloud;
        if (spawn.blockHalf == 0) spawn.blockHalf = 1.4f;
        spawn.size = 16;
        spawn.frameDelay = 100;
        spawn.lastFrame = 2;
        spawn.hitHalf = 5;
        if (spawn.kind == 0) spawn.kind = 7;
        const Long slot = Spawn(spawn);
        Shot& s = side == SideHostile ? HostileShot(slot) : PlayerShot(slot);
        s.State = ShotActive;
        return s;
    }
};

// Drifting backwards along Heading 0 at -4 px, slowing by 0.3 toward
// -0.5: the twelfth run of the behaviour shrinks it to (just under) 0.2 and
// removes it, without a segment in that frame.
TEST_F(CloudTest, ShrinksThroughItsThreePicturesAndDriftsToRest) {
    struct After {
        double x;
        Single speed;
        Long frame;
    };
    const After frames[] = {{288, -3.7f, 0},   {284.3, -3.4f, 0}, {280.9, -3.1f, 0}, {277.8, -2.8f, 1},
                            {275.0, -2.5f, 1}, {272.5, -2.2f, 1}, {270.3, -1.9f, 1}, {268.4, -1.6f, 2},
                            {266.8, -1.3f, 2}, {265.5, -1.0f, 2}, {264.5, -0.7f, 2}, {263.8, -0.4f, 2}};
    for (const Long behaviour : {kShotBlastCloud, kShotStunCloud}) {
        for (const Long side : {SidePlayer, SideHostile}) {
            SCOPED_TRACE(::testing::Message() << "behaviour " << behaviour << " side " << side);
            Fresh();
            Shot& s = Cloud(side, {.centreX = 300,
                                   .centreY = 200,
                                   .behaviour = behaviour,
                                   .heading = 0,
                                   .damage = 10,
                                   .speed = -4,
                                   .maxSpeed = -0.5f,
                                   .accel = 0.3f,
                                   .life = 150});
            for (size_t f = 0; f < std::size(frames); ++f) {
                SCOPED_TRACE(::testing::Message() << "frame " << f + 1);
                Frame();
                const bool last = f + 1 == std::size(frames);
                EXPECT_NEAR(s.X, frames[f].x, 1e-4);
                EXPECT_EQ(s.Y, 192);
                EXPECT_NEAR(s.Speed, frames[f].speed, 1e-5);
                EXPECT_NEAR(s.BlockHalf, 1.4 - 0.1 * static_cast<double>(f + 1), 1e-5);
                EXPECT_EQ(s.Frame, frames[f].frame);
                EXPECT_EQ(s.Life, 149 - static_cast<Long>(f));
                EXPECT_EQ(s.State, last ? ShotFree : ShotActive);
                EXPECT_EQ(UsedSegments().size(), last ? f : f + 1);
            }
            // The shrink stays just below each tenth in Single arithmetic.
            EXPECT_LT(s.BlockHalf, 0.2f);
            EXPECT_TRUE(trace.empty());
        }
    }
}

// Against the right wall the cloud keeps the picture of its shrink, then
// loses a sixth of its speed and strength: it fades in 5 frames, not 12.
TEST_F(CloudTest, WallsSlowAndFadeIt) {
    for (const Long side : {SidePlayer, SideHostile}) {
        SCOPED_TRACE(side);
        Fresh();
        Shot& s = Cloud(side, {.centreX = 632,
                               .centreY = 200,
                               .blockHalf = 1.0f,
                               .heading = 180,
                               .speed = -2,
                               .maxSpeed = -2,
                               .life = 150});
        Frame();
        EXPECT_EQ(s.X, 626);
        EXPECT_EQ(s.Frame, 1);
        EXPECT_EQ(s.BlockHalf, ToSingle(ToSingle(1.0f - 0.1) / 1.2));
        EXPECT_NEAR(s.BlockHalf, 0.75, 1e-6);
        EXPECT_EQ(s.Speed, ToSingle(-2 / 1.2));
        EXPECT_EQ(s.State, ShotActive);
        Frames(3);
        EXPECT_EQ(s.Frame, 2);
        EXPECT_EQ(s.State, ShotActive);
        Frame();
        EXPECT_EQ(s.State, ShotFree);
    }
}

// A player cloud hits every monster it touches in its frame, in index
// order, and passes over one still hurt; each is pushed 2 px per frame back
// along Heading 0 (limited to -12..12) and falls. A monster's hit draws 3
// (its popup); kind 7 has no ailment to roll.
TEST_F(CloudTest, PlayerCloudHitsEveryMonsterItTouchesOnce) {
    struct Case {
        Long behaviour;
        Long stun;
    };
    for (const Case& c : {Case{kShotBlastCloud, 0}, Case{kShotStunCloud, 5}}) {
        SCOPED_TRACE(c.behaviour);
        Fresh();
        const Long a = PlaceMonster(288, 192);
        const Long hurt = PlaceMonster(294, 194);
        const Long b = PlaceMonster(296, 196);
        const Long d = PlaceMonster(302, 199);
        Monster(hurt).HurtTimer = 1;
        Monster(a).VX = -11;
        Monster(b).VX = 5;
        Monster(b).VY = 3.5;
        Shot& s = Cloud(
            SidePlayer,
            {.centreX = 300, .centreY = 200, .behaviour = c.behaviour, .heading = 0, .damage = 12, .life = 150});
        const Long drawsBefore = game->RandomIndex;
        Frame();
        const std::string stun = std::to_string(c.stun);
        const std::vector<std::string> want{"DamageMonster 0 12 " + stun, "PlaySound dam1",
                                            "InflictMonsterStatus 0 7",   "DamageMonster 2 12 " + stun,
                                            "InflictMonsterStatus 2 7",   "DamageMonster 3 12 " + stun,
                                            "InflictMonsterStatus 3 7"};
        EXPECT_EQ(trace, want);
        EXPECT_EQ(DrawsSince(drawsBefore), 9);
        EXPECT_EQ(s.State, ShotFree);
        EXPECT_EQ(s.Damage, 12);
        for (const Long m : {a, b, d}) {
            EXPECT_EQ(Monster(m).Hp, 88) << m;
            EXPECT_EQ(Monster(m).HurtTimer, c.stun) << m;
            EXPECT_EQ(Monster(m).MoveState, Falling) << m;
        }
        EXPECT_EQ(Monster(a).VX, -12);
        EXPECT_EQ(Monster(b).VX, 3);
        EXPECT_NEAR(Monster(b).VY, 3.5, 1e-12);
        EXPECT_EQ(Monster(d).VX, -2);
        EXPECT_EQ(Monster(hurt).Hp, 100);
        EXPECT_EQ(Monster(hurt).VX, 0);
        EXPECT_EQ(Monster(hurt).HurtTimer, 1);
    }
}

// A hostile cloud drifting at -6 along Heading 0 pushes the player by its
// own Speed: VX 3 becomes -3, VX -8 is held at -12. Damage, then the
// ailment (one resistance draw after the popup's), then the push.
TEST_F(CloudTest, HostileCloudHitsThePlayerAndPushesHimByItsSpeed) {
    struct Case {
        Long behaviour;
        double vx;
        Long hurt;
        double wantVX;
    };
    const Case cases[] = {{kShotBlastCloud, 3, 0, -3}, {kShotStunCloud, -8, 5, -12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.behaviour);
        Fresh();
        Creature& p = game->Player;
        p.X = 285;
        p.Y = 192;
        p.VX = c.vx;
        p.VY = 2.5;
        Shot& s = Cloud(SideHostile, {.centreX = 300,
                                      .centreY = 200,
                                      .behaviour = c.behaviour,
                                      .heading = 0,
                                      .damage = 12,
                                      .speed = -6,
                                      .maxSpeed = -6,
                                      .life = 150});
        const Long drawsBefore = game->RandomIndex;
        Frame();
        const std::vector<std::string> want{"DamagePlayer 12 " + std::to_string(c.hurt), "PlaySound dam1",
                                            "InflictPlayerStatus 7"};
        EXPECT_EQ(trace, want);
        EXPECT_EQ(DrawsSince(drawsBefore), 2);
        EXPECT_EQ(s.X, 286);
        EXPECT_EQ(s.State, ShotFree);
        EXPECT_EQ(p.Hp, 88);
        EXPECT_EQ(p.HurtTimer, c.hurt);
        EXPECT_EQ(p.VX, c.wantVX);
        EXPECT_NEAR(p.VY, 2.5, 1e-12);
        EXPECT_EQ(p.MoveState, Falling);
    }
}

// Removed by its last shrink, a cloud still hits in that frame; damage 0
// hurts by the minimum of 1.
TEST_F(CloudTest, ASpentCloudStillHitsInItsLastFrame) {
    for (const Long side : {SidePlayer, SideHostile}) {
        SCOPED_TRACE(side);
        Fresh();
        Creature& target = side == SideHostile ? game->Player : Monster(PlaceMonster(292, 192));
        target.X = 292;
        target.Y = 192;
        Shot& s = Cloud(side, {.centreX = 300, .centreY = 200, .blockHalf = 0.25f, .damage = 0, .life = 150});
        Frame();
        EXPECT_EQ(s.State, ShotFree);
        EXPECT_TRUE(UsedSegments().empty());
        EXPECT_EQ(trace.front(), side == SideHostile ? "DamagePlayer 0 0" : "DamageMonster 0 0 0");
        EXPECT_EQ(target.Hp, 99);
    }
}

}  // namespace
}  // namespace vemi::testing
