// The border of the 640 x 480 view that the cone and the wall shadows reach
// out to: its four edge lines and its corners, in screen pixels.
#pragma once
#include <array>

#include "platform/core_raster.h"
#include "shell/form1.h"

namespace vemi::view_border {

inline constexpr double kWidth = 640;
inline constexpr double kHeight = 480;

enum Corner { TopLeft, TopRight, BottomLeft, BottomRight };

inline constexpr std::array<PlanePoint, 4> kCorners = {PlanePoint{0, 0}, PlanePoint{kWidth, 0}, PlanePoint{0, kHeight},
                                                       PlanePoint{kWidth, kHeight}};

// A polygon vertex: the point rounded to whole pixels, halves to even.
inline RegionPoint Vertex(const PlanePoint& p) { return RegionPoint{ToLong(p.X), ToLong(p.Y)}; }

// The polygons of one frame: the cone has at most 7 points, a shadow 8.
struct PointList {
    std::array<RegionPoint, 8> points{};
    size_t count = 0;
    void Add(const RegionPoint& p) {
        if (count < points.size()) points[count++] = p;
    }
    void Add(const PlanePoint& p) { Add(Vertex(p)); }
    const RegionPoint& Last() const { return points[count - 1]; }
};

}  // namespace vemi::view_border
