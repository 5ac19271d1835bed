/*
 * Tests the game's shared services, each on a fresh GameTest game, by setting the state arrays
 * directly, calling one service and checking the arrays afterwards. SpawnShot picks a pool and a
 * state from the side, then fills the first free slot; a glove in the equipped slot can scale the
 * damage. The range updates, encyclopedia registration, storage and core lists, inventory removal,
 * popups, equip effects and bonus recount are each checked for their ordinary result and for their
 * empty, full, duplicate or out-of-range cases.
 */
#include <gtest/gtest.h>

#include "tests/support/game_fixture.h"

namespace vemi::testing {
namespace {

class ServicesTest : public GameTest {
protected:
    // Every field but side, centre, size and damage is fixed to a distinct value, so the spawn
    // tests can check that each one reaches the new shot unchanged.
    Long Spawn(Long side, double cx, double cy, Long size, Long damage) {
        return game->SpawnShot({.side = side,
                                .centreX = cx,
                                .centreY = cy,
                                .behaviour = 7,
                                .blockHalf = 1.5f,
                                .size = size,
                                .heading = 30.25,
                                .turnStep = 2.0f,
                                .targetHeading = 45.5f,
                                .damage = damage,
                                .speed = 3.0f,
                                .maxSpeed = 6.0f,
                                .accel = 0.5f,
                                .life = 40,
                                .frameDelay = 2,
                                .lastFrame = 3,
                                .drawMode = 1,
                                .facing = -1,
                                .hitHalf = 4.0f,
                                .kind = 12});
    }
};

TEST_F(ServicesTest, SpawnShotChoosesPoolAndStateBySide) {
    struct Case {
        Long side;
        bool playerPool;
        Long state;
    };
    // Sides 0 and 2 use PlayerShots with state 1; sides 1 and 5 use HostileShots with state 2.
    const Case cases[] = {{0, true, 1}, {2, true, 1}, {1, false, 2}, {5, false, 2}};
    for (const Case& c : cases) {
        auto& pool = c.playerPool ? game->PlayerShots : game->HostileShots;
        for (Shot& s : pool) s.State = 0;
        // Slot 0 is taken so the first free slot is 1, which checks that the search skips occupied
        // slots.
        pool[0].State = 1;
        const Long slot = Spawn(c.side, 100, 50, 10, 9);
        EXPECT_EQ(slot, 1) << c.side;
        const Shot& s = pool[1];
        EXPECT_EQ(s.State, c.state) << c.side;
        // The corner is the centre less half the size: 100 - 10/2 = 95, and 50 - 5 = 45.
        EXPECT_EQ(s.X, 95);
        EXPECT_EQ(s.Y, 45);
        EXPECT_EQ(s.Heading, 30.25f);
        EXPECT_EQ(s.TargetHeading, 45.5);
        EXPECT_EQ(s.Behaviour, 7);
        EXPECT_EQ(s.Damage, 9);
        EXPECT_EQ(s.Life, 40);
        EXPECT_EQ(s.Kind, 12);
        EXPECT_EQ(s.Facing, -1);
        EXPECT_EQ(s.Frame, 0);
        EXPECT_EQ(s.FrameTick, 0);
    }
    // An odd size puts the corner on a half pixel.
    const Long odd = Spawn(0, 100, 50, 5, 1);
    EXPECT_EQ(game->PlayerShots[static_cast<size_t>(odd)].X, 97.5);
}

TEST_F(ServicesTest, Glove317StrengthensOnlyPlainPlayerShots) {
    // Equipped slot 0 points at inventory slot 2, which holds item 317, so the level is read from
    // ItemLevels[2].
    game->Player.EquippedSlot = {2, -1, -1};
    game->Player.Items[2] = 317;
    struct Case {
        Long level;
        Long damage;
        Long side;
        Long expected;
    };
    // ((L + 1) / 10 + 1) x damage, halves to even.
    const Case cases[] = {{4, 5, 0, 8},    // 1.5 x 5 = 7.5 -> 8
                          {4, 3, 0, 4},    // 1.5 x 3 = 4.5 -> 4
                          {0, 10, 0, 11},  // 1.1 x 10
                          {4, 5, 2, 5},    // side 2 never
                          {4, 5, 1, 5}};   // hostile never
    for (const Case& c : cases) {
        // Both pools are emptied on each case so the returned slot is always the first one of the
        // pool read back below.
        for (Shot& s : game->PlayerShots) s.State = 0;
        for (Shot& s : game->HostileShots) s.State = 0;
        game->Player.ItemLevels[2] = c.level;
        const Long slot = Spawn(c.side, 0, 0, 4, c.damage);
        const auto& pool = c.side == 1 ? game->HostileShots : game->PlayerShots;
        EXPECT_EQ(pool[static_cast<size_t>(slot)].Damage, c.expected) << c.level << " " << c.damage;
    }
    // Item 316 in the same equipped slot leaves damage 5 unchanged, so only code 317 scales it.
    game->Player.Items[2] = 316;
    for (Shot& s : game->PlayerShots) s.State = 0;
    Spawn(0, 0, 0, 4, 5);
    EXPECT_EQ(game->PlayerShots[0].Damage, 5);
}

TEST_F(ServicesTest, FullPoolCreatesNothingAndReturnsZero) {
    // With every hostile slot taken, the returned 0 can't be told from slot 0 by the value alone;
    // the kept Kind 99 shows slot 0 was not overwritten.
    for (Shot& s : game->HostileShots) s.State = 1;
    game->HostileShots[0].Kind = 99;
    EXPECT_EQ(Spawn(1, 0, 0, 4, 1), 0);
    EXPECT_EQ(game->HostileShots[0].Kind, 99);
}

TEST_F(ServicesTest, RangesKeepOldValuesOnAnEmptyPool) {
    game->PlayerShotFirst = 17;
    game->PlayerShotLast = 23;
    // PlayerShots starts empty here, so First and Last keep 17 and 23 rather than being reset.
    game->UpdatePlayerShotRange();
    EXPECT_EQ(game->PlayerShotFirst, 17);
    EXPECT_EQ(game->PlayerShotLast, 23);
    // Any nonzero state counts as occupied: state 2 at 4 and state 1 at 900 give the range 4 to
    // 900.
    game->HostileShots[4].State = 2;
    game->HostileShots[900].State = 1;
    game->UpdateHostileShotRange();
    EXPECT_EQ(game->HostileShotFirst, 4);
    EXPECT_EQ(game->HostileShotLast, 900);
    game->FloorItemFirst = 3;
    game->UpdateFloorItemRange();
    EXPECT_EQ(game->FloorItemFirst, 3);
}

TEST_F(ServicesTest, RegisterEncyclopediaItemsAndSpecies) {
    // Item code 315 is recorded at ItemSeenAt(3, 15, 0), its hundreds digit and its remainder.
    game->RegisterEncyclopedia(0, 315, 0);
    EXPECT_EQ(game->ItemSeenAt(3, 15, 0), 1);
    game->RegisterEncyclopedia(0, 600, 0);  // cores are not items
    game->RegisterEncyclopedia(0, 0, 0);
    long seen = 0;
    for (Long v : game->ItemSeen) seen += v;
    EXPECT_EQ(seen, 1);
    // Item registrations never raise EncyclopediaUpdated; only the species call below does.
    EXPECT_EQ(game->EncyclopediaUpdated, 0);

    // Positions 0 to 63 hold species 1 to 64, so species 5 sits at position 4 with species 4 and 6
    // beside it.
    for (int p = 0; p < 100; ++p) game->SpeciesOrder[static_cast<size_t>(p)] = p < 64 ? p + 1 : 0;
    // Flag 3 also sets flags 0 to 2 of species 5, flag 1 on the next species and flag 0 on the
    // previous one.
    game->RegisterEncyclopedia(1, 5, 3);  // position 4: neighbours 6 (seen) and 4 (hinted)
    for (Long k = 0; k <= 3; ++k) EXPECT_EQ(game->MonsterFlag(5, k), 1);
    EXPECT_EQ(game->MonsterFlag(5, 4), 0);
    EXPECT_EQ(game->MonsterFlag(6, 1), 1);
    EXPECT_EQ(game->MonsterFlag(6, 0), 0);
    EXPECT_EQ(game->MonsterFlag(4, 0), 1);
    EXPECT_EQ(game->MonsterFlag(4, 1), 0);
    EXPECT_EQ(game->EncyclopediaUpdated, 1);

    // The marker follows only the requested flag.
    game->EncyclopediaUpdated = 0;
    // Flag 1 of species 5 is already set, so the marker stays 0 even though the call is valid.
    game->RegisterEncyclopedia(1, 5, 1);  // already set
    EXPECT_EQ(game->EncyclopediaUpdated, 0);
    game->RegisterEncyclopedia(1, 9, 2);
    EXPECT_EQ(game->EncyclopediaUpdated, 1);
    EXPECT_EQ(game->MonsterFlag(9, 0) + game->MonsterFlag(9, 1) + game->MonsterFlag(9, 2), 3);
    // Species 100 and -1 fall outside the book; the test only checks that these calls return
    // without effect on the checks above.
    game->RegisterEncyclopedia(1, 100, 1);  // outside the book: nothing
    game->RegisterEncyclopedia(1, -1, 1);
}

TEST_F(ServicesTest, StoreItemKeepsTheStorageSorted) {
    HomeState& h = game->Home;
    h.StorageCodes[0] = 201;
    h.StorageCount = 1;
    // From [201], storing 300 and 5 gives 201, 5, 300, so the order is not plain numeric order of
    // the codes.
    game->StoreItem(300, 1);
    game->StoreItem(5, 2);
    EXPECT_EQ(h.StorageCount, 3);
    EXPECT_EQ((std::vector<Long>{h.StorageCodes[0], h.StorageCodes[1], h.StorageCodes[2]}),
              (std::vector<Long>{201, 5, 300}));
    game->StoreItem(5, 7);
    EXPECT_EQ((std::vector<Long>{h.StorageCodes[0], h.StorageCodes[1], h.StorageCodes[2], h.StorageCodes[3]}),
              (std::vector<Long>{201, 5, 5, 300}));
    // The second 5 with level 7 lands at index 1, ahead of the earlier 5, whose level 2 moves to
    // index 2.
    EXPECT_EQ(h.StorageLevels[1], 7);  // the new entry goes before its equals
    EXPECT_EQ(game->ItemSeenAt(0, 5, 0), 1);
    // Codes 0, 201 and 600 add no storage entry, so the count stays at 4.
    for (Long ignored : {0, 201, 600}) game->StoreItem(ignored, 0);
    EXPECT_EQ(h.StorageCount, 4);

    // A count of 999 is treated as full: the item is neither stored nor marked seen, so the full
    // check comes before registration.
    h.StorageCount = 999;
    game->StoreItem(7, 0);
    EXPECT_EQ(h.StorageCount, 999);
    EXPECT_EQ(game->ItemSeenAt(0, 7, 0), 0);
}

TEST_F(ServicesTest, StoreItemListsCoresOnceInSpeciesOrder) {
    for (int p = 0; p < 100; ++p) game->SpeciesOrder[static_cast<size_t>(p)] = p < 64 ? p + 1 : 0;
    HomeState& h = game->Home;
    h.CoreCodes[0] = 601;
    h.CoreCount = 1;
    // Core code 6xx stands for species xx; with the order above, 601, 605, 610, 620 is also
    // position order.
    game->StoreItem(610, 0);
    game->StoreItem(605, 0);
    game->StoreItem(620, 0);
    game->StoreItem(605, 0);  // twice: listed once
    EXPECT_EQ(h.CoreCount, 4);
    EXPECT_EQ((std::vector<Long>{h.CoreCodes[0], h.CoreCodes[1], h.CoreCodes[2], h.CoreCodes[3]}),
              (std::vector<Long>{601, 605, 610, 620}));
    // Storing core 605 also sets flag 3 of species 5, and with it flags 0 to 2.
    EXPECT_EQ(game->MonsterFlag(5, 3), 1);
}

TEST_F(ServicesTest, RemoveInventorySlot) {
    Creature& c = game->Player;
    for (int i = 0; i < 5; ++i) {
        c.Items[static_cast<size_t>(i)] = 10 + i;
        c.ItemNames[static_cast<size_t>(i)] = "item" + std::to_string(i);
        c.ItemLevels[static_cast<size_t>(i)] = i;
    }
    c.ItemCount = 5;
    c.EquippedSlot = {-1, 2, 4};
    c.ItemCursor = 4;
    // Removing slot 2 shifts slots 3 and 4 down, clears the old last slot, moves equipped index 4
    // to 3 and cursor 4 to 3, and leaves equipped index 2 pointing at the item now in slot 2.
    game->RemoveInventorySlot(2);
    EXPECT_EQ(c.ItemCount, 4);
    EXPECT_EQ(c.EquippedSlot, (std::array<Long, 3>{-1, 2, 3}));
    EXPECT_EQ(c.ItemCursor, 3);
    EXPECT_EQ(c.Items[2], 13);
    EXPECT_EQ(c.ItemNames[3], "item4");
    EXPECT_EQ(c.Items[4], 0);
    EXPECT_EQ(c.ItemNames[4], "");

    c.ItemCount = 1;
    c.ItemCursor = 0;
    game->RemoveInventorySlot(0);
    EXPECT_EQ(c.ItemCount, 0);
    // Removing the only item leaves no valid cursor, so it becomes -1.
    EXPECT_EQ(c.ItemCursor, -1);
    game->RemoveInventorySlot(0);  // empty: unchanged
    EXPECT_EQ(c.ItemCount, 0);
}

TEST_F(ServicesTest, AddPopupFillsTheFirstFreeSlot) {
    game->Popups[0].Mode = 1;
    game->AddPopup(10.5, 11.5, 0xFF, "123", 1, 2, 0.5, 0.25, 30, 14, 1, 200);
    const Popup& p = game->Popups[1];
    // 10.5 becomes 10 and 11.5 becomes 12, which is rounding half to even.
    EXPECT_EQ(p.X, 10);
    EXPECT_EQ(p.Y, 12);
    EXPECT_EQ(p.Vy, 1);
    // Three characters at size 14: Right = 10 + 14 × 3 / 1.4 = 40.
    EXPECT_DOUBLE_EQ(p.Right, 10 + 14 * 3 / 1.4);
    EXPECT_EQ(p.Bottom, 14 + 12 + 2);
    EXPECT_EQ(game->PopupFirst, 0);
    // The range covers slot 0, already in use, and the new slot 1.
    EXPECT_EQ(game->PopupLast, 1);
    game->AddPopup(0, 0, 0, "きの子", 0, 0, 0, 0, 30, 10, 2, -1);
    // With these arguments the three-character string gives Right = 10 × 6 / 1.35, about 44.4.
    EXPECT_DOUBLE_EQ(game->Popups[2].Right, 10 * 6 / 1.35);

    for (Popup& q : game->Popups) q.Mode = 2;
    game->Popups[50].Text = "keep";
    // Every slot has mode 2, so no slot is free: slot 50's text stays and PopupLast is 99, the
    // last slot.
    game->AddPopup(0, 0, 0, "x", 0, 0, 0, 0, 1, 1, 1, -1);
    EXPECT_EQ(game->Popups[50].Text, "keep");
    EXPECT_EQ(game->PopupLast, 99);
}

TEST_F(ServicesTest, ClearEquipEffectZeroesOneRecord) {
    game->EquipEffects[1].RunSpeed = 2.5;
    game->EquipEffects[1].SpecialKind = 3;
    game->EquipEffects[2].Guard = 4;
    game->ClearEquipEffect(1);
    EXPECT_EQ(game->EquipEffects[1].RunSpeed, 0);
    EXPECT_EQ(game->EquipEffects[1].SpecialKind, 0);
    EXPECT_EQ(game->EquipEffects[2].Guard, 4);
}

TEST_F(ServicesTest, RecountBonusPoints) {
    game->BonusSpent = 5;
    game->RecountBonusPoints();
    // With nothing seen the total is -60, and available is total less the 5 spent: -65.
    EXPECT_EQ(game->BonusAvailable, -65);
    EXPECT_EQ(game->BonusTotal, -60);
    game->MonsterFlag(0, 0) = 1;  // species 0 earns nothing
    for (Long k = 0; k <= 6; ++k) game->MonsterFlag(3, k) = 1;
    game->ItemSeenAt(2, 1, 0) = 1;
    game->ItemSeenAt(2, 0, 0) = 1;  // item number 0 earns nothing
    game->RecountBonusPoints();
    // The added 1450 comes only from species 3's seven flags and item (2, 1); species 0 and item 0
    // add nothing.
    EXPECT_EQ(game->BonusTotal, 40 + 100 + 300 + 1000 + 10 - 60);
}

}  // namespace
}  // namespace vemi::testing
