/*
 * Drives MoveThroughMap on a grid of 16-pixel cells, through one table of single-call cases and
 * one rounding check. MoveThroughMap takes the position, the velocity, the three contact flags and
 * the box size by reference and updates them in place. Each case rebuilds layer 0 as open with
 * only its listed wall rectangles, so no case depends on another.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/floor/grid_fixture.h"

namespace vemi::testing {
namespace {

using MapMoverTest = GridTest;

// The state before and after one call, with fields in the order MoveThroughMap takes them.
struct Box {
    double x, y, vx, vy;
    Long hitCeiling, hitWall, onGround;
};

// The box defaults to 15 x 15 pixels, and a case may override either side.
struct MoverCase {
    std::string name;
    std::vector<CellRect> walls;
    Box in;
    Box out;
    Long height = 15;
    Long width = 15;
};

// Ground is cell row 10 (pixels 160..175); a 15 x 15 box at y = 144 stands on it.
const CellRect kGround{0, 10, 20, 10};

TEST_F(MapMoverTest, EdgeCases) {
    const std::vector<MoverCase> cases = {
        {"standing", {kGround}, {32, 144, 0, 0, 5, 0, 1}, {32, 144, 0, 0, 5, 0, 1}},
        {"standing against a wall on the right",
         {kGround, {3, 0, 3, 9}},
         {32, 144, 0.5, 0, 0, 0, 1},
         {32, 144, 0, 0, 0, 1, 1}},
        {"free fall drops the fractions", {}, {32, 32, 0.4, 5.5, 0, 0, 0}, {32, 37, 0.4, 5.5, 0, 0, 0}},
        {"vx -0.4 steps one pixel left", {}, {32, 32, -0.4, 0, 0, 0, 0}, {31, 32, -0.4, 0, 0, 0, 0}},
        {"vx 0.4 takes no pass", {}, {32, 32, 0.4, 0, 0, 9, 0}, {32, 32, 0.4, 0, 0, 9, 0}},
        {"vx 2.7 gives two steps", {}, {32, 32, 2.7, 0, 0, 0, 0}, {34, 32, 2.7, 0, 0, 0, 0}},
        {"vx -2.7 gives three steps", {}, {32, 32, -2.7, 0, 0, 0, 0}, {29, 32, -2.7, 0, 0, 0, 0}},
        {"walking on the ground", {kGround}, {32, 144, 3, 0.5, 0, 0, 1}, {35, 144, 3, 0, 0, 0, 1}},
        {"walking off a ledge drops one pixel",
         {{0, 10, 3, 10}},
         {62, 144, 3, 0.5, 0, 0, 1},
         {65, 145, 3, 0.5, 0, 0, 0}},
        {"landing into the gap below", {kGround}, {32, 140, 0, 12, 0, 0, 0}, {32, 144, 0, 0, 0, 0, 1}},
        {"landing at the bottom of the grid", {}, {32, 4070, 0, 20, 0, 0, 0}, {32, 4080, 0, 0, 0, 0, 1}},
        {"sliding under a ceiling until the budget is spent",
         {{0, 5, 20, 5}},
         {32, 96, 3, -4, 0, 0, 6},
         {35, 96, 3, 0, 1, 0, 6}},
        {"sliding under a ceiling into a wall",
         {{0, 5, 20, 5}, {5, 6, 5, 6}},
         {63, 96, 3, -4, 0, 0, 0},
         {64, 96, 0, 0, 1, 1, 0}},
        {"rising again where the ceiling ends", {{0, 5, 3, 5}}, {48, 96, 20, -4, 0, 0, 0}, {68, 92, 20, -4, 0, 0, 0}},
        {"sliding down a wall", {{4, 0, 4, 20}}, {48, 32, 3, 6, 0, 0, 0}, {48, 38, 0, 6, 0, 1, 0}},
        {"leaving a ceiling it started under", {}, {32, 32, 3, -3, 1, 0, 0}, {33, 31, 3, -3, 0, 0, 0}},
        {"left from x 0 into open column 0", {}, {0, 32, -1, 0, 0, 0, 0}, {-1, 32, -1, 0, 0, 0, 0}},
        {"left from x 0 looks at column 0", {{0, 2, 0, 2}}, {0, 32, -1, 0, 0, 0, 0}, {0, 32, 0, 0, 0, 1, 0}},
        {"past the grid's right edge is wall", {}, {4100, 32, 5, 0, 0, 0, 0}, {4100, 32, 0, 0, 0, 1, 1}},
    };
    for (const MoverCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from a fully open 256 x 256 layer, so walls from earlier cases never
        // carry over.
        Fill({0, 0, 255, 255}, MapTile::Open);
        for (const CellRect& r : c.walls) Fill(r, MapTile::Wall);
        Box b = c.in;
        game->MoveThroughMap(b.x, b.y, b.vx, b.vy, b.hitCeiling, b.hitWall, b.onGround, c.height, c.width);
        EXPECT_EQ(b.x, c.out.x);
        EXPECT_EQ(b.y, c.out.y);
        EXPECT_EQ(b.vx, c.out.vx);
        EXPECT_EQ(b.vy, c.out.vy);
        EXPECT_EQ(b.hitCeiling, c.out.hitCeiling);
        EXPECT_EQ(b.hitWall, c.out.hitWall);
        EXPECT_EQ(b.onGround, c.out.onGround);
    }
}

// A cell is found by the nearest whole pixel, halves to even: a box whose
// right side probe lands on 15.5 looks at column 1, on 14.5 at column 0.
TEST_F(MapMoverTest, CellsAreFoundByTheNearestPixel) {
    // Column 1 is wall in rows 0..5, so with the box at y 16 only the rounding of the right-hand
    // probe decides whether it is reached.
    Fill({1, 0, 1, 5}, MapTile::Wall);
    struct Case {
        double x;
        Long hitWall;
    };
    const Case cases[] = {{-0.5, 1}, {-1.5, 0}};  // x + 15 + 1 = 15.5 / 14.5
    for (const Case& c : cases) {
        double x = c.x, y = 16, vx = 0, vy = 0;
        Long hc = 0, hw = 0, og = 1;
        // vx and vy are both 0, so any hit comes from probing at the box's current position, not
        // from a move.
        game->MoveThroughMap(x, y, vx, vy, hc, hw, og, 15, 15);
        EXPECT_EQ(hw, c.hitWall) << c.x;
    }
}

}  // namespace
}  // namespace vemi::testing
