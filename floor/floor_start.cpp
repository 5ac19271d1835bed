// Putting the player on a freshly built floor: what belonged to the old
// floor is reset, the rest of the player carries over.
#include "shell/form1.h"

namespace vemi {

void Form1::SnapCameraToPlayer() {
    const Creature& p = Player;
    const double cx = p.X + p.VX + p.Width / 2.0;
    if (cx - CameraTargetX > 340) {
        CameraTargetX = cx - 340;
    } else if (cx - CameraTargetX < 300) {
        CameraTargetX = cx - 300;
    }
    const double maxX = static_cast<double>(MapWidth[static_cast<size_t>(ActiveLayer)] - 39) * CellSize + 4;
    if (CameraTargetX < 0) CameraTargetX = 0;
    if (CameraTargetX > maxX) CameraTargetX = maxX;

    const double cy = p.Y + p.VY + p.Height / 2.0;
    if (cy - CameraTargetY > 280) {
        CameraTargetY = cy - 280;
    } else if (cy - CameraTargetY < 200) {
        CameraTargetY = cy - 200;
    }
    const double maxY = static_cast<double>(MapHeight[static_cast<size_t>(ActiveLayer)] - 29) * CellSize;
    if (CameraTargetY < 0) CameraTargetY = 0;
    if (CameraTargetY > maxY) CameraTargetY = maxY;

    CameraX = CameraTargetX;
    CameraY = CameraTargetY;
}

void Form1::PlacePlayerAtFloorStart() {
    Turbo = 0;
    FastForward = 0;

    Creature& p = Player;
    p.VX = 0;
    p.VY = 0;
    p.GazeAngle = 0;
    p.FallFrames = 0;
    p.Sp = static_cast<Single>(p.SpMax);
    p.HurtTimer = 0;
    p.DrawCounter = 0;
    p.AttackCooldown = 0;
    p.MoveState = 0;
    p.ItemCooldown = 0;
    p.StompCombo = 0;
    p.Facing = 1;
    p.Reserved1712 = 0;
    p.Reserved2008 = 0;

    // The box's bottom one pixel above the start cell: the player drops in.
    const size_t layer = static_cast<size_t>(ActiveLayer);
    p.X = static_cast<double>(StartCellX[layer]) * CellSize;
    p.Y = static_cast<double>(StartCellY[layer]) * CellSize - p.Height - 1;

    // No easing on the first frame of the floor.
    SnapCameraToPlayer();

    p.AttackCooldown = 0;
    p.OnGround = 0;
    p.AnimFrame = 0;

    for (Popup& popup : Popups) popup.Mode = PopupFree;
}

}  // namespace vemi
