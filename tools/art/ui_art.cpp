// Item icons (PicI), status icons, mark and medals (PicState), the map and
// background tiles (PicH) and the popup digit pictures (PicFont).
#include <cmath>
#include <functional>

#include "tools/art/art.h"

namespace art {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Floors instead of truncating, so negative coordinates round down: I(-0.5) is -1 where a plain
// cast gives 0.
int I(double v) { return static_cast<int>(std::floor(v)); }
const Px kWhite = Rgb(255, 255, 255);
const Px kInk = Rgb(30, 20, 34);

// Every icon is a fresh 16 by 16 canvas handed to the drawing callback and returned once the
// callback finishes.
Canvas Icon(const std::function<void(Canvas&)>& draw) {
    Canvas c(16, 16);
    draw(c);
    return c;
}

// Small arrow in the lower right corner of a status icon: up (green) or down (red).
void Arrow(Canvas& c, bool up) {
    Layer L(c);
    const Px col = up ? Rgb(80, 230, 90) : Rgb(240, 70, 60);
    // The up arrow's tip is at (12, 8), its head spans y up to 12.5 and its shaft x 10.5 to 13.5
    // reaches the bottom edge. The down arrow is the same shape flipped vertically, with its tip
    // at y 16.
    if (up)
        Polygon(L.c(), {{12, 8}, {16, 12.5}, {13.5, 12.5}, {13.5, 16}, {10.5, 16}, {10.5, 12.5}, {8, 12.5}},
                Ramp::Flat(col), false);
    else
        Polygon(L.c(), {{12, 16}, {16, 11.5}, {13.5, 11.5}, {13.5, 8}, {10.5, 8}, {10.5, 11.5}, {8, 11.5}},
                Ramp::Flat(col), false);
    L.Commit(0, Rgb(20, 20, 20));
}

void Sword(Canvas& c) {
    Layer L(c);
    // The blade runs diagonally from the upper right corner to the lower left. The guard and grip
    // go in a second layer, committed afterwards, so they sit over the blade's end.
    Polygon(L.c(), {{11.5, 1}, {14, 1}, {14, 3.5}, {5, 12.5}, {2.5, 10}}, Ramp::Of(Rgb(210, 220, 235)), false);
    L.Commit();
    Layer H(c);
    Capsule(H.c(), 2, 8, 7, 13, 1, Ramp::Of(Rgb(220, 170, 60)));
    Capsule(H.c(), 3.5, 11.5, 1.5, 13.5, 1.2, Ramp::Of(Rgb(120, 70, 40)));
    H.Commit();
}

void Shield(Canvas& c) {
    Layer L(c);
    Polygon(L.c(), {{2, 2}, {12, 2}, {12, 8}, {7, 14}, {2, 8}}, Ramp::Of(Rgb(90, 130, 220)));
    L.Commit();
    // The cross is painted straight onto c after the commit: a vertical bar x 6 to 8, y 4 to 10,
    // and a horizontal bar x 4 to 10, y 6 to 7.
    Polygon(c, {{6, 4}, {8, 4}, {8, 10}, {6, 10}}, Ramp::Flat(Rgb(240, 210, 80)), false);
    Polygon(c, {{4, 6}, {10, 6}, {10, 7}, {4, 7}}, Ramp::Flat(Rgb(240, 210, 80)), false);
}

void Boot(Canvas& c, Px col) {
    Layer L(c);
    Polygon(L.c(), {{3, 2}, {8, 2}, {8, 9}, {13, 10}, {13, 13}, {3, 13}}, Ramp::Of(col));
    L.Commit();
    // The sole line uses the boot colour shaded to 0.6, so each tint passed in gets a matching
    // sole.
    Line(c, 3, 11, 12, 11, Shade(col, 0.6));
}

void Medal(Canvas& c, Px metal, Px ribbon, int stars) {
    Layer R(c);
    // Two ribbon strips cross above the medal; the right one is shaded darker.
    Polygon(R.c(), {{4, 0}, {7, 0}, {9, 6}, {6, 7}}, Ramp::Of(ribbon), false);
    Polygon(R.c(), {{12, 0}, {9, 0}, {7, 6}, {10, 7}}, Ramp::Of(Shade(ribbon, 0.8)), false);
    R.Commit();
    Layer M(c);
    Ellipse(M.c(), 8, 10.5, 5, 5, Ramp::Of(metal));
    M.Commit();
    Ring(c, 8, 10.5, 3, 3.8, Ramp::Of(Shade(metal, 0.8)));
    // With 1 star only the centre pixel turns white. With 2, the pixels left and right of centre
    // do. With 3 or more, the pixels above and below are added as well, four white pixels in all,
    // and the centre stays metal.
    if (stars == 1) c.Put(8, 10, kWhite);
    if (stars >= 2) c.Put(7, 10, kWhite), c.Put(9, 10, kWhite);
    if (stars >= 3) c.Put(8, 9, kWhite), c.Put(8, 11, kWhite);
}

// Digit strokes in a unit box (x 0..1, y 0..1), as polylines.
using Stroke = std::vector<std::pair<double, double>>;
// Each digit is a list of polylines in the unit box, with y growing downward, so increasing angles
// run clockwise on screen. Each arc is sampled at 15 points, and angles past 360 simply keep
// turning.
std::vector<Stroke> DigitStrokes(int d) {
    auto arc = [](double cx, double cy, double rx, double ry, double a0, double a1) {
        Stroke s;
        const int n = 14;
        for (int i = 0; i <= n; ++i) {
            const double a = (a0 + (a1 - a0) * i / n) * kPi / 180;
            s.push_back({cx + std::cos(a) * rx, cy + std::sin(a) * ry});
        }
        return s;
    };
    switch (d) {
        case 0: return {arc(0.5, 0.5, 0.45, 0.5, 0, 360)};
        // The 1 is a flag up to the top and a stem down, plus a separate base stroke.
        case 1: return {{{0.2, 0.22}, {0.55, 0.0}, {0.55, 1.0}}, {{0.2, 1.0}, {0.9, 1.0}}};
        case 2: {
            // The arc goes from the upper left over the top to just right of the middle; two
            // points then take the stroke to the bottom left and along the base.
            Stroke s = arc(0.5, 0.27, 0.42, 0.27, 200, 370);
            s.push_back({0.05, 1.0});
            s.push_back({0.95, 1.0});
            return {s};
        }
        // The upper bowl runs 210 to 450, from the upper left over the top and round to the bottom
        // centre. The lower bowl runs 270 to 510, from its top round the right to the lower left.
        case 3: return {arc(0.48, 0.25, 0.4, 0.25, 210, 450), arc(0.48, 0.73, 0.44, 0.27, 270, 510)};
        // One polyline: the stem from the bottom up, the diagonal down to the left end of the bar,
        // then the bar across.
        case 4: return {{{0.7, 1.0}, {0.7, 0.0}, {0.02, 0.7}, {0.98, 0.7}}};
        case 5: {
            // A top bar from right to left, a drop to y 0.45, then a bowl from 220 round to 500
            // (140 degrees) that ends at the lower left.
            Stroke s = {{0.9, 0.0}, {0.15, 0.0}, {0.1, 0.45}};
            Stroke a = arc(0.5, 0.68, 0.44, 0.32, 220, 500);
            s.insert(s.end(), a.begin(), a.end());
            return {s};
        }
        case 6: {
            // The first arc runs backwards from 290 to 180, from the upper right over the top down
            // to the left middle. The lower loop then closes a full circle from 180 to 540.
            Stroke s = arc(0.55, 0.5, 0.45, 0.5, 290, 180);
            Stroke a = arc(0.5, 0.7, 0.42, 0.3, 180, 540);
            s.insert(s.end(), a.begin(), a.end());
            return {s};
        }
        case 7: return {{{0.05, 0.0}, {0.95, 0.0}, {0.35, 1.0}}};
        case 8: return {arc(0.5, 0.25, 0.38, 0.25, 0, 360), arc(0.5, 0.73, 0.45, 0.27, 0, 360)};
        // Any value other than 0 to 8 draws the 9: a top loop plus a tail from 0 to 110 degrees
        // down the right side.
        default: {
            Stroke s = arc(0.5, 0.3, 0.42, 0.3, 0, 360);
            Stroke a = arc(0.45, 0.5, 0.45, 0.5, 0, 110);
            s.insert(s.end(), a.begin(), a.end());
            return {s};
        }
    }
}

// The digit box is 0.78 of size tall and half as wide, with thickness size / 11 but never below
// 0.75; size 11 gives h 8.58, w 5.5 and t 1. Afterwards only pixels exactly equal to col in the
// top 35% of the box turn lighter, so other colours nearby stay as they are.
void DrawDigit(Canvas& c, int d, double x, double y, double size, Px col) {
    const double h = size * 0.78, w = size * 0.5, t = std::max(0.75, size / 11.0);
    const Px hi = Mix(col, kWhite, 0.45);
    for (const Stroke& s : DigitStrokes(d))
        for (size_t i = 0; i + 1 < s.size(); ++i)
            Capsule(c, x + s[i].first * w, y + s[i].second * h, x + s[i + 1].first * w, y + s[i + 1].second * h, t,
                    Ramp::Flat(col), false);
    // A lighter upper half gives the numbers some body.
    for (int yy = I(y - t); yy < y + h * 0.35; ++yy)
        for (int xx = I(x - t); xx <= x + w + t; ++xx)
            if (c.Get(xx, yy) == col) c.Put(xx, yy, hi);
}

}  // namespace

