// One projectile, cloud, emitter, melee box, beam, effect or trap.
#pragma once
#include "base/numeric.h"

namespace vemi {

enum ShotState : int { ShotFree = 0, ShotActive = 1, ShotNew = 2 };
enum ShotSide : int { SidePlayer = 0, SideHostile = 1, SidePlayerPlain = 2 };

struct Shot {
    Long State = 0;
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

}  // namespace vemi
