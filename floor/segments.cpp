// The sight-blocking segments: the two adders, the range update and the
// builder that turns the walls of the map into segments.
#include <algorithm>
#include <cmath>
#include <ostream>

#include "shell/form1.h"

namespace vemi {

namespace {

struct CellPoint {
    Long x = 0;
    Long y = 0;
};

}  // namespace

namespace {

// The first free slot of list at or after from; the list's end when none.
std::vector<Segment>::iterator FirstFree(std::vector<Segment>& list, size_t from) {
    return std::find_if(list.begin() + static_cast<std::ptrdiff_t>(std::min(from, list.size())), list.end(),
                        [](const Segment& s) { return s.Used == 0; });
}

// Marks s used with its ends and form; a dynamic segment is upright or level
// within a tenth of a pixel, a wall's ends match exactly.
void FillSegment(Segment& s, double x1, double y1, double x2, double y2, double tolerance) {
    s.Used = 1;
    s.X1 = x1;
    s.Y1 = y1;
    s.X2 = x2;
    s.Y2 = y2;
    const bool vertical = tolerance > 0 ? std::fabs(x1 - x2) < tolerance : x1 == x2;
    const bool horizontal = tolerance > 0 ? std::fabs(y1 - y2) < tolerance : y1 == y2;
    if (vertical) {
        s.Form = SegmentForm::Vertical;
        s.Slope = 0;
        s.Intercept = x1;
    } else if (horizontal) {
        s.Form = SegmentForm::Horizontal;
        s.Slope = 0;
        s.Intercept = y1;
    } else {
        s.Form = SegmentForm::Sloped;
        s.Slope = (y1 - y2) / (x1 - x2);
        s.Intercept = y1 - s.Slope * x1;
    }
}

constexpr double kDynamicTolerance = 0.1;
constexpr double kExactEnds = 0;

}  // namespace

void Form1::AddSegment(double x1, double y1, double x2, double y2, Long life) {
    const auto free = FirstFree(Segments, SegmentBoundsOn ? static_cast<size_t>(SegmentFreeFrom) : 0);
    if (free == Segments.end()) {
        // The list keeps its cap; a lost segment is counted so that a floor
        // that overflows shows up in the state dump.
        ++SegmentsDropped;
        if (SegmentBoundsOn) SegmentFreeFrom = kSegmentListSize;
        return;
    }
    FillSegment(*free, x1, y1, x2, y2, kDynamicTolerance);
    free->Life = life;
    if (SegmentBoundsOn) {
        const Long k = static_cast<Long>(free - Segments.begin());
        SegmentFreeFrom = k + 1;
        SegmentUsedTo = std::max(SegmentUsedTo, k + 1);
    }
}

void Form1::AddStaticSegment(double x1, double y1, double x2, double y2) {
    if (BuildLayer < 0 || BuildLayer >= static_cast<Long>(WallSegments.size())) return;
    std::vector<Segment>& list = WallSegments[static_cast<size_t>(BuildLayer)];
    const auto free = FirstFree(list, 0);
    if (free == list.end()) {
        ++SegmentsDropped;
        return;
    }
    FillSegment(*free, x1, y1, x2, y2, kExactEnds);
}

void Form1::SetSegmentBounds(bool on) {
    SegmentBoundsOn = on;
    if (!on) return;
    SegmentFreeFrom = kSegmentListSize;
    SegmentUsedTo = 0;
    for (Long k = 0; k < kSegmentListSize; ++k) {
        if (Segments[static_cast<size_t>(k)].Used > 0) {
            SegmentUsedTo = k + 1;
        } else if (SegmentFreeFrom == kSegmentListSize) {
            SegmentFreeFrom = k;
        }
    }
}

void Form1::UpdateSegmentRange() {
    // With the bounds on, nothing is in use from SegmentUsedTo on.
    const Long end = SegmentBoundsOn ? std::min<Long>(SegmentUsedTo, kSegmentListSize) : kSegmentListSize;
    Long first = -1;
    for (Long k = 0; k < end; ++k) {
        if (Segments[static_cast<size_t>(k)].Used > 0) {
            first = k;
            break;
        }
    }
    if (first < 0) {
        if (SegmentBoundsOn) SegmentUsedTo = 0;
        return;  // nothing in use: the old range stays
    }
    Long last = end - 1;
    while (Segments[static_cast<size_t>(last)].Used <= 0) --last;
    if (SegmentBoundsOn) SegmentUsedTo = last + 1;
    SegmentFirst = first;
    SegmentLast = last;
}

void Form1::BuildWallSegments() {
    for (Segment& s : WallSegments[0]) s.Used = 0;
    for (Segment& s : Segments) s.Used = 0;
    // Nothing frees a slot while the lists fill: each search goes on from
    // the slot the last one took.
    size_t staticFrom = 0;

    // Clamped so that the hot key is safe whatever the map size holds.
    const Long w = std::clamp<Long>(MapWidth[0], 0, MapGrid::Size - 1);
    const Long h = std::clamp<Long>(MapHeight[0], 0, MapGrid::Size - 1);
    // The two questions the walks ask of a cell, answered once for the floor
    // rectangle (the walks never leave it).
    const size_t column = static_cast<size_t>(h) + 1;
    std::vector<uint8_t> sightCells(static_cast<size_t>(w + 1) * column);
    std::vector<uint8_t> wallCells(sightCells.size());
    for (Long x = 0; x <= w; ++x) {
        for (Long y = 0; y <= h; ++y) {
            const size_t i = static_cast<size_t>(x) * column + static_cast<size_t>(y);
            wallCells[i] = Map.Get(0, x, y) == MapTile::Wall;
            sightCells[i] = wallCells[i] && EdgeGrid.Get(x, y) == 1;
        }
    }
    auto at = [&](Long x, Long y) { return static_cast<size_t>(x) * column + static_cast<size_t>(y); };
    auto sight = [&](Long x, Long y) { return sightCells[at(x, y)] != 0; };
    auto notWall = [&](Long x, Long y) { return wallCells[at(x, y)] == 0; };
    auto centre = [&](Long c) { return static_cast<double>(CellSize) * c + CellSize / 2.0; };
    auto add = [&](CellPoint a, CellPoint b) {
        if (BuildLayer < 0 || BuildLayer >= static_cast<Long>(WallSegments.size())) return;
        std::vector<Segment>& list = WallSegments[static_cast<size_t>(BuildLayer)];
        const auto free = FirstFree(list, staticFrom);
        if (free == list.end()) {
            ++SegmentsDropped;
            staticFrom = list.size();
            return;
        }
        FillSegment(*free, centre(a.x), centre(a.y), centre(b.x), centre(b.y), kExactEnds);
        staticFrom = static_cast<size_t>(free - list.begin()) + 1;
    };

    // Straight runs: a run closed by a non-sight cell adds a segment when it
    // is two cells or longer; a run still open at the end of its line adds
    // nothing.
    for (Long y = 0; y <= h; ++y) {
        Long len = 0;
        CellPoint first;
        for (Long x = 0; x <= w; ++x) {
            if (sight(x, y)) {
                if (len == 0) first = {x, y};
                ++len;
            } else {
                if (len >= 2) add(first, {x - 1, y});
                len = 0;
            }
        }
    }
    for (Long x = 0; x <= w; ++x) {
        Long len = 0;
        CellPoint first;
        for (Long y = 0; y <= h; ++y) {
            if (sight(x, y)) {
                if (len == 0) first = {x, y};
                ++len;
            } else {
                if (len >= 2) add(first, {x, y - 1});
                len = 0;
            }
        }
    }

    // Diagonal runs follow a staircase of wall cells whose corners touch open
    // space; dx is -1 for the falling-left diagonals, +1 for falling-right.
    auto walkDiagonal = [&](Long x, Long y, Long dx) {
        bool open = false;
        Long len = 0;
        CellPoint first;
        CellPoint last;
        for (;;) {
            const bool hasNext = dx < 0 ? (x != 0 && y != h) : (x != w && y != h);
            const bool stepOpen = hasNext && (notWall(x + dx, y) || notWall(x, y + 1));
            const bool isSight = sight(x, y);
            if (!open) {
                if (isSight && hasNext && stepOpen) {
                    open = true;
                    first = {x, y};
                    last = first;
                    len = 1;
                }
            } else if (isSight) {
                ++len;
                last = {x, y};
                if (!hasNext) {
                    open = false;
                } else if (!stepOpen) {
                    add(first, last);
                    open = false;
                }
            } else {
                if (len >= 2) add(first, last);
                open = false;
            }
            if (!hasNext) break;
            x += dx;
            y += 1;
        }
    };
    for (Long i = 1; i <= w + h - 1; ++i) {
        const Long x = std::min(i, w);
        walkDiagonal(x, i - x, -1);
    }
    for (Long j = 1; j <= w + h - 1; ++j) {
        const Long m = std::min(j, w);
        walkDiagonal(w - m, j - m, 1);
    }

    // The static list is filled from slot 0 without gaps.
    size_t dynamicFrom = 0;
    for (const Segment& s : WallSegments[0]) {
        if (s.Used != 1) break;
        const auto free = FirstFree(Segments, dynamicFrom);
        if (free == Segments.end()) {
            ++SegmentsDropped;
            dynamicFrom = Segments.size();
            continue;
        }
        FillSegment(*free, s.X1, s.Y1, s.X2, s.Y2, kDynamicTolerance);
        free->Life = 0;
        dynamicFrom = static_cast<size_t>(free - Segments.begin()) + 1;
    }
    if (SegmentBoundsOn) {
        SegmentFreeFrom = static_cast<Long>(dynamicFrom);
        SegmentUsedTo = static_cast<Long>(dynamicFrom);
    }
    UpdateSegmentRange();
    UpdateHostileShotRange();
}

void Form1::AppendStateDump(std::ostream& out) const { out << "SegmentsDropped " << SegmentsDropped << "\n"; }

}  // namespace vemi
