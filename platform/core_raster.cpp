#include "platform/core_raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "base/numeric.h"

// The pixel loops are worth wider vectors where the machine has them;
// integer operations give the same pixels on every path.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define VEMI_WIDE_VECTORS __attribute__((target_clones("avx2", "default")))
#else
#define VEMI_WIDE_VECTORS
#endif

namespace vemi {

// Writing access for the operations below: the pixels, without forgetting
// whether their top bytes are clear; each operation says what it wrote.
struct RasterAccess {
    static uint32_t* Pixels(Surface& s) { return s.pixels_.data(); }
    // Pixels were written whose top bytes are clear when clear is.
    static void Wrote(Surface& s, bool clear) { s.topClear_ = s.topClear_ && clear; }
    // Every pixel was written, with top bytes clear when clear is.
    static void Covered(Surface& s, bool clear) { s.topClear_ = clear; }
};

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

// True when the colour has no bit set in its top byte.
bool TopClear(uint32_t colour) { return (colour >> 24) == 0; }

// v modulo m (m > 0), always in [0, m).
int64_t Mod64(int64_t v, int64_t m) {
    const int64_t r = v % m;
    return r < 0 ? r + m : r;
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
    if (!ContainsPixel(s, xi, yi)) return;
    RasterAccess::Pixels(
        s)[static_cast<size_t>(yi) * static_cast<size_t>(s.Width()) + static_cast<size_t>(xi)] = colour;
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
    uint32_t* const dBase = RasterAccess::Pixels(dst);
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
    uint32_t* const line = RasterAccess::Pixels(dst) + y * dst.Width();
    ForEachVisibleSpan(dst, yi, static_cast<int>(a), static_cast<int>(b),
                       [&](int p, int q) { std::fill(line + p, line + q, colour); });
}

// A polygon filled with the non-zero winding rule, sampled at pixel
// centres, row by row. The edges and the crossings live in storage kept
// between polygons, so scanning allocates nothing once it has grown.
class PolygonScan {
public:
    PolygonScan(const RegionPoint* points, size_t count) : scratch_(Scratch()) {
        scratch_.edges.clear();
        if (points == nullptr || count < 3) return;
        int64_t ymin = points[0].y;
        int64_t ymax = points[0].y;
        for (size_t i = 0; i < count; ++i) {
            ymin = std::min<int64_t>(ymin, points[i].y);
            ymax = std::max<int64_t>(ymax, points[i].y);
        }
        top_ = static_cast<int32_t>(std::max<int64_t>(ymin, -kRegionLimit));
        bottom_ = static_cast<int32_t>(std::min<int64_t>(ymax, kRegionLimit));
        for (size_t i = 0; i < count; ++i) {
            const RegionPoint& p = points[i];
            const RegionPoint& q = points[(i + 1) % count];
            if (p.y == q.y) continue;
            // A row's centre y + 0.5 crosses the edge when it lies in
            // [lo, hi): rows lo .. hi - 1, the ends being whole.
            const int32_t lo = std::max(std::min(p.y, q.y), top_);
            const int32_t hi = std::min(std::max(p.y, q.y), bottom_);
            if (lo >= hi) continue;
            scratch_.edges.push_back(Edge{static_cast<double>(p.x), static_cast<double>(p.y), static_cast<double>(q.x),
                                          static_cast<double>(q.y), q.y > p.y ? 1 : -1, lo, hi});
        }
    }
    // No row to scan.
    bool Empty() const { return top_ >= bottom_; }
    int32_t Top() const { return top_; }
    int32_t Bottom() const { return bottom_; }

