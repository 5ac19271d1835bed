// The phantoms of the hallucination ailment, in the hostile pool: they never
// hit, but they are drawn and block the player's sight like real things.
// The orbiting one hangs at a bearing from the player's gaze and drifts
// away, the drifting one falls through everything, the wandering one falls
// until it lands on rock. And the strike box of either pool: a short melee
// box that hits once, shoves its targets and slows them.
#include "shell/form1.h"
#include "shots/behaviour_table.h"
#include "shots/behaviours/hit_targets.h"
#include "shots/shot_kinds.h"

namespace vemi {

namespace {

// --- Phantoms ---

// Placed anew every frame: MaxSpeed is the bearing from the gaze, Accel the
// distance from the player's corner, Heading the drift direction relative
// to the bearing and Speed the drift per frame; Damage counts the frames.
// The bearing takes the whole part of the angle, the drift the nearest.
void StepPhantomOrbit(Form1& game, ShotContext& ctx) {
    Shot& s = ctx.shot;
    s.Damage = s.Damage + 1;
    const Long n = s.Damage;
    const Creature& p = game.Player;
    const double sum = static_cast<double>(s.MaxSpeed) + p.GazeAngle + 360;
    const Long bearing = Mod(FloorToLong(sum), 360);
    const Long drift = Mod(ToLong(sum + s.Heading), 360);
    const double drifted = static_cast<double>(s.Speed) * n;
    s.X = s.Accel * game.CosDeg(bearing) + p.X + drifted * game.CosDeg(drift);
    s.Y = s.Accel * game.SinDeg(bearing) + p.Y + drifted * game.SinDeg(drift);
    game.AddShotOccluder(s);
}

void StepPhantomDrift(Form1& game, ShotContext& ctx) {
    Shot& s = ctx.shot;
    game.MoveAlongHeading(s);
    game.AccelerateToMax(s);
    game.AddShotOccluder(s);
}

// Lands for good when a wall cell lies under its bottom edge, in its own
// column or the next; only a cell of exactly wall stops it.
void StepPhantomWander(Form1& game, ShotContext& ctx) {
    Shot& s = ctx.shot;
    game.MoveAlongHeading(s);
    game.AccelerateToMax(s);
    const Long cell = game.CellSize;
    const Long c0 = game.ClampLongToRange(IntDiv(ToLong(s.X), cell), 0, game.MapWidth[0] - 1);
    const Long c1 = game.ClampLongToRange(IntDiv(ToLong(s.X), cell) + 1, 0, game.MapWidth[0] - 1);
    const Long row = game.ClampLongToRange(IntDiv(ToLong(s.Y + s.Size), cell), 0, game.MapHeight[0] - 1);
    if (game.Map.Get(0, c1, row) == MapTile::Wall || game.Map.Get(0, c0, row) == MapTile::Wall) {
        s.Speed = 0;
        s.MaxSpeed = 0;
        s.Y = static_cast<double>(cell) * IntDiv(ToLong(s.Y), cell);
    }
    game.AddShotOccluder(s);
}

// --- Strike box ---

// One lower speed boost, for 100 frames more.
void Slow(Form1& game, Creature& target) {
    double level = target.Status.Level[SpeedMod] - 1;
    target.Status.Level[SpeedMod] = ToLong(game.Clamp(level, 9, -9));
    double timer = target.Status.Timer[SpeedMod] + 100;
    target.Status.Timer[SpeedMod] = ToLong(game.Clamp(timer, 4999, 0));
}

void Shove(Form1& game, const Shot& s, Creature& target) {
    target.VX = 2 * game.CosDeg(s.Heading);
    target.VY = 0;
    target.MoveState = Falling;
}

// The straight move re-derives heading and speed, so a box that does not
// move points right.
void StrikeFlight(Form1& game, ShotContext& ctx) { game.GravityArc(ctx.shot, 0, ctx.startX, ctx.startY); }

// Every monster it overlaps is struck, then the box is gone. A struck
// monster drops its input and wind-up and thinks a full interval later,
// also when the hit killed it.
void StepPlayerStrike(Form1& game, ShotContext& ctx) {
    Shot& s = ctx.shot;
    StrikeFlight(game, ctx);
    hit_targets::ForEachMonsterHit(game, s, [&](Long m, Creature& target) {
        s.State = ShotFree;
        Shove(game, s, target);
        double damage = s.Damage;
        game.DamageMonster(m, damage, 5);
        target.ThinkCounter = -game.SpeciesTable.at(static_cast<size_t>(target.SpeciesId)).ThinkInterval;
        target.Pad.X = 0;
        target.Charge = 0;
        target.Pad.Buttons[DecideAttack] = 0;
        target.Pad.Buttons[CancelJump] = 0;
        Slow(game, target);
    });
}

void StepHostileStrike(Form1& game, ShotContext& ctx) {
    Shot& s = ctx.shot;
    StrikeFlight(game, ctx);
    if (!hit_targets::TouchesPlayer(game, s)) return;
    s.State = ShotFree;
    Creature& p = game.Player;
    Shove(game, s, p);
    double damage = s.Damage;
    game.DamagePlayer(damage, 5);
    Slow(game, p);
}

constexpr ShotBehaviourRow kRows[] = {
    {kShotPhantomOrbit, nullptr, StepPhantomOrbit},
    {kShotSlowStrike, StepPlayerStrike, StepHostileStrike},
    {kShotPhantomDrift, nullptr, StepPhantomDrift},
    {kShotPhantomWander, nullptr, StepPhantomWander},
};

}  // namespace

std::span<const ShotBehaviourRow> PhantomAndStrikeRows() { return kRows; }

}  // namespace vemi
