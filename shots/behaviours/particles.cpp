// Exhaust particles and kick balls, in both pools. Both keep no heading or
// speed of their own from frame to frame: each frame they are measured
// again from the distance actually moved. A particle slows by itself and
// hits nothing; a kick ball falls lightly, rests for good at the first wall
// and is sent off by whoever touches it, who is slowed and drained of Sp.
#include "shell/form1.h"
#include "shots/behaviour_table.h"
#include "shots/behaviours/hit_targets.h"
#include "shots/shot_kinds.h"

namespace vemi {

namespace {

void Remeasure(Form1& game, ShotContext& ctx) {
    Shot& s = ctx.shot;
    s.Heading = ToSingle(game.AngleTo(s.X, s.Y, ctx.startX, ctx.startY));
    s.Speed = ToSingle(game.Distance(s.X, s.Y, ctx.startX, ctx.startY));
}

// The same in both pools.
void StepParticle(Form1& game, ShotContext& ctx) {
    Shot& s = ctx.shot;
    game.MoveAlongHeading(s);
    s.Heading = ToSingle(game.AngleTo(s.X, s.Y, ctx.startX, ctx.startY));
    // About 4.8 % slower every frame.
    s.Speed = ToSingle(game.Distance(s.X, s.Y, ctx.startX, ctx.startY) / 1.05);
    if (game.ShotWallProbe(s)) {
        s.Speed = ToSingle(s.Speed / 2.0);
        s.Life = ToLong(s.Life / 2.0);
    }
    game.AddShotOccluder(s);
}

// The probe comes before the move: a ball that once ends a frame touching
// a wall never moves again, and a kick only lasts until the next probe.
void RollKickBall(Form1& game, ShotContext& ctx) {
    Shot& s = ctx.shot;
    if (game.ShotWallProbe(s)) {
        s.Speed = 0;
    } else {
        game.MoveAlongHeading(s);
        s.Y = s.Y + 0.03;
    }
    Remeasure(game, ctx);
    game.AddShotOccluder(s);
}

// The ball leaves at half the kicker's speed, at half the angle of the
// kicker's velocity (so always between 0 and 180 degrees).
void SendBall(Form1& game, Shot& s, const Creature& kicker) {
    s.Speed = ToSingle(game.Distance(0, 0, kicker.VX, kicker.VY) / 2.0);
    s.Heading = ToSingle(game.AngleTo(kicker.VX, kicker.VY, 0, 0) / 2.0);
}

void HalveVelocity(Creature& c) {
    c.VX = IntDiv(ToLong(c.VX), 2);
    c.VY = IntDiv(ToLong(c.VY), 2);
}

void DrainSp(Creature& c) {
    if (c.Sp > 5) c.Sp = ToSingle(c.Sp - 5.0);
}

// Every touching monster kicks in index order; the last one sets the
// ball's flight, all of them are slowed and drained.
void StepPlayerKickBall(Form1& game, ShotContext& ctx) {
    RollKickBall(game, ctx);
    Shot& s = ctx.shot;
    hit_targets::VisitMonstersTakingHit(
        game, game.MonsterFirst, game.MonsterLast, [&]() -> const Shot& { return s; },
        [&](Long, Creature& kicker) {
            SendBall(game, s, kicker);
            HalveVelocity(kicker);
            DrainSp(kicker);
            return true;
        });
}

// The player is drained before he is slowed, and the ball's Kind reaches
// him as an ailment on every touching frame.
void StepHostileKickBall(Form1& game, ShotContext& ctx) {
    RollKickBall(game, ctx);
    Shot& s = ctx.shot;
    Creature& player = game.Player;
    if (!(game.ShotHitSquare(s, player) && player.HurtTimer == 0 && player.Hp >= 1)) return;
    SendBall(game, s, player);
    DrainSp(player);
    HalveVelocity(player);
    game.InflictPlayerStatus(s.Kind);
}

constexpr ShotBehaviourRow kRows[] = {
    {kShotParticle, StepParticle, StepParticle},
    {kShotKickBall, StepPlayerKickBall, StepHostileKickBall},
};

}  // namespace

std::span<const ShotBehaviourRow> ParticleRows() { return kRows; }

}  // namespace vemi
