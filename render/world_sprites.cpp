// The world under the view cone: floor items, monsters with their charge
// circles, and the hostile shots and traps. Sprite animation advances here,
// so it runs at the rate of drawn frames.
#include <cstdint>
#include <cstdlib>

#include "platform/core_raster.h"
#include "render/creature_sprite.h"
#include "render/masked_sprite.h"
#include "render/pictures.h"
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

// The walk range of a pool: first..last, limited to the pool's slots.
void PoolRange(Long first, Long last, size_t size, Long& from, Long& to) {
    from = first < 0 ? 0 : first;
    to = last >= static_cast<Long>(size) ? static_cast<Long>(size) - 1 : last;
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

void DrawCreatureCell(Surface& dst, const Creature& c, Long column, int x, int y) {
    if (c.Directional != 0 && c.Directional != 1) return;
    const SpriteSheet sheet = BuiltInSheet(PictureControl::PicC, c.SpeciesId);
    const int64_t s = c.SpriteSize;
    const int64_t sx = s * column;
    if (s <= 0 || sx < 0 || sx > INT32_MAX) return;
    int64_t imageY = 0;
    int64_t maskY = s;
    if (c.Directional == 1) {
        const double facingRow = (1.0 - static_cast<double>(c.Facing)) / 2.0 * static_cast<double>(s);
        imageY = ToLong(facingRow);
        maskY = ToLong(facingRow + 2.0 * static_cast<double>(s));
    }
    if (imageY < 0 || maskY > INT32_MAX) return;
    DrawMaskedCell(dst, x, y, static_cast<int>(s), static_cast<int>(s), sheet, static_cast<int>(sx),
                   static_cast<int>(imageY), static_cast<int>(sx), static_cast<int>(maskY));
}

void Form1::DrawFloorItems() {
    Long from = 0, to = 0;
    PoolRange(FloorItemFirst, FloorItemLast, FloorItems.size(), from, to);
    for (Long i = from; i <= to; ++i) {
        const FloorItem& item = FloorItems[static_cast<size_t>(i)];
        if (item.State < ItemResting) continue;
        const SpriteSheet icon = BuiltInSheet(PictureControl::PicI, IntDiv(item.Code, 100));
        const Long n = item.Size + 1;
        DrawMaskedCell(PicZ, ToLong(item.X - CameraX), ToLong(item.Y - CameraY), n, n, icon, 0, 0, 0, n);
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
        // An odd hurt timer blinks the sprite out; the charge still shows.
        if (Mod(m.HurtTimer, 2) == 0 && (m.Directional == 0 || m.Directional == 1)) {
            Long column = 0;
            bool walking = false;
            if (PoseColumn(m, column, walking)) {
                DrawCreatureCell(PicZ, m, column, ToLong(m.X - CameraX - m.SpriteOffsetX),
                                 ToLong(m.Y - CameraY - m.SpriteOffsetY));
                if (walking) StepWalkingAnimation(m);
            }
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
    // Traps show only to a badly hurt player.
    const bool showTraps = static_cast<double>(Player.HpMax) / 4.0 > static_cast<double>(Player.Hp);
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
    const int64_t s = shot.Size;
    const SpriteSheet sheet = BuiltInSheet(PictureControl::Picw, shot.Kind);
    const Long x = ToLong(shot.X - CameraX);
    const Long y = ToLong(shot.Y - CameraY);
    auto draw = [&](int64_t column, int64_t imageY, int64_t maskY) {
        const int64_t sx = s * column;
        if (s <= 0 || sx < 0 || sx > INT32_MAX || imageY < 0 || maskY > INT32_MAX) return;
        DrawMaskedCell(PicZ, x, y, static_cast<int>(s), static_cast<int>(s), sheet, static_cast<int>(sx),
                       static_cast<int>(imageY), static_cast<int>(sx), static_cast<int>(maskY));
    };
    switch (shot.DrawMode) {
        case 0:  // animated
            draw(shot.Frame, 0, s);
            break;
        case 1: {  // facing both ways
            const double facingRow = (1.0 - static_cast<double>(shot.Facing)) / 2.0 * static_cast<double>(s);
            draw(shot.Frame, ToLong(facingRow), ToLong(facingRow + 2.0 * static_cast<double>(s)));
            break;
        }
        case 3: {  // one of 36 cells of ten degrees
            const Long column = IntDiv(Mod(ToLong(static_cast<double>(shot.Heading) + 360.0), 360), 10);
            draw(column, 0, s);
            return;
        }
        default: return;
    }
    if (shot.FrameTick < shot.FrameDelay) {
        shot.FrameTick += 1;
    } else {
        shot.FrameTick = 0;
        shot.Frame = shot.Frame >= shot.LastFrame ? 0 : shot.Frame + 1;
    }
}

}  // namespace vemi
