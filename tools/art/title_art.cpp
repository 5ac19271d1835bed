// The 640 x 480 title picture (PicH 7): a cave with a few of its creatures
// and the game's name. The title menu is drawn over the lower right, so that
// part stays dark and quiet.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "tools/art/art.h"

namespace art {

namespace {

// kGround is the y of the floor line: stone rows start there, and the creatures placed on it stand
// with their hit-box bottom at this row.
constexpr int kW = 640, kH = 480, kGround = 424;

// Nearest-neighbour enlargement: each output pixel reads source pixel (x / k, y / k). With k = 3,
// output columns 0 to 2 all copy source column 0.
Canvas Scaled(const Canvas& src, int k) {
    Canvas out(src.w * k, src.h * k);
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) out.Put(x, y, src.Get(x / k, y / k));
    return out;
}

// Linear search that returns the first species with a matching id, or nullptr, which makes Place
// draw nothing for that id.
const SpeciesArt* Find(const std::vector<SpeciesArt>& all, int id) {
    for (const SpeciesArt& s : all)
        if (s.id == id) return &s;
    return nullptr;
}

// Places a creature standing on the ground (the bottom of its hit box).
void Place(Canvas& pic, const std::vector<SpeciesArt>& all, int id, int k, int x, int groundY, bool faceLeft) {
    const SpeciesArt* s = Find(all, id);
    if (!s) return;
    Canvas still = Scaled(SpeciesStill(*s), k);
    if (faceLeft) still = still.Mirrored();
    // The top edge is set so the scaled hit-box bottom lands on groundY. For example, oy 2, h 10
    // and k 3 put the top 36 pixels above the ground. Mirroring keeps the height, so facing does
    // not change this; x is the left edge of the scaled cell.
    pic.Blit(still, x, groundY - (s->oy + s->h) * k);
}

// The name in block letters: rows of '#' per letter, x-height letters sit on
// the baseline.
const char* const kLetters[4][7] = {
    {"#...#", "#...#", "#...#", "#...#", ".#.#.", ".#.#.", "..#.."},
    {".....", ".....", ".###.", "#...#", "#####", "#....", ".###."},
    {".....", ".....", "##.#.", "#.#.#", "#.#.#", "#.#.#", "#.#.#"},
    {"...", "...", "##.", ".#.", ".#.", ".#.", "###"},
};

}  // namespace

