/*
 * Tests the pass that UpdateSegmentVisibility runs over the dynamic segment list, together with
 * its geometry helpers SegmentsCross and PointSegmentDistance. The pass sets each used segment's
 * Visible flag from where the segment lies relative to the camera view and the player's eye, and
 * counts down its Life. Each case adds one segment into a cleared list, calls UpdateSegmentRange
 * to set the slot bounds, and then runs the pass. Segments are stored in world coordinates, so the
 * helper adds the camera offset to screen-space ends.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/floor/grid_fixture.h"

namespace vemi::testing {
namespace {

class SegmentVisibilityTest : public GridTest {
protected:
    SegmentVisibilityTest() {
        // The view somewhere inside the map, the eye far from every segment.
        game->CameraX = 1000;
        game->CameraY = 2000;
        // With the eye this far away, the nearness to the eye tested in
        // SegmentsNextToTheEyeCastNoShadow never applies, and the results depend on the view
        // alone.
        game->Player.EyeX = -100000;
        game->Player.EyeY = -100000;
    }
    // Adds one segment given in screen coordinates and runs a pass.
    Long VisibleAfterPass(double sx1, double sy1, double sx2, double sy2) {
        // Clearing every slot makes the new segment take slot 0, the lowest free one.
        for (Segment& s : game->Segments) s = Segment{};
        game->AddSegment(sx1 + game->CameraX, sy1 + game->CameraY, sx2 + game->CameraX, sy2 + game->CameraY, 0);
        game->UpdateSegmentRange();
        game->Segments[0].Visible = 7;  // must be overwritten
        game->UpdateSegmentVisibility();
        return game->Segments[0].Visible;
    }
};

// Traced from the cases: an end counts when it lies in the view widened by 16 pixels, so an end at
// -16 is seen and one at x -17 is not. A horizontal segment whose ends both lie outside counts
// only if its first end's y lies within 0..480, and a vertical one counts if it spans the view.
// Ends that are 0.05 apart in x over 700 in y are judged as horizontal, so that segment is not
// seen.
TEST_F(SegmentVisibilityTest, SegmentsOnOrNearTheView) {
    struct Case {
        std::string name;
        double sx1, sy1, sx2, sy2;
        Long visible;
    };
    const std::vector<Case> cases = {
        {"end just left of the view", -10, 100, -5000, -3000, 1},
        {"end on the widened corner", -16, -16, -5000, -3000, 1},
        {"end just past the widened view, horizontal away", -17, 100, -500, 100, 0},
        {"end just past the widened view, horizontal across", -17, 100, 1200, 100, 1},
        {"horizontal across at 100", -500, 100, 1200, 100, 1},
        {"horizontal across at 481", -500, 481, 1200, 481, 0},
        {"horizontal: only the first end's height counts", -500, 480, 1200, 480.05, 1},
        {"horizontal: first end just below the view", -500, 480.05, 1200, 480, 0},
        {"vertical above the view", 300, -100, 300, -20, 0},
        {"vertical across the view", 300, -100, 300, 600, 1},
        {"nearly vertical across the view is tested as horizontal", 300, -100, 300.05, 600, 0},
        {"sloped through the left edge", -100, 240, 740, 250, 1},
        {"sloped left of the view", -100, -100, -50, 600, 0},
        {"sloped across the view, both ends far", 100, 1000, 300, -1000, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VisibleAfterPass(c.sx1, c.sy1, c.sx2, c.sy2), c.visible) << c.name;
    }
}

TEST_F(SegmentVisibilityTest, SegmentsNextToTheEyeCastNoShadow) {
    struct Case {
        double eyeY;
        Long visible;
    };
    // With the eye at x 50 beside the line y = 100, eye heights 100 and 106.9 hide the segment,
    // while 93 and 107 leave it visible.
    const Case cases[] = {{106.9, 0}, {107, 1}, {93, 1}, {100, 0}};
    for (const Case& c : cases) {
        game->Player.EyeX = game->CameraX + 50;
        game->Player.EyeY = game->CameraY + c.eyeY;
        EXPECT_EQ(VisibleAfterPass(0, 100, 200, 100), c.visible) << c.eyeY;
    }
}

TEST_F(SegmentVisibilityTest, LifetimesCountDownAndFreeTheOneFrameSegments) {
    struct Case {
        Long life;
        Long lifeAfter;
        Long usedAfter;
    };
    // Life 2 drops to 1 and frees the slot, 3 drops to 2, 1 drops to 0 and 0 stays at 0, and the
    // last three stay used; every case is still marked visible, including the one that was freed.
    const Case cases[] = {{2, 1, 0}, {3, 2, 1}, {1, 0, 1}, {0, 0, 1}};
    for (const Case& c : cases) {
        for (Segment& s : game->Segments) s = Segment{};
        game->AddSegment(game->CameraX + 10, game->CameraY + 10, game->CameraX + 90, game->CameraY + 10, c.life);
        game->UpdateSegmentRange();
        game->UpdateSegmentVisibility();
        const Segment& s = game->Segments[0];
        EXPECT_EQ(s.Life, c.lifeAfter) << c.life;
        EXPECT_EQ(s.Used, c.usedAfter) << c.life;
        EXPECT_EQ(s.Visible, 1) << c.life;
    }
    // A freed slot keeps its flag through later passes, even off the view.
    game->Segments[0].Used = 0;
    // Moving the camera 100000 pixels would put the segment out of view, so the unchanged flag
    // shows that the pass leaves unused slots alone.
    game->CameraX += 100000;
    game->UpdateSegmentVisibility();
    EXPECT_EQ(game->Segments[0].Visible, 1);
}

TEST_F(SegmentVisibilityTest, PassIsSafeOnAnEmptyListAndAnyRange) {
    struct Case {
        Long first, last;
    };
    // The bounds cover zero, negative, past-the-end, last-slot and reversed ranges, and the pass
    // must leave both of them untouched.
    const Case cases[] = {{0, 0}, {-3, 9000}, {4999, 4999}, {10, 2}};
    for (const Case& c : cases) {
        game->SegmentFirst = c.first;
        game->SegmentLast = c.last;
        game->UpdateSegmentVisibility();
        EXPECT_EQ(game->SegmentFirst, c.first);
        EXPECT_EQ(game->SegmentLast, c.last);
    }
}

// SegmentsCross tests BC against the edge from O to A. It returns -1 when they cross or when an
// end of BC touches the edge, and 0 when BC lies beyond A, touches A itself, lies along the edge
// line, or stays on one side. It also moves A, B and C by -O in place.
TEST_F(SegmentVisibilityTest, SegmentsCrossAgainstOneEdge) {
    struct Case {
        std::string name;
        double ox, oy, ax, ay, bx, by, cx, cy;
        Integer result;
    };
    const std::vector<Case> cases = {
        {"crossing", 0, 0, 0, 480, -10, 100, 10, 100, -1},
        {"beyond the end A", 0, 0, 0, 480, -10, 500, 10, 500, 0},
        {"touching with an end", 0, 0, 0, 480, 0, 100, 10, 100, -1},
        {"touching at A itself", 0, 0, 0, 480, 0, 480, 10, 480, 0},
        {"lying on the edge line", 0, 0, 0, 480, 0, 100, 0, 200, 0},
        {"both on one side", 0, 0, 0, 480, 5, 100, 10, 300, 0},
        {"crossing the right edge", 640, 0, 640, 480, 600, 10, 700, 20, -1},
    };
    for (const Case& c : cases) {
        // The copies are needed because SegmentsCross writes the translated points back through
        // its arguments.
        double ax = c.ax, ay = c.ay, bx = c.bx, by = c.by, cx = c.cx, cy = c.cy;
        EXPECT_EQ(game->SegmentsCross(c.ox, c.oy, ax, ay, bx, by, cx, cy), c.result) << c.name;
        // A, B and C come back translated by -O.
        EXPECT_EQ(ax, c.ax - c.ox) << c.name;
        EXPECT_EQ(by, c.by - c.oy) << c.name;
        EXPECT_EQ(cx, c.cx - c.ox) << c.name;
    }
}

TEST_F(SegmentVisibilityTest, PointSegmentDistance) {
    const double r = std::sqrt(50.0);
    struct Case {
        std::string name;
        double px, py, x1, y1, x2, y2;
        double d, dx, dy;
    };
    // Traced from the cases, DX and DY are the sizes of the x and y gaps to the nearest point. Off
    // the ends of a near-horizontal segment the nearest point is an end. In the tie case both ends
    // lie at squared distance 14461.0625 from (-1, 120.25), and the second end wins, giving gaps
    // of 11 and 119.75.
    const std::vector<Case> cases = {
        {"above a horizontal segment", 5, 5, 0, 0, 10, 0, 5, 0, 5},
        {"past the second end", 15, 5, 0, 0, 10, 0, r, 5, 5},
        {"through the foot of a sloped segment", 10, 0, 0, 0, 10, 10, r, 5, 5},
        {"point-like segment", 0, 0, 3, 4, 3.5, 4.5, 5, 3, 4},
        {"nearly horizontal, off the end", 20, 5, 0, 0, 10, 0.5, std::sqrt(120.25), 10, 4.5},
        {"nearly vertical, beside it", 7, 50, 3, 0, 3.5, 100, 4, 4, 0},
        {"tie takes the second end", -1, 120.25, 0, 0, 10, 0.5, std::sqrt(14461.0625), 11, 119.75},
    };
    for (const Case& c : cases) {
        const SegmentDistance d = game->PointSegmentDistance(c.px, c.py, c.x1, c.y1, c.x2, c.y2);
        EXPECT_DOUBLE_EQ(d.Distance, c.d) << c.name;
        EXPECT_DOUBLE_EQ(d.DX, c.dx) << c.name;
        EXPECT_DOUBLE_EQ(d.DY, c.dy) << c.name;
    }
}

}  // namespace
}  // namespace vemi::testing
