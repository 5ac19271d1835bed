// The effects that finish on the item the player picks: identifying,
// level changes with their bounds and the worn refresh, the escape's last
// item, sending home, the mushroom core, duplication and the offering.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "data/item_codes.h"
#include "tests/items/items_fixture.h"

namespace vemi::testing {
namespace {

// At level 4 this gives the Guard of 12 that AWornItemsNewLevelActsAtOnce asserts right after
// wearing slot 0.
constexpr Long kLeatherGloves = 300;  // worn, guard + level + 8

// Each test starts in the item list state, with a home storage that holds only the escape switch
// and with no save file on disk.
class TargetedItemsTest : public ItemsTest {
protected:
    void SetUp() override {
        ItemsTest::SetUp();
        // Calling Fresh here gives single-shot tests the same starting state that the looping
        // tests get by calling Fresh once per case.
        Fresh();
    }

    // Reset runs first, so the state, storage and file settings below are applied on top of the
    // base fixture's defaults.
    void Fresh() {
        Reset();
        game->GameState = ItemList;
        HomeState& h = game->Home;
        h.StorageCodes.fill(0);
        h.StorageCodes[0] = ItemCode::EscapeSwitch;
        h.StorageCount = 1;
        // Removing the save makes the escape test's exists check pass only if that run wrote the
        // file itself.
        std::filesystem::remove(Path("save.dat"));
    }

    // The name defaults to the item's real text name. Tests pass "adj" with known 0 to mimic an
    // unidentified item, so they can see whether an effect replaces the name.
    void Carry(Long code, Long level = 0, Long known = 1, const std::string& name = "") {
        const std::string n = name.empty() ? game->ItemTexts[static_cast<size_t>(code)].Name : name;
        game->AddInventoryItem(code, level, n, known);
    }

    // The equip index comes from the code's hundreds digit minus 3: gloves 300 give 300 / 100 - 3
    // = 0, and shoes 500 give 2.
    void Wear(Long slot) {
        Creature& p = game->Player;
        const Long code = p.Items[static_cast<size_t>(slot)];
        p.EquippedSlot[static_cast<size_t>(code / 100 - 3)] = slot;
        game->RecomputePlayerStats(code, 0);
    }

    // As the item-target state calls it: the cursor itself is the slot.
    void Apply(Long code, Long cursor, Long level = 0) {
        game->Player.ItemCursor = cursor;
        // The freshly written ItemCursor is passed, so the slot argument and the player's cursor
        // always agree.
        game->ApplyTargetedItem(code, game->Player.ItemCursor, level);
    }

