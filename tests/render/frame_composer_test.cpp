// The play frame's first layers: eye point, camera easing and margin, the
// explored mask, the half-speed background and the map cells.
#include <gtest/gtest.h>

#include "tests/render/render_fixture.h"

namespace vemi::testing {
namespace {

using FrameComposerTest = RenderTest;

TEST_F(FrameComposerTest, CameraEasingTable) {
    struct Case {
        double camera, target;
        Long lHeld, repeat;
        double expected;
    };
    const Case cases[] = {
        {100, 101, 0, 0, 100},        // 1 px above: the floor keeps it
        {100, 102, 0, 0, 100},        // 2 px above: still
        {100, 103, 0, 0, 101},        // 3 px: one step
        {100, 99, 0, 0, 99},          // 1 px below: moves onto it
        {100, 90, 0, 0, 96},          // 100 - 10 / 3 = 96.67 -> 96
        {100.5, 100.5, 0, 0, 100.5},  // equal: untouched, fraction kept
        {0, 30, 1, 5, 10},            // L held but repeat 5: divisor 3
        {0, 30, 1, 6, 2},             // repeat 6: divisor 13, 30 / 13 = 2.3
        {0, 30, 0, 6, 10},            // repeat without L: divisor 3
    };
    for (const Case& c : cases) {
        Form1& g = *game;
        Creature& p = g.Player;
        p.Pad.Buttons[PadL] = c.lHeld;
        p.Pad.RepeatFrames = c.repeat;
        // The eye in the middle of the view after any of these moves.
        p.SpriteSize = 16;
        p.EyeX = c.camera + 320;
        p.EyeY = c.camera + 240;
        g.CameraX = g.CameraY = c.camera;
        g.CameraTargetX = g.CameraTargetY = c.target;
        const bool moved = g.UpdateCamera();
        EXPECT_EQ(g.CameraX, c.expected) << c.camera << " -> " << c.target;
        EXPECT_EQ(g.CameraY, c.expected) << c.camera << " -> " << c.target;
        EXPECT_EQ(moved, c.expected != c.camera);
    }
}

TEST_F(FrameComposerTest, EyeMarginPullsTheCameraAfterEasing) {
    Form1& g = *game;
    Creature& p = g.Player;
    p.SpriteSize = 16;
    g.CameraX = g.CameraTargetX = 1000;
    g.CameraY = g.CameraTargetY = 1000;
    p.EyeX = 1005;            // 5 px from the left edge
    p.EyeY = 1000 + 480 - 3;  // 3 px from the bottom
    EXPECT_TRUE(g.UpdateCamera());
    EXPECT_EQ(g.CameraX, 1005 - 16);
    EXPECT_EQ(g.CameraY, 1477 - 480 + 16);
    // Right and top edges, with the margin applied unrounded.
    p.SpriteSize = 32;
    p.EyeX = g.CameraX + 640 - 0.5;
    p.EyeY = g.CameraY + 10.25;
    g.CameraTargetX = g.CameraX;
    g.CameraTargetY = g.CameraY;
    g.UpdateCamera();
    EXPECT_EQ(g.CameraX, p.EyeX - 640 + 32);
    EXPECT_EQ(g.CameraY, p.EyeY - 32);
}

TEST_F(FrameComposerTest, EyePointMirrorsForLeftFacingAndStaysWhenDead) {
    Form1& g = *game;
    Creature& p = g.Player;
    p.X = 100;
    p.Y = 50;
    p.Width = 20;
    p.EyeOffsetX = 6;
    p.EyeOffsetY = 4;
    p.Directional = 1;
    p.Facing = -1;
    g.UpdateEyePoint();
    EXPECT_EQ(p.EyeX, 114);
    EXPECT_EQ(p.EyeY, 54);
    p.Facing = 1;
    g.UpdateEyePoint();
    EXPECT_EQ(p.EyeX, 106);
    p.Directional = 0;
    p.Facing = -1;
    g.UpdateEyePoint();
    EXPECT_EQ(p.EyeX, 106);
    // Another Directional value, or a dead player: the eye stays.
    p.X = 500;
    p.Directional = 2;
    g.UpdateEyePoint();
    EXPECT_EQ(p.EyeX, 106);
    p.Directional = 0;
    p.Hp = 0;
    g.UpdateEyePoint();
    EXPECT_EQ(p.EyeX, 106);
    EXPECT_EQ(p.EyeY, 54);
}

TEST_F(FrameComposerTest, DeadPlayerCameraKeepsEasingFromTheLastEye) {
    Form1& g = *game;
    Creature& p = g.Player;
    p.Hp = 0;
    p.EyeX = 320;
    p.EyeY = 240;
    p.X = 5000;  // moved after death: the eye must not follow
    g.CameraTargetX = 30;
    g.DrawPlayScreen();
    EXPECT_EQ(p.EyeX, 320);
    EXPECT_EQ(g.CameraX, 10);
}

TEST_F(FrameComposerTest, ExploredMaskOnlyWhenTheCameraMoved) {
    Form1& g = *game;
    Creature& p = g.Player;
    p.X = 100.5;  // rounds to 100 (half to even): cell 6
    p.Y = 163;    // cell 10
    p.Width = 14;
    p.Height = 40;  // 40 \ 16 = 2 more rows
    p.Hp = 0;       // eye stays where the fixture put it, inside the view
    g.DrawPlayScreen();
    EXPECT_EQ(CountColour(g.ExploredMask, kWhite), 0) << "camera stood still";

    g.CameraTargetX = 30;
    g.DrawPlayScreen();
    // Cells (6 - 8 .. 6 + 8 + 0) x (10 - 8 .. 10 + 8 + 2): from (-2, 2) to (14, 20).
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            const bool inside = x <= 14 && y >= 2 && y <= 20;
            EXPECT_EQ(g.ExploredMask.At(x, y) == kWhite, inside) << x << "," << y;
        }
    // The camera reached its target: the player moves, nothing more is marked.
    g.CameraTargetX = g.CameraX;
    p.X = 150 * 16;
    const long before = CountColour(g.ExploredMask, kWhite);
    g.DrawPlayScreen();
    EXPECT_EQ(CountColour(g.ExploredMask, kWhite), before);
}

// Every pixel of the background tile tells where in the tile it lies.
Surface CoordinateTile() {
    Surface t(40, 40, 0);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) t.At(x, y) = Rgb(x, y, 77);
    return t;
}

