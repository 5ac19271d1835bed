/*
 * Colour arithmetic, canvas copies and shape rasterisers for the art generator. Each shape scans a
 * bounding box, tests every pixel centre (x + 0.5, y + 0.5) against its geometry and writes
 * through Canvas::Put. Shaded shapes take one of a Ramp's four tones, dark to light, from
 * DiscTone, which lights from the upper left. Outline rings opaque pixels with a one-pixel border,
 * and Layer::Commit outlines its layer, blits it onto the target and empties it for the next part.
 */
#include "tools/art/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace art {

namespace {
// Rounds to nearest after clamping, e.g. 300.4 gives 255 and 127.5 gives 128.
int Clamp255(double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 255.0))); }

// Tone index 0..3 for a point (u, v) of a unit disc, lit from the upper left.
int DiscTone(double u, double v) {
    // lit is the dot product with the light direction (-0.62, -0.78), positive towards the upper
    // left. Example: u = v = -0.5 gives lit 0.7 and rim 0.5, tone 3; u = 0.7, v = 0.6 gives lit
    // -0.9 and rim 0.85, tone 0.
    const double lit = -(u * 0.62 + v * 0.78);
    const double rim = u * u + v * v;
    if (lit < -0.55 && rim > 0.5) return 0;
    if (lit < -0.18) return 1;
    if (lit > 0.45 && rim > 0.1 && rim < 0.8) return 3;
    return 2;
}
}  // namespace

Px Rgb(int r, int g, int b) {
    return kOpaque | (static_cast<uint32_t>(std::clamp(r, 0, 255)) << 16) |
           (static_cast<uint32_t>(std::clamp(g, 0, 255)) << 8) | static_cast<uint32_t>(std::clamp(b, 0, 255));
}

// Per-channel linear blend: t = 0 gives a's colour, t = 1 gives b's. The result is always opaque
// because Rgb adds kOpaque.
Px Mix(Px a, Px b, double t) {
    return Rgb(Clamp255(R(a) + (R(b) - R(a)) * t), Clamp255(G(a) + (G(b) - G(a)) * t),
               Clamp255(B(a) + (B(b) - B(a)) * t));
}

// f below 1 scales the channels, then mixes towards violet by (1 - f) * 0.22, so f = 0.55 mixes
// about 10%. f above 1 mixes towards warm white by f - 1, capped at 1.
Px Shade(Px c, double f) {
    if (f < 1) {
        // Shadows lean towards a deep violet.
        const Px d = Rgb(Clamp255(R(c) * f), Clamp255(G(c) * f), Clamp255(B(c) * f));
        return Mix(d, Rgb(40, 20, 70), (1 - f) * 0.22);
    }
    const double t = std::min(1.0, f - 1);
    return Mix(c, Rgb(255, 250, 215), t);
}

// strtoul stops at the first non-hex character and yields 0 when no digit is read.
Px Hex(const std::string& text) {
    std::string s = text;
    if (!s.empty() && s[0] == '#') s = s.substr(1);
    return Col(static_cast<uint32_t>(std::strtoul(s.c_str(), nullptr, 16)));
}

// Tones are ordered to match DiscTone's indices 0..3.
Ramp Ramp::Of(Px base) { return Ramp{{Shade(base, 0.55), Shade(base, 0.78), base, Shade(base, 1.38)}}; }

// Only opaque source pixels are copied, so clear ones leave the target as it was; CopyRect copies
// every pixel, clear ones included.
void Canvas::Blit(const Canvas& src, int x, int y) {
    for (int j = 0; j < src.h; ++j)
        for (int i = 0; i < src.w; ++i)
            if (src.Opaque(i, j)) Put(x + i, y + j, src.Get(i, j));
}

void Canvas::CopyRect(const Canvas& src, int sx, int sy, int sw, int sh, int dx, int dy) {
    for (int j = 0; j < sh; ++j)
        for (int i = 0; i < sw; ++i) Put(dx + i, dy + j, src.Get(sx + i, sy + j));
}

Canvas Canvas::Mirrored() const {
    Canvas m(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) m.Put(w - 1 - x, y, Get(x, y));
    return m;
}

Canvas Canvas::Shifted(int dx, int dy) const {
    Canvas m(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) m.Put(x + dx, y + dy, Get(x, y));
    return m;
}

