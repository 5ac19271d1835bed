// One kind of creature: a monster kind and a playable character at once.
// Filled at start-up by BuildGameTables and read-only afterwards. The record
// is never written to a file; fields keep the order of the original layout.
#pragma once
#include <array>
#include <string>

#include "base/numeric.h"

namespace vemi {

struct Species {
    Long ThinkInterval = 0;              // frames between two behaviour decisions
    std::array<Long, 100> DropItems{};   // item code per drop slot (0 = nothing)
    std::array<Long, 100> DropLevels{};  // base item level per drop slot
    Long ItemCapacity = 0;               // inventory slots before bonus points
    std::string Name;                    // UTF-8
    double EyeOffsetX = 0;               // eye / emission point inside the hit box
    double EyeOffsetY = 0;
    Long SpCost = 0;                    // special points per special attack
    double GazeTurnSpeed = 0;           // degrees per frame
    Long SpriteSize = 0;                // edge of the square sprite cell
    Long AnimLastFrame = 0;             // last column of the walking cycle
    Long Directional = 0;               // 1 = a picture per facing
    std::array<Long, 11> FrameTimes{};  // frames per walking column
    Long RowRise = 0;                   // sprite-sheet columns of the poses
    Long RowFall = 0;
    Long RowAttackGround = 0;
    Long RowAttackAir = 0;
    Long SpriteOffsetX = 0;  // sprite cell drawn left of / above the box
    Long SpriteOffsetY = 0;
    Long SpecialPowerBase = 0;
    Long Width = 0;  // hit box
    Long Height = 0;
    double RunSpeed = 0;
    Long JumpRise = 0;  // frames a held jump keeps rising
    Long JumpSpeed = 0;
    Long AttackBase = 0;
    Long GuardBase = 0;
    Long HpBase = 0;
    Long SpBase = 0;
    double Sight = 0;      // view cone width in degrees (player only)
    Long SpecialKind = 0;  // AttackKind of the special attack, 0 = none
    Long AiPattern = 0;    // behaviour pattern, 0 = no decisions
    Long SightBlock = 0;   // half-length of the monster's sight segment
    Long Reserved1 = 0;    // copied into the creature, read by nothing
    Long Reserved2 = 0;
    Long OfferingCap = 0;
    Long ChargeLength = 0;  // wind-up frames of a monster's special attack

    bool operator==(const Species&) const = default;
};

// Number of filled species records (0..64) and size of the table.
constexpr int kSpeciesFilled = 65;
constexpr int kSpeciesTableSize = 200;

// The record of filled species s (0..64) as the start-up fills and adjusts
// it: entry s of Form1.SpeciesTable once the tables are built.
Species BuiltInSpecies(Long s);

}  // namespace vemi
