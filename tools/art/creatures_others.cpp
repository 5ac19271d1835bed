// Spiders, potted plants, starfish folk, turtles, skeletons, the tall
// strangers and the statues.
#include <algorithm>

#include "tools/art/species_art.h"

namespace art {

namespace {

const Px kWhite = Rgb(255, 255, 255);
const Px kInk = Rgb(30, 20, 34);
const Px kMouth = Rgb(150, 30, 50);

// Floors rather than truncates, so a position of -0.5 maps to pixel -1 instead of 0; every
// fractional coordinate in this file passes through it before Put or Rect.
int I(double v) { return static_cast<int>(std::floor(v)); }

// Clears every pixel of a layer above (keepBelow) or below a row.
void ClipRows(Canvas& c, double row, bool keepBelow) {
    // Rows are compared with the fractional row directly. Example with row 10.5: keepBelow true
    // clears rows 0–10 and keeps 11 onward; false clears rows 11 onward.
    for (int y = 0; y < c.h; ++y)
        if (keepBelow ? y < row : y > row)
            for (int x = 0; x < c.w; ++x) c.Put(x, y, kClear);
}

// Recolors an opaque pixel only when its left, right and upper neighbours are opaque too, so a
// shape's left, right and top outline stays intact while its bottom row can still be marked. A
// pixel is chosen when Noise for its position and seed falls below density, so a larger density
// marks more pixels.
void Speckle(Canvas& c, int seed, double density, Px col) {
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x)
            if (c.Opaque(x, y) && c.Opaque(x - 1, y) && c.Opaque(x + 1, y) && c.Opaque(x, y - 1) &&
                Noise(x, y, seed) < density)
                c.Put(x, y, col);
}

}  // namespace

// Draws back to front: far legs, abdomen, head with eyes and fangs, then near legs. Every offset
// is multiplied by k = bw/36, so a 36-pixel body uses the offsets as written and an 18-pixel body
// halves them.
void PaintSpider(Ctx& x) {
    Canvas& c = x.c;
    const Pose& p = x.p;
    const double k = x.bw / 36.0;
    const Ramp body = x.R("body", "#4a3a5a"), abdomen = x.R("abdomen", "#5a4a6a");
    const Ramp farLeg = Ramp::Of(Shade(body.base(), 0.7));
    const Px mark = x.C("mark", "#f0c030"), eye = x.C("eye", "#ff4040");
    // Y follows the pose bob scaled by k. G is the row just above x.bot(), where grounded feet
    // land.
    const double X = x.bx, Y = x.by + p.bob * k, G = x.bot() - 1;
    const bool atk = p.attack();
    // On attack the body rises 3k (smaller y is higher, as the raised feet at G - 3k show). The
    // abdomen rises 1.3 times as far.
    const double lift = atk ? -3 * k : 0;
    auto leg = [&](double hx, double hy, double footX, bool raised, const Ramp& r, double t) {
        const double fy = raised ? G - 3 * k : G;
        const double kx = (hx + footX) / 2 + (footX > hx ? 2 : -2) * k, ky = std::min(hy, fy) - 6 * k;
        if (t < 1.0) {
            Line(c, hx, hy, kx, ky, r.mid());
            Line(c, kx, ky, footX, fy, r.mid());
        } else {
            Leg(c, hx, hy, kx, ky, footX, fy, t, r);
        }
    };
    // Leg thickness has a floor of 0.6. Below 1.0 each leg is two one-pixel Lines through the
    // knee; otherwise Leg draws it. Example: k = 1 gives t = 1.4 (the far legs use 1.26), while k
    // = 0.5 gives 0.7 and thin lines.
    const double t = std::max(0.6, 1.4 * k);
    // Foot x offsets in units of k for legs 0–3. The far legs plant 2k further back than the near
    // ones.
    const double feet[4] = {35, 28, 12, 4};
    // Far legs.
    {
        Layer L(c);
        Canvas& lc = L.c();
        for (int i = 0; i < 4; ++i) {
            // Alternate far legs lift on walking frames: frame 0 raises legs 1 and 3, and frame 1
            // raises legs 0 and 2.
            const bool up = p.walk() && (i + p.frame) % 2 == 1;
            Canvas& cc = lc;
            const double hx = X + (20 + i * 2) * k, hy = Y + 11 * k + lift;
            const double fx = X + (feet[i] - 2) * k + (up ? 2 * k : 0);
            const double fy = (up || p.air()) ? G - 3 * k : G;
            // The knee sits midway, pushed 2k toward the foot's side, and 7k above the higher of
            // hip and foot, so each leg arches upward.
            const double kx = (hx + fx) / 2 + (fx > hx ? 2 : -2) * k, ky = std::min(hy, fy) - 7 * k;
            if (t < 1.0) Line(cc, hx, hy, kx, ky, farLeg.base()), Line(cc, kx, ky, fx, fy, farLeg.base());
            else Leg(cc, hx, hy, kx, ky, fx, fy, t * 0.9, farLeg);
        }
        // Committed with 0.4, unlike the default Commit used by the spider's other layers.
        L.Commit(0.4);
    }
    // Abdomen with its marking.
    {
        Layer L(c);
        Ellipse(L.c(), X + 10 * k, Y + 8 * k + lift * 1.3, 10.5 * k, 8 * k, abdomen);
        const double mx = X + 9 * k, my = Y + 6 * k + lift * 1.3;
        // Above k = 0.7 the marking is two triangles meeting at (mx, my + k). Smaller spiders get
        // three pixels at (mx, my), (mx+1, my) and (mx, my+1) instead.
        if (k > 0.7) {
            Polygon(L.c(), {{mx - 3 * k, my - 2 * k}, {mx + 3 * k, my - 2 * k}, {mx, my + 1 * k}}, Ramp::Flat(mark),
                    false);
            Polygon(L.c(), {{mx - 2.5 * k, my + 4 * k}, {mx + 2.5 * k, my + 4 * k}, {mx, my + 1 * k}}, Ramp::Flat(mark),
                    false);
        } else {
            L.c().Put(I(mx), I(my), mark), L.c().Put(I(mx + 1), I(my), mark), L.c().Put(I(mx), I(my + 1), mark);
        }
        // Hair speckles are seeded with the creature id; the head uses id + 7, a different seed.
        if (x.Has("hairy")) Speckle(L.c(), x.s.id, 0.12, abdomen.light());
        // Three ice spikes spaced 5k apart above the mark, with the middle one (i == 1) 2k taller.
        // With k = 1 their bases span mx-6..mx-3.5, mx-1..mx+1.5 and mx+4..mx+6.5.
        if (x.Has("ice"))
            for (int i = 0; i < 3; ++i)
                Polygon(L.c(),
                        {{mx - 6 * k + i * 5 * k, my - 4 * k},
                         {mx - 5 * k + i * 5 * k, my - 9 * k - (i == 1) * 2 * k},
                         {mx - 3.5 * k + i * 5 * k, my - 4 * k}},
                        Ramp::Flat(Rgb(220, 245, 255)), false);
        L.Commit();
    }
    // Head and thorax.
    {
        Layer L(c);
        Ellipse(L.c(), X + 24 * k, Y + 11 * k + lift, 7.5 * k, 5.8 * k, body);
        if (x.Has("hairy")) Speckle(L.c(), x.s.id + 7, 0.1, body.light());
        L.Commit();
        // Eyes and fangs go straight onto the canvas after the head layer is committed, so they
        // sit on top of it. Eye radii and offsets are fixed pixels, not scaled by k, so small
        // spiders switch to two single pixels.
        const double ex = X + 28 * k, ey = Y + 8.5 * k + lift;
        if (k > 0.7) {
            Ellipse(c, ex, ey, 1.6, 1.6, Ramp::Flat(eye), false);
            Ellipse(c, ex + 2.6, ey + 0.6, 1.3, 1.3, Ramp::Flat(eye), false);
            c.Put(I(ex - 2), I(ey - 1), eye), c.Put(I(ex + 1), I(ey - 2), eye);
            c.Put(I(ex - 1), I(ey - 1), kWhite), c.Put(I(ex + 2), I(ey), kWhite);
        } else {
            c.Put(I(ex), I(ey), eye), c.Put(I(ex + 1), I(ey + 1), eye);
        }
        // Fangs.
        const Px fang = Rgb(230, 220, 200);
        const double fx = X + 30 * k, fy = Y + 14 * k + lift;
        // On attack the fangs open into two lines spreading up and down; otherwise one short fang
        // hangs down.
        if (atk) {
            Line(c, fx, fy, fx + 3 * k, fy - 1 * k, fang);
            Line(c, fx, fy + 1, fx + 2 * k, fy + 3 * k, fang);
        } else {
            Line(c, fx, fy, fx + 1 * k, fy + 2.5 * k, fang);
        }
    }
    // Near legs.
    {
        Layer L(c);
        for (int i = 0; i < 4; ++i) {
            // Near legs lift only on odd frames, and then only those with (i + frame) even, which
            // are legs 1 and 3. Even frames keep every near foot down.
            const bool up = p.walk() && (i + p.frame) % 2 == 0 && p.frame % 2 == 1;
            const double hx = X + (19 + i * 2.5) * k, hy = Y + 13 * k + lift;
            // While attacking, legs 0 and 1 skip the gait and reach forward and up to X + 36k and
            // X + 38k, ahead of the fangs.
            if (atk && i < 2) {
                // Front legs raised to strike.
                const double fx = X + (36 + i * 2) * k, fy = Y + (2 - i * 3) * k;
                if (t < 1.0)
                    Line(L.c(), hx, hy, X + 30 * k, Y - 2 * k, body.base()),
                        Line(L.c(), X + 30 * k, Y - 2 * k, fx, fy, body.base());
                else Leg(L.c(), hx, hy, X + (29 + i) * k, Y - (3 + i) * k, fx, fy, t, body);
                continue;
            }
            // On odd walk frames each foot also shifts by k, forward for odd i and back for even
            // i.
            const double fx = X + feet[i] * k + (up ? 2 * k : 0) + (p.walk() && p.frame % 2 ? (i % 2 ? 1 : -1) * k : 0);
            // Raised or airborne near feet sit 2k above ground, or 4k while rising.
            const double fy = (up || p.air()) ? G - 2 * k - (p.rise() ? 2 * k : 0) : G;
            const double kx = (hx + fx) / 2 + (fx > hx ? 3 : -3) * k, ky = std::min(hy, fy) - 8 * k;
            if (t < 1.0) Line(L.c(), hx, hy, kx, ky, body.base()), Line(L.c(), kx, ky, fx, fy, body.base());
            else Leg(L.c(), hx, hy, kx, ky, fx, fy, t, body);
        }
        L.Commit();
    }
    (void)leg;
}

