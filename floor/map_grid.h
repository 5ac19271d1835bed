// The terrain grid of a floor: five layers of 256 x 256 cells seen from the
// side, and the per-cell edge flags. Every read goes through Get, which
// answers Wall for a cell outside the grid, so a probe that reaches past the
// edge of the map stops there instead of reading beyond the array.
#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

#include "base/numeric.h"

namespace vemi {

// The cell values. A cell is solid when its value is above 2.
namespace MapTile {
inline constexpr Long Open = 0;
inline constexpr Long Wall = 3;
}  // namespace MapTile

class MapGrid {
public:
    static constexpr Long Layers = 5;
    static constexpr Long Size = 256;

    static bool Inside(Long x, Long y) { return x >= 0 && x < Size && y >= 0 && y < Size; }

    Long Get(Long layer, Long x, Long y) const {
        if (layer < 0 || layer >= Layers || !Inside(x, y)) return MapTile::Wall;
        return cells_[Index(layer, x, y)];
    }
    bool Solid(Long layer, Long x, Long y) const { return Get(layer, x, y) > 2; }

    // A store outside the grid is dropped.
    void Set(Long layer, Long x, Long y, Long value) {
        if (layer < 0 || layer >= Layers || !Inside(x, y)) return;
        cells_[Index(layer, x, y)] = value;
    }
    // Stores value into rows yFirst..yLast of column x; what lies outside
    // the grid is dropped.
    void SetColumn(Long layer, Long x, Long yFirst, Long yLast, Long value) {
        if (layer < 0 || layer >= Layers || x < 0 || x >= Size) return;
        if (yFirst < 0) yFirst = 0;
        if (yLast > Size - 1) yLast = Size - 1;
        if (yFirst > yLast) return;
        Long* column = &cells_[Index(layer, x, 0)];
        std::fill(column + yFirst, column + yLast + 1, value);
    }
    const std::vector<Long>& Cells() const { return cells_; }

private:
    static size_t Index(Long layer, Long x, Long y) {
        return (static_cast<size_t>(layer) * Size + static_cast<size_t>(x)) * Size + static_cast<size_t>(y);
    }
    std::vector<Long> cells_ = std::vector<Long>(static_cast<size_t>(Layers) * Size * Size, MapTile::Open);
};

// 1 = the cell is open or a wall facing open space; 0 = an enclosed wall.
// Outside the grid every cell counts as enclosed.
class EdgeFlags {
public:
    static constexpr Long Size = MapGrid::Size;

    Long Get(Long x, Long y) const { return MapGrid::Inside(x, y) ? flags_[Index(x, y)] : 0; }
    void Set(Long x, Long y, Long value) {
        if (MapGrid::Inside(x, y)) flags_[Index(x, y)] = value;
    }
    const std::vector<Long>& Flags() const { return flags_; }

private:
    static size_t Index(Long x, Long y) { return static_cast<size_t>(x) * Size + static_cast<size_t>(y); }
    std::vector<Long> flags_ = std::vector<Long>(static_cast<size_t>(Size) * Size, 0);
};

}  // namespace vemi