// Each picture is built on its own canvas and moved into the catalog under a picture kind and
// index. Their order matters only within each combined sheet.
void PaintInterface(Catalog& cat) {
    // Item family icons: medicine, weapon, switch, gloves, clothes, shoes, core.
    cat.Add(kPicI, 0, Icon([](Canvas& c) {
                Layer L(c);
                Ellipse(L.c(), 8, 10, 5.5, 5, Ramp::Of(Rgb(220, 60, 90)));
                Rect(L.c(), 6, 1, 10, 5, Ramp::Of(Rgb(200, 220, 235)));
                L.Commit();
                // The brown band is painted after the commit, so it lands on top of the committed
                // cap.
                Rect(c, 6, 1, 10, 2, Ramp::Of(Rgb(170, 110, 60)));
                c.Put(6, 8, kWhite), c.Put(6, 9, kWhite), c.Put(7, 8, Rgb(255, 180, 200));
            }),
            true, "medicine");
    cat.Add(kPicI, 1, Icon([](Canvas& c) { Sword(c); }), true, "weapon");
    cat.Add(kPicI, 2, Icon([](Canvas& c) {
                Layer L(c);
                Rect(L.c(), 2, 9, 13, 14, Ramp::Of(Rgb(120, 120, 140)));
                L.Commit();
                Layer K(c);
                // The lever runs from the base up to (11, 3), where the red knob sits; the green
                // pixel marks a light on the box.
                Capsule(K.c(), 7.5, 11, 11, 3, 1.1, Ramp::Of(Rgb(200, 200, 210)));
                Ellipse(K.c(), 11, 3, 2.4, 2.4, Ramp::Of(Rgb(230, 50, 50)));
                K.Commit();
                c.Put(4, 11, Rgb(120, 255, 120));
            }),
            true, "switch");
    cat.Add(kPicI, 3, Icon([](Canvas& c) {
                Layer L(c);
                Polygon(L.c(), {{3, 6}, {12, 6}, {13, 14}, {4, 14}}, Ramp::Of(Rgb(230, 150, 60)));
                // Four fingers sit 2.4 apart; the two middle ones reach up to y 1.5 and the outer
                // two to 2.5. The capsule after the loop is the thumb.
                for (int i = 0; i < 4; ++i)
                    Capsule(L.c(), 4.5 + i * 2.4, 6, 4.5 + i * 2.4, 2 + (i == 1 || i == 2 ? -0.5 : 0.5), 1.1,
                            Ramp::Of(Rgb(230, 150, 60)));
                Capsule(L.c(), 3, 9, 0.8, 6, 1.2, Ramp::Of(Rgb(230, 150, 60)));
                L.Commit();
                Rect(c, 4, 12, 12, 13, Ramp::Flat(Rgb(150, 80, 40)), false);
            }),
            true, "gloves");
    cat.Add(kPicI, 4, Icon([](Canvas& c) {
                Layer L(c);
                Polygon(L.c(), {{5, 1}, {11, 1}, {15, 5}, {13, 7}, {12, 6}, {12, 15}, {4, 15}, {4, 6}, {3, 7}, {1, 5}},
                        Ramp::Of(Rgb(90, 160, 220)));
                L.Commit();
                // The two collar lines meet at (8, 4), just above the centre seam.
                Line(c, 6, 1, 8, 4, Rgb(40, 80, 140)), Line(c, 10, 1, 8, 4, Rgb(40, 80, 140));
                Line(c, 8, 5, 8, 13, Rgb(60, 110, 180));
            }),
            true, "clothes");
    cat.Add(kPicI, 5, Icon([](Canvas& c) { Boot(c, Rgb(160, 100, 60)); }), true, "shoes");
    cat.Add(kPicI, 6, Icon([](Canvas& c) {
                Layer L(c);
                Polygon(L.c(), {{8, 1}, {14, 7}, {8, 15}, {2, 7}}, Ramp::Of(Rgb(90, 230, 200)));
                L.Commit();
                Polygon(c, {{8, 3}, {11, 7}, {8, 12}, {5, 7}}, Ramp::Flat(Rgb(200, 255, 240)), false);
                c.Put(7, 5, kWhite);
            }),
            true, "core");

    // Status icons.
    auto status = [&](int index, const char* note, const std::function<void(Canvas&)>& draw) {
        // Every status entry is a 16 by 16 icon under kPicState, with the note as its label.
        cat.Add(kPicState, index, Icon(draw), true, note);
    };
    status(0, "item cooldown", [](Canvas& c) {
        Layer L(c);
        Polygon(L.c(), {{3, 1}, {13, 1}, {9, 8}, {13, 15}, {3, 15}, {7, 8}}, Ramp::Of(Rgb(200, 220, 240)));
        L.Commit();
        // The triangle is the sand in the hourglass's lower half, painted over the committed
        // glass.
        Polygon(c, {{5, 13}, {11, 13}, {8, 9}}, Ramp::Flat(Rgb(240, 200, 90)), false);
        Rect(c, 2, 0, 14, 1, Ramp::Flat(Rgb(150, 100, 60)), false),
            Rect(c, 2, 15, 14, 15, Ramp::Flat(Rgb(150, 100, 60)), false);
    });
    status(1, "inventory full", [](Canvas& c) {
        Layer L(c);
        Ellipse(L.c(), 8, 10, 6, 5.5, Ramp::Of(Rgb(190, 140, 80)));
        Polygon(L.c(), {{5, 5}, {11, 5}, {12, 2}, {4, 2}}, Ramp::Of(Rgb(190, 140, 80)));
        L.Commit();
        Line(c, 5, 5, 11, 5, Rgb(120, 70, 40));
        // A red X over the bag.
        Line(c, 5, 8, 11, 14, Rgb(240, 60, 50)), Line(c, 11, 8, 5, 14, Rgb(240, 60, 50));
    });
    status(2, "poison", [](Canvas& c) {
        Layer L(c);
        Ellipse(L.c(), 8, 10, 5.5, 5, Ramp::Of(Rgb(150, 70, 200)));
        Polygon(L.c(), {{8, 1}, {12.5, 8}, {3.5, 8}}, Ramp::Of(Rgb(150, 70, 200)), false);
        L.Commit();
        Rect(c, 6, 9, 10, 11, Ramp::Flat(Rgb(235, 230, 240)), false);
        // The eye and nose pixels make a small skull on the flask.
        c.Put(7, 10, Rgb(60, 20, 80)), c.Put(9, 10, Rgb(60, 20, 80)), c.Put(7, 12, Rgb(235, 230, 240)),
            c.Put(9, 12, Rgb(235, 230, 240));
    });
    status(3, "paralysis", [](Canvas& c) {
        Layer L(c);
        Polygon(L.c(), {{9, 0}, {3, 9}, {7.5, 9}, {5, 16}, {13, 6}, {8.5, 6}, {11, 0}}, Ramp::Of(Rgb(255, 230, 60)),
                false);
        L.Commit();
    });
    // up 0 gives the "up" icon at the even index and up 1 the "down" icon at the odd one; attack
    // up is 4 and attack down is 5. Each lambda keeps its own copy of u.
    for (int up = 0; up < 2; ++up) {
        const bool u = up == 0;
        status(4 + up, u ? "attack up" : "attack down", [u](Canvas& c) {
            Sword(c);
            Arrow(c, u);
        });
        status(6 + up, u ? "guard up" : "guard down", [u](Canvas& c) {
            Shield(c);
            Arrow(c, u);
        });
        status(8 + up, u ? "speed up" : "speed down", [u](Canvas& c) {
            Boot(c, Rgb(80, 190, 230));
            // The two short white lines at the left edge are speed streaks.
            Line(c, 0, 5, 2, 5, kWhite), Line(c, 0, 8, 2, 8, kWhite);
            Arrow(c, u);
        });
        status(10 + up, u ? "jump up" : "jump down", [u](Canvas& c) {
            Layer L(c);
            // Four flat ellipses 3 apart, from y 4 to 13, make the spring coils between an orange
            // top plate and a grey base.
            for (int i = 0; i < 4; ++i) Ellipse(L.c(), 6, 4 + i * 3, 4.5, 1.4, Ramp::Of(Rgb(200, 200, 215)), false);
            Rect(L.c(), 1, 1, 11, 2, Ramp::Of(Rgb(230, 120, 60)));
            Rect(L.c(), 1, 14, 11, 15, Ramp::Of(Rgb(120, 120, 140)));
            L.Commit();
            Arrow(c, u);
        });
        status(12 + up, u ? "sight up" : "sight down", [u](Canvas& c) {
            Layer L(c);
            Ellipse(L.c(), 7, 7, 6.5, 4, Ramp::Flat(kWhite), false);
            L.Commit(0, Rgb(40, 40, 60));
            Ellipse(c, 7, 7, 2.8, 2.8, Ramp::Flat(Rgb(70, 130, 220)), false);
            Ellipse(c, 7, 7, 1.3, 1.3, Ramp::Flat(kInk), false);
            c.Put(6, 6, kWhite);
            Arrow(c, u);
        });
    }
    status(14, "hallucination", [](Canvas& c) {
        const Px cols[5] = {Rgb(255, 80, 80), Rgb(255, 200, 60), Rgb(90, 220, 110), Rgb(80, 160, 255),
                            Rgb(200, 90, 240)};
        for (double t = 0; t < 1; t += 0.01) {
            const double a = t * 4.2 * kPi, r = 1 + t * 6.5;
            c.Put(I(8 + std::cos(a) * r), I(8 + std::sin(a) * r), cols[static_cast<int>(t * 5) % 5]);
        }
    });
    // The small mark lives in the top-left 8 x 8 of its 16 x 16 cell.
    status(15, "mark", [](Canvas& c) {
        Layer L(c);
        Poly p;
        for (int i = 0; i < 8; ++i) {
            // Eight points start at the top and alternate between radius 3.6 (tips) and 1.6
            // (notches), giving a four-pointed star centred on (4, 4).
            const double a = -kPi / 2 + i * kPi / 4, r = i % 2 ? 1.6 : 3.6;
            p.push_back({4 + std::cos(a) * r, 4 + std::sin(a) * r});
        }
        Polygon(L.c(), p, Ramp::Flat(Rgb(255, 220, 60)), false);
        L.Commit(0, Rgb(120, 60, 20));
        c.Put(4, 4, kWhite);
        // Clears every pixel with x >= 8 or y >= 8, anything drawn there included, so only the
        // top-left 8 by 8 keeps content.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if (x >= 8 || y >= 8) c.Put(x, y, kClear);
    });
    status(16, "medal floor 10", [](Canvas& c) { Medal(c, Rgb(200, 120, 60), Rgb(60, 110, 220), 1); });
    status(17, "medal floor 30", [](Canvas& c) { Medal(c, Rgb(200, 205, 215), Rgb(220, 60, 60), 2); });
    status(18, "medal floor 100", [](Canvas& c) { Medal(c, Rgb(255, 210, 60), Rgb(160, 60, 220), 3); });

    // Map tiles. The wall and the background are opaque.
    {
        Canvas wall(16, 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                // Two rows of offset stone blocks with a light top edge.
                const int row = y / 8, bx = (x + (row ? 8 : 0)) % 16, by = y % 8;
                Px col = Rgb(118, 96, 88);
                if (by == 0 || bx == 0) col = Rgb(70, 54, 56);
                else if (by == 1 || bx == 1) col = Rgb(152, 128, 112);
                else if (by == 7 || bx == 15) col = Rgb(96, 76, 72);
                else if (Noise(x, y, 6) < 0.16) col = Rgb(104, 84, 78);
                wall.Put(x, y, col);
            }
        cat.Add(kPicH, 6, std::move(wall), false, "wall tile");
        Canvas back(32, 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                // Four 8-pixel rows with every odd row shifted by 12. bx % 16 places a joint every
                // 16 columns, two blocks per row.
                const int row = y / 8, bx = (x + (row % 2) * 12) % 32, by = y % 8;
                Px col = Rgb(34, 30, 48);
                if (by == 0 || bx % 16 == 0) col = Rgb(22, 19, 32);
                else if (by == 1) col = Rgb(42, 38, 58);
                else if (Noise(x, y, 4) < 0.08) col = Rgb(40, 35, 54);
                back.Put(x, y, col);
            }
        cat.Add(kPicH, 4, std::move(back), false, "background tile");
    }
    {
        // Tile of map value 4: a wooden crate (and two spare variants).
        Canvas sheet(48, 16);
        // v 0 is plain wood, v 1 adds a gold square and v 2 is grey. Each variant lands at x = 16v
        // in the 48 by 16 sheet.
        for (int v = 0; v < 3; ++v) {
            Canvas c(16, 16);
            Layer L(c);
            Rect(L.c(), 1, 1, 14, 14, Ramp::Of(v == 2 ? Rgb(120, 120, 130) : Rgb(170, 110, 60)));
            L.Commit();
            Line(c, 2, 2, 13, 13, Rgb(120, 76, 40)), Line(c, 13, 2, 2, 13, Rgb(120, 76, 40));
            if (v == 1) Rect(c, 5, 5, 10, 10, Ramp::Of(Rgb(220, 180, 60)));
            sheet.Blit(c, v * 16, 0);
        }
        cat.Add(kPicH, 0, std::move(sheet), true, "tile 4");
        // Tiles of map values 5, 6, 7: spikes, a grass tuft and a crystal.
        Canvas more(48, 16);
        {
            Canvas c(16, 16);
            Layer L(c);
            // Four spikes, each with a 4-pixel base from 4i to 4i + 4 and its tip at y 4.
            for (int i = 0; i < 4; ++i)
                Polygon(L.c(), {{i * 4.0, 15}, {i * 4 + 2.0, 4}, {i * 4 + 4.0, 15}}, Ramp::Of(Rgb(200, 205, 215)));
            L.Commit();
            more.Blit(c, 0, 0);
        }
        {
            Canvas c(16, 16);
            Layer L(c);
            // Six tapering blades along the bottom, reaching heights between y 6 and y 10.
            for (int i = 0; i < 6; ++i)
                Taper(L.c(), 3 + i * 2, 15, 2 + i * 2.4, 6 + (i % 3) * 2, 1.3, 0.4, Ramp::Of(Rgb(80, 180, 70)));
            L.Commit();
            more.Blit(c, 16, 0);
        }
        {
            Canvas c(16, 16);
            Layer L(c);
            Polygon(L.c(), {{8, 1}, {12, 6}, {11, 15}, {5, 15}, {4, 6}}, Ramp::Of(Rgb(120, 220, 255)));
            L.Commit();
            // A light line down the crystal's face as a highlight.
            Line(c, 8, 3, 7, 13, Rgb(220, 250, 255));
            more.Blit(c, 32, 0);
        }
        cat.Add(kPicH, 1, std::move(more), true, "tiles 5-7");
    }

    // Popup digits: five colours, ten digits in 25 x 25 cells, one row per
    // font size 10..20, drawn on black (the colour key).
    const Px fontCols[5] = {Rgb(255, 60, 50), Rgb(255, 255, 255), Rgb(0, 180, 255), Rgb(0, 255, 180),
                            Rgb(250, 180, 50)};
    for (int f = 0; f < 5; ++f) {
        // Eleven rows of 25 pixels take 275 of the 288 rows, and ten digits of 25 pixels take 250
        // of the 252 columns. Every pixel starts as Col(0), the black background.
        Canvas sheet(252, 288);
        for (auto& p : sheet.px) p = Col(0);
        for (int size = 10; size <= 20; ++size)
            for (int d = 0; d < 10; ++d) {
                // Each digit starts 4 pixels into its cell from the left and 5 from the top. Digit
                // 3 at size 12 starts at x 79, y 55.
                const double x = d * 25 + 1 + 3, y = (size - 10) * 25 + 2 + 3;
                DrawDigit(sheet, d, x, y, size, fontCols[f]);
            }
        cat.Add(kPicFont, f, std::move(sheet), false, "digits");
    }
}

}  // namespace art