// Works in unscaled pixel offsets from (bx, by). It draws the stem and leaves, then the pot, then
// either a rock-style petal head (which returns early) or a two-jawed head. Frame 1 lifts the body
// and the pot by one row.
void PaintPlant(Ctx& x) {
    Canvas& c = x.c;
    const Pose& p = x.p;
    const Ramp pot = x.R("pot", "#c86a3a"), stem = x.R("stem", "#4aa040"), leaf = x.R("leaf", "#5cc050"),
               head = x.R("head", "#58b848"), inside = x.R("inside", "#e03a5a");
    const bool rock = x.Has("rock");
    const double X = x.bx, Y = x.by + (p.frame == 1 ? -1 : 0);
    const bool atk = p.attack();
    // Walking frames swing between -0.5 and 1.5, and idle holds 0.5. Sway bends the stem and
    // leaves and moves the head.
    const double sway = p.walk() ? (p.frame ? 1.5 : -0.5) : 0.5;
    // Head centre. Attacking lunges it 7 right and 2 down, and the stem's second taper follows
    // because it ends at (hx - 2, hy + 5).
    const double hx = X + 8 + sway + (atk ? 7 : 0), hy = Y + 10 + (atk ? 2 : 0);
    // Stem and leaves.
    {
        Layer L(c);
        Taper(L.c(), X + 7, Y + 33, X + 5 + sway * 0.5, Y + 24, 2.0, 1.8, stem);
        Taper(L.c(), X + 5 + sway * 0.5, Y + 24, hx - 2, hy + 5, 1.8, 1.6, stem);
        Taper(L.c(), X + 6, Y + 28, X - 2 - sway, Y + 24, 2.6, 0.4, leaf);
        Taper(L.c(), X + 6, Y + 22, X + 14 + sway, Y + 18, 2.4, 0.4, leaf);
        L.Commit();
    }
    // Pot.
    {
        Layer L(c);
        // Pot base row: one above x.bot(), with the same frame-1 lift as Y.
        const double py = x.bot() - 1 + (p.frame == 1 ? -1 : 0);
        if (rock) {
            Ellipse(L.c(), X + 7, py - 5, 9.5, 6, pot);
            Speckle(L.c(), 33, 0.18, pot.dark());
        } else {
            // Trapezoid wider at the top (X-1..X+15) than at the base (X+1..X+13). A rim band, a
            // dark opening ellipse and highlight dots at X+3, X+7 and X+11 follow.
            Polygon(L.c(), {{X - 1, py - 10}, {X + 15, py - 10}, {X + 13, py}, {X + 1, py}}, pot);
            Rect(L.c(), I(X - 2), I(py - 12), I(X + 16), I(py - 9), pot);
            Ellipse(L.c(), X + 7, py - 12, 8, 1.2, Ramp::Of(Rgb(80, 50, 36)), false);
            for (int i = 0; i < 3; ++i) L.c().Put(I(X + 3 + i * 4), I(py - 5), pot.light());
        }
        L.Commit();
    }
    // Head.
    if (rock) {
        Layer L(c);
        // Six petals every 60 degrees, turned 15 degrees on nonzero frames and stretched 1.6 times
        // on attack. The core and its highlight go straight onto the canvas over the petals, and
        // the return skips the jaw head.
        const double open = atk ? 1.6 : 1.0;
        for (int i = 0; i < 6; ++i) {
            const double a = Rad(i * 60 + (p.frame ? 15 : 0));
            Taper(L.c(), hx, hy, hx + std::cos(a) * 8 * open, hy + std::sin(a) * 7 * open, 3.2, 1.6, head);
        }
        L.Commit();
        Ellipse(c, hx, hy, 3.2 * open, 3.2 * open, inside);
        Ellipse(c, hx - 0.8, hy - 0.8, 1.2, 1.2, Ramp::Flat(Rgb(255, 255, 220)), false);
        return;
    }
    // Jaw gap: 6 on attack, 2.5 on frame 1, 1.5 otherwise.
    const double open = atk ? 6 : p.frame == 1 ? 2.5 : 1.5;
    {
        // Lower jaw, mouth, upper jaw.
        Layer L(c);
        Ellipse(L.c(), hx + 1, hy + 2 + open / 2, 7.5, 4.5, head);
        // Keeps only the lower-jaw rows at or below hy + 1 + open/2. Example, attacking with hy =
        // 10: rows 0–13 are cleared from this ellipse centred at row 15. The upper jaw, centred at
        // row 7, keeps rows 7 and above, leaving rows 8–13 for the mouth.
        ClipRows(L.c(), hy + 1 + open / 2, true);
        L.Commit();
        // The mouth interior is drawn on the canvas between the two jaw layers, so the upper jaw
        // committed next covers its top.
        Ellipse(c, hx + 2, hy + 1, 6, open / 2 + 1.5, inside, false);
        Layer U(c);
        Ellipse(U.c(), hx + 1, hy - open / 2, 8, 5.5, head);
        ClipRows(U.c(), hy - open / 2 + 0.5, false);
        // Four light dots along the upper jaw, alternating by one row.
        for (int i = 0; i < 4; ++i) U.c().Put(I(hx - 3 + i * 2), I(hy - open / 2 - 3 + (i % 2)), head.light());
        U.Commit();
        // Tooth rows are placed from open, so they part with the jaws. The lower row sits one
        // column right of the upper.
        for (int i = 0; i < 4; ++i) {
            const int tx = I(hx - 2 + i * 2.4);
            c.Put(tx, I(hy - open / 2 + 1), kWhite);
            c.Put(tx + 1, I(hy + open / 2 + 1), kWhite);
        }
        // Eye on the upper jaw.
        c.Put(I(hx + 3), I(hy - open / 2 - 2), kWhite), c.Put(I(hx + 4), I(hy - open / 2 - 2), kInk);
    }
}

