// The motion and upkeep rules every creature follows from frame to frame.
// The player controller and the monster step call them in their own order
// and with their own inputs; nothing here reads a pad.
#include <cmath>

#include "shell/form1.h"
#include "shell/profile_caps.h"

namespace vemi {

namespace {

constexpr double kGravityCap = 12;
constexpr Long kStatusStepFrames = 300;

// Speeds up toward the top speed by 1 per frame; a creature that is faster
// than the top speed, or has no input, slows by braking in its own direction.
void ApplyHorizontalRule(Creature& c, Long h, double braking) {
    double top = c.RunSpeed + c.Status.Level[SpeedMod];
    if (top > 10) {
        top = 10;
    } else if (top < 0) {
        top = 0;
    }
    top = IntFloor(top);
    auto brake = [&]() { c.VX = (c.VX > 0 ? 1 : -1) * (std::fabs(c.VX) - braking); };
    if (h == 1) {
        if (c.VX != top) {
            if (c.VX < top) {
                c.VX += 1;
            } else {
                brake();
            }
        }
    } else if (h == -1) {
        if (c.VX != -top) {
            if (c.VX > -top) {
                c.VX -= 1;
            } else {
                brake();
            }
        }
    } else if (c.VX != 0) {
        brake();
    }
}

}  // namespace

Long Form1::StepMotion(Creature& c, Long h, Long lHeld, Long jumpNow, Long jumpBefore) {
    const Long entry = c.MoveState;
    if (lHeld != 0) h = 0;
    switch (entry) {
        case Ground:
            // A standing creature asks the mover to probe for ground below it.
            c.OnGround = 1;
            ApplyHorizontalRule(c, h, 1);
            if (h != 0) c.Facing = h;
            if (jumpNow == 1 && jumpBefore == 0) {
                c.MoveState = Rising;
                double strength = c.JumpSpeed + c.Status.Level[JumpMod];
                Clamp(strength, 10, 1);
                c.JumpImpulse = ToLong(std::fabs(c.VX) / 3 + strength);
                c.JumpRiseLeft = c.JumpRise;
                c.OnGround = 0;
                c.VY = -c.JumpImpulse;
                PlaySound("jump");
            }
            break;
        case Rising:
            ApplyHorizontalRule(c, h, 0.5);
            if (h != 0) c.Facing = h;
            if (c.VY < kGravityCap) {
                c.VY += 1;
            } else {
                c.VY = kGravityCap;
            }
            if (jumpNow == 1 && jumpBefore == 1) {
                // Holding the button keeps the rise at the impulse's speed.
                if (c.VY < -c.JumpImpulse) {
                    c.VY += 1;
                } else {
                    c.VY = -c.JumpImpulse;
                }
                if (c.JumpRiseLeft > 0) {
                    c.JumpRiseLeft -= 1;
                } else {
                    c.MoveState = Falling;
                }
            } else {
                c.MoveState = Falling;
            }
            break;
        case Falling:
            ApplyHorizontalRule(c, h, 0.5);
            if (h != 0) c.Facing = h;
            // A long fall alternates 12 and 11.
            if (c.VY < kGravityCap) {
                c.VY += 1;
            } else {
                c.VY = 11;
            }
            break;
        default: break;
    }
    return entry;
}

void Form1::CountFallFrames(Creature& c) {
    c.FallFrames = c.VY > 10 ? profile_caps::AddWithin(c.FallFrames, 1, profile_caps::kMaxStat) : 0;
}

void Form1::TickAndMove(Creature& c) {
    if (c.AttackCooldown > 0) c.AttackCooldown -= 1;
    if (c.MoveState == Rising) c.OnGround = 0;
    if (c.HurtTimer > 0) c.HurtTimer -= 1;
    if (std::fabs(c.VX) < 1) c.VX = 0;
    MoveThroughMap(c.X, c.Y, c.VX, c.VY, c.HitCeiling, c.HitWall, c.OnGround, c.Height, c.Width);
}

Long Form1::ApplyLanding(Creature& c) {
    if (c.OnGround == 0) {
        if (c.MoveState == Ground) c.MoveState = Falling;
        return 0;
    }
    if (c.MoveState == Rising || c.MoveState == Falling) {
        c.MoveState = Ground;
        return 1;
    }
    return 0;
}

void Form1::KeepInsideMapOrigin(Creature& c) {
    if (c.Y < 0) c.Y = 0;
    if (c.X < 0) c.X = 0;
}

void Form1::RegenerateSp(Creature& c) {
    const double gain = c.SpMax / 500.0 + 1;
    if (static_cast<double>(c.Sp) + gain < c.SpMax) {
        c.Sp = ToSingle(static_cast<double>(c.Sp) + gain);
    } else {
        c.Sp = static_cast<Single>(c.SpMax);
    }
}

Long Form1::AgeStatusBlock(Creature& c, Long clearIdleTimers) {
    Long hallucinationEnded = 0;
    StatusBlock& s = c.Status;
    for (size_t k = 0; k < 8; ++k) {
        if (s.Level[k] != 0 && s.Timer[k] > 0) {
            s.Timer[k] -= 1;
            if (s.Timer[k] == 0) {
                // One step toward 0; a level still away from 0 gets a new step.
                s.Level[k] += s.Level[k] > 0 ? -1 : 1;
                if (s.Level[k] != 0) {
                    s.Timer[k] = kStatusStepFrames;
                } else if (k == Hallucination) {
                    hallucinationEnded = 1;
                }
            }
        }
        if (clearIdleTimers == 1 && s.Level[k] == 0) s.Timer[k] = 0;
    }
    return hallucinationEnded;
}

void Form1::ApplyPoisonTick(Long side, Long index) {
    const bool player = side == 0;
    if (!player && (index < 0 || index >= static_cast<Long>(Monsters.size()))) return;
    Creature& c = player ? Player : Monsters[static_cast<size_t>(index)];
    const Long level = c.Status.Level[Poison];
    if (level <= 0 || Mod(c.Status.Timer[Poison], 50) != 2) return;
    // Two species feed on poison instead of suffering it.
    const bool feedsOnPoison = c.SpeciesId == 7 || c.SpeciesId == 53;
    if (feedsOnPoison) {
        double amount = IntFloor(c.HpMax / 100.0 * level);
        if (player) {
            HealPlayer(amount, 0);
        } else {
            HealMonster(index, amount, 0);
        }
        return;
    }
    if (player) {
        double damage = IntFloor(c.Hp / 100.0 * level);
        DamagePlayer(damage, 0);
    } else {
        double damage = IntFloor(c.Hp / 100.0 * level * 3);
        DamageMonster(index, damage, 0);
    }
    c.VX = 0;
}

}  // namespace vemi
