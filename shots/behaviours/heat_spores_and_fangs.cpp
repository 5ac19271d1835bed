// Weapon shots of the player pool that pierce or shed: the heat shots fly
// straight through monsters and wear out or slow down in rock; the spore
// storm drifts after the player or a monster and sheds a spore every frame;
// its spores fly back, then forward, and push what they hit; the fangs of a
// fang ring fly out backwards, turn and leave.
#include "shell/form1.h"
#include "shots/behaviour_table.h"
#include "shots/behaviours/hit_targets.h"
#include "shots/shot_kinds.h"

namespace vemi {

namespace {

// --- Heat shots ---

struct HeatRule {
    Long wallLifeCost;  // extra Life lost in every frame inside rock
    Long stun;
};

// Rock slows the shot but never stops it.
void HeatFlight(Form1& game, ShotContext& ctx, const HeatRule& rule) {
    Shot& s = ctx.shot;
    game.MoveAlongHeading(s);
    if (game.ShotWallProbe(s)) {
        s.Life = s.Life - rule.wallLifeCost;
        s.Speed = ToSingle(s.Speed / 1.1);
    }
    game.AddShotOccluder(s);
    hit_targets::ForEachMonsterHit(game, s, [&](Long m, Creature&) {
        double damage = s.Damage;
        game.DamageMonster(m, damage, rule.stun);
        game.InflictMonsterStatus(m, s.Kind);
    });
}

void StepHeatShot(Form1& game, ShotContext& ctx) { HeatFlight(game, ctx, {.wallLifeCost = 5, .stun = 10}); }

void StepBigHeatShot(Form1& game, ShotContext& ctx) { HeatFlight(game, ctx, {.wallLifeCost = 0, .stun = 2}); }

// --- Spore storm and its spores ---

// The storm's exact launch speed from a thrown storm item.
constexpr Single kChaseSpeed = 3.0f;

// A thrown storm chases monsters; any other storm keeps to the player. The
// heading is seen from the storm's top-left corner to the target's.
void StepSporeStorm(Form1& game, ShotContext& ctx) {
    Shot& s = ctx.shot;
    game.MoveAlongHeading(s);
    double targetX = game.Player.X;
    double targetY = game.Player.Y;
    if (s.Speed == kChaseSpeed) {
        const Creature& target = hit_targets::ChaseNearestMonster(game, s);
        targetX = target.X;
        targetY = target.Y;
    }
    double aim = game.AngleTo(targetX, targetY, s.X, s.Y);
    s.Heading = ToSingle(game.TurnToward(s.Heading, aim, 10));
    // Five spores a turn of the pattern, 72 degrees apart, the pattern
    // turning 2 degrees a frame.
    const Long heading = Mod(Mod(s.Life, 180) * 2 + Mod(s.Life, 5) * 72, 360);
    game.SpawnShot({.side = SidePlayer,
                    .centreX = s.X + 4,
                    .centreY = s.Y + 4,
                    .behaviour = kShotStormSpore,
                    .blockHalf = 0.4f,
                    .size = 8,
                    .heading = static_cast<double>(heading),
                    .damage = 3,
                    .speed = -6,
                    .maxSpeed = 8,
                    .accel = 0.3f,
                    .life = 70,
                    .hitHalf = 3,
                    .kind = 1});
    game.PlaySound("housi");
    game.AddShotOccluder(s);
}

// Spent by its first hit, yet every monster it overlaps in that frame is
// hit and pushed along its travel (against its heading while it flies
// backwards).
void StepStormSpore(Form1& game, ShotContext& ctx) {
    Shot& s = ctx.shot;
    game.MoveAlongHeading(s);
    if (s.Life >= 20) {
        game.AccelerateToMax(s);
    } else {
        s.Speed = ToSingle(s.Speed / 1.2);
    }
    if (game.ShotWallProbe(s)) {
        s.Speed = ToSingle(s.Speed / 2.0);
    } else {
        game.AddShotOccluder(s);
    }
    hit_targets::ForEachMonsterHit(game, s, [&](Long m, Creature& target) {
        s.State = ShotFree;
        double damage = s.Damage;
        game.DamageMonster(m, damage, 0);
        game.InflictMonsterStatus(m, s.Kind);
        double vx = target.VX + s.Speed * game.CosDeg(s.Heading);
        target.VX = game.Clamp(vx, 12, -12);
        double vy = target.VY + s.Speed * game.SinDeg(s.Heading);
        target.VY = game.Clamp(vy, 12, -12);
        target.MoveState = Falling;
    });
}

// --- Fang ring ---

// Out backwards to a standstill while turning toward the tangent, a swing
// back at Life 100, away at up to 6 px per frame from Life 30. No wall
// stops it.
void StepFangRing(Form1& game, ShotContext& ctx) {
    Shot& s = ctx.shot;
    game.MoveAlongHeading(s);
    game.AccelerateToMax(s);
    if (s.Life == 30) s.MaxSpeed = 6;
    if (s.Life == 100) {
        s.TargetHeading = Mod(ToLong(s.TargetHeading + 300), 360);
        s.TurnStep = 5;
    }
    game.TurnTowardTarget(s);
    game.AddShotOccluder(s);
    hit_targets::ForEachMonsterHit(game, s, [&](Long m, Creature&) {
        double damage = s.Damage;
        game.DamageMonster(m, damage, 50);
        game.InflictMonsterStatus(m, s.Kind);
    });
}

constexpr ShotBehaviourRow kRows[] = {
    {kShotHeatShot, StepHeatShot, nullptr},     {kShotBigHeatShot, StepBigHeatShot, nullptr},
    {kShotSporeStorm, StepSporeStorm, nullptr}, {kShotStormSpore, StepStormSpore, nullptr},
    {kShotFangRing, StepFangRing, nullptr},
};

}  // namespace

std::span<const ShotBehaviourRow> HeatSporeAndFangRows() { return kRows; }

}  // namespace vemi
