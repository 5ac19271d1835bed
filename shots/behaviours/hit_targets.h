// What the shot families share: who a shot can hit this frame, the nearest
// monster to chase, box centres, the side of a shot's children and the ring
// phase clock.
#pragma once
#include <array>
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

// The monster can be hit by the shot now: its box meets the shot's hit
// square, its HurtTimer is 0 and it is alive.
inline bool MonsterTakesHit(const Form1& game, const Shot& s, const Creature& c) {
    return HitSquareReaches(s, c) && game.ShotHitSquare(s, c) && c.HurtTimer == 0 && c.Alive > 0;
}

// Calls hit(index, monster) for every monster of first..last, in index
// order, that MonsterTakesHit(game, shot(), monster) when its turn comes;
// hit answers whether to go on. shot() is asked again for each monster, so
// a hit that changes the shot (or frees it into a ParentRecord's copy) is
// seen by the monsters after it. While the player walk keeps the monsters
// binned, only those binned near the hit square are looked at: the others
// cannot pass. Once a hit has moved or resized the hit square or placed a
// monster, the rest are looked at one by one.
template <typename ShotOf, typename Hit>
void VisitMonstersTakingHit(Form1& game, Long first, Long last, ShotOf&& shot, Hit&& hit) {
    std::array<int, Form1::kMaxGatheredMonsters> near;
    Long next = first;
    const int count = game.GatherMonstersNearShot(shot(), first, last, near);
    if (count >= 0) {
        auto square = [](const Shot& s) {
            return std::array<double, 4>{s.X, s.Y, static_cast<double>(s.Size), s.HitHalf};
        };
        const std::array<double, 4> gathered = square(shot());
        const uint32_t placed = game.MonstersPlaced;
        bool same = true;
        for (int k = 0; k < count && same; ++k) {
            const Long m = near[static_cast<size_t>(k)];
            Creature& target = game.Monsters[static_cast<size_t>(m)];
            next = m + 1;
            if (MonsterTakesHit(game, shot(), target) && !hit(m, target)) return;
            same = game.MonstersPlaced == placed && square(shot()) == gathered;
        }
        if (same) return;
    }
    for (Long m = next; m <= last; ++m) {
        Creature& target = game.Monsters.at(static_cast<size_t>(m));
        if (MonsterTakesHit(game, shot(), target) && !hit(m, target)) return;
    }
}

// Calls hit(index, monster) for every monster of the range, read once, in
// index order, whose box the shot's hit square touches while its HurtTimer
// is 0 and it is alive. The shot's own State is not looked at, so a shot
// spent by one hit still hits the rest.
template <typename Hit>
void ForEachMonsterHit(Form1& game, const Shot& s, Hit&& hit) {
    VisitMonstersTakingHit(
        game, game.MonsterFirst, game.MonsterLast, [&]() -> const Shot& { return s; },
        [&](Long m, Creature& target) {
            hit(m, target);
            return true;
        });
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
