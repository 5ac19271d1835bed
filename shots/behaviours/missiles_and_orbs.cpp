// Two piercing projectiles, in both pools: the curving missile accelerates,
// bends toward a fixed heading, hurts by its speed and pushes along its
// flight; the ring orb flies straight while accelerating and fires a ring
// of five bolts every 15 frames of its life.
#include "shell/form1.h"
#include "shots/behaviour_table.h"
#include "shots/behaviours/hit_targets.h"
#include "shots/shot_kinds.h"

namespace vemi {

namespace {

using hit_targets::CentreX;
using hit_targets::CentreY;

// --- Curving missile ---

// Every frame in a wall halves what is left of its life.
void MissileFlight(Form1& game, const ShotContext& ctx) {
    Shot& s = ctx.shot;
    game.MoveAlongHeading(s);
    game.AccelerateToMax(s);
    game.TurnTowardTarget(s);
    if (game.ShotWallProbe(s)) {
        s.Life = ToLong(s.Life / 2.0);
        if (ctx.Hostile()) game.UpdateHostileShotRange();
    }
    game.AddShotOccluder(s);
}

// The faster it flies, forwards or backwards, the harder it hits.
double MissileDamage(const Shot& s) { return std::fabs(s.Speed + 1.0) / s.MaxSpeed * s.Damage; }

void MissilePush(Form1& game, const Shot& s, Creature& target) {
    target.VX = target.VX + s.Speed * game.CosDeg(s.Heading);
    target.VY = target.VY + s.Speed * game.SinDeg(s.Heading);
    game.ClampVelocity12(target);
}

// No stun: a monster that stays inside is hit and pushed every frame. It
// falls only when pushed upward.
void StepPlayerMissile(Form1& game, ShotContext& ctx) {
    Shot& s = ctx.shot;
    MissileFlight(game, ctx);
    hit_targets::ForEachMonsterHit(game, s, [&](Long m, Creature& target) {
        double damage = MissileDamage(s);
        game.DamageMonster(m, damage, 0);
        MissilePush(game, s, target);
        if (target.VY < 0) target.MoveState = Falling;
        game.InflictMonsterStatus(m, s.Kind);
    });
}

// The player falls from every hit, whichever way he is pushed.
void StepHostileMissile(Form1& game, ShotContext& ctx) {
    Shot& s = ctx.shot;
    MissileFlight(game, ctx);
    if (!hit_targets::TouchesPlayer(game, s)) return;
    double damage = MissileDamage(s);
    game.DamagePlayer(damage, 10);
    MissilePush(game, s, game.Player);
    game.Player.MoveState = Falling;
    game.InflictPlayerStatus(s.Kind);
}

// --- Ring orb ---

// Five bolts of half the orb's damage, the ring turning 12 degrees every 15
// frames of play. The pool's range is not refreshed: a monster's bolts that
// land beyond its pool's range wait there until something refreshes it.
void FireRing(Form1& game, const ShotContext& ctx) {
    const Shot& s = ctx.shot;
    const Long phase = hit_targets::RingPhase(game, 15, 6, 12);
    for (Long i = 0; i < 5; ++i) {
        game.SpawnShot({.side = hit_targets::ChildSide(ctx, hit_targets::Gloves::Not),
                        .centreX = CentreX(s),
                        .centreY = CentreY(s),
                        .behaviour = kShotBolt,
                        .blockHalf = 4,
                        .size = 16,
                        .heading = static_cast<double>(WholeDegrees(72 * i + phase)),
                        .damage = IntDiv(s.Damage, 2),
                        .speed = 1,
                        .maxSpeed = 9,
                        .accel = 1,
                        .life = 50,
                        .frameDelay = 1,
                        .lastFrame = 2,
                        .hitHalf = 6,
                        .kind = 5});
    }
    game.PlaySound("shoot1");
}

// A wall halves its speed and what is left of its life, before the ring
// test of the same frame.
void OrbFlight(Form1& game, Shot& s) {
    game.MoveAlongHeading(s);
    game.AccelerateToMax(s);
    game.AddShotOccluder(s);
    if (game.ShotWallProbe(s)) {
        s.Speed = ToSingle(s.Speed / 2.0);
        s.Life = ToLong(s.Life / 2.0);
    }
}

// Fires at any speed whenever its Life is a multiple of 15, Life 0 included.
void StepPlayerRingOrb(Form1& game, ShotContext& ctx) {
    Shot& s = ctx.shot;
    OrbFlight(game, s);
    hit_targets::ForEachMonsterHit(game, s, [&](Long m, Creature&) {
        double damage = s.Damage;
        game.DamageMonster(m, damage, 10);
        game.InflictMonsterStatus(m, s.Kind);
    });
    if (Mod(s.Life, 15) == 0) FireRing(game, ctx);
}

void StepHostileRingOrb(Form1& game, ShotContext& ctx) {
    Shot& s = ctx.shot;
    OrbFlight(game, s);
    if (hit_targets::TouchesPlayer(game, s)) {
        double damage = s.Damage;
        game.DamagePlayer(damage, 10);
        game.InflictPlayerStatus(s.Kind);
    }
    if (Mod(s.Life, 15) == 0) FireRing(game, ctx);
}

constexpr ShotBehaviourRow kRows[] = {
    {kShotCurvingMissile, StepPlayerMissile, StepHostileMissile},
    {kShotRingOrb, StepPlayerRingOrb, StepHostileRingOrb},
};

}  // namespace

std::span<const ShotBehaviourRow> MissileAndOrbRows() { return kRows; }

}  // namespace vemi
