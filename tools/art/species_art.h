// Shared pieces of the creature painters.
#pragma once
#include <cmath>

#include "tools/art/art.h"

namespace art {

// What a sheet column shows.
struct Pose {
    enum Kind { kWalk, kRise, kFall, kAttack } kind = kWalk;
    int frame = 0;   // walking frame
    int frames = 1;  // walking frames in the cycle
    // Stride of the walk: -1..1 (0 = feet together), and the body's lift.
    double swing = 0;
    int bob = 0;
    bool walk() const { return kind == kWalk; }
    bool rise() const { return kind == kRise; }
    bool fall() const { return kind == kFall; }
    bool attack() const { return kind == kAttack; }
    bool air() const { return kind == kRise || kind == kFall; }
};

// Drawing context of one sheet cell: the hit box inside the cell and the
// species' look.
struct Ctx {
    Canvas& c;
    const SpeciesArt& s;
    Pose p;
    double bx, by, bw, bh;
    double cx() const { return bx + bw / 2; }
    double bot() const { return by + bh; }
    Ramp R(const std::string& key, const std::string& fallback) const { return Ramp::Of(s.Colour(key, fallback)); }
    Px C(const std::string& key, const std::string& fallback) const { return s.Colour(key, fallback); }
    bool Has(const std::string& key) const { return s.Has(key); }
    std::string T(const std::string& key, const std::string& fallback = "") const { return s.Text(key, fallback); }
};

inline constexpr double kPi = 3.14159265358979323846;
inline double Rad(double deg) { return deg * kPi / 180.0; }

void PaintMushroom(Ctx& x);
void PaintTank(Ctx& x);
void PaintLizard(Ctx& x);
void PaintShadow(Ctx& x);
void PaintBird(Ctx& x);
void PaintChicken(Ctx& x);
void PaintFish(Ctx& x);
void PaintSpider(Ctx& x);
void PaintPlant(Ctx& x);
void PaintStar(Ctx& x);
void PaintTurtle(Ctx& x);
void PaintSkeleton(Ctx& x);
void PaintTall(Ctx& x);
void PaintMoko(Ctx& x);
void PaintStatue(Ctx& x);
void PaintTest(Ctx& x);

// Small helpers shared by the painters.
// A 1-pixel-wide eye of h pixels with a light glint on top (tiny sprites).
void PixelEye(Canvas& c, int x, int y, int h, Px col, Px glint);
// A flame tongue from (x, y) rising to height h, swaying by sway.
void Flame(Canvas& c, double x, double y, double w, double h, double sway, Px outer, Px inner);
// A leg of two segments (hip -> knee -> foot) with thickness t.
void Leg(Canvas& c, double hx, double hy, double kx, double ky, double fx, double fy, double t, const Ramp& r);

}  // namespace art
