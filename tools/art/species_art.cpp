// Species sheets: one picture per species, square cells of the species'
// sprite size. Columns are the walking frames and the rise, fall and attack
// poses; rows are the image facing right (and left for sprites that turn)
// above the mask rows.
#include "tools/art/species_art.h"

#include <map>
#include <stdexcept>

namespace art {

void PixelEye(Canvas& c, int x, int y, int h, Px col, Px glint) {
    for (int i = 0; i < h; ++i) c.Put(x, y + i, col);
    if (glint != kClear) c.Put(x, y, glint);
}

void Flame(Canvas& c, double x, double y, double w, double h, double sway, Px outer, Px inner) {
    Taper(c, x, y, x + sway, y - h, w, 0.4, Ramp::Flat(outer), false);
    Taper(c, x, y + w * 0.2, x + sway * 0.6, y - h * 0.55, w * 0.55, 0.3, Ramp::Flat(inner), false);
}

void Leg(Canvas& c, double hx, double hy, double kx, double ky, double fx, double fy, double t, const Ramp& r) {
    Taper(c, hx, hy, kx, ky, t, t * 0.8, r);
    Taper(c, kx, ky, fx, fy, t * 0.8, t * 0.7, r);
}

namespace {

using Painter = void (*)(Ctx&);

Painter PainterOf(const std::string& family) {
    static const std::map<std::string, Painter> painters = {
        {"mushroom", PaintMushroom}, {"tank", PaintTank},       {"lizard", PaintLizard}, {"shadow", PaintShadow},
        {"bird", PaintBird},         {"chicken", PaintChicken}, {"fish", PaintFish},     {"spider", PaintSpider},
        {"plant", PaintPlant},       {"star", PaintStar},       {"turtle", PaintTurtle}, {"skeleton", PaintSkeleton},
        {"tall", PaintTall},         {"moko", PaintMoko},       {"statue", PaintStatue}, {"test", PaintTest},
    };
    auto it = painters.find(family);
    if (it == painters.end()) throw std::runtime_error("unknown family " + family);
    return it->second;
}

Pose PoseOfColumn(const SpeciesArt& s, int col) {
    Pose p;
    p.frames = s.last + 1;
    if (col <= s.last) {
        p.kind = Pose::kWalk;
        p.frame = col;
    } else if (col == s.atkGround || col == s.atkAir) {
        p.kind = Pose::kAttack;
    } else if (col == s.rise) {
        p.kind = Pose::kRise;
    } else {
        p.kind = Pose::kFall;
    }
    if (p.walk()) {
        static const double kSwing2[] = {0, 1};
        static const double kSwing3[] = {0, 1, -1};
        static const double kSwing4[] = {0, 1, 0, -1};
        if (p.frames == 2) p.swing = kSwing2[p.frame];
        if (p.frames == 3) p.swing = kSwing3[p.frame];
        if (p.frames >= 4) p.swing = kSwing4[p.frame % 4];
        p.bob = (p.frames >= 4 && p.frame % 4 == 2) || (p.frames == 2 && p.frame == 1) ? -1 : 0;
    }
    return p;
}

Canvas PaintCell(const SpeciesArt& s, const Pose& p) {
    Canvas cell(s.size, s.size);
    Ctx x{cell,
          s,
          p,
          static_cast<double>(s.ox),
          static_cast<double>(s.oy),
          static_cast<double>(s.w),
          static_cast<double>(s.h)};
    PainterOf(s.family)(x);
    return cell;
}

}  // namespace

Canvas SpeciesStill(const SpeciesArt& s) { return PaintCell(s, PoseOfColumn(s, 0)); }

void PaintSpecies(Catalog& cat, const std::vector<SpeciesArt>& species) {
    for (const SpeciesArt& s : species) {
        const int cols = s.Columns(), rows = s.dir == 1 ? 2 : 1;
        Canvas sheet(cols * s.size, rows * s.size);
        // Mirroring the cell moves the hit box from ox to size - ox - w; the
        // shift puts it back where the game expects it for the left facing.
        const int shift = 2 * s.ox + s.w - s.size;
        for (int col = 0; col < cols; ++col) {
            const Canvas cell = PaintCell(s, PoseOfColumn(s, col));
            sheet.Blit(cell, col * s.size, 0);
            if (rows == 2) sheet.Blit(cell.Mirrored().Shifted(shift, 0), col * s.size, s.size);
        }
        cat.Add(kPicC, s.id, std::move(sheet), true, s.name);
    }
}

}  // namespace art
