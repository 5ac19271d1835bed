// The record shared by the player and the monsters. Fields keep the order
// and types of the saved layout; the file encoding is written field by
// field (never by copying this struct).
#pragma once
#include <array>
#include <string>

#include "base/numeric.h"

namespace vemi {

enum PadButton : int { DecideAttack = 0, CancelJump = 1, PauseMenu = 2, PadL = 3, PadR = 4 };

enum StatusSlot : int {
    Poison = 0,
    Paralysis = 1,
    AttackMod = 2,
    GuardMod = 3,
    SpeedMod = 4,
    JumpMod = 5,
    SightMod = 6,
    Hallucination = 7
};

enum MoveState : int { Ground = 0, Rising = 1, Falling = 2 };

struct StatusBlock {
    std::array<Long, 8> Level{};
    std::array<Long, 8> Timer{};
};

struct Pad {
    std::array<Long, 5> Buttons{};
    std::array<Long, 5> PrevButtons{};
    Long X = 0;
    Long PrevX = 0;
    Long Y = 0;
    Long PrevY = 0;
    Long Direction = 0;
    std::array<uint8_t, 20> Reserved{};
    Long RepeatFrames = 0;
};

struct Creature {
    Long FallFrames = 0;
    StatusBlock Status;
    Long SpMaxBonus = 0;
    Long ShoeMode = 0;
    std::array<Long, 3> EquippedSlot{};
    Long ThinkCounter = 0;
    Long ItemCooldown = 0;
    Long ItemCursor = 0;
    Long MenuCursor = 0;
    std::array<Long, 100> Items{};
    std::array<std::string, 100> ItemNames{};  // UTF-8 in memory
    std::array<Long, 100> ItemLevels{};
    std::array<Long, 100> ItemKnown{};
    Long ItemCapacity = 0;
    Long ItemCount = 0;
    Long Reserved1712 = 0;
    Long UsingItemCode = 0;
    Long UsingItemLevel = 0;
    Long Level = 0;
    Single OfferingBonus = 0;
    Long Reserved1732 = 0;
    Long LrHoldFrames = 0;
    Long StompCombo = 0;
    Long Reserved1744 = 0;
    Long OfferingCap = 0;
    vemi::Pad Pad;
    Long Alive = 0;
    Long SpCost = 0;
    Long MoveState = 0;
    Long HurtTimer = 0;
    double X = 0;
    double Y = 0;
    double EyeX = 0;
    double EyeY = 0;
    double EyeOffsetX = 0;
    double EyeOffsetY = 0;
    double VX = 0;
    double VY = 0;
    Long SpriteOffsetX = 0;
    Long SpriteOffsetY = 0;
    double FrameStartX = 0;
    double FrameStartY = 0;
    Long AiPattern = 0;
    Long DrawCounter = 0;
    double GazeTurnSpeed = 0;
    Long OnGround = 0;
    Long HitWall = 0;
    Long HitCeiling = 0;
    Long Width = 0;
    Long Height = 0;
    Long AnimFrame = 0;
    Long AnimTimer = 0;
    double RunSpeed = 0;
    Long JumpRiseLeft = 0;
    Long JumpRise = 0;
    Long JumpSpeed = 0;
    Long JumpImpulse = 0;
    Long Reserved2008 = 0;
    Long Facing = 0;
    std::array<uint8_t, 296> Reserved2016{};
    Long AttackCooldown = 0;
    Long Attack = 0;
    Long Guard = 0;
    Long SpecialPower = 0;
    Long Hp = 0;
    Long HpMax = 0;
    Single Sp = 0;
    Long SpMax = 0;
    double GazeAngle = 0;
    double ViewCone = 0;
    double Sight = 0;
    Long AnimLastFrame = 0;
    Long Directional = 0;
    std::array<Long, 11> FrameTimes{};
    Long RowRise = 0;
    Long RowFall = 0;
    Long RowAttackGround = 0;
    Long RowAttackAir = 0;
    Long SpeciesId = 0;
    Long SpriteSize = 0;
    Long SpecialKind = 0;
    Long Near = 0;
    Single SightBlockHalf = 0;
    Long Charge = 0;
    Long ChargeLength = 0;
    Long Exp = 0;
    Long ThrowArmed = 0;
};

// The hit points kept when the maximum changes from oldMax to newMax: the
// same share, rounding up from .51, never above newMax. A creature alive
// before keeps at least 1, since only damage kills (a death runs its own
// sequence); a dead one stays at 0.
inline Long HpInProportion(Long hp, Long oldMax, Long newMax) {
    const double ratio = static_cast<double>(hp) / oldMax;
    Long kept = FloorToLong(newMax * ratio + 0.49);
    if (kept > newMax) kept = newMax;
    if (hp > 0 && kept < 1) kept = 1;
    return kept;
}

}  // namespace vemi