// Builds one Tip per point and draws each as a taper from the centre (ox, oy), then adds a round
// core, three spots per arm and a face. Only a points value of 6 changes anything: it adds a horn
// tip and switches to square eyes with brows, while any other number draws five points. std::stoi
// throws when the tag holds no leading integer.
void PaintStar(Ctx& x) {
    Canvas& c = x.c;
    const Pose& p = x.p;
    const Ramp body = x.R("body", "#f08a40"), spots = x.R("spots", "#ffd0a0");
    const int points = std::stoi(x.T("points", "5"));
    const double X = x.bx, Y = x.by + p.bob;
    const bool atk = p.attack();
    const double ox = X + 11, oy = Y + 21;
    // Tips of the points.
    struct Tip {
        double x, y;
    };
    std::vector<Tip> tips;
    // swing moves the two arm tips vertically by 2s in opposite directions and the two leg tips
    // horizontally by 3s in opposite directions.
    const double s = p.swing;
    tips.push_back({X + 12 + (atk ? 2 : 0), Y + 2});                         // head
    tips.push_back({X - 1, Y + 15 + s * 2 + (p.frame == 1 ? -3 : 0)});       // back arm
    tips.push_back({atk ? X + 31 : X + 24, atk ? Y + 14 : Y + 15 - s * 2});  // front arm
    tips.push_back({X + 4 - s * 3, Y + 42});                                 // back leg
    tips.push_back({X + 18 + s * 3, Y + 42});                                // front leg
    if (points == 6) tips.push_back({X - 4, Y + 3});                         // the extra horn
    {
        Layer L(c);
        for (const Tip& t : tips) Taper(L.c(), ox, oy, t.x, t.y, 6.5, 2.4, body);
        Ellipse(L.c(), ox, oy, 7.5, 7.5, body);
        // Bumps along the arms.
        for (const Tip& t : tips)
            for (int i = 1; i <= 3; ++i) {
                // Spots sit at a quarter, half and three quarters of the way to each tip. For the
                // head tip (X+12, Y+2), the first spot is at (X+11.25, Y+16.25), floored by I.
                const double f = i / 4.0;
                L.c().Put(I(ox + (t.x - ox) * f), I(oy + (t.y - oy) * f), spots.base());
            }
        L.Commit();
    }
    // Face on the upper body.
    const double fx = ox + 2 + (atk ? 2 : 0), fy = Y + 14;
    // The face sits above the centre at Y+14 and moves 2 right when attacking. The six-point face
    // has square eyes, brows one row above them and a flat mouth.
    if (points == 6) {
        Rect(c, I(fx - 3), I(fy), I(fx - 1), I(fy + 1), Ramp::Flat(kWhite), false);
        Rect(c, I(fx + 2), I(fy), I(fx + 4), I(fy + 1), Ramp::Flat(kWhite), false);
        c.Put(I(fx - 1), I(fy + 1), kInk), c.Put(I(fx + 4), I(fy + 1), kInk);
        Line(c, fx - 3, fy - 1, fx - 1, fy - 1, kInk), Line(c, fx + 2, fy - 1, fx + 4, fy - 1, kInk);
        Line(c, fx - 1, fy + 4, fx + 3, fy + 4, kInk);
    } else {
        Ellipse(c, fx - 2, fy, 1.6, 2.2, Ramp::Flat(kWhite), false);
        Ellipse(c, fx + 3, fy, 1.6, 2.2, Ramp::Flat(kWhite), false);
        c.Put(I(fx - 1), I(fy), kInk), c.Put(I(fx - 1), I(fy + 1), kInk);
        c.Put(I(fx + 4), I(fy), kInk), c.Put(I(fx + 4), I(fy + 1), kInk);
        // Only the five-point face opens a mouth on attack.
        if (atk) Ellipse(c, fx + 1, fy + 5, 2, 1.5, Ramp::Flat(kMouth), false);
        else Line(c, fx - 1, fy + 4, fx + 3, fy + 4, body.dark());
    }
}