TEST_F(FrameComposerTest, BackgroundScrollsAtHalfSpeedAndCoversTheView) {
    ReplaceBuiltInPicture(PictureControl::PicH, 4, CoordinateTile());
    Form1& g = *game;
    struct Case {
        double cameraX, cameraY;
        int tileX0, tileY0;  // tile pixel shown at screen (0, 0)
    };
    // Camera -10: offset (-5) Mod 32 = -5, the first column starts at -27.
    // Camera 101: 101 \ 2 = 50, Mod 32 = 18. Camera -70: -35 Mod 32 = -3, columns from -29.
    const Case cases[] = {{-10, 0, 27, 0}, {101, 64, 18, 0}, {-70, 33, 29, 16}, {0, -1, 0, 0}};
    for (const Case& c : cases) {
        g.CameraX = c.cameraX;
        g.CameraY = c.cameraY;
        g.PicZ.Fill(kWhite);
        g.DrawBackground();
        EXPECT_EQ(g.PicZ.At(0, 0), Rgb(c.tileX0, c.tileY0, 77)) << c.cameraX << "," << c.cameraY;
        // Only the tile's top-left 32 x 32 is used, and it repeats every 32 pixels.
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                const uint32_t v = g.PicZ.At(x, y);
                ASSERT_EQ(v >> 16, 77u) << "uncovered at " << x << "," << y;
                ASSERT_EQ(static_cast<int>(v & 255), (c.tileX0 + x) % 32) << x << "," << y;
                ASSERT_EQ(static_cast<int>((v >> 8) & 255), (c.tileY0 + y) % 32) << x << "," << y;
            }
    }
}

