/*
 * Checks SpeciesTable as BuildGameTables leaves it after what these tests call the adjustment
 * pass. Records 0..64 hold species data, and records 65..199 of the 200 stay default. Totals over
 * all 65 records pin every adjusted numeric field at once. Single-species checks cover names,
 * sight, special-attack defaults, think intervals, animation fields, and the 100-slot drop tables
 * with their levels.
 */
#include <cmath>
#include <vector>

#include "tests/support/game_fixture.h"

namespace vemi::testing {
namespace {

class SpeciesTableTest : public ::testing::Test {
protected:
    SpeciesTableTest() : hp(std::make_unique<HeadlessPlatform>()), game(std::make_unique<Form1>(hp->platform)) {
        game->BuildGameTables();
    }
    const Species& S(Long s) const { return game->SpeciesTable[static_cast<size_t>(s)]; }
    std::unique_ptr<HeadlessPlatform> hp;
    std::unique_ptr<Form1> game;
};

TEST_F(SpeciesTableTest, TotalsAfterTheAdjustmentPass) {
    // Summing over records 0..64 means any change to one value in these fields shifts a total.
    int64_t attack = 0, jump = 0, hpSum = 0, sp = 0, cost = 0, slots = 0, codes = 0, levels = 0;
    double sight = 0;
    for (Long s = 0; s <= 64; ++s) {
        attack += S(s).AttackBase;
        jump += S(s).JumpSpeed;
        hpSum += S(s).HpBase;
        sp += S(s).SpBase;
        cost += S(s).SpCost;
        sight += S(s).Sight;
        // slots counts non-empty drop slots; codes and levels sum the codes and levels of all
        // slots.
        for (size_t j = 0; j < 100; ++j) {
            slots += S(s).DropItems[j] != 0;
            codes += S(s).DropItems[j];
            levels += S(s).DropLevels[j];
        }
    }
    EXPECT_EQ(attack, 2718);
    EXPECT_EQ(jump, 339);
    EXPECT_EQ(hpSum, 9427);
    EXPECT_EQ(sp, 26485);
    EXPECT_EQ(cost, 10015);
    // Sight is an unrounded double sum, so it is compared with a tolerance.
    EXPECT_NEAR(sight, 11172.4, 1e-9);
    EXPECT_EQ(slots, 2635);
    EXPECT_EQ(codes, 835886);
    EXPECT_EQ(levels, 3934);
}

TEST_F(SpeciesTableTest, SightIsTheUnroundedProduct) {
    // volatile keeps 158 x 0.85 from being folded at compile time, so the expected value is the
    // same run-time double product the table holds, compared exactly.
    volatile double base = 158;
    EXPECT_EQ(S(31).Sight, base * 0.85);
    EXPECT_EQ(S(1).Sight, 212.5);
    EXPECT_EQ(S(0).Sight, 306);
}

TEST_F(SpeciesTableTest, AdjustedFieldsOfSingleSpecies) {
    EXPECT_EQ(S(1).Name, "きの子");
    EXPECT_EQ(S(1).AttackBase, 45);
    EXPECT_EQ(S(1).JumpSpeed, 5);
    EXPECT_EQ(S(64).Name, "モッコモコ");
    EXPECT_EQ(S(18).Name, "フライングシャドウ");
    for (Long s = 0; s <= 64; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(S(s).Reserved1, 1);
        EXPECT_EQ(S(s).Reserved2, 0);
        EXPECT_EQ(S(s).OfferingCap, 0);
        // Every species, 0 included, ends its drop list with codes 10 and 11 at level 0 in slots
        // 98 and 99.
        EXPECT_EQ(S(s).DropItems[98], 10);
        EXPECT_EQ(S(s).DropLevels[98], 0);
        EXPECT_EQ(S(s).DropItems[99], 11);
        EXPECT_EQ(S(s).DropLevels[99], 0);
        EXPECT_FALSE(S(s).Name.empty());
        // An empty slot never carries a level.
        for (size_t j = 0; j < 100; ++j) {
            if (S(s).DropItems[j] == 0) {
                EXPECT_EQ(S(s).DropLevels[j], 0) << j;
            }
        }
    }
    // Walking-cycle times beyond the last column stay 0.
    EXPECT_EQ(S(13).FrameTimes, (std::array<Long, 11>{3, 0, 3, 0}));
    // Only the first frame time of species 41 is set.
    EXPECT_EQ(S(41).FrameTimes, (std::array<Long, 11>{2}));
    EXPECT_EQ(S(10).AnimLastFrame, 2);
    EXPECT_EQ(S(13).SpriteOffsetY, 43);
    EXPECT_EQ(S(29).EyeOffsetX, 8);
    EXPECT_EQ(S(39).RowAttackAir, 0);
}

TEST_F(SpeciesTableTest, SpeciesWithoutSpecialAttack) {
    // A species with SpecialKind 0 is given SpBase 100 and SpCost 0.
    for (Long s : {0, 9, 40, 42, 54, 58, 61}) {
        SCOPED_TRACE(s);
        EXPECT_EQ(S(s).SpecialKind, 0);
        EXPECT_EQ(S(s).SpBase, 100);
        EXPECT_EQ(S(s).SpCost, 0);
    }
    // Species with an attack keep their own values.
    EXPECT_EQ(S(19).SpBase, 1700);
    EXPECT_EQ(S(41).SpCost, 950);
}

TEST_F(SpeciesTableTest, ThinkIntervalZeroSpecies) {
    for (Long s : {0, 28, 63, 64}) EXPECT_EQ(S(s).ThinkInterval, 0) << s;
    EXPECT_EQ(S(0).AiPattern, 0);
    EXPECT_EQ(S(1).ThinkInterval, 40);
}

TEST_F(SpeciesTableTest, DropTables) {
    // Species 0 drops only the two potions of the adjustment pass.
    for (size_t j = 0; j < 98; ++j) EXPECT_EQ(S(0).DropItems[j], 0) << j;
    // Species 1's own core fills slots 0..27: 28 of the 100 outcomes.
    int cores = 0;
    // Counts over all 100 slots, so slots 98 and 99 (codes 10 and 11) do not add to the 28.
    for (Long code : S(1).DropItems) cores += code == 601;
    EXPECT_EQ(cores, 28);
    // Species carrying one piece of equipment in slots 0..32 and no core.
    for (Long s : {4, 15, 27, 33, 34, 35, 43, 45, 50, 51, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64}) {
        SCOPED_TRACE(s);
        const Long code = S(s).DropItems[0];
        EXPECT_GE(code, 300);
        EXPECT_LT(code, 600);
        for (size_t j = 0; j <= 32; ++j) EXPECT_EQ(S(s).DropItems[j], code);
        for (size_t j = 33; j < 98; ++j) EXPECT_EQ(S(s).DropItems[j], 0);
    }
    // Level rules: j mod n, j mod n + c, a constant, and (j mod 2) x 2 + 5.
    struct Case {
        Long species;
        size_t slot;
        Long code;
        Long level;
    };
    // Species 24 slots 46 and 47 follow (j mod 2) x 2 + 5: 46 gives 0 x 2 + 5 = 5, and 47 gives 1
    // x 2 + 5 = 7. Species 11 slot 85 is empty and so has level 0.
    const Case cases[] = {
        {2, 10, 3, 1},    {2, 12, 3, 0},    {5, 18, 406, 2},  {5, 19, 406, 3},  {6, 36, 309, 3},
        {24, 46, 310, 5}, {24, 47, 310, 7}, {24, 48, 509, 4}, {38, 66, 20, 2},  {63, 5, 424, 0},
        {11, 84, 521, 0}, {11, 85, 0, 0},   {21, 44, 22, 4},  {17, 66, 113, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.species << " slot " << c.slot);
        EXPECT_EQ(S(c.species).DropItems[c.slot], c.code);
        EXPECT_EQ(S(c.species).DropLevels[c.slot], c.level);
    }
}

TEST_F(SpeciesTableTest, RecordsBeyondSpecies64StayEmpty) {
    // The table has 200 records, though only 0..64 are filled.
    ASSERT_EQ(game->SpeciesTable.size(), 200u);
    for (size_t s = 65; s < 200; ++s) EXPECT_TRUE(game->SpeciesTable[s] == Species{}) << s;
}

}  // namespace
}  // namespace vemi::testing
