// The hallucination phantoms and the strike box: where the orbiting phantom
// is placed, the falling and landing phantoms, the phantoms' life from the
// player's ailment, the heat phantom burning webs, and the strike box of
// either pool.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/creatures/player_fixture.h"
#include "tests/shots/pool_shot_fixture.h"

namespace vemi::testing {
namespace {

class PhantomStrikeTest : public PoolShotTest {
protected:
    Shot& Orbit(Single bearing, Single distance, double drift, Single speed, Long kind = 22) {
        return Active(SideHostile, {.behaviour = kShotPhantomOrbit,
                                    .blockHalf = 8,
                                    .size = 16,
                                    .heading = drift,
                                    .speed = speed,
                                    .maxSpeed = bearing,
                                    .accel = distance,
                                    .life = 200,
                                    .frameDelay = 1,
                                    .lastFrame = 2,
                                    .kind = kind});
    }
    Shot& Faller(Long behaviour, double x, double y) {
        return Active(SideHostile, {.centreX = x,
                                    .centreY = y,
                                    .behaviour = behaviour,
                                    .blockHalf = 2,
                                    .size = 16,
                                    .heading = 90,
                                    .maxSpeed = 12,
                                    .accel = 1,
                                    .life = 500,
                                    .kind = 32});
    }
    Shot& Strike(Long side, double x, double y, double heading, Single speed, Long damage = 10) {
        return Active(side, {.centreX = x,
                             .centreY = y,
                             .behaviour = kShotSlowStrike,
                             .size = 8,
                             .heading = heading,
                             .damage = damage,
                             .speed = speed,
                             .life = 3,
                             .hitHalf = 20,
                             .kind = 28});
    }
    static double Cos(double degrees) { return std::cos(degrees * M_PI / 180); }
    static double Sin(double degrees) { return std::sin(degrees * M_PI / 180); }
};

// Each step puts the phantom at its bearing from the gaze and its distance
// from the player's corner, then Speed px further out per step along its
// drift; the bearing takes the whole part of the angle, the drift rounds
// half to even.
TEST_F(PhantomStrikeTest, OrbitHangsAtItsBearingFromTheGazeAndDrifts) {
    struct Case {
        const char* name;
        Single bearing;
        double gaze;
        double drift;
        Single speed;
        int frames;
        double wantBearing;
        double wantDrift;
    };
    const Case cases[] = {
        {"still", 90, 0, 0, 0, 1, 90, 90},
        {"turns with the gaze", 90, 90, 0, 0, 1, 180, 180},
        {"drifts 2 px a step", 90, 0, 0, 2, 3, 90, 90},
        {"bearing 10.5 reads 10, drift 10.5 reads 10", 10.5f, 0, 0, 1, 1, 10, 10},
        {"drift 11.5 reads 12", 10.5f, 0, 1, 1, 1, 10, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Creature& p = game->Player;
        p.X = 300;
        p.Y = 200;
        p.GazeAngle = c.gaze;
        Shot& s = Orbit(c.bearing, 100, c.drift, c.speed);
        Frames(c.frames);
        const double n = c.frames;
        EXPECT_EQ(s.Damage, c.frames);
        EXPECT_NEAR(s.X, 100 * Cos(c.wantBearing) + 300 + c.speed * n * Cos(c.wantDrift), 1e-9);
        EXPECT_NEAR(s.Y, 100 * Sin(c.wantBearing) + 200 + c.speed * n * Sin(c.wantDrift), 1e-9);
        EXPECT_FALSE(UsedSegments().empty());
        EXPECT_TRUE(trace.empty());
    }
}

// The drifting phantom speeds up by 1 a frame to 12 and falls through rock
// and the player alike.
TEST_F(PhantomStrikeTest, DriftFallsThroughEverything) {
    for (Long x = 1; x < kMapWidth; ++x) game->Map.Set(0, x, 10, MapTile::Wall);
    Shot& s = Faller(kShotPhantomDrift, 300, 100);
    game->Player.X = 292;
    game->Player.Y = 150;
    std::vector<Single> speeds;
    for (int f = 0; f < 14; ++f) {
        Frame();
        speeds.push_back(s.Speed);
    }
    EXPECT_EQ(speeds, (std::vector<Single>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 12, 12}));
    EXPECT_EQ(s.Y, 92 + (0 + 11) * 12 / 2.0 + 12 + 12);
    EXPECT_TRUE(trace.empty());
}

// The wandering phantom lands for good where a cell of exactly wall lies
// under its bottom edge in its own column or the next, its top snapped
// down to a cell row; other cells let it through to the floor (row 29).
TEST_F(PhantomStrikeTest, WanderLandsOnWallUnderItsColumns) {
    struct Case {
        const char* name;
        Long column;  // the phantom covers columns 18 and 19
        Long value;
        double landY;
    };
    const Case cases[] = {
        {"wall under its column", 18, MapTile::Wall, 432},
        {"wall under the next column", 19, MapTile::Wall, 432},
        {"wall beside it", 20, MapTile::Wall, 448},
        {"a solid cell that is not wall", 18, 4, 448},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        for (Long x = 1; x < kMapWidth; ++x) game->Map.Set(0, x, 29, MapTile::Wall);
        game->Map.Set(0, c.column, 28, c.value);
        Shot& s = Faller(kShotPhantomWander, 300, 420);
        Frames(12);
        EXPECT_EQ(s.Y, c.landY);
        EXPECT_EQ(s.Speed, 0);
        EXPECT_EQ(s.MaxSpeed, 0);
        Frames(5);
        EXPECT_EQ(s.Y, c.landY);
        EXPECT_EQ(s.X, 292);
    }
}

// A phantom of a heat picture burns the player's webs it overlaps, as every
// hostile shot of a burning kind does; one of another kind does not.
TEST_F(PhantomStrikeTest, HeatPhantomBurnsPlayerWebs) {
    for (const Long kind : {kKindHeat, 20}) {
        SCOPED_TRACE(kind);
        Fresh();
        Shot& web = Active(SidePlayerPlain, {.centreX = 332,
                                             .centreY = 232,
                                             .behaviour = kShotWeb,
                                             .size = 64,
                                             .life = 100,
                                             .hitHalf = 20,
                                             .kind = kKindWeb});
        Shot& s = Orbit(0, 0, 0, 0, kind);
        s.X = 300;
        s.Y = 200;
        s.HitHalf = 4;
        game->UpdateHostileShots();
        EXPECT_EQ(web.State, kind == kKindHeat ? ShotFree : ShotActive);
    }
}

// A player box strikes every monster it overlaps in one frame, then is
// gone: pushed 2 px per frame along the box's move, made to fall, hit with
// 5 stun frames, its think counter a full interval below zero, its input
// and wind-up dropped, slowed one step more for 100 frames more.
TEST_F(PhantomStrikeTest, PlayerStrikeHitsEveryMonsterOnceAndSlowsIt) {
    game->SpeciesTable[1].ThinkInterval = 40;
    Shot& s = Strike(SidePlayer, 300, 300, 0, 1);
    const std::vector<Long> struck{PlaceMonster(285, 300), PlaceMonster(295, 300), PlaceMonster(305, 300)};
    Creature& slowest = Monster(struck[1]);
    slowest.Status.Level[SpeedMod] = -9;
    slowest.Status.Timer[SpeedMod] = 4950;
    Creature& dying = Monster(struck[2]);
    dying.Hp = 5;
    for (const Long m : struck) {
        Creature& c = Monster(m);
        c.VY = 5;
        c.Pad.X = 1;
        c.Charge = 12;
        c.Pad.Buttons[DecideAttack] = 1;
        c.Pad.Buttons[CancelJump] = 1;
    }
    Frame();
    EXPECT_EQ(s.State, ShotFree);
    ASSERT_EQ(Lines("DamageMonster").size(), 3u);
    EXPECT_EQ(Lines("DamageMonster")[0], "DamageMonster " + std::to_string(struck[0]) + " 10 5");
    EXPECT_TRUE(Lines("InflictMonsterStatus").empty());
    for (const Long m : struck) {
        const Creature& c = Monster(m);
        EXPECT_EQ(c.VX, 2);
        EXPECT_EQ(c.VY, 0);
        EXPECT_EQ(c.MoveState, Falling);
        EXPECT_EQ(c.ThinkCounter, -40);
        EXPECT_EQ(c.Pad.X, 0);
        EXPECT_EQ(c.Charge, 0);
        EXPECT_EQ(c.Pad.Buttons[DecideAttack], 0);
        EXPECT_EQ(c.Pad.Buttons[CancelJump], 0);
    }
    EXPECT_EQ(Monster(struck[0]).Status.Level[SpeedMod], -1);
    EXPECT_EQ(Monster(struck[0]).Status.Timer[SpeedMod], 100);
    EXPECT_EQ(slowest.Status.Level[SpeedMod], -9);
    EXPECT_EQ(slowest.Status.Timer[SpeedMod], 4999);
    // The hit killed it; its record is struck all the same.
    EXPECT_EQ(dying.Alive, 0);
    EXPECT_EQ(dying.Status.Level[SpeedMod], -1);
}

// The push follows the box's actual move: backwards for a negative speed,
// and to the right for a box that does not move at all.
TEST_F(PhantomStrikeTest, StrikePushesAlongTheMoveJustMade) {
    struct Case {
        double heading;
        Single speed;
        double vx;
    };
    for (const Case& c : {Case{0, 1, 2}, Case{0, -1, -2}, Case{180, 0, 2}, Case{90, 3, 0}}) {
        SCOPED_TRACE(::testing::Message() << c.heading << " at " << c.speed);
        Fresh();
        Strike(SidePlayer, 300, 300, c.heading, c.speed);
        const Long m = PlaceMonster(292, 292);
        Frame();
        EXPECT_NEAR(Monster(m).VX, c.vx, 1e-9);
    }
}

// A monster's box strikes the player: hurt with 5 frames, shoved, falling,
// slowed; no ailment roll.
TEST_F(PhantomStrikeTest, HostileStrikeHitsThePlayer) {
    Shot& s = Strike(SideHostile, 300, 300, 180, 1, 12);
    Creature& p = game->Player;
    p.X = 292;
    p.Y = 292;
    p.VY = -3;
    const Long before = game->RandomIndex;
    Frame();
    EXPECT_EQ(s.State, ShotFree);
    EXPECT_EQ(Lines("DamagePlayer"), std::vector<std::string>{"DamagePlayer 12 5"});
    EXPECT_TRUE(Lines("InflictPlayerStatus").empty());
    EXPECT_NEAR(p.VX, -2, 1e-9);
    EXPECT_EQ(p.VY, 0);
    EXPECT_EQ(p.MoveState, Falling);
    EXPECT_EQ(p.Status.Level[SpeedMod], -1);
    EXPECT_EQ(p.Status.Timer[SpeedMod], 100);
    EXPECT_EQ(p.HurtTimer, 5);
    // The damage popup's draw only.
    EXPECT_EQ(DrawsSince(before), 1);
}

// The player's frame makes the phantoms while he hallucinates and removes
// them when it ends; in between the walks move them.
class PhantomLifeTest : public PlayerTest {};

TEST_F(PhantomLifeTest, PhantomsLiveAsLongAsTheHallucination) {
    Creature& p = game->Player;
    p.X = 300;
    p.Y = 200;
    p.GazeAngle = 0;
    p.Status.Level[Hallucination] = 1;
    p.Status.Timer[Hallucination] = 3;
    // The orbit phantom's roll, bearing 90 (0.25), distance 105 (0.5), kind,
    // drift 0, speed 0, life.
    NextDraws({0.01, 0.25, 0.5, 0.5, 0.0, 0.0, 0.5, 0.99, 0.99});
    auto frame = [&] {
        game->UpdatePlayer();
        game->UpdatePlayerShots();
        game->UpdateHostileShots();
    };
    frame();
    ASSERT_EQ(CountShots(game->HostileShots), 1);
    const Shot& s = *FirstShot(game->HostileShots);
    EXPECT_EQ(s.Behaviour, kShotPhantomOrbit);
    // Made in the player's frame, it waits for the next walk.
    EXPECT_EQ(s.Damage, 0);
    frame();
    EXPECT_EQ(s.Damage, 1);
    EXPECT_NEAR(s.X, p.X + 105 * std::cos(M_PI / 2), 1e-9);
    EXPECT_NEAR(s.Y, p.Y + 105, 1e-9);
    frame();
    EXPECT_EQ(p.Status.Level[Hallucination], 0);
    EXPECT_EQ(CountShots(game->HostileShots), 0);
}

}  // namespace
}  // namespace vemi::testing
