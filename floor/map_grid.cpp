// The map grid's writers, the edge flags and the title screen's map.
#include <algorithm>

#include "shell/form1.h"

namespace vemi {

void Form1::SetMapCell(Long layer, Long& x, Long& y, Long value) {
    // The clamped coordinates go back to the caller.
    x = std::clamp<Long>(x, 0, MapGrid::Size - 1);
    y = std::clamp<Long>(y, 0, MapGrid::Size - 1);
    Map.Set(layer, x, y, value);
}

void Form1::SetMapCellUnclamped(Long layer, Long x, Long y, Long value) { Map.Set(layer, x, y, value); }

void Form1::BuildEdgeGrid() {
    const Long w = std::clamp<Long>(MapWidth[0], 0, MapGrid::Size - 1);
    const Long h = std::clamp<Long>(MapHeight[0], 0, MapGrid::Size - 1);
    // Layer 0 as stored, column by column; every cell read lies inside it.
    const std::vector<Long>& cells = Map.Cells();
    auto wall = [&](Long x, Long y) {
        return cells[static_cast<size_t>(x) * MapGrid::Size + static_cast<size_t>(y)] == MapTile::Wall;
    };
    // Column by column too; each cell reads only the map.
    for (Long x = 0; x <= w; ++x) {
        for (Long y = 0; y <= h; ++y) {
            if (!wall(x, y)) {
                EdgeGrid.Set(x, y, 1);
                continue;
            }
            // The rectangle's own border counts as wall from inside. (All four
            // sides looked at, inside the rectangle: cheaper than a guess at
            // which decides.)
            const bool enclosed = ((y == 0) | wall(x, y == 0 ? y : y - 1)) & ((y == h) | wall(x, y == h ? y : y + 1)) &
                                  ((x == 0) | wall(x == 0 ? x : x - 1, y)) & ((x == w) | wall(x == w ? x : x + 1, y));
            EdgeGrid.Set(x, y, enclosed ? 0 : 1);
        }
    }
}

void Form1::BuildTitleMap() {
    Player.Hp = 10;
    Player.HpMax = 10;
    Player.ViewCone = 0;
    Player.X = 320.0;
    Player.Y = 240.0;
    MapWidth[0] = 40;
    MapHeight[0] = 30;
    for (Long x = 0; x <= 39; ++x) {
        for (Long y = 0; y <= 29; ++y) {
            SetMapCellUnclamped(0, x, y, MapTile::Wall);
            EdgeGrid.Set(x, y, 1);
        }
    }
    // A small hole round the centre of the view.
    for (Long x = 19; x <= 20; ++x) {
        for (Long y = 14; y <= 15; ++y) {
            SetMapCellUnclamped(0, x, y, MapTile::Open);
            EdgeGrid.Set(x, y, 0);
        }
    }
    BuildWallSegments();
    UpdateSegmentRange();
}

}  // namespace vemi
