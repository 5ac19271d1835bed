// Six weapon shots of the player pool that share one frame: each flies
// straight at its own speed, reacts to rock by slowing or stopping, casts
// its sight segment and pierces every monster it touches. The suction balls
// also pull every monster toward themselves, at any distance, and the big
// one the floor items as well; the cold shots freeze a hit monster's
// thinking; the waves blow it away from their centre.
#include <cstdint>

#include "data/item_codes.h"
#include "shell/form1.h"
#include "shots/behaviour_table.h"
#include "shots/behaviours/hit_targets.h"
#include "shots/shot_kinds.h"

namespace vemi {

namespace {

using hit_targets::CentreX;
using hit_targets::CentreY;

enum class WallReaction : uint8_t {
    Stop,         // Speed 0
    StopAndWear,  // Speed 0 and one more frame of Life gone
    SlowAndWear,  // Speed / 1.1 and one more frame of Life gone
    SlowAndBurn,  // Speed / 1.1 and eight more frames of Life gone
};

enum class HitEffect : uint8_t { None, Freeze, DeepFreeze, Blow };

enum class Pull : uint8_t { None, Small, Big };

struct Member {
    WallReaction wall;
    Long stun;
    HitEffect effect;
    Pull pull;
};

void ReactToWall(Shot& s, WallReaction reaction) {
    switch (reaction) {
        case WallReaction::Stop: s.Speed = 0; break;
        case WallReaction::StopAndWear:
            s.Life = s.Life - 1;
            s.Speed = 0;
            break;
        case WallReaction::SlowAndWear:
            s.Speed = ToSingle(s.Speed / 1.1);
            s.Life = s.Life - 1;
            break;
        case WallReaction::SlowAndBurn:
            s.Speed = ToSingle(s.Speed / 1.1);
            s.Life = s.Life - 8;
            break;
    }
}

void Fall(Creature& target) {
    if (target.VY < 0) target.MoveState = Falling;
}

// What a hit does besides the damage. The cold shots hold the monster's
// next decision back and drop its input; the small one stops where it hit,
// the big one hands the monster its own velocity, beyond 12 if it is.
void AfterHit(Form1& game, Shot& s, Creature& target, HitEffect effect) {
    switch (effect) {
        case HitEffect::None: break;
        case HitEffect::Freeze:
            target.ThinkCounter = -10;
            target.Pad.X = 0;
            target.VX = 0;
            target.VY = 0;
            s.Speed = 0;
            break;
        case HitEffect::DeepFreeze:
            target.ThinkCounter = -20;
            target.Pad.X = 0;
            target.VX = s.Speed * game.CosDeg(s.Heading);
            target.VY = s.Speed * game.SinDeg(s.Heading);
            Fall(target);
            break;
        case HitEffect::Blow: {
            // Away from the wave's centre, whatever the wave's heading.
            const double a = game.AngleTo(CentreX(s), CentreY(s), CentreX(target), CentreY(target));
            double vx = target.VX - 8 * game.CosDeg(a);
            target.VX = game.Clamp(vx, 12, -12);
            double vy = target.VY - 8 * game.SinDeg(a);
            target.VY = game.Clamp(vy, 12, -12);
            Fall(target);
            break;
        }
    }
}

// The pull of one monster slot toward the ball's centre, weaker for bigger
// sprites and a push for the biggest. The small ball draws its chance for
// every slot of the range, dead ones too, and pulls with Damage in 180.
void PullMonster(Form1& game, const Shot& s, Creature& target, Pull pull) {
    bool pulls = target.HurtTimer == 0 && target.Alive > 0;
    Long xStrength = 5;
    if (pull == Pull::Small) {
        const double r = game.NextRandom();
        pulls = FloorToLong(r * 180) < s.Damage && pulls;
        xStrength = 4;
    }
    if (pulls) {
        const Long k = IntDiv(target.SpriteSize, game.CellSize);
        const double a = game.AngleTo(CentreX(s), CentreY(s), CentreX(target), CentreY(target));
        double vx = target.VX + (xStrength - k) * game.CosDeg(a);
        target.VX = game.Clamp(vx, 12, -12);
        double vy = target.VY + (5 - k) * game.SinDeg(a);
        target.VY = game.Clamp(vy, 12, -12);
    }
    Fall(target);
}

// Every item on the floor but the next-floor switch drifts toward the ball.
void PullFloorItems(Form1& game, const Shot& s) {
    const Long first = game.FloorItemFirst;
    const Long last = game.FloorItemLast;
    for (Long f = first; f <= last; ++f) {
        FloorItem& item = game.FloorItems.at(static_cast<size_t>(f));
        if (item.State <= 0 || item.Code == ItemCode::NextFloorSwitch) continue;
        const double a = game.AngleTo(CentreX(s), CentreY(s), item.X + 8, item.Y + 8);
        double vx = item.Vx + 3 * game.CosDeg(a);
        item.Vx = game.Clamp(vx, 12, -12);
        double vy = item.Vy + 3 * game.SinDeg(a);
        item.Vy = game.Clamp(vy, 12, -12);
    }
}

void Fly(Form1& game, ShotContext& ctx, const Member& member) {
    Shot& s = ctx.shot;
    game.MoveAlongHeading(s);
    if (game.ShotWallProbe(s)) ReactToWall(s, member.wall);
    game.AddShotOccluder(s);
    const Long first = game.MonsterFirst;
    const Long last = game.MonsterLast;
    auto hit = [&](Long m, Creature& target) {
        double damage = s.Damage;
        game.DamageMonster(m, damage, member.stun);
        game.InflictMonsterStatus(m, s.Kind);
        AfterHit(game, s, target, member.effect);
        return true;
    };
    if (member.pull == Pull::None) {
        hit_targets::VisitMonstersTakingHit(
            game, first, last, [&]() -> const Shot& { return s; }, hit);
        return;
    }
    // A pull reaches every monster, hit or not.
    for (Long m = first; m <= last; ++m) {
        Creature& target = game.Monsters.at(static_cast<size_t>(m));
        if (hit_targets::MonsterTakesHit(game, s, target)) hit(m, target);
        PullMonster(game, s, target, member.pull);
    }
    if (member.pull == Pull::Big) PullFloorItems(game, s);
}

template <WallReaction wall, Long stun, HitEffect effect, Pull pull>
void Step(Form1& game, ShotContext& ctx) {
    Fly(game, ctx, {wall, stun, effect, pull});
}

constexpr ShotBehaviourRow kRows[] = {
    {kShotSuctionBall, Step<WallReaction::StopAndWear, 30, HitEffect::None, Pull::Small>, nullptr},
    {kShotBigSuctionBall, Step<WallReaction::StopAndWear, 3, HitEffect::None, Pull::Big>, nullptr},
    {kShotColdShot, Step<WallReaction::Stop, 4, HitEffect::Freeze, Pull::None>, nullptr},
    {kShotBigColdShot, Step<WallReaction::SlowAndBurn, 0, HitEffect::DeepFreeze, Pull::None>, nullptr},
    {kShotWindWave, Step<WallReaction::SlowAndWear, 15, HitEffect::Blow, Pull::None>, nullptr},
    {kShotTyphoonWave, Step<WallReaction::Stop, 15, HitEffect::Blow, Pull::None>, nullptr},
};

}  // namespace

std::span<const ShotBehaviourRow> SuctionColdAndWindRows() { return kRows; }

}  // namespace vemi
