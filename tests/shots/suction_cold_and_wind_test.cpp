// The suction balls, cold shots and wind waves: rock, hits and their
// effects, the pull of monsters by sprite size with the small ball's draw
// for every slot of the range, and the big ball's pull of floor items.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/shots/pool_shot_fixture.h"

namespace vemi::testing {
namespace {

class SuctionColdWindTest : public PoolShotTest {
protected:
    Shot& Weapon(Long behaviour, double x, double y, double heading, Single speed, Long damage = 30, Long life = 100) {
        return Active(SidePlayer, {.centreX = x,
                                   .centreY = y,
                                   .behaviour = behaviour,
                                   .blockHalf = 7,
                                   .size = 16,
                                   .heading = heading,
                                   .damage = damage,
                                   .speed = speed,
                                   .life = life,
                                   .frameDelay = 1,
                                   .lastFrame = 2,
                                   .hitHalf = 8,
                                   .kind = 20});
    }
    FloorItem& Item(size_t slot, Long code, double x, double y) {
        FloorItem& f = game->FloorItems[slot];
        f.State = 1;
        f.Code = code;
        f.X = x;
        f.Y = y;
        f.Vx = 0;
        f.Vy = 0;
        game->UpdateFloorItemRange();
        return f;
    }
};

// Each member's reaction to rock, in every frame the probe finds it
// blocked, also once it has stopped; the shot keeps its segment.
TEST_F(SuctionColdWindTest, RockSlowsOrStopsEachMember) {
    struct Case {
        Long behaviour;
        Single speed;     // after the first frame
        Long lifeAfter2;  // from 100
    };
    const Case cases[] = {
        {kShotSuctionBall, 0, 96},
        {kShotBigSuctionBall, 0, 96},
        {kShotColdShot, 0, 98},
        {kShotBigColdShot, ToSingle(4 / 1.1), 82},
        {kShotWindWave, ToSingle(4 / 1.1), 96},
        {kShotTyphoonWave, 0, 98},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.behaviour);
        Fresh();
        for (Long x = 20; x < kMapWidth; ++x)
            for (Long y = 1; y < kMapHeight; ++y) game->Map.Set(0, x, y, MapTile::Wall);
        Shot& s = Weapon(c.behaviour, 400, 200, 0, 4);
        const double x = s.X;
        Frame();
        EXPECT_EQ(s.X, x + 4);
        EXPECT_EQ(s.Speed, c.speed);
        EXPECT_EQ(UsedSegments().size(), 1u);
        Frame();
        EXPECT_EQ(s.Life, c.lifeAfter2);
        EXPECT_EQ(s.State, ShotActive);
    }
}

// Every member pierces: the monster is hit with the member's stun and the
// shot's kind, then the member's own effect follows.
TEST_F(SuctionColdWindTest, HitsAndTheirEffects) {
    struct Case {
        Long behaviour;
        Single speed;
        Long stun;
        double vx;
        double vy;
        Long think;
        Long padX;
        Single shotSpeed;
        Long moveState;
    };
    const Case cases[] = {
        // Balls: a monster just hit is stunned, so not pulled.
        {kShotSuctionBall, 2, 30, 1, 2, 7, 1, 2, Ground},
        {kShotBigSuctionBall, 2, 3, 1, 2, 7, 1, 2, Ground},
        // Cold: thinking held back, input and motion dropped; the small
        // shot stops where it hit, the big one lends its own velocity.
        {kShotColdShot, 2, 4, 0, 0, -10, 0, 0, Ground},
        {kShotBigColdShot, 20, 0, 0, -20, -20, 0, 20, Falling},
        // Waves: thrown 8 px per frame away from their centre (here to the
        // right), whatever their heading.
        {kShotWindWave, 2, 15, 9, 2, 7, 1, 2, Ground},
        {kShotTyphoonWave, 2, 15, 9, 2, 7, 1, 2, Ground},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.behaviour);
        Fresh();
        // Up by the speed, then 4 px left of the monster's centre.
        Shot& s = Weapon(c.behaviour, 300, 300, 270, c.speed);
        const Long m = PlaceMonster(296, 292 - c.speed);
        Creature& target = Monster(m);
        target.VX = 1;
        target.VY = 2;
        target.ThinkCounter = 7;
        target.Pad.X = 1;
        Frame();
        const std::string sm = std::to_string(m);
        EXPECT_EQ(Lines("DamageMonster"),
                  std::vector<std::string>{"DamageMonster " + sm + " 30 " + std::to_string(c.stun)});
        EXPECT_EQ(Lines("InflictMonsterStatus"), std::vector<std::string>{"InflictMonsterStatus " + sm + " 20"});
        EXPECT_NEAR(target.VX, c.vx, 1e-9);
        EXPECT_NEAR(target.VY, c.vy, 1e-9);
        EXPECT_EQ(target.ThinkCounter, c.think);
        EXPECT_EQ(target.Pad.X, c.padX);
        EXPECT_EQ(target.MoveState, c.moveState);
        EXPECT_EQ(s.Speed, c.shotSpeed);
        EXPECT_EQ(s.State, ShotActive);
    }
}

