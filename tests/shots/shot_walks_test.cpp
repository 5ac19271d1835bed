// The two walks: life, the new state of hostile shots, the ranges read as
// hints, the map clamp, web burning and the dispatch of codes without a case.
#include <gtest/gtest.h>

#include "tests/shots/shot_harness.h"

namespace vemi::testing {
namespace {

class ShotWalkTest : public ShotHarness {};

// A straight shot heading right at 1 px per frame, far from every wall:
// each frame it acts shows as one pixel.
ShotSpawn Mover(Long side, Long life) {
    return {.side = side,
            .centreX = 200,
            .centreY = 200,
            .behaviour = kShotStraight,
            .size = 8,
            .heading = 0,
            .speed = 1,
            .life = life};
}

TEST_F(ShotWalkTest, ShotsActWhileTheirLifeLastsAndHostileOnesWaitAFrame) {
    struct After {
        Long state;
        Long life;
        double x;
    };
    struct Case {
        const char* name;
        Long side;
        Long life;
        std::vector<After> frames;
    };
    const Case cases[] = {
        // Acts at Life 2, 1 and 0; freed at the start of the fourth walk.
        {"player, life 3", SidePlayer, 3, {{1, 2, 197}, {1, 1, 198}, {1, 0, 199}, {0, 0, 199}}},
        // The first walk only ages it and makes it active.
        {"hostile, life 3", SideHostile, 3, {{1, 2, 196}, {1, 1, 197}, {1, 0, 198}, {0, 0, 198}}},
        {"player, life 0", SidePlayer, 0, {{0, 0, 196}}},
        {"hostile, life 0", SideHostile, 0, {{0, 0, 196}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        const Long slot = Spawn(Mover(c.side, c.life));
        Shot& s = c.side == SideHostile ? HostileShot(slot) : PlayerShot(slot);
        for (size_t f = 0; f < c.frames.size(); ++f) {
            Frame();
            EXPECT_EQ(s.State, c.frames[f].state) << "frame " << f + 1;
            EXPECT_EQ(s.Life, c.frames[f].life) << "frame " << f + 1;
            EXPECT_EQ(s.X, c.frames[f].x) << "frame " << f + 1;
        }
    }
}

// A hostile bolt that meets the right wall in this walk recomputes the
// hostile range; a new shot the monster update left outside the range read
// at the start then becomes active in the closing pass, without ageing.
TEST_F(ShotWalkTest, ClosingPassActivatesNewShotsOfTheRangeReadAgain) {
    for (const bool boltMeetsWall : {true, false}) {
        SCOPED_TRACE(boltMeetsWall ? "range recomputed" : "range unchanged");
        Fresh();
        Put(game->HostileShots, 0,
            {.State = ShotActive,
             .Size = 8,
             .Behaviour = kShotBolt,
             .X = boltMeetsWall ? 628.0 : 300.0,
             .Y = 200,
             .Speed = 4,
             .Life = 30,
             .MaxSpeed = 4});
        Shot& waiting = Put(game->HostileShots, 5,
                            {.State = ShotNew, .Size = 8, .Behaviour = kTrapInert, .X = 100, .Y = 100, .Life = 10});
        game->HostileShotFirst = 0;
        game->HostileShotLast = 0;
        Frame();
        EXPECT_EQ(waiting.State, boltMeetsWall ? ShotActive : ShotNew);
        EXPECT_EQ(waiting.Life, 10);
        EXPECT_EQ(game->HostileShotLast, boltMeetsWall ? 5 : 0);
    }
}

// The ranges are hints: a player shot above the current index acts in this
// frame only when the range read at the start covers its slot.
TEST_F(ShotWalkTest, PlayerShotsActOnlyInsideTheRangeReadAtTheStart) {
    const Shot mover{
        .State = ShotActive, .Size = 8, .Behaviour = kShotStraight, .X = 100, .Y = 100, .Speed = 1, .Life = 10};
    Shot& inside = Put(game->PlayerShots, 2, mover);
    Shot& outside = Put(game->PlayerShots, 7, mover);
    game->PlayerShotFirst = 0;
    game->PlayerShotLast = 3;
    Frame();
    EXPECT_EQ(inside.X, 101);
    EXPECT_EQ(outside.X, 100);
    EXPECT_EQ(outside.Life, 10);
    EXPECT_EQ(game->PlayerShotFirst, 2);
    EXPECT_EQ(game->PlayerShotLast, 7);
    Frame();
    EXPECT_EQ(outside.X, 101);
}

TEST_F(ShotWalkTest, EmptyPoolsKeepTheirIndices) {
    game->PlayerShotFirst = 5;
    game->PlayerShotLast = 9;
    // The hostile pool's last shot runs out in this frame.
    Put(game->HostileShots, 4, {.State = ShotActive, .Behaviour = kTrapInert, .Life = 0});
    game->HostileShotFirst = 4;
    game->HostileShotLast = 4;
    Frames(2);
    EXPECT_EQ(HostileShot(4).State, ShotFree);
    EXPECT_EQ(game->PlayerShotFirst, 5);
    EXPECT_EQ(game->PlayerShotLast, 9);
    EXPECT_EQ(game->HostileShotFirst, 4);
    EXPECT_EQ(game->HostileShotLast, 4);
}

// The clamp holds every shot the life rule reached, freed ones included,
// to 0..(cells + 1) x 16 on each axis, and comes before the behaviour.
TEST_F(ShotWalkTest, MapClampKeepsShotsInsideTheMap) {
    struct Case {
        const char* name;
        Long mapWidth;
        double x, y;
        Long life;
        double wantX, wantY;
    };
    const Case cases[] = {
        {"left of the map", 40, -5, 100, 5, 0, 100},
        {"above the map", 40, 100, -0.5, 5, 100, 0},
        {"right of a 50-cell map", 50, 900, 100, 5, 816, 100},
        {"exactly at the right limit", 50, 816, 100, 5, 816, 100},
        {"below the map", 40, 100, 600, 5, 100, (kMapHeight + 1) * 16.0},
        {"freed in the same frame", 40, -5, -5, 0, 0, 0},
    };
    for (const Case& c : cases) {
        for (const Long side : {SidePlayer, SideHostile}) {
            SCOPED_TRACE(std::string(c.name) + (side == SidePlayer ? ", player" : ", hostile"));
            Fresh();
            game->MapWidth[0] = c.mapWidth;
            const Long slot = Spawn({.side = side, .behaviour = kTrapInert, .size = 8, .life = c.life});
            Shot& s = side == SidePlayer ? PlayerShot(slot) : HostileShot(slot);
            s.X = c.x;
            s.Y = c.y;
            Frame();
            EXPECT_EQ(s.X, c.wantX);
            EXPECT_EQ(s.Y, c.wantY);
        }
    }
    // A player bolt left of the map starts its step from the clamped place.
    Fresh();
    const Long slot = Spawn({.side = SidePlayer,
                             .centreX = 100,
                             .centreY = 100,
                             .behaviour = kShotBolt,
                             .size = 8,
                             .heading = 0,
                             .speed = 2,
                             .maxSpeed = 2,
                             .life = 5});
    PlayerShot(slot).X = -5;
    Frame();
    EXPECT_EQ(PlayerShot(slot).X, 2);
}

// Codes without a case (negative ones, an inert trap, codes beyond the
// table) are aged and clamped and never move.
TEST_F(ShotWalkTest, CodesWithoutACaseOnlyAge) {
    for (const Long behaviour : {-1, kTrapInert, 6000}) {
        for (const Long side : {SidePlayer, SideHostile}) {
            SCOPED_TRACE(::testing::Message() << "behaviour " << behaviour << ", side " << side);
            Fresh();
            const Long slot = Spawn({.side = side,
                                     .centreX = 200,
                                     .centreY = 200,
                                     .behaviour = behaviour,
                                     .size = 8,
                                     .heading = 0,
                                     .speed = 5,
                                     .maxSpeed = 5,
                                     .life = 5});
            Shot& s = side == SidePlayer ? PlayerShot(slot) : HostileShot(slot);
            Frames(2);
            EXPECT_EQ(s.State, ShotActive);
            EXPECT_EQ(s.Life, 3);
            EXPECT_EQ(s.X, 196);
            EXPECT_EQ(s.Speed, 5);
        }
    }
}

// A fire shot of Size 16 and HitHalf 4 at (100, 100) has the hit square
// 104..112 on both axes; a web of Size 64 starting at x = 112 is just
// outside it.
TEST_F(ShotWalkTest, FireBurnsTheOtherPoolsWebsItsHitSquareTouches) {
    struct Case {
        const char* name;
        Long fireSide;
        Long fireKind;
        Long fireLife;
        double webX;
        bool webNew;  // hostile web made this frame
        bool burned;
    };
    const Case cases[] = {
        {"heat, web at 112", SidePlayer, kKindHeat, 5, 112, false, false},
        {"heat, web at 111.9", SidePlayer, kKindHeat, 5, 111.9, false, true},
        {"fire", SidePlayer, kKindFire, 5, 111.9, false, true},
        {"big heat", SidePlayer, kKindBigHeat, 5, 111.9, false, true},
        {"heat ball", SidePlayer, kKindHeatBall, 5, 111.9, false, true},
        {"a bolt's kind", SidePlayer, 3, 5, 111.9, false, false},
        {"a web made this frame", SidePlayer, kKindHeat, 5, 111.9, true, true},
        {"fire freed by its life", SidePlayer, kKindHeat, 0, 111.9, false, false},
        {"hostile fire, player web", SideHostile, kKindFire, 5, 111.9, false, true},
        {"hostile fire, player web at 112", SideHostile, kKindFire, 5, 112, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        const bool hostileFire = c.fireSide == SideHostile;
        const Long webSide = hostileFire ? SidePlayer : SideHostile;
        const Long web = Spawn({.side = webSide, .behaviour = kTrapInert, .size = 64, .life = 50, .kind = kKindWeb});
        const Long fire = Spawn({.side = c.fireSide,
                                 .behaviour = kTrapInert,
                                 .size = 16,
                                 .life = c.fireLife,
                                 .hitHalf = 4,
                                 .kind = c.fireKind});
        Shot& w = hostileFire ? PlayerShot(web) : HostileShot(web);
        w.X = c.webX;
        w.Y = 100;
        Shot& f = hostileFire ? HostileShot(fire) : PlayerShot(fire);
        f.X = 100;
        f.Y = 100;
        if (!hostileFire && !c.webNew) w.State = ShotActive;
        // A hostile fire acts from its second walk on.
        if (hostileFire) f.State = ShotActive;
        Frame();
        EXPECT_EQ(w.State == ShotFree, c.burned);
    }
}

TEST_F(ShotWalkTest, HostileFireDoesNotBurnInTheFrameItWasMade) {
    const Long web = Spawn({.side = SidePlayer, .behaviour = kTrapInert, .size = 64, .life = 50, .kind = kKindWeb});
    const Long fire = Spawn(
        {.side = SideHostile, .behaviour = kTrapInert, .size = 16, .life = 50, .hitHalf = 4, .kind = kKindFire});
    PlayerShot(web).X = 100;
    PlayerShot(web).Y = 100;
    HostileShot(fire).X = 100;
    HostileShot(fire).Y = 100;
    Frame();
    EXPECT_EQ(PlayerShot(web).State, ShotActive);
    Frame();
    EXPECT_EQ(PlayerShot(web).State, ShotFree);
}

}  // namespace
}  // namespace vemi::testing
