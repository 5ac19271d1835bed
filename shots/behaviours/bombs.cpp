// The bombs, in both pools but the homing missile (player pool only): the
// lob bomb and the homing missile fly, puff and burst into blast clouds at
// the end of their life, at a late wall or on a touch; the drop bomb falls
// and lies in wait; the blast rock falls and bursts on what it meets. The
// bombs never hurt by their touch alone but for the drop bomb and the blast
// rock; their clouds do the harm.
#include <vector>

#include "shell/form1.h"
#include "shots/behaviour_table.h"
#include "shots/behaviours/bombs.h"
#include "shots/behaviours/hit_targets.h"
#include "shots/parent_record.h"
#include "shots/shot_kinds.h"

namespace vemi {

using hit_targets::CentreX;
using hit_targets::CentreY;
using hit_targets::TouchesPlayer;

namespace {

// Puffs and bursts are plain clouds in the player pool: the gloves'
// bonus is already in the bomb's damage.
Long CloudSide(const ShotContext& ctx) { return ctx.Hostile() ? SideHostile : SidePlayerPlain; }

std::vector<Shot>& OwnPool(Form1& game, const ShotContext& ctx) {
    return ctx.Hostile() ? game.HostileShots : game.PlayerShots;
}

// One or two clouds blown out behind the bomb; each pushes the bomb forward
// by half its launch speed. A cloud the full pool did not make pushes
// nothing.
void ThrustPuff(Form1& game, const ShotContext& ctx, Long chance) {
    Shot& s = ctx.shot;
    const double r = game.NextRandom();
    if (FloorToLong(r * chance) != 0) return;
    const double rCount = game.NextRandom();
    const Long clouds = FloorToLong(2 * rCount) + 1;
    for (Long i = 0; i < clouds; ++i) {
        const double r1 = game.NextRandom();
        const double r2 = game.NextRandom();
        const double r3 = game.NextRandom();
        const double r4 = game.NextRandom();
        const double r5 = game.NextRandom();
        const double r6 = game.NextRandom();
        const Long behind = WholeDegrees(s.Heading + 180.0);
        const Long slot = game.SpawnShotSlot({.side = CloudSide(ctx),
                                              .centreX = CentreX(s) + 14 * game.CosDeg(behind),
                                              .centreY = CentreY(s) + 14 * game.SinDeg(behind),
                                              .behaviour = kShotBlastCloud,
                                              .blockHalf = 1.4f,
                                              .size = 16,
                                              .heading = static_cast<double>(WholeDegrees(30 * r1 + s.Heading + 345)),
                                              .damage = FloorToLong(3 * r2) + 1,
                                              .speed = ToSingle(-1 - 7 * r3),
                                              .maxSpeed = ToSingle(-r4),
                                              .accel = ToSingle(r5 + 0.2),
                                              .life = FloorToLong(7 * r6) + 150,
                                              .frameDelay = 100,
                                              .lastFrame = 2,
                                              .hitHalf = 5,
                                              .kind = 7});
        if (slot >= 0) {
            const Shot& c = OwnPool(game, ctx).at(static_cast<size_t>(slot));
            s.X = s.X + c.Speed * game.CosDeg(c.Heading) / -2.0;
            s.Y = s.Y + c.Speed * game.SinDeg(c.Heading) / -2.0;
        }
        if (!ctx.Hostile()) game.PlaySound("fang");
    }
    if (ctx.Hostile()) {
        game.UpdateHostileShotRange();
        game.PlaySound("fang");
    }
}

// ShotWallProbe with its corners drawn a quarter of the size inward.
bool InsetWallProbe(const Form1& game, const Shot& s) {
    const double inset = s.Size / 4.0;
    const double left = s.X - 1 + inset;
    const double right = s.X + s.Size + 1 - inset;
    const double top = s.Y - 1 + inset;
    const double bottom = s.Y + s.Size + 1 - inset;
    auto solid = [&game](double px, double py) {
        return game.Map.Solid(game.ActiveLayer, IntDiv(ToLong(px), game.CellSize), IntDiv(ToLong(py), game.CellSize));
    };
    return solid(left, top) || solid(right, top) || solid(left, bottom) || solid(right, bottom);
}

// Speed replaced by the distance moved; the heading follows the move only
// when it was long enough to give a direction.
void FollowMove(Form1& game, ShotContext& ctx) {
    Shot& s = ctx.shot;
    s.Speed = ToSingle(game.Distance(s.X, s.Y, ctx.startX, ctx.startY));
    if (s.Speed > 1) s.Heading = ToSingle(game.AngleTo(s.X, s.Y, ctx.startX, ctx.startY));
}

void SlowDown(Shot& s) {
    s.Speed = ToSingle(s.Speed / 1.2);
    if (s.Speed > s.MaxSpeed) s.Speed = s.MaxSpeed;
}

// After the move and the puff: walls by phase, then the touch; a bomb
// marked several times bursts once.
void WallsTouchAndBurst(Form1& game, ShotContext& ctx) {
    ParentRecord bomb(ctx.shot);
    Shot& s = bomb.Live();
    bool burst = false;
    if (s.Life >= 80) {
        if (InsetWallProbe(game, s)) s.Speed = 0;
    } else {
        if (game.ShotWallProbe(s)) {
            bomb.Free();
            burst = true;
            if (ctx.Hostile()) game.UpdateHostileShotRange();
        } else {
            game.AddShotOccluder(s);
        }
        if (s.Life < 1) {
            bomb.Free();
            burst = true;
            // The burst that follows refreshes the hostile range.
            if (ctx.Hostile()) game.UpdatePlayerShotRange();
        }
    }
    if (ctx.Hostile()) {
        if (TouchesPlayer(game, s)) {
            bomb.Free();
            burst = true;
            game.UpdateHostileShotRange();
        }
    } else {
        hit_targets::ForEachMonsterHit(game, s, [&](Long, Creature&) {
            bomb.Free();
            burst = true;
        });
    }
    if (burst) BombBurst(game, ctx, bomb, 15, 1, BurstRange::AfterClouds);
}

void StepLobBomb(Form1& game, ShotContext& ctx) {
    Shot& s = ctx.shot;
    SlowDown(s);
    if (ctx.Hostile()) {
        game.MoveAlongHeading(s);
        s.Y = s.Y + 0.5;
        game.TurnTowardTarget(s);
    } else {
        game.TurnTowardTarget(s);
        game.MoveAlongHeading(s);
        s.Y = s.Y + 0.5;
    }
    ThrustPuff(game, ctx, 4);
    FollowMove(game, ctx);
    WallsTouchAndBurst(game, ctx);
}

// Aims at the nearest live monster, or at the one the walk aimed at last.
void StepHomingMissile(Form1& game, ShotContext& ctx) {
    Shot& s = ctx.shot;
    SlowDown(s);
    const Creature& target = hit_targets::ChaseNearestMonster(game, s);
    double aim = game.AngleTo(target.X, target.Y, s.X, s.Y);
    s.Heading = ToSingle(game.TurnToward(s.Heading, aim, 10));
    game.MoveAlongHeading(s);
    s.Y = s.Y + 0.5;
    ThrustPuff(game, ctx, 2);
    FollowMove(game, ctx);
    WallsTouchAndBurst(game, ctx);
}

void StepDropBomb(Form1& game, ShotContext& ctx) {
    ParentRecord bomb(ctx.shot);
    Shot& s = bomb.Live();
    if (s.Speed < 3) s.Speed = ToSingle(s.Speed + 1);
    s.Heading = 90;
    if (game.ShotWallProbe(s)) {
        s.Speed = 0;
        if (ctx.Hostile()) game.UpdatePlayerShotRange();
    }
    game.MoveAlongHeading(s);
    game.AddShotOccluder(s);
    if (ctx.Hostile()) {
        if (!TouchesPlayer(game, s)) return;
        double damage = s.Damage;
        game.DamagePlayer(damage, 20);
        BombKnockBack(game, s, game.Player);
        game.Player.MoveState = Falling;
        bomb.Free();
        BombBurst(game, ctx, bomb, 21, 20, BurstRange::AfterClouds);
        // The ailment comes last, with the bomb's own kind.
        game.InflictPlayerStatus(bomb.Get().Kind);
        return;
    }
    // Every touched monster is hit and makes its own burst.
    hit_targets::VisitMonstersTakingHit(
        game, game.MonsterFirst, game.MonsterLast, [&]() -> const Shot& { return bomb.Get(); },
        [&](Long m, Creature& target) {
            double damage = bomb.Get().Damage;
            game.DamageMonster(m, damage, 20);
            game.InflictMonsterStatus(m, bomb.Get().Kind);
            BombKnockBack(game, bomb.Get(), target);
            target.MoveState = Falling;
            bomb.Free();
            BombBurst(game, ctx, bomb, 21, 20, BurstRange::AfterClouds);
            return true;
        });
}

void StepBlastRock(Form1& game, ShotContext& ctx) {
    ParentRecord rock(ctx.shot);
    game.GravityArc(rock.Live(), 0.5, ctx.startX, ctx.startY);
    if (ctx.Hostile()) {
        const Shot& s = rock.Get();
        if (TouchesPlayer(game, s)) {
            double damage = s.Damage;
            game.DamagePlayer(damage, 0);
            game.InflictPlayerStatus(s.Kind);
            BombKnockBack(game, s, game.Player);
            game.Player.MoveState = Falling;
            // The range is refreshed after the free, not before the sound.
            BombBurst(game, ctx, rock, 21, 10, BurstRange::ByCaller);
            rock.Free();
            game.UpdateHostileShotRange();
        }
    } else {
        hit_targets::VisitMonstersTakingHit(
            game, game.MonsterFirst, game.MonsterLast, [&]() -> const Shot& { return rock.Get(); },
            [&](Long m, Creature& target) {
                double damage = rock.Get().Damage;
                game.DamageMonster(m, damage, 0);
                game.InflictMonsterStatus(m, rock.Get().Kind);
                BombKnockBack(game, rock.Get(), target);
                target.MoveState = Falling;
                BombBurst(game, ctx, rock, 21, 10, BurstRange::AfterClouds);
                rock.Free();
                return true;
            });
    }
    // The top-left corner counts only while the rock is still in play; the
    // other three burst it again after a hit.
    const Shot& s = rock.Get();
    auto solid = [&game](double px, double py) {
        return game.Map.Solid(game.ActiveLayer, IntDiv(ToLong(px), game.CellSize), IntDiv(ToLong(py), game.CellSize));
    };
    const double right = s.X + s.Size + 1;
    const double bottom = s.Y + s.Size + 1;
    const bool blocked = solid(right, s.Y - 1) || solid(s.X - 1, bottom) || solid(right, bottom) ||
                         (s.State == ShotActive && solid(s.X - 1, s.Y - 1));
    if (blocked) {
        BombBurst(game, ctx, rock, 21, 10, ctx.Hostile() ? BurstRange::ByCaller : BurstRange::AfterClouds);
        rock.Free();
        if (ctx.Hostile()) game.UpdateHostileShotRange();
    } else {
        game.AddShotOccluder(rock.Get());
    }
}

constexpr ShotBehaviourRow kRows[] = {
    {kShotLobBomb, StepLobBomb, StepLobBomb},
    {kShotDropBomb, StepDropBomb, StepDropBomb},
    {kShotBlastRock, StepBlastRock, StepBlastRock},
    {kShotHomingMissile, StepHomingMissile, nullptr},
};

}  // namespace

void BombBurst(Form1& game, const ShotContext& ctx, const ParentRecord& bomb, Long count, double divisor,
               BurstRange range) {
    for (Long i = 0; i < count; ++i) {
        const double r1 = game.NextRandom();
        const double r2 = game.NextRandom();
        const double r3 = game.NextRandom();
        const double r4 = game.NextRandom();
        const double r5 = game.NextRandom();
        const double r6 = game.NextRandom();
        const Shot& b = bomb.Get();
        game.SpawnShot({.side = CloudSide(ctx),
                        .centreX = CentreX(b),
                        .centreY = CentreY(b),
                        .behaviour = kShotBlastCloud,
                        .blockHalf = 1.4f,
                        .size = 16,
                        .heading = 360 * r1,
                        .damage = FloorToLong(b.Damage * r2 / divisor) + 3,
                        .speed = ToSingle(-1 - 15 * r3),
                        .maxSpeed = ToSingle(-r4),
                        .accel = ToSingle(r5 + 0.2),
                        .life = FloorToLong(7 * r6) + 150,
                        .frameDelay = 100,
                        .lastFrame = 2,
                        .hitHalf = 5,
                        .kind = 7});
    }
    if (ctx.Hostile() && range == BurstRange::AfterClouds) game.UpdateHostileShotRange();
    game.PlaySound("bomb");
}

void BombKnockBack(Form1& game, const Shot& bomb, Creature& target) {
    const double a = game.AngleTo(CentreX(bomb), CentreY(bomb), CentreX(target), CentreY(target));
    target.VX = target.VX / 2 - 16 * game.CosDeg(a);
    target.VY = target.VY / 2 - 16 * game.SinDeg(a);
    game.ClampVelocity12(target);
}

std::span<const ShotBehaviourRow> BombRows() { return kRows; }

}  // namespace vemi
