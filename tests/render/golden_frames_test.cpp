// Whole play frames drawn with the built-in pictures, compared pixel for
// pixel with the pictures in tests/golden/render/. After a deliberate change
// to the renderer or the artwork, rewrite them with
//   VEMI_UPDATE_GOLDEN=1 build/vemi_tests_render --gtest_filter='GoldenFrames*'
// and look at the new pictures before committing them. A mismatch leaves the
// frame drawn as <name>.actual.bmp in the build folder.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "tests/platform/bmp_reader.h"
#include "tests/render/play_room_fixture.h"
#include "tests/render/render_fixture.h"

#include "tests/support/golden.h"

namespace vemi::testing {
namespace {

// A room of the real pictures: walls with a ledge and a pillar, the
// mushroom player, a handful of monsters in their poses, floor items of
// every family and hostile shots of each drawing mode.
class GoldenFramesTest : public GameTest {
protected:
    void SetUp() override {
        Start();
        Form1& g = *game;
        MakePlayRoom(g, InPlayRoom);
        for (Long x = 20; x <= 28; ++x) g.Map.Set(0, x, 22, MapTile::Wall);  // a ledge
        for (Long y = 14; y <= 30; ++y) g.Map.Set(0, 36, y, MapTile::Wall);  // a pillar
        g.BuildEdgeGrid();
        g.ExploredMask.Resize(61, 41, 0);

        StandPlayerInRoom(g, 15, 20);

        Monster(4, 27, 2, 1, Ground, 2);                         // walking right
        Monster(12, 21, 3, -1, Falling, 0);                      // falling, facing left
        Creature& charging = Monster(30, 27, 5, -1, Ground, 0);  // standing, winding up
        charging.Charge = 20;
        charging.ChargeLength = 60;
        Monster(24, 18, 10, 1, Rising, 0);  // jumping off the ledge
        Monster(44, 28, 20, -1, Ground, 0).AttackCooldown = 3;

        const Long codes[] = {1, 101, 205, 305, 410, 512, 601, 603};
        for (int i = 0; i < 8; ++i) {
            FloorItem& item = g.FloorItems[static_cast<size_t>(i)];
            item.State = i == 7 ? ItemFlying : ItemResting;
            item.Code = codes[i];
            item.Size = 15;
            item.X = 120 + 40 * i;
            item.Y = i == 7 ? 300 : 31 * 16 - 16;
        }
        g.FloorItemFirst = 0;
        g.FloorItemLast = 7;

        HostileShot(0, 10, 32, 3, 0, 200, 260).Heading = 30;
        HostileShot(1, 2, 16, 1, 3, 380, 300).Facing = -1;
        HostileShot(2, 5, 16, 0, 3, 420, 280);
        HostileShot(3, 13, 32, 0, 3, 500, 260).Frame = 2;
        Shot& trap = HostileShot(4, 1, 8, 0, 0, 264, 31 * 16 - 8);
        trap.Behaviour = 5002;
        g.HostileShotFirst = 0;
        g.HostileShotLast = 4;
    }

    Creature& Monster(Long cellX, Long cellY, Long species, Long facing, Long moveState, double vx) {
        Form1& g = *game;
        const Long slot = g.SpawnMonster(cellX, cellY, species, 1);
        EXPECT_LT(slot, Form1::kMonsterPoolFull);
        Creature& m = g.Monsters[static_cast<size_t>(slot)];
        m.Near = 1;
        m.Facing = facing;
        m.MoveState = moveState;
        m.OnGround = moveState == Ground ? 1 : 0;
        m.VX = vx;
        if (moveState == Ground) m.Y = 31 * 16 - m.Height;  // standing on the floor
        return m;
    }

    Shot& HostileShot(Long slot, Long kind, Long size, Long mode, Long lastFrame, double x, double y) {
        Shot& s = game->HostileShots[static_cast<size_t>(slot)];
        s = Shot();
        s.State = ShotActive;
        s.Behaviour = 1;
        s.Kind = kind;
        s.Size = size;
        s.DrawMode = mode;
        s.LastFrame = lastFrame;
        s.Facing = 1;
        s.X = x;
        s.Y = y;
        return s;
    }

