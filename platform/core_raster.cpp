#include "platform/core_raster.h"

#include <algorithm>
#include <cmath>
#include <new>

// The sprite loops are worth wider vectors where the machine has them;
// integer AND/OR give the same pixels on every path.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define VEMI_WIDE_VECTORS __attribute__((target_clones("avx2", "default")))
#else
#define VEMI_WIDE_VECTORS
#endif

namespace vemi {

namespace {

// Regions are built only inside this range: far beyond any picture, small
// enough that a stray coordinate cannot make a region huge.
constexpr int32_t kRegionLimit = 1 << 15;

// Real coordinate to a pixel: nearest, halves to even; NaN and huge values
// saturate so the integer arithmetic below never overflows.
int32_t Px(double v) {
    if (std::isnan(v)) return 0;
    const double r = std::nearbyint(v);
    if (r > 1073741824.0) return 1073741824;
    if (r < -1073741824.0) return -1073741824;
    return static_cast<int32_t>(r);
}

const std::vector<Region::Span>& EmptyRow() {
    static const std::vector<Region::Span> empty;
    return empty;
}

// Sorted span list of the union of two sorted span lists.
std::vector<Region::Span> MergeRows(const std::vector<Region::Span>& a, const std::vector<Region::Span>& b) {
    std::vector<Region::Span> out;
    out.reserve(a.size() + b.size());
    size_t i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
        const Region::Span& s = (j >= b.size() || (i < a.size() && a[i].first <= b[j].first)) ? a[i++] : b[j++];
        if (!out.empty() && s.first <= out.back().second) {
            out.back().second = std::max(out.back().second, s.second);
        } else {
            out.push_back(s);
        }
    }
    return out;
}

bool ContainsPixel(const Surface& s, int x, int y) {
    if (!s.Contains(x, y)) return false;
    const Region* clip = s.Clip();
    return clip == nullptr || clip->Contains(x, y);
}

void PutPixel(Surface& s, int64_t x, int64_t y, uint32_t colour) {
    if (x < 0 || y < 0 || x >= s.Width() || y >= s.Height()) return;
    const int xi = static_cast<int>(x);
    const int yi = static_cast<int>(y);
    if (ContainsPixel(s, xi, yi)) s.At(xi, yi) = colour;
}

// The part of a w x h transfer that lies inside both pictures: offsets
// [i0, i1) x [j0, j1) from the block's corner.
struct BlockRange {
    int i0, i1, j0, j1;
};

bool ClipBlock(const Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy, BlockRange& r) {
    if (w <= 0 || h <= 0) return false;
    const int64_t i0 = std::max<int64_t>(0, std::max(-static_cast<int64_t>(x), -static_cast<int64_t>(sx)));
    const int64_t i1 = std::min<int64_t>(
        w, std::min(static_cast<int64_t>(dst.Width()) - x, static_cast<int64_t>(src.Width()) - sx));
    const int64_t j0 = std::max<int64_t>(0, std::max(-static_cast<int64_t>(y), -static_cast<int64_t>(sy)));
    const int64_t j1 = std::min<int64_t>(
        h, std::min(static_cast<int64_t>(dst.Height()) - y, static_cast<int64_t>(src.Height()) - sy));
    if (i0 >= i1 || j0 >= j1) return false;
    r = BlockRange{static_cast<int>(i0), static_cast<int>(i1), static_cast<int>(j0), static_cast<int>(j1)};
    return true;
}

// Calls f(j, i0, i1) for the visible runs [i0, i1) of block row j, as
// offsets from the block's corner (x, y) on dst, within the range r (already
// inside dst) and the clip of dst. Runs come top to bottom, left to right.
template <class F>
void ForEachBlockRun(const Surface& dst, int x, int y, const BlockRange& r, F&& f) {
    const Region* clip = dst.Clip();
    if (clip == nullptr) {
        // Whole rows: the common case of sprites on an unclipped surface.
        for (int j = r.j0; j < r.j1; ++j) f(j, r.i0, r.i1);
        return;
    }
    // Only the rows the clip has spans on.
    const int64_t jFirst = std::max<int64_t>(r.j0, static_cast<int64_t>(clip->Top()) - y);
    const int64_t jLast = std::min<int64_t>(r.j1, static_cast<int64_t>(clip->Bottom()) - y);
    const int x0 = x + r.i0;
    const int x1 = x + r.i1;
    for (int j = static_cast<int>(jFirst); j < jLast; ++j) {
        for (const Region::Span& s : clip->Row(y + j)) {
            if (s.first >= x1) break;
            const int a = s.first > x0 ? s.first : x0;
            const int b = s.second < x1 ? s.second : x1;
            if (a < b) f(j, a - x, b - x);
        }
    }
}

// Runs f(dstRow, srcRow, n) over the visible runs of a transfer, with
// pointers to the first pixel of each run.
template <class F>
void ForEachBlockSpan(Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy, F&& f) {
    BlockRange r{};
    if (!ClipBlock(dst, x, y, w, h, src, sx, sy, r)) return;
    uint32_t* const dBase = dst.Pixels().data();
    const uint32_t* const sBase = src.Pixels().data();
    const std::ptrdiff_t dStride = dst.Width();
    const std::ptrdiff_t sStride = src.Width();
    // Offsets of the block's corner; may lie outside a picture, but every
    // pointer formed below lies inside it.
    const std::ptrdiff_t dCorner = static_cast<std::ptrdiff_t>(y) * dStride + x;
    const std::ptrdiff_t sCorner = static_cast<std::ptrdiff_t>(sy) * sStride + sx;
    ForEachBlockRun(dst, x, y, r, [&](int j, int i0, int i1) {
        f(dBase + (dCorner + j * dStride + i0), sBase + (sCorner + j * sStride + i0), i1 - i0);
    });
}

// Runs f(dstPixel, srcPixel) over the visible part of a transfer.
template <class F>
void ForEachBlockPixel(Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy, F&& f) {
    ForEachBlockSpan(dst, x, y, w, h, src, sx, sy, [&](uint32_t* d, const uint32_t* s, int n) {
        for (int k = 0; k < n; ++k) f(d[k], s[k]);
    });
}

void HorizontalRun(Surface& dst, int64_t x0, int64_t x1, int64_t y, uint32_t colour) {
    // [x0, x1] inclusive
    if (y < 0 || y >= dst.Height()) return;
    const int64_t a = std::max<int64_t>(x0, 0);
    const int64_t b = std::min<int64_t>(x1 + 1, dst.Width());
    if (a >= b) return;
    const int yi = static_cast<int>(y);
    ForEachVisibleSpan(dst, yi, static_cast<int>(a), static_cast<int>(b),
                       [&](int p, int q) { std::fill(&dst.At(p, yi), &dst.At(p, yi) + (q - p), colour); });
}

// A polygon filled with the non-zero winding rule, sampled at pixel
// centres, row by row.
class PolygonScan {
public:
    PolygonScan(const RegionPoint* points, size_t count) {
        if (points == nullptr || count < 3) return;
        edges_.reserve(count);
        int64_t ymin = points[0].y;
        int64_t ymax = points[0].y;
        for (size_t i = 0; i < count; ++i) {
            const RegionPoint& p = points[i];
            const RegionPoint& q = points[(i + 1) % count];
            ymin = std::min<int64_t>(ymin, p.y);
            ymax = std::max<int64_t>(ymax, p.y);
            if (p.y == q.y) continue;
            edges_.push_back(Edge{static_cast<double>(p.x), static_cast<double>(p.y), static_cast<double>(q.x),
                                  static_cast<double>(q.y), q.y > p.y ? 1 : -1});
        }
        top_ = static_cast<int32_t>(std::max<int64_t>(ymin, -kRegionLimit));
        bottom_ = static_cast<int32_t>(std::min<int64_t>(ymax, kRegionLimit));
    }
    // No row to scan.
    bool Empty() const { return top_ >= bottom_; }
    int32_t Top() const { return top_; }
    int32_t Bottom() const { return bottom_; }

