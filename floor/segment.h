// Sight-blocking lines: the walls of the map and the one-frame lines that
// monsters, shots and floor items put across the player's line of sight.
#pragma once
#include "base/numeric.h"

namespace vemi {

namespace SegmentForm {
inline constexpr Long Vertical = 1;
inline constexpr Long Horizontal = 2;
inline constexpr Long Sloped = 3;
}  // namespace SegmentForm

struct Segment {
    Long Used = 0;
    Long Visible = 0;
    double X1 = 0;
    double Y1 = 0;
    double X2 = 0;
    double Y2 = 0;
    Long Form = 0;
    double Slope = 0;
    double Intercept = 0;
    Long Life = 0;  // dynamic list only; 0 = permanent
};

// Distance from a point to the nearest point of a segment, with the absolute
// x and y differences between the two points.
struct SegmentDistance {
    double Distance = 0;
    double DX = 0;
    double DY = 0;
};

inline constexpr int kSegmentListSize = 5000;

}  // namespace vemi
