// Creating the player and the monsters from the species table, and the
// bounds of the live part of the monster pool.
#include <algorithm>
#include <cstdint>

#include "shell/form1.h"
#include "shell/profile_caps.h"

namespace vemi {

namespace {

// Bonus points by BonusStat.
constexpr int kBonusMaxHp = 1;
constexpr int kBonusMaxSp = 2;
constexpr int kBonusAttack = 3;
constexpr int kBonusGuard = 4;
constexpr int kBonusJumpSpeed = 5;
constexpr int kBonusJumpRise = 6;
constexpr int kBonusItemCapacity = 7;
constexpr int kBonusMoveSpeed = 8;
constexpr int kBonusSight = 9;
constexpr int kBonusGazeTurnSpeed = 10;

// Drop codes from this one up count as cores: a spawned monster carries them at its own level
// instead of a rolled one, and Loot skips every code of 600 or more.
constexpr Long kFirstCoreDrop = 601;

// The body, sprite and special attack a creature takes from its species,
// alike for the player and the monsters.
void CopySpeciesBody(Creature& c, const Species& s) {
    // Only the body and attack fields are copied. Stats come from ApplyGrowthRule, and each caller
    // sets the speeds, gaze turn speed and jump values itself, because the player adds bought
    // points to them.
    c.SpriteSize = s.SpriteSize;
    c.Width = s.Width;
    c.Height = s.Height;
    c.ChargeLength = s.ChargeLength;
    c.SpriteOffsetX = s.SpriteOffsetX;
    c.SpriteOffsetY = s.SpriteOffsetY;
    c.EyeOffsetX = s.EyeOffsetX;
    c.EyeOffsetY = s.EyeOffsetY;
    c.Directional = s.Directional;
    c.AnimLastFrame = s.AnimLastFrame;
    c.RowRise = s.RowRise;
    c.RowFall = s.RowFall;
    c.RowAttackGround = s.RowAttackGround;
    c.RowAttackAir = s.RowAttackAir;
    c.FrameTimes = s.FrameTimes;
    c.SpecialKind = s.SpecialKind;
    c.SpCost = s.SpCost;
    c.OfferingCap = s.OfferingCap;
    c.Reserved1732 = s.Reserved1;
    c.Reserved1744 = s.Reserved2;
}

}  // namespace

// Each stat grows linearly with level from its species base and is then floored. For example, at
// level 30 with AttackBase 40, Attack is (1.5 + 1) x 40 = 100, Guard doubles, HpMax triples, SpMax
// is 1.2 x base and SpecialPower is 2.5 x base + 3. At level 0 every stat equals its base.
void Form1::ApplyGrowthRule(Creature& c, Long species, Long level, bool withBonus) {
    const Species& s = SpeciesTable.at(static_cast<size_t>(species));
    const double l = level;
    c.Attack = FloorToLong((l / 20 + 1) * s.AttackBase);
    c.Guard = FloorToLong((l / 30 + 1) * s.GuardBase);
    c.HpMax = FloorToLong((l / 15 + 1) * s.HpBase);
    c.SpMax = FloorToLong((l / 150 + 1) * s.SpBase);
    c.SpecialPower = FloorToLong((l / 20 + 1) * s.SpecialPowerBase + l / 10);
    if (withBonus) {
        const auto& b = Bonus.Points;
        c.Attack += 3 * b[kBonusAttack];
        c.Guard += 3 * b[kBonusGuard];
        c.HpMax += 10 * b[kBonusMaxHp];
        // Unlike the other bonuses, SpMax also adds SpMaxBonus, and AddWithin keeps the sum within
        // kMaxPoints; the attack, guard and HP bonuses are added uncapped.
        c.SpMax = profile_caps::AddWithin(c.SpMax, int64_t{c.SpMaxBonus} + 10 * b[kBonusMaxSp],
                                          profile_caps::kMaxPoints);
    }
}

void Form1::CreatePlayer(Long species, Long level) {
    const Species& s = SpeciesTable.at(static_cast<size_t>(species));
    const auto& b = Bonus.Points;
    Creature& p = Player;

    p.Status = StatusBlock{};
    p.ThrowArmed = 0;
    p.Exp = 0;
    p.SpMaxBonus = 0;
    p.ShoeMode = 0;
    p.ItemCooldown = 0;
    p.HurtTimer = 0;
    p.Level = level;
    p.OfferingBonus = 0;
    p.LrHoldFrames = 0;
    p.SpeciesId = species;

    // Bought capacity points never raise the total above profile_caps::kSlots.
    p.ItemCapacity = std::min(s.ItemCapacity + b[kBonusItemCapacity], profile_caps::kSlots);
    p.ItemCount = 0;
    p.Reserved1712 = 0;
    p.Charge = 0;
    p.FrameStartX = 0;
    p.FrameStartY = 0;
    // Slots from the capacity on keep what they hold; the arrays have 100.
    const Long emptied = p.ItemCapacity < 100 ? p.ItemCapacity : 100;
    for (Long k = 0; k < emptied; ++k) {
        const size_t i = static_cast<size_t>(k);
        p.Items[i] = 0;
        p.ItemLevels[i] = 0;
        p.ItemNames[i].clear();
        p.ItemKnown[i] = 0;
    }

    // This runs after SpMaxBonus was zeroed above, so SpMax gains only the bought points here. Hp
    // and Sp are filled only after it, from the fresh maxima.
    ApplyGrowthRule(p, species, level, true);
    CopySpeciesBody(p, s);

    p.VX = 0;
    p.VY = 0;
    p.DrawCounter = 0;
    p.AttackCooldown = 0;
    p.MoveState = 0;
    p.Reserved2008 = 0;

    // Bought points count one degree / one unit each here; the stat
    // recomputation weighs sight twice.
    p.GazeTurnSpeed = s.GazeTurnSpeed + b[kBonusGazeTurnSpeed];
    p.Sight = s.Sight + b[kBonusSight];
    p.ViewCone = p.Sight;
    p.RunSpeed = s.RunSpeed + b[kBonusMoveSpeed];
    p.JumpSpeed = s.JumpSpeed + b[kBonusJumpSpeed];
    p.JumpRise = s.JumpRise + b[kBonusJumpRise];

    p.Sp = static_cast<Single>(p.SpMax);
    p.Hp = p.HpMax;
    p.GazeAngle = 0;
    p.Facing = 1;

    // The bottom of the box one pixel above the start cell's top.
    const size_t layer = static_cast<size_t>(ActiveLayer);
    // For example, with CellSize 16, start cell (3, 5) and Height 14, the player sits at X 48, Y
    // 80 - 14 - 1 = 65.
    p.X = static_cast<double>(StartCellX[layer]) * CellSize;
    p.Y = static_cast<double>(StartCellY[layer]) * CellSize - p.Height - 1;

    // The camera snaps only once X and Y are final.
    SnapCameraToPlayer();

    p.AttackCooldown = 0;
    // A slot of -1 means nothing is worn, so WornRow finds no contact row for any family.
    p.EquippedSlot = {-1, -1, -1};
    p.AnimFrame = 0;
    p.AnimTimer = 0;

    for (Popup& popup : Popups) popup.Mode = PopupFree;
}

// MonstersPlaced counts every call, even one that finds the pool full. The first slot whose Alive
// is exactly 0 is reused; when all 200 are taken, the range is refreshed and kMonsterPoolFull is
// returned.
Long Form1::SpawnMonster(double cellX, double cellY, Long species, Long level) {
    ++MonstersPlaced;
    Long slot = -1;
    for (Long i = 0; i < 200; ++i) {
        if (Monsters[static_cast<size_t>(i)].Alive == 0) {
            slot = i;
            break;
        }
    }
    if (slot < 0) {
        UpdateMonsterRange();
        return kMonsterPoolFull;
    }
    const Species& s = SpeciesTable.at(static_cast<size_t>(species));
    Creature& m = Monsters[static_cast<size_t>(slot)];

    m.Status = StatusBlock{};
    m.FrameStartX = 0;
    m.FrameStartY = 0;
    m.HurtTimer = 0;
    m.FallFrames = 0;
    m.ThinkCounter = 0;
    m.Pad.X = 0;
    m.Pad.Y = 0;
    m.Pad.Buttons = {};
    m.SpeciesId = species;
    m.Level = level;
    m.OfferingBonus = 0;
    m.AttackCooldown = 0;
    m.GazeAngle = 0;
    m.DrawCounter = 0;
    m.Reserved2008 = 0;

    m.GazeTurnSpeed = s.GazeTurnSpeed;
    CopySpeciesBody(m, s);
    m.JumpRise = s.JumpRise;
    m.JumpSpeed = s.JumpSpeed;
    m.RunSpeed = s.RunSpeed;
    // Monsters start facing -1, while the player starts at 1.
    m.Facing = -1;

    // Monsters never get the player's bought bonus points.
    ApplyGrowthRule(m, species, level, false);
    m.Hp = m.HpMax;
    m.Sp = static_cast<Single>(m.SpMax);

    m.Charge = 0;
    m.HitWall = 0;
    m.OnGround = 0;
    m.HitCeiling = 0;
    m.JumpRiseLeft = 0;
    m.JumpImpulse = 0;
    m.MoveState = 0;
    m.AnimFrame = 0;
    m.AnimTimer = 0;
    m.ViewCone = 0;
    m.Near = 0;
    m.VY = 0;
    m.AiPattern = s.AiPattern;
    m.X = cellX * CellSize;
    m.Y = cellY * CellSize;
    // The eye point starts as the bare offsets; the monster step moves it.
    m.EyeX = s.EyeOffsetX;
    m.EyeY = s.EyeOffsetY;
    m.Alive = 1;
    m.SightBlockHalf = static_cast<Single>(s.SightBlock);

    // Deep floors shorten the wind-up of special attacks.
    if (FloorNo > 100) {
        // Clamp takes the upper bound before the lower one. For example, on floor 250 with r =
        // 0.4, f is 5 x 0.4 + 1 = 3, so a ChargeLength of 90 becomes 30. The result always lands
        // within 1..100. This draw happens only on floors above 100, which shifts the later random
        // numbers.
        const double r = NextRandom();
        const Long f = ToLong(IntDiv(FloorNo, 50) * r + 1);
        double charge = IntDiv(m.ChargeLength, f);
        m.ChargeLength = ToLong(Clamp(charge, 100, 1));
    }

    // Deep floors may lend the pattern of another species of the same size.
    const double patternDraw = NextRandom();
    if (IntFloor(patternDraw * 3) == 0 && FloorNo > 100) {
        // Species are tried in order from 1 to 99, and each one of the same size gets a
        // one-in-three chance. Earlier species are therefore favoured, and the monster's own
        // species can be picked.
        for (Long j = 1; j <= 99; ++j) {
            const Species& other = SpeciesTable[static_cast<size_t>(j)];
            if (other.Width != m.Width || other.Height != m.Height) continue;
            const double r = NextRandom();
            if (IntFloor(r * 3) == 0) {
                m.AiPattern = other.AiPattern;
                break;
            }
        }
    }

    const double velocityDraw = NextRandom();
    // IntFloor(r x 5) - 2 gives a starting VX from -2 to 2.
    m.VX = IntFloor(velocityDraw * 5) - 2;

    for (size_t k = 0; k < 100; ++k) {
        m.Items[k] = s.DropItems[k];
        if (m.Items[k] >= kFirstCoreDrop) {
            m.ItemLevels[k] = level;
            continue;
        }
        const double r1 = NextRandom();
        const double r2 = NextRandom();
        // Each non-core slot draws two numbers and adds their product's share of level/5 to the
        // table level. For example, at level 50 with r1 0.8 and r2 0.5, the rolled part is 10 x
        // 0.4 = 4; with a table level of 2 the slot gets 6. No result goes above 9.
        Long dropLevel = ToLong(IntFloor(level / 5.0 * (r2 * r1)) + s.DropLevels[k]);
        if (dropLevel > 9) dropLevel = 9;
        m.ItemLevels[k] = dropLevel;
    }

    UpdateMonsterRange();
    return slot;
}

// A slot counts as live only when Alive is above 0. When no slot is live, MonsterFirst and
// MonsterLast keep their previous values.
void Form1::UpdateMonsterRange() {
    for (Long i = 0; i < 200; ++i) {
        if (Monsters[static_cast<size_t>(i)].Alive > 0) {
            MonsterFirst = i;
            break;
        }
    }
    for (Long i = 199; i >= 0; --i) {
        if (Monsters[static_cast<size_t>(i)].Alive > 0) {
            MonsterLast = i;
            break;
        }
    }
}

}  // namespace vemi
