// Drawing a creature from its species sheet, shared by the monsters and the
// player: the pose column, the facing rows and the walking animation.
#pragma once
#include "creatures/creature.h"
#include "platform/surface.h"

namespace vemi {

// The sheet column of the creature's pose; false for a move state that has
// no picture. walking tells whether the pose is a walking frame. Attacking
// wins over jumping, jumping over walking.
bool PoseColumn(const Creature& c, Long& column, bool& walking);

// Draws the column of the creature's sheet at the screen cell (x, y): rows
// 0 and 1 of a sheet facing one way, rows 0 and 2 (right) or 1 and 3 (left)
// of one facing both ways. Nothing for another Directional value.
void DrawCreatureCell(Surface& dst, const Creature& c, Long column, int x, int y);

// One drawn frame of the walking animation: each frame stays for its
// FrameTimes + 1 drawn frames, and the last wraps to the first.
void StepWalkingAnimation(Creature& c);

}  // namespace vemi