    // Calls f(y, span) for the spans of each row, top to bottom and left
    // to right; neighbouring spans of a row may touch.
    template <class F>
    void ForEachSpan(F&& f) const {
        std::vector<std::pair<double, int>> crossings;
        crossings.reserve(edges_.size());
        for (int32_t y = top_; y < bottom_; ++y) {
            const double yc = static_cast<double>(y) + 0.5;
            crossings.clear();
            for (const Edge& e : edges_) {
                const double lo = std::min(e.y0, e.y1);
                const double hi = std::max(e.y0, e.y1);
                if (yc < lo || yc >= hi) continue;
                crossings.emplace_back(e.x0 + (yc - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0), e.dir);
            }
            std::sort(crossings.begin(), crossings.end());
            int winding = 0;
            double start = 0;
            for (const auto& [x, dir] : crossings) {
                const int before = winding;
                winding += dir;
                if (before == 0 && winding != 0) start = x;
                if (before != 0 && winding == 0) {
                    // Pixels whose centre lies in [start, x).
                    const double a = std::clamp(std::ceil(start - 0.5), -double(kRegionLimit), double(kRegionLimit));
                    const double b = std::clamp(std::ceil(x - 0.5), -double(kRegionLimit), double(kRegionLimit));
                    if (a < b) f(y, Region::Span{static_cast<int32_t>(a), static_cast<int32_t>(b)});
                }
            }
        }
    }

private:
    struct Edge {
        double x0, y0, x1, y1;
        int dir;
    };
    std::vector<Edge> edges_;
    int32_t top_ = 0;
    int32_t bottom_ = 0;
};

// Unites the span into a row of sorted spans that neither overlap nor touch.
void InsertSpan(std::vector<Region::Span>& row, Region::Span s) {
    // The first span that reaches s: it touches or overlaps s, or lies
    // entirely to its right.
    auto first = std::lower_bound(row.begin(), row.end(), s.first,
                                  [](const Region::Span& r, int32_t x) { return r.second < x; });
    auto last = first;
    while (last != row.end() && last->first <= s.second) {
        s.first = std::min(s.first, last->first);
        s.second = std::max(s.second, last->second);
        ++last;
    }
    if (first == last) {
        row.insert(first, s);
    } else {
        *first = s;
        row.erase(first + 1, last);
    }
}

}  // namespace

