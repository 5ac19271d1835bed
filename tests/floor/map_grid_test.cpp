/*
 * Checks the map layers and the edge grid through the game object: clamped and unclamped stores,
 * reads outside the grid, the title map's layout, and which cells BuildEdgeGrid flags. Each test
 * starts from the GridTest fixture, so cells are 16 pixels and layer 0 is the layer that MakeFloor
 * and Start fill.
 */
#include <gtest/gtest.h>

#include "tests/floor/grid_fixture.h"

namespace vemi::testing {
namespace {

using MapGridTest = GridTest;

// SetMapCell takes x and y by reference and clamps each into 0..255, so the caller's variables
// come back holding the cell actually written; for example, (-5, 300) comes back as (0, 255).
TEST_F(MapGridTest, SetMapCellClampsAndWritesTheCoordinatesBack) {
    struct Case {
        Long x, y, value;
        Long cx, cy;
    };
    const Case cases[] = {
        {-5, 300, 3, 0, 255},
        {255, 0, 3, 255, 0},
        {256, -1, 3, 255, 0},
        {17, 42, 3, 17, 42},
    };
    for (const Case& c : cases) {
        Long x = c.x;
        Long y = c.y;
        game->SetMapCell(0, x, y, c.value);
        EXPECT_EQ(x, c.cx) << c.x;
        EXPECT_EQ(y, c.cy) << c.y;
        EXPECT_EQ(game->Map.Get(0, c.cx, c.cy), c.value) << c.x << "," << c.y;
        // Puts the written cell back to Open so each case leaves the layer as it found it; the
        // second and third cases both land on (255, 0).
        game->SetMapCell(0, x, y, MapTile::Open);
    }
}

TEST_F(MapGridTest, ReadsOutsideTheGridAreWallAndStoresThereAreDropped) {
    struct Case {
        Long layer, x, y;
    };
    // Layer 5 and layer -1 count as outside just as coordinates past 0..255 do, while layer 4 is
    // read as a real layer further down.
    const Case outside[] = {{0, -1, 0}, {0, 256, 0}, {0, 0, -1}, {0, 0, 256}, {5, 0, 0}, {-1, 3, 3}};
    for (const Case& c : outside) {
        EXPECT_EQ(game->Map.Get(c.layer, c.x, c.y), MapTile::Wall) << c.layer << " " << c.x << " " << c.y;
        EXPECT_TRUE(game->Map.Solid(c.layer, c.x, c.y));
        game->SetMapCellUnclamped(c.layer, c.x, c.y, MapTile::Wall);  // no effect, no crash
    }
    // The edge grid also drops stores outside the grid, but it reads 0 there rather than wall.
    game->EdgeGrid.Set(-1, 0, 1);
    EXPECT_EQ(game->EdgeGrid.Get(-1, 0), 0);
    EXPECT_EQ(game->EdgeGrid.Get(0, 256), 0);
    // Start-up state: open everywhere, and the corners of layer 4 work.
    EXPECT_EQ(game->Map.Get(4, 255, 255), MapTile::Open);
    // Layers are stored separately: writing the corner of layer 4 leaves the same cell on layer 0
    // Open.
    game->SetMapCellUnclamped(4, 255, 255, MapTile::Wall);
    EXPECT_EQ(game->Map.Get(4, 255, 255), MapTile::Wall);
    EXPECT_EQ(game->Map.Get(0, 255, 255), MapTile::Open);
}

TEST_F(MapGridTest, TitleMapIsARockBlockWithAHoleAtTheCentre) {
    // Start loads the title map into layer 0 and places the player; the sampled cells cover the
    // hole, the block's corners, and the open space just past width 40 and height 30.
    Start();
    struct Cell {
        Long x, y, tile, flag;
    };
    const Cell cells[] = {
        {19, 14, MapTile::Open, 0}, {20, 15, MapTile::Open, 0}, {18, 14, MapTile::Wall, 1}, {0, 0, MapTile::Wall, 1},
        {39, 29, MapTile::Wall, 1}, {40, 0, MapTile::Open, 0},  {0, 30, MapTile::Open, 0},
    };
    for (const Cell& c : cells) {
        EXPECT_EQ(game->Map.Get(0, c.x, c.y), c.tile) << c.x << "," << c.y;
        EXPECT_EQ(game->EdgeGrid.Get(c.x, c.y), c.flag) << c.x << "," << c.y;
    }
    EXPECT_EQ(game->Player.X, 320.0);
    EXPECT_EQ(game->Player.Y, 240.0);
    EXPECT_EQ(game->Player.Hp, 10);
    EXPECT_EQ(game->Player.HpMax, 10);
    EXPECT_EQ(game->Player.ViewCone, 0.0);
    EXPECT_EQ(game->MapWidth[0], 40);
    EXPECT_EQ(game->MapHeight[0], 30);
    EXPECT_EQ(game->StartCellX[0], 0);
}

TEST_F(MapGridTest, EdgeFlagsMarkWallsFacingOpenSpace) {
    // A 3 x 3 rectangle (W = H = 2): column 0 Wall, column 1 Open, column 2
    // Wall except (2, 2); outside the rectangle lies open space, which the
    // border hides.
    game->MapWidth[0] = 2;
    game->MapHeight[0] = 2;
    Fill({0, 0, 2, 2}, MapTile::Wall);
    Fill({1, 0, 1, 2}, MapTile::Open);
    Fill({2, 2, 2, 2}, MapTile::Open);
    game->EdgeGrid.Set(3, 0, 7);  // outside the rectangle: left alone
    // BuildEdgeGrid rewrites only cells 0..W by 0..H, which is 3 x 3 here because the bounds are
    // inclusive, so the 7 stored at column 3 survives.
    game->BuildEdgeGrid();
    struct Cell {
        Long x, y, flag;
    };
    // In this layout every cell of the rectangle comes out flagged 1, the open column included.
    const Cell cells[] = {{0, 0, 1}, {0, 2, 1}, {1, 1, 1}, {2, 0, 1}, {2, 1, 1}, {2, 2, 1}, {3, 0, 7}};
    for (const Cell& c : cells) EXPECT_EQ(game->EdgeGrid.Get(c.x, c.y), c.flag) << c.x << "," << c.y;

    // A wall at (0, 0) with wall to its right and below is enclosed.
    Fill({0, 0, 2, 2}, MapTile::Wall);
    Fill({2, 2, 2, 2}, MapTile::Open);
    game->BuildEdgeGrid();
    // With (2, 2) as the only open cell, just its wall neighbours (1, 2) and (2, 1) keep flag 1,
    // while (0, 0) and (1, 1), which have only wall around them, clear to 0.
    EXPECT_EQ(game->EdgeGrid.Get(0, 0), 0);
    EXPECT_EQ(game->EdgeGrid.Get(1, 1), 0);
    EXPECT_EQ(game->EdgeGrid.Get(1, 2), 1);
    EXPECT_EQ(game->EdgeGrid.Get(2, 1), 1);
}

}  // namespace
}  // namespace vemi::testing