// Draws back to front: far legs and tail, optional jet pack, head and neck, shell with pattern and
// rim, then near legs. The head comes before the shell, so the shell layer covers the base of the
// neck. s is 1 only on frame 1 and moves the paired feet 2 px in opposite directions.
void PaintTurtle(Ctx& x) {
    Canvas& c = x.c;
    const Pose& p = x.p;
    const Ramp shell = x.R("shell", "#4a9a4a"), rim = x.R("shellrim", "#e8d080"), skin = x.R("skin", "#9ad070");
    // Far limbs use a ramp built from skin's mid tone, unlike the near limbs' full skin ramp.
    const Ramp far = Ramp::Of(skin.mid());
    const std::string pattern = x.T("pattern", "hex");
    const double X = x.bx, Y = x.by + (p.frame == 1 ? -1 : 0), G = x.bot() - 1;
    const bool atk = p.attack();
    const double s = p.frame == 1 ? 1 : 0;
    // Far legs and tail.
    {
        Layer L(c);
        Capsule(L.c(), X + 8, Y + 26, X + 6 - s * 2, G - 1, 3, far);
        Capsule(L.c(), X + 25, Y + 26, X + 27 + s * 2, G - 1, 3, far);
        Taper(L.c(), X + 3, Y + 24, X - 3, Y + 27, 2, 0.6, skin);
        L.Commit();
    }
    if (x.Has("jets")) {
        Layer L(c);
        const Ramp metal = Ramp::Of(Rgb(170, 176, 190));
        Capsule(L.c(), X + 2, Y + 11, X + 10, Y + 8, 3.2, metal);
        L.Commit();
        // The flame shows only on attack or frame 1, so it flickers between frames.
        if (atk || p.frame == 1) {
            Flame(c, X + 1, Y + 12, 2.2, -7, -5, Rgb(255, 120, 40), Rgb(255, 240, 140));
        }
    }
    // Head and neck.
    {
        Layer L(c);
        // Attacking pushes the head 4 px forward and 2 down. The neck capsule ends just behind it.
        const double hx = X + (atk ? 37 : 33), hy = Y + (atk ? 19 : 17);
        Capsule(L.c(), X + 28, Y + 22, hx - 2, hy + 1, 3.8, skin);
        Ellipse(L.c(), hx, hy, 5, 4.4, skin);
        L.Commit();
        c.Put(I(hx + 1), I(hy - 2), kWhite), c.Put(I(hx + 2), I(hy - 2), kInk), c.Put(I(hx + 2), I(hy - 1), kInk);
        if (atk) {
            Polygon(c, {{hx + 1, hy + 1}, {hx + 6, hy}, {hx + 5, hy + 4}}, Ramp::Flat(kMouth), false);
        } else {
            Line(c, hx + 1, hy + 2, hx + 4.5, hy + 1.5, skin.dark());
        }
    }
    // Shell.
    {
        Layer L(c);
        Ellipse(L.c(), X + 16, Y + 20, 16, 14, shell);
        // Clears every row below Y+25 so the dome has a flat underside. The rim ellipse at Y+25.5
        // later lies over that cut.
        ClipRows(L.c(), Y + 25, false);
        Canvas& lc = L.c();
        // "hex" draws a central hexagon with shade factor 1.12, dark edges and spokes toward
        // neighbouring plates. "rock" draws two speckle passes, a crack and two moss patches.
        // Other values, including "spikes", leave the dome plain here.
        if (pattern == "hex") {
            const Px d = shell.dark();
            Polygon(lc,
                    {{X + 12, Y + 11},
                     {X + 20, Y + 11},
                     {X + 23, Y + 17},
                     {X + 20, Y + 23},
                     {X + 12, Y + 23},
                     {X + 9, Y + 17}},
                    Ramp::Of(Shade(shell.base(), 1.12)));
            Line(lc, X + 12, Y + 11, X + 9, Y + 17, d), Line(lc, X + 9, Y + 17, X + 12, Y + 23, d);
            Line(lc, X + 20, Y + 11, X + 23, Y + 17, d), Line(lc, X + 23, Y + 17, X + 20, Y + 23, d);
            Line(lc, X + 12, Y + 11, X + 20, Y + 11, d);
            Line(lc, X + 12, Y + 11, X + 9, Y + 7, d), Line(lc, X + 20, Y + 11, X + 23, Y + 7, d);
            Line(lc, X + 9, Y + 17, X + 2, Y + 17, d), Line(lc, X + 23, Y + 17, X + 30, Y + 17, d);
        } else if (pattern == "rock") {
            Speckle(lc, 26, 0.22, shell.dark());
            Speckle(lc, 27, 0.08, shell.light());
            Line(lc, X + 12, Y + 9, X + 16, Y + 16, shell.dark()),
                Line(lc, X + 16, Y + 16, X + 14, Y + 22, shell.dark());
            Ellipse(lc, X + 8, Y + 11, 3, 1.6, Ramp::Of(Rgb(90, 130, 70)), false);
            Ellipse(lc, X + 22, Y + 8, 2.5, 1.3, Ramp::Of(Rgb(90, 130, 70)), false);
        }
        L.Commit();
        // Spikes get their own layer after the shell is committed. There are five, at Rad(200)
        // through Rad(340) in 35 steps, placed on an ellipse of radii 14 and 12.5 around the dome
        // centre, each pointing 5 px outward.
        if (pattern == "spikes") {
            Layer S(c);
            for (int i = 0; i < 5; ++i) {
                const double a = Rad(200 + i * 35);
                const double bx = X + 16 + std::cos(a) * 14, by = Y + 20 + std::sin(a) * 12.5;
                Polygon(S.c(), {{bx - 2, by + 1}, {bx + std::cos(a) * 5, by + std::sin(a) * 5}, {bx + 2, by + 1}},
                        Ramp::Of(rim.base()), false);
            }
            S.Commit();
        }
        Layer R(c);
        Ellipse(R.c(), X + 16, Y + 25.5, 17, 3, rim);
        R.Commit();
    }
    // Near legs.
    {
        Layer L(c);
        Capsule(L.c(), X + 11, Y + 27, X + 10 + s * 2, G - 1, 3.2, skin);
        Capsule(L.c(), X + 24, Y + 27, X + 25 - s * 2, G - 1, 3.2, skin);
        L.Commit();
        // Three white toe pixels on row G under each near foot, following its step.
        for (int i = 0; i < 3; ++i) {
            c.Put(I(X + 9 + s * 2 + i * 1.5), I(G), kWhite);
            c.Put(I(X + 24 - s * 2 + i * 1.5), I(G), kWhite);
        }
    }
}

