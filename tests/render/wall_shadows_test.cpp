// Wall shadows: which segments cast one, the shadow polygon from the segment
// to the border of the view with the corners between its rays, and the
// shadow painted with the cone's darkness.
#include <vector>

#include <gtest/gtest.h>

#include "tests/render/darkness_fixture.h"

namespace vemi::testing {
namespace {

using WallShadowsTest = DarknessTest;

// The shadows of the visible segments united into an empty region.
Region Shadows(Form1& g) {
    Region dark;
    g.AddWallShadows(dark);
    return dark;
}

TEST_F(WallShadowsTest, ShadowPolygonBehindASegment) {
    struct Case {
        double gaze, cone;
        PlanePoint a, b;
        std::vector<RegionPoint> shadow;
    };
    const Case cases[] = {
        // Both rays leave through Right: the quadrilateral.
        {0, 120, {400, 200}, {400, 280}, {{400, 280}, {400, 200}, {640, 80}, {640, 400}}},
        // Top to Bottom, walking through increasing directions: both right corners.
        {0, 120, {400, 100}, {400, 380}, {{400, 380}, {400, 100}, {457, 0}, {640, 0}, {640, 480}, {457, 480}}},
        // The ends exchanged: from Bottom, decreasing, bottom-right first.
        {0, 120, {400, 380}, {400, 100}, {{400, 100}, {400, 380}, {457, 480}, {640, 480}, {640, 0}, {457, 0}}},
        // Right to Bottom, increasing; Left to Bottom, decreasing: the corner between.
        {0, 120, {400, 200}, {400, 400}, {{400, 400}, {400, 200}, {640, 80}, {640, 480}, {440, 480}}},
        {180, 120, {240, 200}, {240, 400}, {{240, 400}, {240, 200}, {0, 80}, {0, 480}, {200, 480}}},
        // Two corners between the exits, for each edge and walk.
        {270, 120, {200, 200}, {440, 200}, {{440, 200}, {200, 200}, {0, 133}, {0, 0}, {640, 0}, {640, 133}}},
        {270, 120, {440, 200}, {200, 200}, {{200, 200}, {440, 200}, {640, 133}, {640, 0}, {0, 0}, {0, 133}}},
        {90, 120, {440, 280}, {200, 280}, {{200, 280}, {440, 280}, {640, 347}, {640, 480}, {0, 480}, {0, 347}}},
        {90, 120, {200, 280}, {440, 280}, {{440, 280}, {200, 280}, {0, 347}, {0, 480}, {640, 480}, {640, 347}}},
        {180, 120, {280, 140}, {280, 340}, {{280, 340}, {280, 140}, {224, 0}, {0, 0}, {0, 480}, {224, 480}}},
        {180, 120, {280, 340}, {280, 140}, {{280, 140}, {280, 340}, {224, 480}, {0, 480}, {0, 0}, {224, 0}}},
        // Behind the eye, outside a 90-degree cone: none. Dead, with the
        // cone at 360, every visible segment casts one.
        {0, 90, {200, 200}, {200, 280}, {}},
        {0, 360, {200, 200}, {200, 280}, {{200, 280}, {200, 200}, {0, 133}, {0, 347}}},
        // Both ends at one point: no area.
        {0, 120, {400, 240}, {400, 240}, {}},
    };
    for (const Case& c : cases) {
        Look(320, 240, c.gaze, c.cone);
        AddVisibleSegment(0, c.a.X, c.a.Y, c.b.X, c.b.Y);
        EXPECT_TRUE(Shadows(*game) == Region::FromPolygon(c.shadow))
            << "A " << c.a.X << "," << c.a.Y << " B " << c.b.X << "," << c.b.Y << " gaze " << c.gaze << " cone "
            << c.cone;
    }
}

TEST_F(WallShadowsTest, SegmentFacesTheConeByAnEndOrByTheGazeLineNearA) {
    // Gaze 0 and a 20-degree cone (widened to 11 each side) from (320, 240);
    // the gaze line meets x = 400 at (400, 240).
    struct Case {
        PlanePoint a, b;
        bool casts;
    };
    const Case cases[] = {
        {{400, 250}, {400, 600}, true},   // A inside the cone
        {{400, 600}, {400, 250}, true},   // B inside
        {{400, 280}, {400, 600}, true},   // ends outside; the gaze line meets 40 from A, B is 320 away
        {{400, 600}, {400, 280}, false},  // the same line measured from the far end: 360 > 320
        {{400, 280}, {400, 300}, false},  // the gaze line passes beyond the short segment
        {{400, 300}, {500, 300}, false},  // parallel to the gaze: met at (0, 0), behind
        {{200, 250}, {200, 230}, false},  // behind the eye
    };
    for (const Case& c : cases) {
        Look(320, 240, 0, 20);
        AddVisibleSegment(0, c.a.X, c.a.Y, c.b.X, c.b.Y);
        EXPECT_EQ(!Shadows(*game).Empty(), c.casts) << "A " << c.a.X << "," << c.a.Y << " B " << c.b.X << "," << c.b.Y;
    }
}

TEST_F(WallShadowsTest, OnlyVisibleSegmentsInTheRangeCast) {
    Form1& g = *game;
    Look(320, 240, 0, 120);
    AddVisibleSegment(3, 400, 200, 400, 280);
    AddVisibleSegment(5, 400, 100, 400, 120);
    const Region both = Shadows(g);
    Region first = Region::FromPolygon({{400, 280}, {400, 200}, {640, 80}, {640, 400}});
    ASSERT_TRUE(Region::Union(first, Region::FromPolygon({{400, 120}, {400, 100}, {457, 0}, {480, 0}}), first));
    EXPECT_TRUE(both == first);

    // Freed by the visibility pass after it was flagged: still casts.
    g.Segments[3].Used = 0;
    EXPECT_TRUE(Shadows(g) == both);
    // Not flagged, or beyond the range: no shadow.
    g.Segments[5].Visible = 0;
    g.SegmentFirst = 4;
    EXPECT_TRUE(Shadows(g).Empty());
}

TEST_F(WallShadowsTest, CornerOnAnExactDiagonalKeepsItsShadow) {
    // The ray from this eye through A runs at 315 degrees; float error puts
    // A a hair below 315 and its exit on Top a hair above. Matched by whole
    // degrees the exit was lost, and with it the exit and the corner.
    Form1& g = *game;
    g.CameraX = g.CameraY = 0;
    Creature& p = g.Player;
    p.EyeX = 277.9;
    p.EyeY = 250.1;
    p.GazeAngle = 315;
    p.ViewCone = 90;
    AddVisibleSegment(0, 344, 184, 440, 184);
    const Form1::ScreenExit exit = g.FindScreenExit(PlanePoint{277.9, 250.1}, PlanePoint{344, 184},
                                                    Form1::RayOrder::PointFirst, Form1::ExitRule::Shadow,
                                                    g.AngleTo(344, 184, 277.9, 250.1));
    ASSERT_TRUE(exit.Found);
    EXPECT_EQ(exit.Edge, Form1::ScreenEdge::Top);
    EXPECT_NEAR(exit.Point.X, 528, 1e-9);
    EXPECT_TRUE(Shadows(g) == Region::FromPolygon({{440, 184}, {344, 184}, {528, 0}, {640, 0}, {640, 102}}));
}

TEST_F(WallShadowsTest, ShadowIsPaintedWithTheConeDarkness) {
    Look(320, 240, 0, 120);
    AddVisibleSegment(0, 400, 200, 400, 280);
    game->DrawDarkness();
    // Cone rays at 300 and 60 degrees leave through Top and Bottom.
    Region dark = Region::FromPolygon({{320, 240}, {459, 0}, {0, 0}, {0, 480}, {459, 480}});
    ASSERT_TRUE(Region::Union(dark, Region::FromPolygon({{400, 280}, {400, 200}, {640, 80}, {640, 400}}), dark));
    EXPECT_EQ(DarkMismatches(dark), 0);
    EXPECT_EQ(Pixel(500, 240), BuiltInPicture(PictureControl::PicH, 5).At(500, 240));
    EXPECT_EQ(Pixel(399, 240), kWhite) << "in front of the wall";
}

}  // namespace
}  // namespace vemi::testing
