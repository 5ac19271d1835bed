// Wall shadows: every sight-blocking segment in view that faces the cone
// darkens the area behind it, from the segment away from the eye to the
// border of the view. Rebuilt every drawn frame, so moving things cast
// moving shadows.
#include <algorithm>
#include <array>

#include "platform/core_raster.h"
#include "render/view_border.h"
#include "shell/form1.h"

namespace vemi {

namespace {

using view_border::BottomLeft;
using view_border::BottomRight;
using view_border::Corner;
using view_border::kCorners;
using view_border::PointList;
using view_border::TopLeft;
using view_border::TopRight;

// The corners tested for a shadow, by the edge of A's exit (Top, Left,
// Right, Bottom) and the walk towards B's exit (decreasing, increasing
// directions). The three corners the walk meets after leaving the exit's
// edge come in the order it meets them; the corner behind it stands first
// or last.
constexpr std::array<std::array<std::array<Corner, 4>, 2>, 4> kShadowWalk = {{
    {{{TopLeft, BottomLeft, BottomRight, TopRight}, {TopLeft, TopRight, BottomRight, BottomLeft}}},
    {{{TopLeft, BottomLeft, BottomRight, TopRight}, {BottomLeft, TopLeft, TopRight, BottomRight}}},
    {{{TopRight, TopLeft, BottomLeft, BottomRight}, {TopRight, BottomRight, BottomLeft, TopLeft}}},
    {{{BottomRight, TopRight, TopLeft, BottomLeft}, {BottomRight, BottomLeft, TopLeft, TopRight}}},
}};

}  // namespace

void Form1::AddWallShadows(Region& darkRegion) const {
    const Creature& p = Player;
    const PlanePoint eye{p.EyeX - CameraX, p.EyeY - CameraY};
    const double gazeX = p.EyeX + 10 * CosDeg(p.GazeAngle);
    const double gazeY = p.EyeY + 10 * SinDeg(p.GazeAngle);
    // The cone widened by a degree on each side.
    const double half = p.ViewCone / 2 + 1;
    const Long first = std::max<Long>(SegmentFirst, 0);
    const Long last = std::min<Long>(SegmentLast, kSegmentListSize - 1);
    for (Long i = first; i <= last; ++i) {
        // Only the visibility pass decides: a one-frame segment, freed by
        // that pass, still shades the frame it was added for.
        const Segment& s = Segments[static_cast<size_t>(i)];
        if (s.Visible != 1) continue;

        // It faces the cone when an end lies in it, or when the gaze line
        // meets its line ahead of the eye no farther from A than B is.
        const PlanePoint g = IntersectLines(s.X1, s.Y1, s.X2, s.Y2, p.EyeX, p.EyeY, gazeX, gazeY);
        const double dA = AngleDifference(p.GazeAngle, AngleTo(s.X1, s.Y1, p.EyeX, p.EyeY));
        const double dB = AngleDifference(p.GazeAngle, AngleTo(s.X2, s.Y2, p.EyeX, p.EyeY));
        const double dG = AngleDifference(p.GazeAngle, AngleTo(g.X, g.Y, p.EyeX, p.EyeY));
        if (!(dA < half || dB < half ||
              (dG < half && Distance(g.X, g.Y, s.X1, s.Y1) <= Distance(s.X2, s.Y2, s.X1, s.Y1)))) {
            continue;
        }

        // B', A', the exit of A, the corners between the two rays, the exit of B.
        const PlanePoint a{s.X1 - CameraX, s.Y1 - CameraY};
        const PlanePoint b{s.X2 - CameraX, s.Y2 - CameraY};
        PointList shadow;
        shadow.Add(b);
        shadow.Add(a);
        const ScreenExit exitA = FindScreenExit(eye, a, RayOrder::PointFirst, ExitRule::Shadow,
                                                AngleTo(a.X, a.Y, eye.X, eye.Y));
        const ScreenExit exitB = FindScreenExit(eye, b, RayOrder::PointFirst, ExitRule::Shadow,
                                                AngleTo(b.X, b.Y, eye.X, eye.Y));
        if (exitA.Found) shadow.Add(exitA.Point);
        // Without both exits there is no sector between the rays to fill.
        if (exitA.Found && exitB.Found) {
            // The directions from the exits back to the eye; the shadow lies
            // opposite their middle.
            const double backA = AngleTo(eye.X, eye.Y, exitA.Point.X, exitA.Point.Y);
            double backB = AngleTo(eye.X, eye.Y, exitB.Point.X, exitB.Point.Y);
            const double w = AngleDifference(backA, backB);
            // Also brings backB to a tenth of a degree, as the rest uses it.
            const double middle = TurnToward(backA, backB, w / 2);
            const Long m = Mod(ToLong(middle), 360);
            const double reach = IntFloor((360 - AngleDifference(backA, backB)) / 2);
            const Long across = Mod(m + 90, 360);
            const bool decreasing = AngleDifference(across, backA) < AngleDifference(across, backB);
            for (Corner c : kShadowWalk[static_cast<size_t>(exitA.Edge)][decreasing ? 0 : 1]) {
                const PlanePoint& corner = kCorners[static_cast<size_t>(c)];
                if (AngleDifference(AngleTo(corner.X, corner.Y, eye.X, eye.Y), m) >= reach) shadow.Add(corner);
            }
        }
        if (exitB.Found) shadow.Add(exitB.Point);

        darkRegion.AddPolygon(shadow.points.data(), shadow.count);
    }
}

}  // namespace vemi
