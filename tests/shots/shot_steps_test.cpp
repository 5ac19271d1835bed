// The shared steps at their edges: the wall probe's rounding and truncation,
// acceleration past the limit, the arc's re-derived heading and speed, the
// turn's untouched target, the occluder's screen test and geometry, the hit
// square's strict edges, the knock-back cap; and the behaviour table's rows
// and which pool has a step for each code.
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "shots/behaviour_table.h"
#include "tests/shots/shot_harness.h"

namespace vemi::testing {
namespace {

class ShotStepTest : public ShotHarness {};

// Column 0 and the map's right wall at x = 640 (cell 40).
TEST_F(ShotStepTest, WallProbeRoundsAndTruncatesIntoCells) {
    struct Case {
        const char* name;
        double x, y;
        bool columnZeroOpen;
        bool blocked;
    };
    const Case cases[] = {
        {"in the open", 300, 100, false, false},
        // x - 1 = -1 truncates into cell 0.
        {"at x = 0, column 0 open", 0, 100, true, false},
        {"at x = 0, column 0 wall", 0, 100, false, true},
        // x - 1 = -15 still truncates into cell 0.
        {"14 px left of the map", -14, 100, true, false},
        // x - 1 = -16 gives cell -1: outside the grid counts as wall.
        {"15 px left of the map", -15, 100, true, true},
        {"right probe at 639.4", 630.4, 100, false, false},
        {"right probe at 639.5 rounds to 640", 630.5, 100, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        if (c.columnZeroOpen) {
            for (Long y = 1; y < kMapHeight; ++y) game->Map.Set(0, 0, y, MapTile::Open);
        }
        const Shot s{.Size = 8, .X = c.x, .Y = c.y};
        EXPECT_EQ(game->ShotWallProbe(s), c.blocked);
    }
}

TEST_F(ShotStepTest, AccelerateToMaxOvershootsOnceThenHolds) {
    Shot fast{.Speed = 10, .MaxSpeed = 4, .Accel = 1};
    game->AccelerateToMax(fast);
    EXPECT_EQ(fast.Speed, 4);

    Shot s{.Speed = -12, .MaxSpeed = 8, .Accel = 1.5f};
    std::vector<Single> speeds;
    for (int i = 0; i < 16; ++i) {
        game->AccelerateToMax(s);
        speeds.push_back(s.Speed);
    }
    EXPECT_EQ(speeds.front(), -10.5f);
    EXPECT_EQ(speeds[12], 7.5f);
    EXPECT_EQ(speeds[13], 9);
    EXPECT_EQ(speeds[14], 8);
    EXPECT_EQ(speeds[15], 8);
}

TEST_F(ShotStepTest, GravityArcDerivesHeadingAndSpeedFromTheStart) {
    struct Case {
        const char* name;
        Single speed, heading;
        double g;
        Single wantHeading, wantSpeed;
    };
    const Case cases[] = {
        {"at rest, no gravity", 0, 45, 0, 0, 0},
        {"at rest, falling", 0, 45, 0.02, 90, 0.02f},
        {"backwards", -3, 0, 0, 180, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Shot s{.X = 100, .Y = 100, .Speed = c.speed, .Heading = c.heading};
        game->GravityArc(s, c.g, 100, 100);
        EXPECT_NEAR(s.Heading, c.wantHeading, 1e-4);
        EXPECT_FLOAT_EQ(s.Speed, c.wantSpeed);
    }
}

TEST_F(ShotStepTest, TurnTowardTargetLeavesTheTargetAsItIs) {
    Shot s{.Heading = 350, .TargetHeading = 370, .TurnStep = 5};
    game->TurnTowardTarget(s);
    EXPECT_EQ(s.Heading, 355);
    EXPECT_EQ(s.TargetHeading, 370);
}

TEST_F(ShotStepTest, OccluderOnlyForActiveShotsOverlappingTheView) {
    struct Case {
        const char* name;
        Long state;
        Single blockHalf;
        double x, y;
        bool added;
    };
    // The camera at (100, 50): the view is x 100..740, y 50..530.
    const Case cases[] = {
        {"inside", ShotActive, 4, 300, 200, true},
        {"left edge at the view's right edge", ShotActive, 4, 740, 200, false},
        {"left edge just inside", ShotActive, 4, 739.9, 200, true},
        {"right edge at the view's left edge", ShotActive, 4, 92, 200, false},
        {"top edge at the view's bottom", ShotActive, 4, 300, 530, false},
        {"bottom edge at the view's top", ShotActive, 4, 300, 42, false},
        {"no block half", ShotActive, 0, 300, 200, false},
        {"new", ShotNew, 4, 300, 200, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        game->CameraX = 100;
        game->CameraY = 50;
        const Shot s{.State = c.state, .Size = 8, .X = c.x, .Y = c.y, .BlockHalf = c.blockHalf};
        EXPECT_EQ(game->AddShotOccluder(s), c.added);
        EXPECT_EQ(UsedSegments().size(), c.added ? 1u : 0u);
    }
}

// The eye straight right of the shot's centre: the segment stands upright
// through the centre, 2 x BlockHalf long, and lives for this frame.
TEST_F(ShotStepTest, OccluderStandsSquareToTheLineOfSight) {
    game->Player.EyeX = 400;
    game->Player.EyeY = 104;
    ASSERT_TRUE(game->AddShotOccluder({.State = ShotActive, .Size = 8, .X = 200, .Y = 100, .BlockHalf = 6}));
    const std::vector<Segment> segs = UsedSegments();
    ASSERT_EQ(segs.size(), 1u);
    EXPECT_NEAR(segs[0].X1, 204, 1e-9);
    EXPECT_NEAR(segs[0].Y1, 110, 1e-9);
    EXPECT_NEAR(segs[0].X2, 204, 1e-9);
    EXPECT_NEAR(segs[0].Y2, 98, 1e-9);
    EXPECT_EQ(segs[0].Life, 2);
}

// Hit square 104..112 on both axes against a 16 x 16 box.
TEST_F(ShotStepTest, HitSquareEdgesAreStrict) {
    const Shot s{.Size = 16, .X = 100, .Y = 100, .HitHalf = 4};
    struct Case {
        double x, y;
        bool touched;
    };
    const Case cases[] = {{112, 100, false}, {111.9, 100, true}, {88, 100, false},
                          {88.1, 100, true}, {100, 112, false},  {100, 88.1, true}};
    for (const Case& c : cases) {
        Creature m;
        m.X = c.x;
        m.Y = c.y;
        m.Width = 16;
        m.Height = 16;
        EXPECT_EQ(game->ShotHitSquare(s, m), c.touched) << c.x << ", " << c.y;
    }
}

TEST_F(ShotStepTest, ClampVelocity12) {
    struct Case {
        double vx, vy, wantX, wantY;
    };
    const Case cases[] = {{12, -12, 12, -12}, {12.5, -12.5, 12, -12}, {-30, 0.5, -12, 0.5}};
    for (const Case& c : cases) {
        Creature m;
        m.VX = c.vx;
        m.VY = c.vy;
        game->ClampVelocity12(m);
        EXPECT_EQ(m.VX, c.wantX);
        EXPECT_EQ(m.VY, c.wantY);
    }
}

// Each code has one row at most, within the codes the walks dispatch.
TEST(ShotBehaviourTable, CodesAreUniqueAndInRange) {
    std::set<Long> seen;
    for (const ShotBehaviourRow& row : AllShotBehaviourRows()) {
        EXPECT_TRUE(seen.insert(row.behaviour).second) << "two rows for " << row.behaviour;
        EXPECT_GE(row.behaviour, 0);
        EXPECT_LE(row.behaviour, kShotBehaviourLast);
        EXPECT_TRUE(row.player != nullptr || row.hostile != nullptr) << row.behaviour;
    }
}

// Which pools step each code: every behaviour a walk dispatches has its
// step, and none has a step in a pool that has no case for it.
TEST(ShotBehaviourTable, EachCodeIsSteppedInItsPools) {
    enum Pools { PlayerOnly, HostileOnly, Both };
    struct Case {
        Long code;
        Pools pools;
    };
    std::vector<Case> cases;
    // Player codes up to 8 are reached through the basic player step.
    for (Long code = kShotStraight; code <= kShotWeb; ++code) cases.push_back({code, Both});
    for (Long code : {kShotPiercingBolt,  kShotEraserWave,     kShotGrowingOrb,  kShotWebFang,    kShotParticle,
                      kShotKickBall,      kShotRingTurret,     kShotAimedTurret, kShotClawTurret, kShotDartTurret,
                      kShotHexTurret,     kShotCurvingDart,    kShotSplitTurret, kShotTriTurret,  kShotBurstTurret,
                      kShotMissileTurret, kShotCurvingMissile, kShotRingOrb,     kShotLobBomb,    kShotDropBomb,
                      kShotBlastRock,     kShotSlowStrike,     kShotSplitRock,   kShotBlastCloud, kShotStunCloud})
        cases.push_back({code, Both});
    for (Long code : {kShotHomingMissile, kShotHeatShot, kShotBigHeatShot, kShotSporeStorm, kShotStormSpore,
                      kShotFangRing, kShotTimeBomb, kShotBombShard, kShotPowerZone, kShotZoneMarker, kShotFlashBang,
                      kShotSuctionBall, kShotBigSuctionBall, kShotColdShot, kShotBigColdShot, kShotWindWave,
                      kShotTyphoonWave, kShotBladeDance, kShotLaserBeam})
        cases.push_back({code, PlayerOnly});
    for (Long code : {kShotPhantomOrbit, kShotPhantomDrift, kShotPhantomWander}) cases.push_back({code, HostileOnly});
    for (Long code = kTrapFirst; code <= kTrapLast; ++code)
        if (code != kTrapInert) cases.push_back({code, HostileOnly});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(FindShotStep(ShotPool::Player, c.code) != nullptr, c.pools != HostileOnly);
        EXPECT_EQ(FindShotStep(ShotPool::Hostile, c.code) != nullptr, c.pools != PlayerOnly);
    }
    // Everything else, the inert trap among it, only ages.
    std::set<Long> stepped;
    for (const Case& c : cases) stepped.insert(c.code);
    for (Long code = 0; code <= kShotBehaviourLast; ++code) {
        if (stepped.count(code) != 0) continue;
        EXPECT_EQ(FindShotStep(ShotPool::Player, code), nullptr) << code;
        EXPECT_EQ(FindShotStep(ShotPool::Hostile, code), nullptr) << code;
    }
}

}  // namespace
}  // namespace vemi::testing
