// The player over the darkness: its sprite inside a clip box round the hit
// box, the skill and hit-point gauges, and the preview of an armed throw.
#include <cstdint>
#include <cstdlib>

#include "platform/core_raster.h"
#include "render/creature_sprite.h"
#include "render/masked_sprite.h"
#include "render/pictures.h"
#include "shell/form1.h"

namespace vemi {

namespace {

constexpr int kPreviewSteps = 50;
constexpr double kThrowSpeed = 12;
constexpr double kGravity = 0.6;
constexpr double kDamping = 0.98;

RegionPoint ScreenPoint(double x, double y) { return RegionPoint{ToLong(x), ToLong(y)}; }

}  // namespace

void Form1::DrawPlayer() {
    Creature& p = Player;
    if (p.Hp >= 1) {
        // The box is the hit box widened by the sprite offset on each side,
        // from the top of the sprite cell to one pixel below the hit box.
        const double left = p.X - p.SpriteOffsetX - CameraX;
        const double right = p.X + p.Width + p.SpriteOffsetX - CameraX;
        const double top = p.Y - p.SpriteOffsetY - CameraY;
        const double bottom = p.Y + p.Height + 1 - CameraY;
        const RegionPoint box[4] = {ScreenPoint(left, top), ScreenPoint(right, top), ScreenPoint(right, bottom),
                                    ScreenPoint(left, bottom)};
        // Built in storage kept between frames and copied into the clip's:
        // no allocation once both have grown.
        thread_local Region clipBox;
        clipBox.Clear();
        clipBox.AddPolygon(box, 4);
        SelectClip(PicZ, &clipBox);

        Long column = 0;
        bool walking = false;
        if (SpriteShows(p, column, walking)) {
            DrawCreatureCell(PicZ, p, column, ToLong(p.X - CameraX - p.SpriteOffsetX),
                             ToLong(p.Y - CameraY - p.SpriteOffsetY));
            if (walking) StepWalkingAnimation(p);
        }
    }
    // The whole view: the 640 x 480 play surface itself.
    SelectClip(PicZ, nullptr);
}

void Form1::DrawPlayerGauges() {
    const Creature& p = Player;
    if (p.Hp < 1) return;
    const double l = p.X - CameraX;
    const double t = p.Y - p.SpriteOffsetY - CameraY;
    const double w = p.Width;
    auto f = [](double v) { return static_cast<double>(ToSingle(v)); };

    DrawBox(PicZ, f(l), f(t - 4), f(l + w), f(t - 9), 0);
    if (p.Sp > 0) {
        // Bright only when one special attack can be paid for.
        const bool ready = static_cast<double>(p.Sp) >= p.SpCost && p.SpecialKind >= 1;
        const double fill = static_cast<double>(p.Sp) / p.SpMax * (w - 2);
        FillBox(PicZ, f(l + 1), f(t - 5), f(l + 1 + fill), f(t - 8), ready ? Rgb(0, 255, 0) : Rgb(0, 100, 0));
    }
    DrawBox(PicZ, f(l), f(t - 11), f(l + w), f(t - 15), 0);
    const double hpFill = static_cast<double>(p.Hp) / p.HpMax * (w - 2);
    FillBox(PicZ, f(l + 1), f(t - 12), f(l + 1 + hpFill), f(t - 14), Rgb(255, 0, 0));
}

void Form1::DrawThrowPreview() {
    Creature& p = Player;
    if (p.Hp < 1 || p.ThrowArmed != 1) return;
    const Long k = p.ItemCursor;
    if (k < 0 || k >= static_cast<Long>(p.Items.size())) return;
    const size_t slot = static_cast<size_t>(k);

    const SpriteSheet icon = BuiltInSheet(PictureControl::PicI, IntDiv(p.Items[slot], 100));
    DrawMaskedCell(PicZ, ToLong(p.EyeX - 8 - CameraX), ToLong(p.EyeY - 8 - CameraY), 16, 16, icon, 0, 0, 0, 16);

    const double cosG = CosDeg(p.GazeAngle);
    const double sinG = SinDeg(p.GazeAngle);
    double startX = kThrowSpeed * cosG;
    double startY = kThrowSpeed * sinG;
    double px = p.EyeX - 8 + Clamp(startX, 3, -3);
    double py = p.EyeY - 8 + Clamp(startY, 3, -3);

    // Nudged out of any wall the start touches, as the throw itself is.
    const double nudges[4][2] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
    for (const auto& n : nudges) {
        double vx = n[0];
        double vy = n[1];
        Long hitCeiling = 0, hitWall = 0, onGround = 0;
        MoveThroughMap(px, py, vx, vy, hitCeiling, hitWall, onGround, 16, 16);
    }

    double vx = kThrowSpeed * cosG;
    double vy = kThrowSpeed * sinG;
    Clamp(vx, kThrowSpeed, -kThrowSpeed);
    Clamp(vy, kThrowSpeed, -kThrowSpeed);
    const double mapRight = static_cast<double>(MapWidth[0]) * CellSize;
    const double mapBottom = static_cast<double>(MapHeight[0]) * CellSize;
    for (int i = 0; i < kPreviewSteps; ++i) {
        if (std::abs(vy) < 0.6) vy = 0;
        if (std::abs(vx) < 0.5) vx = 0;
        double nx = px + vx;
        double ny = py + vy;
        px = IntFloor(Clamp(nx, mapRight, 0));
        py = IntFloor(Clamp(ny, mapBottom, 0));
        if (i > 3) {
            double fall = vy + kGravity;
            vy = Clamp(fall, kThrowSpeed, -kThrowSpeed);
            vx = vx * kDamping;
        }
        // The probe box reaches 17 px right and down, cut at the map's far edges.
        const double farX = px + 17 < mapRight ? px + 17 : mapRight;
        const double farY = py + 17 < mapBottom ? py + 17 : mapBottom;
        const Long cellX0 = IntDiv(ToLong(px), CellSize), cellY0 = IntDiv(ToLong(py), CellSize);
        const Long cellX1 = IntDiv(ToLong(farX), CellSize), cellY1 = IntDiv(ToLong(farY), CellSize);
        if (Map.Get(0, cellX0, cellY0) == MapTile::Wall || Map.Get(0, cellX0, cellY1) == MapTile::Wall ||
            Map.Get(0, cellX1, cellY0) == MapTile::Wall || Map.Get(0, cellX1, cellY1) == MapTile::Wall) {
            break;
        }
        // The bright band travels outward by one dot per frame.
        const int r = std::abs(static_cast<int>(Mod(static_cast<int64_t>(FrameCounter) + 100 - i, 11)) - 5) * 40 + 50;
        DrawCircle(PicZ, ToSingle(px + 8 - CameraX), ToSingle(py + 8 - CameraY), 3, Rgb(r, 0, 0));
    }

    if (p.ItemKnown[slot] == 1) {
        const double ex = p.EyeX - CameraX;
        const double ey = p.EyeY - CameraY;
        const std::string& name = p.ItemNames[slot];
        const double outline[4][2] = {{-1, 1}, {0, 0}, {0, 2}, {1, 1}};
        for (const auto& o : outline) DrawWideTextOnScreen(ToLong(ex + o[0]), ToLong(ey + o[1]), name, 8, 0);
        DrawWideTextOnScreen(ToLong(ex), ToLong(ey + 1), name, 8, 0xFFFFFF);
    }
}

}  // namespace vemi
