// Random table, clamps, angles and geometry helpers.
#include <cmath>

#include "shell/form1.h"

namespace vemi {

namespace {
// pi / 180 as the game has always computed it (3.14159265358979 / 180),
// not the nearest double to pi / 180: angles depend on the exact value.
constexpr double kDegree = 0.017453292519943278;
}  // namespace

void Form1::FillRandomTable(Long count) {
    if (RandomTable.size() < 100000) RandomTable.resize(100000, 0.0);
    for (Long i = 0; i < count && i < 100000; ++i)
        RandomTable[static_cast<size_t>(i)] = platform.system.NextSystemRandom();
}

double Form1::NextRandom() {
    if (RandomTable.size() < 100000) RandomTable.resize(100000, 0.0);
    RandomIndex = (RandomIndex >= 99999 || RandomIndex < 0) ? 0 : RandomIndex + 1;
    return RandomTable[static_cast<size_t>(RandomIndex)];
}

double Form1::ClampToRange(double value, double lo, double hi) const {
    if (!(value >= lo)) return lo;
    if (value > hi) return hi;
    return value;
}

Long Form1::ClampLongToRange(Long value, Long lo, Long hi) const {
    if (value < lo) return lo;
    if (value > hi) return hi;
    return value;
}

double Form1::NormalizeAngle(double angle) const {
    const Long n = ToLong(angle * 10);
    const Long m = Mod(static_cast<int64_t>(Mod(n, 3600)) + 3600, 3600);
    return m / 10.0;
}

double Form1::AngleDifference(double a, double b) const {
    if (a >= b) {
        const double d = a - b;
        return d < 180 ? d : 360 - a + b;
    }
    const double d = b - a;
    return d < 180 ? d : 360 - b + a;
}

double Form1::TurnToward(double current, double& target, double step) const {
    target = NormalizeAngle(target);
    const double d = std::fabs(target - current);
    // The second test catches the wrap at 0/360. For example, current 359, target 1 and step 5
    // give d = 358, which is above 355, so the target is returned.
    if (d < step || d > 360 - step) return target;
    double result;
    if (target >= current) {
        result = (target - current <= 180) ? current + step : current - step;
    } else {
        result = (current - target > 180) ? current + step : current - step;
    }
    // In both branches the step goes the short way round. For example, current 350, target 10 and
    // step 5: the target is below, but current - target = 340 > 180, so the step adds 5 and the
    // result is 355.
    return NormalizeAngle(result);
}

double Form1::AngleTo(double x, double y, double fromX, double fromY) const {
    const double dx = x - fromX;
    const double dy = y - fromY;
    double r;
    // An axis-aligned offset gets a fixed angle, which also keeps dy / dx away from a zero
    // divisor.
    if (dx == 0 || dy == 0) {
        // One case per direction as the rule lists them; "right" and "the
        // same point" both give 0.
        if (x < fromX) {
            r = 180;
        } else if (x > fromX) {  // NOLINT(bugprone-branch-clone)
            r = 0;
        } else if (y < fromY) {
            r = 270;
        } else if (y > fromY) {
            r = 90;
        } else {
            r = 0;
        }
    } else {
        // atan only covers -90..90 degrees, so a point to the left gets 180 added. For example, dx
        // = -1 and dy = -1 give 45 + 180 = 225.
        const double a = std::atan(dy / dx) / kDegree;
        r = dx > 0 ? a : a + 180;
    }
    // Negative results are brought above 0, and the next loop keeps r at or below 360. For
    // example, dx = 1 and dy = -1 give -45, which becomes 315.
    if (r < 0) {
        while (!(r > 0)) r += 360;
    }
    while (r > 360) r -= 360;
    return r;
}

double Form1::Distance(double x1, double y1, double x2, double y2) const {
    return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
}

double Form1::DistanceLong(Long x1, Long y1, Long x2, Long y2) const {
    // The differences are 32-bit; wider arithmetic keeps an overflow from
    // ending the program.
    const double dx = static_cast<double>(static_cast<int64_t>(x1) - x2);
    const double dy = static_cast<double>(static_cast<int64_t>(y1) - y2);
    return std::sqrt(dx * dx + dy * dy);
}

// The two lines run through the two point pairs. A line within 0.1 of level in x is treated as
// vertical, and one within 0.1 in y as horizontal with slope 0. Two vertical lines, two horizontal
// lines or equal slopes return a default PlanePoint.
PlanePoint Form1::IntersectLines(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                                 double y4) const {
    struct Line {
        bool vertical = false;
        bool horizontal = false;
        double m = 0;
        double c = 0;
    };
    auto classify = [](double ax, double ay, double bx, double by) {
        Line l;
        if (std::fabs(ax - bx) < 0.1) {
            l.vertical = true;
        } else if (std::fabs(ay - by) < 0.1) {
            l.horizontal = true;
            l.c = ay;
        } else {
            l.m = (ay - by) / (ax - bx);
            l.c = ay - l.m * ax;
        }
        return l;
    };
    const Line l1 = classify(x1, y1, x2, y2);
    const Line l2 = classify(x3, y3, x4, y4);
    PlanePoint p;
    // A vertical line crossing a horizontal one still works below: the horizontal line's slope is
    // 0, so Y becomes its c.
    if ((l1.vertical && l2.vertical) || (l1.horizontal && l2.horizontal)) return p;
    if (l1.vertical) {
        p.X = x1;
        p.Y = l2.m * x1 + l2.c;
        return p;
    }
    if (l2.vertical) {
        p.X = x3;
        p.Y = l1.m * x3 + l1.c;
        return p;
    }
    if (l1.m == l2.m) return p;
    // This solves m1 x + c1 = m2 x + c2. For example, y = x against y = 5 gives X = 5 and Y = 5.
    p.X = -(l1.c - l2.c) / (l1.m - l2.m);
    p.Y = l2.m * p.X + l2.c;
    return p;
}

void Form1::BuildTrigTables() {
    for (int i = 0; i <= 3600; ++i) {
        // Entry i holds i / 10 degrees, so the loop writes 3601 entries covering 0.0 through
        // 360.0.
        const double rad = (i / 10.0) * kDegree;
        CosTable[static_cast<size_t>(i)] = std::cos(rad);
        SinTable[static_cast<size_t>(i)] = std::sin(rad);
    }
}

}  // namespace vemi
