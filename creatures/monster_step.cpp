// The monsters' step of one play frame: thinking, the pad filters, motion,
// the wind-up and the special attack, contact with the player, separation
// from the other monsters, the sight segment and the upkeep.
#include <algorithm>
#include <cmath>

#include "shell/form1.h"

namespace vemi {

namespace {

constexpr double kNearWidth = 640;
constexpr double kNearHeight = 480;
constexpr double kViewWidth = 640;  // the play surface
constexpr double kViewHeight = 480;
constexpr double kPush = 8;
constexpr double kPushLimit = 7;
constexpr Long kHurtDropsPad = 10;
constexpr Long kSightSegmentLife = 2;
constexpr Long kMaxBinnedBody = 256;

// The tables read at whole degrees: round(e) mod 360.
double CosWhole(const Form1& game, double e) { return game.CosDeg(Mod(ToLong(e), 360)); }
double SinWhole(const Form1& game, double e) { return game.SinDeg(Mod(ToLong(e), 360)); }

// Pushes c 8 pixels per frame along angle a; each component stays within
// -7..7 and the horizontal one is a whole number.
void Shove(Form1& game, Creature& c, double a) {
    double vx = IntFloor(c.VX + kPush * CosWhole(game, a));
    double vy = c.VY + kPush * SinWhole(game, a);
    c.VX = game.Clamp(vx, kPushLimit, -kPushLimit);
    c.VY = game.Clamp(vy, kPushLimit, -kPushLimit);
}

double CentreX(const Creature& c) { return c.X + c.Width / 2.0; }
double CentreY(const Creature& c) { return c.Y + c.Height / 2.0; }

void ClearPad(Creature& m) {
    m.Pad.X = 0;
    m.Pad.Y = 0;
    m.Pad.Buttons[DecideAttack] = 0;
    m.Pad.Buttons[CancelJump] = 0;
}

}  // namespace

void Form1::UpdateMonsters() {
    // A monster spawned during the step first moves in the next frame.
    const Long first = MonsterFirst;
    const Long last = MonsterLast;
    const Creature& p = Player;
    struct BinsOn {
        Form1& game;
        ~BinsOn() { game.MonsterBinsOn = false; }
    } binsOn{*this};
    if (!PlainPairWalks) {
        BinAllMonsters();
        MonsterBinsOn = true;
    }
    for (Long i = first; i <= last; ++i) {
        if (i < 0 || i >= static_cast<Long>(Monsters.size())) continue;
        Creature& m = Monsters[static_cast<size_t>(i)];
        if (m.Hp <= 0 || m.Alive <= 0) continue;
        // However the step ends, the bins learn where it left the monster.
        struct Rebin {
            Form1& game;
            Long index;
            ~Rebin() {
                if (game.MonsterBinsOn) game.BinMonster(index);
            }
        } rebin{*this, i};
        vemi::Pad& pad = m.Pad;

        // The pattern writes the pad only when it thinks, so a held button
        // makes a press only once.
        pad.PrevX = pad.X;
        pad.PrevY = pad.Y;
        pad.PrevButtons[DecideAttack] = pad.Buttons[DecideAttack];
        pad.PrevButtons[CancelJump] = pad.Buttons[CancelJump];

        m.Near = std::fabs(m.X - p.X) < kNearWidth && std::fabs(m.Y - p.Y) < kNearHeight ? 1 : 0;
        m.FrameStartX = m.X;
        m.FrameStartY = m.Y;

        if (m.ThinkCounter < SpeciesTable.at(static_cast<size_t>(m.SpeciesId)).ThinkInterval) {
            m.ThinkCounter += 1;
            // Deep floors quicken every monster's thinking.
            if (FloorNo > 100) {
                const double r = NextRandom();
                m.ThinkCounter += IntDiv(ToLong(FloorNo * r), 50);
            }
        } else {
            RunMonsterAi(i);
            m.ThinkCounter = 0;
        }

        m.OnGround = 0;
        m.HitWall = 0;
        m.HitCeiling = 0;

        double numb = 0;
        const Long paralysis = m.Status.Level[Paralysis];
        if (paralysis > 0) {
            const double r = NextRandom();
            numb = 100 * r + 7.0 * paralysis;
        }
        if (numb > 90 || m.HurtTimer > kHurtDropsPad) ClearPad(m);

        const Long hallucination = m.Status.Level[Hallucination];
        if (hallucination > 0) {
            const double r = NextRandom();
            if (100 * r + 5.0 * hallucination > 90) {
                ClearPad(m);
                m.ThinkCounter = 0;
            }
        }

        if (pad.Buttons[PadL] == 1) pad.X = 0;
        StepMotion(m, pad.X, pad.Buttons[PadL], pad.Buttons[CancelJump], pad.PrevButtons[CancelJump]);
        CountFallFrames(m);

        // The special attack winds up before the move; a press during a
        // wind-up is ignored.
        if (pad.Buttons[DecideAttack] == 1 && pad.PrevButtons[DecideAttack] == 0 && m.AttackCooldown == 0 &&
            m.Charge == 0 && m.Sp >= m.SpCost) {
            m.Charge = 1;
        }
        if (m.Charge > 0) {
            if (m.Charge < m.ChargeLength) {
                m.Charge += 1;
            } else {
                m.Charge = 0;
                PerformAttack(1, i);
                UpdateHostileShotRange();
            }
        }

        TickAndMove(m);
        if (ApplyLanding(m) == 1 && m.Near == 1) PlaySound("land");
        KeepInsideMapOrigin(m);
        // Blocked by a wall: think again in the next frame.
        if (m.HitWall == 1) m.ThinkCounter = SpeciesTable.at(static_cast<size_t>(m.SpeciesId)).ThinkInterval;

        TouchPlayer(i);
        // Killed by its own contact (a stomp, a counter, a reflection): the
        // rest of the step would poison, and so kill and reward, it again.
        if (m.Alive <= 0 || m.Hp <= 0) continue;

        SeparateMonsters(i);
        // A jump button left held is released on the ground.
        if (m.OnGround == 1) pad.Buttons[CancelJump] = 0;
        RegenerateSp(m);
        AddMonsterSightSegment(i);
        AgeStatusBlock(m, 0);
        ApplyPoisonTick(1, i);
    }
}

void Form1::TouchPlayer(Long index) {
    Creature& m = Monsters.at(static_cast<size_t>(index));
    Creature& p = Player;
    const double mx = m.X + m.VX;
    const bool overlap = p.X + p.Width > mx && mx + m.Width > p.X && p.Y + p.Height > m.Y && m.Y + m.Height > p.Y;
    if (!overlap || p.Hp <= 0) return;

    if (m.HurtTimer == 0 && p.HurtTimer == 0) {
        // Who comes from above: the top edges at the frame's start and end,
        // summed, plus a quarter of the height.
        const double sm = m.Y + m.FrameStartY + m.Height / 4.0;
        const double sp = p.Y + p.FrameStartY + p.Height / 4.0;
        if (sp < sm) {
            const double attack = (p.Status.Level[AttackMod] / 2.0 + 1) * p.Attack;
            const double guard = (m.Status.Level[GuardMod] / 2.0 + 1) * m.Guard * (m.OfferingBonus / 50.0 + 1);
            const double fall = (p.FallFrames / 3.0 + 1) * 2;
            const double speed = (1.5 * p.VY - m.VY) / 4 + 10;
            StompMonster(index, (attack - guard + fall) * speed / 10);
        } else if (sp > sm) {
            const double attack = (m.Status.Level[AttackMod] / 2.0 + 1) * m.Attack;
            const double guard = (p.Status.Level[GuardMod] / 2.0 + 1) * p.Guard;
            const double fall = (m.FallFrames / 3.0 + m.OfferingBonus + 1) * 2;
            const double speed = (1.5 * m.VY - p.VY) / 4 + 10;
            MonsterHitsPlayer(index, (attack - guard + fall) * speed / 10);
        }
        // A held jump carries the player off the blow.
        if (p.Pad.Buttons[CancelJump] == 1) {
            double strength = p.JumpSpeed + p.Status.Level[JumpMod];
            p.JumpImpulse = ToLong(Clamp(strength, 10, 1));
            p.JumpRiseLeft = p.JumpRise;
            p.OnGround = 0;
            p.VY = -p.JumpImpulse;
        }
    }

    const double a = AngleTo(CentreX(p), CentreY(p), CentreX(m), CentreY(m));
    Shove(*this, m, a + 180);
    Shove(*this, p, a);
    // Both leave the ground; a monster rising with impulse 0 only hovers
    // while its jump is held.
    p.OnGround = 0;
    p.MoveState = Rising;
    m.MoveState = Rising;
    m.OnGround = 0;
    m.JumpImpulse = 0;
}

void Form1::BinAllMonsters() {
    MonsterBins.Reset(static_cast<double>(MapWidth[0]) * CellSize, static_cast<double>(MapHeight[0]) * CellSize,
                      static_cast<int>(Monsters.size()));
    MonsterBinsMaxWidth = 0;
    MonsterBinsMaxHeight = 0;
    RebinMonsters();
}

void Form1::RebinMonsters() {
    for (Long k = 0; k < static_cast<Long>(Monsters.size()); ++k) BinMonster(k);
    MonsterBinsPlaced = MonstersPlaced;
}

void Form1::BinMonster(Long i) {
    const Creature& m = Monsters[static_cast<size_t>(i)];
    // A body beyond the usual would widen every query: such a monster is
    // looked at by every one instead.
    if (m.Width < 0 || m.Width > kMaxBinnedBody || m.Height < 0 || m.Height > kMaxBinnedBody) {
        MonsterBins.MakeLoose(i);
        return;
    }
    MonsterBins.Place(i, m.X, m.Y);
    MonsterBinsMaxWidth = std::max(MonsterBinsMaxWidth, m.Width);
    MonsterBinsMaxHeight = std::max(MonsterBinsMaxHeight, m.Height);
}

void Form1::SeparateMonsters(Long index) {
    Creature& m = Monsters.at(static_cast<size_t>(index));
    auto separate = [&](Long j) {
        if (j == index || j < 0 || j >= static_cast<Long>(Monsters.size())) return;
        Creature& n = Monsters[static_cast<size_t>(j)];
        const double mx = m.X + m.VX;
        const double my = m.Y + m.VY;
        // The corner of n first: in a crowd most monsters fail there, before
        // the rest of their record is read.
        if (!(mx + m.Width > n.X && my + m.Height > n.Y)) return;
        if (n.Alive <= 0) return;
        if (!(n.X + n.Width > mx && n.Y + n.Height > my)) return;
        const double a = AngleTo(CentreX(n), CentreY(n), CentreX(m), CentreY(m));
        Shove(*this, m, a + 180);
        Shove(*this, n, a);
        for (Creature* c : {&m, &n}) {
            c->MoveState = Rising;
            c->OnGround = 0;
            c->JumpImpulse = 0;
        }
    };
    const bool binned = MonsterBinsOn && MonsterBins.Count() == static_cast<int>(Monsters.size());
    if (binned && MonsterBinsPlaced != MonstersPlaced) RebinMonsters();
    if (binned && m.Width >= 0 && m.Width <= kMaxBinnedBody && m.Height >= 0 && m.Height <= kMaxBinnedBody) {
        // A shove leaves m's speed within the push limit (NaN included), so
        // through this call m's moved corner stays between its place moved by
        // the lower and by the higher of its speed and the limit; a monster
        // whose box can meet it there is one whose box meets that span.
        const double x0 = m.X + std::min(m.VX, -kPushLimit);
        const double x1 = m.X + std::max(m.VX, kPushLimit) + m.Width;
        const double y0 = m.Y + std::min(m.VY, -kPushLimit);
        const double y1 = m.Y + std::max(m.VY, kPushLimit) + m.Height;
        if (MonsterBins.GatherMeeting(x0, x1, y0, y1, MonsterBinsMaxWidth, MonsterBinsMaxHeight)) {
            MonsterBins.VisitMarked(MonsterFirst, MonsterLast, [&](int j) { separate(j); });
            return;
        }
    }
    for (Long j = MonsterFirst; j <= MonsterLast; ++j) separate(j);
}

void Form1::AddMonsterSightSegment(Long index) {
    const Creature& m = Monsters.at(static_cast<size_t>(index));
    if (m.SightBlockHalf <= 0 || m.Alive != 1) return;
    // Only a monster whose sprite cell overlaps the view blocks the sight.
    const double sx = m.X - CameraX;
    const double sy = m.Y - CameraY;
    if (!(sx + m.SpriteSize > 0 && sx < kViewWidth && sy + m.SpriteSize > 0 && sy < kViewHeight)) return;
    const Creature& p = Player;
    const double cx = CentreX(m);
    const double cy = CentreY(m);
    const double a = AngleTo(p.X + p.EyeOffsetX, p.Y + p.EyeOffsetY, cx, cy);
    const double half = m.SightBlockHalf;
    // Across the line of sight, lasting one visibility pass.
    AddSegment(cx + half * CosWhole(*this, a + 90), cy + half * SinWhole(*this, a + 90),
               cx + half * CosWhole(*this, a + 270), cy + half * SinWhole(*this, a + 270), kSightSegmentLife);
    UpdateSegmentRange();
}

}  // namespace vemi