// Layers are painted back to front straight onto pic: air, pillars, stalactites, ground, moss,
// mushrooms, creatures, then the name. Each pass overwrites what lies under it.
void PaintTitle(Catalog& cat, const std::vector<SpeciesArt>& species) {
    Canvas pic(kW, kH);
    // Cave air: dark bands, lighter towards the glow behind the name.
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // The distance from (290, 150) is scaled separately in x and y, so the glow fades over
            // an ellipse 330 wide and 250 tall. Truncating to eight steps (0 to 7) gives hard
            // bands: at the centre the band is 7 and the light colour is used in full; outside the
            // ellipse the band is 0.
            const double dx = (x - 290) / 330.0, dy = (y - 150) / 250.0;
            const double glow = std::max(0.0, 1 - std::sqrt(dx * dx + dy * dy));
            const int band = static_cast<int>(glow * 7);
            pic.Put(x, y, Mix(Rgb(12, 9, 24), Rgb(70, 52, 110), band / 7.0));
        }
    // Distant rock pillars and hanging stalactites.
    for (int i = 0; i < 14; ++i) {
        const double x = i * 48 + Noise(i, 1, 5) * 30, len = 40 + Noise(i, 2, 5) * 90;
        // The top corners sit at y = -1 so the stalactite leaves no gap at the picture's top row.
        Polygon(pic, {{x - 18, -1}, {x + 18, -1}, {x + 3, len}, {x - 2, len}}, Ramp::Flat(Rgb(26, 20, 42)), false);
        const double h = 60 + Noise(i, 3, 5) * 120;
        // The pillar base reaches one row below kGround; the ground pass that follows repaints
        // that row, so the pillars sink into the floor.
        Polygon(pic,
                {{x - 30, kGround + 1.0}, {x - 8, kGround - h}, {x + 10, kGround - h * 0.8}, {x + 34, kGround + 1.0}},
                Ramp::Flat(Rgb(22, 17, 36)), false);
    }
    // Nearer stalactites with a lit edge.
    for (int i = 0; i < 9; ++i) {
        const double x = 20 + i * 74 + Noise(i, 4, 9) * 20, len = 25 + Noise(i, 5, 9) * 50;
        Polygon(pic, {{x - 12, -1}, {x + 12, -1}, {x + 1, len}}, Ramp::Flat(Rgb(40, 30, 56)), false);
        Line(pic, x - 11, 0, x, len - 2, Rgb(70, 56, 96));
    }
    // Ground: stone blocks with a mossy top.
    for (int y = kGround; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // Blocks are 46 by 14 pixels, and each row shifts by 23, half a block, so the joints
            // stagger. In row 1 the joint falls at x = 23, where bx becomes 0.
            const int row = (y - kGround) / 14, bx = (x + row * 23) % 46, by = (y - kGround) % 14;
            Px col = Rgb(62, 48, 54);
            // Joint pixels win over the lit row, because the joint test comes first.
            if (by == 0 || bx == 0) col = Rgb(34, 26, 34);
            else if (by == 1) col = Rgb(88, 70, 74);
            // The darkening grows over the first 60 rows below the floor line and then stays at a
            // 70% mix towards near-black.
            const double fade = std::min(1.0, (y - kGround) / 60.0);
            pic.Put(x, y, Mix(col, Rgb(14, 10, 18), fade * 0.7));
        }
    for (int x = 0; x < kW; ++x) {
        // Dividing x by 3 gives the same moss height to each group of three columns. Each column
        // is filled from kGround - t down to kGround + 1; rows above the floor line get the
        // lighter green.
        const int t = static_cast<int>(Noise(x / 3, 0, 11) * 3);
        for (int y = kGround - t; y < kGround + 2; ++y) pic.Put(x, y, y < kGround ? Rgb(70, 130, 70) : Rgb(48, 96, 56));
    }
    // Glowing mushrooms on the ground.
    for (int i = 0; i < 12; ++i) {
        const double x = 12 + i * 38 + Noise(i, 7, 3) * 20;
        // The mushroom positions rise with i, so the break ends the row at the first cap centre
        // past x = 430 and the right part stays free.
        if (x > 430) break;
        const double s = 4 + Noise(i, 8, 3) * 5;
        // Three flat glow ellipses, each smaller than the last and mixed nearer the teal: widths
        // 2.6s, 2.0s and 1.4s.
        for (int r = 0; r < 3; ++r)
            Ellipse(pic, x, kGround - s, s * (2.6 - r * 0.6), s * (1.6 - r * 0.3),
                    Ramp::Flat(Mix(Rgb(30, 30, 60), Rgb(60, 140, 160), 0.3 + r * 0.2)), false);
        Rect(pic, static_cast<int>(x - 1), static_cast<int>(kGround - s), static_cast<int>(x + 1), kGround,
             Ramp::Flat(Rgb(200, 230, 220)), false);
        Ellipse(pic, x, kGround - s, s, s * 0.6, Ramp::Flat(Rgb(120, 240, 230)), false);
        // Repaints the cap's lower half a darker teal. Only pixels still exactly the cap colour
        // below kGround - s + 0.5 change, so the stem and glow pixels are left alone.
        for (int yy = static_cast<int>(kGround - s); yy < kGround; ++yy)
            for (int xx = static_cast<int>(x - s - 1); xx <= x + s + 1; ++xx)
                if (pic.Get(xx, yy) == Rgb(120, 240, 230) && yy > kGround - s + 0.5) pic.Put(xx, yy, Rgb(60, 150, 160));
    }
    // The creatures.
    Place(pic, species, 2, 3, 8, kGround, false);
    // The arguments are species id, scale, left x, ground y and facing; Place skips any id that is
    // not in the list.
    Place(pic, species, 1, 6, 108, kGround, false);
    Place(pic, species, 12, 3, 220, kGround, true);
    Place(pic, species, 40, 2, 318, kGround, true);
    // These two stand on lines at y 300 and 290, higher up than the floor.
    Place(pic, species, 3, 3, 20, 300, false);
    Place(pic, species, 4, 3, 330, 290, true);

    // The name.
    {
        // Bold rounded strokes: V at cap height, e m i at x-height.
        const int top = 44, cell = 14;
        // xTop is the top of the lowercase letters, 38 below the capital's top. base is the shared
        // baseline at 148, and t is the stroke thickness passed to Capsule.
        const double capH = 104, xTop = top + 38, base = top + capH, t = 10;
        // The letters go on their own canvas so the colouring pass can find edges from its opacity
        // and the drop shadow can follow its shape.
        Canvas logo(kW, kH);
        const Ramp ink = Ramp::Flat(Rgb(255, 255, 255));
        auto stroke = [&](double x0, double y0, double x1, double y1) { Capsule(logo, x0, y0, x1, y1, t, ink, false); };
        // Approximates an elliptical arc with 24 capsule segments from angle a0 to a1 in degrees.
        // The angles may run downwards, and since y grows downward, negative angles trace the
        // upper half.
        auto arc = [&](double cx, double cy, double rx, double ry, double a0, double a1) {
            const int n = 24;
            for (int i = 0; i < n; ++i) {
                const double p0 = (a0 + (a1 - a0) * i / n) * 3.14159265 / 180,
                             p1 = (a0 + (a1 - a0) * (i + 1) / n) * 3.14159265 / 180;
                stroke(cx + std::cos(p0) * rx, cy + std::sin(p0) * ry, cx + std::cos(p1) * rx, cy + std::sin(p1) * ry);
            }
        };
        double x = 150;
        // The two strokes of the V meet at the bottom point (x + 36, base - t).
        stroke(x, top + t, x + 36, base - t);  // V
        stroke(x + 36, base - t, x + 72, top + t);
        x += 100;
        const double xm = (xTop + base) / 2;  // e
        stroke(x, xm, x + 62, xm);
        // The e's upper bowl runs from 0 to -180. The next call runs from 180 down through 90, the
        // bottom, to 40, leaving the mouth open at the lower right.
        arc(x + 31, xm, 31, (base - xTop) / 2 - t, 0, -180);
        arc(x + 31, xm, 31, (base - xTop) / 2 - t, 180, 40);
        x += 92;
        stroke(x, xTop + t, x, base - t);  // m
        // Each hump of the m is an upper half circle of radius 22 centred at xTop + 30, so its top
        // reaches xTop + 8.
        arc(x + 22, xTop + 30, 22, 22, 180, 360);
        stroke(x + 44, xTop + 30, x + 44, base - t);
        arc(x + 66, xTop + 30, 22, 22, 180, 360);
        stroke(x + 88, xTop + 30, x + 88, base - t);
        x += 122;
        stroke(x, xTop + t, x, base - t);  // i
        // Keeps the i's stem position for the dot, placed 16 above the lowercase top.
        const double ix = x, iy = xTop - 16;
        // Colour the letters: warm gradient, lit top edges, shaded bottoms.
        {
            Canvas shaded(kW, kH);
            for (int y = 0; y < kH; ++y)
                for (int px = 0; px < kW; ++px) {
                    if (!logo.Opaque(px, y)) continue;
                    // A vertical gradient from yellow at the top to red-orange at the baseline,
                    // clamped so pixels outside that span keep the end colours.
                    const double g = std::clamp((y - top) / capH, 0.0, 1.0);
                    Px col = Mix(Rgb(255, 236, 120), Rgb(232, 80, 40), g);
                    // The pixels tested lie 3 pixels away. A pixel with empty space 3 above or 3
                    // to the left is lightened; otherwise, empty space 3 below or 3 to the right
                    // darkens it. The light therefore falls from the upper left.
                    if (!logo.Opaque(px, y - 3) || !logo.Opaque(px - 3, y)) col = Mix(col, Rgb(255, 255, 235), 0.6);
                    else if (!logo.Opaque(px, y + 3) || !logo.Opaque(px + 3, y)) col = Shade(col, 0.7);
                    shaded.Put(px, y, col);
                }
            // shaded only holds the logo's opaque pixels, so the transparent background carries
            // over.
            logo = shaded;
        }
        // The dot of the i is a little mushroom cap.
        Ellipse(logo, ix, iy, cell * 1.5, cell * 1.0, Ramp::Of(Rgb(226, 60, 50)));
        // Clears a band from iy + 3 to about iy + 15.4 across the whole cap width, leaving only
        // the dome. The stem drawn next hangs from the cleared edge.
        for (int y = static_cast<int>(iy + 3); y < iy + cell * 1.1; ++y)
            for (int xx = static_cast<int>(ix - cell * 1.6); xx <= ix + cell * 1.6; ++xx) logo.Put(xx, y, kClear);
        Capsule(logo, ix, iy + 2, ix, iy + 8, 4, Ramp::Of(Rgb(245, 230, 200)));
        Ellipse(logo, ix - 7, iy - 5, 3.5, 2.5, Ramp::Flat(Rgb(255, 245, 230)), false);
        Ellipse(logo, ix + 7, iy - 3, 2.6, 2, Ramp::Flat(Rgb(255, 245, 230)), false);
        Outline(logo, 0.2, Rgb(40, 16, 30));
        Outline(logo, 0.2, Rgb(40, 16, 30));
        Outline(logo, 0.2, Rgb(40, 16, 30));
        // A drop shadow, then the letters.
        for (int y = 0; y < kH; ++y)
            for (int px = 0; px < kW; ++px)
                if (logo.Opaque(px, y)) pic.Put(px + 7, y + 7, Rgb(10, 6, 18));
        // The shadow was laid first, 7 pixels right and down, so the letters cover all of it
        // except the offset edge.
        pic.Blit(logo, 0, 0);
        // Sparkles round the name.
        const int sp[6][2] = {{150, 60}, {470, 40}, {500, 130}, {130, 150}, {300, 30}, {560, 90}};
        // Each sparkle is an 11-pixel cross with a white centre pixel.
        for (auto& s : sp) {
            Line(pic, s[0] - 5, s[1], s[0] + 5, s[1], Rgb(255, 250, 200));
            Line(pic, s[0], s[1] - 5, s[0], s[1] + 5, Rgb(255, 250, 200));
            pic.Put(s[0], s[1], Rgb(255, 255, 255));
        }
    }
    cat.Add(kPicH, 7, std::move(pic), false, "title");
}

}  // namespace art
