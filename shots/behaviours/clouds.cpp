// Blast and stun clouds, in both pools: a puff drifts, shrinks a little
// every frame (faster against walls), casts a small sight segment and is
// spent on the first creatures it touches, knocking them along its drift.
// The two kinds differ only in the hurt frames of their hit.
#include "shell/form1.h"
#include "shots/behaviour_table.h"
#include "shots/behaviours/hit_targets.h"
#include "shots/shot_kinds.h"

namespace vemi {

namespace {

// Stun frames a monster gets from a player cloud, hurt frames the player
// gets from a hostile one.
Long HitFrames(Long behaviour) { return behaviour == kShotStunCloud ? 5 : 0; }

// Drift, shrink, picture, wall and occluder: the same in both pools.
void Drift(Form1& game, Shot& s) {
    game.MoveAlongHeading(s);
    s.BlockHalf = ToSingle(s.BlockHalf - 0.1);
    if (s.BlockHalf > 1) {
        s.Frame = 0;
    } else if (s.BlockHalf > 0.6) {
        s.Frame = 1;
    } else if (s.BlockHalf > 0.2) {
        s.Frame = 2;
    } else {
        // Spent; it still hits what it touches in this frame.
        s.State = ShotFree;
    }
    game.AccelerateToMax(s);
    if (game.ShotWallProbe(s)) {
        // The picture chosen above stays for this frame.
        s.Speed = ToSingle(s.Speed / 1.2);
        s.BlockHalf = ToSingle(s.BlockHalf / 1.2);
    }
    game.AddShotOccluder(s);
}

// Every touched monster of the range is hit, not only the first; each is
// pushed 2 px per frame along the cloud's travel (its Speed is negative).
void StepPlayerCloud(Form1& game, ShotContext& ctx) {
    Shot& s = ctx.shot;
    Drift(game, s);
    const Long stun = HitFrames(s.Behaviour);
    hit_targets::VisitMonstersTakingHit(
        game, game.MonsterFirst, game.MonsterLast, [&]() -> const Shot& { return s; },
        [&](Long m, Creature& target) {
            s.State = ShotFree;
            double damage = s.Damage;
            game.DamageMonster(m, damage, stun);
            game.InflictMonsterStatus(m, s.Kind);
            double vx = target.VX - 2 * game.CosDeg(s.Heading);
            target.VX = game.Clamp(vx, 12, -12);
            double vy = target.VY - 2 * game.SinDeg(s.Heading);
            target.VY = game.Clamp(vy, 12, -12);
            target.MoveState = Falling;
            return true;
        });
}

// The player is pushed by the cloud's own Speed along its Heading.
void StepHostileCloud(Form1& game, ShotContext& ctx) {
    Shot& s = ctx.shot;
    Drift(game, s);
    Creature& player = game.Player;
    if (!(game.ShotHitSquare(s, player) && player.HurtTimer == 0 && player.Hp >= 1)) return;
    double damage = s.Damage;
    game.DamagePlayer(damage, HitFrames(s.Behaviour));
    game.InflictPlayerStatus(s.Kind);
    player.VX = player.VX + s.Speed * game.CosDeg(s.Heading);
    player.VY = player.VY + s.Speed * game.SinDeg(s.Heading);
    game.ClampVelocity12(player);
    player.MoveState = Falling;
    s.State = ShotFree;
}

constexpr ShotBehaviourRow kRows[] = {
    {kShotBlastCloud, StepPlayerCloud, StepHostileCloud},
    {kShotStunCloud, StepPlayerCloud, StepHostileCloud},
};

}  // namespace

std::span<const ShotBehaviourRow> CloudRows() { return kRows; }

}  // namespace vemi