    // Calls f(y, span) for the spans of each row, top to bottom and left
    // to right; neighbouring spans of a row may touch.
    template <class F>
    void ForEachSpan(F&& f) const {
        const std::vector<Edge>& edges = scratch_.edges;
        std::vector<double>& xs = scratch_.xs;
        std::vector<Crossing>& row = scratch_.row;
        if (edges.empty()) return;
        xs.resize(static_cast<size_t>(kBand) * edges.size());
        row.resize(edges.size());
        // A band of rows at a time: where each edge crosses the rows it
        // spans, then each row's crossings sorted and walked.
        for (int32_t band = top_; band < bottom_; band += kBand) {
            const int32_t bandEnd = std::min(bottom_, band + kBand);
            for (size_t e = 0; e < edges.size(); ++e) {
                const int32_t first = std::max(edges[e].first, band);
                const int32_t end = std::min(edges[e].end, bandEnd);
                if (first < end) EdgeCrossings(edges[e], first, end, xs.data() + e * kBand + (first - band));
            }
            for (int32_t y = band; y < bandEnd; ++y) {
                int32_t n = 0;
                for (size_t e = 0; e < edges.size(); ++e) {
                    if (edges[e].first <= y && y < edges[e].end) {
                        row[static_cast<size_t>(n++)] = Crossing(xs[e * kBand + static_cast<size_t>(y - band)],
                                                                 edges[e].dir);
                    }
                }
                // Two crossings (a row through a convex polygon): one span.
                if (n == 2) {
                    const double x0 = std::min(row[0].first, row[1].first);
                    const double x1 = std::max(row[0].first, row[1].first);
                    const int32_t a = PixelFrom(x0), b = PixelFrom(x1);
                    if (a < b) f(y, Region::Span{a, b});
                    continue;
                }
                // Rows hold a handful of crossings: insertion sort.
                for (int32_t i = 1; i < n; ++i) {
                    const Crossing c = row[static_cast<size_t>(i)];
                    int32_t j = i;
                    for (; j > 0 && c < row[static_cast<size_t>(j - 1)]; --j)
                        row[static_cast<size_t>(j)] = row[static_cast<size_t>(j - 1)];
                    row[static_cast<size_t>(j)] = c;
                }
                int64_t winding = 0;
                double start = 0;
                for (int32_t i = 0; i < n; ++i) {
                    const auto& [x, dir] = row[static_cast<size_t>(i)];
                    const int64_t before = winding;
                    winding += dir;
                    if (before == 0 && winding != 0) start = x;
                    if (before != 0 && winding == 0) {
                        const int32_t a = PixelFrom(start), b = PixelFrom(x);
                        if (a < b) f(y, Region::Span{a, b});
                    }
                }
            }
        }
    }

private:
    static constexpr int32_t kBand = 64;
    // The first pixel whose centre lies at or right of x (the span [a, b)
    // of crossings a and b holds the pixels whose centres lie in it),
    // inside the region's limits: ceil(x - 0.5) clamped, as the nearest
    // whole number, one up when that lies left of x. NaN gives the left
    // limit.
    static int32_t PixelFrom(double x) {
        const double v = x - 0.5;
        if (!(v > -kRegionLimit)) return -kRegionLimit;
        if (v >= kRegionLimit) return kRegionLimit;
        double c = QuickRoundHalfEven(v);
        if (c < v) c += 1;
        return static_cast<int32_t>(c);
    }
    // x and direction, sorted by both. The direction is as wide as x: a
    // crossing is written in two halves and read back whole, and halves of
    // another width would keep the read waiting for the writes.
    using Crossing = std::pair<double, int64_t>;
    struct Edge {
        double x0, y0, x1, y1;
        int64_t dir;
        int32_t first, end;  // the rows it crosses
    };
    struct Storage {
        std::vector<Edge> edges;
        std::vector<double> xs;  // by edge, then by row of the band
        std::vector<Crossing> row;
    };
    // Where the edge crosses the centre lines of rows [first, end).
    VEMI_WIDE_VECTORS static void EdgeCrossings(const Edge& e, int32_t first, int32_t end, double* out) {
        const double dx = e.x1 - e.x0;
        const double dy = e.y1 - e.y0;
        for (int32_t y = first; y < end; ++y) {
            const double yc = static_cast<double>(y) + 0.5;
            out[y - first] = e.x0 + (yc - e.y0) * dx / dy;
        }
    }
    static Storage& Scratch() {
        thread_local Storage storage;
        return storage;
    }
    Storage& scratch_;
    int32_t top_ = 0;
    int32_t bottom_ = 0;
};

}  // namespace

// --- Region ---

Region Region::FromPolygon(const RegionPoint* points, size_t count) {
    Region r;
    r.AddPolygon(points, count);
    return r;
}

Region Region::FromRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    const RegionPoint pts[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    return FromPolygon(pts, 4);
}

void Region::AddPolygon(const RegionPoint* points, size_t count) {
    const PolygonScan scan(points, count);
    if (scan.Empty()) return;
    CoverRows(scan.Top(), scan.Bottom());
    scan.ForEachSpan([this](int32_t y, const Span& s) { InsertSpan(y, s); });
    Trim();
}

void Region::Clear() {
    top_ = 0;
    rows_ = 0;
}

