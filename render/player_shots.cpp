// The player's shots over the darkness: the white flash, the laser beam
// along the gaze, and every other shot from its picture.
#include <cstdint>

#include "platform/core_raster.h"
#include "render/masked_sprite.h"
#include "render/pictures.h"
#include "render/pool_range.h"
#include "shell/form1.h"
#include "shots/shot_kinds.h"

namespace vemi {

namespace {

constexpr int kBeamSections = 6;
constexpr int kBeamCell = 64;
constexpr int kCapCell = 32;

// The pieces of a laser beam on the screen, each as f(sheet, x, y, cell):
// the two caps, then the six sections of the body. a is the gaze in whole
// ten degrees, c and s its cosine and sine.
template <class F>
void ForEachBeamPiece(const Shot& shot, double a, double c, double s, double cameraX, double cameraY, F&& f) {
    const double size = shot.Size;
    const double bx = shot.X;
    const double by = shot.Y;
    const SpriteSheet cap = BuiltInSheet(PictureControl::Picw, 40);
    const SpriteSheet body = BuiltInSheet(PictureControl::Picw, 39);
    const int capSize = static_cast<int>(shot.Size);
    for (double along : {1.0, 21.0}) {
        f(cap, ToLong(bx - size / 2 - cameraX + size * c / 2 * along),
          ToLong(by - size / 2 - cameraY + size * s / 2 * along), CellBlocks{capSize, capSize, 0, 0, 0, kCapCell});
    }
    const int column = static_cast<int>(IntDiv(Mod(ToLong(a + 360), 180), 10));
    for (int j = 1; j <= kBeamSections; ++j) {
        f(body, ToLong(bx - 32 - cameraX + 50.0 * j * c + 1), ToLong(by - 32 - cameraY + 50.0 * j * s),
          CellBlocks{kBeamCell, kBeamCell, kBeamCell * column, 0, kBeamCell * column, kBeamCell});
    }
}

}  // namespace

void Form1::DrawPlayerShots() {
    Long from = 0, to = 0;
    PoolRange(PlayerShotFirst, PlayerShotLast, PlayerShots.size(), from, to);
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
        ForEachBeamPiece(shot, a, CosDeg(a), SinDeg(a), CameraX, CameraY,
                         [&](const SpriteSheet& sheet, Long x, Long y, const CellBlocks& cell) {
                             DrawMaskedCell(PicZ, x, y, sheet, cell);
                         });
    }
}

Long Form1::CountPlayerShotsDrawn() const {
    Long from = 0, to = 0, n = 0;
    PoolRange(PlayerShotFirst, PlayerShotLast, PlayerShots.size(), from, to);
    for (Long i = from; i <= to; ++i) {
        const Shot& shot = PlayerShots[static_cast<size_t>(i)];
        if (shot.State < ShotActive) continue;
        if (shot.Behaviour == kShotFlashBang) {
            ++n;
            continue;
        }
        if (shot.Behaviour != kShotLaserBeam) {
            n += ShotSpriteShows(shot);
            continue;
        }
        const double a = static_cast<double>(IntDiv(ToLong(Player.GazeAngle), 10)) * 10;
        bool shows = false;
        ForEachBeamPiece(shot, a, CosDeg(a), SinDeg(a), CameraX, CameraY,
                         [&](const SpriteSheet& sheet, Long x, Long y, const CellBlocks& cell) {
                             shows = shows || CellShows(sheet.picture, cell, x, y, PicZ.Width(), PicZ.Height());
                         });
        n += shows;
    }
    return n;
}

}  // namespace vemi
