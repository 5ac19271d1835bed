// An item lying or flying on the floor.
#pragma once
#include <array>
#include <string>

#include "base/numeric.h"

namespace vemi {

enum FloorItemState : int { ItemFree = 0, ItemResting = 1, ItemAttracted = 2, ItemFlying = 3 };

struct FloorItem {
    Long State = 0;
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

inline constexpr int kFloorItemPoolSize = 1000;

// The effects of one worn item (gloves, clothes or shoes).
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

// The home screen's lists and position, saved in the profile.
struct HomeState {
    std::array<Long, 1000> StorageCodes{};
    std::array<Long, 1000> StorageLevels{};
    std::array<Long, 1000> CoreCodes{};
    std::array<Long, 1000> CoreLevels{};
    Long StorageCount = 0;
    Long CoreCount = 0;
    std::array<Long, 10> Cursor{};
    std::array<Long, 10> ListSide{};
    Long Screen = 0;
};

}  // namespace vemi
