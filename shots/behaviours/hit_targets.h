// What the shot families share: who a shot can hit this frame, the nearest
// monster to chase, box centres, the side of a shot's children and the ring
// phase clock.
#pragma once
#include <cmath>

#include "shell/form1.h"
#include "shots/behaviour_table.h"

namespace vemi::hit_targets {

// A first look at a monster box that reads only its corner: false when the
// shot's hit square lies wholly left of or above the box. ShotHitSquare is
// never true where this is false, and most monsters of a crowd fail here
// without the rest of their record being read.
inline bool HitSquareReaches(const Shot& s, const Creature& c) {
    const double h = s.HitHalf;
    return s.X + s.Size / 2.0 + h > c.X && s.Y + s.Size / 2.0 + h > c.Y;
}

// Calls hit(index, monster) for every monster of the range, read once, in
// index order, whose box the shot's hit square touches while its HurtTimer
// is 0 and it is alive. The shot's own State is not looked at, so a shot
// spent by one hit still hits the rest.
template <typename Hit>
void ForEachMonsterHit(Form1& game, const Shot& s, Hit&& hit) {
    const Long first = game.MonsterFirst;
    const Long last = game.MonsterLast;
    for (Long m = first; m <= last; ++m) {
        Creature& target = game.Monsters.at(static_cast<size_t>(m));
        if (HitSquareReaches(s, target) && game.ShotHitSquare(s, target) && target.HurtTimer == 0 && target.Alive > 0) {
            hit(m, target);
        }
    }
}

// The nearest monster with Alive exactly 1, by the sum of the axis distances
// between the box corners, under 1000 px; the best so far is kept rounded,
// so a later monster must come below the rounded value. A find is written
// into the walk's ChaseTargetIndex and a miss leaves it as it was: the
// answer is the monster it names, alive or not.
inline const Creature& ChaseNearestMonster(Form1& game, const Shot& s) {
    Long best = 1000;
    const Long first = game.MonsterFirst;
    const Long last = game.MonsterLast;
    for (Long m = first; m <= last; ++m) {
        const Creature& c = game.Monsters.at(static_cast<size_t>(m));
        if (c.Alive != 1) continue;
        const double d = std::abs(s.Y - c.Y) + std::abs(s.X - c.X);
        if (d < best) {
            game.ChaseTargetIndex = m;
            best = ToLong(d);
        }
    }
    return game.Monsters.at(static_cast<size_t>(game.ChaseTargetIndex));
}

// The player can be hit while his HurtTimer is 0 and he has a hit point.
inline bool TouchesPlayer(const Form1& game, const Shot& s) {
    const Creature& p = game.Player;
    return game.ShotHitSquare(s, p) && p.HurtTimer == 0 && p.Hp >= 1;
}

inline double CentreX(const Shot& s) { return s.X + s.Size / 2.0; }
inline double CentreY(const Shot& s) { return s.Y + s.Size / 2.0; }
inline double CentreX(const Creature& c) { return c.X + c.Width / 2.0; }
inline double CentreY(const Creature& c) { return c.Y + c.Height / 2.0; }

// Children land in their parent's pool; a player parent chooses whether
// the worn gloves strengthen them again.
enum class Gloves : uint8_t { Again, Not };
inline Long ChildSide(const ShotContext& ctx, Gloves gloves) {
    if (ctx.Hostile()) return SideHostile;
    return gloves == Gloves::Again ? SidePlayer : SidePlayerPlain;
}

// The rings of emitters turn with the play time in whole frames, so all
// emitters of one kind fire in step: ((time \ period) mod steps) x spacing.
inline Long RingPhase(const Form1& game, Long period, Long steps, Long spacing) {
    return Mod(IntDiv(ToLong(game.PlayTime), period), steps) * spacing;
}

}  // namespace vemi::hit_targets
