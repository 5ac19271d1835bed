/*
 * Checks that the item codes and the equipment codes name the same values. The static_asserts
 * compare each wearable's item constant with its equipment constant when the file is compiled, so
 * any mismatch stops the build. A runtime test then indexes the item text table by a sample of
 * named codes, one or more from each group, and checks the families that ItemFamilyOf returns for
 * a pair of them.
 */
#include <string>

#include <gtest/gtest.h>

#include "creatures/equipment_codes.h"
#include "data/item_codes.h"
#include "tests/items/items_fixture.h"

namespace vemi::testing {
namespace {

// The wearables' descriptive names and the rules' names must mean one code.
static_assert(ItemCode::FeatherGloves == equipment::kGlovesFeather);
static_assert(ItemCode::BurstGloves == equipment::kGlovesBurst);
static_assert(ItemCode::HeatCannonGloves == equipment::kGlovesHeatCannon);
static_assert(ItemCode::Gauntlet == equipment::kGlovesGauntlet);
static_assert(ItemCode::ElvenGloves == equipment::kGlovesElven);
static_assert(ItemCode::SporeGloves == equipment::kGlovesSpore);
static_assert(ItemCode::RockGloves == equipment::kGlovesRock);
static_assert(ItemCode::ForensicGloves == equipment::kGlovesForensic);
static_assert(ItemCode::TechnicianGloves == equipment::kGlovesCraftsman);
static_assert(ItemCode::BurstGloves2 == equipment::kGlovesBurst2);
static_assert(ItemCode::LaserBlow == equipment::kGlovesLaserBlow);
static_assert(ItemCode::PoisonGloves == equipment::kGlovesPoison);
static_assert(ItemCode::RockCannonGloves == equipment::kGlovesRockCannon);
static_assert(ItemCode::BurstGloves3 == equipment::kGlovesBurst3);
static_assert(ItemCode::ColdCannonGloves == equipment::kGlovesColdCannon);
static_assert(ItemCode::WindCannonGloves == equipment::kGlovesWindCannon);
// The clothes equal their equipment counterparts in the same way as the gloves above.
static_assert(ItemCode::StoneArmour == equipment::kClothesStoneArmour);
static_assert(ItemCode::BlackGarb == equipment::kClothesBlackGarb);
static_assert(ItemCode::EnergyPack == equipment::kClothesEnergyPack);
static_assert(ItemCode::SporeClothes == equipment::kClothesSpore);
static_assert(ItemCode::FangArmour == equipment::kClothesFangArmour);
// The shoes follow the same rule, and the last of them, SporeShoes, is also checked by family at
// runtime.
static_assert(ItemCode::HardShoes == equipment::kShoesHard);
static_assert(ItemCode::BoostBoots == equipment::kShoesBoostBoots);
static_assert(ItemCode::SteelClogs == equipment::kShoesSteelClogs);
static_assert(ItemCode::FangBoots == equipment::kShoesFangBoots);
static_assert(ItemCode::DrainShoes == equipment::kShoesDrain);
static_assert(ItemCode::BoostSandals == equipment::kShoesBoostSandals);
static_assert(ItemCode::UraniumClogs == equipment::kShoesUraniumClogs);
static_assert(ItemCode::ImpactShoes == equipment::kShoesImpact);
static_assert(ItemCode::WinterSandals == equipment::kShoesWinterSandals);
static_assert(ItemCode::SporeShoes == equipment::kShoesSpore);

using ItemCodesTest = ItemsTest;

// Each named code is used directly as an index into ItemTexts, so a wrong constant shows up as the
// wrong Japanese name. CoreBase + 15 checks that an offset from the core base still belongs to the
// core family.
TEST_F(ItemCodesTest, NamedCodesCarryTheirItemsNames) {
    struct Case {
        Long code;
        const char* name;
    };
    const Case cases[] = {
        {ItemCode::PebblePill, "小石薬"},
        {ItemCode::IdentifyPotion, "判明薬"},
        {ItemCode::ElixirOfHope, "希望の霊薬"},
        {ItemCode::HeatShot, "熱気弾"},
        {ItemCode::FlareBomb, "フレアボム"},
        {ItemCode::TyphoonWave, "台風発波"},
        {ItemCode::NextFloorSwitch, "次の階層に進めるスイッチ"},
        {ItemCode::EscapeSwitchEx, "脱出スイッチＥＸ"},
        {ItemCode::AppraisalSwitch, "鑑定スイッチ"},
        {ItemCode::GambleLevelSwitch, "強弱スイッチ"},
        {ItemCode::ForensicGloves, "鑑識の手袋"},
        {ItemCode::WindCannonGloves, "風砲の手袋"},
        {ItemCode::EnergyPack, "Ｅパック"},
        {ItemCode::SporeShoes, "胞子靴"},
    };
    for (const Case& c : cases) EXPECT_EQ(game->ItemTexts[static_cast<size_t>(c.code)].Name, c.name) << c.code;
    EXPECT_EQ(ItemFamilyOf(ItemCode::SporeShoes), FamilyShoes);
    EXPECT_EQ(ItemFamilyOf(ItemCode::CoreBase + 15), FamilyCore);
}

}  // namespace
}  // namespace vemi::testing
