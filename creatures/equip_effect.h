// The effects of one worn item (gloves, clothes or shoes): what the stat
// recomputation adds to the player's stats.
#pragma once
#include "base/numeric.h"

namespace vemi {

// Field order is the saved layout of the profile (written field by field).
struct EquipEffect {
    Long ShoeMode = 0;
    double RunSpeed = 0;
    Long SpMax = 0;
    Long SpecialPower = 0;
    Long SpCost = 0;
    Long StompExp = 0;
    double Sight = 0;
    Long HpMax = 0;
    Long Guard = 0;
    Long Attack = 0;
    Long JumpRise = 0;
    Long JumpSpeed = 0;
    double GazeTurnSpeed = 0;
    Long SpecialKind = 0;
};

}  // namespace vemi
