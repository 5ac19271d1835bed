// Pictures of shots and effects (Picw 0..40), one sheet per shot kind. The
// cell size and frame count of each sheet are those its spawners give
// (Shot.Size and LastFrame + 1); rotated kinds hold 36 cells of 10 degrees,
// facing kinds a second row for the left facing.
#include <cmath>
#include <functional>

#include "tools/art/art.h"

namespace art {

namespace {

// Pi in double precision, used to turn degrees into radians.
constexpr double kPi = 3.14159265358979323846;
// Uses floor rather than truncation, so a coordinate of -0.5 becomes pixel -1, not 0.
int I(double v) { return static_cast<int>(std::floor(v)); }

enum Mode { kAnimated, kFacing, kRotated };

// kind is the picture index under Picw, and size is the square cell side in pixels. frames sets
// the column count for animated and facing sheets; rotated sheets ignore it and always use 36
// columns.
struct ShotSheet {
    int kind;
    int size;
    Mode mode;
    int frames;
    const char* note;
};

// Each drawer paints one cell of size s; frame is the animation frame or,
// for rotated sheets, the heading in degrees.
using Drawer = std::function<void(Canvas&, int s, int frame)>;

// Lays the cells out left to right, one per frame or heading. For example, a rotated 32 px sheet
// is 1152x32 with cell n drawn at n * 10 degrees, and a facing 16 px sheet of 3 frames is 48x32.
Canvas Sheet(const ShotSheet& sh, const Drawer& draw) {
    const int cols = sh.mode == kRotated ? 36 : sh.frames;
    const int rows = sh.mode == kFacing ? 2 : 1;
    Canvas out(cols * sh.size, rows * sh.size);
    for (int col = 0; col < cols; ++col) {
        // Each column is drawn on its own new cell canvas, so a drawer never sees an earlier
        // frame.
        Canvas cell(sh.size, sh.size);
        draw(cell, sh.size, sh.mode == kRotated ? col * 10 : col);
        out.Blit(cell, col * sh.size, 0);
        // The second row holds the same cell mirrored, so facing drawers paint only the
        // right-facing pose.
        if (rows == 2) out.Blit(cell.Mirrored(), col * sh.size, sh.size);
    }
    return out;
}

// A glowing orb: dark rim, bright core, highlight; pulse 0..2 changes the size.
void Orb(Canvas& c, double cx, double cy, double r, Px outer, Px mid, Px core) {
    // Three filled discs, each painted over the one before. The core is 0.4 r in radius and
    // shifted up-left by 0.12 r.
    Ellipse(c, cx, cy, r, r, Ramp::Flat(outer), false);
    Ellipse(c, cx, cy, r * 0.72, r * 0.72, Ramp::Flat(mid), false);
    Ellipse(c, cx - r * 0.12, cy - r * 0.12, r * 0.4, r * 0.4, Ramp::Flat(core), false);
}

// Local frame of a rotated cell: u along the heading, v across it.
struct Frame {
    double cx, cy, ca, sa;
    std::pair<double, double> P(double u, double v) const { return {cx + u * ca - v * sa, cy + u * sa + v * ca}; }
};
// Rotation centre is the middle of an s-pixel cell; deg is converted to radians once, here.
Frame Rot(int s, int deg) { return Frame{s / 2.0, s / 2.0, std::cos(deg * kPi / 180), std::sin(deg * kPi / 180)}; }
Poly Shape(const Frame& f, std::initializer_list<std::pair<double, double>> uv) {
    Poly p;
    for (auto [u, v] : uv) p.push_back(f.P(u, v));
    return p;
}

// For s = 16 the orb radius is 5.44, or 6.08 on frame 1. The centre is at x = 9.28, right of the
// middle, which leaves room for the tail on the left.
void Fireball(Canvas& c, int s, int frame, Px a, Px b, Px core) {
    const double r = s * 0.34 + (frame == 1 ? s * 0.04 : 0);
    const double cx = s * 0.58, cy = s / 2.0;
    // Flame tail trailing to the left, flickering per frame.
    for (int i = 0; i < 3; ++i) {
        // Spreads the three tail flames across the orb's height by (i - 1) * 0.16 s, plus a
        // flicker of -1, 0 or +1 times 0.05 s that cycles with frame + i. Example: frame 0, i = 0
        // gives dy = -0.21 s.
        const double dy = (i - 1) * s * 0.16 + ((frame + i) % 3 - 1) * s * 0.05;
        // Each flame tapers from beside the orb centre to x = 0.06 s near the left edge. The
        // flames are drawn before the orb, so the orb covers their roots.
        Taper(c, cx, cy + dy * 0.5, s * 0.06, cy + dy, r * 0.75, 0.4, Ramp::Flat(a), false);
    }
    Orb(c, cx, cy, r, a, b, core);
}

void Puff(Canvas& c, double cx, double cy, double r, Px base, int seed) {
    // Drawn as one central disc plus five lobes of 0.55 r placed at 0.6 r from the centre. Each
    // lobe's angle is shifted by Noise(i, seed, 3) * 0.5 of a fifth of a turn; the seed is fixed
    // per kind, not per frame.
    const Ramp rr = Ramp::Of(base);
    Ellipse(c, cx, cy, r, r, rr);
    for (int i = 0; i < 5; ++i) {
        const double a = 2 * kPi * (i + Noise(i, seed, 3) * 0.5) / 5;
        Ellipse(c, cx + std::cos(a) * r * 0.6, cy + std::sin(a) * r * 0.6, r * 0.55, r * 0.55, rr);
    }
}

void Rock(Canvas& c, int s, Px base, int seed) {
    Layer L(c);
    Poly p;
    const int n = 9;
    // A nine-vertex outline whose radius is s * (0.38 + 0.08 * Noise). It is squashed to 0.9
    // vertically and shifted down by 0.03 s.
    for (int i = 0; i < n; ++i) {
        const double a = 2 * kPi * i / n, rr = s * (0.38 + 0.08 * Noise(i, seed, 1));
        p.push_back({s / 2.0 + std::cos(a) * rr, s / 2.0 + std::sin(a) * rr * 0.9 + s * 0.03});
    }
    Polygon(L.c(), p, Ramp::Of(base));
    // Pixels inside the shape where Noise(x, y, seed) < 0.12 are darkened to 0.7 shade as
    // speckles; transparent pixels are never touched.
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x)
            if (L.c().Opaque(x, y) && Noise(x, y, seed) < 0.12) L.c().Put(x, y, Shade(base, 0.7));
    // Cracks appear only on cells of 32 px or more, so the 32 px rock and the 64 px boulder get
    // them and the 16 px pebble does not.
    if (s >= 32) {
        Line(L.c(), s * 0.35, s * 0.3, s * 0.5, s * 0.5, Shade(base, 0.6));
        Line(L.c(), s * 0.5, s * 0.5, s * 0.45, s * 0.7, Shade(base, 0.6));
    }
    L.Commit();
}

// Each shape is fixed for a 16 px cell. Eyes and small marks are drawn straight on c after
// L.Commit, so they are not part of the layer's shape. The default branch serves 37 and any other
// kind.
void Ghost(Canvas& c, int kind) {
    // Things seen under hallucination: harmless, but they look alive.
    Layer L(c);
    switch (kind) {
        case 29: {  // a little ghost
            Ellipse(L.c(), 8, 7, 5.5, 5.5, Ramp::Of(Rgb(230, 236, 255)));
            Polygon(L.c(), {{2.5, 7}, {13.5, 7}, {13.5, 14}, {11, 12}, {8, 14.5}, {5, 12}, {2.5, 14}},
                    Ramp::Of(Rgb(230, 236, 255)));
            L.Commit();
            c.Put(6, 6, Rgb(40, 30, 60)), c.Put(10, 6, Rgb(40, 30, 60)), c.Put(6, 7, Rgb(40, 30, 60)),
                c.Put(10, 7, Rgb(40, 30, 60));
            return;
        }
        case 30: {  // a floating eyeball
            Ellipse(L.c(), 8, 8, 6, 6, Ramp::Of(Rgb(250, 244, 240)));
            L.Commit();
            Ellipse(c, 9, 8, 3, 3, Ramp::Flat(Rgb(60, 160, 90)), false);
            Ellipse(c, 9, 8, 1.5, 1.5, Ramp::Flat(Rgb(10, 10, 20)), false);
            Line(c, 3, 6, 5, 7, Rgb(220, 60, 60)), Line(c, 4, 11, 6, 10, Rgb(220, 60, 60));
            return;
        }
        case 31: {  // a falling star
            Poly p;
            for (int i = 0; i < 10; ++i) {
                const double a = -kPi / 2 + i * kPi / 5, r = i % 2 ? 2.8 : 6.8;
                p.push_back({8 + std::cos(a) * r, 8.5 + std::sin(a) * r});
            }
            Polygon(L.c(), p, Ramp::Of(Rgb(255, 220, 60)));
            L.Commit();
            c.Put(7, 8, Rgb(60, 40, 20)), c.Put(9, 8, Rgb(60, 40, 20));
            return;
        }
        case 32: {  // a pink elephant
            Ellipse(L.c(), 7, 9, 5, 4, Ramp::Of(Rgb(255, 150, 200)));
            Ellipse(L.c(), 11.5, 7, 3.2, 3.2, Ramp::Of(Rgb(255, 150, 200)));
            Capsule(L.c(), 14, 8, 14, 12.5, 1, Ramp::Of(Rgb(255, 150, 200)));
            Capsule(L.c(), 4, 12, 4, 14, 1.2, Ramp::Of(Rgb(240, 130, 180)));
            Capsule(L.c(), 9, 12, 9, 14, 1.2, Ramp::Of(Rgb(240, 130, 180)));
            L.Commit();
            c.Put(12, 6, Rgb(30, 20, 30));
            Ellipse(c, 10, 7.5, 1.5, 2.2, Ramp::Flat(Rgb(240, 120, 170)), false);
            return;
        }
        case 33: {  // a mushroom that is not there
            Ellipse(L.c(), 8, 7, 6.5, 4.5, Ramp::Of(Rgb(120, 200, 255)));
            // Clears rows 9..15 of the cap so that only its upper dome remains before the stem is
            // drawn.
            for (int y = 9; y < 16; ++y)
                for (int x = 0; x < 16; ++x) L.c().Put(x, y, kClear);
            Ellipse(L.c(), 8, 11.5, 3.5, 3, Ramp::Of(Rgb(250, 240, 220)));
            L.Commit();
            c.Put(7, 11, Rgb(30, 20, 30)), c.Put(9, 11, Rgb(30, 20, 30));
            return;
        }
        case 34: {  // a grinning skull
            Ellipse(L.c(), 8, 7, 5.5, 5, Ramp::Of(Rgb(240, 236, 220)));
            Rect(L.c(), 5, 10, 11, 13, Ramp::Of(Rgb(240, 236, 220)));
            L.Commit();
            Ellipse(c, 6, 7, 1.4, 1.6, Ramp::Flat(Rgb(30, 20, 30)), false);
            Ellipse(c, 10.5, 7, 1.4, 1.6, Ramp::Flat(Rgb(30, 20, 30)), false);
            for (int i = 0; i < 3; ++i) c.Put(6 + i * 2, 12, Rgb(30, 20, 30));
            return;
        }
        case 35: {  // a treasure chest
            Rect(L.c(), 2, 7, 13, 14, Ramp::Of(Rgb(170, 100, 40)));
            Ellipse(L.c(), 7.5, 7, 6, 3.5, Ramp::Of(Rgb(190, 120, 50)));
            // Only row 8 is acted on. Its opaque pixels, the join of lid and body, turn gold, and
            // the rest are set clear.
            for (int y = 8; y < 16; ++y)
                for (int x = 0; x < 16; ++x)
                    if (y == 8) L.c().Put(x, y, L.c().Opaque(x, y) ? Rgb(240, 200, 60) : kClear);
            L.Commit();
            c.Put(7, 9, Rgb(255, 230, 80)), c.Put(8, 9, Rgb(255, 230, 80)), c.Put(7, 10, Rgb(60, 40, 20));
            return;
        }
        case 36: {  // a rainbow blob
            const Px cols[4] = {Rgb(255, 80, 80), Rgb(255, 220, 60), Rgb(80, 220, 120), Rgb(90, 140, 255)};
            // Rings shrink from 6.5x5.5 to 2.3x1.9, each painted over the last, so red ends up
            // outermost.
            for (int i = 0; i < 4; ++i) Ellipse(L.c(), 8, 9, 6.5 - i * 1.4, 5.5 - i * 1.2, Ramp::Flat(cols[i]), false);
            L.Commit();
            c.Put(6, 8, Rgb(255, 255, 255)), c.Put(10, 8, Rgb(255, 255, 255));
            return;
        }
        default: {  // 37: a walking hand
            Ellipse(L.c(), 8, 8, 4.5, 4, Ramp::Of(Rgb(240, 200, 170)));
            for (int i = 0; i < 4; ++i)
                Capsule(L.c(), 5 + i * 2, 10, 4 + i * 2.4, 14, 0.9, Ramp::Of(Rgb(240, 200, 170)));
            Capsule(L.c(), 12, 7, 14.5, 4, 1, Ramp::Of(Rgb(240, 200, 170)));
            L.Commit();
            return;
        }
    }
}

}  // namespace

