// The darkness layer on a white view: no segments, the camera far from the
// origin, and a darkness picture of the test's choosing.
#pragma once
#include <vector>

#include "tests/render/render_fixture.h"

namespace vemi::testing {

class DarknessTest : public RenderTest {
protected:
    static constexpr double kCameraX = 1000;
    static constexpr double kCameraY = 2000;

    void SetUp() override {
        RenderTest::SetUp();
        Form1& g = *game;
        for (Segment& s : g.Segments) s = Segment();
        g.SegmentFirst = g.SegmentLast = 0;
        g.CameraX = kCameraX;
        g.CameraY = kCameraY;
        // Every pixel of the picture tells where it came from.
        Surface coded(640, 480);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) coded.At(x, y) = Rgb(x & 255, y & 255, (x >> 8) | ((y >> 8) << 2));
        ReplaceBuiltInPicture(PictureControl::PicH, 5, coded);
    }

    // The eye at a screen point, looking along gaze with the cone's width.
    void Look(double screenX, double screenY, double gaze, double cone) {
        Creature& p = game->Player;
        p.EyeX = game->CameraX + screenX;
        p.EyeY = game->CameraY + screenY;
        p.GazeAngle = gaze;
        p.ViewCone = cone;
    }

    // A visible segment, given in screen pixels.
    void AddVisibleSegment(Long slot, double x1, double y1, double x2, double y2) {
        Form1& g = *game;
        Segment& s = g.Segments[static_cast<size_t>(slot)];
        s.Used = 1;
        s.Visible = 1;
        s.X1 = g.CameraX + x1;
        s.Y1 = g.CameraY + y1;
        s.X2 = g.CameraX + x2;
        s.Y2 = g.CameraY + y2;
        g.SegmentLast = std::max(g.SegmentLast, slot);
    }

    // Pixels of the view that are white in one of the two and not in the
    // other: the view as drawn against the expected dark pixels.
    long DarkMismatches(const Region& expected) const {
        long n = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) n += (Pixel(x, y) != kWhite) != expected.Contains(x, y);
        return n;
    }
    long DarkMismatches(const std::vector<RegionPoint>& polygon) const {
        return DarkMismatches(Region::FromPolygon(polygon));
    }
    long DarkPixels() const { return 640L * 480 - CountColour(game->PicZ, kWhite); }
};

}  // namespace vemi::testing
