/*
 * Checks TransformMonster, which replaces a live monster with another species at the same place
 * and level. The fixture fills slots 0 to 3 and puts the monster to change in slot 4 with poison
 * and only 5 hit points, so the test can see that the new monster starts clean. The first test
 * builds a reference by calling SpawnMonster alone, then restores the old monster and compares the
 * transform against it, including the number of random draws. The second test shows that the
 * transform can move the monster to a lower free slot.
 */
#include <gtest/gtest.h>

#include "tests/items/items_fixture.h"

namespace vemi::testing {
namespace {

class MonsterTransformationTest : public ItemsTest {
protected:
    // Slots 0..4 alive; the one to change is slot 4, species 2 at level 7.
    void SetUp() override {
        ItemsTest::SetUp();
        // The four companions are species 1, at x = 0, 50, 100 and 150 and y = 100, so slot 4 is
        // the first free slot only once it is emptied.
        for (size_t k = 0; k < 4; ++k) PutMonster(k, 1, 50.0 * static_cast<double>(k), 100);
        Creature& old = PutMonster(4, 2, 203.5, 96);
        old.Level = 7;
        old.Status.Level[Poison] = 3;
        old.Hp = 5;
        // Entries 1 to 4 of the random table become 0.1 to 0.4, so any draw the transform makes is
        // known in advance.
        for (size_t k = 0; k < 4; ++k) game->RandomTable[k + 1] = 0.1 * static_cast<double>(k + 1);
    }
    Long Transform(Long species, Long monster) { return game->TransformMonster(species, monster); }
};

TEST_F(MonsterTransformationTest, TheNewMonsterTakesThePlaceAndLevelWithItsCoresAsDrops) {
    // What SpawnMonster alone makes of species 15 at that place and level.
    Creature& old = game->Monsters[4];
    const Creature before = old;
    // Freeing slot 4 makes it the slot SpawnMonster fills. The cell arguments are 203.5 / 16 =
    // 12.71875 and 96 / 16 = 6.
    old.Alive = 0;
    game->SpawnMonster(203.5 / 16, 96.0 / 16, 15, 7);
    const Creature plain = game->Monsters[4];
    // The test resets RandomIndex to 0 below, so this index is the number of draws the transform
    // may make.
    const Long plainDraws = game->RandomIndex;
    ASSERT_GT(plainDraws, 0);
    // The old monster is restored so that the transform starts from species 2 at level 7 with its
    // poison.
    old = before;
    game->RandomIndex = 0;
    game->LogBuffer.clear();

    EXPECT_EQ(Transform(15, 4), 4);
    const Creature& m = game->Monsters[4];
    EXPECT_EQ(game->RandomIndex, plainDraws);  // only SpawnMonster draws
    EXPECT_EQ(m.Alive, 1);
    EXPECT_EQ(m.SpeciesId, 15);
    EXPECT_EQ(m.Level, 7);
    EXPECT_EQ(m.X, 203.5);
    EXPECT_EQ(m.Y, 96);
    EXPECT_EQ(m.Hp, m.HpMax);
    EXPECT_EQ(m.HpMax, plain.HpMax);
    EXPECT_EQ(m.Attack, plain.Attack);
    EXPECT_EQ(m.AiPattern, plain.AiPattern);
    EXPECT_EQ(m.VX, plain.VX);
    EXPECT_EQ(m.Status.Level[Poison], 0);
    // Each of the 100 drop slots holds 615 at the old level 7, which is what the test name calls
    // its cores.
    for (size_t k = 0; k < 100; ++k) {
        ASSERT_EQ(m.Items[k], 615) << k;
        ASSERT_EQ(m.ItemLevels[k], 7) << k;
    }
    EXPECT_EQ(m.HurtTimer, 15);
    EXPECT_EQ(LogLines(), (std::vector<std::string>{game->SpeciesTable[2].Name + "が" + game->SpeciesTable[15].Name +
                                                    "に変化した！"}));
    EXPECT_EQ(SoundsPlayed(), (std::vector<std::string>{"LVup"}));
    // The old monster leaves nothing: no drop, no experience, no book entry.
    EXPECT_EQ(ActiveFloorItems(), 0);
    EXPECT_EQ(game->Player.Exp, 0);
    EXPECT_EQ(game->MonsterFlag(2, 2), 0);
}

// Slot 1 is freed, so the new monster takes slot 1 and slot 4 is left dead. The highest live slot
// is then 3, which MonsterLast reports.
TEST_F(MonsterTransformationTest, ALowerFreeSlotIsTakenAndAnswered) {
    game->Monsters[1].Alive = 0;
    EXPECT_EQ(Transform(15, 4), 1);
    EXPECT_EQ(game->Monsters[1].SpeciesId, 15);
    EXPECT_EQ(game->Monsters[1].X, 203.5);
    EXPECT_EQ(game->Monsters[4].Alive, 0);
    EXPECT_EQ(game->MonsterFirst, 0);
    EXPECT_EQ(game->MonsterLast, 3);
}

}  // namespace
}  // namespace vemi::testing
