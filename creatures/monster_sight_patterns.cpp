// The behaviour patterns that look beyond the two bodies' positions: the
// player's view cone, input, special points and shots, the map, and the
// monster's own wind-up. Each routine runs its steps in order and draws
// exactly where a step names a draw.
#include <cmath>

#include "creatures/ai_pattern_row.h"
#include "shell/form1.h"

namespace vemi::ai_patterns {

namespace {

bool SeenByPlayer(const MonsterThink& t) { return t.Seen(t.p.ViewCone / 2); }

// The direction of the monster's centre from the player's centre, against
// the player's gaze.
double OffGaze(const MonsterThink& t) {
    const double a = t.game.AngleTo(t.Mcx(), t.Mcy(), t.Pcx(), t.Pcy());
    return t.game.AngleDifference(t.p.GazeAngle, a);
}

// Seen, it backs off, sometimes wandering when far.
void FleeTheGaze(MonsterThink& t) {
    t.Away();
    if (t.Gap() > 5 * t.m.Width) t.RandomX();
    const Long hop = t.Roll(5);
    t.jump = hop < 4;
}

// Step 1 of GazeShy below the player: closes in unseen, flees when seen.
void GazeShyLevel(MonsterThink& t) {
    if (!SeenByPlayer(t)) {
        t.Toward();
        const Long hop = t.Roll(5);
        if (hop != 0) {
            t.jump = 1;
        } else {
            t.jump = 0;
            t.Toggle();
        }
    } else {
        FleeTheGaze(t);
    }
}

// Step 1 of GazeShySpGated below the player.
void GazeShySpGatedLevel(MonsterThink& t) {
    if (!SeenByPlayer(t)) {
        t.Toward();
        const Long hop = t.Roll(5);
        t.jump = hop != 0;
    } else {
        FleeTheGaze(t);
    }
}

// Steps 1 to 4 of GazeShyDiver: right above the player it dives.
void GazeShyDiverMoves(MonsterThink& t) {
    t.y = 0;
    if (t.Above()) {
        t.Toward();
        if (t.Gap() <= t.m.Width / 2.0) {
            t.y = 1;
            t.attack = 1;
        } else {
            const Long hop = t.Roll(2);
            t.jump = hop != 0;
            t.Toggle();
        }
    } else {
        GazeShyLevel(t);
    }
    const Long wander = t.Roll(5);
    if (wander == 0) t.RandomX();
    double sx = 0;
    if (t.ShotNear(0, sx)) t.Dodge(sx);
}

}  // namespace

void GazeShy(MonsterThink& t) {
    if (t.Above()) {
        t.Toward();
        if (t.Gap() > t.m.Width / 2.0) {
            const Long hop = t.Roll(2);
            t.jump = hop != 0;
            t.Toggle();
        }
    } else {
        GazeShyLevel(t);
    }
    const Long wander = t.Roll(5);
    if (wander == 0) t.RandomX();
    t.Aim();
}

void GazeShySpGated(MonsterThink& t) {
    if (t.Above()) {
        t.Toward();
        if (t.Gap() > 2 * t.SS()) {
            const Long hop = t.Roll(2);
            t.jump = hop != 0;
        } else {
            t.Toggle();
        }
    } else {
        GazeShySpGatedLevel(t);
    }
    t.SpGate();
    t.PressOnWhenWeak();
    t.Aim();
}

// The gaze is left alone.
void MirrorInSight(MonsterThink& t) {
    if (t.Seen(t.p.ViewCone / 1.8)) {
        t.x = -t.p.Pad.X;
        t.jump = t.p.Pad.Buttons[CancelJump];
    } else if (t.Above()) {
        t.Toward();
        if (t.Gap() > 2 * t.SS()) {
            const Long hop = t.Roll(2);
            t.jump = hop != 0;
        }
    } else {
        if (t.Gap() > 5 * t.m.Width) t.RandomX();
        const Long hop = t.Roll(5);
        t.jump = hop < 4;
    }
    t.Toggle();
    t.Jitter();
    // Near the end of its wind-up it closes in.
    if (t.m.Charge > t.m.ChargeLength - 40) t.Toward();
}

void AmbushUnseen(MonsterThink& t) {
    t.TurnToFace();
    t.Jitter();
    const Long hop = t.Roll(2);
    t.jump = hop != 0;
    // It strikes only unseen and while the player all but stands still.
    t.attack = OffGaze(t) > t.p.ViewCone / 2 && std::fabs(t.p.VX) < 2 && std::fabs(t.p.VY) < 2;
    if (t.m.HurtTimer > 0) t.attack = t.Roll(2);
    t.HoldLWhenUnchanged();
    t.EyeAim();
}

void WindUpPositioner(MonsterThink& t) {
    if (t.m.Charge > t.m.ChargeLength - 35) {
        // Within 35 frames of firing: under the player it holds still.
        if (t.WideOverlap() && t.m.Y >= t.p.Y) {
            t.x = 0;
        } else {
            t.Toward();
        }
        const Long hop = t.Roll(2);
        t.jump = hop != 0;
    } else {
        const bool under = t.p.X + t.p.Width > t.m.X - t.SS() && t.m.X + t.m.Width + t.SS() > t.p.X;
        if (under && t.m.Y > t.p.Y) {
            t.AwayTiesRight();
            const Long hop = t.Roll(2);
            t.jump = hop != 0;
        } else {
            t.x = 0;
        }
    }
    if (t.m.HurtTimer > 0) {
        t.Jitter();
        const Long hop = t.Roll(2);
        t.jump = hop != 0;
    }
    if (t.game.Distance(t.p.X, t.p.Y, t.m.X, t.m.Y) < 350) {
        const Long strike = t.Roll(2);
        t.attack = strike == 0;
    } else {
        t.attack = 0;
    }
    t.EyeAim();
}

// Healthy it fires into the player's view, wounded out of it. The gaze is
// left alone and only the forced press writes the attack.
void SightDuelist(MonsterThink& t) {
    const double d = OffGaze(t);
    const double half = t.p.ViewCone / 2;
    const bool healthy = t.m.Hp > 150;
    if (healthy ? d < half : d > half) {
        t.ForcedPress();
        return;
    }
    t.jump = t.Roll(2);
    // Not rising and under the player, it holds its course while healthy
    // and backs off when wounded.
    if (t.m.VY >= 0 && t.WideOverlap() && t.m.Y >= t.p.Y) {
        if (!healthy) t.AwayTiesRight();
    } else {
        t.Toward();
    }
}

// The gaze is left alone.
void ShotTriggered(MonsterThink& t) {
    t.Toward();
    double sx = 0;
    t.attack = t.ShotNear(0, sx);
    const Long hop = t.Roll(5);
    t.jump = hop != 0;
    if (t.m.HurtTimer > 0) {
        t.Jitter();
        const Long hurtHop = t.Roll(2);
        t.jump = hurtHop != 0;
    }
}

// Fires while falling with open space one cell over its head, never into
// the player just ahead. The gaze is left alone.
void DropWhenFalling(MonsterThink& t) {
    t.x = 0;
    if (t.OverlapAhead()) {
        t.attack = 0;
    } else {
        // Outside the grid the map answers wall: no press there.
        const Long column = IntDiv(ToLong(t.Mcx()), 16);
        const Long row = IntDiv(ToLong(t.m.Y - t.SS()), 16);
        if (t.game.Map.Get(0, column, row) == MapTile::Open && t.m.VY > 1) t.ForcedPress();
    }
    t.Jitter();
    const Long hop = t.Roll(2);
    t.jump = hop != 0;
}

void GazeShyDiver(MonsterThink& t) {
    GazeShyDiverMoves(t);
    // The aim in whole degrees, 0..359.
    t.gaze = Mod(ToLong(t.game.AngleTo(t.Pcx(), t.Pcy(), t.Mcx(), t.Mcy())), 360);
}

void LineOfSightKeeper(MonsterThink& t) {
    t.TurnToFace();
    // Ten points from its top-left corner along the line between the two
    // centres, the last at nine tenths; outside the grid counts as wall.
    const double dx = t.Pcx() - t.Mcx();
    const double dy = t.Pcy() - t.Mcy();
    const Long cell = t.game.CellSize;
    bool blocked = false;
    for (Long k = 0; k <= 9 && !blocked; ++k) {
        const double px = t.m.X + dx * k / 10;
        const double py = t.m.Y + dy * k / 10;
        blocked = t.game.Map.Get(0, IntDiv(ToLong(px), cell), IntDiv(ToLong(py), cell)) == MapTile::Wall;
    }
    if (t.game.Distance(t.m.X, t.m.Y, t.p.X, t.p.Y) > 200) {
        t.Toward();
    } else {
        t.AwayTiesRight();
    }
    if (!blocked) {
        t.attack = t.Roll(2);
        t.jump = t.Roll(2);
    } else {
        t.attack = 0;
        const Long hop = t.Roll(5);
        t.jump = hop >= 2;
    }
    if (t.m.Charge > 0) t.Toward();
    t.HoldLWhenUnchanged();
    t.EyeAim();
    t.Jitter();
}

void GazeShyDiverSpGated(MonsterThink& t) {
    t.y = 0;
    if (t.Above()) {
        t.Toward();
        if (t.Gap() > 2 * t.SS()) {
            const Long hop = t.Roll(2);
            t.jump = hop != 0;
        } else {
            t.Toggle();
            t.y = 1;
        }
    } else {
        GazeShySpGatedLevel(t);
    }
    t.SpGate();
    t.PressOnWhenWeak();
    t.Aim();
    double sx = 0;
    if (t.ShotNear(t.game.PlayerShotFirst, sx)) t.Dodge(sx);
}

// Aims straight down while diving, else straight up.
void GazeShyDiverVertical(MonsterThink& t) {
    GazeShyDiverMoves(t);
    t.JumpRule();
    t.gaze = t.y == 1 ? 90 : 270;
}

}  // namespace vemi::ai_patterns
