// An item lying or flying on the floor.
#pragma once
#include <string>

#include "base/numeric.h"
#include "base/slot_state.h"

namespace vemi {

// ItemFree is the only value that is not above zero; the pool code treats State > 0 as a slot in
// use.
enum FloorItemState : int { ItemFree = 0, ItemResting = 1, ItemAttracted = 2, ItemFlying = 3 };

struct FloorItem {
    SlotState State = ItemFree;  // a FloorItemState
    Long OnGround = 0;
    Long HitWall = 0;
    Long HitCeiling = 0;
    Long Identified = 0;
    double X = 0;
    double Y = 0;
    double Vx = 0;
    double Vy = 0;
    Long FlightTimer = 0;
    Long Code = 0;
    Single BlockHalf = 0;
    Long Size = 0;
    Long Level = 0;
    std::string Name;
};

// The fixed slot count that spawning and the range scans search through.
inline constexpr int kFloorItemPoolSize = 1000;

}  // namespace vemi
