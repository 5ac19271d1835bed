// The turrets a turret attack plants, in both pools: they stand where they
// were planted, hurt whatever touches them and, at rest, fire a volley of
// bolts, claws or darts from their centre whenever their remaining Life is
// a multiple of their period (Life 0 included, so the last frame fires).
#include "shell/form1.h"
#include "shots/behaviour_table.h"
#include "shots/behaviours/hit_targets.h"
#include "shots/shot_kinds.h"

namespace vemi {

namespace {

using hit_targets::CentreX;
using hit_targets::CentreY;
using hit_targets::ChildSide;
using hit_targets::Gloves;
using hit_targets::RingPhase;

using Volley = void (*)(Form1& game, const ShotContext& ctx);

struct Turret {
    Long behaviour;
    Long period;
    // The dart turret's touch hurts by a fixed 6 with no hurt frames; the
    // others by their Damage with 10.
    bool fixedTouch;
    Volley volley;
};

// A ring of five bolts turning 12 degrees every 15 frames of play.
void RingVolley(Form1& game, const ShotContext& ctx) {
    const Shot& s = ctx.shot;
    const Long phase = RingPhase(game, 15, 6, 12);
    for (Long i = 0; i < 5; ++i) {
        game.SpawnShot({.side = ChildSide(ctx, Gloves::Not),
                        .centreX = CentreX(s),
                        .centreY = CentreY(s),
                        .behaviour = kShotBolt,
                        .blockHalf = 2,
                        .size = 8,
                        .heading = static_cast<double>(Mod(72 * i + phase, 360)),
                        .damage = 40,
                        .speed = 1,
                        .maxSpeed = 9,
                        .accel = 1,
                        .life = 50,
                        .frameDelay = 1,
                        .lastFrame = 2,
                        .hitHalf = 3,
                        .kind = 11});
    }
}

// Eight bolts, one of them at the target: the player, or for a player's
// turret whatever record the monster range starts at, alive or not.
void AimedVolley(Form1& game, const ShotContext& ctx) {
    const Shot& s = ctx.shot;
    const Creature& target = ctx.Hostile() ? game.Player : game.Monsters.at(static_cast<size_t>(game.MonsterFirst));
    const double aim = game.AngleTo(CentreX(target), CentreY(target), CentreX(s), CentreY(s));
    for (Long i = 0; i < 8; ++i) {
        game.SpawnShot({.side = ChildSide(ctx, Gloves::Not),
                        .centreX = CentreX(s),
                        .centreY = CentreY(s),
                        .behaviour = kShotBolt,
                        .blockHalf = 8,
                        .size = 16,
                        .heading = static_cast<double>(WholeDegrees(45 * i + aim)),
                        .damage = 30,
                        .speed = 0,
                        .maxSpeed = 10,
                        .accel = 1,
                        .life = 70,
                        .frameDelay = 1,
                        .lastFrame = 2,
                        .hitHalf = 7,
                        .kind = 22});
    }
}

// Eight claws from a random start, all swirling a quarter turn the same
// way with one turn rate and one acceleration per volley.
void ClawVolley(Form1& game, const ShotContext& ctx) {
    const Shot& s = ctx.shot;
    const double r1 = game.NextRandom();
    const double r2 = game.NextRandom();
    const double r3 = game.NextRandom();
    const double r4 = game.NextRandom();
    const double start = 360 * r1;
    const double sense = 2 * IntFloor(2 * r2) - 1;
    const Single turn = ToSingle(2 * r3 + 0.5);
    const Single accel = ToSingle(0.5 * r4 + 0.3);
    for (Long i = 0; i < 8; ++i) {
        const Long heading = WholeDegrees(45 * i + start);
        const Long target = WholeDegrees(45 * i + start + 360 + 90 * sense);
        game.SpawnShot({.side = ChildSide(ctx, Gloves::Not),
                        .centreX = CentreX(s),
                        .centreY = CentreY(s),
                        .behaviour = kShotCurvingClaw,
                        .blockHalf = 8,
                        .size = 16,
                        .heading = static_cast<double>(heading),
                        .turnStep = turn,
                        .targetHeading = static_cast<Single>(target),
                        .damage = 30,
                        .speed = 1,
                        .maxSpeed = 7,
                        .accel = accel,
                        .life = 150,
                        .frameDelay = 1,
                        .lastFrame = 2,
                        .hitHalf = 6,
                        .kind = 23});
    }
}

// Two darts, each with its own four draws: heading, speed, top speed and
// acceleration.
void DartVolley(Form1& game, const ShotContext& ctx) {
    const Shot& s = ctx.shot;
    for (Long i = 0; i < 2; ++i) {
        const double r1 = game.NextRandom();
        const double r2 = game.NextRandom();
        const double r3 = game.NextRandom();
        const double r4 = game.NextRandom();
        game.SpawnShot({.side = ChildSide(ctx, Gloves::Again),
                        .centreX = CentreX(s),
                        .centreY = CentreY(s),
                        .behaviour = kShotCurvingDart,
                        .blockHalf = 8,
                        .size = 16,
                        .heading = 360 * r1,
                        .turnStep = 1,
                        .damage = 6,
                        .speed = ToSingle(3 * r2),
                        .maxSpeed = ToSingle(4 * r3 + 1.5),
                        .accel = ToSingle(r4 + 0.1),
                        .life = 120,
                        .frameDelay = 1,
                        .lastFrame = 2,
                        .hitHalf = 6,
                        .kind = 20});
    }
}

// Six bolts that first fly backwards through eight frames, return through
// the turret and fly on; the ring turns 15 degrees every 14 frames of play.
void HexVolley(Form1& game, const ShotContext& ctx) {
    const Shot& s = ctx.shot;
    const Long phase = RingPhase(game, 14, 4, 15);
    for (Long i = 0; i < 6; ++i) {
        game.SpawnShot({.side = ChildSide(ctx, Gloves::Again),
                        .centreX = CentreX(s),
                        .centreY = CentreY(s),
                        .behaviour = kShotBolt,
                        .blockHalf = 6,
                        .size = 16,
                        .heading = static_cast<double>(Mod(60 * i + phase, 360)),
                        .damage = 45,
                        .speed = -12,
                        .maxSpeed = 8,
                        .accel = 1.5f,
                        .life = 50,
                        .frameDelay = 1,
                        .lastFrame = 2,
                        .hitHalf = 5,
                        .kind = 5});
    }
}

constexpr Turret kTurrets[] = {
    {kShotRingTurret, 15, false, RingVolley}, {kShotAimedTurret, 25, false, AimedVolley},
    {kShotClawTurret, 35, false, ClawVolley}, {kShotDartTurret, 9, true, DartVolley},
    {kShotHexTurret, 14, false, HexVolley},
};

const Turret& TurretOf(Long behaviour) {
    for (const Turret& t : kTurrets)
        if (t.behaviour == behaviour) return t;
    return kTurrets[0];
}

// Motion (a planted turret stays at Speed 0), shadow, touches, volley.
void StepTurret(Form1& game, ShotContext& ctx) {
    Shot& s = ctx.shot;
    const Turret& turret = TurretOf(s.Behaviour);
    game.MoveAlongHeading(s);
    game.AccelerateToMax(s);
    game.AddShotOccluder(s);
    const Long touchFrames = turret.fixedTouch ? 0 : 10;
    auto touchDamage = [&] { return turret.fixedTouch ? 6.0 : static_cast<double>(s.Damage); };
    if (ctx.Hostile()) {
        if (hit_targets::TouchesPlayer(game, s)) {
            double damage = touchDamage();
            game.DamagePlayer(damage, touchFrames);
            game.InflictPlayerStatus(s.Kind);
        }
    } else {
        hit_targets::ForEachMonsterHit(game, s, [&](Long m, Creature&) {
            double damage = touchDamage();
            game.DamageMonster(m, damage, touchFrames);
            game.InflictMonsterStatus(m, s.Kind);
        });
    }
    if (!(s.Speed == 0 && Mod(s.Life, turret.period) == 0)) return;
    turret.volley(game, ctx);
    game.PlaySound("shoot1");
    if (ctx.Hostile()) game.UpdateHostileShotRange();
}

constexpr ShotBehaviourRow kRows[] = {
    {kShotRingTurret, StepTurret, StepTurret}, {kShotAimedTurret, StepTurret, StepTurret},
    {kShotClawTurret, StepTurret, StepTurret}, {kShotDartTurret, StepTurret, StepTurret},
    {kShotHexTurret, StepTurret, StepTurret},
};

}  // namespace

std::span<const ShotBehaviourRow> EmitterTurretRows() { return kRows; }

}  // namespace vemi
