// Medicines: drunk by the player or thrown at a monster. Most heal, change
// ailments and modifiers, or raise levels; several turn the monster they
// hit into another species, and the pills knock an item out of it.
#include <array>
#include <string>

#include "data/item_codes.h"
#include "shell/form1.h"
#include "shell/profile_caps.h"
#include "shots/shot_kinds.h"

namespace vemi {
namespace {

// The medicines the rules below name by code.
enum Medicine : Long {
    Wound = 1,
    SpRestore = 2,
    Pebble = 3,
    Identify = 4,
    Growth = 5,
    ExpUp = 6,
    ExpDown = 7,
    PoisonDrug = 8,
    Ordeal = 9,
    Strengthen = 10,
    Weaken = 11,
    Forget = 12,
    UnknownStrengthen = 13,
    ExpConverter = 14,
    Rock = 15,
    Antidote = 16,
    Smelling = 17,
    EyeDrops = 18,
    Numbing = 19,
    Hallucinogen = 20,
    StrongPoison = 21,
    AttackA = 22,
    GuardG = 23,
    SpeedS = 24,
    JumpJ = 25,
    AntidoteJump = 26,
    Soma = 27,
    Placebo = 28,
    FairlyPanacea = 29,
    Panacea = 30,
    Elixir = 31,
    SpConverter = 32,
    JetFuel = 33,
    WeakW = 34,
    Devil = 35,
    SagePebble = 36,
};

constexpr Long kSpeciesMushroom = 1;
// Status timers are capped here by Raise; DevilUsed clamps to its own wider bounds instead.
constexpr Long kTimerMax = 4999;

// What one dose acts on: the player used, the monster hit thrown.
struct Dose {
    // Set when the use mode is non-zero; it decides between a row's used and thrown effect and
    // where heals go.
    bool thrown = false;
    Long mode = 0;
    Long monster = 0;
    // Already includes the bonus points and is clamped to 0..99 by UseItem.
    Long lv = 0;
    Long floorItem = 0;
    // Points at Player when used and at the hit monster when thrown.
    Creature* target = nullptr;
};

// Goes through at(), so an index outside Monsters throws instead of reading past the end.
Creature& Monster(Form1& g, Long m) { return g.Monsters.at(static_cast<size_t>(m)); }

// --- Building blocks ---

void HealHp(Form1& g, const Dose& d, double amount) {
    if (d.thrown) {
        g.HealMonster(d.monster, amount, 0);
    } else {
        // A player with no hit points left is not healed.
        g.HealPlayerByItem(amount, 0);
    }
}

// The plain heal of a medicine: 5 lv + 5.
void Heal(Form1& g, const Dose& d) { HealHp(g, d, 5.0 * d.lv + 5); }

// Level + delta within lo..hi, and the timer + time within 0..4999.
void Raise(Form1& g, StatusBlock& s, StatusSlot k, double delta, double lo, double hi, double time) {
    // Clamp takes the upper bound before the lower. Example: a level of 8 raised by 2 stops at 9,
    // and a timer of 4800 plus 500 stops at 4999.
    double level = s.Level[k] + delta;
    s.Level[k] = ToLong(g.Clamp(level, hi, lo));
    double timer = s.Timer[k] + time;
    s.Timer[k] = ToLong(g.Clamp(timer, kTimerMax, 0));
}

void Clear(StatusBlock& s, StatusSlot k) {
    s.Level[k] = 0;
    s.Timer[k] = 0;
}

// Only a lowered modifier is put back to nothing.
void Lift(StatusBlock& s, StatusSlot k) {
    if (s.Level[k] < 0) Clear(s, k);
}

constexpr std::array<StatusSlot, 5> kModifiers = {AttackMod, GuardMod, SpeedMod, JumpMod, SightMod};
constexpr std::array<StatusSlot, 3> kAilments = {Poison, Paralysis, Hallucination};

// Only the orbiting phantoms; UseItem's end takes the other kinds once
// hallucination is over.
void ClearOrbitPhantoms(Form1& g) {
    // Sets ShotFree only on orbiting phantoms and leaves other phantom kinds running.
    const Long first = g.HostileShotFirst < 0 ? 0 : g.HostileShotFirst;
    const Long last = g.HostileShotLast;
    for (Long k = first; k <= last && k < kShotPoolSize; ++k) {
        Shot& s = g.HostileShots[static_cast<size_t>(k)];
        if (s.Behaviour == kShotPhantomOrbit) s.State = ShotFree;
    }
}

void PhantomsIfUsed(Form1& g, const Dose& d) {
    if (!d.thrown) ClearOrbitPhantoms(g);
}

// Where a monster's drops fly out from.
double DropX(const Creature& m) { return m.X - m.SpriteOffsetX + m.SpriteSize / 2.0 - 8 - m.VX; }
double DropY(const Creature& m) { return m.Y - m.SpriteOffsetY + m.SpriteSize / 2.0 - 8 - m.VY; }

// The item flies out with whatever the hit's floor-item slot holds now.
void KnockOut(Form1& g, const Dose& d, Long tries, bool ownTable) {
    const Creature& m = Monster(g, d.monster);
    const FloorItem& f = g.FloorItems.at(static_cast<size_t>(d.floorItem));
    // With ownTable the monster's own Items are used; after LevelUpMonster these hold only its
    // species' core. Otherwise the species' drop table is used.
    const std::array<Long, 100>& table = ownTable ? m.Items
                                                  : g.SpeciesTable.at(static_cast<size_t>(m.SpeciesId)).DropItems;
    g.KnockOutItem(d.monster, tries, table, f.Vx, f.Vy);
}

void LevelUpMonster(Form1& g, Long monster, Long n) {
    Creature& m = Monster(g, monster);
    // The level rises before ApplyGrowthRule, so the rule grows the creature to its new level.
    m.Level += n;
    g.ApplyGrowthRule(m, m.SpeciesId, m.Level, false);
    m.SpMax += m.SpMaxBonus;
    g.AddPopup(m.X, m.Y, 0xFFFFFF, std::to_string(n) + " Level Up!", 0, -1, 0, 0, 20, 20, PopupHalfWidth, PopupNone);
    // Every item slot is overwritten with this species' core at the new level, replacing whatever
    // the monster carried.
    m.Items.fill(ItemCode::CoreBase + m.SpeciesId);
    m.ItemLevels.fill(m.Level);
    g.PlaySound("Lvup");
}

// The player next picks an inventory slot, and the code's targeted row in the item-use file
// decides what the pick does.
void Target(Form1& g) { g.GameState = GameStateId::ItemTarget; }

// --- The medicines; each acts on d.target (used: the player) ---

void WoundHeal(Form1& g, const Dose& d) { HealHp(g, d, IntFloor(d.target->HpMax / 4.0 * (d.lv / 4.0 + 1))); }

// Used, it restores from the species' base at the player's level, not from SpMax.
void SpRestoreUsed(Form1& g, const Dose& d) {
    const Creature& p = g.Player;
    // Example: at level 150 with an SpBase of 60, base is 120; at lv 0 the restore is floor(120 /
    // 1.25) = 96. Heals here pass kind 1, where the hit-point heals pass 0.
    const double base = IntFloor((p.Level / 150.0 + 1) * g.SpeciesTable.at(static_cast<size_t>(p.SpeciesId)).SpBase);
    g.HealPlayerByItem(IntFloor(base / 1.25 * (d.lv / 15.0 + 1)), 1);
}
void SpRestoreThrown(Form1& g, const Dose& d) {
    double amount = IntFloor(d.target->SpMax / 1.25 * (d.lv / 15.0 + 1));
    g.HealMonster(d.monster, amount, 1);
}

// At lv 0 the pebble does 35 and at lv 20 it does 70; the rock does 85 at lv 0 and 170 at lv 10.
double PebbleDamage(const Dose& d) { return IntFloor((d.lv / 20.0 + 1) * 35); }
double RockDamage(const Dose& d) { return IntFloor((d.lv / 10.0 + 1) * 85); }

void PebbleUsed(Form1& g, const Dose& d) {
    double damage = PebbleDamage(d);
    g.DamagePlayer(damage, 10);
}
void PebbleThrown(Form1& g, const Dose& d) {
    // The knock-out runs before the damage, while the monster is still in its state before the
    // hit.
    KnockOut(g, d, 5, false);
    double damage = PebbleDamage(d);
    g.DamageMonster(d.monster, damage, 10);
}

void HealThenTarget(Form1& g, const Dose& d) {
    Heal(g, d);
    Target(g);
}
void IdentifyThrown(Form1& g, const Dose& d) {
    g.ShowMonsterData(d.monster);
    g.RegisterEncyclopedia(1, d.target->SpeciesId, 2);
}

// One draw per level plus one, each above 80 of 100 a level; at least one.
Long GrowthLevels(Form1& g, const Dose& d) {
    Long n = 0;
    for (Long k = 0; k <= d.lv; ++k) {
        const double r = g.NextRandom();
        // Only floored draws of 81..99 count, which is 19 chances in 100. At lv 2 there are three
        // draws, and if none passes the result is still 1.
        if (FloorToLong(r * 100) > 80) n += 1;
    }
    return n < 1 ? 1 : n;
}
void GrowthUsed(Form1& g, const Dose& d) { g.LevelUpPlayer(GrowthLevels(g, d)); }
void GrowthThrown(Form1& g, const Dose& d) { LevelUpMonster(g, d.monster, GrowthLevels(g, d)); }

void ExpUpUsed(Form1& g, const Dose& d) {
    Creature& p = g.Player;
    // At lv 4 the gain is 500. Exp stays within profile_caps::kMaxExp, and an Exp of 700 becomes
    // 1200, which passes IntDiv(1200, 1000) = 1 to LevelUpPlayer.
    const Long gain = 100 * (d.lv + 1);
    p.Exp = profile_caps::AddWithin(p.Exp, gain, profile_caps::kMaxExp);
    std::string text = " ";  // appended: GCC 12 at -O3 warns falsely on " " + std::to_string
    text += std::to_string(gain);
    g.AddPopup(p.X, p.Y, static_cast<Long>(Rgb(250, 180, 50)), text, 0, -3, 0, 0.01, 24, 15, PopupHalfWidth,
               PopupExpGain);
    if (p.Exp >= 1000) g.LevelUpPlayer(IntDiv(p.Exp, 1000));
    Heal(g, d);
}
void ExpDownUsed(Form1& g, const Dose& d) {
    Creature& p = g.Player;
    p.Exp -= 100 * (d.lv + 1);
    if (p.Exp < 0) p.Exp = 0;
    Heal(g, d);
}

void PoisonDose(Form1& g, const Dose& d) { Raise(g, d.target->Status, Poison, 1, 0, 9, 100.0 * d.lv + 500); }

void OrdealUsed(Form1& g, const Dose& d) {
    Creature& p = g.Player;
    // The level-up comes first, so the halving applies to the hit points the player has after it.
    g.LevelUpPlayer(d.lv + 1);
    p.Exp = 0;
    double damage = IntDiv(p.Hp, 2);
    g.DamagePlayer(damage, 100);
}
void OrdealThrown(Form1& g, const Dose& d) { LevelUpMonster(g, d.monster, d.lv + 1); }

// The guard moves by lv + 1 and holds for 1000 frames plus its new level.
void GuardShift(Form1& g, const Dose& d, Long sign) {
    Heal(g, d);
    StatusBlock& s = d.target->Status;
    double level = s.Level[GuardMod] + sign * (d.lv + 1.0);
    s.Level[GuardMod] = ToLong(g.Clamp(level, 9, -9));
    // The timer is not added to the old one: it is set to the new level plus 1000, at least 1000.
    // Example: a guard of 2 weakened at lv 1 becomes 0 with a timer of 1000.
    double timer = s.Level[GuardMod] + 1000.0;
    s.Timer[GuardMod] = ToLong(g.Clamp(timer, kTimerMax, 1000));
}
void StrengthenThrown(Form1& g, const Dose& d) { GuardShift(g, d, 1); }
void WeakenThrown(Form1& g, const Dose& d) { GuardShift(g, d, -1); }

// Every carried item forgets its name: one adjective drawn per slot.
void ForgetUsed(Form1& g, const Dose& d) {
    Creature& p = g.Player;
    // Only the first 100 slots are touched, even if ItemCount is larger.
    const Long count = p.ItemCount > 100 ? 100 : p.ItemCount;
    for (Long i = 0; i < count; ++i) {
        const size_t u = static_cast<size_t>(i);
        p.ItemKnown[u] = 0;
        p.ItemNames[u] = g.UnidentifiedAdjectives.at(static_cast<size_t>(g.DrawAdjectiveIndex()));
    }
    Heal(g, d);
}
void ForgetThrown(Form1& g, const Dose& d) {
    Heal(g, d);
    Creature& m = *d.target;
    // The think counter falls by 15 at lv 0 and by 5 more for each level. The pad's X input and
    // the charge are also reset.
    m.ThinkCounter -= 5 * (d.lv + 1) + 10;
    m.Pad.X = 0;
    m.Charge = 0;
}

void ExpConverterUsed(Form1& g, const Dose&) {
    Creature& p = g.Player;
    // Without positive Exp there is no heal and nothing changes.
    if (p.Exp <= 0) return;
    // Example: 500 Exp and an HpMax of 200 heal 100, and then all Exp is spent.
    g.HealPlayerByItem(IntFloor(p.Exp / 1000.0 * p.HpMax), 0);
    p.Exp = 0;
}
void ExpConverterThrown(Form1& g, const Dose& d) {
    Form1::ItemUse use{ExpConverter, d.mode, d.monster, d.lv, d.floorItem};
    // Mode is non-zero on a throw, so the default hit does floor(r * 8) + 3, which is 3..10
    // damage.
    g.UseItemDefault(use);
}

void RockUsed(Form1& g, const Dose& d) {
    double damage = RockDamage(d);
    g.DamagePlayer(damage, 20);
}
void RockThrown(Form1& g, const Dose& d) {
    KnockOut(g, d, 10, true);
    double damage = RockDamage(d);
    g.DamageMonster(d.monster, damage, 20);
}

void AntidoteDose(Form1& g, const Dose& d) {
    Heal(g, d);
    Clear(d.target->Status, Poison);
}
void SmellingDose(Form1& g, const Dose& d) {
    Heal(g, d);
    Clear(d.target->Status, Paralysis);
}

void EyeDropsUsed(Form1& g, const Dose& d) {
    Heal(g, d);
    StatusBlock& s = g.Player.Status;
    Clear(s, Hallucination);
    Lift(s, SightMod);
    // A raised sight keeps its level and gains lv + 1 more, still capped at 9.
    Raise(g, s, SightMod, d.lv + 1, 0, 9, 100.0 * d.lv + 300);
    ClearOrbitPhantoms(g);
}

void NumbingDose(Form1& g, const Dose& d) { Raise(g, d.target->Status, Paralysis, d.lv + 1, 0, 9, 100.0 * d.lv + 500); }
void HallucinogenDose(Form1& g, const Dose& d) {
    Raise(g, d.target->Status, Hallucination, d.lv + 1, 0, 9, 100.0 * d.lv + 500);
}
void StrongPoisonDose(Form1& g, const Dose& d) {
    Raise(g, d.target->Status, Poison, d.lv + 1, 0, 9, 50.0 * d.lv + 800);
}

// A lowered modifier is lifted first, then raised by one.
void Boost(Form1& g, const Dose& d, StatusSlot k) {
    Heal(g, d);
    Lift(d.target->Status, k);
    // Example: an attack of -3 is cleared to 0 and raised to 1, with a timer of 500 at lv 0.
    Raise(g, d.target->Status, k, 1, 0, 9, 50.0 * d.lv + 500);
}
void AttackDose(Form1& g, const Dose& d) { Boost(g, d, AttackMod); }
void GuardDose(Form1& g, const Dose& d) { Boost(g, d, GuardMod); }
void SpeedDose(Form1& g, const Dose& d) { Boost(g, d, SpeedMod); }
void JumpDose(Form1& g, const Dose& d) { Boost(g, d, JumpMod); }

// Another medicine at the given level, through the whole of UseItem.
void Nested(Form1& g, const Dose& d, Long code, Long level) {
    // These are copies, because UseItem writes back through its reference arguments. UseItem adds
    // ItemLevelBoostPoints to level again, runs the nested medicine's own thrown change check, and
    // clears phantoms unless the player is hallucinating.
    Long mode = d.mode;
    Long monster = d.monster;
    Long floorItem = d.floorItem;
    g.UseItem(code, mode, monster, level, floorItem);
}

void AntidoteJumpDose(Form1& g, const Dose& d) {
    // Minus the points UseItem adds again: the jump dose acts at lv.
    Nested(g, d, JumpJ, d.lv - g.ItemLevelBoostPoints());
    if (d.thrown) {
        const Long species = d.target->SpeciesId;
        // The jump dose has already acted. A thrown hit on species 7 or 53 then turns it into 55
        // without a heal or a poison cure.
        if (species == 7 || species == 53) {
            Long to = 55;
            Long monster = d.monster;
            g.TransformMonster(to, monster);
            return;
        }
        // The used path gets no heal here; only the nested jump dose heals it through Boost.
        Heal(g, d);
    }
    Clear(d.target->Status, Poison);
}

void SomaDose(Form1& g, const Dose& d) {
    // The hallucination always comes at level 0.
    Nested(g, d, Hallucinogen, -g.ItemLevelBoostPoints());
    StatusBlock& s = d.target->Status;
    for (const StatusSlot k : kModifiers) {
        Lift(s, k);
        Raise(g, s, k, 1, 0, 9, 100.0 * d.lv + 300);
    }
    Heal(g, d);
}

void CureAilments(const Dose& d) {
    for (const StatusSlot k : kAilments) Clear(d.target->Status, k);
}
void CureAll(Form1& g, const Dose& d) {
    CureAilments(d);
    // Raised modifiers stay; only lowered ones are cleared.
    for (const StatusSlot k : kModifiers) Lift(d.target->Status, k);
    PhantomsIfUsed(g, d);
}

void PlaceboDose(Form1& g, const Dose& d) {
    Heal(g, d);
    const double r = g.NextRandom();
    // The chance is 5 in 100 at lv 0 and grows by 5 per level, so from lv 19 the cure is certain.
    if (FloorToLong(r * 100) < 5 * d.lv + 5) {
        CureAilments(d);
        PhantomsIfUsed(g, d);
    }
}
void FairlyPanaceaDose(Form1& g, const Dose& d) {
    Heal(g, d);
    CureAilments(d);
    PhantomsIfUsed(g, d);
}
void PanaceaDose(Form1& g, const Dose& d) {
    Heal(g, d);
    CureAll(g, d);
}

void ElixirDose(Form1& g, const Dose& d) {
    const double r = g.NextRandom();
    // At lv 0 half of the doses succeed, and from lv 10 every one does; a failure is only the
    // plain heal.
    if (!(r * 100 < 5 * d.lv + 50)) {
        Heal(g, d);
        return;
    }
    // Only a thrown hit itself (mode exactly 1) turns the mushroom.
    if (d.thrown && d.mode == 1 && d.target->SpeciesId == kSpeciesMushroom) {
        Long to = 11;
        Long monster = d.monster;
        g.TransformMonster(to, monster);
        return;
    }
    // Heals the full HpMax and then cures ailments and lowered modifiers.
    HealHp(g, d, d.target->HpMax);
    CureAll(g, d);
}

void SpConverterDose(Form1& g, const Dose& d) {
    Creature& t = *d.target;
    // Example: 30 Sp at lv 2 heals 90, at most HpMax, and the Sp is gone even when the heal is
    // capped.
    double amount = static_cast<double>(t.Sp) * (d.lv + 1);
    HealHp(g, d, g.Clamp(amount, t.HpMax, 0));
    t.Sp = 0;
}

// A jet of 18 clouds leaves backwards along the gaze and throws the player
// forward.
void JetFuelUsed(Form1& g, const Dose& d) {
    Heal(g, d);
    Creature& p = g.Player;
    for (Long k = 0; k < 18; ++k) {
        const double r1 = g.NextRandom();
        const double r2 = g.NextRandom();
        const double r3 = g.NextRandom();
        const double r4 = g.NextRandom();
        const double r5 = g.NextRandom();
        const double r6 = g.NextRandom();
        // Headings spread from the gaze minus 15 to the gaze plus 15. The negative speed sends the
        // clouds backwards, each does 1..lv + 1 damage and each lives 150..156 frames.
        g.SpawnShot({.centreX = p.X + p.Width / 2.0,
                     .centreY = p.Y + p.EyeOffsetY,
                     .behaviour = kShotBlastCloud,
                     .blockHalf = 1.4f,
                     .size = 16,
                     .heading = static_cast<double>(WholeDegrees(r1 * 30 + p.GazeAngle + 345)),
                     .damage = ToLong(IntFloor(d.lv * r2) + 1),
                     .speed = ToSingle(-1 - 11 * r3),
                     .maxSpeed = ToSingle(-r4),
                     .accel = ToSingle(r5 + 0.2),
                     .life = ToLong(IntFloor(7 * r6) + 150),
                     .frameDelay = 100,
                     .lastFrame = 2,
                     .hitHalf = 5,
                     .kind = 7});
    }
    p.AttackCooldown = 4;
    // Half the old velocity is kept. Example: a gaze of 0 with a VX of 4 gives 16 + 2 = 18, which
    // is clamped to 12.
    double vx = 16 * g.CosDeg(p.GazeAngle) + p.VX / 2;
    double vy = 16 * g.SinDeg(p.GazeAngle) + p.VY / 2;
    p.VX = g.Clamp(vx, 12, -12);
    p.VY = g.Clamp(vy, 12, -12);
    p.OnGround = 0;
    g.PlaySound("fang");
}
void JetFuelThrown(Form1& g, const Dose& d) {
    // The blast is centred on the thrown item's position, not on the monster.
    const Form1::ThrownItem item = g.ThrownItemAt(d.floorItem);
    g.SpawnExplosionClouds(50, item.x, item.y, d.lv + 25);
    g.PlaySound("bomb");
}

// Attack and guard fall by lv + 1; a modifier left above or below 0 runs
// for 500 + 50 lv frames less or more.
void WeakDose(Form1& g, const Dose& d) {
    Heal(g, d);
    StatusBlock& s = d.target->Status;
    for (const StatusSlot k : {AttackMod, GuardMod}) {
        double level = static_cast<double>(s.Level[k]) - d.lv - 1;
        s.Level[k] = ToLong(g.Clamp(level, 9, -9));
        // Example at lv 0: an attack of 2 falls to 1 and its timer shrinks by 500 but stays at
        // least 1. An attack of 1 falls to 0 and its timer is zeroed. An attack of -1 falls to -2
        // and its timer grows by 500.
        if (s.Level[k] > 0) {
            double timer = s.Timer[k] - 500 - 50.0 * d.lv;
            s.Timer[k] = ToLong(g.Clamp(timer, kTimerMax, 1));
        } else if (s.Level[k] < 0) {
            double timer = s.Timer[k] + 500 + 50.0 * d.lv;
            s.Timer[k] = ToLong(g.Clamp(timer, kTimerMax, 1));
        } else {
            s.Timer[k] = 0;
        }
    }
}

void DevilUsed(Form1& g, const Dose& d) {
    Creature& p = g.Player;
    // Example: 120 hit points take 100 damage.
    double damage = IntFloor(p.Hp / 1.2);
    g.DamagePlayer(damage, 200);
    StatusBlock& s = p.Status;
    s.Level[Poison] = 9;
    double poisonTimer = 100.0 * d.lv + 1000;
    // Poison is forced to 9, and its timer may reach 9999, above the kTimerMax that Raise uses.
    s.Timer[Poison] = ToLong(g.Clamp(poisonTimer, 9999, 1000));
    for (const StatusSlot k : {AttackMod, GuardMod}) {
        double level = s.Level[k] - 1.0;
        // The upper bound of -1 makes even a raised attack or guard end lowered. For example, 5
        // becomes -1.
        s.Level[k] = ToLong(g.Clamp(level, -1, -9));
        double timer = 100.0 * d.lv + 3000;
        s.Timer[k] = ToLong(g.Clamp(timer, 9999, 3000));
    }
    // All three equipment slots are emptied, each effect is reset and the stats are recomputed
    // afterwards.
    for (Long k = 0; k <= 2; ++k) {
        g.ClearEquipEffect(k);
        p.EquippedSlot[static_cast<size_t>(k)] = -1;
    }
    g.RecomputePlayerStats(0, 0);
    g.PlaySound("caution");
}
// The monster's remaining hit points pass to the player.
void DevilThrown(Form1& g, const Dose& d) {
    const Creature& m = *d.target;
    // The monster's hit points are read before the damage, so the player gains exactly what the
    // monster loses.
    g.HealPlayerByItem(m.Hp, 0);
    double damage = m.Hp;
    g.DamageMonster(d.monster, damage, 0);
}

// The sage's pebble comes back to the player after knocking an item out.
void SagePebbleThrown(Form1& g, const Dose& d) {
    const Creature& m = *d.target;
    // The level minus the bonus points lets the returning pebble's next use, which adds the points
    // again, act at the same lv.
    g.SpawnFloorItem(DropX(m), DropY(m), SagePebble, d.lv - g.ItemLevelBoostPoints(), 0, 0, ItemAttracted, 1,
                     g.ItemTexts.at(SagePebble).Name);
    KnockOut(g, d, 5, false);
    double damage = PebbleDamage(d);
    g.DamageMonster(d.monster, damage, 10);
}

// A monster of species from becomes species to.
struct Change {
    // Entries left at their default of -1 are skipped by the from >= 0 test in UseMedicine.
    Long from = -1;  // -1: no rule
    Long to = -1;
};

using DoseEffect = void (*)(Form1&, const Dose&);

// Thrown, the first matching change is all that happens; otherwise the
// thrown effect. Used, the used effect.
struct MedicineRow {
    Long code;
    std::array<Change, 6> changes;
    DoseEffect used;
    DoseEffect thrown;
};

// clang-format off
constexpr MedicineRow kMedicineRows[] = {
    {Wound,             {},                                                   &WoundHeal,         &WoundHeal},
    {SpRestore,         {},                                                   &SpRestoreUsed,     &SpRestoreThrown},
    {Pebble,            {{{5, 54}}},                                          &PebbleUsed,        &PebbleThrown},
    {Identify,          {},                                                   &HealThenTarget,    &IdentifyThrown},
    {Growth,            {},                                                   &GrowthUsed,        &GrowthThrown},
    {ExpUp,             {},                                                   &ExpUpUsed,         &Heal},
    {ExpDown,           {},                                                   &ExpDownUsed,       &Heal},
    {PoisonDrug,        {{{1, 7}}},                                           &PoisonDose,        &PoisonDose},
    {Ordeal,            {},                                                   &OrdealUsed,        &OrdealThrown},
    {Strengthen,        {{{10, 44}, {14, 23}, {13, 24}, {25, 47}}},           &HealThenTarget,    &StrengthenThrown},
    {Weaken,            {{{10, 37}}},                                         &HealThenTarget,    &WeakenThrown},
    {Forget,            {},                                                   &ForgetUsed,        &ForgetThrown},
    {UnknownStrengthen, {},                                                   &HealThenTarget,    &Heal},
    {ExpConverter,      {},                                                   &ExpConverterUsed,  &ExpConverterThrown},
    {Rock,              {{{2, 54}, {5, 54}, {12, 35}}},                       &RockUsed,          &RockThrown},
    {Antidote,          {{{7, 55}, {53, 55}}},                                &AntidoteDose,      &AntidoteDose},
    {Smelling,          {},                                                   &SmellingDose,      &SmellingDose},
    {EyeDrops,          {},                                                   &EyeDropsUsed,      &Heal},
    {Numbing,           {},                                                   &NumbingDose,       &NumbingDose},
    {Hallucinogen,      {},                                                   &HallucinogenDose,  &HallucinogenDose},
    {StrongPoison,      {{{1, 7}, {7, 53}}},                                  &StrongPoisonDose,  &StrongPoisonDose},
    {AttackA,           {},                                                   &AttackDose,        &AttackDose},
    {GuardG,            {},                                                   &GuardDose,         &GuardDose},
    {SpeedS,            {},                                                   &SpeedDose,         &SpeedDose},
    {JumpJ,             {},                                                   &JumpDose,          &JumpDose},
    {AntidoteJump,      {},                                                   &AntidoteJumpDose,  &AntidoteJumpDose},
    {Soma,              {},                                                   &SomaDose,          &SomaDose},
    {Placebo,           {},                                                   &PlaceboDose,       &PlaceboDose},
    {FairlyPanacea,     {{{7, 55}, {53, 55}}},                                &FairlyPanaceaDose, &FairlyPanaceaDose},
    {Panacea,           {{{7, 55}, {53, 55}}},                                &PanaceaDose,       &PanaceaDose},
    {Elixir,            {},                                                   &ElixirDose,        &ElixirDose},
    {SpConverter,       {},                                                   &SpConverterDose,   &SpConverterDose},
    {JetFuel,           {{{1, 28}, {12, 22}, {20, 46}, {22, 36}, {26, 27}, {56, 57}}}, &JetFuelUsed, &JetFuelThrown},
    {WeakW,             {},                                                   &WeakDose,          &WeakDose},
    {Devil,             {},                                                   &DevilUsed,         &DevilThrown},
    {SagePebble,        {},                                                   &PebbleUsed,        &SagePebbleThrown},
};
// clang-format on

}  // namespace

void Form1::UseMedicine(ItemUse& use) {
    const MedicineRow* row = nullptr;
    for (const MedicineRow& r : kMedicineRows) {
        // The scan does not stop early, so the last row with this code wins; a code without a row
        // falls back to UseItemDefault.
        if (r.code == use.code) row = &r;
    }
    if (row == nullptr) {
        UseItemDefault(use);
        return;
    }
    Dose d;
    d.thrown = use.mode != 0;
    d.mode = use.mode;
    d.monster = use.monster;
    d.lv = use.level;
    d.floorItem = use.floorItem;
    // A thrown use goes through Monster(), which throws on an index outside Monsters.
    d.target = d.thrown ? &Monster(*this, use.monster) : &Player;
    if (!d.thrown) {
        row->used(*this, d);
        return;
    }
    const Long species = d.target->SpeciesId;
    // Changes are checked only for a throw. A match transforms the monster and nothing else
    // happens: a pebble thrown at species 5 makes it 54 with no knock-out or damage.
    for (const Change& c : row->changes) {
        if (c.from >= 0 && c.from == species) {
            Long to = c.to;
            Long monster = use.monster;
            TransformMonster(to, monster);
            return;
        }
    }
    row->thrown(*this, d);
}

}  // namespace vemi
