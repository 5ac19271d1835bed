// The seven simplest projectiles, in both pools: they fly straight,
// accelerate or fall on an arc, react to walls, cast their occluder and are
// spent on their first hit. Player shots hit monsters, hostile shots the
// player; the hostile pool also refreshes its ranges where noted.
#include "shell/form1.h"
#include "shots/behaviour_table.h"
#include "shots/behaviours/hit_targets.h"
#include "shots/shot_kinds.h"

namespace vemi {

namespace {

enum class Motion : uint8_t { Straight, Accelerating, Arc };
enum class WallReaction : uint8_t { Remove, Stop, Slow, HalveAndAge };
enum class HitPush : uint8_t { None, Damp, Horizontal };

struct SimpleRule {
    Motion motion;
    double gravity;
    WallReaction wall;
    bool occluderOnlyWhenFree;
    bool hits;
    Long monsterStun;  // frames a monster gets from a player shot
    Long playerHurt;   // frames the player gets from a hostile shot
    HitPush push;
    // The hostile pool recomputes its range and the segment range after
    // the wall reaction.
    bool hostileRefreshAfterWall;
};

// By behaviour code, 0..6.
constexpr SimpleRule kRules[] = {
    // Straight: nothing makes it; gone at the first wall, never hits.
    {.motion = Motion::Straight,
     .gravity = 0,
     .wall = WallReaction::Remove,
     .occluderOnlyWhenFree = true,
     .hits = false,
     .monsterStun = 0,
     .playerHurt = 0,
     .push = HitPush::None,
     .hostileRefreshAfterWall = true},
    // Spore
    {.motion = Motion::Arc,
     .gravity = 0.02,
     .wall = WallReaction::Stop,
     .occluderOnlyWhenFree = false,
     .hits = true,
     .monsterStun = 3,
     .playerHurt = 3,
     .push = HitPush::Damp,
     .hostileRefreshAfterWall = false},
    // FireBall
    {.motion = Motion::Arc,
     .gravity = 0.07,
     .wall = WallReaction::Slow,
     .occluderOnlyWhenFree = false,
     .hits = true,
     .monsterStun = 20,
     .playerHurt = 20,
     .push = HitPush::Horizontal,
     .hostileRefreshAfterWall = true},
    // Bolt
    {.motion = Motion::Accelerating,
     .gravity = 0,
     .wall = WallReaction::HalveAndAge,
     .occluderOnlyWhenFree = true,
     .hits = true,
     .monsterStun = 5,
     .playerHurt = 5,
     .push = HitPush::None,
     .hostileRefreshAfterWall = true},
    // FloatSpore
    {.motion = Motion::Arc,
     .gravity = 0.01,
     .wall = WallReaction::Stop,
     .occluderOnlyWhenFree = false,
     .hits = true,
     .monsterStun = 15,
     .playerHurt = 15,
     .push = HitPush::Damp,
     .hostileRefreshAfterWall = false},
    // StraightStop: nothing makes it; an arc without gravity.
    {.motion = Motion::Arc,
     .gravity = 0,
     .wall = WallReaction::Stop,
     .occluderOnlyWhenFree = false,
     .hits = true,
     .monsterStun = 0,
     .playerHurt = 0,
     .push = HitPush::Damp,
     .hostileRefreshAfterWall = false},
    // HeavySpore
    {.motion = Motion::Arc,
     .gravity = 0.03,
     .wall = WallReaction::Slow,
     .occluderOnlyWhenFree = false,
     .hits = true,
     .monsterStun = 50,
     .playerHurt = 35,
     .push = HitPush::Damp,
     .hostileRefreshAfterWall = false},
};

// Motion, wall and occluder: the same in both pools but for the hostile
// pool's range refreshes.
void Fly(Form1& game, ShotContext& ctx, const SimpleRule& rule) {
    Shot& s = ctx.shot;
    switch (rule.motion) {
        case Motion::Straight: game.MoveAlongHeading(s); break;
        case Motion::Accelerating:
            game.MoveAlongHeading(s);
            game.AccelerateToMax(s);
            break;
        case Motion::Arc: game.GravityArc(s, rule.gravity, ctx.startX, ctx.startY); break;
    }
    const bool blocked = game.ShotWallProbe(s);
    if (blocked) {
        switch (rule.wall) {
            case WallReaction::Remove: s.State = ShotFree; break;
            case WallReaction::Stop:
                // Next frame the arc starts from rest.
                s.Speed = 0;
                break;
            case WallReaction::Slow:
                s.Speed = ToSingle(s.Speed / 1.2);
                if (s.Speed < 2) s.State = ShotFree;
                break;
            case WallReaction::HalveAndAge:
                s.Speed = ToSingle(s.Speed / 2.0);
                s.Life = s.Life - 1;
                break;
        }
        if (ctx.Hostile() && rule.hostileRefreshAfterWall) {
            game.UpdateHostileShotRange();
            game.UpdateSegmentRange();
        }
    }
    if (blocked && rule.occluderOnlyWhenFree) return;
    if (game.AddShotOccluder(s) && ctx.Hostile()) game.UpdateSegmentRange();
}

// Stops a spore's target sideways and halves its fall, whole pixels only.
void DampVelocity(Creature& target) {
    target.VX = 0;
    target.VY = IntDiv(ToLong(target.VY), 2);
}

// The fire ball shoves its target along its own flight, sideways only.
void PushSideways(Form1& game, const Shot& s, Creature& target) {
    double vx = target.VX + s.Speed * game.CosDeg(s.Heading);
    target.VX = game.Clamp(vx, 12, -12);
}

const SimpleRule* RuleOf(Long behaviour) {
    if (behaviour < kShotStraight || behaviour > kShotHeavySpore) return nullptr;
    return &kRules[static_cast<size_t>(behaviour)];
}

// Every monster of the range that the shot touches is hit, even after the
// first hit has spent the shot.
void StepPlayerShot(Form1& game, ShotContext& ctx) {
    const SimpleRule* rule = RuleOf(ctx.shot.Behaviour);
    if (rule == nullptr) return;
    Fly(game, ctx, *rule);
    if (!rule->hits) return;
    Shot& s = ctx.shot;
    hit_targets::VisitMonstersTakingHit(
        game, game.MonsterFirst, game.MonsterLast, [&]() -> const Shot& { return s; },
        [&](Long m, Creature& target) {
            s.State = ShotFree;
            if (rule->push == HitPush::Horizontal) PushSideways(game, s, target);
            double damage = s.Damage;
            game.DamageMonster(m, damage, rule->monsterStun);
            game.InflictMonsterStatus(m, s.Kind);
            if (rule->push == HitPush::Damp) DampVelocity(target);
            return true;
        });
}

void StepHostileShot(Form1& game, ShotContext& ctx) {
    const SimpleRule* rule = RuleOf(ctx.shot.Behaviour);
    if (rule == nullptr) return;
    Fly(game, ctx, *rule);
    if (!rule->hits) return;
    Shot& s = ctx.shot;
    Creature& player = game.Player;
    if (!(game.ShotHitSquare(s, player) && player.HurtTimer == 0 && player.Hp >= 1)) return;
    s.State = ShotFree;
    if (rule->push == HitPush::Horizontal) PushSideways(game, s, player);
    double damage = s.Damage;
    game.DamagePlayer(damage, rule->playerHurt);
    if (rule->push == HitPush::Damp) DampVelocity(player);
    game.InflictPlayerStatus(s.Kind);
}

constexpr ShotBehaviourRow kRows[] = {
    {kShotStraight, StepPlayerShot, StepHostileShot},   {kShotSpore, StepPlayerShot, StepHostileShot},
    {kShotFireBall, StepPlayerShot, StepHostileShot},   {kShotBolt, StepPlayerShot, StepHostileShot},
    {kShotFloatSpore, StepPlayerShot, StepHostileShot}, {kShotStraightStop, StepPlayerShot, StepHostileShot},
    {kShotHeavySpore, StepPlayerShot, StepHostileShot},
};

}  // namespace

std::span<const ShotBehaviourRow> SimpleProjectileRows() { return kRows; }

}  // namespace vemi