// Registers each sheet as a Picw picture under its kind. The laser is built by hand at the end
// because it has a separate body and end cap.
void PaintShots(Catalog& cat) {
    const Px white = Rgb(255, 255, 255);
    auto add = [&](const ShotSheet& sh, const Drawer& d) { cat.Add(kPicw, sh.kind, Sheet(sh, d), true, sh.note); };

    add({0, 16, kAnimated, 3, "flash spark"}, [&](Canvas& c, int s, int f) {
        // The cross arms grow over the three frames: half-lengths 3, 5 and 7.
        const double r = 3 + f * 2;
        Line(c, s / 2.0 - r, s / 2.0, s / 2.0 + r, s / 2.0, white);
        Line(c, s / 2.0, s / 2.0 - r, s / 2.0, s / 2.0 + r, white);
        Ellipse(c, s / 2.0, s / 2.0, 1.5, 1.5, Ramp::Flat(Rgb(255, 250, 200)), false);
    });
    add({1, 8, kAnimated, 1, "spore"}, [&](Canvas& c, int, int) {
        Layer L(c);
        Ellipse(L.c(), 4, 4, 2.6, 2.6, Ramp::Of(Rgb(220, 220, 90)));
        L.Commit(0.4);
        c.Put(3, 3, Rgb(255, 255, 210));
    });
    // Facing mode: the drawer paints only the right-facing fireball, and Sheet adds the mirrored
    // row for the left facing.
    add({2, 16, kFacing, 3, "fire breath"},
        [&](Canvas& c, int s, int f) { Fireball(c, s, f, Rgb(230, 70, 20), Rgb(255, 160, 40), Rgb(255, 245, 170)); });
    add({3, 16, kAnimated, 3, "spark"},
        [&](Canvas& c, int s, int f) { Orb(c, s / 2.0, s / 2.0, 3 + f, Rgb(60, 90, 220), Rgb(120, 180, 255), white); });
    add({4, 8, kAnimated, 1, "spore (aimed)"}, [&](Canvas& c, int, int) {
        Layer L(c);
        Ellipse(L.c(), 4, 4, 2.6, 2.6, Ramp::Of(Rgb(250, 150, 60)));
        L.Commit(0.4);
        c.Put(3, 3, Rgb(255, 230, 180));
    });
    add({5, 16, kAnimated, 3, "heat bolt"}, [&](Canvas& c, int s, int f) {
        Orb(c, s / 2.0, s / 2.0, 4.5 + (f == 1 ? 1 : 0), Rgb(220, 60, 20), Rgb(255, 150, 40), Rgb(255, 250, 190));
        for (int i = 0; i < 4; ++i) {
            // Four sparks sit 90 degrees apart at radius 6.5 and turn 30 degrees per frame.
            const double a = (i * 90 + f * 30) * kPi / 180;
            c.Put(I(s / 2.0 + std::cos(a) * 6.5), I(s / 2.0 + std::sin(a) * 6.5), Rgb(255, 200, 60));
        }
    });
    add({6, 32, kAnimated, 3, "big heat"}, [&](Canvas& c, int s, int f) {
        for (int i = 0; i < 8; ++i) {
            // Eight rays sit 45 degrees apart and turn 15 degrees per frame. (i + f) % 2
            // alternates their length between 12 and 14, so long and short rays swap each frame.
            const double a = (i * 45 + f * 15) * kPi / 180, r = 12 + (i + f) % 2 * 2;
            Taper(c, s / 2.0, s / 2.0, s / 2.0 + std::cos(a) * r, s / 2.0 + std::sin(a) * r, 4, 0.5,
                  Ramp::Flat(Rgb(240, 90, 20)), false);
        }
        Orb(c, s / 2.0, s / 2.0, 9 + f * 0.7, Rgb(230, 80, 20), Rgb(255, 170, 50), Rgb(255, 250, 200));
    });
    add({7, 16, kAnimated, 3, "explosion cloud"}, [&](Canvas& c, int s, int f) {
        // Radius shrinks to 6.5, 4.7 and 2.9 as the colour fades from orange to grey; the bright
        // core appears only on frame 0.
        const double r = 6.5 - f * 1.8;
        Layer L(c);
        Puff(L.c(), s / 2.0, s / 2.0, r,
             f == 0   ? Rgb(255, 170, 60)
             : f == 1 ? Rgb(200, 120, 80)
                      : Rgb(130, 120, 120),
             7);
        L.Commit(0.5);
        if (f == 0) Ellipse(c, s / 2.0 - 1, s / 2.0 - 1, 2.2, 2.2, Ramp::Flat(Rgb(255, 250, 190)), false);
    });
    add({8, 16, kRotated, 0, "claw / fang"}, [&](Canvas& c, int s, int deg) {
        const Frame f = Rot(s, deg);
        Layer L(c);
        // Two hooks mirrored across the heading axis meet at u = 5 to 7, so the claw points along
        // the heading.
        Polygon(L.c(), Shape(f, {{7, -1}, {2, -5}, {-5, -5.5}, {-2, -3}, {2, -1.5}, {5, 0}}),
                Ramp::Of(Rgb(250, 245, 235)), false);
        Polygon(L.c(), Shape(f, {{7, 1}, {2, 5}, {-5, 5.5}, {-2, 3}, {2, 1.5}, {5, 0}}), Ramp::Of(Rgb(230, 225, 215)),
                false);
        L.Commit(0.45);
    });
    add({9, 64, kAnimated, 1, "web"}, [&](Canvas& c, int s, int) {
        const Px silk = Rgb(235, 235, 245), faint = Rgb(175, 175, 195);
        // Eight spokes of length 29 are offset by 0.2 rad, which keeps them within the 32 px
        // half-cell.
        for (int i = 0; i < 8; ++i) {
            const double a = i * kPi / 4 + 0.2;
            Line(c, s / 2.0, s / 2.0, s / 2.0 + std::cos(a) * 29, s / 2.0 + std::sin(a) * 29, silk);
        }
        // Four rings at radii 7, 14, 21 and 28 are drawn as straight chords between neighbouring
        // spokes. Odd rings use the bright silk and even rings the faint one.
        for (int ring = 1; ring <= 4; ++ring) {
            const double r = ring * 7.0;
            for (int i = 0; i < 8; ++i) {
                const double a0 = i * kPi / 4 + 0.2, a1 = (i + 1) * kPi / 4 + 0.2;
                Line(c, s / 2.0 + std::cos(a0) * r, s / 2.0 + std::sin(a0) * r, s / 2.0 + std::cos(a1) * r,
                     s / 2.0 + std::sin(a1) * r, ring % 2 ? silk : faint);
            }
        }
    });
    add({10, 32, kRotated, 0, "missile / lob bomb"}, [&](Canvas& c, int s, int deg) {
        const Frame f = Rot(s, deg);
        Layer L(c);
        // Fins go on the first layer, committed before the body layer, so the body covers their
        // roots. The flame at u = -14, behind the tail, is drawn last, straight onto the cell.
        Polygon(L.c(), Shape(f, {{-10, -4}, {-13, -8}, {-6, -3}}), Ramp::Of(Rgb(200, 50, 50)), false);
        Polygon(L.c(), Shape(f, {{-10, 4}, {-13, 8}, {-6, 3}}), Ramp::Of(Rgb(200, 50, 50)), false);
        L.Commit();
        Layer B(c);
        auto [x0, y0] = f.P(-10, 0);
        auto [x1, y1] = f.P(6, 0);
        Capsule(B.c(), x0, y0, x1, y1, 3.6, Ramp::Of(Rgb(200, 205, 215)));
        auto [nx, ny] = f.P(8, 0);
        Ellipse(B.c(), nx, ny, 3, 3, Ramp::Of(Rgb(220, 60, 50)));
        B.Commit();
        auto [tx, ty] = f.P(-14, 0);
        Ellipse(c, tx, ty, 2.6, 2.6, Ramp::Flat(Rgb(255, 170, 50)), false);
        Ellipse(c, tx, ty, 1.2, 1.2, Ramp::Flat(Rgb(255, 250, 200)), false);
    });
    add({11, 8, kAnimated, 3, "small bolt"}, [&](Canvas& c, int, int f) {
        // The comparison converts to 0 or 1, so the outer radius is 3, 2.5 and 3 over the frames.
        Ellipse(c, 4, 4, 3 - (f == 1) * 0.5, 3 - (f == 1) * 0.5, Ramp::Flat(Rgb(255, 150, 40)), false);
        Ellipse(c, 4, 4, 1.6, 1.6, Ramp::Flat(Rgb(255, 250, 180)), false);
    });
    add({12, 16, kAnimated, 3, "smoke cloud"}, [&](Canvas& c, int s, int f) {
        Layer L(c);
        // Uses the same shrinking radius as the explosion cloud, with a different seed and paler
        // greys.
        Puff(L.c(), s / 2.0, s / 2.0, 6.5 - f * 1.8,
             f == 0   ? Rgb(230, 235, 245)
             : f == 1 ? Rgb(200, 205, 220)
                      : Rgb(170, 175, 190),
             12);
        L.Commit(0.6);
    });
    add({13, 32, kAnimated, 3, "ice burst"}, [&](Canvas& c, int s, int f) {
        Layer L(c);
        for (int i = 0; i < 6; ++i) {
            // Six spikes of length 14 sit 60 degrees apart and turn 20 degrees per frame.
            const double a = (i * 60 + f * 20) * kPi / 180;
            Taper(L.c(), s / 2.0, s / 2.0, s / 2.0 + std::cos(a) * 14, s / 2.0 + std::sin(a) * 14, 4, 0.6,
                  Ramp::Of(Rgb(150, 220, 255)));
        }
        L.Commit(0.5);
        Orb(c, s / 2.0, s / 2.0, 7 + f * 0.6, Rgb(80, 160, 240), Rgb(170, 225, 255), white);
    });
    // Each rock kind uses its own kind number as the noise seed, so rock, pebble and boulder
    // differ in shape.
    add({14, 32, kAnimated, 1, "rock"}, [&](Canvas& c, int s, int) { Rock(c, s, Rgb(140, 128, 112), 14); });
    add({15, 16, kAnimated, 1, "pebble"}, [&](Canvas& c, int s, int) { Rock(c, s, Rgb(150, 138, 120), 15); });
    add({16, 8, kAnimated, 1, "exhaust spark"}, [&](Canvas& c, int, int) {
        Ellipse(c, 4, 4, 2.8, 2.8, Ramp::Flat(Rgb(255, 120, 40)), false);
        Ellipse(c, 4, 4, 1.4, 1.4, Ramp::Flat(Rgb(255, 240, 160)), false);
    });
    add({17, 16, kRotated, 0, "sword"}, [&](Canvas& c, int s, int deg) {
        const Frame f = Rot(s, deg);
        Layer L(c);
        Polygon(L.c(), Shape(f, {{-2, -1.5}, {5, -1.5}, {7.5, 0}, {5, 1.5}, {-2, 1.5}}), Ramp::Of(Rgb(215, 225, 240)),
                false);
        L.Commit(0.4);
        Layer H(c);
        Polygon(H.c(), Shape(f, {{-3, -4}, {-2, -4}, {-2, 4}, {-3, 4}}), Ramp::Of(Rgb(220, 180, 60)), false);
        Polygon(H.c(), Shape(f, {{-7, -1}, {-3, -1}, {-3, 1}, {-7, 1}}), Ramp::Of(Rgb(120, 70, 40)), false);
        H.Commit(0.4);
        // A single white glint pixel on the blade at u = 2, v = -0.5.
        auto [gx, gy] = f.P(2, -0.5);
        c.Put(I(gx), I(gy), white);
    });
    add({18, 16, kFacing, 3, "kick ball"}, [&](Canvas& c, int s, int f) {
        Layer L(c);
        Ellipse(L.c(), s / 2.0, s / 2.0, 6, 6, Ramp::Of(Rgb(245, 245, 245)));
        L.Commit();
        for (int i = 0; i < 3; ++i) {
            // Spots 120 degrees apart turn 40 degrees per frame, so after frame 2 the next step
            // matches frame 0 and the loop runs smoothly.
            const double a = (i * 120 + f * 40) * kPi / 180;
            Ellipse(c, s / 2.0 + std::cos(a) * 3.2, s / 2.0 + std::sin(a) * 3.2, 1.5, 1.5, Ramp::Flat(Rgb(40, 40, 50)),
                    false);
        }
        // A short streak at the cell's left edge; in the mirrored row it ends up on the right.
        Line(c, 0, s / 2.0 + 3, 2, s / 2.0 + 3, Rgb(200, 200, 220));
    });
    add({19, 16, kRotated, 0, "rope marker"}, [&](Canvas& c, int s, int deg) {
        const Frame f = Rot(s, deg);
        Layer L(c);
        // A chevron whose tip is at u = 5, pointing along the heading.
        Polygon(L.c(), Shape(f, {{5, 0}, {-1, -4.5}, {-3, -4.5}, {1, 0}, {-3, 4.5}, {-1, 4.5}}),
                Ramp::Of(Rgb(255, 200, 60)), false);
        L.Commit(0.45);
    });
    add({20, 16, kAnimated, 3, "suction ball"}, [&](Canvas& c, int s, int f) {
        Orb(c, s / 2.0, s / 2.0, 5.5, Rgb(110, 40, 160), Rgb(170, 90, 220), Rgb(240, 210, 255));
        for (int i = 0; i < 3; ++i) {
            const double a = (i * 120 + f * 40) * kPi / 180;
            // Each of the three arms runs from radius 3 to radius 7 and turns 0.9 rad on the way,
            // giving a swirl that rotates 40 degrees per frame.
            Line(c, s / 2.0 + std::cos(a) * 3, s / 2.0 + std::sin(a) * 3, s / 2.0 + std::cos(a + 0.9) * 7,
                 s / 2.0 + std::sin(a + 0.9) * 7, Rgb(220, 170, 255));
        }
    });
    add({21, 32, kAnimated, 3, "big suction ball"}, [&](Canvas& c, int s, int f) {
        Orb(c, s / 2.0, s / 2.0, 11, Rgb(90, 30, 140), Rgb(160, 80, 210), Rgb(240, 210, 255));
        for (int i = 0; i < 5; ++i) {
            const double a = (i * 72 + f * 24) * kPi / 180;
            // t takes 13 steps from 0 to 0.96. Each arm's dots therefore spiral out from radius 4
            // to 13.6 while sweeping 1.6 rad.
            for (double t = 0; t < 1; t += 0.08)
                c.Put(I(s / 2.0 + std::cos(a + t * 1.6) * (4 + t * 10)),
                      I(s / 2.0 + std::sin(a + t * 1.6) * (4 + t * 10)), Rgb(230, 180, 255));
        }
    });
    add({22, 16, kAnimated, 3, "cold shot"}, [&](Canvas& c, int s, int f) {
        const Px ice = Rgb(190, 235, 255), deep = Rgb(80, 160, 240);
        // Three full-width strokes 60 degrees apart form a six-armed star that turns 15 degrees
        // per frame.
        for (int i = 0; i < 3; ++i) {
            const double a = (i * 60 + f * 15) * kPi / 180;
            Line(c, s / 2.0 - std::cos(a) * 6, s / 2.0 - std::sin(a) * 6, s / 2.0 + std::cos(a) * 6,
                 s / 2.0 + std::sin(a) * 6, deep);
        }
        Ellipse(c, s / 2.0, s / 2.0, 3, 3, Ramp::Flat(ice), false);
        c.Put(s / 2, s / 2, white);
    });
    add({23, 16, kAnimated, 3, "wind blade"}, [&](Canvas& c, int, int f) {
        Layer L(c);
        // The body moves right by 0, 0.6 and 1.2 px over the frames, while the tip stays fixed at
        // x = 14.
        const double o = f * 0.6;
        Polygon(L.c(), {{3 + o, 2}, {11 + o, 5}, {14, 8}, {11 + o, 11}, {3 + o, 14}, {8 + o, 8}},
                Ramp::Of(Rgb(150, 240, 170)), false);
        L.Commit(0.5);
        Line(c, 6 + o, 4, 12, 7, Rgb(230, 255, 235));
    });
    add({24, 32, kAnimated, 3, "whirlwind"}, [&](Canvas& c, int s, int f) {
        Layer L(c);
        for (int i = 0; i < 6; ++i) {
            // Six rings go down the cell from y = 6 to y = 28.5. Their half-width narrows from 13
            // to 4, and each sways by up to 2 px with a phase that moves 2 steps per frame.
            const double y = 4 + i * 4.5, w = 13 - i * 1.8;
            const double sway = std::sin((i + f * 2) * 1.1) * 2;
            Ellipse(L.c(), s / 2.0 + sway, y + 2, w, 2.2, Ramp::Of(i % 2 ? Rgb(170, 230, 200) : Rgb(210, 250, 225)),
                    false);
        }
        L.Commit(0.55);
    });
    add({25, 16, kAnimated, 3, "growing orb"}, [&](Canvas& c, int s, int f) {
        // Radius grows by one pixel per frame: 4.5, 5.5 and 6.5.
        Orb(c, s / 2.0, s / 2.0, 4.5 + f, Rgb(40, 150, 70), Rgb(110, 230, 120), Rgb(230, 255, 220));
    });
    add({26, 8, kAnimated, 1, "dropped bomb"}, [&](Canvas& c, int, int) {
        Layer L(c);
        Ellipse(L.c(), 4, 4.5, 3, 3, Ramp::Of(Rgb(60, 60, 76)));
        L.Commit(0.6, Rgb(20, 20, 28));
        c.Put(5, 1, Rgb(200, 160, 100)), c.Put(6, 0, Rgb(255, 220, 80)), c.Put(3, 3, Rgb(160, 160, 190));
    });
    add({27, 64, kAnimated, 1, "boulder"}, [&](Canvas& c, int s, int) { Rock(c, s, Rgb(128, 118, 106), 27); });
    add({28, 8, kAnimated, 1, "strike"}, [&](Canvas& c, int, int) {
        const Px y = Rgb(255, 230, 90);
        Line(c, 0, 4, 7, 4, y), Line(c, 4, 0, 4, 7, y), Line(c, 1, 1, 6, 6, Rgb(255, 160, 60)),
            Line(c, 6, 1, 1, 6, Rgb(255, 160, 60));
        c.Put(4, 4, white);
    });
    // Kinds 29..37 each get a one-frame 16 px sheet. k is captured by value, so each drawer keeps
    // its own kind.
    for (int k = 29; k <= 37; ++k) add({k, 16, kAnimated, 1, "phantom"}, [k](Canvas& c, int, int) { Ghost(c, k); });
    add({38, 8, kAnimated, 1, "poison spore"}, [&](Canvas& c, int, int) {
        Layer L(c);
        Ellipse(L.c(), 4, 4, 2.6, 2.6, Ramp::Of(Rgb(170, 80, 220)));
        L.Commit(0.4);
        c.Put(3, 3, Rgb(230, 200, 255));
    });

    // The laser: 36 body sections of 64 px, cell n lying at 10 n degrees, and
    // the disc-shaped end cap.
    {
        // The laser body uses the same layout as a rotated 64 px sheet: 36 cells 2304 px wide,
        // cell n at n * 10 degrees.
        Canvas body(36 * 64, 64);
        for (int n = 0; n < 36; ++n) {
            Canvas cell(64, 64);
            const Frame f = Rot(64, n * 10);
            auto [x0, y0] = f.P(-31, 0);
            auto [x1, y1] = f.P(31, 0);
            // Four nested capsules from u = -31 to 31 with radii 8, 6, 3.2 and 1.4, each painted
            // over the last, shade the beam from dark blue at the edges to a white core.
            Capsule(cell, x0, y0, x1, y1, 8, Ramp::Flat(Rgb(40, 110, 230)), false);
            Capsule(cell, x0, y0, x1, y1, 6, Ramp::Flat(Rgb(90, 200, 255)), false);
            Capsule(cell, x0, y0, x1, y1, 3.2, Ramp::Flat(Rgb(210, 250, 255)), false);
            Capsule(cell, x0, y0, x1, y1, 1.4, Ramp::Flat(white), false);
            body.Blit(cell, n * 64, 0);
        }
        cat.Add(kPicw, 39, std::move(body), true, "laser body");
        // The cap is four concentric discs of radius 15, 12, 8 and 4 in the beam's colours, stored
        // as Picw 40.
        Canvas cap(32, 32);
        Ellipse(cap, 16, 16, 15, 15, Ramp::Flat(Rgb(40, 110, 230)), false);
        Ellipse(cap, 16, 16, 12, 12, Ramp::Flat(Rgb(90, 200, 255)), false);
        Ellipse(cap, 16, 16, 8, 8, Ramp::Flat(Rgb(210, 250, 255)), false);
        Ellipse(cap, 16, 16, 4, 4, Ramp::Flat(white), false);
        cat.Add(kPicw, 40, std::move(cap), true, "laser cap");
    }
}

}  // namespace art