// style picks the variant. "fighter" adds a shield and sword; "mummy" thickens limbs, wraps the
// torso and skull and adds a halo; "chan" draws a larger skull with a bow. Any other style gets
// the plain skeleton without gear. Layers go far arm, far leg, torso, near leg, skull, near arm,
// so the near arm and its weapon sit in front, and fall swaps in fixed limb positions.
void PaintSkeleton(Ctx& x) {
    Canvas& c = x.c;
    const Pose& p = x.p;
    const Ramp bone = x.R("bone", "#ece4cc"), gear = x.R("gear", "#9aa0b0"), accent = x.R("accent", "#c03030");
    const Ramp far = Ramp::Of(bone.mid());
    const std::string style = x.T("style", "fighter");
    const double X = x.bx, Y = x.by + p.bob;
    const bool atk = p.attack(), fall = p.fall();
    const double s = p.swing;
    const bool mummy = style == "mummy", chan = style == "chan";
    // Arm thickness passed to Leg; the legs add 0.2 to it.
    const double limb = mummy ? 2.3 : 1.2;
    // Far arm (with the shield for the fighter).
    {
        Layer L(c);
        // The far hand swings with s, or is thrown up near the head when falling. The fighter's
        // shield is centred 2 rows above the hand.
        const double hx = fall ? X + 4 : X + 5 + s * 2, hy = fall ? Y + 10 : Y + 24;
        Leg(L.c(), X + 7, Y + 15, X + 5, Y + 20, hx, hy, limb, far);
        L.Commit();
        if (style == "fighter") {
            Layer S(c);
            Ellipse(S.c(), hx, hy - 2, 5, 6, gear);
            Ellipse(S.c(), hx, hy - 2, 1.6, 1.8, accent, false);
            S.Commit();
        }
    }
    // Far leg.
    {
        Layer L(c);
        const double fx = fall ? X + 4 : X + 8 - s * 3, fy = fall ? Y + 37 : Y + 39;
        Leg(L.c(), X + 8, Y + 27, (X + 8 + fx) / 2 + 1, Y + 32, fx, fy - 1, limb + 0.2, far);
        L.Commit();
    }
    // Torso.
    {
        Layer L(c);
        if (mummy) {
            Capsule(L.c(), X + 9, Y + 15, X + 9, Y + 26, 5, bone);
            for (int i = 0; i < 6; ++i) Line(L.c(), X + 4, Y + 14 + i * 2.2, X + 14, Y + 13 + i * 2.2, bone.mid());
        } else {
            Capsule(L.c(), X + 8, Y + 13, X + 8, Y + 27, 1.0, bone);
            for (int i = 0; i < 3; ++i) {
                Ring(L.c(), X + 9, Y + 18 + i * 0.1, 4.4 - i * 0.8, 5.5 - i * 0.8, bone);
            }
            // Cuts the ribcage into bars. Inside the torso box, opaque pixels right of X+8 on rows
            // with an odd offset from Y are cleared, leaving the spine side solid.
            for (int yy = I(Y + 13); yy < Y + 24; ++yy)
                for (int xx = I(X + 3); xx < X + 16; ++xx)
                    if (L.c().Opaque(xx, yy) && (yy - static_cast<int>(Y)) % 2 == 1 && xx > X + 8)
                        L.c().Put(xx, yy, kClear);
            Ellipse(L.c(), X + 8.5, Y + 27, 4, 2.2, bone);
        }
        L.Commit();
    }
    // Near leg.
    {
        Layer L(c);
        const double fx = fall ? X + 13 : X + 10 + s * 3, fy = fall ? Y + 37 : Y + 39;
        Leg(L.c(), X + 9, Y + 27, (X + 9 + fx) / 2 + 1.5, Y + 32, fx, fy - 1, limb + 0.2, bone);
        Ellipse(L.c(), fx + 1.2, fy - 0.6, 2.4, 1.2, bone);
        L.Commit();
    }
    // Skull.
    const double hx = X + 9 + (atk ? 1.5 : 0), hy = Y + (chan ? 5 : 6);
    {
        Layer L(c);
        // Skull variants: chan gets a larger round skull with a jaw block, mummy gets bandage
        // lines, and the default gets a plain skull with a jaw.
        if (chan) {
            Ellipse(L.c(), hx, hy + 1, 8.5, 7.5, bone);
            Rect(L.c(), I(hx - 3), I(hy + 6), I(hx + 5), I(hy + 9), bone);
        } else if (mummy) {
            Ellipse(L.c(), hx, hy, 6, 6.5, bone);
            for (int i = 0; i < 4; ++i) Line(L.c(), hx - 6, hy - 3 + i * 3, hx + 6, hy - 4 + i * 3, bone.mid());
        } else {
            Ellipse(L.c(), hx, hy, 6.5, 5.8, bone);
            Rect(L.c(), I(hx - 2), I(hy + 4), I(hx + 5), I(hy + 7), bone);
        }
        L.Commit();
        const Px eye = x.C("eye", "#ff3030");
        if (chan) {
            Ellipse(c, hx + 1, hy + 1, 2.2, 2.6, Ramp::Flat(kInk), false);
            Ellipse(c, hx + 6, hy + 1, 1.6, 2.4, Ramp::Flat(kInk), false);
            c.Put(I(hx), I(hy), kWhite), c.Put(I(hx + 5), I(hy), kWhite);
            c.Put(I(hx - 2), I(hy + 4), accent.light()), c.Put(I(hx - 1), I(hy + 4), accent.light());
            for (int i = 0; i < 4; ++i) c.Put(I(hx - 1 + i * 2), I(hy + 8), kInk);
            // Bow.
            Layer B(c);
            Polygon(B.c(), {{hx - 4, hy - 6}, {hx - 9, hy - 10}, {hx - 9, hy - 3}}, accent);
            Polygon(B.c(), {{hx - 4, hy - 6}, {hx + 1, hy - 11}, {hx + 1, hy - 4}}, accent);
            Ellipse(B.c(), hx - 4, hy - 6.5, 1.6, 1.6, accent, false);
            B.Commit();
        } else if (mummy) {
            Rect(c, I(hx), I(hy - 1), I(hx + 5), I(hy), Ramp::Flat(Rgb(30, 24, 20)), false);
            c.Put(I(hx + 3), I(hy - 1), eye), c.Put(I(hx + 4), I(hy - 1), eye);
            // Halo.
            Layer H(c);
            Ring(H.c(), hx, hy - 9, 0, 0, accent);
            Ellipse(H.c(), hx, hy - 9, 6, 1.6, accent, false);
            Ellipse(H.c(), hx, hy - 9, 4, 0.6, Ramp::Flat(kClear), false);
            // This layer's Commit is given 0. The loop after it clears pixels I(hx-3) through
            // I(hx+3) on row hy-9 directly on the canvas, including anything already drawn there.
            H.Commit(0);
            for (int xx = I(hx - 3); xx <= I(hx + 3); ++xx) c.Put(xx, I(hy - 9), kClear);
        } else {
            Ellipse(c, hx + 1, hy, 1.6, 1.8, Ramp::Flat(kInk), false);
            Ellipse(c, hx + 5, hy, 1.3, 1.8, Ramp::Flat(kInk), false);
            // The default skull's sockets light up with the eye colour only on attack.
            if (atk) c.Put(I(hx + 1), I(hy), eye), c.Put(I(hx + 5), I(hy), eye);
            c.Put(I(hx + 3), I(hy + 3), kInk);
            for (int i = 0; i < 4; ++i) c.Put(I(hx - 1 + i * 2), I(hy + 5), bone.dark());
        }
    }
    // Near arm and what it holds.
    {
        Layer L(c);
        // Default elbow and hand positions. The overrides below apply in order, so a later one
        // wins: attack replaces fall, and a mummy that is not falling always takes the
        // outstretched pose, even when attacking.
        double ex = X + 13, ey = Y + 21, hx2 = X + 15 + s, hy2 = Y + 25;
        if (fall) ex = X + 14, ey = Y + 12, hx2 = X + 17, hy2 = Y + 7;
        if (atk) ex = X + 15, ey = Y + 16, hx2 = X + 21, hy2 = Y + 15;
        if (mummy && !fall) ex = X + 14, ey = Y + 17, hx2 = X + 20, hy2 = Y + 17;
        Leg(L.c(), X + 10, Y + 15, ex, ey, hx2, hy2, limb, bone);
        L.Commit();
        if (style == "fighter") {
            Layer S(c);
            // The blade runs 15 px from the hand: nearly horizontal on attack, mostly upward
            // otherwise. The guard lies along (-dy, dx), 2.5 px each side. Idle example: blade tip
            // (hx2+6.75, hy2-15), guard from (hx2+2.5, hy2+1.125) to (hx2-2.5, hy2-1.125).
            const double dx = atk ? 1 : 0.45, dy = atk ? -0.15 : -1;
            const double len = 15;
            Capsule(S.c(), hx2, hy2, hx2 + dx * len, hy2 + dy * len, 1.2, Ramp::Of(Rgb(200, 210, 225)));
            Capsule(S.c(), hx2 - dy * 2.5, hy2 + dx * 2.5, hx2 + dy * 2.5, hy2 - dx * 2.5, 0.9, accent);
            S.Commit();
            // Three white slash lines appear on attack.
            if (atk)
                for (int i = 0; i < 3; ++i)
                    Line(c, hx2 + 3, hy2 - 10 + i * 3, hx2 + 13, hy2 - 4 + i * 3, Rgb(255, 255, 255));
        }
        // The mummy's hand glows when attacking or falling; chan gets three pink streaks only on
        // attack.
        if (mummy && (atk || fall)) {
            Ellipse(c, hx2 + 2, hy2, 2.4, 2.4, Ramp::Flat(accent.light()), false);
        }
        if (chan && atk)
            for (int i = 0; i < 3; ++i) Line(c, hx2 + 1, hy2 - 3 + i * 2, hx2 + 5, hy2 - 4 + i * 2, Rgb(255, 200, 220));
    }
}

