/*
 * Tests how planned items, traps and monsters become live objects on a floor, and how many random
 * draws each step uses. PopulationTest resets flag 0 of species 0..99, the bands, SpecialFloor,
 * the unidentified chance and the profile tier before each test, so only what a case sets varies.
 * SpawnOne plans one item with AppendItemPlacement and runs SpawnPlacedItems on queued draws.
 * TrapFloor builds a rock floor with one candidate cell for PlaceTraps. The expected draw counts
 * fix which values each step reads, so a queued list must match that order value for value.
 */
#include <gtest/gtest.h>

#include "tests/floor/floor_test_support.h"

namespace vemi::testing {
namespace {

class PopulationTest : public FloorTest {
protected:
    void SetUp() override {
        FloorTest::SetUp();
        for (Long s = 0; s < 100; ++s) game->MonsterFlag(s, 0) = 0;
        game->ItemBand = 0;
        game->MonsterBand = 0;
        game->SpecialFloor = -1;
        game->UnidentifiedChance = 10;
        game->ProfileTier = 0;
    }
    // Plans one item at an open cell and spawns it.
    const FloorItem& SpawnOne(Long floor, Long code, const std::vector<double>& draws) {
        // Clearing every slot makes the new item land in slot 0. The returned reference points
        // into FloorItems, and the next SpawnOne call overwrites it.
        for (FloorItem& f : game->FloorItems) f.State = 0;
        game->FloorNo = floor;
        game->ItemPlacementCount = 0;
        game->AppendItemPlacement(10, 10, code);
        QueueDraws(draws);
        game->SpawnPlacedItems();
        return game->FloorItems[0];
    }
    // A single trap attempt at cell (1, 21) of a 45 x 55 floor (r1 = r2 = 0).
    void TrapFloor(bool open, bool wallBelow) {
        // With r1 = r2 = 0 the attempt probes (1, 21). Opening it while (1, 22) stays rock gives
        // the open-cell-on-a-wall layout that PlaceTraps accepts.
        RockFloor(45, 55);
        if (open) Open(1, 21);
        if (!wallBelow) Open(1, 22);
        for (Shot& s : game->HostileShots) s.State = 0;
        // TrapLimit L allows L + 1 attempts, so 0 gives exactly one.
        game->TrapLimit = 0;
    }
};

TEST_F(PopulationTest, ItemIdentificationAndDrawCounts) {
    struct Case {
        const char* name;
        Long floor, code, tier, chance, special;
        std::vector<double> draws;
        Long identified, drawsMade;
    };
    // Per the case names, the first draw, read as p, identifies the item only when p exceeds the
    // chance: 11 beats 10 and 10 does not. An unidentified shallow item spends one extra draw on
    // its adjective, so it uses 3 draws instead of 2. Floor-4 switches and special floors name the
    // item whatever p is.
    const std::vector<Case> cases = {
        {"p 11 beats chance 10", 1, 5, 0, 10, -1, {0.11, 0.9}, 1, 2},
        {"p 10 does not", 1, 5, 0, 10, -1, {0.10, 0.9, 0.5}, 0, 3},
        {"switch on floor 4 always named", 4, 200, 0, 10, -1, {0.0, 0.9}, 1, 2},
        {"switch on floor 5 follows the chance", 5, 200, 0, 10, -1, {0.0, 0.9, 0.5}, 0, 3},
        {"switch with a profile tier", 1, 200, 1, 10, -1, {0.0, 0.9, 0.5}, 0, 3},
        {"special floor names everything", 1, 5, 0, 10, 0, {0.0, 0.9}, 1, 2},
        {"above floor 100: r3 and r4 always", 150, 5, 0, 30, -1, {0.9, 0.9, 0.9, 0.9}, 1, 4},
        {"above floor 100: raised level draws r5", 150, 5, 0, 30, -1, {0.9, 0.9, 0.9, 0.1, 0.5}, 1, 5},
    };
    for (const Case& c : cases) {
        game->ProfileTier = c.tier;
        game->UnidentifiedChance = c.chance;
        game->SpecialFloor = c.special;
        const FloorItem& f = SpawnOne(c.floor, c.code, c.draws);
        EXPECT_EQ(f.State, 1) << c.name;
        EXPECT_EQ(f.Identified, c.identified) << c.name;
        EXPECT_EQ(Draws(), c.drawsMade) << c.name;
        // Every spawned item starts with Vy -3.
        EXPECT_EQ(f.Vy, -3) << c.name;
        if (c.identified) {
            // An identified item takes its name from ItemTexts at its code.
            EXPECT_EQ(f.Name, game->ItemTexts[static_cast<size_t>(c.code)].Name) << c.name;
        }
    }
}

TEST_F(PopulationTest, UnidentifiedNamesComeFromMoreAdjectivesDeeper) {
    // floor(c x r6) with c = clamp(F + 1, 30, 99).
    struct Case {
        Long floor;
        double r6;
        Long adjective;
    };
    // Floor 1 gives c = 30 and floor(30 x 0.99) = 29. Floor 50 gives c = 51 and floor(51 x 0.5) =
    // 25. Floors 98 and 300 give c = 99 and floor(99 x 0.999) = 98.
    for (const Case c : {Case{1, 0.99, 29}, Case{50, 0.5, 25}, Case{98, 0.999, 98}, Case{300, 0.999, 98}}) {
        const bool deep = c.floor > 100;
        const std::vector<double> draws = deep ? std::vector<double>{0.0, 0.9, 0.9, 0.9, 0.5, c.r6}
                                               : std::vector<double>{0.0, 0.9, c.r6};
        // Chance 30 with a first draw of 0.0 keeps the item unidentified.
        game->UnidentifiedChance = 30;
        const FloorItem& f = SpawnOne(c.floor, 5, draws);
        EXPECT_EQ(f.Identified, 0);
        EXPECT_EQ(f.Name, game->UnidentifiedAdjectives[static_cast<size_t>(c.adjective)]) << c.floor;
    }
}

TEST_F(PopulationTest, LevelTableAndDeepFloorChanges) {
    struct Case {
        double r2;
        Long level;
    };
    // v = floor(1000 x r2); each pair straddles a boundary of the table.
    const Case table[] = {{0.0, 9},    {0.0015, 9}, {0.0025, 8}, {0.0235, 7}, {0.0245, 6}, {0.1015, 5},
                          {0.1025, 4}, {0.1845, 4}, {0.1855, 3}, {0.3115, 3}, {0.3125, 2}, {0.4865, 2},
                          {0.4875, 1}, {0.7145, 1}, {0.7155, 0}, {0.9995, 0}};
    // For example, 0.0015 gives v 1 and level 9, while 0.0025 gives v 2 and level 8. Likewise
    // 0.7145 gives v 714 and level 1, while 0.7155 gives v 715 and level 0.
    for (const Case& c : table) {
        // The first draw, 0.5, identifies the item at chance 10, so only r2 decides the level.
        const FloorItem& f = SpawnOne(1, 5, {0.5, c.r2});
        EXPECT_EQ(f.Level, c.level) << c.r2;
    }
    // Floor 250: item 1 becomes 3 when 3 x r3 < 2.
    EXPECT_EQ(SpawnOne(250, 1, {0.5, 0.9, 0.66, 0.9}).Code, 3);
    EXPECT_EQ(SpawnOne(250, 1, {0.5, 0.9, 0.67, 0.9}).Code, 1);
    EXPECT_EQ(SpawnOne(250, 2, {0.5, 0.9, 0.0, 0.9}).Code, 2);
    // Level raise: nearest(clamp(floor((F \ 20) x r5) + level, 0..99)).
    EXPECT_EQ(SpawnOne(250, 5, {0.5, 0.9, 0.9, 0.0, 0.5}).Level, 6);     // 12 x 0.5 + 0
    EXPECT_EQ(SpawnOne(2000, 5, {0.5, 0.0, 0.9, 0.0, 0.99}).Level, 99);  // 99 + 9, held at 99
}

// Codes 0 and -4 use no draws. Only the item at cell 12 reads its two values, and it lands in slot
// 0 at x = 12 x 16.
TEST_F(PopulationTest, CodesOfZeroKeepTheirPlaceButSpawnNothing) {
    game->FloorNo = 1;
    game->ItemPlacementCount = 0;
    game->AppendItemPlacement(10, 10, 0);
    game->AppendItemPlacement(11, 10, -4);
    game->AppendItemPlacement(12, 10, 5);
    QueueDraws({0.5, 0.9});
    game->SpawnPlacedItems();
    EXPECT_EQ(Draws(), 2);
    EXPECT_EQ(LiveItems(), 1);
    EXPECT_EQ(game->FloorItems[0].X, 12 * 16);
}

TEST_F(PopulationTest, TrapKindsAndValues) {
    struct Case {
        Long k;
        Long floor;
        double r5;
        Long behaviour;
        Long value;
    };
    const Case cases[] = {{0, 20, 0.5, 5000, 45}, {1, 20, 0, 5001, 5},     {4, 20, 0, 5001, 5},   {8, 20, 0, 5001, 5},
                          {2, 20, 0, 5002, 0},    {3, 20, 0, 5003, 5},     {5, 20, 0, 5005, 5},   {6, 20, 0, 5006, 5},
                          {7, 20, 0, 5007, 5},    {9, 20, 0.5, 5009, 300}, {10, 20, 0, 5010, 15}, {11, 20, 0, 5011, 5},
                          {12, 20, 0, 5012, 0},   {13, 20, 0, 5013, 0},    {14, 20, 0, 5014, 0},  {15, 20, 0, 5015, 0},
                          {16, 20, 0, 5016, 0},   {17, 20, 0, 5017, 0}};
    for (const Case& c : cases) {
        TrapFloor(true, true);
        game->FloorNo = c.floor;
        // r3 = (k + 0.5) / 18 falls in the middle of the k-th of 18 equal slices. Kind k gives
        // behaviour 5000 + k, except kinds 4 and 8, which become 5001. Only kinds 0 and 9 draw a
        // fifth value, r5, for their damage.
        const double r3 = (c.k + 0.5) / 18;
        const bool valued = c.k == 0 || c.k == 9;
        QueueDraws(valued ? std::vector<double>{0.0, 0.0, r3, 0.5, c.r5} : std::vector<double>{0.0, 0.0, r3, 0.5});
        game->PlaceTraps();
        EXPECT_EQ(Draws(), valued ? 5 : 4) << c.k;
        ASSERT_EQ(LiveTraps(), 1) << c.k;
        const Shot& s = game->HostileShots[0];
        EXPECT_EQ(s.Behaviour, c.behaviour) << c.k;
        EXPECT_EQ(s.Damage, c.value) << c.k;
        EXPECT_EQ(s.Size, 8);
        EXPECT_EQ(s.Life, 2);
        EXPECT_EQ(s.HitHalf, 4.0f);
        EXPECT_EQ(s.Kind, 28);
        // Centre (1 x 16 + 4 + 8 x 0.5, 22 x 16 - 1), box of 8.
        EXPECT_EQ(s.X, 24 - 4);
        EXPECT_EQ(s.Y, 351 - 4);
    }
    // The mine grows with the profile tier.
    TrapFloor(true, true);
    game->ProfileTier = 2;
    game->FloorNo = 20;
    QueueDraws({0.0, 0.0, 0.01, 0.5, 0.5});
    game->PlaceTraps();
    EXPECT_EQ(game->HostileShots[0].Damage, 55);
}

TEST_F(PopulationTest, TrapsNeedAnOpenCellOnAWall) {
    struct Case {
        bool open;
        bool wallBelow;
    };
    for (const Case c : {Case{false, true}, Case{true, false}, Case{false, false}}) {
        // Each rejected layout still spends three draws on its single attempt and places nothing.
        TrapFloor(c.open, c.wallBelow);
        game->FloorNo = 20;
        QueueDraws({0.0, 0.0, 0.0});
        game->PlaceTraps();
        EXPECT_EQ(Draws(), 3);
        EXPECT_EQ(LiveTraps(), 0);
    }
    // TrapLimit 3 means four attempts.
    TrapFloor(false, true);
    game->TrapLimit = 3;
    QueueDraws({});
    game->PlaceTraps();
    // With (1, 21) rock, every attempt fails after three draws: 4 attempts x 3 = 12.
    EXPECT_EQ(Draws(), 12);
}

TEST_F(PopulationTest, ExtraMonstersStopAfterFifty) {
    RockFloor(45, 55);
    for (Long x = 1; x <= 44; ++x) {
        for (Long y = 27; y <= 54; ++y) Open(x, y);
    }
    game->FloorNo = 200;
    // More than 50 planned already: one attempt however many were drawn.
    game->MonsterPlacementCount = 51;
    // The first draw, 0.99, would allow many attempts, but with 51 already planned only one is
    // made. It reads three more values and adds one placement.
    QueueDraws({0.99, 0.0, 0.0, 0.0});
    game->PlaceExtraMonsters();
    EXPECT_EQ(Draws(), 4);
    EXPECT_EQ(game->MonsterPlacementCount, 52);

    // With room to spare, floor((A / 5 + 5) x r0) + 1 attempts: 44 + 1 here.
    game->MonsterPlacementCount = 0;
    // The expected 45 attempts fit A / 5 + 5 = 45: floor(45 x 0.999) + 1 = 45.
    QueueDraws({0.999}, 0.0);
    game->PlaceExtraMonsters();
    EXPECT_EQ(game->MonsterPlacementCount, 45);
    // One draw sets the count, then each attempt takes three. With the 0.0 fill every attempt
    // succeeds and adds a placement.
    EXPECT_EQ(Draws(), 1 + 3 * 45);
}

TEST_F(PopulationTest, OnlyTheFirstHundredMonstersSpawn) {
    game->FloorNo = 1;
    game->MonsterPlacementCount = 0;
    // 120 placements are queued, but only the first 100 are read.
    for (Long i = 0; i < 120; ++i) game->AppendMonsterPlacement(i % 40 + 2, 5, i == 3 ? 0 : 1);
    QueueDraws({});
    game->SpawnPlacedMonsters();
    EXPECT_EQ(LiveMonsters(), 99);  // entry 3 is species 0: skipped, but counted
    // Each spawned monster costs 3 + 146 draws at the 0.5 fill, and the skipped species-0 entry
    // costs none.
    EXPECT_EQ(Draws(), 99 * (3 + 146));
    // level = floor(8 x r1 x r2 x r3) + F - 1 = floor(1) + 0.
    EXPECT_EQ(game->Monsters[0].Level, 1);
}

TEST_F(PopulationTest, NookItemsNeedAWallBeside) {
    // Attempts: floor((A \ 10 + 10) x r0) + 16; a third draw only for a hit.
    RockFloor(45, 55);
    Open(1, 1);
    game->FloorNo = 1;
    game->ItemPlacementCount = 0;
    QueueDraws({0.0}, 0.0);  // every attempt probes (1, 1): open, wall above
    game->PlaceNookItems();
    // With r0 at 0.0 the count is 0 + 16 = 16 attempts, all of them hits.
    EXPECT_EQ(game->ItemPlacementCount, 16);
    EXPECT_EQ(Draws(), 1 + 16 * 3);

    game->ItemPlacementCount = 0;
    game->FloorNo = 250;            // A = 200: up to 30 + 16 attempts
    QueueDraws({0.999, 0.5}, 0.5);  // (23, 28) is rock: two draws each
    game->PlaceNookItems();
    EXPECT_EQ(game->ItemPlacementCount, 0);
    EXPECT_EQ(Draws(), 1 + 45 * 2);
}

}  // namespace
}  // namespace vemi::testing
