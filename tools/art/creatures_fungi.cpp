// Mushroom folk, the mushroom tanks, the fluffy モコモコ and the test blob.
#include <algorithm>

#include "tools/art/species_art.h"

namespace art {

namespace {

// Feathered wing from a shoulder point: the leading feather points along
// dir (degrees, 0 = right, 270 = up), the others fan out by spread each.
void Wing(Canvas& c, double sx, double sy, double dir, double spread, double len, const Ramp& r, bool far) {
    // Each of the three feathers starts at the shoulder. Feather i points at dir + spread * i and
    // is 18% shorter per step, with a root 22% and a tip 8% of len. For len 10 that gives lengths
    // 10, 8.2 and 6.4, root width 2.2 and tip width 0.8. A far wing uses the mid tone.
    Layer L(c);
    const Ramp rr = far ? Ramp::Of(r.mid()) : r;
    for (int i = 0; i < 3; ++i) {
        const double a = Rad(dir + spread * i);
        const double l = len * (1.0 - i * 0.18);
        Taper(L.c(), sx, sy, sx + std::cos(a) * l, sy + std::sin(a) * l, len * 0.22, len * 0.08, rr);
    }
    L.Commit();
}

// Wing angle above the horizontal for a pose: up on the rise stroke's end,
// down while rising, spread while falling.
double WingLift(const Pose& p) {
    // Walking and other poses alternate between -10 and 45 degrees on odd and even frames.
    if (p.rise()) return -20;
    if (p.fall()) return 55;
    if (p.attack()) return 10;
    return p.frame % 2 ? -10 : 45;
}

}  // namespace

// Draws the behind-the-body extras, then feet, stem body, cap, near wing, vane and face. The pose
// adjusts lift, lean, stretch and feet first, and every part then reads those values.
void PaintMushroom(Ctx& x) {
    Canvas& c = x.c;
    const Pose& p = x.p;
    const Ramp cap = x.R("cap", "#d8463a"), stem = x.R("stem", "#f2dfb6"), spot = x.R("spots", "#fff4e4");
    const Px eye = x.C("eye", "#24161e");
    const double cx = x.cx(), top = x.by, bot = x.bot();
    const std::string shape = x.T("shape", "round");
    // On rise the body stretches taller and the feet draw in. On fall the cap widens and the feet
    // spread. Attack leans the body 1.2 px forward.
    double lift = p.bob, lean = 0, capRx = 7, capRy = 5.2, stretch = 0;
    // The feet move apart by 1.2 times swing, and the right foot lifts 1 px while swing is
    // positive.
    double footL = -2.8 - p.swing * 1.2, footR = 2.6 + p.swing * 1.2;
    double footLy = 0, footRy = p.swing > 0 ? -1 : 0;
    if (p.rise()) lift = -1, stretch = 1, footL = -1.8, footR = 1.8, footLy = 1, footRy = 1;
    if (p.fall()) capRx = 7.4, capRy = 5, footL = -4, footR = 4, footLy = -1, footRy = -1;
    if (p.attack()) lean = 1.2, footL = -3.5, footR = 3.2;

    // Extras behind the body.
    if (x.Has("aura")) {
        const Px a = x.C("aura", "#5a2a8a");
        for (int i = 0; i < 4; ++i) {
            // Four flames stand 4 px apart. Each sways 1.5 px the opposite way from its neighbour,
            // and the sway flips every frame. Alternate flames are 4 taller, and attack adds 3.
            const double fx = cx - 6 + i * 4 + lean, sway = ((i + p.frame) % 2 ? 1.5 : -1.5);
            Flame(c, fx, top + 3 + lift, 2.2, 8 + (i % 2) * 4 + (p.attack() ? 3 : 0), sway, Shade(a, 0.7), a);
        }
        // Outline runs over the whole canvas, not a layer, so it outlines everything already on it
        // at this point.
        Outline(c, 0.4);
    }
    if (x.Has("wings")) {
        const Ramp w = x.R("wings", "#f4f0ff");
        // The far wing faces left at 180 + lift with a negative spread, and the near wing mirrors
        // it at 360 - lift. With a lift of 45 they point at 225 and 315 degrees, both up because y
        // grows downward.
        Wing(c, cx - 2 + lean, top + 4 + lift, 180 + WingLift(p), -24, 10, w, true);
    }
    if (x.Has("booster")) {
        Layer L(c);
        const Ramp b = x.R("booster", "#9aa4b4");
        // The booster is a short capsule on the back with two red nozzle pixels under it. A flame
        // shows at the nozzle on rise and in attack.
        Capsule(L.c(), cx - 5.5, top + 7.5 + lift, cx - 5.5, top + 11 + lift, 2.0, b);
        L.c().Put(static_cast<int>(cx - 6), static_cast<int>(top + 12 + lift), Rgb(200, 60, 50));
        L.c().Put(static_cast<int>(cx - 5), static_cast<int>(top + 12 + lift), Rgb(200, 60, 50));
        L.Commit(0.5);
        if (p.rise() || p.attack()) {
            Flame(c, cx - 5.5, top + 13 + lift, 1.6, -3.5, 0, Rgb(255, 120, 40), Rgb(255, 236, 120));
        }
    }

    // Feet.
    {
        Layer L(c);
        Ellipse(L.c(), cx + footL, bot - 1.6 + footLy + (p.rise() ? 0 : 0), 2.0, 1.4, stem);
        Ellipse(L.c(), cx + footR, bot - 1.6 + footRy, 2.0, 1.4, stem);
        L.Commit();
    }
    // Body (the stem), with the face on it.
    {
        Layer L(c);
        // stretch lowers the centre by 0.5 px and adds 0.5 to the vertical radius.
        Ellipse(L.c(), cx + 0.3 + lean * 0.3, top + 9.8 + lift + stretch * 0.5, 4.6, 3.8 + stretch * 0.5, stem);
        if (x.Has("scarf")) {
            const Ramp sc = x.R("scarf", "#d03040");
            // The scarf is a one-row band plus a 2x2 tail hanging on the left.
            Rect(L.c(), static_cast<int>(cx - 4), static_cast<int>(top + 11 + lift), static_cast<int>(cx + 4),
                 static_cast<int>(top + 11 + lift), sc);
            Rect(L.c(), static_cast<int>(cx - 4), static_cast<int>(top + 12 + lift), static_cast<int>(cx - 3),
                 static_cast<int>(top + 13 + lift), sc);
        }
        L.Commit();
    }
    // Cap.
    {
        Layer L(c);
        const double ccx = cx + lean, ccy = top + 5.0 + lift;
        if (shape == "kasa") {
            // "kasa" is a trapezoid hat with five rib lines from the apex, spaced 3 px apart from
            // -6 to 6.
            Polygon(L.c(), {{ccx - 7.6, ccy + 2.2}, {ccx + 7.6, ccy + 2.2}, {ccx + 1, ccy - 5.4}, {ccx - 1, ccy - 5.4}},
                    cap);
            for (int i = -6; i <= 6; i += 3) Line(L.c(), ccx, ccy - 5, ccx + i, ccy + 1.8, cap.mid());
        } else {
            double rx = capRx, ry = capRy, yy = ccy;
            if (shape == "tall") rx = 5.8, ry = 7, yy = ccy - 1;
            if (shape == "wide") rx = 7.6, ry = 4.8;
            // "tall" narrows the cap and raises it 1 px. "wide" widens and flattens it. Any other
            // shape keeps the pose's radii.
            Ellipse(L.c(), ccx, yy, rx, ry, cap);
            // A flat underside.
            for (int y = static_cast<int>(ccy + 1.6); y < c.h; ++y)
                for (int xx = 0; xx < c.w; ++xx) L.c().Put(xx, y, kClear);
            // Before this, every layer row from int(ccy + 1.6) down is cleared, which flattens the
            // ellipse underneath. The layer has the target's size, so c.w and c.h bound it. The
            // rim is a dark row inset 1.5 px from each side.
            Rect(L.c(), static_cast<int>(ccx - rx + 1.5), static_cast<int>(ccy + 1.6), static_cast<int>(ccx + rx - 1.5),
                 static_cast<int>(ccy + 1.6), Ramp::Flat(cap.dark()), false);
            const std::string spots = x.T("spotstyle", "dots");
            // Dot, band and speck spot styles are drawn; any other value leaves the cap plain.
            if (spots == "dots") {
                Ellipse(L.c(), ccx - 2.8, yy - 2.2, 1.5, 1.2, spot, false);
                Ellipse(L.c(), ccx + 2.4, yy - 3.2, 1.1, 1.0, spot, false);
                Ellipse(L.c(), ccx + 4.6, yy - 0.4, 0.9, 0.9, spot, false);
                Ellipse(L.c(), ccx - 5.4, yy + 0.2, 0.8, 0.8, spot, false);
            } else if (spots == "band") {
                Rect(L.c(), static_cast<int>(ccx - rx + 1), static_cast<int>(ccy - 1), static_cast<int>(ccx + rx - 1),
                     static_cast<int>(ccy - 1), Ramp::Flat(spot.base()), false);
            } else if (spots == "specks") {
                for (int i = 0; i < 6; ++i)
                    L.c().Put(static_cast<int>(ccx - 5 + i * 2), static_cast<int>(yy - 2 + (i % 2) * 2), spot.base());
            }
        }
        const std::string mark = x.T("mark");
        const int mx = static_cast<int>(ccx), my = static_cast<int>(ccy - 2);
        if (mark == "cross") {
            const Px m = x.C("markcol", "#40a0ff");
            // A cross is a plus of three pixels each way, centred 2 px above the cap centre.
            for (int i = -1; i <= 1; ++i) L.c().Put(mx + i, my, m), L.c().Put(mx, my + i, m);
        } else if (mark == "skull") {
            const Px m = x.C("markcol", "#f0f0e0");
            // A skull is a 3x3 block with two cap-dark eye pixels and one jaw pixel below.
            for (int yy = -1; yy <= 1; ++yy)
                for (int xx = -1; xx <= 1; ++xx) L.c().Put(mx + xx, my + yy, m);
            L.c().Put(mx - 1, my, cap.dark());
            L.c().Put(mx + 1, my, cap.dark());
            L.c().Put(mx, my + 2, m);
        } else if (mark == "alpha" || mark == "beta" || mark == "gamma" || mark == "delta") {
            // A painted stripe identifies the booster model.
            const Px m = x.C("markcol", "#ffffff");
            // The stripe count follows the name: one for alpha up to four for delta. Each stripe
            // is 2 px tall, and stripes are 2 px apart; gamma puts them at mx - 3, mx - 1 and mx +
            // 1.
            const int n = mark == "alpha" ? 1 : mark == "beta" ? 2 : mark == "gamma" ? 3 : 4;
            for (int i = 0; i < n; ++i) L.c().Put(mx - 3 + i * 2, my - 1, m), L.c().Put(mx - 3 + i * 2, my, m);
        }
        L.Commit();
    }
    if (x.Has("wings")) {
        const Ramp w = x.R("wings", "#f4f0ff");
        Wing(c, cx + 1 + lean, top + 4 + lift, 360 - WingLift(p), 24, 10, w, false);
    }
    if (x.Has("vane")) {
        Layer L(c);
        const Px pole = x.C("vane", "#8a8a98");
        // The pole is 12 px tall with a crossbar 6 px down. dir flips each frame, attack adds one
        // extra flip, and the tail triangle always sits on the side opposite the arrow's head.
        const int vx = static_cast<int>(cx + lean), vy = static_cast<int>(top + lift);
        Line(L.c(), vx, vy, vx, vy - 12, pole);
        Line(L.c(), vx - 3, vy - 6, vx + 3, vy - 6, pole);
        // The arrow swings with the wind between frames.
        const int dir = (p.frame + (p.attack() ? 1 : 0)) % 2 ? -1 : 1;
        Line(L.c(), vx - 5, vy - 10, vx + 5, vy - 10, pole);
        L.c().Put(vx + 5 * dir - dir, vy - 11, pole), L.c().Put(vx + 5 * dir - dir, vy - 9, pole);
        Polygon(L.c(), {{vx - 5.0 * dir, vy - 10.0}, {vx - 8.0 * dir, vy - 13.0}, {vx - 8.0 * dir, vy - 7.0}},
                Ramp::Of(x.C("vanetail", "#e0a030")), false);
        // The vane is committed with no outline, so its one-pixel lines stay thin.
        L.Commit(0);
    }
    // Face.
    const int ey = static_cast<int>(top + 9 + lift + stretch * 0.5 + (p.rise() ? -0.6 : 0));
    const int ex = static_cast<int>(cx + 1 + lean * 0.5);
    // Angry eyes add a brow pixel above each outer corner. Sleepy eyes are three closed pixels on
    // one row, the middle one in a shaded stem colour. The default eyes get a white second colour
    // while falling.
    if (x.T("eyes") == "angry") {
        PixelEye(c, ex, ey, 2, eye, kClear);
        PixelEye(c, ex + 2, ey, 2, eye, kClear);
        c.Put(ex - 1, ey - 1, eye), c.Put(ex + 3, ey - 1, eye);
    } else if (x.T("eyes") == "sleepy") {
        c.Put(ex, ey + 1, eye), c.Put(ex + 2, ey + 1, eye), c.Put(ex + 1, ey + 1, Shade(x.C("stem", "#f2dfb6"), 0.8));
    } else {
        PixelEye(c, ex, ey, 2, eye, p.fall() ? Rgb(255, 255, 255) : kClear);
        PixelEye(c, ex + 2, ey, 2, eye, p.fall() ? Rgb(255, 255, 255) : kClear);
    }
    if (x.Has("cheek")) c.Put(ex + 3, ey + 2, x.C("cheek", "#ff9090"));
    // Attack opens a two-pixel mouth. "puff" adds three spore pixels ahead of the face.
    if (p.attack()) {
        c.Put(ex + 1, ey + 3, Rgb(120, 30, 40));
        c.Put(ex + 2, ey + 3, Rgb(120, 30, 40));
        if (x.Has("puff")) {
            const Px sp = x.C("puff", "#f0e070");
            c.Put(ex + 5, ey - 2, sp), c.Put(ex + 6, ey + 1, sp), c.Put(ex + 4, ey - 4, sp);
        }
    }
}

// Draws the cannon behind everything, then treads, hull, the stem turret with its window, the
// great cap and a muzzle flash. phase cycles 0 to 2 over frames and drives both the tread links
// and the cap's bob.
void PaintTank(Ctx& x) {
    Canvas& c = x.c;
    const Pose& p = x.p;
    const Ramp hull = x.R("hull", "#7a7f66"), tread = x.R("tread", "#3c3a40"), cap = x.R("cap", "#cc3b33"),
               spot = x.R("spots", "#fff0dc"), stem = x.R("stem", "#efdcb4"), gun = x.R("gun", "#5a5e52");
    const double cx = x.cx(), top = x.by, bot = x.bot();
    const int phase = p.frame % 3;
    // Attack pulls the barrel 3 px back.
    const double recoil = p.attack() ? -3 : 0;
    // Cannon(s).
    {
        Layer L(c);
        const double gy = top + 27;
        Capsule(L.c(), cx + 8 + recoil, gy, cx + 27 + recoil, gy - 3, 2.6, gun);
        Rect(L.c(), static_cast<int>(cx + 25 + recoil), static_cast<int>(gy - 6), static_cast<int>(cx + 28 + recoil),
             static_cast<int>(gy), gun);
        // "twin" adds a thinner second barrel 6 px lower.
        if (x.Has("twin")) Capsule(L.c(), cx + 8 + recoil, gy + 6, cx + 25 + recoil, gy + 4, 2.0, gun);
        L.Commit();
    }
    // Treads with wheels.
    {
        Layer L(c);
        Capsule(L.c(), x.bx + 6, bot - 7, x.bx + x.bw - 7, bot - 7, 6, tread);
        for (int i = 0; i < 5; ++i) {
            // Five wheels are spread evenly over bw - 14. With bw = 48 they stand 8.5 px apart,
            // from bx + 7 to bx + 41.
            const double wx = x.bx + 7 + i * (x.bw - 14) / 4.0;
            Ellipse(L.c(), wx, bot - 7, 3.4, 3.4, Ramp::Of(Shade(tread.base(), 1.6)));
            Dot(L.c(), static_cast<int>(wx), static_cast<int>(bot - 7), tread.dark());
        }
        // Tread links move between walking frames.
        for (int xx = static_cast<int>(x.bx + 2); xx < x.bx + x.bw - 2; ++xx)
            if ((xx + phase * 2) % 5 == 0) {
                L.c().Put(xx, static_cast<int>(bot - 13), tread.light());
                L.c().Put(xx, static_cast<int>(bot - 1), tread.light());
            }
        L.Commit();
    }
    // Hull.
    {
        Layer L(c);
        // The hull is a trapezoid from bot - 13 up to bot - 22, 5 px narrower at the top on the
        // right and 4 px on the left.
        Polygon(L.c(),
                {{x.bx + 2, bot - 13}, {x.bx + x.bw - 2, bot - 13}, {x.bx + x.bw - 7, bot - 22}, {x.bx + 6, bot - 22}},
                hull);
        if (x.Has("armor")) {
            const Ramp a = x.R("armor", "#8a3030");
            Rect(L.c(), static_cast<int>(x.bx + 9), static_cast<int>(bot - 21), static_cast<int>(x.bx + x.bw - 10),
                 static_cast<int>(bot - 18), a);
        }
        // Six dark rivets sit 7 px apart along the hull's lower edge.
        for (int i = 0; i < 6; ++i)
            L.c().Put(static_cast<int>(x.bx + 8 + i * 7), static_cast<int>(bot - 15), hull.dark());
        L.Commit();
    }
    // Turret: the mushroom's stem with a hatch window and its face.
    {
        Layer L(c);
        Ellipse(L.c(), cx - 1, top + 28, 12, 8, stem);
        L.Commit();
        const int ey = static_cast<int>(top + 27), ex = static_cast<int>(cx + 3);
        // The window and its eye pixels go on after the turret's Commit, so they sit on it without
        // an outline.
        Ellipse(c, ex + 2, ey + 1, 4.5, 3.2, Ramp::Flat(Rgb(40, 36, 52)), false);
        const Px eyec = x.C("eye", "#fff6a0");
        c.Put(ex, ey, eyec), c.Put(ex, ey + 1, eyec), c.Put(ex + 3, ey, eyec), c.Put(ex + 3, ey + 1, eyec);
    }
    // The great cap.
    {
        Layer L(c);
        // The cap dips half a pixel up on phase 1. The rows from ccy + 4 down are cleared to
        // flatten it, and a two-row dark rim closes the underside.
        const double ccx = cx - 1, ccy = top + 17 + (phase == 1 ? -0.5 : 0);
        Ellipse(L.c(), ccx, ccy, 21, 13, cap);
        for (int y = static_cast<int>(ccy + 4); y < c.h; ++y)
            for (int xx = 0; xx < c.w; ++xx) L.c().Put(xx, y, kClear);
        Rect(L.c(), static_cast<int>(ccx - 19), static_cast<int>(ccy + 4), static_cast<int>(ccx + 19),
             static_cast<int>(ccy + 5), Ramp::Flat(cap.dark()), false);
        if (x.T("spotstyle", "dots") == "dots") {
            Ellipse(L.c(), ccx - 8, ccy - 6, 4, 3, spot);
            Ellipse(L.c(), ccx + 6, ccy - 8, 3, 2.4, spot);
            Ellipse(L.c(), ccx + 13, ccy - 1, 2.4, 2.2, spot);
            Ellipse(L.c(), ccx - 15, ccy, 2, 2, spot);
            Ellipse(L.c(), ccx + 1, ccy - 1, 2, 1.6, spot);
        } else {
            // Mass-produced: a stencilled number band.
            Rect(L.c(), static_cast<int>(ccx - 18), static_cast<int>(ccy - 2), static_cast<int>(ccx + 18),
                 static_cast<int>(ccy), Ramp::Flat(spot.base()), false);
            for (int i = 0; i < 3; ++i)
                Rect(L.c(), static_cast<int>(ccx - 4 + i * 4), static_cast<int>(ccy - 7),
                     static_cast<int>(ccx - 3 + i * 4), static_cast<int>(ccy - 4), Ramp::Flat(spot.base()), false);
        }
        L.Commit();
    }
    // The flash sits at the muzzle position. It shows in attack, and while falling when "flash" is
    // set.
    if (p.attack() || (x.Has("flash") && p.fall())) {
        Ellipse(c, cx + 28, top + 24, 4, 3.5, Ramp::Flat(Rgb(255, 210, 90)), false);
        Ellipse(c, cx + 28, top + 24, 2, 1.8, Ramp::Flat(Rgb(255, 255, 220)), false);
    }
}

// A woolly ball sits on two feet, with optional horns, a face patch and cheeks. Squash and stretch
// are set per pose and scale both radii, so every part below follows the hop.
void PaintMoko(Ctx& x) {
    Canvas& c = x.c;
    const Pose& p = x.p;
    const Ramp wool = x.R("wool", "#f4f2ec"), skin = x.R("skin", "#3a3040");
    const Px eye = x.C("eye", "#1c1420");
    // big is 1 when the size is at least 64. It enlarges the radii, puffs, curls and face.
    const double big = x.s.size >= 64 ? 1.0 : 0.0;
    double cx = x.cx(), bot = x.bot();
    // Squash and stretch through the hop.
    double sx = 1, sy = 1, lift = 0;
    // In a hop, sy = 2 - sx keeps the ball's area roughly steady. Frame 1 gives sx 1.12 and sy
    // 0.88, and frame 3 narrows the ball to 0.9 and lifts it 2 px.
    static const double kSquash[4] = {1.0, 1.12, 1.0, 0.9};
    if (p.walk()) sx = kSquash[p.frame % 4], sy = 2 - sx, lift = p.frame % 4 == 3 ? -2 : 0;
    if (p.rise()) sx = 0.88, sy = 1.12, lift = -2;
    if (p.fall()) sx = 1.08, sy = 0.94, lift = -1;
    if (p.attack()) sx = 1.15, sy = 0.9;
    // For example, with bw 20 and bh 18 on walk frame 1, rx = 9 * 1.12 = 10.08 and ry = 8 * 0.88 =
    // 7.04. cy then puts the ball's bottom 1 px above bot, plus any lift.
    const double rx = (x.bw / 2 - 1) * sx * (big ? 1.35 : 1.0), ry = (x.bh / 2 - 1) * sy * (big ? 1.5 : 1.0);
    const double cy = bot - ry - 1 + lift + (p.walk() || p.attack() ? 0 : 0);
    // Feet.
    {
        Layer L(c);
        Ellipse(L.c(), cx - rx * 0.45, bot - 1.8, 3 + big, 1.8, skin);
        Ellipse(L.c(), cx + rx * 0.45, bot - 1.8 + (p.swing > 0 ? -1 : 0), 3 + big, 1.8, skin);
        L.Commit();
    }
    if (x.Has("horns")) {
        Layer L(c);
        const Ramp h = x.R("horns", "#c8b080");
        // side = -1 and +1 mirror the horns. Each horn sweeps out 8 px and up 4 px, then curls
        // down.
        for (int side = -1; side <= 1; side += 2) {
            const double hx = cx + side * rx * 0.55, hy = cy - ry * 0.55;
            Taper(L.c(), hx, hy, hx + side * 8, hy - 4, 3.2, 2.4, h);
            Taper(L.c(), hx + side * 8, hy - 4, hx + side * 9, hy + 4, 2.4, 1.0, h);
        }
        L.Commit();
    }
    // Wool: a ring of puffs round a full core.
    {
        Layer L(c);
        // A core at 0.86 of the radii is ringed by 12 puffs, or 18 when big. Each puff centre is
        // pulled in by 0.8 of its radius, so the puffs hang just past the core. The ring turns
        // 0.12 rad on odd frames, and every third puff is 0.8 larger.
        Ellipse(L.c(), cx, cy, rx * 0.86, ry * 0.86, wool);
        const int n = 12 + static_cast<int>(big) * 6;
        for (int i = 0; i < n; ++i) {
            const double a = 2 * kPi * i / n + (p.frame % 2) * 0.12;
            const double pr = (big ? 5.4 : 3.6) + (i % 3 == 0 ? 0.8 : 0);
            Ellipse(L.c(), cx + std::cos(a) * (rx - pr * 0.8), cy + std::sin(a) * (ry - pr * 0.8), pr, pr, wool);
        }
        // Curls.
        for (int i = 0; i < 7 + static_cast<int>(big) * 5; ++i) {
            // A 2.4 rad angle step scatters the curls. Their distance cycles through 1/6, 1/3 and
            // 1/2 of the radii.
            const double a = i * 2.4, rr = 0.5 * (i % 3 + 1) / 3.0;
            const int px = static_cast<int>(cx + std::cos(a) * rx * rr),
                      py = static_cast<int>(cy + std::sin(a) * ry * rr);
            L.c().Put(px, py, wool.mid()), L.c().Put(px + 1, py, wool.light());
        }
        L.Commit(0.45);
    }
    // Face.
    const double fx = cx + rx * 0.3, fy = cy + ry * 0.05;
    {
        Layer L(c);
        Ellipse(L.c(), fx, fy + 1, 5.5 + big * 2, 4.5 + big * 1.5, skin);
        L.Commit(0.5);
    }
    const Px white = Rgb(255, 255, 255);
    if (p.attack()) {
        // Angry squint and an open mouth.
        Line(c, fx - 3.5, fy - 1, fx - 1.2, fy, eye == Rgb(28, 20, 32) ? white : eye);
        Line(c, fx + 1.2, fy, fx + 3.5, fy - 1, eye == Rgb(28, 20, 32) ? white : eye);
        Ellipse(c, fx, fy + 3, 1.6, 1.2, Ramp::Flat(Rgb(200, 60, 80)), false);
    } else {
        // Outside attack, the eyes are two-pixel glow columns 4 px apart over a lighter skin mouth
        // pixel.
        const Px e = x.C("eyeglow", "#ffffff");
        c.Put(static_cast<int>(fx - 2), static_cast<int>(fy), e),
            c.Put(static_cast<int>(fx - 2), static_cast<int>(fy + 1), e);
        c.Put(static_cast<int>(fx + 2), static_cast<int>(fy), e),
            c.Put(static_cast<int>(fx + 2), static_cast<int>(fy + 1), e);
        c.Put(static_cast<int>(fx), static_cast<int>(fy + 3), Shade(skin.base(), 1.5));
    }
    if (x.Has("cheek")) {
        const Px ch = x.C("cheek", "#ff9aa8");
        c.Put(static_cast<int>(fx - 4), static_cast<int>(fy + 2), ch),
            c.Put(static_cast<int>(fx + 4), static_cast<int>(fy + 2), ch);
    }
}

// The eyes sit on the cube's second row, and the feet on fixed row 7 move in and out with frame
// parity. Unlike the other painters, it uses fixed x positions rather than the box origin.
void PaintTest(Ctx& x) {
    Canvas& c = x.c;
    const Pose& p = x.p;
    // A calibration cube: the test pattern that walks.
    const int y0 = static_cast<int>(x.by) + (p.bob ? 0 : 0) + (p.air() ? 0 : 1) - (p.frame % 2 ? 1 : 0) + 1;
    const Px a = x.C("a", "#ff40c0"), b = x.C("b", "#40e0ff");
    for (int y = 0; y < 5; ++y)
        for (int xx = 0; xx < 6; ++xx) c.Put(1 + xx, y0 - 1 + y, ((xx / 2 + y / 2) % 2) ? a : b);
    c.Put(4, y0, Rgb(20, 20, 30)), c.Put(6, y0, Rgb(20, 20, 30));
    c.Put(2 + (p.frame % 2), 7, Rgb(240, 240, 240)), c.Put(5 - (p.frame % 2), 7, Rgb(240, 240, 240));
    if (p.attack()) c.Put(7, y0 + 1, Rgb(255, 240, 80));
}

}  // namespace art