    void TearDown() override { RestoreBuiltInPictures(); }
};

TEST_F(GoldenFramesTest, PlayFrame) {
    game->DrawPlayScreen();
    ExpectMatchesGolden(hp->display.lastFrame, "render/play_frame.bmp");
}

// The player badly hurt (traps show), firing a laser and a sword swing, a
// blast of its own and an identified item armed for throwing.
TEST_F(GoldenFramesTest, ShotsFrame) {
    Form1& g = *game;
    Creature& p = g.Player;
    p.Hp = p.HpMax / 5;
    p.Sp = static_cast<Single>(p.SpMax);
    p.GazeAngle = 330;
    p.ThrowArmed = 1;
    p.ItemCursor = 0;
    p.Items[0] = 105;
    p.ItemKnown[0] = 1;
    p.ItemNames[0] = "鉄の剣";
    auto playerShot = [&](Long slot, Long behaviour, Long kind, Long size, Long mode, double x, double y) -> Shot& {
        Shot& s = g.PlayerShots[static_cast<size_t>(slot)];
        s = Shot();
        s.State = ShotActive;
        s.Behaviour = behaviour;
        s.Kind = kind;
        s.Size = size;
        s.DrawMode = mode;
        s.Facing = 1;
        s.X = x;
        s.Y = y;
        return s;
    };
    playerShot(0, 202, 0, 32, 0, p.X + p.Width / 2.0, p.Y + p.EyeOffsetY);
    playerShot(1, 1, 17, 16, 3, p.X + 18, p.Y - 4).Heading = 300;
    playerShot(2, 1, 7, 16, 0, 330, 380).LastFrame = 3;
    g.PlayerShotFirst = 0;
    g.PlayerShotLast = 2;
    g.DrawPlayScreen();
    ExpectMatchesGolden(hp->display.lastFrame, "render/shots_frame.bmp");
}

// The same room with its walls casting shadows: the segments are built
// and flagged as a play frame would find them.
class GoldenFramesShadowTest : public GoldenFramesTest {
protected:
    void CastShadows() {
        Form1& g = *game;
        g.BuildWallSegments();
        g.UpdateEyePoint();
        g.UpdateSegmentVisibility();
    }
};

TEST_F(GoldenFramesShadowTest, RoomWithWallsAround) {
    CastShadows();
    game->DrawPlayScreen();
    ExpectMatchesGolden(hp->display.lastFrame, "render/room_shadows_frame.bmp");
}

// Near death the darkness thins: the hidden monsters show through.
TEST_F(GoldenFramesShadowTest, LowHitPoints) {
    Creature& p = game->Player;
    p.Hp = std::max<Long>(1, p.HpMax / 50);
    game->FrameCounter = 0;
    CastShadows();
    game->DrawPlayScreen();
    ExpectMatchesGolden(hp->display.lastFrame, "render/low_hp_frame.bmp");
}

// A corridor with a shaft going up from it and a bump in its floor, the
// player looking along it; a monster ahead, one up the shaft, an item
// behind the player.
TEST_F(GoldenFramesShadowTest, Corridor) {
    Form1& g = *game;
    for (Creature& m : g.Monsters) m.Alive = 0;
    for (FloorItem& item : g.FloorItems) item.State = 0;
    for (Shot& shot : g.HostileShots) shot.State = 0;
    for (Long x = 0; x <= 60; ++x)
        for (Long y = 0; y <= 40; ++y) {
            const bool corridor = x >= 2 && x <= 57 && y >= 20 && y <= 22;
            const bool shaft = x >= 30 && x <= 32 && y >= 8 && y <= 19;
            const bool bump = (x == 36 || x == 37) && y == 22;
            g.Map.Set(0, x, y, (corridor || shaft) && !bump ? MapTile::Open : MapTile::Wall);
        }
    g.BuildEdgeGrid();
    Creature& p = g.Player;
    p.X = 6 * 16;
    p.Y = 23 * 16 - p.Height;
    p.GazeAngle = 0;
    g.CameraX = g.CameraTargetX = 0;
    g.CameraY = g.CameraTargetY = 80;
    Monster(20, 21, 2, -1, Ground, 0).Y = 23 * 16 - 24;
    Monster(31, 10, 3, 1, Falling, 0);
    FloorItem& item = g.FloorItems[0];
    item.State = ItemResting;
    item.Code = 101;
    item.Size = 15;
    item.X = 3 * 16;
    item.Y = 23 * 16 - 16;
    g.FloorItemFirst = g.FloorItemLast = 0;
    CastShadows();
    g.DrawPlayScreen();
    ExpectMatchesGolden(hp->display.lastFrame, "render/corridor_frame.bmp");
}

}  // namespace
}  // namespace vemi::testing
