// Lizards, the creeping shadow, birds, chickens and walking fish. Every
// painter draws the creature facing right inside its hit box; the sheet
// builder mirrors it for the left facing.
#include <algorithm>

#include "tools/art/species_art.h"

namespace art {

namespace {

// Shared colours for the painters below: white highlights, teeth and claws, near-black pupils and
// brows, and the inside of open mouths.
const Px kWhite = Rgb(255, 255, 255);
const Px kInk = Rgb(30, 20, 34);
const Px kMouth = Rgb(150, 30, 50);

// Triangular spike from a base midpoint, pointing along (dx, dy).
void Spike(Canvas& c, double x, double y, double dx, double dy, double half, const Ramp& r) {
    // (nx, ny) is the direction (dx, dy) turned a quarter turn. The base runs half along it to
    // either side of (x, y), and the tip sits at (x + dx, y + dy). For example, dx = 0, dy = -3,
    // half = 1.4 gives a normal of (3, 0) with len 3, a base from (x - 1.4, y) to (x + 1.4, y),
    // and the tip at (x, y - 3). The triangle is drawn unshaded.
    const double nx = -dy, ny = dx, len = std::sqrt(nx * nx + ny * ny);
    Polygon(c,
            {{x + nx / len * half, y + ny / len * half}, {x + dx, y + dy}, {x - nx / len * half, y - ny / len * half}},
            r, false);
}

}  // namespace

// Parts are drawn back to front: tail, far leg, far arm, back crest, body, near leg, head, near
// arm. Each part goes through its own Layer and is committed before the next starts, so every
// later part lands on top of earlier ones with a dark line between them. Face details are put
// straight onto the canvas after a layer's Commit, so they get no outline of their own.
void PaintLizard(Ctx& x) {
    Canvas& c = x.c;
    const Pose& p = x.p;
    const Ramp skin = x.R("skin", "#5cb84a"), belly = x.R("belly", "#e4e49a"), crest = x.R("crestcol", "#3c8a3a");
    // A darker ramp for the far leg and far arm, shaded to 0.72 of the skin's base tone so the
    // limbs behind the body read as further away.
    const Ramp far = Ramp::Of(Shade(skin.base(), 0.72));
    // Every coordinate below is an offset from (X, Y). Adding the pose's bob to Y moves the whole
    // figure up or down as one.
    const double X = x.bx, Y = x.by + p.bob;
    const bool atk = p.attack();
    // In attack the head, the first crest point and every face detail shift 2 px forward, so the
    // head lunges as one piece.
    const double hx = atk ? 2 : 0;  // head lunge
    // While walking, sway is -0.8 on even frames and +0.8 on odd frames; otherwise it is 0. Only
    // the tail uses it.
    const double sway = p.walk() ? (p.frame % 2 ? 1 : -1) * 0.8 : 0;
    // Tail.
    {
        // The second tail segment starts exactly where the first one ends, so the tail joins
        // without a gap. Its tip takes sway twice, so the tip swings further than the joint. On an
        // odd walk frame the joint sits at Y + 19.8 and the tip at Y + 16.6.
        Layer L(c);
        Taper(L.c(), X + 4, Y + 15, X - 3, Y + 19 + sway, 2.8, 1.6, skin);
        Taper(L.c(), X - 3, Y + 19 + sway, X - 7, Y + 15 + sway * 2, 1.6, 0.5, skin);
        L.Commit();
    }
    // Legs: hip, knee, foot for the far and the near leg.
    double fFar = -2.5 * p.swing, fNear = 2.5 * p.swing, footY = Y + 20.6, kneeUp = 0;
    if (p.rise()) fFar = -1, fNear = 2, footY = Y + 18.5, kneeUp = 2;
    if (p.fall()) fFar = -2.5, fNear = 1.5, footY = Y + 21.2;
    if (atk) fFar = -3, fNear = 2.5;
    // The foot x is hip + off + 1. On odd walk frames a leg with a positive offset has its foot
    // lifted by 1. The foot y is clamped to at most Y + 21, so a foot never drops below the ground
    // line. Example: with swing 1 on an odd walk frame, the near foot sits at x X + 9.5 and y Y +
    // 19.6. The middle point given to Leg is the hip-to-foot midpoint moved 1.8 right and kneeUp
    // up.
    auto leg = [&](double off, const Ramp& r) {
        Layer L(c);
        const double hipx = X + 6, hipy = Y + 16;
        const double fx = hipx + off + 1,
                     fy = std::min(footY + (off > 0 && p.walk() && p.frame % 2 ? -1 : 0), Y + 21.0);
        Leg(L.c(), hipx, hipy, (hipx + fx) / 2 + 1.8, (hipy + fy) / 2 - kneeUp, fx, fy - 1, 2.2, r);
        Ellipse(L.c(), fx + 1.3, fy - 0.4, 2.4, 1.1, r);
        L.Commit();
    };
    // The far leg is drawn before the body so the body covers its top.
    leg(fFar, far);
    // Far arm.
    {
        Layer L(c);
        // The far arm reaches 4 px further forward in attack and is raised 4 px while airborne.
        Taper(L.c(), X + 7, Y + 10, X + 10 + (atk ? 4 : 0), Y + 13 - (p.air() ? 4 : 0), 1.4, 1.0, far);
        L.Commit();
    }
    // Back crest behind the body.
    const std::string cs = x.T("crest");
    if (cs == "spikes" || cs == "plates" || cs == "fin") {
        Layer L(c);
        // Five base points run down the back, from the top of the head to the hip. Only the first
        // one moves with the head lunge.
        const double pts[5][2] = {{5.5, 1.8}, {3.2, 5.2}, {2.0, 9.0}, {1.8, 13.0}, {2.6, 16.5}};
        for (int i = 0; i < 5; ++i) {
            const double px = X + pts[i][0] + hx * (i == 0), py = Y + pts[i][1];
            // Spikes all point up and back. Fin spines lean further back and rise less toward the
            // hip: the tip offset goes from (-3.5, -2.8) at i = 0 to (-2.3, -0.4) at i = 4.
            if (cs == "spikes") Spike(L.c(), px + 1, py, -2.6, -1.6, 1.4, crest);
            else if (cs == "plates") Ellipse(L.c(), px + 0.5, py, 2.0, 1.8, crest);
            else Spike(L.c(), px + 1, py, -3.5 + i * 0.3, -2.8 + i * 0.6, 2.0, crest);
        }
        // The fin gets a darker outline than the other crests.
        L.Commit(cs == "fin" ? 0.6 : 0.32);
    }
    // Body.
    {
        Layer L(c);
        // The belly is unshaded and shifted right and down, so it shows on the front of the body.
        // The four belly-mid pixels at X + 8, rows Y + 11 to Y + 17, mark scales.
        Ellipse(L.c(), X + 7, Y + 12.5, 4.6, 6.3, skin);
        Ellipse(L.c(), X + 8.8, Y + 13.6, 2.5, 4.6, belly, false);
        for (int i = 0; i < 4; ++i) L.c().Put(static_cast<int>(X + 8), static_cast<int>(Y + 11 + i * 2), belly.mid());
        if (x.Has("glow"))
            for (int i = 0; i < 5; ++i)
                L.c().Put(static_cast<int>(X + 4 + (i * 3) % 5), static_cast<int>(Y + 8 + i * 2), Rgb(150, 255, 255));
        if (x.Has("steel")) {
            L.c().Put(static_cast<int>(X + 5), static_cast<int>(Y + 9), kWhite);
            L.c().Put(static_cast<int>(X + 5), static_cast<int>(Y + 15), kWhite);
        }
        L.Commit();
    }
    // The near leg is committed after the body, so it overlaps the body with an outline.
    leg(fNear, skin);
    // Head.
    {
        Layer L(c);
        // The skull ellipse and a smaller snout ellipse ahead of it are committed as one part, so
        // no line separates them.
        Ellipse(L.c(), X + 8.5 + hx, Y + 4.6, 4.6, 3.9, skin);
        Ellipse(L.c(), X + 12 + hx, Y + 5.6, 3.2, 2.3, skin);
        if (cs == "plates") {  // a helmet plate
            Ellipse(L.c(), X + 8.5 + hx, Y + 2.6, 4.0, 2.0, crest);
        }
        L.Commit();
        // The eye is a 2x2 block in the eye colour with the lower-right pixel in ink. It is drawn
        // after Commit, so it is not outlined.
        const int ex = static_cast<int>(X + 9.5 + hx), ey = static_cast<int>(Y + 3);
        const Px ec = x.C("eyecol", "#ffffff");
        c.Put(ex, ey, ec), c.Put(ex + 1, ey, ec), c.Put(ex, ey + 1, ec), c.Put(ex + 1, ey + 1, kInk);
        // A single dark nostril pixel sits at the tip of the snout.
        c.Put(static_cast<int>(X + 14 + hx), static_cast<int>(Y + 4), skin.dark());
        // Attack opens a flat mouth triangle with two white teeth. Otherwise a dark line closes
        // the mouth.
        if (atk) {
            Polygon(c, {{X + 9 + hx, Y + 6.5}, {X + 16.5 + hx, Y + 5.6}, {X + 15 + hx, Y + 9.8}}, Ramp::Flat(kMouth),
                    false);
            c.Put(static_cast<int>(X + 14 + hx), static_cast<int>(Y + 6), kWhite);
            c.Put(static_cast<int>(X + 12 + hx), static_cast<int>(Y + 6), kWhite);
        } else {
            Line(c, X + 10 + hx, Y + 6.6, X + 14.6 + hx, Y + 6.2, skin.dark());
        }
        if (x.Has("fangs")) {
            c.Put(static_cast<int>(X + 13 + hx), static_cast<int>(Y + 7), kWhite);
            c.Put(static_cast<int>(X + 11 + hx), static_cast<int>(Y + 7), kWhite);
        }
        // Three flames sit along the top of the head. The middle one is 2 taller, and each
        // flickers by one between frames through (frame + i) % 2.
        if (cs == "flame") {
            for (int i = 0; i < 3; ++i)
                Flame(c, X + 5 + i * 2.2 + hx, Y + 2, 1.3, 4 + (i == 1 ? 2 : 0) + (p.frame + i) % 2, -1.5, crest.base(),
                      Rgb(255, 250, 200));
        }
    }
    // Near arm.
    {
        Layer L(c);
        // The hand end is picked by pose, and later checks win. Attack puts it furthest forward at
        // X + 16, Y + 10.
        double ax = X + 12.5, ay = Y + 13;
        if (p.rise()) ax = X + 12.5, ay = Y + 7;
        if (p.fall()) ax = X + 13.5, ay = Y + 8;
        if (atk) ax = X + 16, ay = Y + 10;
        Taper(L.c(), X + 9, Y + 10, ax, ay, 1.6, 1.2, skin);
        L.Commit();
        // The two claw pixels go just beyond the hand end after Commit, so they stay unoutlined.
        // They always show during attack.
        if (x.Has("claws") || atk) {
            c.Put(static_cast<int>(ax + 1), static_cast<int>(ay - 1), kWhite);
            c.Put(static_cast<int>(ax + 2), static_cast<int>(ay), kWhite);
        }
    }
}

// Draws trailing wisps, a hooded body with a ragged hem, a dark face hole with eyes, and a clawed
// hand. The figure reaches on frame 2 and in attack, which pushes the head 2 px forward and the
// hand 4 px further out.
void PaintShadow(Ctx& x) {
    Canvas& c = x.c;
    const Pose& p = x.p;
    const Ramp body = x.R("body", "#2a1a3a");
    const Px eye = x.C("eye", "#ffe040");
    const double X = x.bx, Y = x.by + p.bob;
    const bool reach = p.frame == 2 || p.attack();
    const double lean = reach ? 2 : p.rise() ? -1 : 0;
    // Trailing wisps behind.
    {
        Layer L(c);
        // Each of the three wisps runs left from X + 3. Its end shifts by (frame + i) % 3, so the
        // wisps ripple over a three-frame cycle. Falling raises their ends by 4.
        for (int i = 0; i < 3; ++i)
            Taper(L.c(), X + 3, Y + 8 + i * 4, X - 5 - (p.frame + i) % 3, Y + 6 + i * 5 + (p.fall() ? -4 : 0), 2.2, 0.4,
                  Ramp::Of(Shade(body.base(), 1.2)));
        // The wisps are drawn with a ramp lighter than the body, but this Commit uses a heavier
        // 0.6 outline than the default.
        L.Commit(0.6);
    }
    // The hooded body with a ragged hem.
    {
        Layer L(c);
        // The outline runs clockwise: down the front first, then the hem from right to left, then
        // up the back and back to the head.
        Poly hood = {{X + 7 + lean, Y + 0.5}, {X + 12 + lean, Y + 3}, {X + 14 + lean, Y + 9}, {X + 13, Y + 15}};
        const int teeth = 5;
        // While falling, the hem is pulled up 2.5 px, so the robe looks tucked up.
        const double hemY = p.fall() ? Y + 19 : Y + 21.5;
        // Six hem points span 15 px. Every other point is raised 2.5 px to form teeth, and adding
        // the frame flips which points are raised on each frame. For example, on frame 0 i = 0
        // sits at X + 14 on the hem and i = 1 at X + 11, 2.5 px higher.
        for (int i = 0; i <= teeth; ++i) {
            const double hx = X + 14 - i * 15.0 / teeth;
            hood.push_back({hx, hemY - ((i + p.frame) % 2 ? 2.5 : 0)});
        }
        hood.push_back({X + 0.5, Y + 12});
        hood.push_back({X + 2 + lean, Y + 3});
        Polygon(L.c(), hood, body);
        // Commit is passed a fixed purple outline colour rather than a darkened one.
        L.Commit(0.6, Rgb(120, 70, 170));
    }
    // The hollow face and its eyes.
    Ellipse(c, X + 10 + lean, Y + 5.5, 3.2, 2.6, Ramp::Flat(Rgb(8, 4, 14)), false);
    // The eyes and the red mouth pixel seen while reaching are drawn straight onto the canvas,
    // over the unoutlined face hole.
    c.Put(static_cast<int>(X + 10 + lean), static_cast<int>(Y + 5), eye);
    c.Put(static_cast<int>(X + 12 + lean), static_cast<int>(Y + 5), eye);
    if (reach) c.Put(static_cast<int>(X + 11 + lean), static_cast<int>(Y + 7), Rgb(255, 80, 60));
    // A clawed hand.
    {
        Layer L(c);
        // The hand end is furthest out while reaching, raised while falling, and low otherwise.
        const double hx = reach ? X + 17 : X + 13, hy = reach ? Y + 10 : p.fall() ? Y + 8 : Y + 13;
        Taper(L.c(), X + 10 + lean, Y + 10, hx, hy, 1.4, 0.9, body);
        L.Commit(0.6, Rgb(120, 70, 170));
        // The three claw pixels form a column one pixel beyond the hand end.
        for (int i = 0; i < 3; ++i) c.Put(static_cast<int>(hx + 1), static_cast<int>(hy - 1 + i), Rgb(200, 180, 230));
    }
}

// Draws the tail, legs, far wing, body, head, crest, beak and eye, near wing and feather marks, in
// that order. The far wing is drawn only in the air or in attack. Legs and feather marks go
// straight onto the canvas without an outline.
void PaintBird(Ctx& x) {
    Canvas& c = x.c;
    const Pose& p = x.p;
    const Ramp body = x.R("body", "#e85a3a"), belly = x.R("belly", "#fff0e0"), wing = x.R("wing", "#c23a2a"),
               beak = x.R("beak", "#ffc040"), crest = x.R("crestcol", "#2a2230");
    const Px legs = x.C("legs", "#ffb040");
    const double X = x.bx, Y = x.by + p.bob;
    const std::string cs = x.T("crest"), tail = x.T("tail");
    const bool atk = p.attack();
    // Tail feathers.
    {
        Layer L(c);
        // Three feathers fan out at 190, 208 and 226 degrees (up and back, since y grows
        // downward). Falling turns the fan 25 degrees lower. A "long" tail makes them 12 px
        // instead of 8.
        const double len = tail == "long" ? 12 : 8;
        for (int i = 0; i < 3; ++i) {
            const double a = Rad(190 + i * 18 - (p.fall() ? 25 : 0));
            // A flame tail alternates two fire colours, with the middle feather in the lighter
            // one, and lifts each tip 2 px.
            if (tail == "flame")
                Taper(L.c(), X + 4, Y + 15, X + 4 + std::cos(a) * len, Y + 15 + std::sin(a) * len - 2, 2.4, 0.4,
                      Ramp::Of(i == 1 ? Rgb(255, 210, 60) : Rgb(255, 110, 30)));
            else
                Taper(L.c(), X + 4, Y + 15, X + 4 + std::cos(a) * len, Y + 15 + std::sin(a) * len, 2.2, 0.9,
                      i == 1 ? wing : body);
        }
        L.Commit();
    }
    // Legs.
    {
        const double lx1 = X + 9, lx2 = X + 12;
        // ly subtracts the bob that Y includes, so the feet stay on the ground line while the body
        // bobs. Rise tucks the feet up to Y + 23 and swings them back. Frame 1 of the walk moves
        // the near foot 2.5 px forward.
        double f1 = 0, f2 = p.walk() && p.frame == 1 ? 2.5 : 0, ly = Y + 25.5 - p.bob;
        if (p.rise()) ly = Y + 23, f1 = -2, f2 = -1;
        if (p.fall()) ly = Y + 25.5;
        Line(c, lx1, Y + 20, lx1 + f1, ly, Shade(legs, 0.7));
        Line(c, lx2, Y + 20, lx2 + f2, ly, legs);
        // Each foot gets three toe pixels extending right from its end.
        for (int i = 0; i < 3; ++i) {
            c.Put(static_cast<int>(lx1 + f1 + i), static_cast<int>(ly), Shade(legs, 0.7));
            c.Put(static_cast<int>(lx2 + f2 + i), static_cast<int>(ly), legs);
        }
    }
    // Far wing when spread.
    auto wingShape = [&](double dx, const Ramp& r) {
        Layer L(c);
        const double sx = X + 9 + dx, sy = Y + 12;
        if (p.rise()) Polygon(L.c(), {{sx + 2, sy}, {sx - 4, sy - 12}, {sx - 9, sy - 9}, {sx - 5, sy + 3}}, r);
        else if (p.fall()) Polygon(L.c(), {{sx + 2, sy}, {sx - 11, sy - 5}, {sx - 11, sy + 1}, {sx - 4, sy + 5}}, r);
        else if (atk) Polygon(L.c(), {{sx, sy - 1}, {sx + 13, sy - 5}, {sx + 12, sy + 1}, {sx + 2, sy + 6}}, r);
        else {
            const double up = p.frame == 1 ? 2 : 0;
            Polygon(L.c(), {{sx - 5, sy - 1 - up}, {sx + 4, sy}, {sx + 1, sy + 7}, {sx - 7, sy + 6 - up}}, r);
        }
        L.Commit();
    };
    // The far wing sits 2 px behind the near one and uses the mid tone.
    if (p.air() || atk) wingShape(-2, Ramp::Of(wing.mid()));
    // Body and belly.
    {
        Layer L(c);
        Ellipse(L.c(), X + 10, Y + 15, 8, 6.8, body);
        Ellipse(L.c(), X + 12.5, Y + 17, 4.8, 4.2, belly, false);
        L.Commit();
    }
    // Head.
    const double hx = X + 14 + (atk ? 1.5 : 0), hy = Y + 7.5;
    {
        Layer L(c);
        Ellipse(L.c(), hx, hy, 5.2, 5.0, body);
        L.Commit();
    }
    // Crest.
    {
        Layer L(c);
        // Tuft, flame, crystal, crown and torii crests are drawn; any other value leaves an empty
        // layer.
        if (cs == "tuft") {
            for (int i = 0; i < 3; ++i)
                Taper(L.c(), hx - 1 + i, hy - 4, hx - 4 + i * 1.5, hy - 8 - (i == 1), 1.2, 0.5, crest);
        } else if (cs == "flame") {
            for (int i = 0; i < 3; ++i)
                Flame(L.c(), hx - 2 + i * 2, hy - 3.5, 1.6, 5 + (i == 1 ? 2 : 0) + (p.frame + i) % 2, -2,
                      Rgb(255, 120, 30), Rgb(255, 230, 90));
        } else if (cs == "crystal") {
            for (int i = 0; i < 3; ++i)
                Spike(L.c(), hx - 2 + i * 2, hy - 3.5, -1.5 + i * 0.5, -5 - (i == 1) * 2, 1.2, crest);
        } else if (cs == "crown") {
            Rect(L.c(), static_cast<int>(hx - 3), static_cast<int>(hy - 6), static_cast<int>(hx + 2),
                 static_cast<int>(hy - 5), crest);
            for (int i = 0; i < 3; ++i) Spike(L.c(), hx - 2.5 + i * 2.4, hy - 6, 0, -3, 1.0, crest);
        } else if (cs == "torii") {
            // A little shrine gate on the head.
            Rect(L.c(), static_cast<int>(hx - 4), static_cast<int>(hy - 8), static_cast<int>(hx + 3),
                 static_cast<int>(hy - 8), Ramp::Flat(crest.base()), false);
            // The gate is made of one-pixel-high rectangles: a top beam in the crest colour, a red
            // lower beam, and two red posts from hy - 7 to hy - 4.
            Rect(L.c(), static_cast<int>(hx - 3), static_cast<int>(hy - 6), static_cast<int>(hx + 2),
                 static_cast<int>(hy - 6), Ramp::Flat(Rgb(216, 50, 40)), false);
            Rect(L.c(), static_cast<int>(hx - 2), static_cast<int>(hy - 7), static_cast<int>(hx - 2),
                 static_cast<int>(hy - 4), Ramp::Flat(Rgb(216, 50, 40)), false);
            Rect(L.c(), static_cast<int>(hx + 1), static_cast<int>(hy - 7), static_cast<int>(hx + 1),
                 static_cast<int>(hy - 4), Ramp::Flat(Rgb(216, 50, 40)), false);
        }
        // A zero outline keeps the thin gate from being swallowed by a dark line.
        L.Commit(cs == "torii" ? 0 : 0.32);
    }
    // Beak and eye.
    {
        Layer L(c);
        // An open beak has an upper and a lower half, with a mouth pixel between them added after
        // Commit. A closed beak gets one dark nostril pixel.
        if (atk) {
            Polygon(L.c(), {{hx + 3.5, hy - 2}, {hx + 9, hy - 1}, {hx + 3.5, hy + 0.8}}, beak, false);
            Polygon(L.c(), {{hx + 3.5, hy + 1.5}, {hx + 8, hy + 4.5}, {hx + 3.5, hy + 3}}, Ramp::Of(beak.mid()), false);
        } else {
            Polygon(L.c(), {{hx + 3.8, hy - 1.5}, {hx + 9, hy + 0.8}, {hx + 3.8, hy + 2.5}}, beak, false);
            L.c().Put(static_cast<int>(hx + 5), static_cast<int>(hy + 1), beak.dark());
        }
        L.Commit();
        if (atk) c.Put(static_cast<int>(hx + 4), static_cast<int>(hy + 1), kMouth);
        // With "shadow", the whole 2x2 eye glows in the eye colour. Otherwise it is white with an
        // ink pupil, and attack adds a two-pixel ink brow above and to the left.
        const Px ec = x.Has("shadow") ? x.C("eye", "#ffe040") : kWhite;
        const int ex = static_cast<int>(hx + 1.5), ey = static_cast<int>(hy - 1.5);
        c.Put(ex, ey, ec), c.Put(ex + 1, ey, ec), c.Put(ex, ey + 1, ec);
        c.Put(ex + 1, ey + 1, x.Has("shadow") ? ec : kInk);
        if (atk && !x.Has("shadow")) c.Put(ex - 1, ey - 1, kInk), c.Put(ex, ey - 1, kInk);
    }
    // Near wing.
    wingShape(0, wing);
    // Feather marks on the folded wing.
    if (p.walk()) {
        // The feather lines only appear while walking. They are lifted by 2 on frame 1 to match
        // the folded wing drawn just before.
        const double up = p.frame == 1 ? 2 : 0;
        Line(c, X + 6, Y + 15 - up, X + 10, Y + 16, wing.dark());
        Line(c, X + 5, Y + 17 - up, X + 9, Y + 18, wing.dark());
    }
}

// The chicken ignores the pose's bob. It rises 1 px on frame 1, and that step frame is also used
// for the fall and attack looks. The tail ramp falls back to the wing's value.
void PaintChicken(Ctx& x) {
    Canvas& c = x.c;
    const Pose& p = x.p;
    const Ramp body = x.R("body", "#f8f4ec"), wing = x.R("wing", "#e8e0d0"), comb = x.R("comb", "#e83030"),
               beak = x.R("beak", "#ffc040"), legs = x.R("legs", "#f0b030"),
               tail = x.R("tail", x.s.Text("wing", "#e8e0d0"));
    const double X = x.bx, Y = x.by + (p.frame == 1 ? -1 : 0);
    const bool step = p.frame == 1;  // the step frame doubles as the fall and attack pose
    // Tail plume.
    {
        Layer L(c);
        for (int i = 0; i < 4; ++i) {
            // Four plume feathers at 200 to 266 degrees, each 13 px long, alternate between the
            // tail ramp and one shaded to 0.85.
            const double a = Rad(200 + i * 22);
            Taper(L.c(), X + 5, Y + 16, X + 5 + std::cos(a) * 13, Y + 16 + std::sin(a) * 13, 3.4, 1.2,
                  i % 2 ? tail : Ramp::Of(Shade(tail.base(), 0.85)));
        }
        L.Commit();
    }
    // Legs.
    {
        Layer L(c);
        const Ramp far = Ramp::Of(legs.mid());
        // The far leg points straight down, and its foot is a five-pixel row that drops 1 px on
        // the step frame. Both legs share one layer, so no outline separates them.
        Leg(L.c(), X + 10, Y + 25, X + 9, Y + 29, X + 9, Y + 33 + (step ? 1 : 0), 1.8, far);
        for (int i = 0; i < 5; ++i)
            L.c().Put(static_cast<int>(X + 8 + i), static_cast<int>(Y + 33 + (step ? 1 : 0)), far.base());
        // On the step frame the near leg kicks forward to a foot at X + 19, Y + 31, with toes
        // staggered by i % 2.
        if (step) {
            Leg(L.c(), X + 15, Y + 25, X + 20, Y + 27, X + 19, Y + 31, 1.9, legs);
            for (int i = 0; i < 4; ++i)
                L.c().Put(static_cast<int>(X + 19 + i), static_cast<int>(Y + 31 + (i % 2)), legs.base());
        } else {
            Leg(L.c(), X + 15, Y + 25, X + 16, Y + 29, X + 15, Y + 33, 1.9, legs);
            for (int i = 0; i < 5; ++i) L.c().Put(static_cast<int>(X + 14 + i), static_cast<int>(Y + 33), legs.base());
        }
        L.Commit();
    }
    // Body.
    {
        Layer L(c);
        Ellipse(L.c(), X + 11.5, Y + 19.5, 11, 8.5, body);
        // A capsule rises from the body toward the head as a neck, committed together with the
        // body.
        Capsule(L.c(), X + 15, Y + 15, X + 18, Y + 8, 5, body);
        // "metal" adds four light rivets along the bottom and a dark seam across the body.
        if (x.Has("metal")) {
            for (int i = 0; i < 4; ++i)
                L.c().Put(static_cast<int>(X + 5 + i * 5), static_cast<int>(Y + 25), body.light());
            Line(L.c(), X + 2, Y + 19, X + 21, Y + 19, body.dark());
        }
        L.Commit();
    }
    if (x.Has("mane")) {
        Layer L(c);
        const Ramp m = x.R("mane", "#f0b040");
        // Seven mane tufts fan from 150 to 300 degrees around the neck point, each 8 px long.
        for (int i = 0; i < 7; ++i) {
            const double a = Rad(150 + i * 25);
            Taper(L.c(), X + 17, Y + 11, X + 17 + std::cos(a) * 8, Y + 11 + std::sin(a) * 8, 2.6, 0.8, m);
        }
        L.Commit();
    }
    // Head.
    const double hx = X + 19, hy = Y + 6.5;
    {
        Layer L(c);
        Ellipse(L.c(), hx, hy, 5.5, 5.6, body);
        L.Commit();
    }
    {
        // The comb is a separate layer from the head, so an outline separates the two. The wattle
        // ellipse under the beak is always drawn.
        Layer L(c);
        if (x.Has("metal")) {
            // Antenna fins instead of a comb.
            for (int i = 0; i < 3; ++i)
                Taper(L.c(), hx - 2 + i * 2.5, hy - 4, hx - 3 + i * 2.5, hy - 8 - (i == 1), 1.2, 0.8, comb);
        } else {
            Ellipse(L.c(), hx - 3, hy - 5, 2.2, 2.4, comb);
            Ellipse(L.c(), hx, hy - 6.2, 2.4, 2.6, comb);
            Ellipse(L.c(), hx + 3, hy - 5, 2, 2.2, comb);
        }
        Ellipse(L.c(), hx + 4.5, hy + 5, 1.6, 2.6, comb);
        L.Commit();
    }
    if (x.Has("crown")) {
        Layer L(c);
        const Ramp cr = x.R("crown", "#ffd030");
        Rect(L.c(), static_cast<int>(hx - 4), static_cast<int>(hy - 8), static_cast<int>(hx + 3),
             static_cast<int>(hy - 6), cr);
        // Three triangular points stand 3.5 px apart on the crown band, with a red jewel pixel in
        // the middle.
        for (int i = 0; i < 3; ++i)
            Polygon(L.c(), {{hx - 4.5 + i * 3.5, hy - 8}, {hx - 3.5 + i * 3.5, hy - 12}, {hx - 1.8 + i * 3.5, hy - 8}},
                    cr, false);
        L.c().Put(static_cast<int>(hx), static_cast<int>(hy - 7), Rgb(220, 40, 60));
        L.Commit();
    }
    {
        Layer L(c);
        // The beak is open on the step frame and in attack.
        if (step || p.attack()) {
            Polygon(L.c(), {{hx + 4, hy - 1.5}, {hx + 10, hy - 1}, {hx + 4, hy + 1}}, beak, false);
            Polygon(L.c(), {{hx + 4, hy + 1.8}, {hx + 9, hy + 3.5}, {hx + 4, hy + 3.2}}, Ramp::Of(beak.mid()), false);
        } else {
            Polygon(L.c(), {{hx + 4.2, hy - 1.2}, {hx + 10, hy + 1}, {hx + 4.2, hy + 3}}, beak, false);
        }
        L.Commit();
        const int ex = static_cast<int>(hx + 1.5), ey = static_cast<int>(hy - 2);
        // "metal" replaces the eye with a red 5x2 visor and a light highlight pixel.
        if (x.Has("metal")) {
            Rect(c, ex - 2, ey, ex + 2, ey + 1, Ramp::Flat(Rgb(255, 60, 60)), false);
            c.Put(ex + 1, ey, Rgb(255, 220, 200));
        } else {
            c.Put(ex, ey, kWhite), c.Put(ex + 1, ey, kWhite), c.Put(ex, ey + 1, kWhite), c.Put(ex + 1, ey + 1, kInk);
            c.Put(ex - 1, ey - 1, kInk), c.Put(ex, ey - 1, kInk), c.Put(ex + 1, ey - 2, kInk);  // fierce brow
        }
    }
    // Wing.
    {
        Layer L(c);
        // On the step frame the wing is raised as a flap. The feather lines drawn after Commit
        // follow whichever shape was chosen.
        if (step)
            Polygon(L.c(), {{X + 14, Y + 15}, {X + 3, Y + 3}, {X - 2, Y + 9}, {X + 1, Y + 16}, {X + 6, Y + 22}}, wing);
        else Polygon(L.c(), {{X + 3, Y + 15}, {X + 16, Y + 14}, {X + 14, Y + 24}, {X + 4, Y + 23}}, wing);
        L.Commit();
        for (int i = 0; i < 3; ++i)
            if (step) Line(c, X + 11 - i * 3, Y + 14 + i, X + 3 - i * 2, Y + 7 + i * 3, wing.dark());
            else Line(c, X + 6 + i * 3, Y + 17, X + 8 + i * 3, Y + 22, wing.dark());
    }
}

// Draws legs, then the tail with its fins, the body, the side fin and finally the face on top.
// swish swings the tail tips and the side fin.
void PaintFish(Ctx& x) {
    Canvas& c = x.c;
    const Pose& p = x.p;
    const Ramp body = x.R("body", "#4a8ae8"), belly = x.R("belly", "#d8ecff"), fin = x.R("fin", "#2a5ab8"),
               legs = x.R("legs", "#f0b880");
    const double X = x.bx, Y = x.by + p.bob;
    const bool atk = p.attack();
    // Walking alternates swish between -1 and 1.5. Rise uses -2, and every other pose uses 2.
    const double swish = p.walk() ? (p.frame % 2 ? 1.5 : -1) : p.rise() ? -2 : 2;
    // Legs.
    {
        Layer L(c);
        const Ramp far = Ramp::Of(legs.mid());
        // Every foot y is clamped to at most Y + 23. For example, a fall sets Y + 23.5, which
        // clamps to Y + 23, so the foot ends at Y + 22.
        double f1 = -2 * p.swing, f2 = 2 * p.swing, fy = Y + 23;
        if (p.rise()) f1 = -2, f2 = 1, fy = Y + 21;
        if (p.fall()) f1 = -1, f2 = 2, fy = Y + 23.5;
        Leg(L.c(), X + 8, Y + 15, X + 8 + f1 / 2 + 1, Y + 19, X + 8 + f1, std::min(fy, Y + 23.0) - 1, 1.5, far);
        Ellipse(L.c(), X + 9 + f1, std::min(fy, Y + 23.0) - 1, 2.2, 1.1, far);
        Leg(L.c(), X + 12, Y + 15, X + 12 + f2 / 2 + 1, Y + 19, X + 12 + f2, std::min(fy, Y + 23.0) - 1, 1.5, legs);
        Ellipse(L.c(), X + 13 + f2, std::min(fy, Y + 23.0) - 1, 2.2, 1.1, legs);
        L.Commit();
    }
    // Tail and fins.
    {
        Layer L(c);
        // The tail is a fork whose three outer points move with swish, the middle one by half. A
        // triangle on the back forms the top fin.
        Polygon(L.c(),
                {{X + 3, Y + 10}, {X - 5, Y + 3 + swish}, {X - 3, Y + 10 + swish * 0.5}, {X - 5, Y + 17 + swish}}, fin);
        Polygon(L.c(), {{X + 5, Y + 4}, {X + 8, Y - 1.5}, {X + 14, Y + 3.5}}, fin);
        if (x.Has("spikes"))
            for (int i = 0; i < 4; ++i) Spike(L.c(), X + 4 + i * 3, Y + 3.5, 0.5, -4, 1.2, Ramp::Of(Rgb(255, 220, 60)));
        L.Commit();
    }
    // Body.
    {
        Layer L(c);
        Ellipse(L.c(), X + 10, Y + 9.8, 9.5, 7.2, body);
        Ellipse(L.c(), X + 11.5, Y + 13.2, 6.5, 3.6, belly, false);
        if (x.Has("rock")) {
            // This only darkens pixels that are already opaque in a 20x18 box from (X, Y), so the
            // rock texture stays inside the body. Seed 35 gives the same pattern on every frame.
            for (int yy = 0; yy < 18; ++yy)
                for (int xx = 0; xx < 20; ++xx)
                    if (L.c().Opaque(static_cast<int>(X) + xx, static_cast<int>(Y) + yy) && Noise(xx, yy, 35) > 0.8)
                        L.c().Put(static_cast<int>(X) + xx, static_cast<int>(Y) + yy, body.dark());
            Ellipse(L.c(), X + 6, Y + 5, 2.5, 1.5, Ramp::Of(Rgb(90, 140, 70)), false);
        }
        if (x.Has("stripes"))
            for (int i = 0; i < 3; ++i) Line(L.c(), X + 5 + i * 4, Y + 4, X + 3 + i * 4, Y + 15, Rgb(255, 215, 40));
        if (x.Has("bubbles"))
            for (int i = 0; i < 4; ++i)
                L.c().Put(static_cast<int>(X + 4 + i * 3), static_cast<int>(Y + 7 + (i % 2) * 4), Rgb(150, 60, 170));
        // Scales.
        for (int i = 0; i < 3; ++i)
            L.c().Put(static_cast<int>(X + 6 + i * 3), static_cast<int>(Y + 8 + (i % 2)), body.mid());
        L.Commit();
    }
    // Side fin.
    {
        Layer L(c);
        // The side fin's lower tip moves half of swish the other way.
        Polygon(L.c(), {{X + 11, Y + 11}, {X + 6, Y + 13 - swish * 0.5}, {X + 7, Y + 16}}, fin);
        L.Commit();
    }
    // Face.
    Ellipse(c, X + 15, Y + 6.8, 3.1, 3.2, Ramp::Flat(kInk), false);
    // A white disc inside an ink disc gives a ringed eye. "spikes" turns the three-pixel pupil red
    // and adds an angry brow line.
    Ellipse(c, X + 15, Y + 6.8, 2.4, 2.5, Ramp::Flat(kWhite), false);
    const Px pupil = x.Has("spikes") ? Rgb(200, 20, 20) : kInk;
    c.Put(static_cast<int>(X + 16), static_cast<int>(Y + 6), pupil),
        c.Put(static_cast<int>(X + 16), static_cast<int>(Y + 7), pupil);
    c.Put(static_cast<int>(X + 15), static_cast<int>(Y + 7), pupil);
    if (x.Has("spikes")) Line(c, X + 12.5, Y + 3.5, X + 17, Y + 4.5, kInk);
    // Attack opens a round mouth with two white teeth. Otherwise the mouth is two ink pixels.
    if (atk) {
        Ellipse(c, X + 18.5, Y + 11.5, 2.4, 2.6, Ramp::Flat(kMouth), false);
        c.Put(static_cast<int>(X + 18), static_cast<int>(Y + 9), kWhite),
            c.Put(static_cast<int>(X + 19), static_cast<int>(Y + 13), kWhite);
    } else {
        c.Put(static_cast<int>(X + 18), static_cast<int>(Y + 11), kInk),
            c.Put(static_cast<int>(X + 17), static_cast<int>(Y + 11), kInk);
    }
    // A bubble ring and a stray pixel appear on odd frames or in attack.
    if (x.Has("bubbles") && (p.frame % 2 || atk)) {
        Ring(c, X + 21, Y + 4, 0.8, 1.6, Ramp::Flat(Rgb(200, 230, 160)));
        c.Put(static_cast<int>(X + 23), static_cast<int>(Y + 1), Rgb(200, 230, 160));
    }
}

}  // namespace art
