// Raster operations on software surfaces: block transfers (copy, AND, OR),
// the colour-keyed copy, the constant-alpha blend, polygon clip regions and
// the drawing primitives. Every operation honours the destination's
// selected clip region and is clipped to both pictures: nothing ever reads
// or writes outside a surface.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "platform/surface.h"

namespace vemi {

struct RegionPoint {
    int32_t x = 0;
    int32_t y = 0;
};

// A set of pixels kept as sorted, disjoint spans per row. The rows share one
// flat store with the same number of span slots each (as many as the
// fullest row needs), so a region is a few blocks of memory however many
// rows it has, and emptying it keeps them for the next use.
class Region {
public:
    using Span = std::pair<int32_t, int32_t>;  // [first, second)

    Region() = default;
    // The polygon through count points (closed back to the first), filled
    // with the non-zero winding rule, sampled at pixel centres: a pixel is
    // inside when (x + 0.5, y + 0.5) is, so a rectangle covers
    // [left, right) x [top, bottom). Fewer than three points: empty.
    static Region FromPolygon(const RegionPoint* points, size_t count);
    static Region FromPolygon(const std::vector<RegionPoint>& points) {
        return FromPolygon(points.data(), points.size());
    }
    static Region FromRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
    // out = a united with b; out may be a or b. False when it could not be
    // built (out of memory).
    static bool Union(const Region& a, const Region& b, Region& out);
    // Unites the polygon (as FromPolygon makes it) into this region in
    // place: the pixels of Union with FromPolygon, without building the
    // polygon's region first.
    void AddPolygon(const RegionPoint* points, size_t count);
    // Makes the region empty; its storage stays for reuse.
    void Clear();

    bool Empty() const { return rows_ == 0; }
    bool Contains(int32_t x, int32_t y) const;
    // Spans of row y (empty outside the region's rows).
    std::span<const Span> Row(int32_t y) const {
        if (y < top_ || y - top_ >= rows_) return {};
        const size_t i = static_cast<size_t>(y - top_);
        return {spans_.data() + i * static_cast<size_t>(stride_), static_cast<size_t>(counts_[i])};
    }
    int32_t Top() const { return top_; }
    int32_t Bottom() const { return top_ + rows_; }
    // The same pixels (the layout of the storage does not count).
    bool operator==(const Region& other) const;

private:
    Span* RowSlots(int32_t index) { return spans_.data() + static_cast<size_t>(index) * static_cast<size_t>(stride_); }
    // Rows [top, bottom) exist, as empty rows where there were none.
    void CoverRows(int32_t top, int32_t bottom);
    // Unites s into row y, which exists.
    void InsertSpan(int32_t y, Span s);
    // Gives every row at least slots span slots.
    void Widen(int32_t slots);
    // Drops empty rows at both ends.
    void Trim();

