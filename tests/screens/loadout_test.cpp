/*
 * Drives the loadout screen, which a fresh profile reaches by choosing character row 0, through
 * the fixture's pad frames. Each Decide puts the loadout cursor on a row of the current list and
 * presses decide, which can move an item between the storage list and the carried inventory. The
 * tests then read the storage and inventory arrays, the worn-item slots and their effect sums, the
 * text drawn at fixed places, the sounds played, and the screen that cancel or a sortie leads to.
 * Storage writes the home state directly, so it must run after SetUp has reached the loadout.
 */
#include <gtest/gtest.h>

#include "screens/home_text.h"
#include "tests/screens/home_fixture.h"

namespace vemi::testing {
namespace {

class LoadoutTest : public HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        ChooseRow(0);  // nothing to spend: straight to the loadout
        ASSERT_EQ(game->Home.Screen, 1);
        // Clears the sounds made while choosing the row, so each test's Sounds() sees only what
        // its own frames played.
        hp->audio.events.clear();
    }
    // Gives entry i the level i, writes a 0 code just after the last given code and sets the
    // count. The terminator write needs codes.size() to be a valid index of StorageCodes, and
    // entries past the terminator keep their old values.
    void Storage(const std::vector<Long>& codes) {
        HomeState& h = game->Home;
        for (size_t i = 0; i < codes.size(); ++i) {
            h.StorageCodes[i] = codes[i];
            h.StorageLevels[i] = static_cast<Long>(i);
        }
        h.StorageCodes[codes.size()] = 0;
        h.StorageCount = static_cast<Long>(codes.size());
    }
    // Copies only the first StorageCount codes, so the terminator and any stale entries past it
    // never take part in a comparison.
    std::vector<Long> StorageCodes() const {
        const HomeState& h = game->Home;
        return std::vector<Long>(h.StorageCodes.begin(), h.StorageCodes.begin() + h.StorageCount);
    }
    std::vector<Long> Carried() const {
        const Creature& c = game->Player;
        return std::vector<Long>(c.Items.begin(), c.Items.begin() + c.ItemCount);
    }
    // Works on whichever list Side() currently selects. Press starts from nothing held, so each
    // call is a fresh press.
    void Decide(Long row) {
        game->Home.Cursor[1] = row;
        Press({DecideAttack});
    }
    // A frame with no buttons and the pad arguments 1, 0. The tests show that such a frame moves
    // the cursor to the other list, changing Side().
    void SwitchSide() {
        SetPad({}, 1, 0);
        Frame();
    }
    // Both return references, so tests can read and also set the loadout cursor. Index 1 of Cursor
    // and ListSide belongs to the loadout, Screen 1.
    Long& Row() { return game->Home.Cursor[1]; }
    Long& Side() { return game->Home.ListSide[1]; }
};

