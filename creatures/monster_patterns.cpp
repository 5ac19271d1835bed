// The behaviour patterns that look at the two bodies' positions and motion
// and at the monster's own state. Each routine runs its steps in order and
// draws exactly where a step names a draw.
#include <cmath>
#include <cstdlib>

#include "creatures/ai_pattern_row.h"
#include "shell/form1.h"

namespace vemi::ai_patterns {

namespace {

// Step 1 of Skirmish (and of BarrageRecover): closes in from afar, backs
// off and strikes when near.
void SkirmishApproach(MonsterThink& t) {
    if (t.PlayerLower()) {
        t.Toward();
    } else if (t.Gap() > 3 * t.SS()) {
        t.Toward();
        const Long strike = t.Roll(50);
        t.attack = strike < 2;
    } else {
        t.Away();
        if (t.Overlap()) {
            const Long strike = t.Roll(5);
            t.attack = strike < 4;
        }
    }
}

// Stands and presses at random.
void PressAndHopAtRandom(MonsterThink& t) {
    const Long strike = t.Roll(2);
    t.attack = strike == 0;
    const Long hop = t.Roll(2);
    t.jump = hop == 0;
}

}  // namespace

void ChaseHop(MonsterThink& t) {
    t.Toward();
    const Long hop = t.Roll(10);
    t.jump = hop != 0;
    // Level with the player it strikes one think in three.
    if (std::fabs(t.m.Y - t.p.Y) < 100) {
        const Long strike = t.Roll(3);
        t.attack = strike == 0;
    } else {
        t.attack = 0;
    }
    t.Aim();
}

void TurnAndStep(MonsterThink& t) {
    t.TurnToFace();
    t.Jitter();
    const Long hop = t.Roll(2);
    t.jump = hop != 0;
    if (std::fabs(t.Mcy() - t.Pcy()) < 140 && t.Gap() > 50) {
        const Long strike = t.Roll(3);
        t.attack = strike == 0;
    }
    t.HoldLWhenUnchanged();
    t.Aim();
}

void Rush(MonsterThink& t) {
    t.RushDirection();
    t.Jitter();
    const Long hop = t.Roll(2);
    t.jump = hop != 0;
    const Long strike = t.Roll(3);
    t.attack = strike == 0;
    t.Aim();
}

void Skirmish(MonsterThink& t) {
    SkirmishApproach(t);
    t.JumpRule();
    // Against a wall it turns back the way it came.
    if (t.m.HitWall == 1) t.x = -t.m.Facing;
    t.Aim();
}

void RushKeepAway(MonsterThink& t) {
    t.RushDirection();
    if (!t.PlayerLower() && t.Gap() < 3 * t.SS()) t.Away();
    t.Jitter();
    t.Aim();
    const Long strike = t.Roll(3);
    t.attack = strike == 0;
    const Long hop = t.Roll(20);
    t.jump = hop == 0;
    const Long reversal = t.Roll(10);
    if (reversal == 0) {
        t.attack = 0;
        t.x = -t.x;
    }
    const Long rare = t.Roll(1000);
    if (rare == 0) t.attack = 1;
}

void KeepAway(MonsterThink& t) {
    if (t.PlayerLower()) {
        t.Toward();
    } else {
        t.Away();
        if (t.Overlap()) {
            const Long strike = t.Roll(5);
            t.attack = strike < 4;
        }
    }
    t.JumpRule();
    t.Jitter();
    t.Aim();
}

void StandRandom(MonsterThink& t) {
    t.x = 0;
    PressAndHopAtRandom(t);
}

void WanderRandom(MonsterThink& t) {
    t.RandomX();
    PressAndHopAtRandom(t);
}

void TrackingTurret(MonsterThink& t) {
    t.Toward();
    const Long hop = t.Roll(10);
    t.jump = hop != 0;
    const double target = RoundHalfEven(t.game.AngleTo(t.Pcx(), t.Pcy(), t.Mcx(), t.Mcy()));
    // TurnToward normalises the target it is given; the on-target test below
    // compares the unnormalised one, so a target of 360 against a gaze near
    // 0 is off target.
    double turnTarget = target;
    t.gaze = t.game.TurnToward(t.gaze, turnTarget, 1);
    if (std::fabs(target - t.gaze) < 20) {
        const Long strike = t.Roll(3);
        t.attack = strike == 0;
    } else {
        t.attack = 0;
    }
}

void LeapStrike(MonsterThink& t) {
    t.Toward();
    const Long hop = t.Roll(10);
    t.jump = hop != 0;
    // Rising fast with the player's feet below its top edge.
    t.attack = t.m.VY < -4 && t.p.Y + t.p.Height > t.m.Y;
    t.Aim();
}

void DormantUntilHurt(MonsterThink& t) {
    if (t.m.Hp != t.m.HpMax) {
        if (t.Gap() > 3 * t.SS()) {
            t.Toward();
        } else {
            t.AwayTiesRight();
        }
        const Long hop = t.Roll(10);
        t.jump = hop == 0;
    }
    const Long strike = t.Roll(3);
    t.attack = strike == 0;
    // From half a cell above its head to the middle of the player's feet.
    t.gaze = t.game.AngleTo(t.Pcx(), t.p.Y + t.p.Height, t.Mcx(), t.m.Y - t.SS() / 2.0);
}

void RushLevelShot(MonsterThink& t) {
    t.RushDirection();
    t.Jitter();
    const Long hop = t.Roll(2);
    t.jump = hop != 0;
    if (t.m.VY < 0) {
        const Long strike = t.Roll(3);
        t.attack = strike == 0;
    }
    // Level along its facing: 0 right, 180 left.
    t.gaze = Mod(std::abs(90 - 90 * static_cast<int64_t>(t.m.Facing)), 360);
}

void RandomHopper(MonsterThink& t) {
    t.jump = t.Roll(2);
    t.attack = t.Roll(2);
    if (t.m.VY < 0) {
        t.Toward();
    } else {
        t.RandomX();
    }
    t.EyeAim();
}

// GazeTurnSpeed is a step per think here, not per frame.
void SwivelGunner(MonsterThink& t) {
    t.Toward();
    const Long hop = t.Roll(5);
    t.jump = hop != 0;
    if (t.m.HurtTimer > 0) {
        t.Jitter();
        const Long hurtHop = t.Roll(2);
        t.jump = hurtHop != 0;
    }
    if (std::fabs(t.m.Y - t.p.Y) >= 40) {
        double target = t.game.AngleTo(t.Pcx(), t.Pcy(), t.Mcx(), t.Mcy());
        t.gaze = t.game.TurnToward(t.gaze, target, t.m.GazeTurnSpeed);
        if (std::fabs(t.m.X - t.p.X) < 100) {
            const Long strike = t.Roll(2);
            t.attack = strike != 0;
        }
    } else {
        // Level with the player it swivels toward the way it walks.
        if (t.x == -1) {
            double left = 180;
            t.gaze = t.game.TurnToward(t.gaze, left, t.m.GazeTurnSpeed);
        }
        if (t.x == 1) {
            double right = 0;
            t.gaze = t.game.TurnToward(t.gaze, right, t.m.GazeTurnSpeed);
        }
        const Long strike = t.Roll(2);
        t.attack = strike != 0;
    }
}

void BarrageFire(MonsterThink& t) {
    // Close by it lobs over the player's head.
    const double aimY = t.game.Distance(t.m.X, t.m.Y, t.p.X, t.p.Y) < 300 ? t.p.Y - 100 : t.Pcy();
    const double a = t.game.AngleTo(t.Pcx(), aimY, t.Mcx(), t.Mcy());
    t.gaze = a;
    if (t.m.VX == 0) t.gaze = WholeDegrees(a + 360);
    t.ForcedPress();
    if (t.OverlapAhead()) {
        if (t.Above()) {
            t.Aim();
        } else {
            // Below the player it fires to one side of the point over its
            // head; that point lies above the monster, so b - 90 is positive.
            const Long side = t.Roll(2);
            const double b = t.game.AngleTo(t.Pcx(), t.p.Y - 100, t.Mcx(), t.Mcy());
            t.gaze = side == 0 ? WholeDegrees(b - 90) : WholeDegrees(b + 90);
        }
    }
    if (ToSingle(t.m.SpMax / 10.0) > t.m.Sp) t.m.AiPattern = static_cast<Long>(AiPattern::BarrageRecover);
}

// Unlike Skirmish it does not turn at a wall.
void BarrageRecover(MonsterThink& t) {
    SkirmishApproach(t);
    t.JumpRule();
    t.Aim();
    if (ToSingle(t.m.SpMax / 1.1) < t.m.Sp) t.m.AiPattern = static_cast<Long>(AiPattern::BarrageFire);
}

void SkirmishWhenWounded(MonsterThink& t) {
    if (t.PlayerLower() || t.Gap() > 3 * t.SS()) {
        t.Toward();
    } else {
        t.Away();
    }
    t.JumpRule();
    if (t.m.Hp < t.m.HpMax / 1.5) t.attack = t.Roll(2);
    t.gaze = t.game.AngleTo(t.Pcx(), t.p.Y, t.Mcx(), t.Mcy());
}

void BackOffBackfire(MonsterThink& t) {
    t.attack = 0;
    const double toHead = t.game.AngleTo(t.Pcx(), t.p.Y, t.Mcx(), t.m.Y + t.m.EyeOffsetY);
    if (t.PlayerLower() || t.Gap() > 3 * t.SS()) {
        t.Toward();
        t.gaze = toHead;
        t.attack = t.Roll(2);
    } else {
        // Backing off, it fires away from the player.
        t.Away();
        t.gaze = WholeDegrees(toHead + 180);
    }
    t.JumpRule();
}

void InterceptAhead(MonsterThink& t) {
    // Just beside the player on the side its input points to.
    const double target = t.Pcx() + (t.m.Width / 2.0 + t.p.Width / 2.0) * t.p.Pad.X;
    t.x = target > t.Mcx() ? 1 : -1;
    if ((t.Overlap() && t.m.Y > t.p.Y) || t.m.HurtTimer > 0) {
        t.jump = t.Roll(2);
        t.x = -t.x;
    } else {
        t.jump = 0;
    }
    if (t.m.HitWall == 1) {
        const Long hop = t.Roll(10);
        t.jump = hop < 9;
    }
}

void FullSpShot(MonsterThink& t) {
    if (static_cast<double>(t.m.Sp) == t.m.SpMax) t.attack = t.Roll(2);
}

void RushCloseStrike(MonsterThink& t) {
    t.RushDirection();
    t.Jitter();
    t.Aim();
    const Long hop = t.Roll(20);
    t.jump = hop == 0;
    const Long reversal = t.Roll(10);
    if (reversal == 0) t.x = -t.x;
    if (std::fabs(t.m.X - t.p.X) < t.SS() && std::fabs(t.m.Y - t.p.Y) < t.SS()) t.attack = t.Roll(2);
}

}  // namespace vemi::ai_patterns
