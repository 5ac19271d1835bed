// A play frame with one shot of every weapon behaviour, made with the
// values the weapon items give them and flown for a few frames by the
// player walk, drawn with the built-in pictures and compared pixel for
// pixel with tests/golden/render/weapon_shots_frame.bmp. After a deliberate
// change to these shots, the renderer or the artwork, rewrite it with
//   VEMI_UPDATE_GOLDEN=1 build/vemi_tests_render --gtest_filter='WeaponShotsFrame*'
// and look at the new picture before committing it.
#include <cmath>

#include <gtest/gtest.h>

#include "render/pictures.h"
#include "shots/shot_kinds.h"
#include "tests/render/play_room_fixture.h"
#include "tests/support/golden.h"

namespace vemi::testing {
namespace {

// A room of the real pictures with the mushroom player on its floor, no
// monsters, and a random table of a fixed sequence.
class WeaponShotsFrameTest : public GameTest {
protected:
    void SetUp() override {
        Start();
        Form1& g = *game;
        MakePlayRoom(g, InPlayRoom);
        g.BuildEdgeGrid();
        g.ExploredMask.Resize(61, 41, 0);
        StandPlayerInRoom(g, 3, 0);
        g.RandomTable.resize(100000);
        for (size_t i = 0; i < g.RandomTable.size(); ++i) {
            const double v = static_cast<double>(i) * 0.6180339887498949;
            g.RandomTable[i] = v - std::floor(v);
        }
        g.RandomIndex = 0;
    }
    void TearDown() override { RestoreBuiltInPictures(); }

    // A weapon shot as the items make it: the player's side, facing 0.
    void Weapon(double x, double y, Long behaviour, Long kind, Long size, Single blockHalf, Single hitHalf,
                Long drawMode, double heading, Single speed, Long life, Long damage) {
        game->SpawnShot({.side = SidePlayer,
                         .centreX = x,
                         .centreY = y,
                         .behaviour = behaviour,
                         .blockHalf = blockHalf,
                         .size = size,
                         .heading = heading,
                         .damage = damage,
                         .speed = speed,
                         .life = life,
                         .frameDelay = drawMode == 3 ? 0 : 1,
                         .lastFrame = drawMode == 3 ? 0 : 2,
                         .drawMode = drawMode,
                         .hitHalf = hitHalf,
                         .kind = kind});
    }
};

// The flash bang is left out: it paints the whole view white.
TEST_F(WeaponShotsFrameTest, OneShotOfEachWeaponBehaviour) {
    Form1& g = *game;
    // Thrown where an item met a monster: at rest, or slow.
    Weapon(100, 140, kShotHeatShot, 5, 16, 7, 8, 0, 0, 0, 150, 80);
    Weapon(180, 140, kShotBigHeatShot, 6, 32, 14, 16, 0, 330, 0, 150, 7);
    Weapon(280, 140, kShotSporeStorm, 1, 8, 2, 2, 0, 0, 1, 220, 0);
    Weapon(380, 140, kShotTimeBomb, 6, 32, 14, 16, 0, 0, 0, 91, 33);
    Weapon(480, 140, kShotSplitRock, 14, 32, 14, 10, 0, 300, 6, 500, 100);
    Weapon(100, 260, kShotSuctionBall, 20, 16, 7, 8, 0, 0, 0, 120, 60);
    Weapon(180, 260, kShotBigSuctionBall, 21, 32, 0, 14, 0, 0, 0, 200, 4);
    Weapon(260, 260, kShotColdShot, 22, 16, 7, 8, 0, 0, 0, 100, 7);
    Weapon(340, 260, kShotBigColdShot, 13, 32, 0, 14, 0, 0, 0, 120, 16);
    Weapon(420, 260, kShotWindWave, 23, 16, 7, 8, 0, 0, 0, 100, 90);
    Weapon(500, 260, kShotTyphoonWave, 24, 32, 0, 14, 0, 0, 0, 420, 35);
    // One fang of a ring, one marker around a power zone, one blade of a
    // dance and one homing missile, as used from the inventory.
    g.SpawnShot({.side = SidePlayer,
                 .centreX = 120,
                 .centreY = 370,
                 .behaviour = kShotFangRing,
                 .blockHalf = 5,
                 .size = 16,
                 .heading = 300,
                 .turnStep = 10,
                 .targetHeading = 30,
                 .damage = 20,
                 .speed = -10,
                 .accel = 1,
                 .life = 200,
                 .drawMode = 3,
                 .hitHalf = 6,
                 .kind = 8});
    g.SpawnShot({.side = SidePlayer,
                 .centreX = 240,
                 .centreY = 370,
                 .behaviour = kShotZoneMarker,
                 .blockHalf = 5,
                 .size = 16,
                 .heading = 135,
                 .turnStep = 10,
                 .targetHeading = 225,
                 .speed = -10,
                 .accel = 1,
                 .life = 100,
                 .drawMode = 3,
                 .hitHalf = 1,
                 .kind = 19});
    g.SpawnShot({.side = SidePlayer,
                 .centreX = 240,
                 .centreY = 370,
                 .behaviour = kShotPowerZone,
                 .blockHalf = 5,
                 .size = 8,
                 .life = 100,
                 .hitHalf = 40,
                 .kind = 28});
    g.SpawnShot({.side = SidePlayer,
                 .centreX = 360,
                 .centreY = 370,
                 .behaviour = kShotBladeDance,
                 .size = 16,
                 .heading = 315,
                 .damage = 5,
                 .speed = 8,
                 .maxSpeed = 2,
                 .accel = 1,
                 .life = 300,
                 .drawMode = 3,
                 .hitHalf = 7,
                 .kind = 17});
    g.SpawnShot({.side = SidePlayer,
                 .centreX = 470,
                 .centreY = 400,
                 .behaviour = kShotHomingMissile,
                 .blockHalf = 2,
                 .size = 32,
                 .heading = 270,
                 .turnStep = 20,
                 .damage = 52,
                 .speed = 12,
                 .maxSpeed = 12,
                 .accel = 1,
                 .life = 1000,
                 .drawMode = 3,
                 .hitHalf = 4,
                 .kind = 10});
    // The laser gloves' beam along the gaze.
    g.SpawnShot(
        {.side = SidePlayer, .behaviour = kShotLaserBeam, .blockHalf = 3, .size = 32, .damage = 20, .life = 60});
    g.UpdatePlayerShotRange();
    for (int frame = 0; frame < 4; ++frame) g.UpdatePlayerShots();
    g.DrawPlayScreen();
    ExpectMatchesGolden(hp->display.lastFrame, "render/weapon_shots_frame.bmp");
}

}  // namespace
}  // namespace vemi::testing