// --- Region ---

Region Region::FromPolygon(const RegionPoint* points, size_t count) {
    Region r;
    const PolygonScan scan(points, count);
    if (scan.Empty()) return r;
    r.top_ = scan.Top();
    r.rows_.resize(static_cast<size_t>(scan.Bottom() - scan.Top()));
    scan.ForEachSpan([&r](int32_t y, const Span& s) {
        std::vector<Span>& row = r.rows_[static_cast<size_t>(y - r.top_)];
        if (!row.empty() && s.first <= row.back().second) {
            row.back().second = std::max(row.back().second, s.second);
        } else {
            row.push_back(s);
        }
    });
    r.Trim();
    return r;
}

void Region::AddPolygon(const RegionPoint* points, size_t count) {
    const PolygonScan scan(points, count);
    if (scan.Empty()) return;
    CoverRows(scan.Top(), scan.Bottom());
    scan.ForEachSpan([this](int32_t y, const Span& s) { InsertSpan(rows_[static_cast<size_t>(y - top_)], s); });
    Trim();
}

void Region::CoverRows(int32_t top, int32_t bottom) {
    if (rows_.empty()) {
        top_ = top;
        rows_.resize(static_cast<size_t>(bottom - top));
        return;
    }
    if (top < top_) {
        rows_.insert(rows_.begin(), static_cast<size_t>(top_ - top), {});
        top_ = top;
    }
    if (bottom > Bottom()) rows_.resize(static_cast<size_t>(bottom - top_));
}

Region Region::FromRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    const RegionPoint pts[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    return FromPolygon(pts, 4);
}

