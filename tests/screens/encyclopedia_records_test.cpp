/*
 * Checks the bonus-point recount and the encyclopedia register through the game fixture. SetUp
 * zeroes monster flags, seen items, spent points and the update flag, so each test starts with no
 * records. Cases set flags directly or through RegisterEncyclopedia, call RecountBonusPoints, then
 * read BonusTotal, BonusAvailable and the neighbours' flags.
 */
#include <gtest/gtest.h>

#include "tests/support/game_fixture.h"

namespace vemi::testing {
namespace {

class RecordsTest : public GameTest {
protected:
    void SetUp() override {
        Start();
        game->MonsterFlags.fill(0);
        game->ItemSeen.fill(0);
        game->BonusSpent = 0;
        game->EncyclopediaUpdated = 0;
    }
};

TEST_F(RecordsTest, EachFlagAndEachSeenItemIsWorthItsPoints) {
    struct Case {
        Long species;
        Long flag;
        Long points;
    };
    for (Case c : {Case{5, 0, 10}, Case{5, 1, 10}, Case{5, 2, 10}, Case{5, 3, 10}, Case{5, 4, 100}, Case{5, 5, 300},
                   Case{99, 6, 1000}, Case{0, 6, 0}}) {
        game->MonsterFlags.fill(0);
        game->MonsterFlag(c.species, c.flag) = 1;
        game->RecountBonusPoints();
        // The total carries a minus 60 offset: species 5 with flag 4 gives 100 - 60 = 40, and
        // species 0 with flag 6 gives 0 - 60 = -60.
        EXPECT_EQ(game->BonusTotal, c.points - 60) << c.species << " " << c.flag;
    }
    game->MonsterFlags.fill(0);
    for (Long f = 0; f <= 5; ++f) game->ItemSeenAt(f, 99, 0) = 1;  // six families, 10 each
    game->ItemSeenAt(1, 0, 0) = 1;                                 // number 0 earns nothing
    game->ItemSeenAt(1, 7, 1) = 1;                                 // the second plane is never counted
    game->BonusSpent = 25;
    game->RecountBonusPoints();
    // Six families at 10 each earn 60, which the offset brings back to 0; the available points are
    // that total minus the 25 spent.
    EXPECT_EQ(game->BonusTotal, 0);
    EXPECT_EQ(game->BonusAvailable, -25);
}

TEST_F(RecordsTest, ANewProfileTotalDependsOnWhereSpeciesOneStands) {
    struct Case {
        Long position;
        Long total;
    };
    for (Case c : {Case{0, 0}, Case{10, 10}}) {
        // Positions 0 to 63 hold species 2 to 65 and the rest hold 0, before species 1 is put at
        // the case's position.
        for (Long p = 0; p < 100; ++p) game->SpeciesOrder[static_cast<size_t>(p)] = p < 64 ? p + 2 : 0;
        game->SpeciesOrder[static_cast<size_t>(c.position)] = 1;
        game->MonsterFlags.fill(0);
        game->ItemSeen.fill(0);
        game->MakeNewProfile();
        game->RecountBonusPoints();
        EXPECT_EQ(game->BonusTotal, c.total) << c.position;
    }
}

TEST_F(RecordsTest, CoreCascadeAtTheEndsOfTheBook) {
    // An identity order makes species number equal book position, so the neighbours checked below
    // are the species with those numbers.
    for (Long p = 0; p < 100; ++p) game->SpeciesOrder[static_cast<size_t>(p)] = p;
    game->RegisterEncyclopedia(1, 0, 3);  // position 0: the next one is seen
    EXPECT_EQ(game->MonsterFlag(1, 1), 1);
    EXPECT_EQ(game->MonsterFlag(1, 0), 0);
    game->RegisterEncyclopedia(1, 99, 3);  // position 99: the previous one is hinted
    EXPECT_EQ(game->MonsterFlag(98, 0), 1);
    EXPECT_EQ(game->MonsterFlag(98, 1), 0);

    // All four set already: no news, but the neighbours are still marked.
    game->EncyclopediaUpdated = 0;
    for (Long k = 0; k <= 3; ++k) game->MonsterFlag(50, k) = 1;
    game->RegisterEncyclopedia(1, 50, 3);
    EXPECT_EQ(game->EncyclopediaUpdated, 0);
    EXPECT_EQ(game->MonsterFlag(51, 1), 1);
    EXPECT_EQ(game->MonsterFlag(49, 0), 1);
    // Only hinted (from a neighbour): defeating it is news.
    game->RegisterEncyclopedia(1, 49, 2);
    EXPECT_EQ(game->EncyclopediaUpdated, 1);
}

}  // namespace
}  // namespace vemi::testing
