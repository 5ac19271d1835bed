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

void Form1::AddSegment(double x1, double y1, double x2, double y2, Long life) {
    auto free = std::find_if(Segments.begin(), Segments.end(), [](const Segment& s) { return s.Used == 0; });
    if (free == Segments.end()) {
        // The list keeps its cap; a lost segment is counted so that a floor
        // that overflows shows up in the state dump.
        ++SegmentsDropped;
        return;
    }
    Segment& s = *free;
    s.Used = 1;
    s.X1 = x1;
    s.Y1 = y1;
    s.X2 = x2;
    s.Y2 = y2;
    s.Life = life;
    if (std::fabs(x1 - x2) < 0.1) {
        s.Form = SegmentForm::Vertical;
        s.Slope = 0;
        s.Intercept = x1;
    } else if (std::fabs(y1 - y2) < 0.1) {
        s.Form = SegmentForm::Horizontal;
        s.Slope = 0;
        s.Intercept = y1;
    } else {
        s.Form = SegmentForm::Sloped;
        s.Slope = (y1 - y2) / (x1 - x2);
        s.Intercept = y1 - s.Slope * x1;
    }
}

void Form1::AddStaticSegment(double x1, double y1, double x2, double y2) {
    if (BuildLayer < 0 || BuildLayer >= static_cast<Long>(WallSegments.size())) return;
    std::vector<Segment>& list = WallSegments[static_cast<size_t>(BuildLayer)];
    auto free = std::find_if(list.begin(), list.end(), [](const Segment& s) { return s.Used == 0; });
    if (free == list.end()) {
        ++SegmentsDropped;
        return;
    }
    Segment& s = *free;
    s.Used = 1;
    s.X1 = x1;
    s.Y1 = y1;
    s.X2 = x2;
    s.Y2 = y2;
    if (x1 == x2) {
        s.Form = SegmentForm::Vertical;
        s.Slope = 0;
        s.Intercept = x1;
    } else if (y1 == y2) {
        s.Form = SegmentForm::Horizontal;
        s.Slope = 0;
        s.Intercept = y1;
    } else {
        s.Form = SegmentForm::Sloped;
        s.Slope = (y1 - y2) / (x1 - x2);
        s.Intercept = y1 - s.Slope * x1;
    }
}

void Form1::UpdateSegmentRange() {
    Long first = -1;
    Long last = -1;
    for (Long k = 0; k < kSegmentListSize; ++k) {
        if (Segments[static_cast<size_t>(k)].Used > 0) {
            if (first < 0) first = k;
            last = k;
        }
    }
    if (first < 0) return;  // nothing in use: the old range stays
    SegmentFirst = first;
    SegmentLast = last;
}

void Form1::BuildWallSegments() {
    for (Segment& s : WallSegments[0]) s.Used = 0;
    for (Segment& s : Segments) s.Used = 0;

    // Clamped so that the hot key is safe whatever the map size holds.
    const Long w = std::clamp<Long>(MapWidth[0], 0, MapGrid::Size - 1);
    const Long h = std::clamp<Long>(MapHeight[0], 0, MapGrid::Size - 1);
    auto sight = [&](Long x, Long y) { return EdgeGrid.Get(x, y) == 1 && Map.Get(0, x, y) == MapTile::Wall; };
    auto notWall = [&](Long x, Long y) { return Map.Get(0, x, y) != MapTile::Wall; };
    auto centre = [&](Long c) { return static_cast<double>(CellSize) * c + CellSize / 2.0; };
    auto add = [&](CellPoint a, CellPoint b) { AddStaticSegment(centre(a.x), centre(a.y), centre(b.x), centre(b.y)); };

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
    for (const Segment& s : WallSegments[0]) {
        if (s.Used != 1) break;
        AddSegment(s.X1, s.Y1, s.X2, s.Y2, 0);
    }
    UpdateSegmentRange();
    UpdateHostileShotRange();
}

void Form1::AppendStateDump(std::ostream& out) const { out << "SegmentsDropped " << SegmentsDropped << "\n"; }

}  // namespace vemi