bool Region::Union(const Region& a, const Region& b, Region& out) {
    try {
        if (&out == &a) {
            out.UniteWith(b);
        } else if (&out == &b) {
            out.UniteWith(a);
        } else {
            Region r = a;
            r.UniteWith(b);
            out = std::move(r);
        }
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

void Region::UniteWith(const Region& other) {
    if (other.Empty()) return;
    if (Empty()) {
        *this = other;
        return;
    }
    const int32_t top = std::min(top_, other.top_);
    const int32_t bottom = std::max(Bottom(), other.Bottom());
    if (top < top_) rows_.insert(rows_.begin(), static_cast<size_t>(top_ - top), {});
    top_ = top;
    rows_.resize(static_cast<size_t>(bottom - top));
    for (int32_t y = other.top_; y < other.Bottom(); ++y) {
        const std::vector<Span>& theirs = other.Row(y);
        if (theirs.empty()) continue;
        std::vector<Span>& mine = rows_[static_cast<size_t>(y - top_)];
        if (mine.empty()) {
            mine = theirs;
        } else {
            mine = MergeRows(mine, theirs);
        }
    }
}

bool Region::Contains(int32_t x, int32_t y) const {
    for (const Span& s : Row(y)) {
        if (x < s.first) return false;
        if (x < s.second) return true;
    }
    return false;
}

const std::vector<Region::Span>& Region::Row(int32_t y) const {
    if (y < top_ || y >= Bottom()) return EmptyRow();
    return rows_[static_cast<size_t>(y - top_)];
}

void Region::Trim() {
    size_t first = 0;
    while (first < rows_.size() && rows_[first].empty()) ++first;
    size_t last = rows_.size();
    while (last > first && rows_[last - 1].empty()) --last;
    if (first == last) {
        rows_.clear();
        top_ = 0;
        return;
    }
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(last), rows_.end());
    rows_.erase(rows_.begin(), rows_.begin() + static_cast<std::ptrdiff_t>(first));
    top_ += static_cast<int32_t>(first);
}

void SelectClip(Surface& surface, const Region* region) {
    surface.SetClip(region ? std::make_shared<const Region>(*region) : nullptr);
}

void SelectClip(Surface& surface, Region&& region) {
    surface.SetClip(std::make_shared<const Region>(std::move(region)));
}

// --- Block transfers ---

void BitBlt(Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy, RasterOp op) {
    switch (op) {
        case RasterOp::Copy:
            ForEachBlockPixel(dst, x, y, w, h, src, sx, sy, [](uint32_t& d, uint32_t s) { d = s; });
            break;
        case RasterOp::And:
            ForEachBlockPixel(dst, x, y, w, h, src, sx, sy, [](uint32_t& d, uint32_t s) { d &= s; });
            break;
        case RasterOp::Or:
            ForEachBlockPixel(dst, x, y, w, h, src, sx, sy, [](uint32_t& d, uint32_t s) { d |= s; });
            break;
    }
}

namespace {

// d = (d & mask) | image over n pixels.
inline void MaskRun(uint32_t* d, const uint32_t* m, const uint32_t* im, int n) {
    for (int k = 0; k < n; ++k) d[k] = (d[k] & m[k]) | im[k];
}

// The one-pass masked transfer over the range r of a block at (x, y) on
// dst, clipped by its clip region. maskCorner and imageCorner are the
// offsets in src of the two blocks' corners; they may lie outside src, so
// only the offsets of pixels in range are made into pointers.
VEMI_WIDE_VECTORS void MaskRows(Surface& dst, int x, int y, const BlockRange& r, const uint32_t* src,
                                std::ptrdiff_t srcStride, std::ptrdiff_t maskCorner, std::ptrdiff_t imageCorner) {
    uint32_t* const dBase = dst.Pixels().data();
    const std::ptrdiff_t dStride = dst.Width();
    const std::ptrdiff_t dCorner = static_cast<std::ptrdiff_t>(y) * dStride + x;
    ForEachBlockRun(dst, x, y, r, [&](int j, int a, int b) {
        MaskRun(dBase + (dCorner + j * dStride + a), src + (maskCorner + j * srcStride + a),
                src + (imageCorner + j * srcStride + a), b - a);
    });
}

}  // namespace

void MaskedBlt(Surface& dst, int x, int y, int w, int h, const Surface& src, int maskX, int maskY, int imageX,
               int imageY) {
    BlockRange maskRange{}, imageRange{};
    const bool maskVisible = ClipBlock(dst, x, y, w, h, src, maskX, maskY, maskRange);
    const bool imageVisible = ClipBlock(dst, x, y, w, h, src, imageX, imageY, imageRange);
    if (!maskVisible && !imageVisible) return;
    // One pass gives the same pixels as the two only when both touch the
    // same pixels and the image is not read from what the mask just wrote.
    if (&dst == &src || !maskVisible || !imageVisible || maskRange.i0 != imageRange.i0 ||
        maskRange.i1 != imageRange.i1 || maskRange.j0 != imageRange.j0 || maskRange.j1 != imageRange.j1) {
        BitBlt(dst, x, y, w, h, src, maskX, maskY, RasterOp::And);
        BitBlt(dst, x, y, w, h, src, imageX, imageY, RasterOp::Or);
        return;
    }
    const std::ptrdiff_t sStride = src.Width();
    MaskRows(dst, x, y, maskRange, src.Pixels().data(), sStride, static_cast<std::ptrdiff_t>(maskY) * sStride + maskX,
             static_cast<std::ptrdiff_t>(imageY) * sStride + imageX);
}

void TransparentBlt(Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy, uint32_t key) {
    ForEachBlockPixel(dst, x, y, w, h, src, sx, sy, [key](uint32_t& d, uint32_t s) {
        if (s != key) d = s;
    });
}

void AlphaBlend(Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy, int alpha) {
    const uint32_t a = static_cast<uint32_t>(std::clamp(alpha, 0, 255));
    const uint32_t rest = 255 - a;
    ForEachBlockPixel(dst, x, y, w, h, src, sx, sy, [a, rest](uint32_t& d, uint32_t s) {
        uint32_t out = 0;
        for (int shift = 0; shift <= 16; shift += 8) {
            const uint32_t sc = (s >> shift) & 0xFF;
            const uint32_t dc = (d >> shift) & 0xFF;
            out |= ((a * sc + rest * dc + 127) / 255) << shift;
        }
        d = out;
    });
}

// --- Primitives ---

void SetPixel(Surface& dst, double x, double y, uint32_t colour) { PutPixel(dst, Px(x), Px(y), colour); }

void DrawLine(Surface& dst, double x1, double y1, double x2, double y2, uint32_t colour) {
    int64_t xa = Px(x1), ya = Px(y1);
    const int64_t xb = Px(x2), yb = Px(y2);
    // Nothing to draw when the whole line lies beside the picture.
    if (std::max(xa, xb) < 0 || std::max(ya, yb) < 0 || std::min(xa, xb) >= dst.Width() ||
        std::min(ya, yb) >= dst.Height()) {
        return;
    }
    const int64_t dx = xb > xa ? xb - xa : xa - xb;
    const int64_t dy = -(yb > ya ? yb - ya : ya - yb);
    const int64_t stepX = xa < xb ? 1 : -1;
    const int64_t stepY = ya < yb ? 1 : -1;
    int64_t err = dx + dy;
    for (;;) {
        PutPixel(dst, xa, ya, colour);
        if (xa == xb && ya == yb) break;
        const int64_t e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            xa += stepX;
        }
        if (e2 <= dx) {
            err += dx;
            ya += stepY;
        }
    }
}

