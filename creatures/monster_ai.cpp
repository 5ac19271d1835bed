// The monsters' decision maker: the table of behaviour patterns, the
// building blocks they share, and RunMonsterAi, which the monster step calls
// on a monster's think frames.
#include <cmath>

#include "creatures/ai_pattern_row.h"
#include "shell/form1.h"

namespace vemi {

MonsterThink::MonsterThink(Form1& g, Creature& monster, const Creature& player)
    : game(g),
      m(monster),
      p(player),
      x(monster.Pad.X),
      y(monster.Pad.Y),
      attack(monster.Pad.Buttons[DecideAttack]),
      jump(monster.Pad.Buttons[CancelJump]),
      l(monster.Pad.Buttons[PadL]),
      gaze(monster.GazeAngle) {}

double MonsterThink::Mcx() const { return m.X + m.Width / 2.0; }
double MonsterThink::Mcy() const { return m.Y + m.Height / 2.0; }
double MonsterThink::Pcx() const { return p.X + p.Width / 2.0; }
double MonsterThink::Pcy() const { return p.Y + p.Height / 2.0; }
double MonsterThink::Gap() const { return std::fabs(Mcx() - Pcx()); }
Long MonsterThink::SS() const { return m.SpriteSize; }

Long MonsterThink::Roll(Long n) {
    const double r = game.NextRandom();
    return FloorToLong(n * r);
}

// Equal centres go left, except away with ties right.
void MonsterThink::Toward() { x = Pcx() > Mcx() ? 1 : -1; }
void MonsterThink::Away() { x = Pcx() < Mcx() ? 1 : -1; }
void MonsterThink::AwayTiesRight() { x = Pcx() > Mcx() ? -1 : 1; }

void MonsterThink::TurnToFace() {
    if (Pcx() > Mcx() && m.Facing == -1) {
        x = 1;
    } else if (Pcx() <= Mcx() && m.Facing == 1) {
        x = -1;
    }
}

// The signed velocity: a monster running right keeps its course past the
// player, one running left re-aims at every think.
void MonsterThink::RushDirection() {
    if (m.VX >= 1 && x != 0) return;
    Toward();
}

void MonsterThink::Jitter() {
    if (m.HurtTimer <= 0) return;
    const Long side = Roll(2);
    x = side == 0 ? -1 : 1;
}

void MonsterThink::RandomX() {
    const Long side = Roll(3);
    x = side - 1;
}

// Running right on the level, it hops less often.
void MonsterThink::JumpRule() {
    const Long hop = Roll(15);
    if (m.VY > -2 && m.VX > 2) {
        jump = hop < 7;
    } else {
        jump = hop < 13;
    }
}

void MonsterThink::Toggle() { attack = m.Pad.PrevButtons[DecideAttack] == 0; }

// The step sees a press in this very frame even when the button was held.
void MonsterThink::ForcedPress() {
    attack = 1;
    m.Pad.PrevButtons[DecideAttack] = 0;
}

void MonsterThink::SpGate() {
    const bool calm = m.Sp <= ToSingle(0.95 * m.SpMax) && m.HitWall != 1 && m.HurtTimer <= 0 && m.Hp >= m.HpMax / 3.0;
    if (!calm) attack = 1 - m.Pad.PrevButtons[DecideAttack];
}

void MonsterThink::PressOnWhenWeak() {
    if (m.Hp < m.HpMax / 3.0 && p.Sp < static_cast<double>(p.SpMax)) Toward();
}

// PrevX holds the previous frame's X, so L is held while a think leaves the
// direction as it was: the monster walks one interval after each change.
void MonsterThink::HoldLWhenUnchanged() { l = x == m.Pad.PrevX; }

void MonsterThink::Aim() { gaze = game.AngleTo(Pcx(), Pcy(), Mcx(), Mcy()); }
void MonsterThink::EyeAim() { gaze = game.AngleTo(Pcx(), Pcy(), Mcx(), m.Y + m.EyeOffsetY); }

// Top edges one frame ahead; y grows downward.
bool MonsterThink::PlayerLower() const { return p.Y + p.VY > m.Y + m.VY; }
bool MonsterThink::Above() const { return m.Y < p.Y; }
bool MonsterThink::Overlap() const { return m.X + m.Width > p.X && p.X + p.Width > m.X; }
bool MonsterThink::WideOverlap() const { return p.X + p.Width >= m.X - SS() && m.X + m.Width + SS() >= p.X; }
bool MonsterThink::OverlapAhead() const {
    return p.X + p.VX + p.Width > m.X + m.VX && p.X + p.VX < m.X + m.VX + m.Width;
}

// The eye offset is added unmirrored, also for a player facing left.
bool MonsterThink::Seen(double limit) const {
    const double a = game.AngleTo(Mcx(), Mcy(), p.X + p.EyeOffsetX, p.Y + p.EyeOffsetY);
    return game.AngleDifference(p.GazeAngle, a) <= limit;
}

// A free slot (or one outside the pool) holds nothing near.
bool MonsterThink::ShotNear(Long slot, double& sx) const {
    if (slot < 0 || static_cast<size_t>(slot) >= game.PlayerShots.size()) return false;
    const Shot& s = game.PlayerShots[static_cast<size_t>(slot)];
    if (s.State != ShotActive) return false;
    sx = s.X + s.Size / 2.0;
    const double sy = s.Y + s.Size / 2.0;
    return game.DistanceLong(ToLong(Mcx()), ToLong(Mcy()), ToLong(sx), ToLong(sy)) < 100;
}

void MonsterThink::Dodge(double sx) {
    const Long strike = Roll(2);
    attack = strike;
    x = sx < Mcx() ? 1 : -1;
    y = 0;
}

namespace {

using enum AiPattern;
namespace a = ai_patterns;

const AiPatternRow kRows[] = {
    {ChaseHop, a::ChaseHop},
    {TurnAndStep, a::TurnAndStep},
    {Rush, a::Rush},
    {Skirmish, a::Skirmish},
    {RushKeepAway, a::RushKeepAway},
    {KeepAway, a::KeepAway},
    {StandRandom, a::StandRandom},
    {WanderRandom, a::WanderRandom},
    {TrackingTurret, a::TrackingTurret},
    {LeapStrike, a::LeapStrike},
    {DormantUntilHurt, a::DormantUntilHurt},
    {GazeShy, a::GazeShy},
    {GazeShySpGated, a::GazeShySpGated},
    {MirrorInSight, a::MirrorInSight},
    {AmbushUnseen, a::AmbushUnseen},
    {RushLevelShot, a::RushLevelShot},
    {WindUpPositioner, a::WindUpPositioner},
    {RandomHopper, a::RandomHopper},
    {SightDuelist, a::SightDuelist},
    {ShotTriggered, a::ShotTriggered},
    {DropWhenFalling, a::DropWhenFalling},
    {SwivelGunner, a::SwivelGunner},
    {BarrageFire, a::BarrageFire},
    {GazeShyDiver, a::GazeShyDiver},
    {BarrageRecover, a::BarrageRecover},
    {SkirmishWhenWounded, a::SkirmishWhenWounded},
    {BackOffBackfire, a::BackOffBackfire},
    {LineOfSightKeeper, a::LineOfSightKeeper},
    {InterceptAhead, a::InterceptAhead},
    {FullSpShot, a::FullSpShot},
    {GazeShyDiverSpGated, a::GazeShyDiverSpGated},
    {GazeShyDiverVertical, a::GazeShyDiverVertical},
    {RushCloseStrike, a::RushCloseStrike},
};

}  // namespace

std::span<const AiPatternRow> AiPatternRows() { return kRows; }

// Far from the player a monster does not think; a pattern number without a
// row (0 for a kind that never acts) decides nothing.
void Form1::RunMonsterAi(Long index) {
    Creature& m = Monsters.at(static_cast<size_t>(index));
    if (m.Near != 1) return;
    for (const AiPatternRow& row : kRows) {
        if (static_cast<Long>(row.pattern) != m.AiPattern) continue;
        MonsterThink think(*this, m, Player);
        row.think(think);
        return;
    }
}

}  // namespace vemi