TEST_F(FrameComposerTest, MapCellsNeedTheirEdgeFlagAndPickTheirTile) {
    ReplaceBuiltInPicture(PictureControl::PicH, 6, Surface(16, 16, Rgb(1, 2, 3)));
    ReplaceBuiltInPicture(PictureControl::PicH, 0, CodedSheet(20, 16, 16, 3, 2, 1));
    ReplaceBuiltInPicture(PictureControl::PicH, 1, CodedSheet(21, 16, 16, 3, 2, 1));
    Form1& g = *game;
    g.CameraX = 0.5;  // destinations round(16 x - 0.5): halves to even
    g.CameraY = 0;
    const Long walls[][2] = {{2, 2}, {3, 2}};
    for (const auto& w : walls) g.Map.Set(0, w[0], w[1], MapTile::Wall);
    g.EdgeGrid.Set(2, 2, 1);  // (3, 2) is enclosed rock: left to the background
    g.Map.Set(0, 5, 5, 4);
    g.EdgeGrid.Set(5, 5, 1);
    g.Map.Set(0, 6, 5, 7);
    g.EdgeGrid.Set(6, 5, 1);
    g.EdgeGrid.Set(7, 5, 1);  // open cell with its flag: nothing
    g.DrawMapCells();
    EXPECT_EQ(g.PicZ.At(32, 32), Rgb(1, 2, 3));  // round(31.5) = 32
    EXPECT_EQ(g.PicZ.At(47, 47), Rgb(1, 2, 3));
    EXPECT_EQ(g.PicZ.At(48, 32), kWhite);
    EXPECT_EQ(CodeAt(80, 80), (CellCode{20, 0, 0, 1, 0}));  // value 4: PicH(0) column 0
    EXPECT_EQ(CodeAt(96, 80), (CellCode{21, 2, 0, 1, 0}));  // value 7: PicH(1) column 2
    EXPECT_EQ(g.PicZ.At(112, 80), kWhite);
    EXPECT_EQ(CountColour(g.PicZ, kWhite), 640L * 480 - 3 * 256);
}

TEST_F(FrameComposerTest, MapCellsPastTheGridAreSkipped) {
    ReplaceBuiltInPicture(PictureControl::PicH, 6, Surface(16, 16, Rgb(1, 2, 3)));
    Form1& g = *game;
    g.Map.Set(0, 255, 255, MapTile::Wall);
    g.EdgeGrid.Set(255, 255, 1);
    g.Map.Set(0, 0, 0, MapTile::Wall);
    g.EdgeGrid.Set(0, 0, 1);
    g.CameraX = 255 * 16 - 100;
    g.CameraY = 255 * 16 - 100;
    g.DrawMapCells();
    EXPECT_EQ(g.PicZ.At(100, 100), Rgb(1, 2, 3));
    EXPECT_EQ(CountColour(g.PicZ, Rgb(1, 2, 3)), 256);
    g.PicZ.Fill(kWhite);
    g.CameraX = g.CameraY = -300;
    g.DrawMapCells();
    EXPECT_EQ(g.PicZ.At(300, 300), Rgb(1, 2, 3));
    EXPECT_EQ(CountColour(g.PicZ, Rgb(1, 2, 3)), 256);
}

TEST_F(FrameComposerTest, FramePresentsAndLeavesNoClip) {
    Form1& g = *game;
    const long presents = hp->display.presents;
    g.Player.ThrowArmed = 1;
    g.DrawPlayScreen();
    EXPECT_EQ(hp->display.presents, presents + 1);
    EXPECT_EQ(g.PicZ.Clip(), nullptr);
    EXPECT_EQ(hp->display.lastFrame.Pixels(), g.PicZ.Pixels());
}

}  // namespace
}  // namespace vemi::testing
