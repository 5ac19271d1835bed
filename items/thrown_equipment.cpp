// Gloves, clothes and shoes thrown at a monster: some turn a monster of a
// matching species into another, the others hit, burst or release shots
// where they struck. Equipment is worn, not used, so only a thrown hit acts.
#include <array>

#include "data/item_codes.h"
#include "shell/form1.h"
#include "shots/shot_kinds.h"

namespace vemi {
namespace {

// Built once per thrown hit in UseThrownEquipment, after no species change has matched, and passed
// by reference to the row's effect. lv is the use's level, f comes from ItemFloorFactor, and item
// holds the floor item's place and velocity at the moment of the hit.
struct EquipmentHit {
    Long monster = 0;
    Long lv = 0;
    double f = 1;  // the floor factor
    Form1::ThrownItem item;
};

// A monster of species from becomes species to.
struct Change {
    // Entries the table leaves out stay {-1, -1}; UseThrownEquipment skips any rule whose from is
    // negative, so those slots never match a species.
    Long from = -1;  // -1: no rule
    Long to = -1;
};

struct EquipmentRow {
    Long code;
    // Braced entries in a row fill this from the front. A row with {} has no change, and its
    // effect runs against every species.
    std::array<Change, 4> changes;  // tested in order; the first match is all that happens
    // Runs only when no change matched. Every entry is a free function taking the game and the
    // hit, so rows with the same effect share one function.
    void (*effect)(Form1&, const EquipmentHit&);
    // When true, UseThrownEquipment calls UpdatePlayerShotRange after the effect, before the
    // sound.
    bool refreshShotRange;
    const char* sound;  // nullptr: silent
};

// Draws one random number. The damage is Int(r × spread) + base, so spread 8 and base 3 with r =
// 0.5 give 4 + 3 = 7. The range runs from base to base + spread - 1, and the floor factor is not
// applied.
void Hit(Form1& g, const EquipmentHit& h, double spread, double base, Long stun) {
    const double r = g.NextRandom();
    double damage = IntFloor(r * spread) + base;
    g.DamageMonster(h.monster, damage, stun);
}

// The item's flight carries the monster off its feet.
void KnockBack(Form1& g, const EquipmentHit& h) {
    // at() throws when h.monster is outside the monster vector.
    Creature& m = g.Monsters.at(static_cast<size_t>(h.monster));
    // Adds three times the item's velocity: an item flying at vx 2 adds 6. The Clamp calls then
    // bound each component to 12 either way.
    m.VX += 3 * h.item.vx;
    m.VY += 3 * h.item.vy;
    g.Clamp(m.VX, 12, -12);
    g.Clamp(m.VY, 12, -12);
    // Set after the push, so the monster moves in the falling state with the new velocity.
    m.MoveState = Falling;
}

// One shot standing (or flying off) at the impact point itself.
struct ImpactShot {
    // Each field is copied as-is into the SpawnShot field of the same name. The constants below
    // list them in this order: behaviour, kind, size, blockHalf, hitHalf, frameDelay, lastFrame.
    Long behaviour;
    Long kind;
    Long size;
    Single blockHalf;
    Single hitHalf;
    Long frameDelay;
    Long lastFrame;
};

// The shot is centred on the item's stored x and y. Unlike UseWeapon, no +8 offset is added. Only
// heading, speed, life and damage vary between callers.
void SpawnAtImpact(Form1& g, const EquipmentHit& h, const ImpactShot& s, double heading, Single speed, Long life,
                   Long damage) {
    g.SpawnShot({.centreX = h.item.x,
                 .centreY = h.item.y,
                 .behaviour = s.behaviour,
                 .blockHalf = s.blockHalf,
                 .size = s.size,
                 .heading = heading,
                 .damage = damage,
                 .speed = speed,
                 .life = life,
                 .frameDelay = s.frameDelay,
                 .lastFrame = s.lastFrame,
                 .hitHalf = s.hitHalf,
                 .kind = s.kind});
}

// kHeatShot and kTimeBomb differ only in behaviour. kRock is the one shot here with lastFrame 0,
// and the cold, typhoon and suction shots use blockHalf 0.
constexpr ImpactShot kHeatShot{kShotBigHeatShot, 6, 32, 14, 16, 1, 2};
constexpr ImpactShot kSporeEmitter{kShotSporeStorm, 1, 8, 2, 2, 0, 0};
constexpr ImpactShot kRock{kShotSplitRock, 14, 32, 14, 10, 1, 0};
constexpr ImpactShot kBigColdShot{kShotBigColdShot, 13, 32, 0, 14, 1, 2};
constexpr ImpactShot kTyphoonWave{kShotTyphoonWave, 24, 32, 0, 14, 1, 2};
constexpr ImpactShot kTimeBomb{kShotTimeBomb, 6, 32, 14, 16, 1, 2};
constexpr ImpactShot kBigSuctionBall{kShotBigSuctionBall, 21, 32, 0, 14, 1, 2};

// The heat shot does not grow with depth; only its life does.
void HeatShot(Form1& g, const EquipmentHit& h) {
    // Aimed along the player's gaze, not the item's flight, with speed 0. Example: lv 2 and f 1.1
    // give life ToLong(1.1 × 70) ≈ 77 and damage 9.
    SpawnAtImpact(g, h, kHeatShot, g.Player.GazeAngle, 0, ToLong(h.f * (10 * h.lv + 50)), h.lv + 7);
}
void SporeEmitter(Form1& g, const EquipmentHit& h) {
    // Damage 0; only the life grows with level and floor, for example lv 1 and f 1 give 120.
    SpawnAtImpact(g, h, kSporeEmitter, 0, 0, ToLong(h.f * (20 * h.lv + 100)), 0);
}
void RockAlongFlight(Form1& g, const EquipmentHit& h) {
    // AngleTo from the origin to (vx, vy) gives the direction the item was flying. Speed is 6, and
    // life is a fixed 500 at any level.
    SpawnAtImpact(g, h, kRock, g.AngleTo(h.item.vx, h.item.vy, 0, 0), 6, 500, ToLong(h.f * (10 * h.lv + 70)));
}
void RockUpward(Form1& g, const EquipmentHit& h) {
    // The same rock as RockAlongFlight with a fixed heading of 270.
    SpawnAtImpact(g, h, kRock, 270, 6, 500, ToLong(h.f * (10 * h.lv + 70)));
}
void BigColdShot(Form1& g, const EquipmentHit& h) {
    // Example: lv 3 and f 1.2 give FloorToLong(1.2 × 92) = FloorToLong(110.4) = 110. Life is fixed
    // at 120.
    SpawnAtImpact(g, h, kBigColdShot, 0, 0, 120, FloorToLong(h.f * (9 * h.lv + 65)));
}
void TyphoonWave(Form1& g, const EquipmentHit& h) {
    // Damage grows by only 4 per level; life is fixed at 420.
    SpawnAtImpact(g, h, kTyphoonWave, 0, 0, 420, FloorToLong(h.f * (4 * h.lv + 32)));
}
void TimeBomb(Form1& g, const EquipmentHit& h) {
    // Life 91 at any level; damage ToLong(f × (10lv + 50)).
    SpawnAtImpact(g, h, kTimeBomb, 0, 0, 91, ToLong(h.f * (10 * h.lv + 50)));
}
void BigSuctionBall(Form1& g, const EquipmentHit& h) {
    // The smallest damage in this file: lv 2 and f 1 give 5, over a life of 200.
    SpawnAtImpact(g, h, kBigSuctionBall, 0, 0, 200, ToLong(h.f * (h.lv + 3)));
}

void FangRing(Form1& g, const EquipmentHit& h) {
    // The damage scales with the floor, but the life 20lv + 200 does not.
    const Long damage = ToLong(h.f * (4 * h.lv + 15));
    g.SpawnFangRing(h.item.x, h.item.y, damage, 20 * h.lv + 200);
}

void Clouds(Form1& g, const EquipmentHit& h, Long count) {
    // Each cloud rolls its damage as Int(damageLevel × r) + 3, so lv 5 gives clouds of 3 to 32.
    g.SpawnExplosionClouds(count, h.item.x, h.item.y, h.lv + 25);
}
// Fixed-count wrappers so the cloud bursts fit the table's effect signature.
void Clouds50(Form1& g, const EquipmentHit& h) { Clouds(g, h, 50); }
void Clouds100(Form1& g, const EquipmentHit& h) { Clouds(g, h, 100); }

void ShowData(Form1& g, const EquipmentHit& h) { g.ShowMonsterData(h.monster); }

// Adds lv + 1 levels and 50lv + 800 frames to the current poison. The clamps hold the level at 0
// to 9 and the timer at 0 to 4999. Example: level 8 hit at lv 3 gives 12, which is stored as 9.
void PoisonMonster(Form1& g, const EquipmentHit& h) {
    StatusBlock& s = g.Monsters.at(static_cast<size_t>(h.monster)).Status;
    double level = s.Level[Poison] + h.lv + 1;
    double timer = s.Timer[Poison] + 50.0 * h.lv + 800;
    s.Level[Poison] = ToLong(g.Clamp(level, 9, 0));
    s.Timer[Poison] = ToLong(g.Clamp(timer, 4999, 0));
}

void KnockOut(Form1& g, const EquipmentHit& h) {
    // Example: lv 4 gives Int(1.4 × 85) = 119, with no floor factor. Stun is 20.
    double damage = IntFloor((h.lv / 10.0 + 1) * 85);
    g.DamageMonster(h.monster, damage, 20);
    // Makes up to 10 tries to shake an item out of the monster's own item table. Anything that
    // falls flies off with the thrown item's velocity.
    g.KnockOutItem(h.monster, 10, g.Monsters.at(static_cast<size_t>(h.monster)).Items, h.item.vx, h.item.vy);
}

void FeatherGloves(Form1& g, const EquipmentHit& h) {
    // Damage 3 to 10 with stun 30, then the knock-back.
    Hit(g, h, 8, 3, 30);
    KnockBack(g, h);
}
// Damage 10 to 27 and no stun or knock-back.
void Gauntlet(Form1& g, const EquipmentHit& h) { Hit(g, h, 18, 10, 0); }
void ElvenGloves(Form1& g, const EquipmentHit& h) {
    Hit(g, h, 8, 30, 30);
    KnockBack(g, h);
}
// The three blows below share spread 8. They differ in a base that grows with lv: 7 per level here
// and for HardShoes, 10 for the clogs.
void ArmourBlow(Form1& g, const EquipmentHit& h) { Hit(g, h, 8, 10 + 7 * h.lv, 0); }
void HardShoes(Form1& g, const EquipmentHit& h) { Hit(g, h, 8, 30 + 7 * h.lv, 0); }
void ClogsBlow(Form1& g, const EquipmentHit& h) { Hit(g, h, 8, 50 + 10 * h.lv, 0); }
// The blow lands before the 100 clouds exist, so the clouds do not change the hit monster before
// its damage.
void UraniumClogs(Form1& g, const EquipmentHit& h) {
    ClogsBlow(g, h);
    Clouds100(g, h);
}

// The equipment with a thrown effect of its own; every other piece hits
// like an item without one. Columns: code, species changes, what happens
// to any other species, whether the player-shot range is refreshed after
// it, and its sound.
constexpr EquipmentRow kEquipmentRows[] = {
    {ItemCode::FeatherGloves, {{{1, 4}, {9, 56}}}, &FeatherGloves, false, nullptr},
    {ItemCode::BurstGloves, {{{1, 30}, {39, 63}}}, &Clouds50, false, "bomb"},
    {ItemCode::HeatCannonGloves, {{{2, 21}, {3, 16}}}, &HeatShot, true, "shoot1"},
    {ItemCode::Gauntlet, {{{29, 60}}}, &Gauntlet, false, nullptr},
    {ItemCode::ElvenGloves, {{{4, 59}}}, &ElvenGloves, false, nullptr},
    {ItemCode::SporeGloves, {}, &SporeEmitter, true, nullptr},
    {ItemCode::RockGloves, {{{2, 54}, {5, 54}, {17, 33}, {12, 35}}}, &RockAlongFlight, true, nullptr},
    {ItemCode::ForensicGloves, {}, &ShowData, false, nullptr},
    {ItemCode::BurstGloves2, {{{1, 34}}}, &Clouds100, true, "bomb"},
    {ItemCode::PoisonGloves, {{{1, 7}, {7, 53}}}, &PoisonMonster, false, nullptr},
    {ItemCode::RockCannonGloves, {{{2, 54}, {5, 54}, {12, 35}}}, &RockUpward, true, nullptr},
    {ItemCode::BurstGloves3, {{{1, 34}}}, &Clouds100, true, "bomb"},
    {ItemCode::ColdCannonGloves, {}, &BigColdShot, true, "shoot1"},
    {ItemCode::WindCannonGloves, {}, &TyphoonWave, true, "shoot1"},
    {ItemCode::StoneArmour, {{{5, 54}, {15, 54}}}, &ArmourBlow, false, nullptr},
    {ItemCode::BlackGarb, {{{40, 58}}}, &ArmourBlow, false, nullptr},
    {ItemCode::EnergyPack, {}, &TimeBomb, true, "shoot1"},
    {ItemCode::SporeClothes, {}, &SporeEmitter, true, nullptr},
    {ItemCode::FangArmour, {{{2, 15}}}, &FangRing, true, nullptr},
    {ItemCode::HardShoes, {}, &HardShoes, false, nullptr},
    {ItemCode::BoostBoots, {{{1, 28}}}, &Clouds50, false, "bomb"},
    {ItemCode::SteelClogs, {{{54, 61}}}, &ClogsBlow, false, nullptr},
    {ItemCode::FangBoots, {{{2, 15}}}, &FangRing, true, nullptr},
    {ItemCode::DrainShoes, {}, &BigSuctionBall, true, "shoot1"},
    {ItemCode::BoostSandals, {{{1, 32}}}, &Clouds100, false, "bomb"},
    {ItemCode::UraniumClogs, {{{36, 62}}}, &UraniumClogs, false, "bomb"},
    {ItemCode::ImpactShoes, {}, &KnockOut, false, nullptr},
    {ItemCode::WinterSandals, {}, &BigColdShot, true, "shoot1"},
    {ItemCode::SporeShoes, {}, &SporeEmitter, true, nullptr},
};

}  // namespace

// Thrown equipment only; a use with mode 0 does nothing here. The search keeps the last row whose
// code matches. A code with no row falls back to UseItemDefault, and the species changes, effect,
// range refresh and sound all come from that one row.
void Form1::UseThrownEquipment(ItemUse& use) {
    if (use.mode == 0) return;
    const EquipmentRow* row = nullptr;
    for (const EquipmentRow& r : kEquipmentRows) {
        if (r.code == use.code) row = &r;
    }
    if (row == nullptr) {
        UseItemDefault(use);
        return;
    }
    // at() throws on a bad monster index, before any change or effect runs.
    const Long species = Monsters.at(static_cast<size_t>(use.monster)).SpeciesId;
    for (const Change& c : row->changes) {
        // The first rule naming this species transforms the monster and returns. The effect, range
        // refresh and sound are all skipped.
        if (c.from >= 0 && c.from == species) {
            Long to = c.to;
            Long monster = use.monster;
            TransformMonster(to, monster);
            return;
        }
    }
    // Read only now, after no change matched. ThrownItemAt copies the floor item at use.floorItem.
    const EquipmentHit h{use.monster, use.level, ItemFloorFactor(), ThrownItemAt(use.floorItem)};
    row->effect(*this, h);
    // Order kept: the effect, then the range refresh, then the sound.
    if (row->refreshShotRange) UpdatePlayerShotRange();
    if (row->sound != nullptr) PlaySound(row->sound);
}

// Three white popups stacked 20 pixels apart from the monster's position: the species name, the
// level, and HP over maximum HP. The level is shown one higher than stored, so a stored 0 reads
// "Lv 1".
void Form1::ShowMonsterData(Long monster) {
    const Creature& m = Monsters.at(static_cast<size_t>(monster));
    constexpr Long kWhite = 0xFFFFFF;
    const std::string& name = SpeciesTable.at(static_cast<size_t>(m.SpeciesId)).Name;
    AddPopup(m.X, m.Y, kWhite, name, 0, -2, 0, 0, 35, 16, PopupFullWidth, PopupNone);
    AddPopup(m.X, m.Y + 20, kWhite, "Lv " + std::to_string(m.Level + 1), 0, -2, 0, 0, 35, 16, PopupHalfWidth,
             PopupNone);
    AddPopup(m.X, m.Y + 40, kWhite, "HP " + std::to_string(m.Hp) + " / " + std::to_string(m.HpMax), 0, -2, 0, 0, 35, 16,
             PopupHalfWidth, PopupNone);
}

// Each try draws two numbers: a slot a and a chance b, each from 0 to 99. A slot whose code in
// slotCodes is not positive, or is CoreBase or above, costs that try. The first usable slot ends
// the call whether or not anything spawns, and after `tries` misses nothing happens.
void Form1::KnockOutItem(Long monster, Long tries, const std::array<Long, 100>& slotCodes, double vx, double vy) {
    const Creature& m = Monsters.at(static_cast<size_t>(monster));
    for (Long t = 0; t < tries; ++t) {
        const double rSlot = NextRandom();
        const Long a = FloorToLong(rSlot * 100);
        const double rIdentify = NextRandom();
        const Long b = FloorToLong(rIdentify * 100);
        const Long slotCode = slotCodes.at(static_cast<size_t>(a));
        if (slotCode <= 0 || slotCode >= ItemCode::CoreBase) continue;
        // What falls out is the species' own entry of that slot, even when
        // the monster's table was rewritten.
        const Species& s = SpeciesTable.at(static_cast<size_t>(m.SpeciesId));
        const Long code = s.DropItems.at(static_cast<size_t>(a));
        const Long level = s.DropLevels.at(static_cast<size_t>(a));
        Long identified = 1;
        std::string name;
        // b above UnidentifiedChance gives the item's real name. Otherwise the item is
        // unidentified and named by an adjective drawn from the first FloorNo + 1 entries, clamped
        // to 30 to 99. Floor 5 therefore still picks from entries 0 to 29.
        if (b > UnidentifiedChance) {
            if (code > 0) name = ItemTexts.at(static_cast<size_t>(code)).Name;
        } else {
            identified = 0;
            double adjectives = FloorNo + 1.0;
            Clamp(adjectives, 99, 30);
            const double rAdjective = NextRandom();
            name = UnidentifiedAdjectives.at(static_cast<size_t>(FloorToLong(rAdjective * adjectives)));
        }
        // A slot the species leaves empty gives nothing: an item of no code
        // would break the inventory that picks it up.
        if (code > 0) {
            // The monster's sprite centre, less 8 on each axis and less one step of its own
            // velocity.
            const double x = m.X - m.SpriteOffsetX + m.SpriteSize / 2.0 - 8 - m.VX;
            const double y = m.Y - m.SpriteOffsetY + m.SpriteSize / 2.0 - 8 - m.VY;
            SpawnFloorItem(x, y, code, level, ToSingle(vx), ToSingle(vy), ItemFlying, identified, name);
            // Called once per spawned item, right after it is added.
            UpdateFloorItemRange();
        }
        // Reached after the first usable slot even when the species entry is empty, so no later
        // try can still drop something.
        return;
    }
}

}  // namespace vemi
