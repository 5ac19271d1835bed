// The dancing blade and the laser beam: the blade's flight, its stop at
// rock and its burst into eight; the beam pinned to the player, its
// strength across the beam, with its age and with distance, and its push.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "tests/shots/pool_shot_fixture.h"

namespace vemi::testing {
namespace {

class BladeLaserTest : public PoolShotTest {
protected:
    Shot& Blade(double x, double y, double heading, Single speed, Single accel, Long life, Single blockHalf = 0) {
        return Active(SidePlayer, {.centreX = x,
                                   .centreY = y,
                                   .behaviour = kShotBladeDance,
                                   .blockHalf = blockHalf,
                                   .size = 16,
                                   .heading = heading,
                                   .turnStep = 10,
                                   .targetHeading = 90,
                                   .damage = 40,
                                   .speed = speed,
                                   .maxSpeed = 2,
                                   .accel = accel,
                                   .life = life,
                                   .drawMode = 3,
                                   .hitHalf = 7,
                                   .kind = 17});
    }
    std::vector<const Shot*> Blades() const {
        std::vector<const Shot*> out;
        for (const Shot* s : InUse(game->PlayerShots))
            if (s->Behaviour == kShotBladeDance) out.push_back(s);
        return out;
    }

    // The player with his box at (100, 300), 16 x 16, eye 8 px down: the
    // beam's origin is his box's centre (108, 308).
    Shot& Beam(double gaze, Long damage, Long life, Long size = 32) {
        Creature& p = game->Player;
        p.X = 100;
        p.Y = 300;
        p.Width = 16;
        p.Height = 16;
        p.EyeOffsetY = 8;
        p.GazeAngle = gaze;
        return Active(
            SidePlayer,
            {.behaviour = kShotLaserBeam, .blockHalf = 3, .size = size, .damage = damage, .life = life + 1, .kind = 0});
    }
    // A 16 x 16 monster centred on (cx, cy) with a sprite of that size.
    Creature& MonsterCentredAt(double cx, double cy, Long sprite = 16) {
        Creature& m = Monster(PlaceMonster(cx - 8, cy - 8, 1000));
        m.SpriteSize = sprite;
        return m;
    }
    // The damage a DamageMonster line of the call log was asked to deal.
    static double AskedDamage(const std::string& line) {
        std::istringstream in(line);
        std::string word;
        double index = 0;
        double damage = 0;
        in >> word >> index >> damage;
        return damage;
    }
};

// Speed gains Accel each frame up to 12; the blade turns 10 degrees a
// frame toward its target heading, which stays as it was.
TEST_F(BladeLaserTest, BladeSpeedsUpToTwelveAndCurves) {
    Shot& s = Blade(300, 300, 0, 8, 1, 300);
    std::vector<Single> speeds;
    std::vector<Single> headings;
    Frame();
    EXPECT_EQ(s.X, 300);
    speeds.push_back(s.Speed);
    headings.push_back(s.Heading);
    for (int f = 1; f < 5; ++f) {
        Frame();
        speeds.push_back(s.Speed);
        headings.push_back(s.Heading);
    }
    EXPECT_EQ(speeds, (std::vector<Single>{9, 10, 11, 12, 12}));
    EXPECT_EQ(headings, (std::vector<Single>{10, 20, 30, 40, 50}));
    EXPECT_EQ(s.TargetHeading, 90);
}

// Rock stops a blade for good: it stays, halves its Life every frame
// (halves to even) and casts no segment.
TEST_F(BladeLaserTest, BladeAtRockStopsAndHalvesItsLife) {
    for (Long x = 20; x < kMapWidth; ++x)
        for (Long y = 1; y < kMapHeight; ++y) game->Map.Set(0, x, y, MapTile::Wall);
    Shot& s = Blade(400, 200, 0, 4, 1, 6, 3);
    Frame();
    EXPECT_EQ(s.X, 392 + 4);
    EXPECT_EQ(s.Speed, 0);
    EXPECT_EQ(s.Life, 2);  // nearest(5 / 2)
    EXPECT_TRUE(UsedSegments().empty());
    Frame();
    EXPECT_EQ(s.X, 396);
    EXPECT_EQ(s.Life, 0);  // nearest(1 / 2)
    EXPECT_EQ(s.State, ShotActive);
    Frame();
    EXPECT_EQ(s.State, ShotFree);
}

// A blade over three monsters cuts all three and bursts once: one draw for
// the start heading, then two per blade, into eight blades 45 degrees
// apart from its centre, with its Damage and Life; the first takes its
// slot. Monsters stunned or dead are passed over.
TEST_F(BladeLaserTest, BladeCutsEveryMonsterThenBurstsIntoEight) {
    Shot& s = Blade(300, 300, 0, 0, 0, 101);
    const std::vector<Long> cut{PlaceMonster(290, 292), PlaceMonster(292, 292), PlaceMonster(294, 292)};
    Monster(PlaceMonster(294, 296)).HurtTimer = 1;
    const Long dead = PlaceMonster(296, 296);
    Monster(dead).Alive = 0;
    // Four draws per cut (the damage popup's three, the ailment roll of kind
    // 17), then the burst's.
    ScriptDraws({0.99, 0.99, 0.99, 0.99, 0.99, 0.99, 0.99, 0.99, 0.99, 0.99, 0.99, 0.99, 0.5, 0.3, 0.25, 0.5, 0.5});
    const Long before = game->RandomIndex;
    Frame();
    EXPECT_EQ(DrawsSince(before), 3 * 4 + 1 + 16);
    ASSERT_EQ(Lines("DamageMonster").size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(Lines("DamageMonster")[i], "DamageMonster " + std::to_string(cut[i]) + " 40 4");
    EXPECT_EQ(Lines("SpawnShot 2 122").size(), 8u);
    const auto blades = Blades();
    ASSERT_EQ(blades.size(), 8u);
    EXPECT_EQ(blades[0], &s);
    std::vector<Single> headings;
    for (const Shot* b : blades) {
        headings.push_back(b->Heading);
        EXPECT_EQ(b->X, 292);
        EXPECT_EQ(b->Y, 292);
        EXPECT_EQ(b->Damage, 40);
        EXPECT_EQ(b->Life, 100);
        EXPECT_EQ(b->Speed, -1);
        EXPECT_EQ(b->Accel, 1);
        EXPECT_EQ(b->Kind, 17);
        EXPECT_EQ(b->DrawMode, 3);
    }
    EXPECT_EQ(headings, (std::vector<Single>{180, 225, 270, 315, 0, 45, 90, 135}));
    EXPECT_EQ(blades[0]->TurnStep, 3);
    EXPECT_EQ(blades[0]->TargetHeading, 90);
    EXPECT_EQ(blades[1]->TurnStep, 5);
    EXPECT_EQ(blades[1]->TargetHeading, 180);
}

// A blade that touches nobody it may hit draws nothing and stays.
TEST_F(BladeLaserTest, BladeWithoutACutDrawsNothing) {
    Shot& s = Blade(300, 300, 0, 0, 0, 101);
    Monster(PlaceMonster(292, 292)).HurtTimer = 2;
    const Long before = game->RandomIndex;
    Frame();
    EXPECT_EQ(DrawsSince(before), 0);
    EXPECT_EQ(s.State, ShotActive);
    EXPECT_EQ(Blades().size(), 1u);
}

// The beam is pinned at the player's eye height on his box's middle,
// wherever it was.
TEST_F(BladeLaserTest, BeamFollowsThePlayer) {
    Shot& s = Beam(0, 10, 30);
    s.X = 5;
    s.Y = 5;
    Frame();
    EXPECT_EQ(s.X, 108);
    EXPECT_EQ(s.Y, 308);
    game->Player.X = 200;
    Frame();
    EXPECT_EQ(s.X, 208);
}

// Damage x across x age x distance: 1.3 - d / Size within 0.1..1.2,
// (Life + 1) / 20 within 0.2..1.2 and (400 - D) / 150 within 0..5.
TEST_F(BladeLaserTest, BeamStrengthFallsOffAcrossWithAgeAndDistance) {
    struct Case {
        const char* name;
        Long life;  // after the walk's ageing
        double cx, cy;
        Long sprite;
        Long size;
        bool hit;
        double damage;
    };
    // D from the centres rounded to whole pixels: the player's is (108, 308).
    const auto reach = [](double dy) { return (400 - std::sqrt(10000 + dy * dy)) / 150; };
    const Case cases[] = {
        {"on the axis, 100 px out", 30, 208, 308, 16, 32, true, 144},
        {"16 px across", 30, 208, 324, 16, 32, true, 50 * 0.8 * 1.2 * reach(16)},
        {"3.2 px across: still full", 30, 208, 311.2, 16, 32, true, 50 * 1.2 * 1.2 * reach(3)},
        {"23.9 px across", 30, 208, 331.9, 16, 32, true, 50 * (1.3 - 23.9 / 32) * 1.2 * reach(24)},
        {"24 px across: missed", 30, 208, 332, 16, 32, false, 0},
        {"a big sprite is hit further out", 30, 208, 339, 32, 32, true, 50 * (1.3 - 31.0 / 32) * 1.2 * reach(31)},
        {"Life 13", 13, 208, 308, 16, 32, true, 84},
        {"Life 3", 3, 208, 308, 16, 32, true, 24},
        {"Life 23", 23, 208, 308, 16, 32, true, 144},
        {"beyond 400 px", 30, 520, 308, 16, 48, true, 0},
        {"on the player's centre, 16 px before the beam", 30, 108, 308, 16, 32, true, 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Beam(0, 50, c.life, c.size);
        Creature& m = MonsterCentredAt(c.cx, c.cy, c.sprite);
        Frame();
        const auto lines = Lines("DamageMonster");
        ASSERT_EQ(lines.size(), c.hit ? 1u : 0u);
        if (!c.hit) continue;
        EXPECT_NEAR(AskedDamage(lines[0]), c.damage, 1e-6);  // the log keeps 10 digits
        EXPECT_EQ(lines[0].substr(lines[0].rfind(' ')), " 2");
        EXPECT_EQ(m.Hp, 1000 - std::max(1.0, std::floor(c.damage)));
        EXPECT_TRUE(Lines("InflictMonsterStatus").empty());
    }
}

// The beam points along the gaze rounded to whole degrees and then down to
// a multiple of 10, but pushes along the gaze itself, 2 px per frame, and
// makes the monster fall. Stunned and dead monsters are passed over.
TEST_F(BladeLaserTest, BeamPointsInStepsOfTenAndPushesAlongTheGaze) {
    struct Case {
        double gaze;
        double beam;      // the direction the beam is tested along
        bool gazeOnBeam;  // whether a monster 320 px out along the gaze is on it
    };
    for (const Case& c : {Case{37, 30, false}, Case{359.6, 360, true}, Case{39.6, 40, true}}) {
        SCOPED_TRACE(c.gaze);
        Fresh();
        Beam(c.gaze, 50, 30);
        const double r = c.beam * M_PI / 180;
        Creature& onBeam = MonsterCentredAt(108 + 150 * std::cos(r), 308 + 150 * std::sin(r));
        const double g = c.gaze * M_PI / 180;
        Creature& onGaze = MonsterCentredAt(108 + 320 * std::cos(g), 308 + 320 * std::sin(g));
        Creature& stunned = MonsterCentredAt(108 + 100 * std::cos(r), 308 + 100 * std::sin(r));
        stunned.HurtTimer = 1;
        Frame();
        EXPECT_EQ(Lines("DamageMonster").size(), c.gazeOnBeam ? 2u : 1u);
        EXPECT_NEAR(onBeam.VX, 2 * std::cos(g), 1e-3);
        EXPECT_NEAR(onBeam.VY, 2 * std::sin(g), 1e-3);
        EXPECT_EQ(onBeam.MoveState, Falling);
        EXPECT_EQ(onGaze.VX != 0, c.gazeOnBeam);
        EXPECT_EQ(stunned.VX, 0);
    }
}

}  // namespace
}  // namespace vemi::testing