// The "kaijin" style adds a cape, dark legs and shoes, a white shirt front, a banded top hat and a
// drawn face. Any other style gets skin legs, a belted coat with lapels and buttons, a lower hat
// and a dark band across the eyes. Order is cape, legs, coat, arm, head, hat, face, so later parts
// cover earlier ones. s is 1 only on frame 1 and spreads the feet and hem.
void PaintTall(Ctx& x) {
    Canvas& c = x.c;
    const Pose& p = x.p;
    const Ramp coat = x.R("coat", "#a0784a"), skin = x.R("skin", "#f0c8a0"), hat = x.R("hat", "#5a4030"),
               accent = x.R("accent", "#c02030");
    // T is called without a default; only the exact string "kaijin" selects this style.
    const bool kaijin = x.T("style") == "kaijin";
    const double X = x.bx, Y = x.by, G = x.bot() - 1;
    const double s = p.frame == 1 ? 1 : 0;
    if (kaijin) {
        // Cape behind.
        Layer L(c);
        // Two cape polygons trail back and down from the shoulders, reaching further out on frame
        // 1.
        Polygon(L.c(), {{X + 5, Y + 14}, {X + 17, Y + 14}, {X + 10 - s * 6, G - 4}, {X - 8 - s * 4, G - 8}}, accent);
        Polygon(L.c(), {{X + 4, Y + 14}, {X + 8, Y + 14}, {X - 8 - s * 4, G - 8}, {X - 6 - s * 4, G - 12}},
                Ramp::Of(Rgb(30, 28, 40)));
        L.Commit();
    }
    // Legs.
    {
        Layer L(c);
        const Ramp leg = kaijin ? Ramp::Of(Rgb(40, 40, 56)) : skin;
        // The back leg uses a flat mid-tone ramp; the front leg keeps the full one.
        Capsule(L.c(), X + 9, Y + 40, X + 8 - s * 3, G - 2, 2.2, Ramp::Of(leg.mid()));
        Capsule(L.c(), X + 13, Y + 40, X + 14 + s * 3, G - 2, 2.2, leg);
        const Ramp shoe = Ramp::Of(kaijin ? Rgb(20, 20, 26) : Rgb(110, 70, 40));
        Ellipse(L.c(), X + 9 - s * 3, G - 1, 3, 1.6, shoe);
        Ellipse(L.c(), X + 15 + s * 3, G - 1, 3, 1.6, shoe);
        L.Commit();
        // Four dots down the front leg, starting at Y+47 below the hem, for the coat style only.
        if (!kaijin)
            for (int i = 0; i < 4; ++i) c.Put(I(X + 13 + s * 2), I(Y + 47 + i * 2), skin.dark());
    }
    // Coat or suit.
    {
        Layer L(c);
        const double hem = kaijin ? Y + 40 : Y + 45;
        Polygon(L.c(), {{X + 4, Y + 14}, {X + 18, Y + 14}, {X + 21 + s, hem}, {X + 1 - s, hem}}, coat);
        Line(L.c(), X + 11, Y + 16, X + 11, hem, coat.dark());
        if (!kaijin) {
            Rect(L.c(), I(X + 3), I(Y + 28), I(X + 19), I(Y + 29), Ramp::Of(coat.dark()), false);
            for (int i = 0; i < 3; ++i) L.c().Put(I(X + 13), I(Y + 19 + i * 6), coat.light());
            Polygon(L.c(), {{X + 6, Y + 13}, {X + 11, Y + 19}, {X + 8, Y + 11}}, Ramp::Of(coat.light()), false);
            Polygon(L.c(), {{X + 16, Y + 13}, {X + 11, Y + 19}, {X + 14, Y + 11}}, Ramp::Of(coat.light()), false);
        } else {
            Polygon(L.c(), {{X + 9, Y + 14}, {X + 13, Y + 14}, {X + 11, Y + 22}}, Ramp::Flat(kWhite), false);
            L.c().Put(I(X + 11), I(Y + 17), accent.base());
        }
        L.Commit();
    }
    // Arm.
    {
        Layer L(c);
        // Kaijin on frame 0 holds the hand higher and further out, at (X+19, Y+27). Every other
        // case hangs it at (X+17+2s, Y+33).
        const double hx = kaijin && p.frame == 0 ? X + 19 : X + 17 + s * 2,
                     hy = kaijin && p.frame == 0 ? Y + 27 : Y + 33;
        Capsule(L.c(), X + 15, Y + 16, hx, hy, 2.5, Ramp::Of(coat.mid()));
        // The hand is a white glove for kaijin and skin otherwise.
        Ellipse(L.c(), hx + 0.5, hy + 2, 2, 2, kaijin ? Ramp::Of(kWhite) : skin);
        L.Commit();
    }
    // Head.
    {
        Layer L(c);
        Ellipse(L.c(), X + 12, Y + 9, 5, 6, skin);
        L.Commit();
        Layer H(c);
        if (kaijin) {
            Rect(H.c(), I(X + 7), I(Y - 3), I(X + 17), I(Y + 3), hat);
            Ellipse(H.c(), X + 12, Y + 3.5, 8, 1.6, hat);
            Rect(H.c(), I(X + 7), I(Y + 1), I(X + 17), I(Y + 2), accent, false);
        } else {
            Rect(H.c(), I(X + 8), I(Y), I(X + 16), I(Y + 4), hat);
            Ellipse(H.c(), X + 12, Y + 4.5, 8.5, 1.8, hat);
        }
        H.Commit();
        if (kaijin) {
            Line(c, X + 12, Y + 8, X + 15, Y + 7, kInk), Line(c, X + 8, Y + 8, X + 10, Y + 7, kInk);
            Line(c, X + 9, Y + 12, X + 15, Y + 12, kInk);
            c.Put(I(X + 15), I(Y + 11), kInk), c.Put(I(X + 9), I(Y + 11), kInk);
        } else {
            Rect(c, I(X + 9), I(Y + 8), I(X + 17), I(Y + 9), Ramp::Flat(Rgb(24, 24, 30)), false);
            c.Put(I(X + 15), I(Y + 8), Rgb(200, 220, 255));
            Line(c, X + 12, Y + 12, X + 16, Y + 12, hat.base());
        }
    }
}