void DrawBox(Surface& dst, double x1, double y1, double x2, double y2, uint32_t colour) {
    const int64_t l = std::min(Px(x1), Px(x2)), r = std::max(Px(x1), Px(x2));
    const int64_t t = std::min(Px(y1), Px(y2)), b = std::max(Px(y1), Px(y2));
    HorizontalRun(dst, l, r, t, colour);
    HorizontalRun(dst, l, r, b, colour);
    const int64_t y0 = std::max<int64_t>(t + 1, 0);
    const int64_t y1e = std::min<int64_t>(b - 1, dst.Height() - 1);
    for (int64_t y = y0; y <= y1e; ++y) {
        PutPixel(dst, l, y, colour);
        PutPixel(dst, r, y, colour);
    }
}

void FillBox(Surface& dst, double x1, double y1, double x2, double y2, uint32_t colour) {
    const int64_t l = std::min(Px(x1), Px(x2)), r = std::max(Px(x1), Px(x2));
    const int64_t t = std::min(Px(y1), Px(y2)), b = std::max(Px(y1), Px(y2));
    const int64_t y0 = std::max<int64_t>(t, 0);
    const int64_t y1e = std::min<int64_t>(b, dst.Height() - 1);
    for (int64_t y = y0; y <= y1e; ++y) HorizontalRun(dst, l, r, y, colour);
}

void DrawCircle(Surface& dst, double cx, double cy, double radius, uint32_t colour) {
    const int64_t x0 = Px(cx), y0 = Px(cy), r = Px(radius);
    if (r < 0) return;
    if (x0 + r < 0 || y0 + r < 0 || x0 - r >= dst.Width() || y0 - r >= dst.Height()) return;
    // Midpoint circle, eight octants.
    int64_t x = r, y = 0, err = 1 - r;
    while (x >= y) {
        const int64_t pts[8][2] = {{x0 + x, y0 + y}, {x0 + y, y0 + x}, {x0 - y, y0 + x}, {x0 - x, y0 + y},
                                   {x0 - x, y0 - y}, {x0 - y, y0 - x}, {x0 + y, y0 - x}, {x0 + x, y0 - y}};
        for (const auto& p : pts) PutPixel(dst, p[0], p[1], colour);
        ++y;
        if (err < 0) {
            err += 2 * y + 1;
        } else {
            --x;
            err += 2 * (y - x) + 1;
        }
    }
}

void Clear(Surface& dst, uint32_t background) {
    for (int y = 0; y < dst.Height(); ++y) HorizontalRun(dst, 0, dst.Width() - 1, y, background);
}

}  // namespace vemi
