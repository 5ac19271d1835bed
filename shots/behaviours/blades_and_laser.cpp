// Two weapon shots of the player pool: the dancing blade accelerates and
// curves toward its own heading and, when it cuts into monsters, gives way
// to eight new blades scattered all around; the laser beam is held at the
// player along his gaze and burns every monster near it, weaker across the
// beam, with its age and with the distance from the player.
#include "shell/form1.h"
#include "shots/behaviour_table.h"
#include "shots/behaviours/hit_targets.h"
#include "shots/parent_record.h"
#include "shots/shot_kinds.h"

namespace vemi {

namespace {

using hit_targets::CentreX;
using hit_targets::CentreY;

// --- Blade dance ---

// Eight blades 45 degrees apart from a random start, each curving toward a
// random heading of its own; they carry on the burst blade's damage and
// what was left of its life.
void Scatter(Form1& game, const ParentRecord& blade) {
    const double base = IntFloor(game.NextRandom() * 360);
    for (Long k = 0; k < 8; ++k) {
        const double r1 = game.NextRandom();
        const double r2 = game.NextRandom();
        const Shot& b = blade.Get();
        game.SpawnShot({.side = SidePlayerPlain,
                        .centreX = CentreX(b),
                        .centreY = CentreY(b),
                        .behaviour = kShotBladeDance,
                        .size = 16,
                        .heading = static_cast<double>(Mod(ToLong(45 * k + base), 360)),
                        .turnStep = ToSingle(r1 * 10),
                        .targetHeading = ToSingle(r2 * 360),
                        .damage = b.Damage,
                        .speed = -1,
                        .maxSpeed = 6,
                        .accel = 1,
                        .life = b.Life,
                        .drawMode = 3,
                        .hitHalf = 7,
                        .kind = 17});
    }
}

// Rock stops a blade for good: it keeps being blocked, casts no segment and
// halves its life every frame. A cut spends it on every monster it
// overlaps, then it bursts once.
void StepBladeDance(Form1& game, ShotContext& ctx) {
    ParentRecord blade(ctx.shot);
    Shot& s = blade.Live();
    game.MoveAlongHeading(s);
    double speed = static_cast<double>(s.Speed) + s.Accel;
    s.Speed = ToSingle(game.Clamp(speed, 12, -12));
    game.TurnTowardTarget(s);
    if (game.ShotWallProbe(s)) {
        s.Speed = 0;
        s.Life = ToLong(s.Life / 2.0);
    } else {
        game.AddShotOccluder(s);
    }
    bool cut = false;
    hit_targets::ForEachMonsterHit(game, blade.Get(), [&](Long m, Creature&) {
        blade.Free();
        cut = true;
        double damage = blade.Get().Damage;
        game.DamageMonster(m, damage, 4);
        game.InflictMonsterStatus(m, blade.Get().Kind);
    });
    if (cut) Scatter(game, blade);
}

// --- Laser beam ---

// The beam's strength at a monster: full near the axis, fading across the
// beam, over the beam's last 20 frames and out to 400 px from the player.
double BeamDamage(Form1& game, const Shot& s, double d, const Creature& target) {
    const double size = s.Size;
    double across = 1.3 - d / size;
    double age = (s.Life + 1) / 20.0;
    const Creature& p = game.Player;
    const double reach = game.DistanceLong(ToLong(CentreX(target)), ToLong(CentreY(target)), ToLong(CentreX(p)),
                                           ToLong(CentreY(p)));
    double distance = (400 - reach) / 150;
    return s.Damage * game.Clamp(across, 1.2, 0.1) * game.Clamp(age, 1.2, 0.2) * game.Clamp(distance, 5, 0);
}

// Pinned to the player's eye height; it points along his gaze in steps of
// 10 degrees but pushes along the gaze itself. No wall stops it.
void StepLaserBeam(Form1& game, ShotContext& ctx) {
    Shot& s = ctx.shot;
    const Creature& p = game.Player;
    s.X = p.X + p.Width / 2.0;
    s.Y = p.Y + p.EyeOffsetY;
    const Long first = game.MonsterFirst;
    const Long last = game.MonsterLast;
    for (Long m = first; m <= last; ++m) {
        const double g = 10.0 * IntDiv(ToLong(game.Player.GazeAngle), 10);
        const double half = s.Size / 2.0;
        const double nearX = s.X + half * game.CosDeg(g);
        const double nearY = s.Y + half * game.SinDeg(g);
        const double farX = s.X + 10.0 * s.Size * game.CosDeg(g);
        const double farY = s.Y + 10.0 * s.Size * game.SinDeg(g);
        Creature& target = game.Monsters.at(static_cast<size_t>(m));
        const double d = game.PointSegmentDistance(CentreX(target), CentreY(target), nearX, nearY, farX, farY).Distance;
        if (!(d < target.SpriteSize / 2.0 + half && target.HurtTimer == 0 && target.Alive > 0)) continue;
        double damage = BeamDamage(game, s, d, target);
        game.DamageMonster(m, damage, 2);
        const double gaze = game.Player.GazeAngle;
        double vx = target.VX + 2 * game.CosDeg(gaze);
        target.VX = game.Clamp(vx, 12, -12);
        double vy = target.VY + 2 * game.SinDeg(gaze);
        target.VY = game.Clamp(vy, 12, -12);
        target.MoveState = Falling;
    }
}

constexpr ShotBehaviourRow kRows[] = {
    {kShotBladeDance, StepBladeDance, nullptr},
    {kShotLaserBeam, StepLaserBeam, nullptr},
};

}  // namespace

std::span<const ShotBehaviourRow> BladeAndLaserRows() { return kRows; }

}  // namespace vemi