void Ellipse(Canvas& c, double cx, double cy, double rx, double ry, const Ramp& r, bool shaded) {
    if (rx <= 0 || ry <= 0) return;
    const int x0 = static_cast<int>(std::floor(cx - rx)), x1 = static_cast<int>(std::ceil(cx + rx));
    const int y0 = static_cast<int>(std::floor(cy - ry)), y1 = static_cast<int>(std::ceil(cy + ry));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - cy) / ry;
            if (u * u + v * v > 1.0) continue;
            c.Put(x, y, shaded ? r.c[DiscTone(u, v)] : r.base());
        }
}

// Corners are inclusive. When shaded, the bottom row is dark, and so is the row above it (except
// its left pixel) once the rect spans five or more rows. The right column is mid, and the top row
// and left column are light. The test order makes bottom win over right, and right over top and
// left, so the top-right corner is mid.
void Rect(Canvas& c, int x0, int y0, int x1, int y1, const Ramp& r, bool shaded) {
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            Px col = r.base();
            if (shaded) {
                if (y == y1 || (y1 - y0 >= 4 && y == y1 - 1 && x > x0)) col = r.dark();
                else if (x == x1) col = r.mid();
                else if (y == y0 || x == x0) col = r.light();
            }
            c.Put(x, y, col);
        }
}

// Draws a tube whose radius runs from r0 at (x0, y0) to r1 at (x1, y1). Each pixel centre is
// projected onto the segment, t is clamped to 0..1 and the radius is interpolated at t. When both
// ends coincide, t stays 0 and a disc of r0 is drawn. The box is padded by the larger radius plus
// one pixel.
void Taper(Canvas& c, double x0, double y0, double x1, double y1, double r0, double r1, const Ramp& r, bool shaded) {
    const double rmax = std::max(r0, r1);
    const int bx0 = static_cast<int>(std::floor(std::min(x0, x1) - rmax)) - 1;
    const int bx1 = static_cast<int>(std::ceil(std::max(x0, x1) + rmax)) + 1;
    const int by0 = static_cast<int>(std::floor(std::min(y0, y1) - rmax)) - 1;
    const int by1 = static_cast<int>(std::ceil(std::max(y0, y1) + rmax)) + 1;
    const double dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
    for (int y = by0; y <= by1; ++y)
        for (int x = bx0; x <= bx1; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            double t = len2 > 0 ? ((px - x0) * dx + (py - y0) * dy) / len2 : 0;
            t = std::clamp(t, 0.0, 1.0);
            const double qx = x0 + t * dx, qy = y0 + t * dy;
            const double rad = r0 + (r1 - r0) * t;
            if (rad <= 0) continue;
            const double ox = px - qx, oy = py - qy;
            if (ox * ox + oy * oy > rad * rad) continue;
            // Shading uses the offset from the nearest axis point over the local radius, so the
            // tube reads as round across its width.
            c.Put(x, y, shaded ? r.c[DiscTone(ox / rad, oy / rad)] : r.base());
        }
}

void Capsule(Canvas& c, double x0, double y0, double x1, double y1, double rad, const Ramp& r, bool shaded) {
    Taper(c, x0, y0, x1, y1, rad, rad, r, shaded);
}

// Fewer than three points draw nothing. Half sizes of at least 0.5 keep flat polygons from
// dividing by zero in the shading.
void Polygon(Canvas& c, const Poly& pts, const Ramp& r, bool shaded) {
    if (pts.size() < 3) return;
    double minx = 1e9, maxx = -1e9, miny = 1e9, maxy = -1e9;
    for (auto [x, y] : pts) {
        minx = std::min(minx, x), maxx = std::max(maxx, x);
        miny = std::min(miny, y), maxy = std::max(maxy, y);
    }
    const double cx = (minx + maxx) / 2, cy = (miny + maxy) / 2;
    const double hx = std::max(0.5, (maxx - minx) / 2), hy = std::max(0.5, (maxy - miny) / 2);
    for (int y = static_cast<int>(std::floor(miny)); y <= static_cast<int>(std::ceil(maxy)); ++y)
        for (int x = static_cast<int>(std::floor(minx)); x <= static_cast<int>(std::ceil(maxx)); ++x) {
            const double px = x + 0.5, py = y + 0.5;
            bool inside = false;
            for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                const auto [xi, yi] = pts[i];
                const auto [xj, yj] = pts[j];
                // Even-odd rule with a ray cast to the right. The first condition guarantees yj !=
                // yi, so the division never sees zero.
                if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) inside = !inside;
            }
            if (!inside) continue;
            Px col = r.base();
            if (shaded) {
                // Box coordinates are scaled by 0.8, so the box edge reaches 0.8 of the disc.
                const double u = (px - cx) / hx * 0.8, v = (py - cy) / hy * 0.8;
                col = r.c[DiscTone(std::clamp(u, -1.0, 1.0), std::clamp(v, -1.0, 1.0))];
            }
            c.Put(x, y, col);
        }
}

