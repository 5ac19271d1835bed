// Drawing a creature from its species sheet, shared by the monsters and the
// player: the pose column, the facing rows and the walking animation.
#pragma once
#include "creatures/creature.h"
#include "platform/surface.h"
#include "render/masked_sprite.h"

namespace vemi {

// The sheet column of the creature's pose; false for a move state that has
// no picture. walking tells whether the pose is a walking frame. Attacking
// wins over jumping, jumping over walking.
bool PoseColumn(const Creature& c, Long& column, bool& walking);

// Whether the creature's sprite shows this frame, and in which column:
// an odd hurt timer blinks it out, and so does a Directional value other
// than 0 and 1 or a move state without a picture (see PoseColumn).
bool SpriteShows(const Creature& c, Long& column, bool& walking);

// The blocks of the creature's sheet (its species' picture) that
// DrawCreatureCell draws for the column; false when it draws nothing.
bool CreatureCell(const Creature& c, Long column, CellBlocks& cell);

// Draws the column of the creature's sheet at the screen cell (x, y): rows
// 0 and 1 of a sheet facing one way, rows 0 and 2 (right) or 1 and 3 (left)
// of one facing both ways. Nothing for another Directional value.
void DrawCreatureCell(Surface& dst, const Creature& c, Long column, int x, int y);

// One drawn frame of the walking animation: each frame stays for its
// FrameTimes + 1 drawn frames, and the last wraps to the first.
void StepWalkingAnimation(Creature& c);

}  // namespace vemi