TEST_F(LoadoutTest, TheEscapeSwitchStaysInStorageAndFillsTheInventory) {
    Storage({201});
    const Long capacity = game->Player.ItemCapacity;
    ASSERT_GT(capacity, 1);
    // Taking code 201 copies it: storage keeps its single entry and the cursor stays on row 0.
    Decide(0);
    EXPECT_EQ(Carried(), (std::vector<Long>{201}));
    EXPECT_EQ(StorageCodes(), (std::vector<Long>{201}));
    EXPECT_EQ(Row(), 0);
    EXPECT_EQ(game->ItemSeenAt(2, 1, 0), 1);
    // The loop makes capacity + 2 more decides, and only capacity - 1 of them fit. For example,
    // with capacity 5 it decides 7 times: 4 fill the inventory and 3 find it full.
    for (Long i = 1; i < capacity + 3; ++i) Decide(0);
    EXPECT_EQ(Carried(), std::vector<Long>(static_cast<size_t>(capacity), 201));
    hp->audio.events.clear();
    Decide(0);  // full: nothing, not even a sound
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(LoadoutTest, EquipmentIsWornAtOnceAndTheMarkFollowsIt) {
    Storage({201, 301, 302});
    // Row 1 is 301. Unlike 201 it leaves storage, so 302 moves up to row 1, and it is worn at once
    // from inventory index 0.
    Decide(1);
    EXPECT_EQ(Carried(), (std::vector<Long>{301}));
    EXPECT_EQ(StorageCodes(), (std::vector<Long>{201, 302}));
    EXPECT_EQ(game->Player.EquippedSlot[0], 0);
    Idle();
    // The worn mark is drawn in white at x 88 on the inventory row at y 60. The next row is at y
    // 75, where the mark moves once 302 is the worn item.
    EXPECT_EQ(text.At(88, 60, kWhite), (std::vector<std::string>{"E"}));
    Decide(1);  // other gloves replace the worn ones, which stay carried
    EXPECT_EQ(Carried(), (std::vector<Long>{301, 302}));
    EXPECT_EQ(game->Player.EquippedSlot[0], 1);
    Idle();
    EXPECT_TRUE(text.At(88, 60, kWhite).empty());
    EXPECT_EQ(text.At(88, 75, kWhite), (std::vector<std::string>{"E"}));
    // The panel shows the sums of the worn items' records.
    const Creature& p = game->Player;
    const auto& e = game->EquipEffects;
    // The total is right-aligned in 6 columns and each of the three effect records' HpMax in 5, in
    // the form total (a+b+c).
    EXPECT_EQ(text.At(55, 311, kWhite),
              (std::vector<std::string>{"HP    " + RightAligned(p.HpMax, 6) + "    (" + RightAligned(e[0].HpMax, 5) +
                                        "+" + RightAligned(e[1].HpMax, 5) + "+" + RightAligned(e[2].HpMax, 5) + ")"}));
}

TEST_F(LoadoutTest, PuttingBackWornClothesTakesThemOff) {
    Storage({201, 401});
    Decide(1);
    ASSERT_EQ(game->Player.EquippedSlot[1], 0);
    SwitchSide();
    EXPECT_EQ(Side(), 1);
    EXPECT_EQ(Row(), 0);
    // Inventory row 0 is 401. Putting it back sets slot 1 to -1, zeroes that slot's effect sums
    // and appends 401 after 201 in storage.
    Decide(0);
    EXPECT_EQ(game->Player.EquippedSlot[1], -1);
    EXPECT_EQ(game->EquipEffects[1].HpMax, 0);
    EXPECT_EQ(game->EquipEffects[1].Guard, 0);
    EXPECT_EQ(StorageCodes(), (std::vector<Long>{201, 401}));
    // The last item put back: the cursor returns to storage row 0.
    EXPECT_EQ(Side(), 0);
    EXPECT_EQ(Row(), 0);
    Idle();
    EXPECT_TRUE(text.At(88, 60, kWhite).empty());
}

TEST_F(LoadoutTest, SidesSwitchWithTheCursorKeptInsideTheNewList) {
    // 201 followed by codes 1 to 20, so storage row r from 1 on holds code r.
    Storage({201, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20});
    SwitchSide();  // nothing carried: stays on the storage, still sounds
    EXPECT_EQ(Side(), 0);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"select"}));
    // Taking rows 17, 16 and 15 from the bottom up leaves each row above unchanged for the next
    // Decide. Storage shrinks to 18 entries and the inventory holds 3.
    Decide(17);
    Decide(16);
    Decide(15);
    // Storage row 15 is outside the three-item inventory, so switching brings the cursor to that
    // list's last row, 2. Switching back keeps 2, which already lies inside storage.
    Row() = 15;
    SwitchSide();
    EXPECT_EQ(Side(), 1);
    EXPECT_EQ(Row(), 2);
    SwitchSide();
    EXPECT_EQ(Side(), 0);
    EXPECT_EQ(Row(), 2);
}

// A cancel to the bonus screen keeps the one cursor; when fewer items went
// back than its row (carried escape switches are dropped), the next loadout
// must not take an item past the end of the storage.
TEST_F(LoadoutTest, ACursorPastTheStorageEndIsBroughtBackBeforeADecide) {
    Storage({201, 5});
    // Three copies of the escape switch are carried while storage stays {201, 5}.
    Decide(0);
    Decide(0);
    Decide(0);
    SwitchSide();
    Row() = 2;
    // A nonzero bonus total sends cancel to the bonus screen (Screen 2), which keeps row 2.
    game->BonusTotal = 10;
    Press({CancelJump});
    ASSERT_EQ(game->Home.Screen, 2);
    ASSERT_EQ(Row(), 2);
    EXPECT_EQ(StorageCodes(), (std::vector<Long>{201, 5}));

    // Back on the storage side of a two-entry list, the decide at row 2 takes code 5 from the last
    // row instead of reading past the end.
    game->Home.Screen = 1;
    game->Home.ListSide[1] = 0;
    Press({DecideAttack});
    EXPECT_EQ(Carried(), (std::vector<Long>{5}));
    EXPECT_EQ(StorageCodes(), (std::vector<Long>{201}));
    EXPECT_EQ(game->Player.ItemKnown[0], 1);
}

TEST_F(LoadoutTest, StorageWarningsFrom901Entries) {
    struct Case {
        Long count;
        const char* warning;
    };
    for (Case c : {Case{900, nullptr}, Case{950, "倉庫が一杯になりそうです！！！"},
                   Case{998, "倉庫が一杯になりそうです！！！"}, Case{999, "倉庫が一杯です！！！"}}) {
        // Every entry but the first is code 5, so row 0 stays the escape switch.
        std::vector<Long> codes(static_cast<size_t>(c.count), 5);
        codes[0] = 201;
        Storage(codes);
        Idle();
        const auto red = text.At(50, 10, kRed);
        if (c.warning == nullptr) {
            EXPECT_TRUE(red.empty()) << c.count;
        } else {
            EXPECT_EQ(red, (std::vector<std::string>{c.warning})) << c.count;
            EXPECT_EQ(text.Of(c.warning).front().size, 20);
        }
    }
    // Full: an item put back leaves the inventory and is lost.
    Decide(1);
    HomeState& h = game->Home;
    h.StorageCodes[998] = 5;
    h.StorageCount = 999;
    SwitchSide();
    Decide(0);
    EXPECT_EQ(h.StorageCount, 999);
    EXPECT_EQ(game->Player.ItemCount, 0);
}

