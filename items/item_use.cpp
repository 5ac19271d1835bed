// Item use: the level boost, the dispatch by code range and the common end.
#include <limits>

#include "data/item_codes.h"
#include "shell/form1.h"
#include "shots/shot_kinds.h"

namespace vemi {
namespace {

constexpr size_t kItemLevelBoost = 11;  // the BonusStat that raises every item's level

struct ItemUseRow {
    Long first;
    Long last;
    Form1::ItemEffect effect;
};

// Codes outside every row act as UseItemDefault: no item, 0, 600 and the
// equipment without an effect of its own.
constexpr ItemUseRow kItemUseRows[] = {
    {1, 36, &Form1::UseMedicine},
    {ItemCode::HeatShot, ItemCode::BladeDance, &Form1::UseWeapon},
    {ItemCode::NextFloorSwitch, ItemCode::GambleLevelSwitch, &Form1::UseSwitch},
    {ItemCode::FeatherGloves, ItemCode::SporeGloves, &Form1::UseThrownEquipment},
    {ItemCode::RockGloves, ItemCode::RockGloves, &Form1::UseThrownEquipment},
    {ItemCode::ForensicGloves, ItemCode::ForensicGloves, &Form1::UseThrownEquipment},
    {ItemCode::BurstGloves2, ItemCode::BurstGloves2, &Form1::UseThrownEquipment},
    {ItemCode::PoisonGloves, ItemCode::PoisonGloves, &Form1::UseThrownEquipment},
    {ItemCode::RockCannonGloves, ItemCode::BurstGloves3, &Form1::UseThrownEquipment},
    {ItemCode::ColdCannonGloves, ItemCode::ColdCannonGloves, &Form1::UseThrownEquipment},
    {ItemCode::WindCannonGloves, ItemCode::WindCannonGloves, &Form1::UseThrownEquipment},
    {ItemCode::StoneArmour, ItemCode::StoneArmour, &Form1::UseThrownEquipment},
    {ItemCode::BlackGarb, ItemCode::BlackGarb, &Form1::UseThrownEquipment},
    {ItemCode::EnergyPack, ItemCode::EnergyPack, &Form1::UseThrownEquipment},
    {ItemCode::SporeClothes, ItemCode::FangArmour, &Form1::UseThrownEquipment},
    {ItemCode::HardShoes, ItemCode::HardShoes, &Form1::UseThrownEquipment},
    {ItemCode::BoostBoots, ItemCode::BoostBoots, &Form1::UseThrownEquipment},
    {ItemCode::SteelClogs, ItemCode::SteelClogs, &Form1::UseThrownEquipment},
    {ItemCode::FangBoots, ItemCode::FangBoots, &Form1::UseThrownEquipment},
    {ItemCode::DrainShoes, ItemCode::DrainShoes, &Form1::UseThrownEquipment},
    {ItemCode::BoostSandals, ItemCode::BoostSandals, &Form1::UseThrownEquipment},
    {ItemCode::UraniumClogs, ItemCode::ImpactShoes, &Form1::UseThrownEquipment},
    {ItemCode::WinterSandals, ItemCode::SporeShoes, &Form1::UseThrownEquipment},
    {ItemCode::CoreBase + 1, std::numeric_limits<Long>::max(), &Form1::UseCore},
};

struct TargetedRow {
    Long first;
    Long last;
    Form1::TargetedEffect effect;
};

// Only these codes act on a chosen slot; every other code does nothing.
constexpr TargetedRow kTargetedRows[] = {
    {ItemCode::IdentifyPotion, ItemCode::IdentifyPotion, &Form1::ApplyTargetedMedicine},
    {10, 11, &Form1::ApplyTargetedMedicine},
    {13, 13, &Form1::ApplyTargetedMedicine},
    {ItemCode::EscapeSwitch, ItemCode::EscapeSwitch, &Form1::ApplyTargetedSwitch},
    {ItemCode::SendHomeSwitch, ItemCode::OfferingSwitch, &Form1::ApplyTargetedSwitch},
    {ItemCode::GambleLevelSwitch, ItemCode::GambleLevelSwitch, &Form1::ApplyTargetedSwitch},
};

template <typename Row, size_t N>
const Row* FindRow(const Row (&rows)[N], Long code) {
    for (const Row& row : rows) {
        if (code >= row.first && code <= row.last) return &row;
    }
    return nullptr;
}

}  // namespace

ItemOutcome Form1::UseItem(Long& code, Long& mode, Long& monster, Long& level, Long& floorItem) {
    double raised = static_cast<double>(level) + ItemLevelBoostPoints();
    level = ToLong(Clamp(raised, 99, 0));
    // The effect works on copies: one that spawns a floor item into the slot
    // whose Level was passed in must still act at the level it was given.
    ItemUse use{code, mode, monster, level, floorItem};
    const ItemUseRow* row = FindRow(kItemUseRows, use.code);
    (this->*(row != nullptr ? row->effect : &Form1::UseItemDefault))(use);
    // The combo switch hands its caller the slot of the switch flying on.
    floorItem = use.floorItem;
    ClearPhantomsUnlessHallucinating();
    return use.outcome;
}

Long Form1::ItemLevelBoostPoints() const { return Bonus.Points[kItemLevelBoost]; }

void Form1::HealPlayerByItem(double amount, Long kind) {
    if (Player.Hp <= 0) return;
    HealPlayer(amount, kind);
}

void Form1::UseItemDefault(ItemUse& use) {
    if (use.mode == 0) return;
    const double r = NextRandom();
    double damage = IntFloor(r * 8) + 3;
    DamageMonster(use.monster, damage, 0);
}

void Form1::ClearPhantomsUnlessHallucinating() {
    if (Player.Status.Level[Hallucination] != 0) return;
    const Long first = HostileShotFirst;
    const Long last = HostileShotLast;
    for (Long k = first < 0 ? 0 : first; k <= last && k < kShotPoolSize; ++k) {
        Shot& s = HostileShots[static_cast<size_t>(k)];
        if (s.Behaviour == kShotPhantomOrbit || s.Behaviour == kShotPhantomDrift || s.Behaviour == kShotPhantomWander) {
            s.State = 0;
        }
    }
    UpdateHostileShotRange();
}

void Form1::ApplyTargetedItem(Long& code, Long& slot, Long& level) {
    const TargetedRow* row = FindRow(kTargetedRows, code);
    if (row != nullptr) (this->*row->effect)(code, slot, level);
}

}  // namespace vemi