    int32_t top_ = 0;
    int32_t rows_ = 0;
    int32_t stride_ = 0;  // span slots per row
    // Spans per row, and the rows' slots; both may hold more than rows_
    // rows' worth (storage kept from an earlier use).
    std::vector<int32_t> counts_;
    std::vector<Span> spans_;
};

// Selects a copy of region as the clip of the surface; null selects the
// whole surface.
void SelectClip(Surface& surface, const Region* region);
// Hands the region itself over as the clip; region is left holding the
// storage of the clip it replaces, to be reused.
void SelectClip(Surface& surface, Region&& region);

enum class RasterOp { Copy, And, Or };

// The w x h block of src at (sx, sy) combined onto dst at (x, y).
void BitBlt(Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy, RasterOp op);
// A masked sprite: the block of src at (maskX, maskY) ANDed onto dst, then
// the block at (imageX, imageY) ORed over it; the same pixels as those two
// BitBlt calls, done in one pass where that gives the same result.
void MaskedBlt(Surface& dst, int x, int y, int w, int h, const Surface& src, int maskX, int maskY, int imageX,
               int imageY);
// Covers the w x h block at (x, y) of dst with copies of the tw x th cell
// of tile at (sx, sy), laid edge to edge from (x, y): the same pixels as
// copying the cell to (x + i * tw, y + j * th) for every i, j inside the
// block, the copies on the right and bottom cut at its edges. Nothing when
// the cell does not lie wholly inside tile.
void TileBlt(Surface& dst, int x, int y, int w, int h, const Surface& tile, int sx, int sy, int tw, int th);
// A masked sprite cell prepared for drawing: per row, the steps of eight
// pixels (from the cell's left edge) that hold pixels the sprite changes,
// with their mask and image side by side. Rows and steps without any are
// left out: a pixel whose mask is all ones over a black image stays as it
// is; so does one whose mask is white (0x00FFFFFF) over a black image, on
// a surface whose top bytes are clear. A sprite that would leave out
// little keeps its rows whole, which draws faster. A sprite whose every
// other pixel has a black mask over an image with its top bit clear (as
// the built-in sheets' sprites) keeps its image alone, the top bit set on
// the pixels it leaves as they are: half the data to read, the same
// pixels. Only a cell kept whole with its mask needs nothing of the
// surface when it has white-masked pixels.
class SpriteCell {
public:
    SpriteCell() = default;
    // The w x h cell of src with its mask block at (maskX, maskY) and its
    // image block at (imageX, imageY), both wholly inside src (otherwise
    // the sprite is empty).
    SpriteCell(const Surface& src, int w, int h, int maskX, int maskY, int imageX, int imageY);
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    friend bool DrawSpriteCell(Surface& dst, int x, int y, const SpriteCell& sprite);
    struct Row {
        int32_t first;  // the first step
        int32_t steps;  // 0: nothing to draw
        uint32_t data;  // where its 8 * steps masks start; the images follow
    };
    // Rows next to each other with the same steps, their data one after
    // another: drawn as one block.
    struct Band {
        int32_t row, rows, first, steps;
        uint32_t data;
    };
    int width_ = 0;
    int height_ = 0;
    // Some pixel left out has a white mask: only right on a surface whose
    // top bytes are clear.
    bool leavesTopBytes_ = false;
    // No image pixel of a step has a bit in its top byte.
    bool imageTopClear_ = true;
    // Each pixel takes its image or keeps what is there: a step holds only
    // the image, with the top bit set where the pixel is kept.
    bool selects_ = false;
    std::vector<Row> rows_;
    std::vector<Band> bands_;
    std::vector<uint32_t> pixels_;
};

// Draws the sprite with its cell's corner at (x, y) on dst: the same pixels
// as MaskedBlt gives for the cell it was built from (its picture as it was
// then, and another surface than dst), clipped alike. False, drawing
// nothing, when leaving pixels out needs dst's top bytes clear and dst does
// not know them so: MaskedBlt must draw the cell then.
bool DrawSpriteCell(Surface& dst, int x, int y, const SpriteCell& sprite);

// The prepared cells of one picture, each built the first time it is
// asked for. The picture must not change while the cache is used: whoever
// owns the picture clears the cache when it does.
class SpriteCache {
public:
    // The prepared cell (as SpriteCell takes it); null when a block does not
    // lie wholly inside the picture.
    const SpriteCell* Cell(const Surface& picture, int w, int h, int maskX, int maskY, int imageX, int imageY) {
        const Key key{w, h, maskX, maskY, imageX, imageY};
        if (last_.cell != nullptr && last_.key == key) return last_.cell;
        return Find(picture, key);
    }
    void Clear();

private:
    struct Key {
        int32_t w, h, maskX, maskY, imageX, imageY;
        bool operator==(const Key&) const = default;
    };
    // The cell of key when it is not the one asked for last.
    const SpriteCell* Find(const Surface& picture, const Key& key);
    struct Slot {
        Key key{};
        const SpriteCell* cell = nullptr;  // null: empty
    };
    static size_t Hash(const Key& k);
    // The cell asked for last: sprites of a sheet often come in a row.
    Slot last_;
    // Open addressing, never more than half full.
    std::vector<Slot> slots_;
    std::vector<std::unique_ptr<SpriteCell>> cells_;
};

// Copies the block except the source pixels equal to key (no stretching).
void TransparentBlt(Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy, uint32_t key);
// Lays the block over dst with one constant source alpha (0..255):
// new = (alpha * src + (255 - alpha) * old) / 255 per channel, to nearest.
void AlphaBlend(Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy, int alpha);

// Primitives. Coordinates are reals rounded to the nearest pixel (halves to
// even), as the game passes them.
void SetPixel(Surface& dst, double x, double y, uint32_t colour);
// A one-pixel line with both end pixels drawn.
void DrawLine(Surface& dst, double x1, double y1, double x2, double y2, uint32_t colour);
// Box outline and filled box between two corners given in any order, both
// corners included.
void DrawBox(Surface& dst, double x1, double y1, double x2, double y2, uint32_t colour);
void FillBox(Surface& dst, double x1, double y1, double x2, double y2, uint32_t colour);
// A one-pixel circle outline.
void DrawCircle(Surface& dst, double cx, double cy, double radius, uint32_t colour);
// Sets every pixel inside the clip to the background colour.
void Clear(Surface& dst, uint32_t background);

// Calls f(x0, x1) for the visible parts [x0, x1) of row y between x0 and
// x1 of dst (the surface bounds and its clip). Used by the text output.
template <class F>
void ForEachVisibleSpan(const Surface& dst, int y, int x0, int x1, F&& f);

// --- implementation of the template ---
template <class F>
void ForEachVisibleSpan(const Surface& dst, int y, int x0, int x1, F&& f) {
    if (y < 0 || y >= dst.Height()) return;
    if (x0 < 0) x0 = 0;
    if (x1 > dst.Width()) x1 = dst.Width();
    if (x0 >= x1) return;
    const Region* clip = dst.Clip();
    if (clip == nullptr) {
        f(x0, x1);
        return;
    }
    for (const Region::Span& s : clip->Row(y)) {
        if (s.first >= x1) break;
        const int a = s.first > x0 ? s.first : x0;
        const int b = s.second < x1 ? s.second : x1;
        if (a < b) f(a, b);
    }
}

}  // namespace vemi