// A wave whose centre is the monster's throws it toward -x: the direction
// between two equal points is 0.
TEST_F(SuctionColdWindTest, WaveOnTheMonstersCentrePushesLeft) {
    Weapon(kShotTyphoonWave, 300, 300, 0, 0);
    const Long m = PlaceMonster(292, 292);
    Frame();
    EXPECT_EQ(Monster(m).VX, -8);
    EXPECT_EQ(Monster(m).VY, 0);
}

// The pull per frame by sprite size, toward the ball from anywhere: the
// small ball (4 - k) across and (5 - k) down, the big one (5 - k) both
// ways, k the sprite in whole cells; the biggest are pushed away and fall
// when pushed up.
TEST_F(SuctionColdWindTest, PullBySpriteSize) {
    struct Case {
        Long sprite;
        double smallX, smallY, bigX, bigY;
    };
    const Case cases[] = {{16, 3, 4, 4, 4}, {31, 3, 4, 4, 4},  {32, 2, 3, 3, 3},    {48, 1, 2, 2, 2},
                          {64, 0, 1, 1, 1}, {80, -1, 0, 0, 0}, {96, -2, -1, -1, -1}};
    for (const Long ball : {kShotSuctionBall, kShotBigSuctionBall}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << ball << " sprite " << c.sprite);
            Fresh();
            Weapon(ball, 300, 300, 0, 0, 180);
            // One straight left of the ball, one straight above it.
            Creature& left = Monster(PlaceMonster(100, 292));
            Creature& above = Monster(PlaceMonster(292, 100));
            left.SpriteSize = above.SpriteSize = c.sprite;
            Frame();
            const bool small = ball == kShotSuctionBall;
            EXPECT_NEAR(left.VX, small ? c.smallX : c.bigX, 1e-9);
            EXPECT_NEAR(left.VY, 0, 1e-9);
            EXPECT_NEAR(above.VX, 0, 1e-9);
            EXPECT_NEAR(above.VY, small ? c.smallY : c.bigY, 1e-9);
            EXPECT_EQ(above.MoveState, above.VY < 0 ? Falling : Ground);
            EXPECT_TRUE(Lines("DamageMonster").empty());
        }
    }
}

// The small ball draws once for every slot of the range each frame, dead
// ones too, and pulls when floor(r x 180) is below its Damage; a stunned
// monster is never pulled; the big ball draws nothing.
TEST_F(SuctionColdWindTest, SmallBallDrawsForEverySlotAndPullsByChance) {
    struct Case {
        Long behaviour;
        Long damage;
        double draw;
        Long hurt;
        bool pulled;
        Long draws;
    };
    const Case cases[] = {
        {kShotSuctionBall, 0, 0.0, 0, false, 5},      {kShotSuctionBall, 90, 0.49, 0, true, 5},
        {kShotSuctionBall, 90, 0.5, 0, false, 5},     {kShotSuctionBall, 180, 0.99, 0, true, 5},
        {kShotSuctionBall, 180, 0.0, 1, false, 5},    {kShotBigSuctionBall, 0, 0.99, 0, true, 0},
        {kShotBigSuctionBall, 180, 0.0, 1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.behaviour << " damage " << c.damage << " draw " << c.draw << " hurt " << c.hurt);
        Fresh();
        Weapon(c.behaviour, 300, 300, 0, 0, c.damage);
        for (int i = 0; i < 5; ++i) PlaceMonster(100, 100 + 40 * i);
        // Slots 0, 1, 3 and 4 die; the range stays 0..4.
        for (const Long dead : {0, 1, 3, 4}) Monster(dead).Alive = 0;
        Creature& target = Monster(2);
        target.SpriteSize = 16;
        target.HurtTimer = c.hurt;
        ScriptDraws({0.99, 0.99, c.draw, 0.99, 0.99});
        const Long before = game->RandomIndex;
        Frame();
        EXPECT_EQ(DrawsSince(before), c.draws);
        EXPECT_EQ(target.VX != 0, c.pulled);
        for (const Long dead : {0, 1, 3, 4}) EXPECT_EQ(Monster(dead).VX, 0);
    }
}

// The big ball draws every floor item in use toward its centre, 3 px per
// frame, but the next-floor switch; the small one leaves them alone.
TEST_F(SuctionColdWindTest, BigBallPullsFloorItemsButTheSwitch) {
    for (const Long ball : {kShotSuctionBall, kShotBigSuctionBall}) {
        SCOPED_TRACE(ball);
        Fresh();
        Weapon(ball, 300, 300, 0, 0);
        // Item points (X + 8, Y + 8): straight left, straight below.
        FloorItem& left = Item(0, 100, 92, 292);
        FloorItem& below = Item(1, 501, 292, 392);
        FloorItem& sw = Item(2, ItemCode::NextFloorSwitch, 92, 92);
        FloorItem& gone = Item(3, 100, 392, 292);
        gone.State = 0;
        left.Vx = 11;
        Frame();
        const bool big = ball == kShotBigSuctionBall;
        EXPECT_EQ(left.Vx, big ? 12 : 11);
        EXPECT_NEAR(below.Vy, big ? -3 : 0, 1e-9);
        EXPECT_NEAR(below.Vx, 0, 1e-9);
        EXPECT_EQ(sw.Vx, 0);
        EXPECT_EQ(sw.Vy, 0);
        EXPECT_EQ(gone.Vx, 0);
    }
}

}  // namespace
}  // namespace vemi::testing
