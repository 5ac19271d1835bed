// A game object with the cell size set, for the floor tests.
#pragma once
#include <vector>

#include "tests/support/game_fixture.h"

namespace vemi::testing {

struct CellRect {
    Long x0, y0, x1, y1;  // inclusive
};

class GridTest : public GameTest {
protected:
    GridTest() { game->CellSize = 16; }

    void Fill(const CellRect& r, Long value) {
        for (Long x = r.x0; x <= r.x1; ++x)
            for (Long y = r.y0; y <= r.y1; ++y) game->SetMapCellUnclamped(0, x, y, value);
    }
    // A W x H floor of rock with the given open rectangles and its edge flags.
    void MakeFloor(Long w, Long h, const std::vector<CellRect>& open) {
        game->MapWidth[0] = w;
        game->MapHeight[0] = h;
        Fill({0, 0, w, h}, MapTile::Wall);
        for (const CellRect& r : open) Fill(r, MapTile::Open);
        game->BuildEdgeGrid();
    }
    std::vector<Segment> UsedSegments() const {
        std::vector<Segment> out;
        for (const Segment& s : game->Segments)
            if (s.Used == 1) out.push_back(s);
        return out;
    }
};

}  // namespace vemi::testing
