// The curving dart in both pools: it bends toward straight down, walls slow
// it and take its acceleration, and it shoves what it touches away from its
// centre, every frame the target stays.
#include <gtest/gtest.h>

#include "tests/shots/pool_shot_fixture.h"

namespace vemi::testing {
namespace {

class CurvingDartTest : public PoolShotTest {};

constexpr Long kSides[] = {SidePlayer, SideHostile};

// One degree a frame toward 90 from either side, whatever TargetHeading
// says; once there it keeps it.
TEST_F(CurvingDartTest, BendsTowardStraightDown) {
    struct Case {
        Single heading;
        Single afterOne;
    };
    const Case cases[] = {{0, 1}, {180, 179}, {300, 301}};
    for (const Long side : kSides) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << SideName(side) << " heading " << c.heading);
            Fresh();
            Shot& s = Active(side, {.centreX = 300,
                                    .centreY = 200,
                                    .behaviour = kShotCurvingDart,
                                    .size = 16,
                                    .heading = c.heading,
                                    .turnStep = 1,
                                    .targetHeading = 270,
                                    .damage = 6,
                                    .speed = 0.5f,
                                    .maxSpeed = 1,
                                    .accel = 0.25f,
                                    .life = 200,
                                    .hitHalf = 6});
            const double x = s.X;
            Frame();
            EXPECT_NEAR(s.X, x + 0.5 * std::cos(c.heading * 0.017453292519943278), 1e-9);
            EXPECT_EQ(s.Heading, c.afterOne);
            EXPECT_EQ(s.Speed, 0.75f);
            Frames(149);
            EXPECT_EQ(s.Heading, 90);
            EXPECT_EQ(s.Speed, 1);
            EXPECT_EQ(s.TargetHeading, 270);
        }
    }
}

// Blocked: Speed halved and Accel gone for the rest of its life.
TEST_F(CurvingDartTest, WallsSlowItForGood) {
    for (const Long side : kSides) {
        SCOPED_TRACE(SideName(side));
        Fresh();
        Shot& s = Active(side, {.centreX = 10,
                                .centreY = 200,
                                .behaviour = kShotCurvingDart,
                                .size = 16,
                                .heading = 90,
                                .turnStep = 1,
                                .damage = 6,
                                .speed = 2,
                                .maxSpeed = 5,
                                .accel = 0.5f,
                                .life = 120,
                                .hitHalf = 6});
        Frame();
        EXPECT_EQ(s.Speed, 1.25f);
        EXPECT_EQ(s.Accel, 0);
        Frame();
        EXPECT_EQ(s.Speed, 0.625f);
        // Moved clear of the wall it never speeds up again.
        s.X = 300;
        Frames(3);
        EXPECT_EQ(s.Speed, 0.625f);
        EXPECT_EQ(s.State, ShotActive);
    }
}

// The push replaces the velocity with 16 px along the line from the dart's
// centre to the target's, held to 12; an upward push makes the target fall.
// Damage 6 with no hurt frames, so a target that stays is hit again.
TEST_F(CurvingDartTest, ShovesWhatItTouches) {
    struct Case {
        double dx, dy;  // target centre from the dart's centre
        double wantVX, wantVY;
        bool falls;
    };
    const double diag = 16 * std::cos(45 * 0.017453292519943278);
    const Case cases[] = {
        {10, 0, 12, 0, false},   {0, -10, 0, -12, true},    {0, 10, 0, 12, false},
        {-10, 0, -12, 0, false}, {7, 7, diag, diag, false}, {7, -7, diag, -diag, true},
    };
    for (const Long side : kSides) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << SideName(side) << " at " << c.dx << ", " << c.dy);
            Fresh();
            const bool hostile = side == SideHostile;
            Creature& target = TargetAt(side, 300 + c.dx - 8, 200 + c.dy - 8);
            target.VX = 5;
            target.VY = 5;
            target.MoveState = Ground;
            Shot& s = Active(side, {.centreX = 300,
                                    .centreY = 200,
                                    .behaviour = kShotCurvingDart,
                                    .blockHalf = 8,
                                    .size = 16,
                                    .heading = 90,
                                    .turnStep = 1,
                                    .damage = 6,
                                    .life = 120,
                                    .hitHalf = 6,
                                    .kind = 20});
            Frame();
            EXPECT_EQ(trace.front(), hostile ? "DamagePlayer 6 0" : "DamageMonster 0 6 0");
            EXPECT_EQ(Lines(hostile ? "InflictPlayerStatus 20" : "InflictMonsterStatus 0 20").size(), 1u);
            EXPECT_NEAR(target.VX, c.wantVX, 1e-12);
            EXPECT_NEAR(target.VY, c.wantVY, 1e-12);
            EXPECT_EQ(target.MoveState, c.falls ? Falling : Ground);
            EXPECT_EQ(target.HurtTimer, 0);
            EXPECT_EQ(s.State, ShotActive);
            trace.clear();
            Frame();
            EXPECT_EQ(Lines("Damage").size(), 1u);
        }
    }
}

// It pierces: every monster it touches in a frame is hit.
TEST_F(CurvingDartTest, HitsEveryMonsterItTouches) {
    PlaceMonster(290, 192);
    PlaceMonster(294, 192);
    Active(SidePlayer, {.centreX = 300,
                        .centreY = 200,
                        .behaviour = kShotCurvingDart,
                        .size = 16,
                        .heading = 90,
                        .turnStep = 1,
                        .damage = 6,
                        .life = 120,
                        .hitHalf = 6,
                        .kind = 20});
    Frame();
    EXPECT_EQ(Lines("DamageMonster"), (std::vector<std::string>{"DamageMonster 0 6 0", "DamageMonster 1 6 0"}));
}

}  // namespace
}  // namespace vemi::testing
