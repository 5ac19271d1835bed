// The world under the view cone: floor items, monsters with their charge
// circles, and the hostile shots and traps. Sprite animation advances here,
// so it runs at the rate of drawn frames.
#include <cstdint>
#include <cstdlib>

#include "platform/core_raster.h"
#include "render/creature_sprite.h"
#include "render/masked_sprite.h"
#include "render/pictures.h"
#include "render/pool_range.h"
#include "shell/form1.h"
#include "shots/shot_kinds.h"

namespace vemi {

namespace {

// |n Mod 11 - 5| * 40 + 50: a colour channel pulsing 250 .. 50 .. 250 over
// eleven steps.
int Pulse(Long n) { return std::abs(static_cast<int>(Mod(n, 11)) - 5) * 40 + 50; }

// The frame time of a walking frame; a frame index outside the table counts
// as shown once.
Long FrameTimeOf(const Creature& c, Long frame) {
    if (frame < 0 || frame >= static_cast<Long>(c.FrameTimes.size())) return 0;
    return c.FrameTimes[static_cast<size_t>(frame)];
}

// The icon of a floor item: its size plus one square, the mask below it.
CellBlocks ItemIconCell(const FloorItem& item) {
    const int n = static_cast<int>(item.Size + 1);
    return CellBlocks{n, n, 0, 0, 0, n};
}

// The square cell of side s in the column of a sheet: facing one way, the
// image in row 0 over its mask in row 1; facing both ways, rows 0 and 2
// when facing is 1 (right), 1 and 3 when it is -1. False when the cell
// cannot be.
bool SquareCell(int64_t s, int64_t column, bool bothWays, double facing, CellBlocks& cell) {
    const int64_t sx = s * column;
    int64_t imageY = 0;
    int64_t maskY = s;
    if (bothWays) {
        const double facingRow = (1.0 - facing) / 2.0 * static_cast<double>(s);
        imageY = ToLong(facingRow);
        maskY = ToLong(facingRow + 2.0 * static_cast<double>(s));
    }
    if (s <= 0 || sx < 0 || sx > INT32_MAX || imageY < 0 || maskY > INT32_MAX) return false;
    cell = CellBlocks{static_cast<int>(s),      static_cast<int>(s),  static_cast<int>(sx),
                      static_cast<int>(imageY), static_cast<int>(sx), static_cast<int>(maskY)};
    return true;
}

// The cell of a shot's picture its draw mode shows; false for a mode that
// draws nothing or a cell that cannot be.
bool ShotCell(const Shot& shot, CellBlocks& cell) {
    switch (shot.DrawMode) {
        case 0:  // animated
            return SquareCell(shot.Size, shot.Frame, false, 0, cell);
        case 1:  // facing both ways
            return SquareCell(shot.Size, shot.Frame, true, static_cast<double>(shot.Facing), cell);
        case 3:  // one of 36 cells of ten degrees
            return SquareCell(shot.Size, IntDiv(Mod(ToLong(static_cast<double>(shot.Heading) + 360.0), 360), 10), false,
                              0, cell);
        default: return false;
    }
}

}  // namespace

void StepWalkingAnimation(Creature& c) {
    if (c.AnimTimer < FrameTimeOf(c, c.AnimFrame)) {
        c.AnimTimer += 1;
    } else {
        c.AnimTimer = 0;
        c.AnimFrame = c.AnimFrame >= c.AnimLastFrame ? 0 : c.AnimFrame + 1;
    }
}

bool PoseColumn(const Creature& c, Long& column, bool& walking) {
    walking = false;
    if (c.AttackCooldown > 0) {
        column = c.OnGround != 0 ? c.RowAttackGround : c.RowAttackAir;
        return true;
    }
    switch (c.MoveState) {
        case Rising: column = c.RowRise; return true;
        case Falling: column = c.RowFall; return true;
        case Ground:
            walking = c.VX != 0;
            column = walking ? c.AnimFrame : 0;
            return true;
        default: return false;
    }
}

bool SpriteShows(const Creature& c, Long& column, bool& walking) {
    walking = false;
    return Mod(c.HurtTimer, 2) == 0 && (c.Directional == 0 || c.Directional == 1) && PoseColumn(c, column, walking);
}

bool CreatureCell(const Creature& c, Long column, CellBlocks& cell) {
    if (c.Directional != 0 && c.Directional != 1) return false;
    return SquareCell(c.SpriteSize, column, c.Directional == 1, static_cast<double>(c.Facing), cell);
}

void DrawCreatureCell(Surface& dst, const Creature& c, Long column, int x, int y) {
    CellBlocks cell;
    if (!CreatureCell(c, column, cell)) return;
    DrawMaskedCell(dst, x, y, BuiltInSheet(PictureControl::PicC, c.SpeciesId), cell);
}

void Form1::DrawFloorItems() {
    Long from = 0, to = 0;
    PoolRange(FloorItemFirst, FloorItemLast, FloorItems.size(), from, to);
    for (Long i = from; i <= to; ++i) {
        const FloorItem& item = FloorItems[static_cast<size_t>(i)];
        if (item.State < ItemResting) continue;
        const SpriteSheet icon = BuiltInSheet(PictureControl::PicI, IntDiv(item.Code, 100));
        DrawMaskedCell(PicZ, ToLong(item.X - CameraX), ToLong(item.Y - CameraY), icon, ItemIconCell(item));
        if (item.State == ItemFlying) {
            DrawCircle(PicZ, ToSingle(item.X + 8 - CameraX), ToSingle(item.Y - CameraY + 8), 10,
                       Rgb(Pulse(FrameCounter), 255, 0));
        }
    }
}

void Form1::DrawMonsters() {
    Long from = 0, to = 0;
    PoolRange(MonsterFirst, MonsterLast, Monsters.size(), from, to);
    for (Long i = from; i <= to; ++i) {
        Creature& m = Monsters[static_cast<size_t>(i)];
        if (m.Alive < 1 || m.Near < 1) continue;
        // A sprite blinked out still shows its charge.
        Long column = 0;
        bool walking = false;
        if (SpriteShows(m, column, walking)) {
            DrawCreatureCell(PicZ, m, column, ToLong(m.X - CameraX - m.SpriteOffsetX),
                             ToLong(m.Y - CameraY - m.SpriteOffsetY));
            if (walking) StepWalkingAnimation(m);
        }
        if (m.ChargeLength > 0 && m.Charge > 0) {
            // Shrinks from larger than the creature to nothing as the wind-up ends.
            const double radius = (1.0 - static_cast<double>(m.Charge) / m.ChargeLength) *
                                  static_cast<double>(m.Width + m.Height + 8) / 2.0;
            if (radius >= 0) {
                DrawCircle(PicZ, ToSingle(m.X + m.Width / 2.0 - CameraX), ToSingle(m.Y - CameraY + m.Height / 2.0),
                           ToSingle(radius), Rgb(Pulse(m.Charge), 0, 0));
            }
        }
    }
}

void Form1::DrawHostileShots() {
    Long from = 0, to = 0;
    PoolRange(HostileShotFirst, HostileShotLast, HostileShots.size(), from, to);
    const bool showTraps = TrapsShow();
    const int grey = Pulse(FrameCounter);
    for (Long i = from; i <= to; ++i) {
        Shot& shot = HostileShots[static_cast<size_t>(i)];
        if (shot.State < ShotActive) continue;
        if (shot.Behaviour >= kTrapFirst) {
            if (showTraps) {
                const double x = shot.X - CameraX;
                const double y = shot.Y - CameraY;
                DrawBox(PicZ, ToSingle(x), ToSingle(y + 8), ToSingle(x + 7), ToSingle(y + 10), Rgb(grey, grey, grey));
            }
            continue;
        }
        DrawShotSprite(shot);
    }
}

void Form1::DrawShotSprite(Shot& shot) {
    CellBlocks cell;
    if (ShotCell(shot, cell)) {
        DrawMaskedCell(PicZ, ToLong(shot.X - CameraX), ToLong(shot.Y - CameraY),
                       BuiltInSheet(PictureControl::Picw, shot.Kind), cell);
    }
    // Only the animated modes step their frames.
    if (shot.DrawMode != 0 && shot.DrawMode != 1) return;
    if (shot.FrameTick < shot.FrameDelay) {
        shot.FrameTick += 1;
    } else {
        shot.FrameTick = 0;
        shot.Frame = shot.Frame >= shot.LastFrame ? 0 : shot.Frame + 1;
    }
}

bool Form1::TrapsShow() const { return static_cast<double>(Player.HpMax) / 4.0 > static_cast<double>(Player.Hp); }

// --- What the layers above draw, counted without drawing: the same walks
// and the same tests, nothing changed ---

bool Form1::ShotSpriteShows(const Shot& shot) const {
    CellBlocks cell;
    return ShotCell(shot, cell) &&
           CellShows(BuiltInPicture(PictureControl::Picw, static_cast<int>(shot.Kind)), cell, ToLong(shot.X - CameraX),
                     ToLong(shot.Y - CameraY), PicZ.Width(), PicZ.Height());
}

Long Form1::CountFloorItemsDrawn() const {
    Long from = 0, to = 0, n = 0;
    PoolRange(FloorItemFirst, FloorItemLast, FloorItems.size(), from, to);
    for (Long i = from; i <= to; ++i) {
        const FloorItem& item = FloorItems[static_cast<size_t>(i)];
        if (item.State < ItemResting) continue;
        const Surface& icon = BuiltInPicture(PictureControl::PicI, static_cast<int>(IntDiv(item.Code, 100)));
        n += CellShows(icon, ItemIconCell(item), ToLong(item.X - CameraX), ToLong(item.Y - CameraY), PicZ.Width(),
                       PicZ.Height());
    }
    return n;
}

Long Form1::CountMonstersDrawn() const {
    Long from = 0, to = 0, n = 0;
    PoolRange(MonsterFirst, MonsterLast, Monsters.size(), from, to);
    for (Long i = from; i <= to; ++i) {
        const Creature& m = Monsters[static_cast<size_t>(i)];
        if (m.Alive < 1 || m.Near < 1) continue;
        Long column = 0;
        bool walking = false;
        CellBlocks cell;
        if (SpriteShows(m, column, walking) && CreatureCell(m, column, cell)) {
            n += CellShows(BuiltInPicture(PictureControl::PicC, static_cast<int>(m.SpeciesId)), cell,
                           ToLong(m.X - CameraX - m.SpriteOffsetX), ToLong(m.Y - CameraY - m.SpriteOffsetY),
                           PicZ.Width(), PicZ.Height());
        }
    }
    return n;
}

Long Form1::CountHostileShotsDrawn() const {
    Long from = 0, to = 0, n = 0;
    PoolRange(HostileShotFirst, HostileShotLast, HostileShots.size(), from, to);
    const bool showTraps = TrapsShow();
    for (Long i = from; i <= to; ++i) {
        const Shot& shot = HostileShots[static_cast<size_t>(i)];
        if (shot.State < ShotActive) continue;
        if (shot.Behaviour >= kTrapFirst) {
            // The trap's bar, from its corners as the box rounds them.
            const int64_t left = ToLong(ToSingle(shot.X - CameraX));
            const int64_t top = ToLong(ToSingle(shot.Y - CameraY + 8));
            n += showTraps && left < PicZ.Width() && top < PicZ.Height() && left + 8 > 0 && top + 3 > 0;
            continue;
        }
        n += ShotSpriteShows(shot);
    }
    return n;
}

}  // namespace vemi
