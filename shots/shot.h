// One projectile, cloud, emitter, melee box, beam, effect or trap.
#pragma once
#include "base/numeric.h"
#include "base/slot_state.h"

namespace vemi {

enum ShotState : int { ShotFree = 0, ShotActive = 1, ShotNew = 2 };
enum ShotSide : int { SidePlayer = 0, SideHostile = 1, SidePlayerPlain = 2 };

struct Shot {
    SlotState State = ShotFree;  // a ShotState
    Long Size = 0;
    Long Behaviour = 0;
    double X = 0;
    double Y = 0;
    Single Speed = 0;
    Single Heading = 0;
    double TargetHeading = 0;
    Single TurnStep = 0;
    Long Damage = 0;
    Long Life = 0;
    Single BlockHalf = 0;
    Single MaxSpeed = 0;
    Single Accel = 0;
    Long Facing = 0;
    Long DrawMode = 0;
    Long Frame = 0;
    Long LastFrame = 0;
    Long FrameTick = 0;
    Long FrameDelay = 0;
    Single HitHalf = 0;
    Long Kind = 0;
};

inline constexpr int kShotPoolSize = 1000;

// The shot's square hit area of half side HitHalf, centred on its box,
// against the box of that corner and size (all comparisons strict).
inline bool HitSquareTouches(const Shot& s, double x, double y, double width, double height) {
    const double cx = s.X + s.Size / 2.0;
    const double cy = s.Y + s.Size / 2.0;
    const double h = s.HitHalf;
    return x + width > cx - h && cx + h > x && y + height > cy - h && cy + h > y;
}

// What SpawnShot makes, by name. The types are those the shot is computed
// in: heading arrives as a Double and is stored narrowed to Single,
// targetHeading arrives as a Single and is stored widened to Double.
struct ShotSpawn {
    Long side = SidePlayer;  // ShotSide: picks the pool, the state and the gloves rule
    double centreX = 0;      // the box is centred here
    double centreY = 0;
    Long behaviour = 0;  // a code of shots/shot_kinds.h
    Single blockHalf = 0;
    Long size = 0;
    double heading = 0;
    Single turnStep = 0;
    Single targetHeading = 0;
    Long damage = 0;
    Single speed = 0;
    Single maxSpeed = 0;
    Single accel = 0;
    Long life = 0;
    Long frameDelay = 0;
    Long lastFrame = 0;
    Long drawMode = 0;
    Long facing = 0;
    Single hitHalf = 0;
    Long kind = 0;
};

}  // namespace vemi
