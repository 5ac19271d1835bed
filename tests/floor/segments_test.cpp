/*
 * Tests how segments are added, classified, given their slot range, and built from the wall grid.
 * AddSegment fills the lowest free slot of the dynamic list and stores a Life; AddStaticSegment
 * fills layer 0's WallSegments list. Each adds one to SegmentsDropped when its list is full.
 * BuildWallSegments turns the edge-flagged walls into lines through cell centres, writes them into
 * both lists, discards the dynamic segments that were there, and sets SegmentFirst and
 * SegmentLast. UpdateSegmentRange derives those bounds from the Used flags.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/floor/grid_fixture.h"

namespace vemi::testing {
namespace {

using SegmentsTest = GridTest;

struct Line {
    double x1, y1, x2, y2;
};

// Compares the ends slot by slot in order, and requires Life 0 on each segment, as the build
// leaves it.
void ExpectLines(const std::vector<Segment>& got, const std::vector<Line>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].X1, want[i].x1) << "segment " << i;
        EXPECT_EQ(got[i].Y1, want[i].y1) << "segment " << i;
        EXPECT_EQ(got[i].X2, want[i].x2) << "segment " << i;
        EXPECT_EQ(got[i].Y2, want[i].y2) << "segment " << i;
        EXPECT_EQ(got[i].Life, 0) << "segment " << i;
    }
}

TEST_F(SegmentsTest, FormsOfAddedSegments) {
    struct Case {
        Line l;
        bool isStatic;
        Long form;
        double slope, intercept;
    };
    // The same line is classed differently by the two lists. Added as a dynamic segment, (10,
    // 0)-(10.0625, 100) is Vertical with intercept 10, its x. Added as a static segment it is
    // Sloped, with slope 100 / 0.0625 = 1600 and intercept -1600 * 10 = -16000. A horizontal
    // segment takes its y as the intercept.
    const Case cases[] = {
        {{10, 0, 10.0625, 100}, false, SegmentForm::Vertical, 0, 10},
        {{0, 0, 32, 32}, false, SegmentForm::Sloped, 1, 0},
        {{0, 5, 100, 5.05}, false, SegmentForm::Horizontal, 0, 5},
        {{10, 0, 10.0625, 100}, true, SegmentForm::Sloped, 1600, -16000},
        {{8, 8, 8, 200}, true, SegmentForm::Vertical, 0, 8},
        {{8, 24, 200, 24}, true, SegmentForm::Horizontal, 0, 24},
    };
    for (const Case& c : cases) {
        for (Segment& s : game->Segments) s = Segment{};
        for (Segment& s : game->WallSegments[0]) s = Segment{};
        if (c.isStatic) {
            game->AddStaticSegment(c.l.x1, c.l.y1, c.l.x2, c.l.y2);
        } else {
            game->AddSegment(c.l.x1, c.l.y1, c.l.x2, c.l.y2, 2);
        }
        const Segment& s = c.isStatic ? game->WallSegments[0][0] : game->Segments[0];
        EXPECT_EQ(s.Used, 1);
        EXPECT_EQ(s.Form, c.form) << c.l.x2;
        EXPECT_EQ(s.Slope, c.slope) << c.l.x2;
        EXPECT_EQ(s.Intercept, c.intercept) << c.l.x2;
        EXPECT_EQ(s.Life, c.isStatic ? 0 : 2);
        EXPECT_EQ(s.X2, c.l.x2);
        EXPECT_EQ(s.Y2, c.l.y2);
    }
}

TEST_F(SegmentsTest, AddTakesTheLowestFreeSlotAndCountsWhatDoesNotFit) {
    // Slot 0 is taken, so the add goes to slot 1, and the add does not reset the Visible flag
    // already set there.
    game->Segments[0].Used = 1;
    game->Segments[1].Visible = 1;
    game->AddSegment(1, 2, 3, 4, 2);
    EXPECT_EQ(game->Segments[1].Used, 1);
    EXPECT_EQ(game->Segments[1].Visible, 1);  // left for the next visibility pass

    // With every dynamic slot used, both adds are dropped, and a full static list adds a third
    // drop; StateDump reports the total on a line of its own.
    for (Segment& s : game->Segments) s.Used = 1;
    game->AddSegment(5, 5, 50, 5, 2);
    game->AddSegment(5, 5, 50, 5, 2);
    for (Segment& s : game->WallSegments[0]) s.Used = 1;
    game->AddStaticSegment(5, 5, 50, 5);
    EXPECT_EQ(game->SegmentsDropped, 3);
    EXPECT_NE(game->StateDump().find("\nSegmentsDropped 3\n"), std::string::npos);
}

TEST_F(SegmentsTest, RangeCoversTheUsedSlotsAndKeepsItWhenEmpty) {
    game->SegmentFirst = 7;
    game->SegmentLast = 9;
    // With no slot used, UpdateSegmentRange keeps the old bounds of 7 and 9 rather than clearing
    // them.
    game->UpdateSegmentRange();
    EXPECT_EQ(game->SegmentFirst, 7);
    EXPECT_EQ(game->SegmentLast, 9);
    game->Segments[12].Used = 1;
    game->Segments[4999].Used = 1;
    game->UpdateSegmentRange();
    EXPECT_EQ(game->SegmentFirst, 12);
    EXPECT_EQ(game->SegmentLast, 4999);
}

// The bounds a play frame keeps on the list only spare walks over it: the
// same adds, frees, rebuilds and range updates, run with the bounds off and
// on from the same list, leave the same slots and ranges after every step,
// through a full list and its drops.
TEST_F(SegmentsTest, BoundsOnTheListChangeNoResult) {
    // Two rooms give the build real wall lines, and 40 adds with Life 0 plus a lone Used flag at
    // slot 60 make the starting list uneven before it is copied.
    MakeFloor(20, 12, {{2, 2, 9, 6}, {12, 3, 17, 9}});
    game->BuildWallSegments();
    for (size_t k = 0; k < 40; ++k) game->AddSegment(k, 0, k, 10, 0);
    game->Segments[60].Used = 1;
    const std::vector<Segment> start = game->Segments;

    struct Step {
        Long first, last, dropped;
        std::vector<Long> used;
    };
    auto run = [&](bool bounds) {
        // Each run restores the same list and counters, so the two runs differ only in the
        // SetSegmentBounds setting.
        game->Segments = start;
        game->SegmentFirst = game->SegmentLast = game->SegmentsDropped = 0;
        game->SetSegmentBounds(bounds);
        std::vector<Step> steps;
        // A fixed linear congruential generator with seed 7 makes both runs draw the same 400
        // operations.
        uint32_t r = 7;
        for (int i = 0; i < 400; ++i) {
            r = r * 1103515245u + 12345u;
            // Values of op below 70 add op % 7 segments with Life 2 or 3 and sometimes update the
            // range, 70..95 run a visibility pass and a range update, and 96..99 rebuild the wall
            // segments.
            const uint32_t op = (r >> 16) % 100;
            // Now and then a burst that fills the list to its end.
            const int adds = i % 97 == 50 ? 5000 : static_cast<int>(op % 7);
            if (op < 70) {
                for (int a = 0; a < adds; ++a) game->AddSegment(a, i, a + 3, i + op % 3, op % 2 == 0 ? 2 : 3);
                if (op % 3 == 0) game->UpdateSegmentRange();
            } else if (op < 96) {
                game->UpdateSegmentVisibility();
                game->UpdateSegmentRange();
            } else {
                game->BuildWallSegments();
            }
            // Each step records the bounds, the drop count, and Used * 10 + Life for every slot,
            // so a difference in either field shows up.
            Step step{game->SegmentFirst, game->SegmentLast, game->SegmentsDropped, {}};
            for (const Segment& s : game->Segments) step.used.push_back(s.Used * 10 + s.Life);
            steps.push_back(step);
        }
        game->SetSegmentBounds(false);
        return steps;
    };
    const std::vector<Step> plain = run(false);
    const std::vector<Step> bounded = run(true);
    ASSERT_EQ(plain.size(), bounded.size());
    for (size_t i = 0; i < plain.size(); ++i) {
        ASSERT_EQ(plain[i].first, bounded[i].first) << "step " << i;
        ASSERT_EQ(plain[i].last, bounded[i].last) << "step " << i;
        ASSERT_EQ(plain[i].dropped, bounded[i].dropped) << "step " << i;
        ASSERT_EQ(plain[i].used, bounded[i].used) << "step " << i;
    }
    // The bursts of 5000 adds must overflow the list at least once, or the drop path would not be
    // compared.
    EXPECT_GT(plain.back().dropped, 0);
}

TEST_F(SegmentsTest, RoomGivesItsEightSegmentsInOrder) {
    // A room of open cells 2..7 by 2..5 gives top and bottom lines at y 24 and 104, the centres of
    // rows 1 and 6, and sides at x 24 and 136, the centres of columns 1 and 8. Four corner
    // diagonals follow.
    MakeFloor(10, 8, {{2, 2, 7, 5}});
    game->AddSegment(1, 1, 50, 50, 2);  // a one-frame segment, lost by the build
    game->BuildWallSegments();
    ExpectLines(UsedSegments(), {{40, 24, 120, 24},
                                 {40, 104, 120, 104},
                                 {24, 40, 24, 88},
                                 {136, 40, 136, 88},
                                 {40, 24, 24, 40},
                                 {136, 88, 120, 104},
                                 {120, 24, 136, 40},
                                 {24, 88, 40, 104}});
    for (size_t k = 0; k < 8; ++k) EXPECT_EQ(game->Segments[k].Used, 1) << k;
    EXPECT_EQ(game->SegmentFirst, 0);
    EXPECT_EQ(game->SegmentLast, 7);
}

TEST_F(SegmentsTest, TitleMapGivesItsSeventyEightSegments) {
    Start();
    // Each of rows 0..29 gives a horizontal line through its cell centres, split around the hole
    // at rows 14 and 15. Each of columns 0..39 then gives a vertical line, split at columns 19 and
    // 20. Four diagonals around the hole follow, making 30 + 2 + 40 + 2 + 4 = 78 lines.
    std::vector<Line> want;
    for (double y = 0; y <= 29; ++y) {
        const double py = 16 * y + 8;
        if (y == 14 || y == 15) {
            want.push_back({8, py, 296, py});
            want.push_back({344, py, 632, py});
        } else {
            want.push_back({8, py, 632, py});
        }
    }
    for (double x = 0; x <= 39; ++x) {
        const double px = 16 * x + 8;
        if (x == 19 || x == 20) {
            want.push_back({px, 8, px, 216});
            want.push_back({px, 264, px, 472});
        } else {
            want.push_back({px, 8, px, 472});
        }
    }
    want.push_back({312, 216, 296, 232});
    want.push_back({344, 248, 328, 264});
    want.push_back({328, 216, 344, 232});
    want.push_back({296, 248, 312, 264});
    ExpectLines(UsedSegments(), want);
    EXPECT_EQ(game->SegmentFirst, 0);
    EXPECT_EQ(game->SegmentLast, 77);
    // The static list holds the same lines.
    EXPECT_EQ(game->WallSegments[0][77].Used, 1);
    EXPECT_EQ(game->WallSegments[0][78].Used, 0);
}

// A lone wall cell gives no line, and neither does a run of walls reaching the floor's last column
// or last row.
TEST_F(SegmentsTest, ShortOrUnclosedRunsAddNothing) {
    struct Case {
        std::string name;
        Long w, h;
        std::vector<CellRect> open;
    };
    const std::vector<Case> cases = {
        // One wall cell in an open floor.
        {"single cell", 6, 6, {{0, 0, 0, 6}, {2, 0, 6, 6}, {1, 0, 1, 0}, {1, 2, 1, 6}}},
        // A row of walls reaching the last column; the cells above and
        // below are open, so every wall cell is a sight cell.
        {"row reaching the last column", 6, 6, {{0, 0, 6, 2}, {0, 3, 2, 3}, {0, 4, 6, 6}}},
        // A column of walls reaching the last row.
        {"column reaching the last row", 6, 6, {{0, 0, 2, 6}, {4, 0, 6, 6}, {3, 0, 3, 2}}},
    };
    for (const Case& c : cases) {
        // MakeFloor refills the whole rectangle and rebuilds the edge grid, so no case inherits
        // walls from the one before.
        MakeFloor(c.w, c.h, c.open);
        game->BuildWallSegments();
        EXPECT_TRUE(UsedSegments().empty()) << c.name << ": " << UsedSegments().size();
    }
}

// The Z key rebuilds the segments between any two turns: whatever the map
// size holds, the build stays inside the grid.
TEST_F(SegmentsTest, BuildIsSafeOnAnyMapSize) {
    struct Case {
        Long w, h;
    };
    // The sizes cover zero, negative, beyond the 256-cell grid, and the largest size inside it;
    // the test only requires that the build and the pass both return for each.
    const Case cases[] = {{0, 0}, {-5, -7}, {1000, 1000}, {255, 255}};
    for (const Case& c : cases) {
        game->MapWidth[0] = c.w;
        game->MapHeight[0] = c.h;
        game->BuildWallSegments();
        game->UpdateSegmentVisibility();
    }
    SUCCEED();
}

}  // namespace
}  // namespace vemi::testing
