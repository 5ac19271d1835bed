// The one way sprites reach the play surface: a cell of a sheet drawn as a
// masked sprite (mask ANDed in, then image ORed over it), and the cells of
// opaque tiles.
#pragma once
#include "platform/core_raster.h"
#include "platform/surface.h"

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

inline void DrawOpaqueCell(Surface& dst, int x, int y, int w, int h, const Surface& sheet, int sx, int sy) {
    if (!CellInside(sheet, sx, sy, w, h)) return;
    BitBlt(dst, x, y, w, h, sheet, sx, sy, RasterOp::Copy);
}

}  // namespace vemi