TEST_F(LoadoutTest, CancelPutsEverythingBackAndGoesWhereTheTotalSays) {
    Storage({201, 5, 7});
    // Takes 7, then 5, then a copy of 201, so cancel has three items to return; storage must come
    // back as {201, 5, 7}.
    Decide(2);
    Decide(1);
    Decide(0);
    // Cleared here so the test can see cancel set it back to 1.
    game->MonsterFlag(1, 3) = 0;
    game->Home.Cursor[0] = 0;
    // Cursor[2] at 4 shows the reset: going to the character select (Screen 0) sets it to 0.
    game->Home.Cursor[2] = 4;
    Press({CancelJump});
    EXPECT_EQ(StorageCodes(), (std::vector<Long>{201, 5, 7}));
    EXPECT_EQ(game->Player.ItemCount, 0);
    EXPECT_EQ(game->MonsterFlag(1, 3), 1);  // the played core went home again
    EXPECT_EQ(game->Home.CoreCount, 1);
    EXPECT_EQ(game->Home.Screen, 0);
    EXPECT_EQ(game->Home.Cursor[2], 0);
    EXPECT_EQ(Sounds().back(), "cancel");

    game->Home.Screen = 1;
    // Like 10 in the earlier test, a negative total sends cancel to Screen 2, keeping Cursor[2]
    // and setting Cursor[3] to 0.
    game->BonusTotal = -5;
    game->Home.Cursor[0] = 0;
    game->Home.Cursor[2] = 4;
    Decide(1);
    Press({CancelJump});
    EXPECT_EQ(game->Home.Screen, 2);
    EXPECT_EQ(game->Home.Cursor[2], 4);
    EXPECT_EQ(game->Home.Cursor[3], 0);
}

TEST_F(LoadoutTest, ASortieWithAnEscapeSwitchSavesTheReducedStorage) {
    Storage({201, 5, 202});
    Decide(2);
    ASSERT_EQ(Carried(), (std::vector<Long>{202}));
    game->PlayTime = 55;
    game->Player.Sp = 0;
    hp->audio.events.clear();
    // One turn with nothing held, then one holding key 90, answers the sortie question with its
    // current choice.
    DialogInput("-\n90\n");
    Press({PauseMenu});
    EXPECT_FALSE(text.Of("出撃しますか？").empty());
    EXPECT_EQ(game->GameState, SortieWait);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"decide", "decide"}));
    // The sortie resets the play clock and the replay index, refills SP to SpMax and clears both
    // pad button arrays.
    EXPECT_EQ(game->PlayTime, 0);
    EXPECT_EQ(game->ReplayIndex, 0);
    EXPECT_EQ(game->Player.Sp, static_cast<Single>(game->Player.SpMax));
    EXPECT_EQ(game->Player.Pad.Buttons, (std::array<Long, 5>{}));
    EXPECT_EQ(game->Player.Pad.PrevButtons, (std::array<Long, 5>{}));
    EXPECT_EQ(game->LogFileName, "log2026-12-14-8-05-09.txt");

    // A second game on the same platform reads the saved profile back: two storage entries, the
    // carried 202 and floor 1.
    Form1 again(*platform);
    ASSERT_TRUE(again.LoadProfile());
    EXPECT_EQ(again.Home.StorageCount, 2);
    EXPECT_EQ(again.Home.StorageCodes[1], 5);
    EXPECT_EQ(again.Player.ItemCount, 1);
    EXPECT_EQ(again.Player.Items[0], 202);
    EXPECT_EQ(again.FloorNo, 1);
}

TEST_F(LoadoutTest, WithoutAnEscapeSwitchTheWarningQuestionDefaultsToNo) {
    Storage({201, 5});
    Decide(1);
    // Without 201 carried, a warning question comes first with the caution sound. Deciding at once
    // leaves the game on the home screen and writes no save.dat.
    DialogInput("-\n90\n");
    Press({PauseMenu});
    EXPECT_FALSE(text.Of("脱出スイッチを持っていませんが出撃しますか？").empty());
    EXPECT_EQ(game->GameState, GameStateId::Home);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"decide", "caution", "decide"}));
    EXPECT_FALSE(hp->files->Exists("save.dat"));

    hp->audio.events.clear();
    // Key 38 moves the warning's cursor (the select sound) before decide, after which the game
    // reaches SortieWait and writes save.dat.
    DialogInput("-\n38\n-\n90\n");
    Press({PauseMenu});
    EXPECT_EQ(game->GameState, SortieWait);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"caution", "select", "decide", "caution"}));
    EXPECT_TRUE(hp->files->Exists("save.dat"));
}

}  // namespace
}  // namespace vemi::testing
