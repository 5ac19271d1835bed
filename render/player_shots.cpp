// The player's shots over the darkness: the white flash, the laser beam
// along the gaze, and every other shot from its picture.
#include <cstdint>

#include "platform/core_raster.h"
#include "render/masked_sprite.h"
#include "render/pictures.h"
#include "shell/form1.h"
#include "shots/shot_kinds.h"

namespace vemi {

namespace {

constexpr int kBeamSections = 6;
constexpr int kBeamCell = 64;
constexpr int kCapCell = 32;

}  // namespace

void Form1::DrawPlayerShots() {
    const Long from = PlayerShotFirst < 0 ? 0 : PlayerShotFirst;
    const Long last = PlayerShotLast;
    const Long to = last >= static_cast<Long>(PlayerShots.size()) ? static_cast<Long>(PlayerShots.size()) - 1 : last;
    for (Long i = from; i <= to; ++i) {
        Shot& shot = PlayerShots[static_cast<size_t>(i)];
        if (shot.State < ShotActive) continue;
        if (shot.Behaviour == kShotFlashBang) {
            // Covers everything so far, shots of lower index included.
            FillBox(PicZ, 0, 0, 640, 480, 0xFFFFFF);
            continue;
        }
        if (shot.Behaviour != kShotLaserBeam) {
            DrawShotSprite(shot);
            continue;
        }
        // The beam follows the current gaze in ten-degree steps; a beam at a
        // and at a + 180 degrees looks the same.
        const double a = static_cast<double>(IntDiv(ToLong(Player.GazeAngle), 10)) * 10;
        const double c = CosDeg(a);
        const double s = SinDeg(a);
        const double size = shot.Size;
        const double bx = shot.X;
        const double by = shot.Y;
        const SpriteSheet cap = BuiltInSheet(PictureControl::Picw, 40);
        const SpriteSheet body = BuiltInSheet(PictureControl::Picw, 39);
        const int capSize = static_cast<int>(shot.Size);
        for (double along : {1.0, 21.0}) {
            DrawMaskedCell(PicZ, ToLong(bx - size / 2 - CameraX + size * c / 2 * along),
                           ToLong(by - size / 2 - CameraY + size * s / 2 * along), capSize, capSize, cap, 0, 0, 0,
                           kCapCell);
        }
        const int column = static_cast<int>(IntDiv(Mod(ToLong(a + 360), 180), 10));
        for (int j = 1; j <= kBeamSections; ++j) {
            DrawMaskedCell(PicZ, ToLong(bx - 32 - CameraX + 50.0 * j * c + 1), ToLong(by - 32 - CameraY + 50.0 * j * s),
                           kBeamCell, kBeamCell, body, kBeamCell * column, 0, kBeamCell * column, kBeamCell);
        }
    }
}

}  // namespace vemi
