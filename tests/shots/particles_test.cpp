// Exhaust particles and kick balls: motion measured again from the distance
// moved, walls, occluders and the kicks, in both pools.
#include <gtest/gtest.h>

#include "tests/shots/shot_harness.h"

namespace vemi::testing {
namespace {

class ParticleTest : public ShotHarness {
protected:
    Shot& Active(Long side, ShotSpawn spawn) {
        spawn.side = side;
        const Long slot = Spawn(spawn);
        Shot& s = side == SideHostile ? HostileShot(slot) : PlayerShot(slot);
        s.State = ShotActive;
        return s;
    }
    // A kick ball as the hop attack makes it.
    Shot& Ball(Long side, double centreX, double centreY, double heading, Single speed) {
        return Active(side, {.centreX = centreX,
                             .centreY = centreY,
                             .behaviour = kShotKickBall,
                             .blockHalf = 3,
                             .size = 16,
                             .heading = heading,
                             .speed = speed,
                             .life = 1000,
                             .frameDelay = 50,
                             .lastFrame = 2,
                             .drawMode = 1,
                             .hitHalf = 4,
                             .kind = 18});
    }
};

// A particle moves its Speed along its Heading and leaves each frame 1.05
// times slower on the same heading; a negative speed turns into a positive
// one the other way round. It never draws or hits.
TEST_F(ParticleTest, ParticlesKeepTheirLineAndSlowDown) {
    struct Case {
        double heading;
        Single speed;
        double wantHeading;
    };
    const Case cases[] = {{30, 2, 30}, {0, -2, 180}, {250, 1.5f, 250}};
    for (const Long side : {SidePlayer, SideHostile}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << "heading " << c.heading << " speed " << c.speed << " side " << side);
            Fresh();
            const Long m = PlaceMonster(296, 196);
            game->Player.X = 296;
            game->Player.Y = 196;
            Shot& s = Active(side, {.centreX = 300,
                                    .centreY = 200,
                                    .behaviour = kShotParticle,
                                    .blockHalf = 2.4f,
                                    .size = 8,
                                    .heading = c.heading,
                                    .damage = 20,
                                    .speed = c.speed,
                                    .life = 7,
                                    .hitHalf = 3,
                                    .kind = 16});
            double x = s.X;
            double y = s.Y;
            double step = c.speed;
            const Long drawsBefore = game->RandomIndex;
            for (int f = 1; f <= 3; ++f) {
                Frame();
                const double heading = f == 1 ? c.heading : c.wantHeading;
                x += step * game->CosDeg(heading);
                y += step * game->SinDeg(heading);
                step = std::abs(step) / 1.05;
                EXPECT_NEAR(s.X, x, 1e-5) << "frame " << f;
                EXPECT_NEAR(s.Y, y, 1e-5) << "frame " << f;
                EXPECT_NEAR(s.Speed, step, 1e-5) << "frame " << f;
                EXPECT_NEAR(s.Heading, c.wantHeading, 1e-3) << "frame " << f;
                EXPECT_EQ(s.Life, 7 - f);
                EXPECT_EQ(UsedSegments().size(), static_cast<size_t>(f));
            }
            EXPECT_EQ(DrawsSince(drawsBefore), 0);
            EXPECT_TRUE(trace.empty());
            EXPECT_EQ(Monster(m).Hp, 100);
            EXPECT_EQ(game->Player.Hp, 100);
        }
    }
}

// Exactly the measure of the move, narrowed after the division.
TEST_F(ParticleTest, FirstFrameSpeedIsTheMeasuredDistanceOver105) {
    Shot& s = Active(
        SidePlayer,
        {.centreX = 300, .centreY = 200, .behaviour = kShotParticle, .size = 8, .heading = 30, .speed = 2, .life = 7});
    const double x0 = s.X;
    const double y0 = s.Y;
    Frame();
    EXPECT_EQ(s.Speed, ToSingle(game->Distance(s.X, s.Y, x0, y0) / 1.05));
    EXPECT_EQ(s.Heading, ToSingle(game->AngleTo(s.X, s.Y, x0, y0)));
}

// Ending a frame against the right wall halves the speed and the life left
// (half to even), and the occluder is still cast.
TEST_F(ParticleTest, BlockedParticlesHalveSpeedAndLife) {
    struct Case {
        Long life;      // as spawned; the walk takes one first
        Long wantLife;  // after the frame
    };
    const Case cases[] = {{6, 2}, {4, 2}, {2, 0}};
    for (const Long side : {SidePlayer, SideHostile}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << "life " << c.life << " side " << side);
            Fresh();
            Shot& s = Active(side, {.centreX = 634,
                                    .centreY = 200,
                                    .behaviour = kShotParticle,
                                    .blockHalf = 2.4f,
                                    .size = 8,
                                    .heading = 0,
                                    .speed = 2,
                                    .life = c.life});
            Frame();
            EXPECT_EQ(s.X, 632);
            EXPECT_EQ(s.Speed, ToSingle(ToSingle(2 / 1.05) / 2.0));
            EXPECT_EQ(s.Life, c.wantLife);
            EXPECT_EQ(UsedSegments().size(), 1u);
            if (c.wantLife == 0) {
                Frame();
                EXPECT_EQ(s.State, ShotFree);
            }
        }
    }
}