// Every style gets the same pedestal. "serpent" draws stacked coils and two heads, and "jizo" a
// round figure with a bib and head; both return early. Any other style falls through to the
// guardian. Coordinates are unscaled offsets from (bx, by).
void PaintStatue(Ctx& x) {
    Canvas& c = x.c;
    const Pose& p = x.p;
    const Ramp stone = x.R("stone", "#9a948a"), moss = x.R("moss", "#5a8a4a"), accent = x.R("accent", "#d83a3a");
    const Px eye = x.C("eye", "#ff4040");
    const std::string style = x.T("style", "guardian");
    const double X = x.bx, Y = x.by;
    const bool atk = p.attack();
    // Pedestal.
    {
        Layer L(c);
        Rect(L.c(), I(X + 4), I(Y + 53), I(X + 42), I(Y + 61), stone);
        Rect(L.c(), I(X + 1), I(Y + 50), I(X + 45), I(Y + 53), stone);
        Speckle(L.c(), 41, 0.08, stone.dark());
        L.Commit();
    }
    // Three coils narrow upward, then two necks are mirrored about X+23. On attack the heads rise
    // 3 px, the eyes take the eye colour instead of dark stone, and tongues and open mouths
    // appear.
    if (style == "serpent") {
        Layer L(c);
        Ellipse(L.c(), X + 23, Y + 46, 17, 5, stone);
        Ellipse(L.c(), X + 23, Y + 40, 14, 4.5, stone);
        Ellipse(L.c(), X + 23, Y + 34.5, 11, 4, stone);
        L.Commit();
        Layer N(c);
        const double lift = atk ? -3 : 0;
        Taper(N.c(), X + 21, Y + 32, X + 12, Y + 18 + lift, 4.5, 3.5, stone);
        Taper(N.c(), X + 25, Y + 32, X + 34, Y + 18 + lift, 4.5, 3.5, stone);
        Ellipse(N.c(), X + 9, Y + 14 + lift, 5.5, 4.2, stone);
        Ellipse(N.c(), X + 37, Y + 14 + lift, 5.5, 4.2, stone);
        // Six dark scale dots climb each neck.
        for (int i = 0; i < 6; ++i) {
            N.c().Put(I(X + 17 - i * 0.8), I(Y + 29 - i * 2), stone.dark());
            N.c().Put(I(X + 29 + i * 0.8), I(Y + 29 - i * 2), stone.dark());
        }
        Speckle(N.c(), 42, 0.06, moss.base());
        N.Commit();
        const Px e = atk ? eye : stone.dark();
        c.Put(I(X + 7), I(Y + 12 + lift), e), c.Put(I(X + 8), I(Y + 12 + lift), e);
        c.Put(I(X + 38), I(Y + 12 + lift), e), c.Put(I(X + 39), I(Y + 12 + lift), e);
        if (atk) {
            Line(c, X + 4, Y + 16 + lift, X, Y + 18 + lift, Rgb(220, 40, 60));
            Line(c, X + 42, Y + 16 + lift, X + 46, Y + 18 + lift, Rgb(220, 40, 60));
            Polygon(c, {{X + 4, Y + 15 + lift}, {X + 8, Y + 16 + lift}, {X + 5, Y + 18 + lift}}, Ramp::Flat(kMouth),
                    false);
            Polygon(c, {{X + 42, Y + 15 + lift}, {X + 38, Y + 16 + lift}, {X + 41, Y + 18 + lift}}, Ramp::Flat(kMouth),
                    false);
        }
        return;
    }
    if (style == "jizo") {
        Layer L(c);
        // reach is 1 only on attack; it adds two arm capsules extending right, to X+43 and X+40.
        const double reach = atk ? 1 : 0;
        Ellipse(L.c(), X + 23, Y + 37, 14, 14, stone);
        if (reach) {
            Capsule(L.c(), X + 25, Y + 32, X + 43, Y + 28, 3, stone);
            Capsule(L.c(), X + 21, Y + 33, X + 40, Y + 33, 3, stone);
        }
        L.Commit();
        Layer B(c);
        Polygon(B.c(), {{X + 12, Y + 25}, {X + 34, Y + 25}, {X + 30, Y + 37}, {X + 23, Y + 40}, {X + 16, Y + 37}},
                accent);
        B.Commit();
        // Hands are drawn over the bib only when not reaching, since the Hd layer commits after B.
        if (!reach) {
            Layer Hd(c);
            Ellipse(Hd.c(), X + 23, Y + 33, 4.5, 3.5, stone);
            Hd.Commit();
        }
        Layer H(c);
        Ellipse(H.c(), X + 23, Y + 15, 10, 10.5, stone);
        Speckle(H.c(), 52, 0.05, stone.dark());
        H.Commit();
        // On attack: round eye-coloured eyes and a wide mouth whose ends turn up two rows.
        // Otherwise: slanted closed eyes and a short mouth line.
        if (atk) {
            Ellipse(c, X + 19, Y + 15, 2, 2, Ramp::Flat(eye), false);
            Ellipse(c, X + 27, Y + 15, 2, 2, Ramp::Flat(eye), false);
            Line(c, X + 17, Y + 20, X + 29, Y + 20, kInk);
            Line(c, X + 17, Y + 20, X + 16, Y + 18, kInk), Line(c, X + 29, Y + 20, X + 30, Y + 18, kInk);
        } else {
            Line(c, X + 17, Y + 15, X + 20, Y + 16, stone.dark()),
                Line(c, X + 26, Y + 16, X + 29, Y + 15, stone.dark());
            Line(c, X + 21, Y + 20, X + 25, Y + 20, stone.dark());
        }
        return;
    }
    // The guardian: a heavy-browed stone head on a short body.
    {
        Layer L(c);
        // A trapezoid body widens down to the pedestal top at Y+50, crossed by a dark band.
        Polygon(L.c(), {{X + 9, Y + 26}, {X + 37, Y + 26}, {X + 40, Y + 50}, {X + 6, Y + 50}}, stone);
        Rect(L.c(), I(X + 12), I(Y + 36), I(X + 34), I(Y + 38), Ramp::Of(stone.dark()), false);
        L.Commit();
        Layer H(c);
        Rect(H.c(), I(X + 11), I(Y + 3), I(X + 35), I(Y + 28), stone);
        // The brow slab is 2 px wider than the head on each side.
        Rect(H.c(), I(X + 9), I(Y + 9), I(X + 37), I(Y + 12), stone);
        Speckle(H.c(), 43, 0.06, stone.dark());
        Ellipse(H.c(), X + 16, Y + 5, 4, 2, moss, false);
        Ellipse(H.c(), X + 31, Y + 24, 3, 1.5, moss, false);
        H.Commit();
        // Eye sockets, nose, mouth and a crack go straight onto the canvas over the committed head
        // layer.
        Rect(c, I(X + 15), I(Y + 13), I(X + 20), I(Y + 15), Ramp::Flat(stone.dark()), false);
        Rect(c, I(X + 26), I(Y + 13), I(X + 31), I(Y + 15), Ramp::Flat(stone.dark()), false);
        Polygon(c, {{X + 22, Y + 12}, {X + 25, Y + 12}, {X + 26, Y + 21}, {X + 21, Y + 21}}, Ramp::Of(stone.light()),
                false);
        Rect(c, I(X + 19), I(Y + 24), I(X + 28), I(Y + 25), Ramp::Flat(stone.dark()), false);
        Line(c, X + 33, Y + 5, X + 30, Y + 16, stone.dark());
    }
}

}  // namespace art
