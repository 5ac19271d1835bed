// Which segments shade this frame, their ageing, and the two geometry
// helpers that go with them.
#include <algorithm>
#include <cmath>

#include "shell/form1.h"

namespace vemi {

namespace {

constexpr double kViewWidth = 640;
constexpr double kViewHeight = 480;
// A segment passing this close to the eye would shade the whole screen.
constexpr double kEyeClearance = 7;

bool Between(double v, double a, double b) { return std::min(a, b) <= v && v <= std::max(a, b); }

}  // namespace

// Each used segment in SegmentFirst..SegmentLast is moved into view coordinates with the camera
// and marked visible by the first test that fits its shape. The eye-clearance check comes next,
// then the ageing. Visible is rewritten every frame, so a segment that leaves the view loses the
// flag on the next call.
void Form1::UpdateSegmentVisibility() {
    const Long first = std::max<Long>(SegmentFirst, 0);
    const Long last = std::min<Long>(SegmentLast, kSegmentListSize - 1);
    const double c = CellSize;
    // True when a point lies in the view or within one cell of any of its edges.
    auto near = [&](double sx, double sy) {
        return -c <= sx && sx <= kViewWidth + c && -c <= sy && sy <= kViewHeight + c;
    };
    for (Long k = first; k <= last; ++k) {
        Segment& s = Segments[static_cast<size_t>(k)];
        if (s.Used != 1) continue;
        const double sx1 = s.X1 - CameraX;
        const double sy1 = s.Y1 - CameraY;
        const double sx2 = s.X2 - CameraX;
        const double sy2 = s.Y2 - CameraY;
        if (near(sx1, sy1) || near(sx2, sy2)) {
            s.Visible = 1;
        } else if (s.Slope != 0) {
            // The four edges of the view: left, top, right, bottom.
            static constexpr double kEdges[4][4] = {{0, 0, 0, kViewHeight},
                                                    {0, 0, kViewWidth, 0},
                                                    {kViewWidth, 0, kViewWidth, kViewHeight},
                                                    {0, kViewHeight, kViewWidth, kViewHeight}};
            s.Visible = 0;
            for (const auto& e : kEdges) {
                // SegmentsCross shifts its reference arguments in place, so copies go in: edge
                // (e[0],e[1])-(e[2],e[3]) against the segment.
                double ax = e[2], ay = e[3], bx = sx1, by = sy1, cx = sx2, cy = sy2;
                if (SegmentsCross(e[0], e[1], ax, ay, bx, by, cx, cy) != 0) {
                    s.Visible = 1;
                    break;
                }
            }
        } else if (s.X1 == s.X2) {
            // The x must lie in the view, and the y span must reach into it. For example, sy1 =
            // -50 and sy2 = 600 pass, because the segment crosses the whole view.
            s.Visible = (0 <= sx1 && sx1 <= kViewWidth && (sy1 >= 0 || sy2 >= 0) &&
                         (sy1 <= kViewHeight || sy2 <= kViewHeight))
                            ? 1
                            : 0;
        } else {
            // Horizontal, or nearly vertical: only the first end's height counts.
            s.Visible = (0 <= sy1 && sy1 <= kViewHeight && (sx1 >= 0 || sx2 >= 0) &&
                         (sx1 <= kViewWidth || sx2 <= kViewWidth))
                            ? 1
                            : 0;
        }
        // Checked last, so it can clear a flag set by any of the tests above.
        if (s.Visible == 1 &&
            PointSegmentDistance(Player.EyeX, Player.EyeY, s.X1, s.Y1, s.X2, s.Y2).Distance < kEyeClearance) {
            s.Visible = 0;
        }
        // A life of 0 never changes. A larger one counts down each frame.
        if (s.Life > 0) {
            s.Life -= 1;
            // Freed now, but the flag stays for this frame's shadows.
            if (s.Life == 1) {
                s.Used = 0;
                // Pulls the free-slot hint back, so the next AddSegment search finds this slot
                // again.
                if (SegmentBoundsOn) SegmentFreeFrom = std::min(SegmentFreeFrom, k);
            }
        }
    }
}

// All points are shifted so that O is the origin. k1 and k2 with the same nonzero sign mean B and
// C lie on one side of the line OA, so there is no crossing. Otherwise f/e is where BC meets the
// line, measured along OA, and it must lie strictly between 0 and 1. Example: A=(0,480),
// B=(-10,100), C=(10,100) gives e=9600 and f=2000, so the result is -1.
Integer Form1::SegmentsCross(double ox, double oy, double& ax, double& ay, double& bx, double& by, double& cx,
                             double& cy) const {
    ax -= ox;
    ay -= oy;
    bx -= ox;
    by -= oy;
    cx -= ox;
    cy -= oy;
    const double k1 = ay * bx - by * ax;
    const double k2 = ay * cx - cy * ax;
    if (k1 * k2 > 0) return 0;
    const double dx = cx - bx;
    const double dy = cy - by;
    const double e = dx * ay - dy * ax;
    const double f = dx * by - dy * bx;
    const bool cross = e > 0 ? (0 < f && f < e) : (e < f && f < 0);
    return cross ? -1 : 0;
}

SegmentDistance Form1::PointSegmentDistance(double px, double py, double x1, double y1, double x2, double y2) const {
    // Both ends within a pixel of each other: the segment is treated as its first end.
    if (std::fabs(x1 - x2) < 1 && std::fabs(y1 - y2) < 1) {
        return {Distance(x1, y1, px, py), std::fabs(x1 - px), std::fabs(y1 - py)};
    }
    double fx;
    double fy;
    bool onSegment;
    if (std::fabs(x1 - x2) < 1) {
        fx = x1;
        fy = py;
        onSegment = Between(py, y1, y2);
    } else if (std::fabs(y1 - y2) < 1) {
        fx = px;
        fy = y1;
        onSegment = Between(px, x1, x2);
    } else {
        // The foot of the perpendicular from the point.
        const double m = (y1 - y2) / (x1 - x2);
        const double b1 = y1 - m * x1;
        // m is nonzero here, since the y ends differ by at least a pixel, so the perpendicular
        // slope is finite.
        const double n = -1 / m;
        const double b2 = py - n * px;
        // Where y = m·x + b1 meets y = n·x + b2.
        fx = -(b1 - b2) / (m - n);
        fy = n * fx + b2;
        onSegment = Between(fx, x1, x2);
    }
    // Otherwise the nearer end answers.
    if (onSegment) return {Distance(px, py, fx, fy), std::fabs(fx - px), std::fabs(fy - py)};
    const double d1 = Distance(px, py, x1, y1);
    const double d2 = Distance(px, py, x2, y2);
    if (d1 < d2) return {d1, std::fabs(x1 - px), std::fabs(y1 - py)};
    return {d2, std::fabs(x2 - px), std::fabs(y2 - py)};
}

}  // namespace vemi