void Line(Canvas& c, double x0, double y0, double x1, double y1, Px col) {
    // Plots steps + 1 evenly spaced points, floored, so none leave gaps. For (0,0) to (3,1), steps
    // is 4 and the pixels are (0,0), (0,0), (1,0), (2,0), (3,1).
    const int steps = static_cast<int>(std::ceil(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0)))) + 1;
    for (int i = 0; i <= steps; ++i) {
        const double t = steps ? static_cast<double>(i) / steps : 0;
        c.Put(static_cast<int>(std::floor(x0 + (x1 - x0) * t)), static_cast<int>(std::floor(y0 + (y1 - y0) * t)), col);
    }
}

void Dot(Canvas& c, int x, int y, Px col) { c.Put(x, y, col); }

void Ring(Canvas& c, double cx, double cy, double r0, double r1, const Ramp& r) {
    const int b = static_cast<int>(std::ceil(r1)) + 1;
    for (int y = static_cast<int>(cy) - b; y <= static_cast<int>(cy) + b; ++y)
        for (int x = static_cast<int>(cx) - b; x <= static_cast<int>(cx) + b; ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy, d = std::sqrt(dx * dx + dy * dy);
            if (d < r0 || d > r1) continue;
            // max(d, 0.01) avoids dividing by zero at the centre; the 0.9 keeps the tone lookup
            // inside the disc.
            c.Put(x, y, r.c[DiscTone(dx / std::max(d, 0.01) * 0.9, dy / std::max(d, 0.01) * 0.9)]);
        }
}

// Each clear pixel with a non-clear 4-neighbour takes fixed, or, when fixed is kClear, that
// neighbour shaded by dark and mixed 35% towards near-black. Neighbours are tried right, left,
// down, up, and the first one found decides. Writing into a copy keeps new border pixels from
// spreading the border further.
void Outline(Canvas& c, double dark, Px fixed) {
    Canvas out = c;
    static const int kDx[4] = {1, -1, 0, 0}, kDy[4] = {0, 0, 1, -1};
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            if (c.Opaque(x, y)) continue;
            for (int k = 0; k < 4; ++k) {
                const Px n = c.Get(x + kDx[k], y + kDy[k]);
                if (n == kClear) continue;
                out.Put(x, y, fixed != kClear ? fixed : Mix(Shade(n, dark), Rgb(20, 12, 30), 0.35));
                break;
            }
        }
    c = out;
}

void Layer::Commit(double outline, Px fixed) {
    if (outline > 0 || fixed != kClear) Outline(layer_, outline, fixed);
    target_.Blit(layer_, 0, 0);
    layer_.Clear();
}

// A radius below 1 draws only one pupil pixel. Otherwise the pupil, 55% of r with a minimum of
// 0.5, is pushed towards (dx, dy) and 0.2 pixel down.
void Eye(Canvas& c, double cx, double cy, double r, Px white, Px pupil, double dx, double dy) {
    if (r < 1.0) {
        c.Put(static_cast<int>(cx), static_cast<int>(cy), pupil);
        return;
    }
    Ellipse(c, cx, cy, r, r * 1.1, Ramp::Flat(white), false);
    const double pr = std::max(0.5, r * 0.55);
    Ellipse(c, cx + dx * (r - pr) * 0.9, cy + dy * (r - pr) * 0.9 + 0.2, pr, pr * 1.1, Ramp::Flat(pupil), false);
}

// Integer hash of x, y and seed with unsigned wraparound. The low 24 bits over 2^24 give a value
// in [0, 1), the same for the same inputs.
double Noise(int x, int y, int seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xFFFFFF) / static_cast<double>(0x1000000);
}

}  // namespace art