// A resting ball starts to fall: Heading 90 and Speed 0.03 after one
// frame, about 0.06 after the second.
TEST_F(ParticleTest, FreeKickBallsFallUnderALightGravity) {
    for (const Long side : {SidePlayer, SideHostile}) {
        SCOPED_TRACE(side);
        Fresh();
        Shot& s = Ball(side, 300, 200, 0, 0);
        Frame();
        EXPECT_EQ(s.X, 292);
        EXPECT_NEAR(s.Y, 192.03, 1e-12);
        EXPECT_EQ(s.Heading, 90);
        EXPECT_FLOAT_EQ(s.Speed, 0.03f);
        Frame();
        EXPECT_NEAR(s.Y, 192.09, 1e-6);
        EXPECT_NEAR(s.Heading, 90, 1e-3);
        EXPECT_NEAR(s.Speed, 0.06, 1e-6);
        EXPECT_EQ(UsedSegments().size(), 2u);
    }
}

// Its right probe free at the start of the frame, the ball rolls into
// x = 624, where the probe reaches the wall: from then on it rests with
// Heading 0 and Speed 0, and a kick's speed is undone at the next probe.
TEST_F(ParticleTest, AKickBallThatReachesAWallRestsForGood) {
    Shot& s = Ball(SidePlayer, 630, 200, 0, 2);
    Frame();
    EXPECT_EQ(s.X, 624);
    EXPECT_NEAR(s.Speed, 2, 1e-3);
    const double y = s.Y;
    for (int f = 0; f < 3; ++f) {
        if (f == 1) {
            s.Speed = 3;
            s.Heading = 180;
        }
        Frame();
        EXPECT_EQ(s.X, 624);
        EXPECT_EQ(s.Y, y);
        EXPECT_EQ(s.Heading, 0);
        EXPECT_EQ(s.Speed, 0);
        EXPECT_EQ(UsedSegments().size(), static_cast<size_t>(f + 2));
    }
}

// A kicker with HurtTimer 0 sends the ball off at half its speed and half
// its velocity's angle, keeps nearest(v) \ 2 of its velocity and loses 5 Sp
// when it has more than 5. In the hostile pool the ball's Kind then reaches
// the player as an ailment (one resistance draw).
TEST_F(ParticleTest, KickersSendTheBallOffAndAreSlowedAndDrained) {
    struct Case {
        double vx, vy;
        Single sp;
        Long hurtTimer;
        Single wantSpeed;
        Single wantHeading;
        double wantVX, wantVY;
        Single wantSp;
    };
    const Case cases[] = {
        // Moving left: straight down.
        {-6, 0, 20, 0, 3, 90, -3, 0, 15},
        // Moving up: 135 degrees.
        {0, -4, 5.5f, 0, 2, 135, 0, -2, 0.5f},
        // Rounded half to even, then halved toward zero.
        {7.5, -3, 5, 0, ToSingle(std::sqrt(7.5 * 7.5 + 9) / 2),
         ToSingle((360 - std::atan(3 / 7.5) * 57.29577951308232) / 2), 4, -1, 5},
        // Still hurt: nothing happens to either.
        {-6, 0, 20, 1, ToSingle(0.03), 90, -6, 0, 20},
    };
    for (const Long side : {SidePlayer, SideHostile}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << "velocity " << c.vx << ", " << c.vy << " side " << side);
            Fresh();
            const bool hostile = side == SideHostile;
            Creature& kicker = hostile ? game->Player : Monster(PlaceMonster(292, 192));
            kicker.X = 292;
            kicker.Y = 192;
            kicker.VX = c.vx;
            kicker.VY = c.vy;
            kicker.Sp = c.sp;
            kicker.HurtTimer = c.hurtTimer;
            Shot& s = Ball(side, 300, 200, 0, 0);
            const Long drawsBefore = game->RandomIndex;
            Frame();
            EXPECT_FLOAT_EQ(s.Speed, c.wantSpeed);
            EXPECT_NEAR(s.Heading, c.wantHeading, 1e-4);
            EXPECT_EQ(kicker.VX, c.wantVX);
            EXPECT_EQ(kicker.VY, c.wantVY);
            EXPECT_FLOAT_EQ(kicker.Sp, c.wantSp);
            EXPECT_EQ(s.State, ShotActive);
            const bool kicked = c.hurtTimer == 0;
            const bool ailment = hostile && kicked;
            EXPECT_EQ(trace, ailment ? std::vector<std::string>{"InflictPlayerStatus 18"} : std::vector<std::string>{});
            EXPECT_EQ(DrawsSince(drawsBefore), ailment ? 1 : 0);
            EXPECT_EQ(kicker.HurtTimer, c.hurtTimer);
            EXPECT_EQ(kicker.Hp, 100);
        }
    }
}

// Two monsters on the ball in one frame: the later index sets the ball's
// flight, both are slowed and drained.
TEST_F(ParticleTest, TheLastOfSeveralKickersWins) {
    const Long a = PlaceMonster(292, 192);
    const Long b = PlaceMonster(294, 194);
    Monster(a).VX = -6;
    Monster(a).Sp = 10;
    Monster(b).VY = -4;
    Monster(b).Sp = 10;
    Shot& s = Ball(SidePlayer, 300, 200, 0, 0);
    Frame();
    EXPECT_EQ(s.Speed, 2);
    EXPECT_EQ(s.Heading, 135);
    EXPECT_EQ(Monster(a).VX, -3);
    EXPECT_EQ(Monster(b).VY, -2);
    EXPECT_EQ(Monster(a).Sp, 5);
    EXPECT_EQ(Monster(b).Sp, 5);
}

}  // namespace
}  // namespace vemi::testing
