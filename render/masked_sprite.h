// The one way sprites reach the play surface: a cell of a sheet drawn as a
// masked sprite (mask ANDed in, then image ORed over it), and the cells of
// opaque tiles. Built-in sheets draw their cells prepared to leave out
// what the sprite does not change, with the same result.
#pragma once
#include <cstdint>

#include "platform/core_raster.h"
#include "platform/surface.h"
#include "render/pictures.h"

namespace vemi {

// True when the w x h block at (x, y) lies wholly inside the picture. A
// cell that does not (a sheet that is missing, a column past its end) is
// not drawn at all rather than drawn in part.
inline bool CellInside(const Surface& sheet, int x, int y, int w, int h) {
    return w > 0 && h > 0 && x >= 0 && y >= 0 && static_cast<int64_t>(x) + w <= sheet.Width() &&
           static_cast<int64_t>(y) + h <= sheet.Height();
}

inline void DrawMaskedCell(Surface& dst, int x, int y, int w, int h, const Surface& sheet, int imageX, int imageY,
                           int maskX, int maskY) {
    if (!CellInside(sheet, imageX, imageY, w, h) || !CellInside(sheet, maskX, maskY, w, h)) return;
    MaskedBlt(dst, x, y, w, h, sheet, maskX, maskY, imageX, imageY);
}

// The same from a built-in sheet: drawn from the prepared cell where that
// gives the same pixels.
inline void DrawMaskedCell(Surface& dst, int x, int y, int w, int h, const SpriteSheet& sheet, int imageX, int imageY,
                           int maskX, int maskY) {
    const SpriteCell* cell = sheet.cells.Cell(sheet.picture, w, h, maskX, maskY, imageX, imageY);
    if (cell == nullptr) return;
    if (&dst == &sheet.picture || !DrawSpriteCell(dst, x, y, *cell)) {
        MaskedBlt(dst, x, y, w, h, sheet.picture, maskX, maskY, imageX, imageY);
    }
}

// The blocks of a sheet a masked cell is drawn from: its size and the
// corners of its image and of its mask.
struct CellBlocks {
    int w = 0;
    int h = 0;
    int imageX = 0;
    int imageY = 0;
    int maskX = 0;
    int maskY = 0;
};

inline void DrawMaskedCell(Surface& dst, int x, int y, const SpriteSheet& sheet, const CellBlocks& b) {
    DrawMaskedCell(dst, x, y, b.w, b.h, sheet, b.imageX, b.imageY, b.maskX, b.maskY);
}

// True when the cell drawn with its corner at (x, y) on a view of the size
// given puts pixels in it: both blocks lie in the sheet, and the cell
// overlaps the view.
inline bool CellShows(const Surface& sheet, const CellBlocks& b, int64_t x, int64_t y, int viewW, int viewH) {
    return CellInside(sheet, b.imageX, b.imageY, b.w, b.h) && CellInside(sheet, b.maskX, b.maskY, b.w, b.h) &&
           x < viewW && y < viewH && x + b.w > 0 && y + b.h > 0;
}

inline void DrawOpaqueCell(Surface& dst, int x, int y, int w, int h, const Surface& sheet, int sx, int sy) {
    if (!CellInside(sheet, sx, sy, w, h)) return;
    BitBlt(dst, x, y, w, h, sheet, sx, sy, RasterOp::Copy);
}

}  // namespace vemi
