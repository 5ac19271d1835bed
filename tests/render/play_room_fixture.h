// The play rooms of the golden frames: a 60 x 40 floor, walls except where
// the test opens it, and the mushroom player standing on the room's floor
// with the camera at its start.
#pragma once
#include "tests/support/game_fixture.h"

namespace vemi::testing {

// The room most frames use: open from cell (2, 2) to (50, 30).
inline bool InPlayRoom(Long x, Long y) { return x >= 2 && x <= 50 && y >= 2 && y <= 30; }

// Puts the game in play on layer 0 of a fresh 60 x 40 map whose cells are
// open where open(x, y) holds and wall elsewhere.
template <typename Open>
void MakePlayRoom(Form1& g, Open open) {
    g.GameState = Play;
    g.FrameCounter = 40;
    g.Map = MapGrid();
    g.MapWidth[0] = 60;
    g.MapHeight[0] = 40;
    g.BuildLayer = 0;
    g.ActiveLayer = 0;
    for (Long x = 0; x <= 60; ++x)
        for (Long y = 0; y <= 40; ++y) g.Map.Set(0, x, y, open(x, y) ? MapTile::Open : MapTile::Wall);
}

// The mushroom player standing at cell column cellX on the room's floor
// (row 31 is the ground), facing right; the camera is left at (0, 40).
inline Creature& StandPlayerInRoom(Form1& g, Long cellX, Long gazeAngle) {
    g.CreatePlayer(1, 0);
    Creature& p = g.Player;
    p.X = cellX * 16;
    p.Y = 31 * 16 - p.Height;
    p.OnGround = 1;
    p.Facing = 1;
    p.GazeAngle = gazeAngle;
    g.CameraX = g.CameraTargetX = 0;
    g.CameraY = g.CameraTargetY = 40;
    return p;
}

}  // namespace vemi::testing