bool Region::Union(const Region& a, const Region& b, Region& out) {
    try {
        if (&a == &b) {
            if (&out != &a) out = a;
            return true;
        }
        // The union is symmetric: add the other one's spans to out.
        const Region* other = &b;
        if (&out == &b) {
            other = &a;
        } else if (&out != &a) {
            out = a;
        }
        if (other->Empty()) return true;
        out.CoverRows(other->Top(), other->Bottom());
        for (int32_t y = other->Top(); y < other->Bottom(); ++y) {
            for (const Span& s : other->Row(y)) out.InsertSpan(y, s);
        }
        out.Trim();
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

void Region::CoverRows(int32_t top, int32_t bottom) {
    if (stride_ == 0) stride_ = 2;
    const int32_t newTop = rows_ == 0 ? top : std::min(top, top_);
    const int32_t newBottom = rows_ == 0 ? bottom : std::max(bottom, Bottom());
    const int32_t shift = rows_ == 0 ? 0 : top_ - newTop;
    const size_t rows = static_cast<size_t>(newBottom - newTop);
    const size_t stride = static_cast<size_t>(stride_);
    if (counts_.size() < rows) counts_.resize(rows);
    if (spans_.size() < rows * stride) spans_.resize(rows * stride);
    const size_t old = static_cast<size_t>(rows_);
    if (shift > 0) {
        const size_t by = static_cast<size_t>(shift);
        std::copy_backward(counts_.begin(), counts_.begin() + static_cast<std::ptrdiff_t>(old),
                           counts_.begin() + static_cast<std::ptrdiff_t>(old + by));
        std::copy_backward(spans_.begin(), spans_.begin() + static_cast<std::ptrdiff_t>(old * stride),
                           spans_.begin() + static_cast<std::ptrdiff_t>((old + by) * stride));
        std::fill(counts_.begin(), counts_.begin() + static_cast<std::ptrdiff_t>(by), 0);
    }
    // The rows below what was there start empty.
    std::fill(counts_.begin() + static_cast<std::ptrdiff_t>(old + static_cast<size_t>(shift)),
              counts_.begin() + static_cast<std::ptrdiff_t>(rows), 0);
    top_ = newTop;
    rows_ = newBottom - newTop;
}

void Region::Widen(int32_t slots) {
    const size_t rows = static_cast<size_t>(rows_);
    const size_t from = static_cast<size_t>(stride_);
    const size_t to = static_cast<size_t>(slots);
    if (spans_.size() < rows * to) spans_.resize(rows * to);
    // In place, last row first: a row only moves right, past where the rows
    // before it still lie.
    for (size_t i = rows; i-- > 0;) {
        const auto first = spans_.begin() + static_cast<std::ptrdiff_t>(i * from);
        std::copy_backward(first, first + counts_[i],
                           spans_.begin() + static_cast<std::ptrdiff_t>(i * to) + counts_[i]);
    }
    stride_ = slots;
}

void Region::InsertSpan(int32_t y, Span s) {
    const int32_t i = y - top_;
    const int32_t n = counts_[static_cast<size_t>(i)];
    Span* row = RowSlots(i);
    // The first span that reaches s: it touches or overlaps s, or lies
    // entirely to its right; then every span s reaches is merged into it.
    int32_t first = 0;
    while (first < n && row[first].second < s.first) ++first;
    int32_t last = first;
    while (last < n && row[last].first <= s.second) {
        s.first = std::min(s.first, row[last].first);
        s.second = std::max(s.second, row[last].second);
        ++last;
    }
    if (first == last) {
        if (n == stride_) {
            Widen(stride_ * 2);
            row = RowSlots(i);
        }
        std::copy_backward(row + first, row + n, row + n + 1);
        row[first] = s;
        counts_[static_cast<size_t>(i)] = n + 1;
    } else {
        row[first] = s;
        std::copy(row + last, row + n, row + first + 1);
        counts_[static_cast<size_t>(i)] = n - (last - first - 1);
    }
}

void Region::Trim() {
    int32_t first = 0;
    while (first < rows_ && counts_[static_cast<size_t>(first)] == 0) ++first;
    int32_t last = rows_;
    while (last > first && counts_[static_cast<size_t>(last - 1)] == 0) --last;
    if (first == last) {
        Clear();
        return;
    }
    if (first > 0) {
        const size_t stride = static_cast<size_t>(stride_);
        std::copy(counts_.begin() + first, counts_.begin() + last, counts_.begin());
        std::copy(spans_.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(first) * stride),
                  spans_.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(last) * stride), spans_.begin());
    }
    top_ += first;
    rows_ = last - first;
}

bool Region::Contains(int32_t x, int32_t y) const {
    for (const Span& s : Row(y)) {
        if (x < s.first) return false;
        if (x < s.second) return true;
    }
    return false;
}

bool Region::operator==(const Region& other) const {
    if (rows_ != other.rows_) return false;
    if (rows_ == 0) return true;
    if (top_ != other.top_) return false;
    for (int32_t y = top_; y < Bottom(); ++y) {
        const std::span<const Span> mine = Row(y);
        const std::span<const Span> theirs = other.Row(y);
        if (!std::equal(mine.begin(), mine.end(), theirs.begin(), theirs.end())) return false;
    }
    return true;
}

void SelectClip(Surface& surface, const Region* region) { surface.SelectClip(region); }

void SelectClip(Surface& surface, Region&& region) { surface.SelectClip(std::move(region)); }

// --- Block transfers ---

