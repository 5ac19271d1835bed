// The view cone: the dark polygon outside the cone, the darkness picture
// painted through it (opaque, or thin and pulsing when badly hurt), the
// dead player's view, and the whole-view clip left behind.
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "tests/render/darkness_fixture.h"

namespace vemi::testing {
namespace {

using ViewConeTest = DarknessTest;
using Edge = Form1::ScreenEdge;

TEST_F(ViewConeTest, ConePolygonFromEyeAndGaze) {
    struct Case {
        double eyeX, eyeY, gaze, cone;
        std::vector<RegionPoint> dark;
    };
    const Case cases[] = {
        // Exits on Top and Bottom; the two left corners outside.
        {320, 240, 0, 90, {{320, 240}, {560, 0}, {0, 0}, {0, 480}, {560, 480}}},
        // Both exits on Top: all four corners, in the Top walk's order.
        {320, 240, 270, 60, {{320, 240}, {181, 0}, {0, 0}, {0, 480}, {640, 480}, {640, 0}, {459, 0}}},
        // Both on Left, every corner inside: only the wedge behind the eye.
        {320, 240, 0, 300, {{320, 240}, {0, 55}, {0, 425}}},
        // Left exit on Bottom, then on Left: the Bottom and Left walks.
        {320, 240, 180, 90, {{320, 240}, {80, 480}, {640, 480}, {640, 0}, {80, 0}}},
        {320, 240, 180, 30, {{320, 240}, {0, 326}, {0, 480}, {640, 480}, {640, 0}, {0, 0}, {0, 154}}},
        // Both on Right: the Right walk.
        {320, 240, 0, 30, {{320, 240}, {640, 154}, {640, 0}, {0, 0}, {0, 480}, {640, 480}, {640, 326}}},
        // 57.5 - 45 = 12.5 gives the left ray 12 degrees, 13.5 gives 14 (halves to even).
        {320, 240, 57.5, 90, {{320, 240}, {640, 308}, {640, 0}, {0, 0}, {0, 480}, {269, 480}}},
        {320, 240, 58.5, 90, {{320, 240}, {640, 320}, {640, 0}, {0, 0}, {0, 480}, {260, 480}}},
        // The eye's vertex is rounded (100.5 to 100), the rays start from
        // 100.5 (exits at 340.5, rounded to 340).
        {100.5, 240, 0, 90, {{100, 240}, {340, 0}, {0, 0}, {0, 480}, {340, 480}}},
    };
    for (const Case& c : cases) {
        game->PicZ.Fill(kWhite);
        Look(c.eyeX, c.eyeY, c.gaze, c.cone);
        game->DrawDarkness();
        EXPECT_EQ(DarkMismatches(c.dark), 0)
            << "eye " << c.eyeX << "," << c.eyeY << " gaze " << c.gaze << " cone " << c.cone;
    }
}

TEST_F(ViewConeTest, RayThroughACornerLeavesByTheFirstEdgeInOrder) {
    // Exact diagonals through each corner: two edges meet the ray at the
    // same point, and Top, Left, Right, Bottom is the order.
    struct Case {
        PlanePoint eye, q;
        Long direction;
        PlanePoint exit;
        Edge edge;
    };
    const Case cases[] = {
        {{240, 240}, {230, 230}, 225, {0, 0}, Edge::Top},
        {{400, 240}, {410, 230}, 315, {640, 0}, Edge::Top},
        {{240, 240}, {230, 250}, 135, {0, 480}, Edge::Left},
        {{400, 240}, {410, 250}, 45, {640, 480}, Edge::Right},
    };
    for (const Case& c : cases) {
        const Form1::ScreenExit exit = game->FindScreenExit(c.eye, c.q, Form1::RayOrder::EyeFirst,
                                                            Form1::ExitRule::Cone, c.direction);
        ASSERT_TRUE(exit.Found) << c.direction;
        EXPECT_EQ(exit.Point.X, c.exit.X) << c.direction;
        EXPECT_EQ(exit.Point.Y, c.exit.Y) << c.direction;
        EXPECT_EQ(exit.Edge, c.edge) << c.direction;
    }
}

TEST_F(ViewConeTest, DarknessPictureIsCopiedOverEverythingOutsideTheCone) {
    Look(320, 240, 0, 90);
    game->DrawDarkness();
    const Region dark = Region::FromPolygon({{320, 240}, {560, 0}, {0, 0}, {0, 480}, {560, 480}});
    const Surface& picture = BuiltInPicture(PictureControl::PicH, 5);
    long wrong = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) wrong += Pixel(x, y) != (dark.Contains(x, y) ? picture.At(x, y) : kWhite);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(Pixel(0, 0), picture.At(0, 0));
    EXPECT_EQ(Pixel(300, 479), picture.At(300, 479));
    EXPECT_EQ(Pixel(600, 240), kWhite);
}

TEST_F(ViewConeTest, BadlyHurtTheDarknessIsThinAndPulses) {
    // Over white, a black picture blended with alpha a leaves 255 - a.
    ReplaceBuiltInPicture(PictureControl::PicH, 5, Surface(640, 480, 0));
    struct Case {
        Long hp, hpMax, frame;
        int alpha;
    };
    const Case cases[] = {
        {25, 100, 0, 255},    // exactly a quarter: opaque
        {24, 100, 0, 254},    // 200 + 240 clamped
        {24, 100, 50, 200},   // the thinnest point of the pulse
        {24, 100, 150, 200},  // the period is 100 frames
        {1, 100, 0, 210},     // the peak of 1 hit point in 100
        {1, 100, 50, 200},    // and its trough
        {10, 100, 25, 250},   // 0.1 x 20 x 25 + 200
        {10, 100, 75, 250},   // halfway back
        {1, 80, 0, 212},      // 212.5 to even
    };
    for (const Case& c : cases) {
        game->PicZ.Fill(kWhite);
        Creature& p = game->Player;
        p.Hp = c.hp;
        p.HpMax = c.hpMax;
        game->FrameCounter = c.frame;
        Look(320, 240, 0, 90);
        game->DrawDarkness();
        const uint32_t left = static_cast<uint32_t>(255 - c.alpha);
        EXPECT_EQ(Pixel(10, 240), Rgb(left, left, left)) << c.hp << "/" << c.hpMax << " frame " << c.frame;
        EXPECT_EQ(Pixel(600, 240), kWhite);
    }
}

TEST_F(ViewConeTest, DeadPlayerSeesAllButTheTopLeftPixelThroughThinDarkness) {
    ReplaceBuiltInPicture(PictureControl::PicH, 5, Surface(640, 480, 0));
    Creature& p = game->Player;
    p.Hp = 0;
    Look(320, 240, 0, 90);
    for (Long frame : {0, 50}) {
        game->PicZ.Fill(kWhite);
        game->FrameCounter = frame;
        game->DrawDarkness();
        EXPECT_EQ(DarkPixels(), 1);
        EXPECT_EQ(Pixel(0, 0), Rgb(55, 55, 55)) << "alpha 200 in every frame";
    }
}

TEST_F(ViewConeTest, WholeViewIsTheClipAfterwards) {
    Look(320, 240, 0, 60);
    AddVisibleSegment(0, 400, 200, 400, 280);
    game->DrawDarkness();
    EXPECT_EQ(game->PicZ.Clip(), nullptr);
    // What the later layers draw shows in the dark too.
    FillBox(game->PicZ, 0, 0, 639, 479, Rgb(1, 2, 3));
    EXPECT_EQ(CountColour(game->PicZ, Rgb(1, 2, 3)), 640L * 480);
}

}  // namespace
}  // namespace vemi::testing
