// The effects that finish on the inventory item the player picks: the
// identifying and level potions, and the escape, send-home, mushroom,
// duplicate, average, offering and gamble switches.
#include "data/item_codes.h"
#include "shell/form1.h"
#include "shell/profile_caps.h"

namespace vemi {
namespace {

bool IsCore(Long code) { return code >= ItemCode::CoreBase; }
bool IsEquipment(Long code) { return code >= 300 && code <= 599; }
Long MaxLevel(Long code) { return profile_caps::ItemLevelCap(IsCore(code)); }

// The family's worn slot is the chosen one.
bool IsWornThere(const Form1& g, Long code, Long slot) {
    return IsEquipment(code) && g.Player.EquippedSlot[static_cast<size_t>(ItemFamilyOf(code) - 3)] == slot;
}

// A worn item whose level changed gives its new effects at once.
void RefreshWorn(Form1& g, Long code, Long slot) {
    if (IsWornThere(g, code, slot)) g.RecomputePlayerStats(code, 0);
}

void TakeOff(Form1& g, Long code, Long slot) {
    if (!IsWornThere(g, code, slot)) return;
    g.Player.EquippedSlot[static_cast<size_t>(ItemFamilyOf(code) - 3)] = -1;
    g.RecomputePlayerStats(code, 1);
}

// The level stays at 0 or more, and at 99 or less unless the item is a
// core, whose cap is the profile's.
void SetLevel(Form1& g, Long code, Long slot, Long level) {
    if (level < 0) level = 0;
    if (level > MaxLevel(code)) level = MaxLevel(code);
    g.Player.ItemLevels[static_cast<size_t>(slot)] = level;
    RefreshWorn(g, code, slot);
}

// What a targeted effect gets: the chosen slot (the item cursor itself),
// its code and the using item's level with the bought points.
struct Choice {
    Long& slot;
    Long code;
    Long level;
};

Long LevelAt(const Form1& g, Long slot) { return g.Player.ItemLevels[static_cast<size_t>(slot)]; }

void IdentifyChosen(Form1& g, Choice& c) {
    Creature& p = g.Player;
    const size_t s = static_cast<size_t>(c.slot);
    p.ItemKnown[s] = 1;
    if (c.code >= 0 && c.code < 1000) p.ItemNames[s] = g.ItemTexts[static_cast<size_t>(c.code)].Name;
    g.RegisterEncyclopedia(0, c.code, 0);
}

void LevelUpChosen(Form1& g, Choice& c) { SetLevel(g, c.code, c.slot, LevelAt(g, c.slot) + 1); }
void LevelDownChosen(Form1& g, Choice& c) { SetLevel(g, c.code, c.slot, LevelAt(g, c.slot) - 1); }

// Known items lose three levels, unknown ones gain three.
void UnknownLevelChosen(Form1& g, Choice& c) {
    const bool known = g.Player.ItemKnown[static_cast<size_t>(c.slot)] == 1;
    SetLevel(g, c.code, c.slot, LevelAt(g, c.slot) + (known ? -3 : 3));
}

void EscapeWithChosen(Form1& g, Choice& c) {
    if (c.code > 0) g.StoreItem(c.code, LevelAt(g, c.slot));
    g.EndRunAtHome();
}

void SendChosenHome(Form1& g, Choice& c) {
    g.StoreItem(c.code, LevelAt(g, c.slot));
    TakeOff(g, c.code, c.slot);
    g.RemoveInventorySlot(c.slot);
}

// The chosen item becomes the mushroom's core, keeping its level.
void MushroomChosen(Form1& g, Choice& c) {
    TakeOff(g, c.code, c.slot);
    Creature& p = g.Player;
    const size_t s = static_cast<size_t>(c.slot);
    constexpr Long kMushroomCore = ItemCode::CoreBase + 1;
    p.Items[s] = kMushroomCore;
    p.ItemNames[s] = g.ItemTexts[kMushroomCore].Name;
    p.ItemKnown[s] = 1;
}

// Without a check of the capacity: the copy may take the one slot past it.
// A core's level is written back as 4 into the chosen slot too.
void DuplicateChosen(Form1& g, Choice& c) {
    Creature& p = g.Player;
    const size_t s = static_cast<size_t>(c.slot);
    const std::string name = p.ItemNames[s];
    g.AddInventoryItem(p.Items[s], p.ItemLevels[s], name, p.ItemKnown[s]);
}

void AverageChosen(Form1& g, Choice& c) {
    const Long mean = FloorToLong((static_cast<double>(LevelAt(g, c.slot)) + c.level) / 2);
    Long level = mean;
    if (level > MaxLevel(c.code)) level = MaxLevel(c.code);
    g.Player.ItemLevels[static_cast<size_t>(c.slot)] = level;
    RefreshWorn(g, c.code, c.slot);
}

// The offered item raises attack and guard by its level plus one, lifting
// a lowered one to at least 0.
void OfferChosen(Form1& g, Choice& c) {
    Creature& p = g.Player;
    StatusBlock& s = p.Status;
    const double gain = LevelAt(g, c.slot) + 1.0;
    for (const StatusSlot k : {AttackMod, GuardMod}) {
        double level = gain + s.Level[k];
        s.Level[k] = ToLong(g.Clamp(level, 9, 0));
    }
    for (const StatusSlot k : {AttackMod, GuardMod}) {
        double timer = 100 * gain + s.Timer[k];
        s.Timer[k] = ToLong(g.Clamp(timer, 4999, 0));
    }
    TakeOff(g, c.code, c.slot);
    g.RemoveInventorySlot(c.slot);
}

// Four times in five a level up, else a level down.
void GambleChosen(Form1& g, Choice& c) {
    const double r = g.NextRandom();
    const Long step = FloorToLong(r * 100) >= 80 ? -1 : 1;
    SetLevel(g, c.code, c.slot, LevelAt(g, c.slot) + step);
}

struct TargetedRow {
    Long code;
    void (*effect)(Form1&, Choice&);
};

constexpr TargetedRow kTargetedRows[] = {
    {ItemCode::IdentifyPotion, &IdentifyChosen},
    {10, &LevelUpChosen},
    {11, &LevelDownChosen},
    {13, &UnknownLevelChosen},
    {ItemCode::EscapeSwitch, &EscapeWithChosen},
    {ItemCode::SendHomeSwitch, &SendChosenHome},
    {ItemCode::MushroomSwitch, &MushroomChosen},
    {ItemCode::DuplicateSwitch, &DuplicateChosen},
    {ItemCode::AverageSwitch, &AverageChosen},
    {ItemCode::OfferingSwitch, &OfferChosen},
    {ItemCode::GambleLevelSwitch, &GambleChosen},
};

void ApplyTargeted(Form1& g, Long code, Long& slot, Long level) {
    const bool inside = slot >= 0 && slot < 100;
    for (const TargetedRow& row : kTargetedRows) {
        if (row.code != code) continue;
        // No slot is chosen while the cursor is off the list; only the
        // escape still ends the run then.
        if (!inside && code != ItemCode::EscapeSwitch) return;
        Choice c{slot, inside ? g.Player.Items[static_cast<size_t>(slot)] : 0, level};
        row.effect(g, c);
        return;
    }
}

}  // namespace

void Form1::ApplyTargetedMedicine(Long code, Long& slot, Long level) { ApplyTargeted(*this, code, slot, level); }

void Form1::ApplyTargetedSwitch(Long code, Long& slot, Long level) { ApplyTargeted(*this, code, slot, level); }

}  // namespace vemi
