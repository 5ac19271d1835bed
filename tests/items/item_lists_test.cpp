/*
 * Tests the home storage list, the home core list and the player's inventory. The fixture's
 * helpers load storage entries or carried items, then read back only the used prefix of each fixed
 * array. StoreItem keeps entry 0 of storage as a fixed head and sorts the rest by code, while
 * cores are ordered by their species' place in SpeciesOrder. The removal functions shift entries
 * down, renumber the worn slots and move the cursors. AddInventoryItem filters codes, forces cores
 * to level 4 through its level argument and identifies new items when forensic gloves are worn.
 */
#include <gtest/gtest.h>

#include "data/item_codes.h"
#include "tests/items/items_fixture.h"

namespace vemi::testing {
namespace {

struct Entry {
    Long code;
    Long level;
};

class ItemListsTest : public ItemsTest {
protected:
    // Both arrays are zeroed first, so entries left over from an earlier case cannot show through
    // past the new count.
    void SetStorage(const std::vector<Entry>& entries) {
        HomeState& h = game->Home;
        h.StorageCodes.fill(0);
        h.StorageLevels.fill(0);
        for (size_t i = 0; i < entries.size(); ++i) {
            h.StorageCodes[i] = entries[i].code;
            h.StorageLevels[i] = entries[i].level;
        }
        h.StorageCount = static_cast<Long>(entries.size());
    }
    // Only the first StorageCount entries are returned, which makes a short list compare equal
    // regardless of any stale tail.
    std::vector<Long> StorageCodes() const {
        const HomeState& h = game->Home;
        return std::vector<Long>(h.StorageCodes.begin(), h.StorageCodes.begin() + h.StorageCount);
    }
    std::vector<Long> StorageLevels() const {
        const HomeState& h = game->Home;
        return std::vector<Long>(h.StorageLevels.begin(), h.StorageLevels.begin() + h.StorageCount);
    }
    std::vector<Long> CoreCodes() const {
        const HomeState& h = game->Home;
        return std::vector<Long>(h.CoreCodes.begin(), h.CoreCodes.begin() + h.CoreCount);
    }
    // Each item's level is set to its slot index, so after a removal the level shows which slot an
    // entry came from.
    void Carry(const std::vector<Long>& codes) {
        Creature& p = game->Player;
        for (size_t i = 0; i < codes.size(); ++i) {
            p.Items[i] = codes[i];
            p.ItemLevels[i] = static_cast<Long>(i);
            p.ItemNames[i] = "item" + std::to_string(i);
            p.ItemKnown[i] = 1;
        }
        p.ItemCount = static_cast<Long>(codes.size());
    }
};

// Entry 0 is a head that never moves, and the rest stay ascending by code, with an equal code
// placed before the older one. For example, with 201, 5 and 300 stored, adding 100 lands between 5
// and 300. Codes 0, 201 and 600 are not stored at all.
TEST_F(ItemListsTest, StoreItemKeepsStorageSortedBehindItsHead) {
    struct Case {
        const char* what;
        std::vector<Entry> before;
        std::vector<Entry> stored;
        std::vector<Long> codes;
        std::vector<Long> levels;
    };
    const Case cases[] = {
        {"equal codes: the newest goes first", {{201, 0}}, {{300, 1}, {5, 1}, {5, 2}}, {201, 5, 5, 300}, {0, 2, 1, 1}},
        {"one entry: always entry 1", {{201, 0}}, {{250, 3}}, {201, 250}, {0, 3}},
        {"between two", {{201, 0}, {5, 0}, {300, 0}}, {{100, 7}}, {201, 5, 100, 300}, {0, 0, 7, 0}},
        {"above all", {{201, 0}, {5, 0}}, {{525, 9}}, {201, 5, 525}, {0, 0, 9}},
        {"the head never moves", {{201, 0}, {300, 0}}, {{1, 4}}, {201, 1, 300}, {0, 4, 0}},
        {"ignored codes", {{201, 0}}, {{0, 1}, {201, 1}, {600, 1}}, {201}, {0}},
    };
    for (const Case& c : cases) {
        SetStorage(c.before);
        for (const Entry& e : c.stored) game->StoreItem(e.code, e.level);
        EXPECT_EQ(StorageCodes(), c.codes) << c.what;
        EXPECT_EQ(StorageLevels(), c.levels) << c.what;
    }
    // Storing 525 registers it under (5, 25).
    EXPECT_EQ(game->ItemSeenAt(5, 25, 0), 1);  // stored items are registered
    EXPECT_EQ(game->ItemSeenAt(0, 0, 0), 0);
}

// At a count of 999 nothing is written and nothing is registered. At 998 the item goes in and the
// count reaches 999.
TEST_F(ItemListsTest, FullStorageDropsTheItemUnregistered) {
    SetStorage({{201, 0}});
    game->Home.StorageCount = 999;
    game->Home.StorageCodes[999] = 77;
    game->StoreItem(7, 3);
    EXPECT_EQ(game->Home.StorageCount, 999);
    EXPECT_EQ(game->Home.StorageCodes[999], 77);
    EXPECT_EQ(game->ItemSeenAt(0, 7, 0), 0);
    game->Home.StorageCount = 998;
    game->StoreItem(7, 3);
    EXPECT_EQ(game->Home.StorageCount, 999);
    EXPECT_EQ(game->ItemSeenAt(0, 7, 0), 1);
}

// After head 601, each core is placed by its species' position in SpeciesOrder. For example, 609
// (species 9) is at position 3 and 607 at position 1, so 607 goes first. A core of species 50,
// which is not in the book, counts as position 0. Every listed level stays 0 even though the cores
// are stored at level 8.
TEST_F(ItemListsTest, CoresKeepTheirSpeciesOrderPositionAndAreListedOnce) {
    // Book positions 0..4 hold species 1, 7, 3, 9, 5; the rest hold none.
    game->SpeciesOrder.fill(-1);
    const Long order[] = {1, 7, 3, 9, 5};
    for (size_t k = 0; k < 5; ++k) game->SpeciesOrder[k] = order[k];
    struct Case {
        const char* what;
        std::vector<Long> stored;
        std::vector<Long> codes;
    };
    const Case cases[] = {
        {"book order, not code order", {609, 603, 607}, {601, 607, 603, 609}},
        {"before every owned core: entry 1", {605, 609, 607}, {601, 607, 609, 605}},
        {"twice: listed once", {603, 603}, {601, 603}},
        {"a species outside the book counts as position 0", {609, 650}, {601, 650, 609}},
        {"the head's own core again", {601}, {601}},
    };
    for (const Case& c : cases) {
        HomeState& h = game->Home;
        h.CoreCodes.fill(0);
        h.CoreCodes[0] = 601;
        h.CoreCount = 1;
        for (Long code : c.stored) game->StoreItem(code, 8);
        EXPECT_EQ(CoreCodes(), c.codes) << c.what;
        for (Long k = 0; k < h.CoreCount; ++k) EXPECT_EQ(h.CoreLevels[static_cast<size_t>(k)], 0) << c.what;
    }
    // Registered as obtained even when already owned.
    game->MonsterFlags.fill(0);
    game->StoreItem(601, 0);
    EXPECT_EQ(game->MonsterFlag(1, 3), 1);
}

TEST_F(ItemListsTest, RemoveInventorySlotOutsideTheUsedSlotsDoesNothing) {
    // A slot equal to the count (3) is already out of range, as are -1, 99 and 100. With an empty
    // inventory, 0 is out of range too.
    for (Long p : {-1, 3, 4, 99, 100}) {
        Carry({10, 11, 12});
        game->Player.ItemCursor = 2;
        const Creature before = game->Player;
        game->RemoveInventorySlot(p);
        const Creature& c = game->Player;
        EXPECT_EQ(c.ItemCount, 3) << p;
        EXPECT_EQ(c.ItemCursor, 2) << p;
        EXPECT_EQ(c.Items, before.Items) << p;
        EXPECT_EQ(c.ItemNames, before.ItemNames) << p;
    }
    Carry({});
    game->Player.ItemCursor = -1;
    for (Long p : {0, -1}) {
        game->RemoveInventorySlot(p);
        EXPECT_EQ(game->Player.ItemCount, 0) << p;
        EXPECT_EQ(game->Player.ItemCursor, -1) << p;
    }
}

// Removing slot 2 moves the worn slots 3 and 4 down to 2 and 3, while worn slot 1 stays. The
// cursor moves from 4 to 3. The items shift left and the old last slot is cleared. ItemLevels[3]
// is 4 because it came from slot 4.
TEST_F(ItemListsTest, RemoveInventorySlotRenumbersWornSlotsAbove) {
    Carry({10, 300, 11, 400, 500});
    Creature& c = game->Player;
    c.EquippedSlot = {1, 3, 4};
    c.ItemCursor = 4;
    game->RemoveInventorySlot(2);
    EXPECT_EQ(c.EquippedSlot, (std::array<Long, 3>{1, 2, 3}));
    EXPECT_EQ(c.ItemCursor, 3);
    EXPECT_EQ((std::vector<Long>{c.Items[0], c.Items[1], c.Items[2], c.Items[3], c.Items[4]}),
              (std::vector<Long>{10, 300, 400, 500, 0}));
    EXPECT_EQ(c.ItemLevels[3], 4);
}

TEST_F(ItemListsTest, AddInventoryItem) {
    Creature& c = game->Player;
    Long level = 7;
    // Codes of zero or below are ignored and leave the inventory empty.
    game->AddInventoryItem(0, level, "nothing", 1);
    game->AddInventoryItem(-5, level, "nothing", 1);
    EXPECT_EQ(c.ItemCount, 0);
    EXPECT_EQ(c.Items[0], 0);

    game->AddInventoryItem(612, level, "core", 1);
    EXPECT_EQ(level, 4);  // a core always enters at level 4
    EXPECT_EQ(c.ItemLevels[0], 4);

    level = 3;
    game->AddInventoryItem(15, level, "known", 1);
    EXPECT_EQ(c.Items[1], 15);
    EXPECT_EQ(c.ItemLevels[1], 3);
    EXPECT_EQ(game->ItemSeenAt(0, 15, 0), 1);

    // The capacity is searched one slot past: an unchecked add may overfill by one.
    c.ItemCapacity = 3;
    for (Long code : {16, 17, 18}) game->AddInventoryItem(code, level, "x", 0);
    EXPECT_EQ(c.ItemCount, 4);
    EXPECT_EQ(c.Items[3], 17);
    EXPECT_EQ(c.Items[4], 0);
}

TEST_F(ItemListsTest, ForensicGlovesIdentifyWhatEntersTheInventory) {
    Creature& c = game->Player;
    // Carrying forensic gloves in slot 0 and wearing them through EquippedSlot[0] turns on
    // identification of new items.
    Carry({ItemCode::ForensicGloves});
    c.EquippedSlot[0] = 0;
    Long level = 2;
    const std::string adjective = "ふしぎな";
    // The added item is stored as known, under its real name from ItemTexts, and is registered as
    // seen. The caller's adjective string is not changed.
    game->AddInventoryItem(8, level, adjective, 0);
    EXPECT_EQ(c.ItemKnown[1], 1);
    EXPECT_EQ(c.ItemNames[1], game->ItemTexts[8].Name);
    EXPECT_EQ(game->ItemSeenAt(0, 8, 0), 1);
    EXPECT_EQ(adjective, "ふしぎな");
}

TEST_F(ItemListsTest, RemoveStorageAndCoreEntries) {
    HomeState& h = game->Home;
    // With Screen 1, Cursor[1] is the cursor that removals adjust, moving from 2 to 1 when an
    // entry at or below it goes.
    h.Screen = 1;
    SetStorage({{201, 0}, {5, 1}, {300, 2}});
    h.Cursor[1] = 2;
    game->RemoveStorageEntry(1);
    EXPECT_EQ(StorageCodes(), (std::vector<Long>{201, 300}));
    EXPECT_EQ(StorageLevels(), (std::vector<Long>{0, 2}));
    EXPECT_EQ(h.Cursor[1], 1);

    h.CoreCodes.fill(0);
    const Long cores[] = {601, 605, 610};
    for (size_t i = 0; i < 3; ++i) h.CoreCodes[i] = cores[i];
    h.CoreCount = 3;
    h.Cursor[1] = 2;
    // Indexes 3 (equal to the count) and -1 are ignored, so the list stays as it was.
    game->RemoveCoreEntry(3);  // no such entry
    game->RemoveCoreEntry(-1);
    EXPECT_EQ(CoreCodes(), (std::vector<Long>{601, 605, 610}));
    game->RemoveCoreEntry(2);
    EXPECT_EQ(CoreCodes(), (std::vector<Long>{601, 605}));
    EXPECT_EQ(h.Cursor[1], 1);
}

}  // namespace
}  // namespace vemi::testing
