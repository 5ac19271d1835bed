// Cores used (stored at full health, a heal otherwise) and thrown: the
// rule table's transformations, the mushroom's random change, the spider's
// young and the own-core drops of every other hit.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "data/item_codes.h"
#include "tests/items/items_fixture.h"

namespace vemi::testing {
namespace {

// Helpers that call UseItem with mode 0 (used) or mode 1 (thrown), place a target monster in slot
// 0, and count the live monsters.
class CoresTest : public ItemsTest {
protected:
    // Uses the core on the player with monster 0, level 4 and floor item 0, passing each argument
    // as a named local.
    void Use(Long code) {
        Long mode = 0;
        Long monster = 0;
        Long level = 4;
        Long floorItem = 0;
        game->UseItem(code, mode, monster, level, floorItem);
    }

    // Throws the core at the given monster slot, which defaults to slot 0 where Hit places its
    // monster.
    void Throw(Long code, Long monster = 0) {
        Long mode = 1;
        Long level = 4;
        Long floorItem = 0;
        game->UseItem(code, mode, monster, level, floorItem);
    }

    // Hp is set to 500 so that the tests can tell a transformation, which refills to HpMax, from a
    // drop, which leaves hp alone.
    Creature& Hit(Long species, Long level = 6) {
        Creature& m = PutMonster(0, species, 208, 96);
        m.Level = level;
        m.Hp = 500;
        return m;
    }

    // Counts every slot whose Alive is positive, so extra spawns such as the spider's young show
    // up in the total.
    long LiveMonsters() const {
        long n = 0;
        for (const Creature& m : game->Monsters) n += m.Alive > 0 ? 1 : 0;
        return n;
    }
};

// Core 612 belongs to species 612 - 600 = 12, and storing it sets that species' flag 3. Hp stays
// at 100 and no sound plays.
TEST_F(CoresTest, UsedAtFullHealthACoreJoinsTheCoreListOnce) {
    HomeState& h = game->Home;
    const Long before = h.CoreCount;
    Use(612);
    ASSERT_EQ(h.CoreCount, before + 1);
    bool listed = false;
    // Only the first CoreCount entries are searched.
    for (Long i = 0; i < h.CoreCount; ++i) listed = listed || h.CoreCodes[static_cast<size_t>(i)] == 612;
    EXPECT_TRUE(listed);
    EXPECT_EQ(game->MonsterFlag(12, 3), 1);
    EXPECT_EQ(game->Player.Hp, 100);
    EXPECT_TRUE(SoundsPlayed().empty());

    // Already owned: the list keeps one entry, the flag is set again.
    game->MonsterFlag(12, 3) = 0;
    Use(612);
    EXPECT_EQ(h.CoreCount, before + 1);
    EXPECT_EQ(game->MonsterFlag(12, 3), 1);
}

TEST_F(CoresTest, BelowFullHealthACoreHealsAFifth) {
    HomeState& h = game->Home;
    const Long before = h.CoreCount;
    Creature& p = game->Player;
    // A maximum of 104 is not a multiple of 5, so the 20.8 heal shows that the amount is
    // truncated.
    p.HpMax = 104;
    p.Hp = 50;
    Use(612);
    EXPECT_EQ(p.Hp, 50 + 20);  // Int(104 / 5)
    // The healing path does not store the core.
    EXPECT_EQ(h.CoreCount, before);
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"ＨＰが20回復した"}));
    EXPECT_EQ(SoundsPlayed(), (std::vector<std::string>{"recover"}));
}

// Each of the 32 rules turns the species into another one at the same level and full hp, with slot
// 37 holding the new species' core. For example, species 2 hit by 612 becomes 15 and carries 615
// at level 6.
TEST_F(CoresTest, TheRuleTableTransformsTheSpeciesHitByItsCores) {
    struct Rule {
        Long species, core, becomes;
    };
    const Rule rules[] = {
        {1, 603, 4},   {2, 612, 15},  {2, 616, 21},  {3, 602, 16},  {3, 608, 18},  {3, 657, 49},  {4, 608, 19},
        {8, 618, 19},  {9, 603, 56},  {12, 607, 22}, {12, 626, 35}, {14, 601, 13}, {14, 650, 13}, {17, 626, 33},
        {18, 636, 48}, {21, 611, 38}, {22, 606, 36}, {23, 648, 50}, {24, 648, 51}, {26, 622, 27}, {28, 601, 30},
        {28, 628, 30}, {29, 638, 45}, {30, 630, 32}, {37, 637, 10}, {38, 618, 43}, {38, 619, 43}, {40, 643, 58},
        {40, 649, 64}, {40, 657, 64}, {42, 611, 41}, {56, 606, 57},
    };
    for (const Rule& r : rules) {
        SCOPED_TRACE(std::to_string(r.species) + " hit by " + std::to_string(r.core));
        // Reset is called before each rule so that log lines, sounds and monsters cannot leak from
        // the previous rule.
        Reset();
        Creature& m = Hit(r.species);
        Throw(r.core);
        EXPECT_EQ(m.Alive, 1);
        EXPECT_EQ(m.SpeciesId, r.becomes);
        EXPECT_EQ(m.Level, 6);
        EXPECT_EQ(m.Hp, m.HpMax);
        EXPECT_EQ(m.Items[37], 600 + r.becomes);
        EXPECT_EQ(m.ItemLevels[37], 6);
        EXPECT_EQ(m.HurtTimer, 15);
        EXPECT_EQ(LogLines(),
                  (std::vector<std::string>{game->SpeciesTable[static_cast<size_t>(r.species)].Name + "が" +
                                            game->SpeciesTable[static_cast<size_t>(r.becomes)].Name + "に変化した！"}));
        EXPECT_EQ(SoundsPlayed(), (std::vector<std::string>{"LVup"}));
        EXPECT_EQ(LiveMonsters(), 1);
    }
}

