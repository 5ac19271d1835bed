// Item effects of the player pool that stand still or show something: the
// time bomb counts down in red numbers and bursts into shards that hurt
// monsters and the player alike; the power zone feeds experience and
// boosts to whoever stands in it, shown by markers that spread around it;
// the flash bang only lives, while the renderer paints the view white.
#include <string>

#include "platform/surface.h"
#include "shell/form1.h"
#include "shell/profile_caps.h"
#include "shots/behaviour_table.h"
#include "shots/behaviours/hit_targets.h"
#include "shots/parent_record.h"
#include "shots/shot_kinds.h"

namespace vemi {

namespace {

using hit_targets::CentreX;
using hit_targets::CentreY;

// --- Time bomb and its shards ---

// The speeds of a burst's shards and of a shard's sparks: r2 picks a speed
// from base down to base - spread, and the shot speeds up toward a limit
// gain above it.
struct ShardRow {
    double spread;
    double base;
    double gain;
    Single accel;
    Long life;
};
constexpr ShardRow kShard{.spread = 5, .base = -7, .gain = 4, .accel = 1, .life = 150};
constexpr ShardRow kSpark{.spread = 3, .base = -5, .gain = 3, .accel = 0.5f, .life = 3};

// count shards from the parent's centre, each with a random heading, speed
// and damage of half to one and a half times the parent's. The parent is
// read from its copy once it has freed its slot.
void Shards(Form1& game, const ParentRecord& parent, Long count, const ShardRow& row) {
    for (Long k = 0; k < count; ++k) {
        const double r1 = game.NextRandom();
        const double r2 = game.NextRandom();
        const double r3 = game.NextRandom();
        const Shot& p = parent.Get();
        const double speed = -row.spread * r2 + row.base;
        game.SpawnShot({.side = SidePlayerPlain,
                        .centreX = CentreX(p),
                        .centreY = CentreY(p),
                        .behaviour = kShotBombShard,
                        .blockHalf = 7,
                        .size = 16,
                        .heading = r1 * 360,
                        .damage = ToLong((r3 + 0.5) * p.Damage),
                        .speed = ToSingle(speed),
                        .maxSpeed = ToSingle(speed + row.gain),
                        .accel = row.accel,
                        .life = row.life,
                        .frameDelay = 1,
                        .lastFrame = 2,
                        .hitHalf = 7,
                        .kind = 5});
    }
}

// Every 30 frames of its fuse a red number, with "select" until the last,
// which frees the bomb into 60 shards with "bomb". Its touch does 1 damage
// to monsters and the player, also in the frame of the burst.
void StepTimeBomb(Form1& game, ShotContext& ctx) {
    ParentRecord bomb(ctx.shot);
    game.AddShotOccluder(bomb.Get());
    {
        const Shot& s = bomb.Get();
        if (Mod(s.Life, 30) == 0) {
            game.AddPopup(s.X - 20, s.Y - 20 + s.Size / 2.0, static_cast<Long>(Rgb(255, 0, 0)),
                          std::to_string(IntDiv(s.Life, 30)), -2, -2, 0, 0.5, 15, 30, PopupHalfWidth, PopupNone);
            if (s.Life != 0) {
                game.PlaySound("select");
            } else {
                bomb.Free();
                game.PlaySound("bomb");
                Shards(game, bomb, 60, kShard);
            }
        }
    }
    const Shot& s = bomb.Get();
    hit_targets::ForEachMonsterHit(game, s, [&](Long m, Creature&) {
        double damage = 1;
        game.DamageMonster(m, damage, 5);
        game.InflictMonsterStatus(m, s.Kind);
    });
    if (hit_targets::TouchesPlayer(game, s)) {
        double damage = 1;
        game.DamagePlayer(damage, 5);
    }
}

// Flies backwards along its heading, gone at the first rock, where an early
// shard leaves three sparks; it pierces monsters and hurts the player.
void StepBombShard(Form1& game, ShotContext& ctx) {
    ParentRecord shard(ctx.shot);
    Shot& live = shard.Live();
    game.MoveAlongHeading(live);
    game.AccelerateToMax(live);
    if (game.ShotWallProbe(live)) {
        shard.Free();
        if (shard.Get().Life > 50) Shards(game, shard, 3, kSpark);
    }
    const Shot& s = shard.Get();
    game.AddShotOccluder(s);
    hit_targets::ForEachMonsterHit(game, s, [&](Long m, Creature&) {
        double damage = s.Damage;
        game.DamageMonster(m, damage, 1);
        game.InflictMonsterStatus(m, s.Kind);
    });
    if (hit_targets::TouchesPlayer(game, s)) {
        double damage = s.Damage;
        game.DamagePlayer(damage, 1);
        game.InflictPlayerStatus(s.Kind);
    }
}

// --- Power zone and its markers ---

// A boost level one higher, never above 9.
void RaiseBoost(Form1& game, Creature& c, StatusSlot slot) {
    double level = c.Status.Level[slot] + 1;
    c.Status.Level[slot] = ToLong(game.Clamp(level, 9, 0));
}

// A boost that is on lasts 5 frames longer: more than the ageing takes.
void TopUpBoosts(Form1& game, Creature& c) {
    for (const StatusSlot slot : {AttackMod, GuardMod}) {
        if (c.Status.Level[slot] <= 0) continue;
        double timer = c.Status.Timer[slot] + 5;
        c.Status.Timer[slot] = ToLong(game.Clamp(timer, 4999, 0));
    }
}

// Everyone inside whose HurtTimer is 0 keeps their boosts; monsters gain
// both boosts every 30 frames, the player 50 experience every 10 and now
// and then one of the two boosts.
void StepPowerZone(Form1& game, ShotContext& ctx) {
    const Shot& s = ctx.shot;
    hit_targets::ForEachMonsterHit(game, s, [&](Long, Creature& target) {
        if (Mod(s.Life, 30) == 0) {
            RaiseBoost(game, target, AttackMod);
            RaiseBoost(game, target, GuardMod);
        }
        TopUpBoosts(game, target);
    });
    if (!hit_targets::TouchesPlayer(game, s)) return;
    Creature& p = game.Player;
    if (Mod(s.Life, 10) == 0) {
        p.Exp = profile_caps::AddWithin(p.Exp, 50, profile_caps::kMaxExp);
        game.AddPopup(p.X, p.Y, static_cast<Long>(Rgb(250, 180, 50)), std::to_string(50), 0, -3, 0, 0.01, 24, 15,
                      PopupHalfWidth, PopupExpGain);
        if (p.Exp > 999) game.LevelUpPlayer(IntDiv(p.Exp, 1000));
        const double r = game.NextRandom();
        if (r < 0.3) {
            const double r2 = game.NextRandom();
            RaiseBoost(game, p, FloorToLong(2 * r2) == 0 ? AttackMod : GuardMod);
        }
    }
    TopUpBoosts(game, p);
}

// Out backwards to a standstill while turning toward the tangent; creeps at
// 1 px per frame in the zone's last 10 frames. It never hits.
void StepZoneMarker(Form1& game, ShotContext& ctx) {
    Shot& s = ctx.shot;
    game.MoveAlongHeading(s);
    game.AccelerateToMax(s);
    if (s.Life == 10) s.MaxSpeed = 1;
    game.TurnTowardTarget(s);
    game.AddShotOccluder(s);
}

// --- Flash bang ---

// Nothing to do: its presence alone whitens the view.
void StepFlashBang(Form1&, ShotContext&) {}

constexpr ShotBehaviourRow kRows[] = {
    {kShotTimeBomb, StepTimeBomb, nullptr},   {kShotBombShard, StepBombShard, nullptr},
    {kShotPowerZone, StepPowerZone, nullptr}, {kShotZoneMarker, StepZoneMarker, nullptr},
    {kShotFlashBang, StepFlashBang, nullptr},
};

}  // namespace

std::span<const ShotBehaviourRow> TimeBombAndZoneRows() { return kRows; }

}  // namespace vemi
