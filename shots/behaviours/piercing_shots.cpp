// Projectiles with hit rules of their own, in both pools: the piercing bolt
// flies through what it hits and slows with each hit; the eraser wave
// passes through walls, knocks back what it hits and wipes out the other
// pool's shots; the growing orb stops at each hit, hits harder and burns
// its life down; the web fang goes through walls and is spent on its first
// hit.
#include <algorithm>

#include "shell/form1.h"
#include "shots/behaviour_table.h"
#include "shots/behaviours/hit_targets.h"
#include "shots/shot_kinds.h"

namespace vemi {

namespace {

// --- Piercing bolt ---

void PiercingBoltFlight(Form1& game, Shot& s) {
    game.MoveAlongHeading(s);
    game.AccelerateToMax(s);
    if (game.ShotWallProbe(s)) {
        s.Speed = ToSingle(s.Speed / 2.0);
        s.Life = s.Life - 1;
    } else {
        game.AddShotOccluder(s);
    }
}

void StepPlayerPiercingBolt(Form1& game, ShotContext& ctx) {
    Shot& s = ctx.shot;
    PiercingBoltFlight(game, s);
    hit_targets::ForEachMonsterHit(game, s, [&](Long m, Creature&) {
        s.Speed = ToSingle(s.Speed / 3.0);
        double damage = s.Damage;
        game.DamageMonster(m, damage, 4);
        game.InflictMonsterStatus(m, s.Kind);
    });
}

void StepHostilePiercingBolt(Form1& game, ShotContext& ctx) {
    Shot& s = ctx.shot;
    PiercingBoltFlight(game, s);
    if (!hit_targets::TouchesPlayer(game, s)) return;
    double damage = s.Damage;
    game.DamagePlayer(damage, 4);
    s.Speed = ToSingle(s.Speed / 3.0);
    game.InflictPlayerStatus(s.Kind);
}

// --- Eraser wave ---

// Walls do nothing to the wave; it only casts no shadow inside them.
void EraserWaveFlight(Form1& game, Shot& s) {
    game.MoveAlongHeading(s);
    game.AccelerateToMax(s);
    if (!game.ShotWallProbe(s)) game.AddShotOccluder(s);
}

// Knocked back against the wave's heading, which is its actual travel while
// its speed is negative, and made to fall.
void EraserKnockBack(Form1& game, const Shot& s, Creature& target) {
    target.VX = target.VX - 10 * game.CosDeg(s.Heading);
    target.VY = target.VY - 10 * game.SinDeg(s.Heading);
    game.ClampVelocity12(target);
    target.MoveState = Falling;
}

// Frees every shot of the other pool, whatever it is, whose box the wave's
// hit square touches. The range is the pool's as last computed.
void EraseShots(Form1& game, const Shot& wave, std::vector<Shot>& other, Long first, Long last) {
    const Long from = std::max<Long>(first, 0);
    const Long to = std::min<Long>(last, kShotPoolSize - 1);
    // The wave lies in the other pool, so freeing victims leaves it as it is.
    const double cx = wave.X + wave.Size / 2.0;
    const double cy = wave.Y + wave.Size / 2.0;
    const double h = wave.HitHalf;
    auto erase = [&](Long k) {
        Shot& victim = other[static_cast<size_t>(k)];
        if (victim.State <= 0) return;
        const double x = victim.X;
        const double y = victim.Y;
        const double size = victim.Size;
        // The hit square's test, as HitSquareTouches makes it.
        if (x + size > cx - h && cx + h > x && y + size > cy - h && cy + h > y) victim.State = ShotFree;
    };
    if (game.GatherShotsNear(wave, other)) {
        game.OtherShotBins.VisitMarked(from, to, erase);
        return;
    }
    for (Long k = from; k <= to; ++k) erase(k);
}

void StepPlayerEraserWave(Form1& game, ShotContext& ctx) {
    Shot& s = ctx.shot;
    EraserWaveFlight(game, s);
    hit_targets::ForEachMonsterHit(game, s, [&](Long m, Creature& target) {
        double damage = s.Damage;
        game.DamageMonster(m, damage, 4);
        game.InflictMonsterStatus(m, s.Kind);
        EraserKnockBack(game, s, target);
    });
    EraseShots(game, s, game.HostileShots, game.HostileShotFirst, game.HostileShotLast);
}

void StepHostileEraserWave(Form1& game, ShotContext& ctx) {
    Shot& s = ctx.shot;
    EraserWaveFlight(game, s);
    if (hit_targets::TouchesPlayer(game, s)) {
        double damage = s.Damage;
        game.DamagePlayer(damage, 4);
        EraserKnockBack(game, s, game.Player);
        game.InflictPlayerStatus(s.Kind);
    }
    EraseShots(game, s, game.PlayerShots, game.PlayerShotFirst, game.PlayerShotLast);
}

// --- Growing orb ---

void GrowingOrbFlight(Form1& game, Shot& s) {
    game.MoveAlongHeading(s);
    game.AccelerateToMax(s);
    if (game.ShotWallProbe(s)) {
        s.Speed = 0;
        s.Life = s.Life - 1;
    }
    game.AddShotOccluder(s);
}

// Each hit makes the orb stronger, halves what is left of its life, shrinks
// its shadow and stops it; a later target of the same frame takes the
// grown damage.
void GrowingOrbGrows(Shot& s) {
    s.Damage = s.Damage + 1;
    s.Life = ToLong(s.Life / 2.0);
    if (s.BlockHalf > 1) s.BlockHalf = ToSingle(s.BlockHalf / 1.1);
    s.Speed = 0;
}

void StepPlayerGrowingOrb(Form1& game, ShotContext& ctx) {
    Shot& s = ctx.shot;
    GrowingOrbFlight(game, s);
    hit_targets::ForEachMonsterHit(game, s, [&](Long m, Creature&) {
        double damage = s.Damage;
        game.DamageMonster(m, damage, 3);
        game.InflictMonsterStatus(m, s.Kind);
        GrowingOrbGrows(s);
    });
}

void StepHostileGrowingOrb(Form1& game, ShotContext& ctx) {
    Shot& s = ctx.shot;
    GrowingOrbFlight(game, s);
    if (!hit_targets::TouchesPlayer(game, s)) return;
    double damage = s.Damage;
    game.DamagePlayer(damage, 3);
    GrowingOrbGrows(s);
    game.InflictPlayerStatus(s.Kind);
}

// --- Web fang ---

// Slow, through walls, no acceleration.
void WebFangFlight(Form1& game, Shot& s) {
    game.MoveAlongHeading(s);
    game.AddShotOccluder(s);
}

// Spent by its first hit, yet every monster it overlaps in that frame is
// hit.
void StepPlayerWebFang(Form1& game, ShotContext& ctx) {
    Shot& s = ctx.shot;
    WebFangFlight(game, s);
    hit_targets::ForEachMonsterHit(game, s, [&](Long m, Creature&) {
        double damage = s.Damage;
        game.DamageMonster(m, damage, 0);
        game.InflictMonsterStatus(m, s.Kind);
        s.State = ShotFree;
    });
}

void StepHostileWebFang(Form1& game, ShotContext& ctx) {
    Shot& s = ctx.shot;
    WebFangFlight(game, s);
    if (!hit_targets::TouchesPlayer(game, s)) return;
    double damage = s.Damage;
    game.DamagePlayer(damage, 0);
    s.State = ShotFree;
    game.InflictPlayerStatus(s.Kind);
}

constexpr ShotBehaviourRow kRows[] = {
    {kShotPiercingBolt, StepPlayerPiercingBolt, StepHostilePiercingBolt},
    {kShotEraserWave, StepPlayerEraserWave, StepHostileEraserWave},
    {kShotGrowingOrb, StepPlayerGrowingOrb, StepHostileGrowingOrb},
    {kShotWebFang, StepPlayerWebFang, StepHostileWebFang},
};

}  // namespace

std::span<const ShotBehaviourRow> PiercingShotRows() { return kRows; }

}  // namespace vemi
