/*
 * Tests PlacePlayerAtFloorStart, which puts the player on the floor's start cell, aims the camera,
 * and clears the state tied to the floor just left. The fixture sets 16-pixel cells and a 16 x 24
 * player, the sizes every expected pixel value here derives from. CameraCases also requires
 * CameraX and CameraY to equal the new target, so the camera jumps there rather than keeping its
 * old position. ResetsTheOldFloorAndKeepsTheRest separates the fields reset for each floor from
 * those carried across.
 */
#include <gtest/gtest.h>

#include "tests/support/game_fixture.h"

namespace vemi::testing {
namespace {

class FloorStartTest : public GameTest {
protected:
    void SetUp() override {
        game->CellSize = 16;
        Creature& p = game->Player;
        p.Width = 16;
        p.Height = 24;
    }
};

TEST_F(FloorStartTest, CameraCases) {
    struct Case {
        Long cellX, cellY, mapW, mapH;
        double targetX, targetY;  // left over from the old floor
        double wantX, wantY;      // player
        double wantTargetX, wantTargetY;
    };
    // The player lands at X = cellX x 16 and Y = cellY x 16 - 25, one pixel more than its height
    // above the cell: 20 x 16 = 320 and 12 x 16 - 25 = 167. From an old target of 1000, the new
    // target 28 leaves a horizontal distance of exactly 300.
    const Case cases[] = {
        // Horizontal distance 328 within 300..340; vertical 179 -> -21 -> 0.
        {20, 12, 100, 100, 0, 0, 320, 167, 0, 0},
        {20, 12, 100, 100, 1000, 500, 320, 167, 28, 0},
        // 1124 held back by the right edge: (100 - 39) x 16 + 4.
        {91, 15, 100, 100, 0, 0, 1456, 215, 980, 0},
        // Far down a tall floor: 280 above the centre, within the bottom edge.
        {20, 60, 100, 100, 0, 0, 320, 935, 0, 947 - 280},
        // The bottom edge: (H - 29) x 16.
        {20, 60, 100, 70, 0, 0, 320, 935, 0, (70 - 29) * 16},
    };
    for (const Case& c : cases) {
        game->StartCellX[0] = c.cellX;
        game->StartCellY[0] = c.cellY;
        game->MapWidth[0] = c.mapW;
        game->MapHeight[0] = c.mapH;
        game->CameraTargetX = c.targetX;
        game->CameraTargetY = c.targetY;
        // The camera starts at 5, so the checks show it is set to the new target.
        game->CameraX = 5;
        game->CameraY = 5;
        game->PlacePlayerAtFloorStart();
        EXPECT_EQ(game->Player.X, c.wantX) << c.cellX << "," << c.cellY;
        EXPECT_EQ(game->Player.Y, c.wantY);
        EXPECT_EQ(game->CameraTargetX, c.wantTargetX) << c.cellX << "," << c.cellY;
        EXPECT_EQ(game->CameraTargetY, c.wantTargetY) << c.cellX << "," << c.cellY;
        EXPECT_EQ(game->CameraX, c.wantTargetX);
        EXPECT_EQ(game->CameraY, c.wantTargetY);
    }
}

// Motion, timers, facing, the two speed toggles and popup modes are cleared, and Sp is refilled to
// SpMax. HP, level, items, cursor, status and the popup range pass through unchanged.
TEST_F(FloorStartTest, ResetsTheOldFloorAndKeepsTheRest) {
    Creature& p = game->Player;
    game->StartCellX[0] = 20;
    game->StartCellY[0] = 12;
    game->MapWidth[0] = 100;
    game->MapHeight[0] = 100;
    game->Turbo = 1;
    game->FastForward = 1;
    p.VX = 3;
    p.VY = -2;
    p.GazeAngle = 90;
    p.Facing = -1;
    p.SpMax = 80;
    p.Sp = 3;
    p.HurtTimer = 9;
    p.StompCombo = 4;
    p.OnGround = 1;
    p.AnimFrame = 2;
    p.Reserved1712 = 7;
    p.Hp = 12;
    p.Level = 6;
    p.ItemCount = 2;
    p.Items[1] = 104;
    p.ItemCursor = 1;
    p.Status.Level[Poison] = 3;
    for (Popup& popup : game->Popups) popup.Mode = 2;
    game->PopupFirst = 4;
    game->PopupLast = 60;

    game->PlacePlayerAtFloorStart();

    EXPECT_EQ(game->Turbo, 0);
    EXPECT_EQ(game->FastForward, 0);
    EXPECT_EQ(p.VX, 0);
    EXPECT_EQ(p.VY, 0);
    EXPECT_EQ(p.GazeAngle, 0);
    EXPECT_EQ(p.Facing, 1);
    EXPECT_EQ(p.Sp, 80);
    EXPECT_EQ(p.HurtTimer, 0);
    EXPECT_EQ(p.StompCombo, 0);
    EXPECT_EQ(p.OnGround, 0);
    EXPECT_EQ(p.AnimFrame, 0);
    EXPECT_EQ(p.Reserved1712, 0);
    EXPECT_EQ(p.Hp, 12);
    EXPECT_EQ(p.Level, 6);
    EXPECT_EQ(p.ItemCount, 2);
    EXPECT_EQ(p.Items[1], 104);
    EXPECT_EQ(p.ItemCursor, 1);
    EXPECT_EQ(p.Status.Level[Poison], 3);
    for (const Popup& popup : game->Popups) EXPECT_EQ(popup.Mode, 0);
    EXPECT_EQ(game->PopupFirst, 4);
    EXPECT_EQ(game->PopupLast, 60);
}

}  // namespace
}  // namespace vemi::testing
