// The special attacks as data: one row per attack kind (and per side or
// "down held" variant where they differ). The executor finds the row, gates
// and spends skill points, spawns the row's shots, applies its self-move,
// sets the cooldown and plays its sounds. A kind with no row does nothing.
#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "base/numeric.h"

namespace vemi {

class Form1;
struct Creature;

// The sides a row serves.
enum class AttackSide : uint8_t { Both, Player, Monster };

// Kinds whose "down held" form differs have a row for each form.
enum class DownVariant : uint8_t { Any, Held, NotHeld };

enum class SelfMove : uint8_t {
    None,
    Jump,     // VY = VY / divisor - amount (floor12: never below -12)
    SetVY,    // VY = amount
    Impulse,  // V = V / divisor + amount along the gaze, limited; negative amount = recoil
    Dash,     // k = round(SpecialPower / amount + offset) along the gaze (or straight down)
    Stand,    // VX = 0
};

enum class DashLimit : uint8_t { BeforeFallFrames, AfterFallFrames, None };

struct MoveSpec {
    SelfMove type = SelfMove::None;
    double divisor = 1;
    double amount = 0;
    double offset = 0;
    bool floor12 = false;
    bool dive = false;  // Dash along 90 degrees; also ends the rise
    DashLimit limit = DashLimit::AfterFallFrames;
    Long hurtTimer = -1;  // when 0 or more, HurtTimer is set to it
};

// Where a shot starts, relative to the creature's box.
enum class ShotOrigin : uint8_t { Eye, Body, TopEdge, OneCellDown, LowerThird };

// How a row's shot is aimed.
enum class ShotAim : uint8_t {
    Fixed,        // heading + headingPerFacing x the facing
    Gaze,         // along the gaze
    AgainstGaze,  // round(gaze + 180) mod 360: with a negative speed it still flies toward the aim
};

// What a row's shot hits for.
enum class ShotDamage : uint8_t {
    Power,         // the attacker's SpecialPower
    FiveHalves,    // round(SpecialPower x 2.5)
    MonsterLevel,  // Level x 10 + 70, whatever the SpecialPower
};

// A row's one shot: constants, or the aim for the heading. The executor
// makes it a ShotSpawn (shots/shot.h) from the attacker's box, with facing
// 0; the fields it copies have that record's types.
struct AttackShot {
    Long behaviour = 0;
    Single blockHalf = 0;
    Long size = 0;
    ShotAim aim = ShotAim::Fixed;
    double heading = 0;
    double headingPerFacing = 0;
    Single turnStep = 0;
    bool targetIsGaze = false;
    Single targetHeading = 0;  // plus targetPerFacing x the facing, when not the gaze
    Single targetPerFacing = 0;
    Single speed = 0;
    Single maxSpeed = 0;
    Single accel = 0;
    Long life = 0;
    Long frameDelay = 0;
    Long lastFrame = 0;
    Long drawMode = 0;
    Single hitHalf = 0;
    Long kind = 0;
    ShotOrigin origin = ShotOrigin::Eye;
    ShotDamage damage = ShotDamage::Power;
};

// What a kind's shot routine sees: the creature as the call began.
struct AttackCall {
    Long side = 0;   // 0 the player, otherwise a monster
    Long index = 0;  // the monster's slot
    Creature* creature = nullptr;
    double gaze = 0;
    Long facing = 0;
    bool downHeld = false;
};

// Spawns a kind's shots (drawing its random numbers); may also set what the
// kind sets besides the common steps.
using AttackRoutine = void (*)(Form1& game, const AttackCall& call);

struct AttackRow {
    Long kind = 0;
    AttackSide side = AttackSide::Both;
    DownVariant down = DownVariant::Any;
    Long cooldown = 0;
    AttackRoutine shots = nullptr;     // spawned first
    const AttackShot* shot = nullptr;  // then this one
    MoveSpec move{};
    std::array<const char*, 3> sounds{};
};

// The table of every attack kind.
std::span<const AttackRow> AttackRows();

// Kinds 1..41 belong to both sides; the glove kinds only to the player.
inline bool KindExistsFor(bool player, Long kind) {
    if (kind >= 1 && kind <= 41) return true;
    return player && (kind == 200 || (kind >= 202 && kind <= 214));
}

// The centre of a shot leaving from origin.
double ShotOriginY(const Creature& c, ShotOrigin origin, Long cellSize);

}  // namespace vemi