// A core with no rule for the target turns every item slot into the monster's own core at its
// level. Slots 0, 63 and 99 are checked as samples. No random draw is made, so RandomIndex stays
// 0.
TEST_F(CoresTest, AnyOtherHitMakesTheMonsterDropItsOwnCore) {
    struct Case {
        Long species, core;
    };
    // Listed species with another core, and species without a rule.
    const Case cases[] = {{1, 602}, {2, 603}, {40, 650}, {6, 601}, {63, 663}};
    for (const Case& c : cases) {
        Reset();
        Creature& m = Hit(c.species, 9);
        Throw(c.core);
        EXPECT_EQ(m.SpeciesId, c.species) << c.species;
        EXPECT_EQ(m.Hp, 500) << c.species;
        for (size_t k : {size_t{0}, size_t{63}, size_t{99}}) {
            EXPECT_EQ(m.Items[k], 600 + c.species) << c.species;
            EXPECT_EQ(m.ItemLevels[k], 9) << c.species;
        }
        EXPECT_TRUE(LogLines().empty());
        EXPECT_TRUE(SoundsPlayed().empty());
        EXPECT_EQ(game->RandomIndex, 0);
    }
}

// Boundary draws at each cut: 0.45 gives Int(45) = 45, which is not below 45, so the result is 7,
// while 0.449 gives 44, so the result is 6.
TEST_F(CoresTest, TheMushroomHitByItsOwnCoreChangesAtRandom) {
    struct Case {
        double draw;
        Long becomes;
    };
    // Int(r x 100): below 45, 70, 96, else; 45 : 25 : 26 : 4.
    const Case cases[] = {{0.0, 6}, {0.449, 6}, {0.45, 7}, {0.699, 7}, {0.70, 8}, {0.959, 8}, {0.96, 11}, {0.999, 11}};
    for (const Case& c : cases) {
        Reset();
        // The draw is planted in RandomTable[1], the entry this throw reads.
        game->RandomTable[1] = c.draw;
        Creature& m = Hit(1);
        Throw(601);
        EXPECT_EQ(m.SpeciesId, c.becomes) << c.draw;
    }
}

// Species 13 hit by 650 brings out young of species 14. One draw sits in each quarter of [0, 1),
// giving from 1 young for 0.0 up to 4 for 0.999.
TEST_F(CoresTest, TheSpiderBringsOutOneToFourYoungWithoutDrops) {
    struct Case {
        double draw;
        long young;
    };
    const Case cases[] = {{0.0, 1}, {0.25, 2}, {0.74, 3}, {0.999, 4}};
    for (const Case& c : cases) {
        Reset();
        game->RandomTable[1] = c.draw;
        Creature& m = Hit(13);
        // The fractional X and the items filled with 7 show that the young copy the unrounded
        // position and that the spider drops nothing.
        m.X = 200.5;
        m.Y = 99;
        m.Items.fill(7);
        Throw(650);
        EXPECT_EQ(m.SpeciesId, 13) << c.draw;
        EXPECT_EQ(m.Items[0], 7) << c.draw;
        EXPECT_EQ(m.Hp, 500) << c.draw;
        ASSERT_EQ(LiveMonsters(), 1 + c.young) << c.draw;
        for (long k = 1; k <= c.young; ++k) {
            // The young fill slots 1 upward in order, right after the spider in slot 0.
            const Creature& y = game->Monsters[static_cast<size_t>(k)];
            EXPECT_EQ(y.SpeciesId, 14);
            EXPECT_EQ(y.Level, 6);
            EXPECT_EQ(y.X, 200.5);  // the cell is not rounded
            EXPECT_EQ(y.Y, 99);
            EXPECT_EQ(y.Items, (std::array<Long, 100>{}));
        }
    }
}

// All 200 slots are live, with the spider in slot 7. The highest draw asks for 4 young, yet no
// slot's items, which are filled with 5, are cleared and none dies.
TEST_F(CoresTest, WithEveryMonsterSlotTakenTheSpiderBringsOutNothingAndNoTableIsCleared) {
    for (size_t k = 0; k < 200; ++k) {
        Creature& m = PutMonster(k, k == 7 ? 13 : 6, 20.0 * static_cast<double>(k), 96);
        m.Items.fill(5);
    }
    game->RandomTable[1] = 0.999;
    Throw(650, 7);
    for (size_t k = 0; k < 200; ++k) {
        EXPECT_EQ(game->Monsters[k].Items[0], 5) << k;
        EXPECT_EQ(game->Monsters[k].Alive, 1) << k;
    }
    EXPECT_EQ(game->Monsters[7].SpeciesId, 13);
}

}  // namespace
}  // namespace vemi::testing
