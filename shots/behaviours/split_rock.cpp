// The split rock, in both pools: it falls on a gravity arc, hurts the first
// target it touches and, when big enough, bursts into sixteen smaller rocks
// on a hit and at a wall; a small rock bounces off walls at the cost of 300
// frames of Life.
#include <string>

#include "shell/form1.h"
#include "shots/behaviour_table.h"
#include "shots/behaviours/hit_targets.h"
#include "shots/parent_record.h"
#include "shots/shot_kinds.h"

namespace vemi {

namespace {

using hit_targets::CentreX;
using hit_targets::CentreY;
using hit_targets::TouchesPlayer;

enum class FragmentSet : uint8_t { Player, HostileSmall, HostileLarge };

// Sixteen rocks from the rock's centre, each with a random heading and a
// speed of 8 to 11. The rock is read from its copy once it has freed its
// slot, so a fragment in that slot is never taken for it.
void Burst(Form1& game, const ParentRecord& rock, FragmentSet set) {
    for (Long i = 0; i < 16; ++i) {
        const double r1 = game.NextRandom();
        const double r2 = game.NextRandom();
        const Shot& s = rock.Get();
        ShotSpawn spawn{.side = SideHostile,
                        .centreX = CentreX(s),
                        .centreY = CentreY(s),
                        .behaviour = kShotSplitRock,
                        .heading = r1 * 360,
                        .speed = ToSingle(FloorToLong(r2 * 4) + 8),
                        .life = 500};
        switch (set) {
            case FragmentSet::Player:
                spawn.side = SidePlayerPlain;
                spawn.blockHalf = ToSingle(s.Size / 4.0 - 1);
                spawn.size = ToLong(game.ClampToRange(s.Size / 2.0, 16, 64));
                spawn.damage = FloorToLong(s.Damage / 2.0);
                spawn.hitHalf = ToSingle(s.Size / 4.0 - 2);
                spawn.kind = ToLong(15 - IntFloor(s.Size / 64.0));
                break;
            case FragmentSet::HostileSmall:
                spawn.blockHalf = 5;
                spawn.size = 16;
                spawn.damage = FloorToLong(s.Damage / 4.0);
                spawn.hitHalf = 6;
                spawn.kind = 15;
                break;
            case FragmentSet::HostileLarge:
                spawn.blockHalf = 10;
                spawn.size = 32;
                spawn.damage = FloorToLong(s.Damage / 2.0);
                spawn.hitHalf = 12;
                spawn.kind = 14;
                break;
        }
        game.SpawnShot(spawn);
    }
}

// Up-left then down-right through the map: next to a solid cell the rock
// may end a pixel off.
void Nudge(Form1& game, Shot& s) {
    for (const double v : {-1.0, 1.0}) {
        double vx = v;
        double vy = v;
        Long ceiling = 0;
        Long wall = 0;
        Long ground = 0;
        game.MoveThroughMap(s.X, s.Y, vx, vy, ceiling, wall, ground, s.Size, s.Size);
    }
}

void HitMonster(Form1& game, ParentRecord& rock) {
    hit_targets::VisitMonstersTakingHit(
        game, game.MonsterFirst, game.MonsterLast, [&]() -> const Shot& { return rock.Live(); },
        [&](Long m, Creature& target) {
            Shot& s = rock.Live();
            double vx = target.VX + s.Speed * game.CosDeg(s.Heading);
            target.VX = game.Clamp(vx, 12, -12);
            double vy = target.VY + s.Speed * game.SinDeg(s.Heading);
            target.VY = game.Clamp(vy, 12, -12);
            Nudge(game, s);
            target.MoveState = Falling;
            double damage = s.Damage;
            game.DamageMonster(m, damage, 0);
            game.InflictMonsterStatus(m, s.Kind);
            if (s.Size > 31) Burst(game, rock, FragmentSet::Player);
            game.PlaySound("dam2");
            rock.Free();
            return false;
        });
}

void HitPlayer(Form1& game, ParentRecord& rock) {
    const Shot& s = rock.Live();
    if (!TouchesPlayer(game, s)) return;
    Creature& p = game.Player;
    p.VX = p.VX + s.Speed * game.CosDeg(s.Heading);
    p.VY = p.VY + s.Speed * game.SinDeg(s.Heading);
    if (p.VX > 12) p.VX = 12;
    if (p.VX < -12) p.VX = -12;
    if (p.VY > 12) p.VY = 12;
    if (p.VY < -12) p.VY = -12;
    p.MoveState = Falling;
    double damage = s.Damage;
    game.DamagePlayer(damage, 0);
    game.InflictPlayerStatus(s.Kind);
    if (s.Size == 32) {
        Burst(game, rock, FragmentSet::HostileSmall);
        game.PlaySound("dam2");
    } else if (s.Size == 64) {
        Burst(game, rock, FragmentSet::HostileLarge);
        game.PlaySound("dam2");
    }
    rock.Free();
    game.UpdateHostileShotRange();
}

void StepSplitRock(Form1& game, ShotContext& ctx) {
    ParentRecord rock(ctx.shot);
    game.GravityArc(rock.Live(), 0.5, ctx.startX, ctx.startY);
    if (!ctx.Hostile()) {
        // The player pool's rocks keep their Life in the air.
        rock.Live().Life += 1;
        if (rock.Get().State == ShotActive) HitMonster(game, rock);
    } else if (rock.Get().State == ShotActive && rock.Get().Damage > 0) {
        HitPlayer(game, rock);
    }

    const Shot& s = rock.Get();
    auto passable = [&game](double px, double py) {
        return !game.Map.Solid(game.ActiveLayer, IntDiv(ToLong(px), game.CellSize), IntDiv(ToLong(py), game.CellSize));
    };
    const double left = s.X - 1;
    const double right = s.X + s.Size + 1;
    const double top = s.Y - 1;
    const double bottom = s.Y + s.Size + 1;
    // A rock just removed by a hit ignores the top-left corner only.
    const bool free = (passable(left, top) || s.State != ShotActive) && passable(right, top) &&
                      passable(left, bottom) && passable(right, bottom);
    if (free) {
        if (game.AddShotOccluder(s) && ctx.Hostile()) game.UpdateSegmentRange();
        return;
    }
    if (s.Size >= 32) {
        // A rock removed by a hit in this frame bursts again here.
        FragmentSet set = FragmentSet::Player;
        if (ctx.Hostile()) set = s.Size == 32 ? FragmentSet::HostileSmall : FragmentSet::HostileLarge;
        Burst(game, rock, set);
        game.PlaySound("dam2");
        rock.Free();
    } else {
        // No fragments were made, so the slot still holds the rock.
        Shot& live = rock.Live();
        live.Life -= 300;
        const double rTurn = game.NextRandom();
        live.Heading = ToSingle(Mod(ToLong(live.Heading + 90 + rTurn * 180), 360));
        live.Speed = ToSingle(ctx.Hostile() ? live.Speed / 2.0 : live.Speed / 1.2);
        if (!ctx.Hostile()) Nudge(game, live);
    }
    if (ctx.Hostile()) {
        game.UpdateHostileShotRange();
        game.UpdateSegmentRange();
    }
    const double rSound = game.NextRandom();
    game.PlaySound("dam1-" + std::to_string(FloorToLong(rSound * 3) + 1));
}

constexpr ShotBehaviourRow kRows[] = {
    {kShotSplitRock, StepSplitRock, StepSplitRock},
};

}  // namespace

std::span<const ShotBehaviourRow> SplitRockRows() { return kRows; }

}  // namespace vemi
