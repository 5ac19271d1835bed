// One play frame, layer by layer from back to front, and its first layers:
// the eye point, the camera, the explored mask, the background and the map.
#include <cstdint>

#include "platform/core_raster.h"
#include "render/masked_sprite.h"
#include "render/pictures.h"
#include "shell/form1.h"

namespace vemi {

namespace {

constexpr int kViewWidth = 640;
constexpr int kViewHeight = 480;
constexpr int kCell = 16;

// The camera moves only by whole pixels toward its target: the floor keeps
// it from creeping up on a target just above it.
double EaseToward(double camera, double target, double divisor) {
    if (camera == target) return camera;
    return IntFloor(camera - (camera - target) / divisor);
}

}  // namespace

void Form1::DrawPlayScreen() {
    UpdateEyePoint();
    if (UpdateCamera()) MarkExplored();
    DrawBackground();
    DrawMapCells();
    DrawFloorItems();
    DrawMonsters();
    DrawHostileShots();
    DrawDarkness();
    DrawPlayer();
    DrawPlayerGauges();
    DrawThrowPreview();
    DrawPlayerShots();
    DrawPopups();
    if (GameState == ItemList || GameState == ItemAction || GameState == ItemTarget || GameState == Pause) {
        DrawMenuOverlays();
    }
    DrawStatusLine();
    // Every frame starts again with the whole view as clip.
    SelectClip(PicZ, nullptr);
    platform.display.Present(PicZ);
    platform.display.PresentedScene(IDisplay::Scene::Play);
}

Form1::DrawnCounts Form1::CountDrawn() const {
    DrawnCounts n;
    n.FloorItems = CountFloorItemsDrawn();
    n.Monsters = CountMonstersDrawn();
    n.HostileShots = CountHostileShotsDrawn();
    n.DarkPixels = CountDarkPixels();
    n.PlayerShots = CountPlayerShotsDrawn();
    return n;
}

void Form1::UpdateEyePoint() {
    Creature& p = Player;
    if (p.Hp < 1) return;
    if (p.Directional != 0 && p.Directional != 1) return;
    // Facing left, a directional sprite's eye is mirrored inside the box.
    if (p.Directional == 1 && p.Facing != 1) {
        p.EyeX = p.X + p.Width - p.EyeOffsetX;
    } else {
        p.EyeX = p.X + p.EyeOffsetX;
    }
    p.EyeY = p.Y + p.EyeOffsetY;
}

bool Form1::UpdateCamera() {
    const Creature& p = Player;
    const double startX = CameraX;
    const double startY = CameraY;
    // Holding L looks ahead: the view follows slowly then.
    const double divisor = (p.Pad.Buttons[PadL] == 1 && p.Pad.RepeatFrames > 5) ? 13 : 3;
    CameraX = EaseToward(CameraX, CameraTargetX, divisor);
    CameraY = EaseToward(CameraY, CameraTargetY, divisor);

    // The eye never comes nearer than one sprite cell to an edge of the view.
    const double m = p.SpriteSize;
    if (p.EyeX - CameraX < m) {
        CameraX = p.EyeX - m;
    } else if (p.EyeX - CameraX > kViewWidth - m) {
        CameraX = p.EyeX - kViewWidth + m;
    }
    if (p.EyeY - CameraY < m) {
        CameraY = p.EyeY - m;
    } else if (p.EyeY - CameraY > kViewHeight - m) {
        CameraY = p.EyeY - kViewHeight + m;
    }
    return CameraX != startX || CameraY != startY;
}

void Form1::MarkExplored() {
    const Creature& p = Player;
    const Long cx = IntDiv(ToLong(p.X), kCell);
    const Long cy = IntDiv(ToLong(p.Y), kCell);
    const double x1 = static_cast<double>(cx) - 8;
    const double y1 = static_cast<double>(cy) - 8;
    const double x2 = static_cast<double>(cx) + 8 + IntDiv(p.Width, kCell);
    const double y2 = static_cast<double>(cy) + 8 + IntDiv(p.Height, kCell);
    FillBox(ExploredMask, ToSingle(x1), ToSingle(y1), ToSingle(x2), ToSingle(y2), 0xFFFFFF);
}

void Form1::DrawBackground() {
    const Surface& tile = BuiltInPicture(PictureControl::PicH, 4);
    // Half the camera's speed, repeating every two cells.
    const Long offsetX = Mod(IntDiv(ToLong(CameraX), 2), 2 * kCell);
    const Long offsetY = Mod(IntDiv(ToLong(CameraY), 2), 2 * kCell);
    // Tiles in columns -1 .. 20 and rows -1 .. 15, laid in one pass; a tile
    // picture smaller than a tile draws nothing.
    if (!CellInside(tile, 0, 0, 2 * kCell, 2 * kCell)) return;
    TileBlt(PicZ, -2 * kCell - offsetX, -2 * kCell - offsetY, 22 * 2 * kCell, 17 * 2 * kCell, tile, 0, 0, 2 * kCell,
            2 * kCell);
}

void Form1::DrawMapCells() {
    const Surface& wall = BuiltInPicture(PictureControl::PicH, 6);
    const SpriteSheet tile4 = BuiltInSheet(PictureControl::PicH, 0);
    const SpriteSheet tiles5 = BuiltInSheet(PictureControl::PicH, 1);
    const int64_t firstX = static_cast<int64_t>(FloorToLong(CameraX / kCell)) - 1;
    const int64_t firstY = static_cast<int64_t>(FloorToLong(CameraY / kCell)) - 1;
    for (int64_t x = firstX; x <= firstX + 42; ++x) {
        if (x < 0 || x >= MapGrid::Size) continue;
        for (int64_t y = firstY; y <= firstY + 32; ++y) {
            if (y < 0 || y >= MapGrid::Size) continue;
            const Long cx = static_cast<Long>(x);
            const Long cy = static_cast<Long>(y);
            // Enclosed rock is left to the background.
            if (EdgeGrid.Get(cx, cy) != 1) continue;
            const Long t = Map.Get(ActiveLayer, cx, cy);
            if (t < MapTile::Wall) continue;
            const Long dx = ToLong(16.0 * static_cast<double>(x) - CameraX);
            const Long dy = ToLong(16.0 * static_cast<double>(y) - CameraY);
            if (t == MapTile::Wall) {
                DrawOpaqueCell(PicZ, dx, dy, kCell, kCell, wall, 0, 0);
            } else if (t == 4) {
                DrawMaskedCell(PicZ, dx, dy, kCell, kCell, tile4, 0, 0, 0, kCell);
            } else {
                const int64_t sx = 16 * (static_cast<int64_t>(t) - 5);
                if (sx > INT32_MAX) continue;
                DrawMaskedCell(PicZ, dx, dy, kCell, kCell, tiles5, static_cast<int>(sx), 0, static_cast<int>(sx),
                               kCell);
            }
        }
    }
}

}  // namespace vemi
