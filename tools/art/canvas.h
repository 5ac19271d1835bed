// Drawing toolkit of the art generator: a small canvas of opaque/clear
// pixels, colour ramps with hue-shifted shading, shaded shapes and a per-part
// outline, so every creature and effect is drawn from readable parameters.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace art {

// A pixel: 0 is clear; an opaque pixel carries kOpaque and 0xRRGGBB.
using Px = uint32_t;
inline constexpr Px kOpaque = 0x1000000u;
inline constexpr Px kClear = 0;

inline constexpr Px Col(uint32_t rgb) { return kOpaque | (rgb & 0xFFFFFFu); }
inline int R(Px c) { return static_cast<int>((c >> 16) & 255); }
inline int G(Px c) { return static_cast<int>((c >> 8) & 255); }
inline int B(Px c) { return static_cast<int>(c & 255); }
Px Rgb(int r, int g, int b);
// Blend towards another colour, t in 0..1.
Px Mix(Px a, Px b, double t);
// Brightness scale with a slight shift to cool hues in shadow and warm in light.
Px Shade(Px c, double f);
Px Hex(const std::string& text);  // "#rrggbb" or "rrggbb"

// Four tones of one material: dark, mid, base, light.
struct Ramp {
    Px c[4];
    static Ramp Of(Px base);
    static Ramp Flat(Px c) { return Ramp{{c, c, c, c}}; }
    Px dark() const { return c[0]; }
    Px mid() const { return c[1]; }
    Px base() const { return c[2]; }
    Px light() const { return c[3]; }
};

struct Canvas {
    int w = 0, h = 0;
    std::vector<Px> px;
    Canvas() = default;
    Canvas(int width, int height) : w(width), h(height), px(static_cast<size_t>(width) * height, kClear) {}
    bool In(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    Px Get(int x, int y) const { return In(x, y) ? px[static_cast<size_t>(y) * w + x] : kClear; }
    void Put(int x, int y, Px c) {
        if (In(x, y)) px[static_cast<size_t>(y) * w + x] = c;
    }
    bool Opaque(int x, int y) const { return Get(x, y) != kClear; }
    void Clear() { px.assign(px.size(), kClear); }
    // Copies every opaque pixel of src with its top-left at (x, y).
    void Blit(const Canvas& src, int x, int y);
    // Copies a rectangle of src (opaque and clear alike).
    void CopyRect(const Canvas& src, int sx, int sy, int sw, int sh, int dx, int dy);
    Canvas Mirrored() const;
    Canvas Shifted(int dx, int dy) const;
};

// Shape drawing. Coordinates are in pixels; a pixel (x, y) is covered when
// its centre (x + 0.5, y + 0.5) lies inside the shape. Shaded shapes light
// from the upper left.
void Ellipse(Canvas& c, double cx, double cy, double rx, double ry, const Ramp& r, bool shaded = true);
void Rect(Canvas& c, int x0, int y0, int x1, int y1, const Ramp& r, bool shaded = true);
void Capsule(Canvas& c, double x0, double y0, double x1, double y1, double rad, const Ramp& r, bool shaded = true);
// Tapered segment: radius r0 at the start, r1 at the end.
void Taper(Canvas& c, double x0, double y0, double x1, double y1, double r0, double r1, const Ramp& r,
           bool shaded = true);
using Poly = std::vector<std::pair<double, double>>;
void Polygon(Canvas& c, const Poly& pts, const Ramp& r, bool shaded = true);
void Line(Canvas& c, double x0, double y0, double x1, double y1, Px col);
void Dot(Canvas& c, int x, int y, Px col);
// Ring between two radii.
void Ring(Canvas& c, double cx, double cy, double r0, double r1, const Ramp& r);

// Draws a part onto its own layer, then outlines it and lays it over the
// target, so overlapping parts stay separated by a dark line.
class Layer {
public:
    explicit Layer(Canvas& target) : target_(target), layer_(target.w, target.h) {}
    Canvas& c() { return layer_; }
    // outline: darkness of the outline relative to the neighbour colour
    // (0 = no outline).
    void Commit(double outline = 0.32, Px fixed = kClear);

private:
    Canvas& target_;
    Canvas layer_;
};

// Outline around every opaque shape of a canvas.
void Outline(Canvas& c, double dark = 0.32, Px fixed = kClear);

// Eye: white with a pupil looking in direction (dx, dy).
void Eye(Canvas& c, double cx, double cy, double r, Px white, Px pupil, double dx = 1, double dy = 0);

// Deterministic noise in 0..1 for textures.
double Noise(int x, int y, int seed);

}  // namespace art
