// The turrets of a turret attack's last phase, in both pools, and the
// triple turrets one of them splits into. A turret drifts until it comes to
// rest, hurts whatever it touches and, at rest, fires at fixed values of
// its remaining Life; it passes through walls.
#include "shell/form1.h"
#include "shots/behaviour_table.h"
#include "shots/behaviours/hit_targets.h"
#include "shots/shot_kinds.h"

namespace vemi {

namespace {

using hit_targets::CentreX;
using hit_targets::CentreY;
using hit_targets::Gloves;

// Children of a player's turret get the gloves' bonus again, generation
// after generation.
Long Side(const ShotContext& ctx) { return hit_targets::ChildSide(ctx, Gloves::Again); }

// Two triple turrets thrown up and outward to either side, each turning its
// volleys its own random way; the split turret then frees itself, even when
// the pool had no room for them.
void SplitVolley(Form1& game, const ShotContext& ctx) {
    Shot& s = ctx.shot;
    const double rSpread = game.NextRandom();
    const double spread = IntFloor(rSpread * 50) + 10;
    for (Long i = 0; i < 2; ++i) {
        const double r = game.NextRandom();
        game.SpawnShot({.side = Side(ctx),
                        .centreX = CentreX(s),
                        .centreY = CentreY(s),
                        .behaviour = kShotTriTurret,
                        .size = 32,
                        .heading = static_cast<double>(WholeDegrees((2 * i - 1) * spread + 450)),
                        .turnStep = ToSingle(2 * IntFloor(2 * r) - 1),
                        .damage = 50,
                        .speed = -10,
                        .maxSpeed = 0,
                        .accel = 0.5f,
                        .life = 175,
                        .frameDelay = 1,
                        .lastFrame = 2,
                        .hitHalf = 10,
                        .kind = 6});
    }
    s.State = ShotFree;
}

// Three bolts 120 degrees apart; successive volleys turn 15 degrees in the
// turret's sense with the play time.
void TriVolley(Form1& game, const ShotContext& ctx) {
    const Shot& s = ctx.shot;
    const Long phase = hit_targets::RingPhase(game, 7, 8, 15);
    for (Long i = 0; i < 3; ++i) {
        game.SpawnShot(
            {.side = Side(ctx),
             .centreX = CentreX(s),
             .centreY = CentreY(s),
             .behaviour = kShotBolt,
             .size = 8,
             .heading = static_cast<double>(WholeDegrees(120 * i + static_cast<double>(s.TurnStep) * phase + 360)),
             .damage = 50,
             .speed = 0,
             .maxSpeed = 8,
             .accel = 0.5f,
             .life = 80,
             .frameDelay = 1,
             .lastFrame = 2,
             .hitHalf = 3,
             .kind = 11});
    }
}

// Eighteen bolts that fly outward backwards, the one opposite the aim
// straight at the target: the player, or for a player's turret whatever
// record the monster range starts at, alive or not.
void BurstVolley(Form1& game, const ShotContext& ctx) {
    const Shot& s = ctx.shot;
    const Creature& target = ctx.Hostile() ? game.Player : game.Monsters.at(static_cast<size_t>(game.MonsterFirst));
    const double aim = game.AngleTo(CentreX(target), CentreY(target), CentreX(s), CentreY(s));
    for (Long i = 0; i < 18; ++i) {
        game.SpawnShot({.side = Side(ctx),
                        .centreX = CentreX(s),
                        .centreY = CentreY(s),
                        .behaviour = kShotBolt,
                        .size = 32,
                        .heading = static_cast<double>(WholeDegrees(20 * i + aim)),
                        .damage = 40,
                        .speed = -12,
                        .maxSpeed = -2,
                        .accel = 0.4f,
                        .life = 120,
                        .frameDelay = 1,
                        .lastFrame = 2,
                        .hitHalf = 10,
                        .kind = 13});
    }
}

// Three to eight missiles evenly spread from a random start, all curving a
// quarter turn the same way; seven draws per volley set what they share.
void MissileVolley(Form1& game, const ShotContext& ctx) {
    const Shot& s = ctx.shot;
    const double rBase = game.NextRandom();
    const double rSense = game.NextRandom();
    const double rTurn = game.NextRandom();
    const double rAccel1 = game.NextRandom();
    const double rAccel2 = game.NextRandom();
    const double rCount = game.NextRandom();
    const double rSpeed = game.NextRandom();
    const double base = rBase * 360;
    const double sense = 2 * IntFloor(2 * rSense) - 1;
    const double turn = 2 * rTurn + 0.5;
    const double acc = rAccel1 * rAccel2 * 0.3 + 0.01;
    const Long n = FloorToLong(rCount * 6);
    const double v = rSpeed * 18 - 9;
    const double step = 360.0 / (n + 3);
    for (Long i = 0; i < n + 3; ++i) {
        const Long heading = WholeDegrees(i * step + base);
        const Long target = WholeDegrees(i * step + base + 360 + 90 * sense);
        game.SpawnShot({.side = Side(ctx),
                        .centreX = CentreX(s),
                        .centreY = CentreY(s),
                        .behaviour = kShotCurvingMissile,
                        .blockHalf = 8,
                        .size = 16,
                        .heading = static_cast<double>(heading),
                        .turnStep = ToSingle(turn),
                        .targetHeading = static_cast<Single>(target),
                        .damage = 40,
                        .speed = ToSingle(-v),
                        .maxSpeed = 7,
                        .accel = ToSingle(acc + 0.01),
                        .life = 200,
                        .frameDelay = 1,
                        .lastFrame = 2,
                        .hitHalf = 6,
                        .kind = 23});
    }
}

bool SplitFires(Long life) { return Mod(life, 14) == 0; }
bool TriFires(Long life) { return Mod(life, 7) == 0; }
// Two bursts of three volleys: Life 159, 156, 153 and 117, 114, 111.
bool BurstFires(Long life) { return Mod(life, 3) == 0 && ((150 < life && life < 160) || (110 < life && life < 120)); }
bool MissileFires(Long life) { return Mod(life, 45) == 0; }

struct Turret {
    Long behaviour;
    bool (*fires)(Long life);
    void (*volley)(Form1& game, const ShotContext& ctx);
};

constexpr Turret kTurrets[] = {
    {kShotSplitTurret, SplitFires, SplitVolley},
    {kShotTriTurret, TriFires, TriVolley},
    {kShotBurstTurret, BurstFires, BurstVolley},
    {kShotMissileTurret, MissileFires, MissileVolley},
};

const Turret& TurretOf(Long behaviour) {
    for (const Turret& t : kTurrets)
        if (t.behaviour == behaviour) return t;
    return kTurrets[0];
}

void StepTurret(Form1& game, ShotContext& ctx) {
    Shot& s = ctx.shot;
    const Turret& turret = TurretOf(s.Behaviour);
    game.MoveAlongHeading(s);
    game.AccelerateToMax(s);
    game.AddShotOccluder(s);
    if (ctx.Hostile()) {
        if (hit_targets::TouchesPlayer(game, s)) {
            double damage = s.Damage;
            game.DamagePlayer(damage, 10);
            game.InflictPlayerStatus(s.Kind);
        }
    } else {
        hit_targets::ForEachMonsterHit(game, s, [&](Long m, Creature&) {
            double damage = s.Damage;
            game.DamageMonster(m, damage, 10);
            game.InflictMonsterStatus(m, s.Kind);
        });
    }
    if (!(s.Speed == 0 && turret.fires(s.Life))) return;
    turret.volley(game, ctx);
    game.PlaySound("shoot1");
    if (ctx.Hostile()) game.UpdateHostileShotRange();
}

constexpr ShotBehaviourRow kRows[] = {
    {kShotSplitTurret, StepTurret, StepTurret},
    {kShotTriTurret, StepTurret, StepTurret},
    {kShotBurstTurret, StepTurret, StepTurret},
    {kShotMissileTurret, StepTurret, StepTurret},
};

}  // namespace

std::span<const ShotBehaviourRow> SplitTurretRows() { return kRows; }

}  // namespace vemi
