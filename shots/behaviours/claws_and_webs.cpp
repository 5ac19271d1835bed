// The curving claw and the web, in both pools. The claw speeds up, steers
// toward a fixed heading, passes through what it hurts and knocks it back;
// the web drifts, holds everything that touches it, hurts by chance and now
// and then sends a web fang out. In the player pool both run inside
// StepBasicPlayerShot.
#include "shell/form1.h"
#include "shots/behaviour_table.h"
#include "shots/behaviours/hit_targets.h"
#include "shots/shot_kinds.h"

namespace vemi {

namespace {

using hit_targets::CentreX;
using hit_targets::CentreY;

// The claw shoves along its own flight.
void ClawPush(Form1& game, const Shot& s, Creature& target) {
    target.VX = target.VX + s.Speed * game.CosDeg(s.Heading);
    target.VY = target.VY + s.Speed * game.SinDeg(s.Heading);
    game.ClampVelocity12(target);
    target.MoveState = Falling;
}

void ClawFlight(Form1& game, Shot& s) {
    game.MoveAlongHeading(s);
    game.AccelerateToMax(s);
    game.TurnTowardTarget(s);
}

// The player's claw flies through walls; a claw flying backwards deals at
// least 1, since the damage procedure raises what it gets.
void StepPlayerClaw(Form1& game, ShotContext& ctx) {
    Shot& s = ctx.shot;
    ClawFlight(game, s);
    game.AddShotOccluder(s);
    hit_targets::ForEachMonsterHit(game, s, [&](Long m, Creature& target) {
        double damage = (s.Speed + 1.0) / s.MaxSpeed * s.Damage;
        game.DamageMonster(m, damage, 5);
        game.InflictMonsterStatus(m, s.Kind);
        ClawPush(game, s, target);
    });
}

// A monster's claw is stopped dead by a wall it meets fast, and never turns
// again after that.
void StepHostileClaw(Form1& game, ShotContext& ctx) {
    Shot& s = ctx.shot;
    ClawFlight(game, s);
    if (game.ShotWallProbe(s) && s.Speed > 10) {
        s.Speed = 0;
        s.TurnStep = 0;
    }
    if (game.AddShotOccluder(s)) game.UpdateSegmentRange();
    if (!hit_targets::TouchesPlayer(game, s)) return;
    double damage = std::fabs(s.Speed + 1.0) / s.MaxSpeed * s.Damage;
    game.DamagePlayer(damage, 5);
    ClawPush(game, s, game.Player);
    game.InflictPlayerStatus(s.Kind);
}

void WebDrift(Form1& game, Shot& s) {
    game.MoveAlongHeading(s);
    if (game.ShotWallProbe(s)) s.Speed = ToSingle(s.Speed / 1.2);
}

// The held creature's own motion is turned back on it, halved.
void WebHold(Creature& target) {
    target.VX = -target.VX / 2;
    target.VY = -target.VY / 2;
}

// One in thirty contacts sends a fang from the web's centre at the caught
// creature's centre.
bool WebSendsFang(Form1& game, const ShotContext& ctx, const Creature& target) {
    const double r2 = game.NextRandom();
    if (FloorToLong(r2 * 30) != 0) return false;
    const Shot& web = ctx.shot;
    const double cx = CentreX(web);
    const double cy = CentreY(web);
    game.SpawnShot({.side = ctx.Hostile() ? SideHostile : SidePlayerPlain,
                    .centreX = cx,
                    .centreY = cy,
                    .behaviour = kShotWebFang,
                    .blockHalf = 2,
                    .size = 16,
                    .heading = game.AngleTo(CentreX(target), CentreY(target), cx, cy),
                    .damage = web.Damage,
                    .speed = 0.3f,
                    .maxSpeed = 1,
                    .life = 75,
                    .drawMode = 3,
                    .hitHalf = 1,
                    .kind = 8});
    return true;
}

// Damage is the web's chance in percent that a contact frame hurts; both
// draws are made on every contact.
bool WebRollHurts(Form1& game, const Shot& web) {
    const double r1 = game.NextRandom();
    return FloorToLong(r1 * 100) < web.Damage;
}

void StepPlayerWeb(Form1& game, ShotContext& ctx) {
    Shot& s = ctx.shot;
    WebDrift(game, s);
    hit_targets::ForEachMonsterHit(game, s, [&](Long m, Creature& target) {
        if (WebRollHurts(game, s)) {
            double damage = 1;
            game.DamageMonster(m, damage, 0);
            game.InflictMonsterStatus(m, s.Kind);
        }
        s.Speed = 0;
        WebHold(target);
        WebSendsFang(game, ctx, target);
    });
}

void StepHostileWeb(Form1& game, ShotContext& ctx) {
    Shot& s = ctx.shot;
    WebDrift(game, s);
    if (!hit_targets::TouchesPlayer(game, s)) return;
    Creature& player = game.Player;
    if (WebRollHurts(game, s)) {
        double damage = 1;
        game.DamagePlayer(damage, 0);
        game.InflictPlayerStatus(s.Kind);
    }
    WebHold(player);
    player.MoveState = Falling;
    s.Speed = 0;
    if (WebSendsFang(game, ctx, player)) game.UpdateHostileShotRange();
}

constexpr ShotBehaviourRow kRows[] = {
    {kShotCurvingClaw, StepPlayerClaw, StepHostileClaw},
    {kShotWeb, StepPlayerWeb, StepHostileWeb},
};

}  // namespace

std::span<const ShotBehaviourRow> ClawAndWebRows() { return kRows; }

}  // namespace vemi
