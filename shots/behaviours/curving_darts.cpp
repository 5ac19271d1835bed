// The dart turret's child, in both pools: it leaves in a random direction,
// accelerates, bends toward straight down, pierces and shoves whatever it
// touches away from itself.
#include "shell/form1.h"
#include "shots/behaviour_table.h"
#include "shots/behaviours/hit_targets.h"
#include "shots/shot_kinds.h"

namespace vemi {

namespace {

using hit_targets::CentreX;
using hit_targets::CentreY;

// A dart always bends toward 90 degrees, whatever its TargetHeading; a wall
// halves it and takes its acceleration for good.
void DartFlight(Form1& game, Shot& s) {
    game.MoveAlongHeading(s);
    game.AccelerateToMax(s);
    double down = 90;
    s.Heading = ToSingle(game.TurnToward(s.Heading, down, s.TurnStep));
    if (game.ShotWallProbe(s)) {
        s.Speed = ToSingle(s.Speed / 2.0);
        s.Accel = 0;
    }
    game.AddShotOccluder(s);
}

// The push replaces the target's velocity: 16 px away from the dart's
// centre, held to 12; pushed upward, the target falls.
void DartShove(Form1& game, const Shot& s, Creature& target) {
    const double away = game.AngleTo(CentreX(target), CentreY(target), CentreX(s), CentreY(s));
    target.VX = 16 * game.CosDeg(away);
    target.VY = 16 * game.SinDeg(away);
    game.ClampVelocity12(target);
    if (target.VY < 0) target.MoveState = Falling;
}

// No hurt frames: a target that stays in the dart is hit every frame.
void StepPlayerDart(Form1& game, ShotContext& ctx) {
    Shot& s = ctx.shot;
    DartFlight(game, s);
    hit_targets::ForEachMonsterHit(game, s, [&](Long m, Creature& target) {
        double damage = s.Damage;
        game.DamageMonster(m, damage, 0);
        DartShove(game, s, target);
        game.InflictMonsterStatus(m, s.Kind);
    });
}

void StepHostileDart(Form1& game, ShotContext& ctx) {
    Shot& s = ctx.shot;
    DartFlight(game, s);
    if (!hit_targets::TouchesPlayer(game, s)) return;
    double damage = s.Damage;
    game.DamagePlayer(damage, 0);
    DartShove(game, s, game.Player);
    game.InflictPlayerStatus(s.Kind);
}

constexpr ShotBehaviourRow kRows[] = {
    {kShotCurvingDart, StepPlayerDart, StepHostileDart},
};

}  // namespace

std::span<const ShotBehaviourRow> CurvingDartRows() { return kRows; }

}  // namespace vemi