namespace {

// Eight pixels as one value of the compiler's vector extension: one
// vector step where the machine has 256-bit vectors, two elsewhere.
using Pixels8 = uint32_t __attribute__((vector_size(32)));

// The runs of the operations between two different pictures: the pointers
// never overlap, so the loops vectorise without checks. A picture onto
// itself takes the plain loops below them, pixel by pixel in order.
VEMI_WIDE_VECTORS void AndRun(uint32_t* __restrict d, const uint32_t* __restrict s, int n) {
    for (int k = 0; k < n; ++k) d[k] &= s[k];
}

VEMI_WIDE_VECTORS void OrRun(uint32_t* __restrict d, const uint32_t* __restrict s, int n) {
    for (int k = 0; k < n; ++k) d[k] |= s[k];
}

VEMI_WIDE_VECTORS void KeyRun(uint32_t* __restrict d, const uint32_t* __restrict s, int n, uint32_t key) {
    for (int k = 0; k < n; ++k) d[k] = s[k] != key ? s[k] : d[k];
}

// (alpha * src + (255 - alpha) * old + 127) / 255 per channel. Red and blue
// are worked side by side in the two halves of a word: each sum is at most
// 255 * 255 + 127, so neither carries into the other, and x / 255 is
// (x + 1 + x / 256) / 256 for every such x.
inline uint32_t BlendPixel(uint32_t s, uint32_t d, uint32_t a, uint32_t rest) {
    uint32_t rb = (s & 0xFF00FFu) * a + (d & 0xFF00FFu) * rest + 0x7F007Fu;
    uint32_t g = ((s >> 8) & 0xFFu) * a + ((d >> 8) & 0xFFu) * rest + 0x7Fu;
    rb = ((rb + 0x10001u + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    g = (g + 1 + (g >> 8)) >> 8;
    return rb | (g << 8);
}

// Eight pixels at a time as sixteen lanes of sixteen bits, each holding two
// channels: the low bytes (red and blue) and the high bytes (green and the
// top byte) are blended apart, each channel's sum alone in a lane, and the
// top byte's result is dropped as BlendPixel drops it. With u the sum
// alpha * src + (255 - alpha) * old plus 128 (at most 65153), the rule's
// (u - 1) / 255 is (u + u / 256) / 256 for every such u, all inside
// sixteen bits.
VEMI_WIDE_VECTORS void BlendRun(uint32_t* __restrict d, const uint32_t* __restrict s, int n, uint32_t a,
                                uint32_t rest) {
    using Lanes16 = uint16_t __attribute__((vector_size(32)));
    const Lanes16 av = Lanes16{} + static_cast<uint16_t>(a);
    const Lanes16 restv = Lanes16{} + static_cast<uint16_t>(rest);
    const Lanes16 low = Lanes16{} + static_cast<uint16_t>(0xFF);
    const Lanes16 half = Lanes16{} + static_cast<uint16_t>(128);
    Lanes16 noTop;
    const Pixels8 noTopPixels = Pixels8{} + 0x00FFFFFFu;
    std::memcpy(&noTop, &noTopPixels, sizeof noTop);
    int k = 0;
    for (; k + 8 <= n; k += 8) {
        Lanes16 sv, dv;
        std::memcpy(&sv, s + k, sizeof sv);
        std::memcpy(&dv, d + k, sizeof dv);
        Lanes16 lo = (sv & low) * av + (dv & low) * restv + half;
        Lanes16 hi = (sv >> 8) * av + (dv >> 8) * restv + half;
        lo = (lo + (lo >> 8)) >> 8;
        hi = (hi + (hi >> 8)) >> 8;
        const Lanes16 out = (lo | (hi << 8)) & noTop;
        std::memcpy(d + k, &out, sizeof out);
    }
    for (; k < n; ++k) d[k] = BlendPixel(s[k], d[k], a, rest);
}

// d = (d & mask) | image over n pixels.
[[gnu::always_inline]] inline void MaskRun(uint32_t* __restrict d, const uint32_t* __restrict m,
                                           const uint32_t* __restrict im, int n) {
    for (int k = 0; k < n; ++k) d[k] = (d[k] & m[k]) | im[k];
}

// The same over rows of a width known when compiling, eight pixels a step.
template <int W>
[[gnu::always_inline]] inline void MaskRowsOf(uint32_t* d, std::ptrdiff_t dStride, const uint32_t* m,
                                              const uint32_t* im, std::ptrdiff_t sStride, int rows) {
    static_assert(W % 8 == 0);
    for (int j = 0; j < rows; ++j) {
        uint32_t* const dr = d + j * dStride;
        const uint32_t* const mr = m + j * sStride;
        const uint32_t* const ir = im + j * sStride;
        for (int k = 0; k < W; k += 8) {
            Pixels8 dv, mv, iv;
            std::memcpy(&dv, dr + k, sizeof dv);
            std::memcpy(&mv, mr + k, sizeof mv);
            std::memcpy(&iv, ir + k, sizeof iv);
            dv = (dv & mv) | iv;
            std::memcpy(dr + k, &dv, sizeof dv);
        }
    }
}

// d = im where im's top bit is clear, else d is kept, over n pixels.
[[gnu::always_inline]] inline void SelectRun(uint32_t* __restrict d, const uint32_t* __restrict im, int n) {
    for (int k = 0; k < n; ++k) d[k] = static_cast<int32_t>(im[k]) < 0 ? d[k] : im[k];
}

// The same over rows of a width known when compiling, eight pixels a step.
template <int W>
[[gnu::always_inline]] inline void SelectRowsOf(uint32_t* d, std::ptrdiff_t dStride, const uint32_t* im,
                                                std::ptrdiff_t sStride, int rows) {
    static_assert(W % 8 == 0);
    using Signed8 = int32_t __attribute__((vector_size(32)));
    for (int j = 0; j < rows; ++j) {
        uint32_t* const dr = d + j * dStride;
        const uint32_t* const ir = im + j * sStride;
        for (int k = 0; k < W; k += 8) {
            Signed8 dv, iv;
            std::memcpy(&dv, dr + k, sizeof dv);
            std::memcpy(&iv, ir + k, sizeof iv);
            dv = iv < 0 ? dv : iv;
            std::memcpy(dr + k, &dv, sizeof dv);
        }
    }
}

// Copies n pixels between different pictures. Rows of tiles and sprites are
// short: up to 32 pixels go in steps of 8 (or 4, or 1), the last step
// overlapping the one before it (the pixels between written twice, the same
// each time) without a loop or a call; longer rows as one block.
void CopyPixels(uint32_t* __restrict d, const uint32_t* __restrict s, int n) {
    using Pixels4 = uint32_t __attribute__((vector_size(16)));
    auto step8 = [&](int k) {
        Pixels8 v;
        std::memcpy(&v, s + k, sizeof v);
        std::memcpy(d + k, &v, sizeof v);
    };
    if (n > 32) {
        std::memcpy(d, s, static_cast<size_t>(n) * sizeof(uint32_t));
    } else if (n > 16) {
        step8(0);
        step8(8);
        if (n > 24) step8(16);
        step8(n - 8);
    } else if (n >= 8) {
        step8(0);
        step8(n - 8);
    } else if (n >= 4) {
        Pixels4 a, b;
        std::memcpy(&a, s, sizeof a);
        std::memcpy(&b, s + n - 4, sizeof b);
        std::memcpy(d, &a, sizeof a);
        std::memcpy(d + n - 4, &b, sizeof b);
    } else {
        for (int k = 0; k < n; ++k) d[k] = s[k];
    }
}

// The one-pass masked transfer over the range r of a block at (x, y) on
// dst, clipped by its clip region. maskCorner and imageCorner are the
// offsets in src of the two blocks' corners; they may lie outside src, so
// only the offsets of pixels in range are made into pointers.
VEMI_WIDE_VECTORS void MaskRows(Surface& dst, int x, int y, const BlockRange& r, const uint32_t* src,
                                std::ptrdiff_t srcStride, std::ptrdiff_t maskCorner, std::ptrdiff_t imageCorner) {
    uint32_t* const dBase = RasterAccess::Pixels(dst);
    const std::ptrdiff_t dStride = dst.Width();
    const std::ptrdiff_t dCorner = static_cast<std::ptrdiff_t>(y) * dStride + x;
    if (dst.Clip() == nullptr) {
        // Whole rows of the range: sprites on an unclipped surface.
        uint32_t* const d = dBase + (dCorner + r.j0 * dStride + r.i0);
        const uint32_t* const m = src + (maskCorner + r.j0 * srcStride + r.i0);
        const uint32_t* const im = src + (imageCorner + r.j0 * srcStride + r.i0);
        const int rows = r.j1 - r.j0;
        switch (r.i1 - r.i0) {
            case 8: MaskRowsOf<8>(d, dStride, m, im, srcStride, rows); return;
            case 16: MaskRowsOf<16>(d, dStride, m, im, srcStride, rows); return;
            case 32: MaskRowsOf<32>(d, dStride, m, im, srcStride, rows); return;
            case 64: MaskRowsOf<64>(d, dStride, m, im, srcStride, rows); return;
            default:
                for (int j = 0; j < rows; ++j)
                    MaskRun(d + j * dStride, m + j * srcStride, im + j * srcStride, r.i1 - r.i0);
                return;
        }
    }
    ForEachBlockRun(dst, x, y, r, [&](int j, int a, int b) {
        MaskRun(dBase + (dCorner + j * dStride + a), src + (maskCorner + j * srcStride + a),
                src + (imageCorner + j * srcStride + a), b - a);
    });
}

}  // namespace

void BitBlt(Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy, RasterOp op) {
    if (op != RasterOp::And) RasterAccess::Wrote(dst, src.TopBytesClear());
    if (&dst == &src) {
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
        return;
    }
    switch (op) {
        case RasterOp::Copy: ForEachBlockSpan(dst, x, y, w, h, src, sx, sy, CopyPixels); break;
        case RasterOp::And: ForEachBlockSpan(dst, x, y, w, h, src, sx, sy, AndRun); break;
        case RasterOp::Or: ForEachBlockSpan(dst, x, y, w, h, src, sx, sy, OrRun); break;
    }
}

void MaskedBlt(Surface& dst, int x, int y, int w, int h, const Surface& src, int maskX, int maskY, int imageX,
               int imageY) {
    BlockRange maskRange{}, imageRange{};
    const bool maskVisible = ClipBlock(dst, x, y, w, h, src, maskX, maskY, maskRange);
    const bool imageVisible = ClipBlock(dst, x, y, w, h, src, imageX, imageY, imageRange);
    if (!maskVisible && !imageVisible) return;
    RasterAccess::Wrote(dst, src.TopBytesClear());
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

// --- Sprites in steps ---

namespace {

bool BlockInside(const Surface& s, int x, int y, int w, int h) {
    return w > 0 && h > 0 && x >= 0 && y >= 0 && static_cast<int64_t>(x) + w <= s.Width() &&
           static_cast<int64_t>(y) + h <= s.Height();
}

// A prepared pixel that keeps what is there, in a cell that selects.
constexpr uint32_t kKeep = 0x80000000u;

// A cell leaves out steps when that leaves out at least this share (in
// eighths) of the steps of its whole rows; short rows of few steps gain
// nothing by it.
constexpr int kStepsLeftOut = 2;
constexpr int kStepsFromWidth = 16;

}  // namespace

SpriteCell::SpriteCell(const Surface& src, int w, int h, int maskX, int maskY, int imageX, int imageY) {
    if (!BlockInside(src, maskX, maskY, w, h) || !BlockInside(src, imageX, imageY, w, h)) return;
    width_ = w;
    height_ = h;
    auto mask = [&](int i, int j) { return src.At(maskX + i, maskY + j); };
    auto image = [&](int i, int j) { return src.At(imageX + i, imageY + j); };
    // Each row's steps from the first to the last pixel the sprite changes.
    const int wholeSteps = (w + 7) / 8;
    rows_.resize(static_cast<size_t>(h));
    int64_t steps = 0;
    bool leaves = false;
    // Whether each pixel either takes its image (a black mask, an image
    // with its top bit clear) or keeps what is there.
    bool selects = true;
    for (int j = 0; j < h; ++j) {
        int first = -1, last = -1;
        for (int i = 0; i < w; ++i) {
            if (image(i, j) == 0 && mask(i, j) == 0xFFFFFFFFu) continue;
            if (image(i, j) == 0 && mask(i, j) == 0x00FFFFFFu) {
                leaves = true;
                continue;
            }
            selects = selects && mask(i, j) == 0 && (image(i, j) & kKeep) == 0;
            if (first < 0) first = i;
            last = i;
        }
        Row& row = rows_[static_cast<size_t>(j)];
        row.first = first < 0 ? 0 : first / 8;
        row.steps = first < 0 ? 0 : last / 8 - row.first + 1;
        steps += row.steps;
    }
    // Worth it only when the steps leave out enough; otherwise every row
    // whole, which needs nothing of the surface drawn on unless the cell
    // selects (a kept pixel under a white mask keeps its top byte too).
    const bool sparse = w >= kStepsFromWidth && 8 * steps <= (8 - kStepsLeftOut) * static_cast<int64_t>(h) * wholeSteps;
    leavesTopBytes_ = (sparse || selects) && leaves;
    selects_ = selects;
    for (int j = 0; j < h; ++j) {
        Row& row = rows_[static_cast<size_t>(j)];
        if (!sparse) {
            row.first = 0;
            row.steps = wholeSteps;
        }
        row.data = static_cast<uint32_t>(pixels_.size());
        if (row.steps > 0) {
            Band* band = bands_.empty() ? nullptr : &bands_.back();
            if (band != nullptr && band->row + band->rows == j && band->first == row.first &&
                band->steps == row.steps) {
                ++band->rows;
            } else {
                bands_.push_back(Band{j, 1, row.first, row.steps, row.data});
            }
        }
        // Past the cell's right edge a step keeps what is there.
        const int from = 8 * row.first, to = 8 * (row.first + row.steps);
        if (selects) {
            for (int i = from; i < to; ++i) {
                const bool takes = i < w && mask(i, j) == 0;
                const uint32_t v = takes ? image(i, j) : 0;
                pixels_.push_back(takes ? v : kKeep);
                imageTopClear_ = imageTopClear_ && TopClear(v);
            }
            continue;
        }
        for (int i = from; i < to; ++i) pixels_.push_back(i < w ? mask(i, j) : 0xFFFFFFFFu);
        for (int i = from; i < to; ++i) {
            const uint32_t v = i < w ? image(i, j) : 0;
            pixels_.push_back(v);
            imageTopClear_ = imageTopClear_ && TopClear(v);
        }
    }
}

VEMI_WIDE_VECTORS bool DrawSpriteCell(Surface& dst, int x, int y, const SpriteCell& sprite) {
    if (sprite.leavesTopBytes_ && !dst.TopBytesClear()) return false;
    const int64_t width = dst.Width();
    const int64_t jFirst = std::max<int64_t>(0, -static_cast<int64_t>(y));
    const int64_t jEnd = std::min<int64_t>(sprite.height_, dst.Height() - static_cast<int64_t>(y));
    if (jFirst >= jEnd || static_cast<int64_t>(x) + sprite.width_ <= 0 || x >= width) return true;
    RasterAccess::Wrote(dst, sprite.imageTopClear_);
    uint32_t* const pixels = RasterAccess::Pixels(dst);
    const uint32_t* const data = sprite.pixels_.data();
    const SpriteCell::Row* const rows = sprite.rows_.data();
    const Region* clip = dst.Clip();
    if (clip == nullptr && x >= 0 && static_cast<int64_t>(x) + 8 * ((sprite.width_ + 7) / 8) <= width) {
        // Unclipped, every step inside the row: whole steps, the steps past
        // the cell's edge leaving what is there; a band of rows with the
        // same steps at a time.
        for (const SpriteCell::Band& band : sprite.bands_) {
            const int64_t j0 = std::max<int64_t>(band.row, jFirst);
            const int64_t j1 = std::min<int64_t>(band.row + band.rows, jEnd);
            if (j0 >= j1) continue;
            uint32_t* const d = pixels + (y + j0) * width + x + 8 * band.first;
            const int n = static_cast<int>(j1 - j0);
            if (sprite.selects_) {
                const std::ptrdiff_t stride = 8 * band.steps;
                const uint32_t* const im = data + band.data + (j0 - band.row) * stride;
                switch (band.steps) {
                    case 1: SelectRowsOf<8>(d, width, im, stride, n); break;
                    case 2: SelectRowsOf<16>(d, width, im, stride, n); break;
                    case 3: SelectRowsOf<24>(d, width, im, stride, n); break;
                    case 4: SelectRowsOf<32>(d, width, im, stride, n); break;
                    default:
                        for (int k = 0; k < n; ++k) SelectRun(d + k * width, im + k * stride, 8 * band.steps);
                        break;
                }
                continue;
            }
            const std::ptrdiff_t stride = 16 * band.steps;
            const uint32_t* const m = data + band.data + (j0 - band.row) * stride;
            const uint32_t* const im = m + 8 * band.steps;
            switch (band.steps) {
                case 1: MaskRowsOf<8>(d, width, m, im, stride, n); break;
                case 2: MaskRowsOf<16>(d, width, m, im, stride, n); break;
                case 3: MaskRowsOf<24>(d, width, m, im, stride, n); break;
                case 4: MaskRowsOf<32>(d, width, m, im, stride, n); break;
                case 8: MaskRowsOf<64>(d, width, m, im, stride, n); break;
                default:
                    for (int k = 0; k < n; ++k) MaskRun(d + k * width, m + k * stride, im + k * stride, 8 * band.steps);
                    break;
            }
        }
        return true;
    }
    // Otherwise the steps' pixels inside the cell, the picture and the clip.
    for (int64_t j = jFirst; j < jEnd; ++j) {
        const SpriteCell::Row row = rows[j];
        if (row.steps == 0) continue;
        const int64_t py = y + j;
        uint32_t* const line = pixels + py * width;
        const int64_t a = static_cast<int64_t>(x) + 8 * row.first;
        const int64_t p = std::max<int64_t>(a, 0);
        const int64_t q = std::min<int64_t>({a + 8 * row.steps, static_cast<int64_t>(x) + sprite.width_, width});
        if (p >= q) continue;
        const uint32_t* const m = data + row.data;
        if (sprite.selects_) {
            ForEachVisibleSpan(dst, static_cast<int>(py), static_cast<int>(p), static_cast<int>(q),
                               [&](int c0, int c1) { SelectRun(line + c0, m + (c0 - a), c1 - c0); });
            continue;
        }
        const uint32_t* const im = m + 8 * row.steps;
        ForEachVisibleSpan(dst, static_cast<int>(py), static_cast<int>(p), static_cast<int>(q),
                           [&](int c0, int c1) { MaskRun(line + c0, m + (c0 - a), im + (c0 - a), c1 - c0); });
    }
    return true;
}

size_t SpriteCache::Hash(const Key& k) {
    // Three independent products of the coordinates in pairs.
    auto pair = [](int32_t a, int32_t b) {
        return (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b);
    };
    uint64_t h = pair(k.imageX, k.imageY) * 0x9E3779B97F4A7C15ull ^ pair(k.maskX, k.maskY) * 0xC2B2AE3D27D4EB4Full ^
                 pair(k.w, k.h) * 0x165667B19E3779F9ull;
    h ^= h >> 32;
    return static_cast<size_t>(h);
}

const SpriteCell* SpriteCache::Find(const Surface& picture, const Key& key) {
    const int w = key.w, h = key.h, maskX = key.maskX, maskY = key.maskY, imageX = key.imageX, imageY = key.imageY;
    if (!BlockInside(picture, maskX, maskY, w, h) || !BlockInside(picture, imageX, imageY, w, h)) return nullptr;
    if (!slots_.empty()) {
        for (size_t i = Hash(key) & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
            const Slot& slot = slots_[i];
            if (slot.cell == nullptr) break;
            if (slot.key == key) {
                last_ = slot;
                return slot.cell;
            }
        }
    }
    // A new cell: the table grows to stay at most half full.
    if (2 * (cells_.size() + 1) > slots_.size()) {
        std::vector<Slot> grown(std::max<size_t>(16, 2 * slots_.size()));
        for (const Slot& slot : slots_) {
            if (slot.cell == nullptr) continue;
            size_t i = Hash(slot.key) & (grown.size() - 1);
            while (grown[i].cell != nullptr) i = (i + 1) & (grown.size() - 1);
            grown[i] = slot;
        }
        slots_.swap(grown);
    }
    size_t i = Hash(key) & (slots_.size() - 1);
    while (slots_[i].cell != nullptr) i = (i + 1) & (slots_.size() - 1);
    cells_.push_back(std::make_unique<SpriteCell>(picture, w, h, maskX, maskY, imageX, imageY));
    slots_[i] = Slot{key, cells_.back().get()};
    last_ = slots_[i];
    return last_.cell;
}

void SpriteCache::Clear() {
    last_ = Slot();
    slots_.clear();
    cells_.clear();
}

void TileBlt(Surface& dst, int x, int y, int w, int h, const Surface& tile, int sx, int sy, int tw, int th) {
    if (w <= 0 || h <= 0 || tw <= 0 || th <= 0 || sx < 0 || sy < 0 || static_cast<int64_t>(sx) + tw > tile.Width() ||
        static_cast<int64_t>(sy) + th > tile.Height()) {
        return;
    }
    if (&dst == &tile) {
        // Onto itself the copies must go one by one, column by column.
        for (int64_t i = 0; i < w; i += tw)
            for (int64_t j = 0; j < h; j += th) {
                BitBlt(dst, static_cast<int>(x + i), static_cast<int>(y + j),
                       static_cast<int>(std::min<int64_t>(tw, w - i)), static_cast<int>(std::min<int64_t>(th, h - j)),
                       tile, sx, sy, RasterOp::Copy);
            }
        return;
    }
    const int64_t top = std::max<int64_t>(y, 0);
    const int64_t bottom = std::min<int64_t>(static_cast<int64_t>(y) + h, dst.Height());
    const int64_t left = std::max<int64_t>(x, 0);
    const int64_t right = std::min<int64_t>(static_cast<int64_t>(x) + w, dst.Width());
    if (top >= bottom || left >= right) return;
    // The cell's top bytes, looked at when the tile does not know them.
    bool cellClear = tile.TopBytesClear();
    if (!cellClear) {
        uint32_t any = 0;
        for (int j = 0; j < th; ++j)
            for (int i = 0; i < tw; ++i) any |= tile.At(sx + i, sy + j);
        cellClear = TopClear(any);
    }
    if (dst.Clip() == nullptr && top == 0 && left == 0 && bottom == dst.Height() && right == dst.Width()) {
        RasterAccess::Covered(dst, cellClear);
    } else {
        RasterAccess::Wrote(dst, cellClear);
    }
    uint32_t* const pixels = RasterAccess::Pixels(dst);
    const std::ptrdiff_t stride = dst.Width();
    const size_t px = sizeof(uint32_t);
    auto tileRow = [&](int64_t row) {
        const int64_t ty = sy + Mod64(row - y, th);
        return tile.Pixels().data() + (ty * tile.Width() + sx);
    };
    // Fills [a, b) of a row from its tile row: the first copy's cut part,
    // one whole copy, then what is there already doubled along the row.
    auto fillSpan = [&](uint32_t* row, const uint32_t* from, int64_t a, int64_t b) {
        const int64_t k = Mod64(a - x, tw);
        const int64_t head = std::min<int64_t>(tw - k, b - a);
        std::memcpy(row + a, from + k, static_cast<size_t>(head) * px);
        const int64_t start = a + head;
        if (start >= b) return;
        int64_t filled = std::min<int64_t>(tw, b - start);
        std::memcpy(row + start, from, static_cast<size_t>(filled) * px);
        while (start + filled < b) {
            const int64_t n = std::min<int64_t>(filled, b - start - filled);
            std::memcpy(row + start + filled, row + start, static_cast<size_t>(n) * px);
            filled += n;
        }
    };
    if (dst.Clip() == nullptr) {
        // Every row is the one a tile height above it.
        for (int64_t row = top; row < bottom; ++row) {
            uint32_t* const line = pixels + row * stride;
            if (row - th >= top) {
                std::memcpy(line + left, line - th * stride + left, static_cast<size_t>(right - left) * px);
            } else {
                fillSpan(line, tileRow(row), left, right);
            }
        }
        return;
    }
    for (int64_t row = top; row < bottom; ++row) {
        uint32_t* const line = pixels + row * stride;
        const uint32_t* const from = tileRow(row);
        ForEachVisibleSpan(dst, static_cast<int>(row), static_cast<int>(left), static_cast<int>(right),
                           [&](int a, int b) { fillSpan(line, from, a, b); });
    }
}

void TransparentBlt(Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy, uint32_t key) {
    RasterAccess::Wrote(dst, src.TopBytesClear());
    if (&dst == &src) {
        ForEachBlockPixel(dst, x, y, w, h, src, sx, sy, [key](uint32_t& d, uint32_t s) {
            if (s != key) d = s;
        });
        return;
    }
    ForEachBlockSpan(dst, x, y, w, h, src, sx, sy,
                     [key](uint32_t* d, const uint32_t* s, int n) { KeyRun(d, s, n, key); });
}

void AlphaBlend(Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy, int alpha) {
    const uint32_t a = static_cast<uint32_t>(std::clamp(alpha, 0, 255));
    const uint32_t rest = 255 - a;
    if (&dst == &src) {
        ForEachBlockPixel(dst, x, y, w, h, src, sx, sy,
                          [a, rest](uint32_t& d, uint32_t s) { d = BlendPixel(s, d, a, rest); });
        return;
    }
    ForEachBlockSpan(dst, x, y, w, h, src, sx, sy,
                     [a, rest](uint32_t* d, const uint32_t* s, int n) { BlendRun(d, s, n, a, rest); });
}

// --- Primitives ---

void SetPixel(Surface& dst, double x, double y, uint32_t colour) {
    RasterAccess::Wrote(dst, TopClear(colour));
    PutPixel(dst, Px(x), Px(y), colour);
}

void DrawLine(Surface& dst, double x1, double y1, double x2, double y2, uint32_t colour) {
    RasterAccess::Wrote(dst, TopClear(colour));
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
    RasterAccess::Wrote(dst, TopClear(colour));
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
    RasterAccess::Wrote(dst, TopClear(colour));
    const int64_t l = std::min(Px(x1), Px(x2)), r = std::max(Px(x1), Px(x2));
    const int64_t t = std::min(Px(y1), Px(y2)), b = std::max(Px(y1), Px(y2));
    const int64_t y0 = std::max<int64_t>(t, 0);
    const int64_t y1e = std::min<int64_t>(b, dst.Height() - 1);
    for (int64_t y = y0; y <= y1e; ++y) HorizontalRun(dst, l, r, y, colour);
}

void DrawCircle(Surface& dst, double cx, double cy, double radius, uint32_t colour) {
    RasterAccess::Wrote(dst, TopClear(colour));
    const int64_t x0 = Px(cx), y0 = Px(cy), r = Px(radius);
    if (r < 0) return;
    const int64_t width = dst.Width(), height = dst.Height();
    if (x0 + r < 0 || y0 + r < 0 || x0 - r >= width || y0 - r >= height) return;
    // Every point has the one colour, so the order they are set in does
    // not matter: a circle wholly inside an unclipped picture is set
    // without testing each point.
    uint32_t* const pixels = RasterAccess::Pixels(dst);
    const bool inside = dst.Clip() == nullptr && x0 - r >= 0 && y0 - r >= 0 && x0 + r < width && y0 + r < height;
    auto put = [&](int64_t px, int64_t py) {
        if (inside) {
            pixels[py * width + px] = colour;
        } else {
            PutPixel(dst, px, py, colour);
        }
    };
    // Midpoint circle, eight octants.
    int64_t x = r, y = 0, err = 1 - r;
    while (x >= y) {
        put(x0 + x, y0 + y);
        put(x0 + y, y0 + x);
        put(x0 - y, y0 + x);
        put(x0 - x, y0 + y);
        put(x0 - x, y0 - y);
        put(x0 - y, y0 - x);
        put(x0 + y, y0 - x);
        put(x0 + x, y0 - y);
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
    RasterAccess::Wrote(dst, TopClear(background));
    for (int y = 0; y < dst.Height(); ++y) HorizontalRun(dst, 0, dst.Width() - 1, y, background);
}

}  // namespace vemi
