// The view cone: the darkness picture painted over everything drawn so far
// that lies outside the player's cone of sight or behind a wall. The shape
// lives entirely in the clip region, so the darkness costs one full-view
// transfer whatever it covers.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "platform/core_raster.h"
#include "render/pictures.h"
#include "render/view_border.h"
#include "shell/form1.h"

namespace vemi {

namespace {

using view_border::BottomLeft;
using view_border::BottomRight;
using view_border::Corner;
using view_border::kCorners;
using view_border::kHeight;
using view_border::kWidth;
using view_border::PointList;
using view_border::TopLeft;
using view_border::TopRight;

struct EdgeLine {
    double x1, y1, x2, y2;
};

// By ScreenEdge: Top, Left, Right, Bottom.
constexpr std::array<EdgeLine, 4> kEdgeLines = {{
    {0, 0, kWidth, 0},
    {0, 0, 0, kHeight},
    {kWidth, 0, kWidth, kHeight},
    {0, kHeight, kWidth, kHeight},
}};

// The corners in the order the border meets them walking from the left
// exit away from the cone (towards decreasing directions), by the exit's
// edge.
constexpr std::array<std::array<Corner, 4>, 4> kConeWalk = {{
    {TopLeft, BottomLeft, BottomRight, TopRight},  // Top
    {BottomLeft, BottomRight, TopRight, TopLeft},  // Left
    {TopRight, TopLeft, BottomLeft, BottomRight},  // Right
    {BottomRight, TopRight, TopLeft, BottomLeft},  // Bottom
}};

// The dark region is built in storage kept from frame to frame and handed
// over to the clip in exchange for the clip's, so drawing the darkness
// allocates nothing once both have grown. Only storage: every frame starts
// it empty.
Region& DarkRegionStorage() {
    thread_local Region dark;
    return dark;
}

}  // namespace

Form1::ScreenExit Form1::FindScreenExit(const PlanePoint& eye, const PlanePoint& q, RayOrder order, ExitRule rule,
                                        double direction) const {
    const PlanePoint& first = order == RayOrder::EyeFirst ? eye : q;
    const PlanePoint& second = order == RayOrder::EyeFirst ? q : eye;
    ScreenExit exit;
    double nearest = 0;
    for (size_t k = 0; k < kEdgeLines.size(); ++k) {
        const EdgeLine& edge = kEdgeLines[k];
        const PlanePoint p = IntersectLines(first.X, first.Y, second.X, second.Y, edge.x1, edge.y1, edge.x2, edge.y2);
        const double toward = AngleTo(p.X, p.Y, eye.X, eye.Y);
        // The line meets the edges behind the eye too; those lie about 180
        // degrees off. A cone ray's whole degree leaves half a degree to
        // spare. A shadow's end is not on a whole degree: cutting both to
        // whole degrees would lose the exit whenever float error puts them
        // on either side of one (rays along the diagonals), so the shadow
        // takes anything within a degree.
        const bool ahead = rule == ExitRule::Cone ? IntFloor(toward + 0.5) == direction
                                                  : AngleDifference(toward, direction) < 1;
        if (!ahead) continue;
        // Through a corner the first edge in the order keeps the exit.
        const double d = Distance(p.X, p.Y, eye.X, eye.Y);
        if (!exit.Found || d < nearest) {
            exit = ScreenExit{true, p, static_cast<ScreenEdge>(k)};
            nearest = d;
        }
    }
    return exit;
}

void Form1::BuildDarkRegion(Region& dark) const {
    const Creature& p = Player;
    const PlanePoint eye{p.EyeX - CameraX, p.EyeY - CameraY};
    dark.Clear();
    if (p.Hp >= 1) {
        // The polygon eye, left exit, corners outside the cone, right exit
        // is the view outside the cone.
        PointList cone;
        cone.Add(eye);
        auto ray = [&](Long direction) {
            const PlanePoint q{eye.X + 10 * CosDeg(direction), eye.Y + 10 * SinDeg(direction)};
            return FindScreenExit(eye, q, RayOrder::EyeFirst, ExitRule::Cone, direction);
        };
        const ScreenExit left = ray(Mod(ToLong(p.GazeAngle - p.ViewCone / 2 + 360), 360));
        const ScreenExit right = ray(Mod(ToLong(p.GazeAngle + p.ViewCone / 2 + 360), 360));
        double leftDir = 0;
        double rightDir = 0;
        if (left.Found) {
            cone.Add(left.Point);
            leftDir = AngleTo(left.Point.X, left.Point.Y, eye.X, eye.Y);
        }
        if (right.Found) rightDir = AngleTo(right.Point.X, right.Point.Y, eye.X, eye.Y);
        if (left.Found) {
            double width = rightDir - leftDir;
            if (width < 0) width += 360;
            const double middle = leftDir + width / 2;
            for (Corner c : kConeWalk[static_cast<size_t>(left.Edge)]) {
                const PlanePoint& corner = kCorners[static_cast<size_t>(c)];
                const bool inside = AngleDifference(AngleTo(corner.X, corner.Y, eye.X, eye.Y), middle) < width / 2;
                // A corner the exit or the previous corner lies on is not repeated.
                const RegionPoint& last = cone.Last();
                if (!inside && DistanceLong(ToLong(corner.X), ToLong(corner.Y), last.x, last.y) > 2) cone.Add(corner);
            }
        }
        if (right.Found) cone.Add(right.Point);
        dark.AddPolygon(cone.points.data(), cone.count);
    } else {
        // Dead, the player sees everywhere but behind walls; this covers
        // at most the top-left pixel.
        const RegionPoint corner[3] = {{0, 0}, {1, 1}, {1, 0}};
        dark.AddPolygon(corner, 3);
    }
    AddWallShadows(dark);
}

void Form1::DrawDarkness() {
    const Creature& p = Player;
    Region& dark = DarkRegionStorage();
    BuildDarkRegion(dark);
    SelectClip(PicZ, std::move(dark));
    const Surface& darkness = BuiltInPicture(PictureControl::PicH, 5);
    if (static_cast<double>(p.HpMax) / 4 > p.Hp) {
        // Badly hurt, the darkness thins and pulses over 100 frames; the
        // fewer hit points, the more of the hidden world shows through.
        double alpha = static_cast<double>(p.Hp) / p.HpMax * 200 / 10 * std::abs(50 - Mod(FrameCounter, 100)) + 200;
        AlphaBlend(PicZ, 0, 0, 640, 480, darkness, 0, 0, ToLong(Clamp(alpha, 254, 200)));
    } else {
        BitBlt(PicZ, 0, 0, 640, 480, darkness, 0, 0, RasterOp::Copy);
    }
    // The whole view: the 640 x 480 play surface itself.
    SelectClip(PicZ, nullptr);
}

Long Form1::CountDarkPixels() const {
    thread_local Region dark;
    BuildDarkRegion(dark);
    // The darkness lies over the view from its corner, as far as both reach.
    const Surface& darkness = BuiltInPicture(PictureControl::PicH, 5);
    const int32_t width = std::min({PicZ.Width(), darkness.Width(), 640});
    const int32_t height = std::min({PicZ.Height(), darkness.Height(), 480});
    Long n = 0;
    for (int32_t y = std::max(dark.Top(), 0); y < std::min(dark.Bottom(), height); ++y) {
        for (const Region::Span& s : dark.Row(y)) n += std::max(0, std::min(s.second, width) - std::max(s.first, 0));
    }
    return n;
}

}  // namespace vemi