    // Only the first StorageCount codes are returned, so stale entries past the count never affect
    // a comparison.
    std::vector<Long> Storage() const {
        const HomeState& h = game->Home;
        return {h.StorageCodes.begin(), h.StorageCodes.begin() + h.StorageCount};
    }
};

// Code 4 on cursor 1 gives slot 1 its real name and marks it known. Slot 0 keeps its adjective and
// stays unknown, so only the chosen slot is identified.
TEST_F(TargetedItemsTest, TheIdentifyingPotionNamesTheChosenItem) {
    Carry(1, 0, 0, "adj");
    Carry(300, 2, 0, "adj");
    Apply(4, 1);
    const Creature& p = game->Player;
    EXPECT_EQ(p.ItemKnown[1], 1);
    EXPECT_EQ(p.ItemNames[1], game->ItemTexts[300].Name);
    EXPECT_EQ(game->ItemSeenAt(3, 0, 0), 1);
    EXPECT_EQ(p.ItemKnown[0], 0);
    EXPECT_EQ(p.ItemNames[0], "adj");
}

// Non-core levels stay in 0 to 99 and a core can pass 99. For 10, 99 stays 99 but core 612 reaches
// 100. For 13 known, 2 - 3 floors at 0. For 213, 90 with using level 120 gives Int(210 / 2) = 105,
// capped to 99 unless the item is a core.
TEST_F(TargetedItemsTest, LevelChangesKeepTheirBoundsExceptACoresTop) {
    struct Case {
        // Fields: the item code applied, the target item, its known flag, its starting level, the
        // using level passed to Apply, the random draw, and the expected level.
        Long code, item, known, level0, usingLevel;
        double draw;
        Long level1;
    };
    const Case cases[] = {
        {10, 5, 1, 3, 0, 0, 4},         {10, 5, 1, 99, 0, 0, 99},       {10, 612, 1, 99, 0, 0, 100},
        {11, 5, 1, 7, 0, 0, 6},         {11, 5, 1, 0, 0, 0, 0},         {13, 5, 1, 2, 0, 0, 0},     // known: three down
        {13, 5, 0, 97, 0, 0, 99},                                                                   // unknown: three up
        {13, 612, 0, 98, 0, 0, 101},    {213, 5, 1, 10, 31, 0, 20},                                 // Int(41 / 2)
        {213, 5, 1, 90, 120, 0, 99},    {213, 612, 1, 90, 120, 0, 105}, {219, 5, 1, 5, 0, 0.8, 4},  // 80 and up: down
        {219, 5, 1, 5, 0, 0.79, 6},     {219, 5, 1, 0, 0, 0.95, 0},     {219, 5, 1, 99, 0, 0.5, 99},
        {219, 612, 1, 99, 0, 0.5, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " on " + std::to_string(c.item) + " at " + std::to_string(c.level0));
        Fresh();
        // Only 219 takes a draw, and the index ends at 1 after it. A draw of 0.8 or more moves the
        // level down and 0.79 moves it up.
        game->RandomTable[1] = c.draw;
        // A filler item in slot 0 puts the target in slot 1. Checking slot 0's level then proves
        // that only the chosen slot changes.
        Carry(1);
        Carry(c.item, 0, c.known, "adj");
        game->Player.ItemLevels[1] = c.level0;
        Apply(c.code, 1, c.usingLevel);
        EXPECT_EQ(game->Player.ItemLevels[1], c.level1);
        EXPECT_EQ(game->Player.ItemLevels[0], 0);
        EXPECT_EQ(game->Player.ItemCount, 2);
        EXPECT_EQ(game->RandomIndex, c.code == 219 ? 1 : 0);
    }
}

// Two gloves at levels 4 and 9 are carried and slot 0 is worn. A level change on slot 0 must
// re-derive Guard as the new level + 8 at once. A change on the unworn slot 1 leaves Guard at 12.
TEST_F(TargetedItemsTest, AWornItemsNewLevelActsAtOnce) {
    for (const Long code : {10, 11, 13, 213, 219}) {
        for (const Long chosen : {0, 1}) {
            SCOPED_TRACE(std::to_string(code) + " on slot " + std::to_string(chosen));
            Fresh();
            game->RandomTable[1] = 0.5;
            Carry(kLeatherGloves, 4);
            Carry(kLeatherGloves, 9);
            Wear(0);
            ASSERT_EQ(game->EquipEffects[0].Guard, 12);
            Apply(code, chosen, 10);
            const Long level = game->Player.ItemLevels[0];
            EXPECT_EQ(game->EquipEffects[0].Guard, chosen == 0 ? level + 8 : 12);
            if (chosen == 0) {
                // The codes are set up so slot 0's level always moves. For example, 13 known takes
                // 4 to 1, 213 with using level 10 gives Int(14 / 2) = 7, and 219 with draw 0.5
                // goes up.
                EXPECT_NE(level, 4);
            }
        }
    }
}

// Cursor 1 sends item 203 home at level 6, and cursor 0 sends item 5 at level 3. In every case the
// game moves to the Home state, the inventory empties, home cursors and screen reset, and a save
// is written.
TEST_F(TargetedItemsTest, TheEscapeTakesTheChosenItemHomeAndEndsTheRun) {
    struct Case {
        Long cursor;
        std::vector<Long> storage;
    };
    // The cursor on an empty slot or off the list takes nothing.
    const std::vector<Case> cases = {{1, {201, 203}}, {0, {201, 5}}, {2, {201}}, {-1, {201}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cursor);
        Fresh();
        Carry(5, 3);
        Carry(203, 6);
        // Nonzero cursors and screen make their reset to zero observable.
        game->Home.Cursor.fill(2);
        game->Home.Screen = 1;
        Apply(ItemCode::EscapeSwitch, c.cursor, 9);
        EXPECT_EQ(Storage(), c.storage);
        if (c.storage.size() > 1) {
            EXPECT_EQ(game->Home.StorageLevels[1], c.cursor == 1 ? 6 : 3);
        }
        EXPECT_EQ(game->GameState, GameStateId::Home);
        EXPECT_EQ(game->Player.ItemCount, 0);
        EXPECT_EQ(game->Player.Items[1], 0);
        EXPECT_EQ(game->Home.Cursor, (std::array<Long, 10>{}));
        EXPECT_EQ(game->Home.Screen, 0);
        EXPECT_TRUE(std::filesystem::exists(Path("save.dat")));
    }
}

// Slot 1 holds the worn gloves and slot 2 the worn shoes. Removing slot 1 shifts the shoes down to
// slot 1, so the shoes' equip entry must follow to 1 while the gloves' entry becomes -1 and their
// Guard falls to 0.
TEST_F(TargetedItemsTest, SendingHomeAndOfferingTakeTheItemOffAndOut) {
    for (const Long code : {ItemCode::SendHomeSwitch, ItemCode::OfferingSwitch}) {
        SCOPED_TRACE(code);
        Fresh();
        Carry(5, 1);
        Carry(kLeatherGloves, 4);
        Carry(500, 2);  // shoes, worn above the chosen slot
        Wear(1);
        Wear(2);
        Creature& p = game->Player;
        // These modifiers stay unchanged when the item is sent home, but the offering raises them.
        p.Status.Level[AttackMod] = -3;
        p.Status.Level[GuardMod] = 2;
        p.Status.Timer[GuardMod] = 4700;
        Apply(code, 1);
        EXPECT_EQ(p.ItemCount, 2);
        EXPECT_EQ(p.Items[0], 5);
        EXPECT_EQ(p.Items[1], 500);
        EXPECT_EQ(p.EquippedSlot, (std::array<Long, 3>{-1, -1, 1}));
        EXPECT_EQ(game->EquipEffects[0].Guard, 0);
        if (code == ItemCode::SendHomeSwitch) {
            EXPECT_EQ(Storage(), (std::vector<Long>{201, 300}));
            EXPECT_EQ(game->Home.StorageLevels[1], 4);
            EXPECT_EQ(p.Status.Level[GuardMod], 2);
        } else {
            EXPECT_EQ(Storage(), (std::vector<Long>{201}));
            // Level 4 offered: + 5 each, a lowered attack at least to 0.
            EXPECT_EQ(p.Status.Level[AttackMod], 2);
            // Attack goes from -3 to -3 + 5 = 2 with timer 500. Guard goes from 2 to 7, and its
            // timer of 4700 + 500 stops at the limit of 4999.
            EXPECT_EQ(p.Status.Timer[AttackMod], 500);
            EXPECT_EQ(p.Status.Level[GuardMod], 7);
            EXPECT_EQ(p.Status.Timer[GuardMod], 4999);
        }
    }
    // Offered at level 0, a modifier of -5 still ends at 0.
    Fresh();
    Carry(5, 0);
    game->Player.Status.Level[AttackMod] = -5;
    Apply(ItemCode::OfferingSwitch, 0);
    EXPECT_EQ(game->Player.Status.Level[AttackMod], 0);
    // At level 0 the timer rises to 100, and the item leaves the list, emptying it.
    EXPECT_EQ(game->Player.Status.Timer[AttackMod], 100);
    EXPECT_EQ(game->Player.ItemCount, 0);
}

// A worn, unidentified level 7 glove becomes item 601, takes 601's real name, becomes known and
// keeps level 7. It is also unequipped, so its Guard disappears.
TEST_F(TargetedItemsTest, TheMushroomSwitchMakesTheChosenItemTheMushroomsCore) {
    Carry(kLeatherGloves, 7, 0, "adj");
    Wear(0);
    Apply(ItemCode::MushroomSwitch, 0);
    const Creature& p = game->Player;
    EXPECT_EQ(p.Items[0], 601);
    EXPECT_EQ(p.ItemNames[0], game->ItemTexts[601].Name);
    EXPECT_EQ(p.ItemKnown[0], 1);
    EXPECT_EQ(p.ItemLevels[0], 7);
    EXPECT_EQ(p.EquippedSlot[0], -1);
    EXPECT_EQ(game->EquipEffects[0].Guard, 0);
}

// With capacity 2 and two items, a copy still lands in slot 2. The copy keeps the source's level,
// name and unknown flag.
TEST_F(TargetedItemsTest, TheDuplicateSwitchCopiesPastTheCapacity) {
    game->Player.ItemCapacity = 2;
    Carry(5, 3, 0, "adj");
    Carry(612);
    game->Player.ItemLevels[1] = 9;
    Apply(ItemCode::DuplicateSwitch, 0);
    const Creature& p = game->Player;
    ASSERT_EQ(p.ItemCount, 3);
    EXPECT_EQ(p.Items[2], 5);
    EXPECT_EQ(p.ItemLevels[2], 3);
    EXPECT_EQ(p.ItemNames[2], "adj");
    EXPECT_EQ(p.ItemKnown[2], 0);
    // No slot left past the capacity: nothing is copied or changed.
    Apply(ItemCode::DuplicateSwitch, 1);
    EXPECT_EQ(p.ItemCount, 3);
    // Slot 1's level stays 9, which shows the refused copy wrote nothing back.
    EXPECT_EQ(p.ItemLevels[1], 9);
    // A core copied: the chosen slot's own level is written back as 4 too.
    game->Player.ItemCapacity = 10;
    Apply(ItemCode::DuplicateSwitch, 1);
    ASSERT_EQ(p.ItemCount, 4);
    EXPECT_EQ(p.Items[3], 612);
    EXPECT_EQ(p.ItemLevels[3], 4);
    EXPECT_EQ(p.ItemLevels[1], 4);
}

// Codes with no targeted effect leave level and count alone. A cursor of -1 leaves the list
// untouched even for targeted codes. The state stays ItemList throughout, so no run ends.
TEST_F(TargetedItemsTest, OtherCodesAndACursorOffTheListDoNothing) {
    Carry(5, 3);
    for (const Long code : {1, 200, 202, 215, 601}) {
        Apply(code, 0, 5);
        EXPECT_EQ(game->Player.ItemLevels[0], 3) << code;
        EXPECT_EQ(game->Player.ItemCount, 1) << code;
    }
    for (const Long code : {4, 10, 210, 211, 212, 214}) {
        Apply(code, -1, 5);
        EXPECT_EQ(game->Player.ItemCount, 1) << code;
        EXPECT_EQ(game->Player.Items[0], 5) << code;
    }
    EXPECT_EQ(game->GameState, ItemList);
}

}  // namespace
}  // namespace vemi::testing
