// Switches used and thrown: the next floor or the suspend through the
// dialog, the run's end with what goes home and its saves, the effects on
// every monster and the player, the big room and the combo switch's bounce.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "data/item_codes.h"
#include "shots/shot_kinds.h"
#include "tests/items/items_fixture.h"
#include "tests/support/inventory.h"
#include "tests/support/file_bytes.h"

namespace vemi::testing {
namespace {

// Fixture for switch items. Fresh puts the game on the item list with the cursor at 0, sets up the
// thrown switch's floor slot and deletes save.dat. The helpers call UseItem in use mode or throw
// mode and read back the home storage and the saved profile.
class SwitchesTest : public ItemsTest {
protected:
    // The floor-item slot that Throw passes for the thrown switch. Fresh clears it and places it
    // at the hit point.
    static constexpr size_t kItemSlot = 5;

    void SetUp() override {
        ItemsTest::SetUp();
        // Fresh runs here and again at the top of each looped case, so every case starts without a
        // save.dat.
        Fresh();
    }

    void Fresh() {
        Reset();
        game->GameState = ItemList;
        game->Player.ItemCursor = 0;
        // The thrown switch hit at (120, 80) flying (4, -2); its slot is free.
        FloorItem& f = game->FloorItems[kItemSlot];
        f = FloorItem{};
        f.X = 120;
        f.Y = 80;
        f.Vx = 4;
        f.Vy = -2;
        f.Size = 15;
        // With the file gone, Saved() reports only what the code under test writes.
        std::filesystem::remove(Path("save.dat"));
    }

    // An empty name falls back to the item table's name. The appraisal test passes known = 0 and
    // its own name to carry an unidentified item.
    void Carry(Long code, Long level = 0, Long known = 1, const std::string& name = "") {
        const std::string n = name.empty() ? game->ItemTexts[static_cast<size_t>(code)].Name : name;
        game->AddInventoryItem(code, level, n, known);
    }

    void Use(Long code, Long level = 0) {
        Long mode = 0;
        Long monster = 0;
        Long floorItem = 0;
        // UseItem takes every argument as a Long lvalue. Mode 0 uses the item, with no target
        // monster or floor item.
        game->UseItem(code, mode, monster, level, floorItem);
    }

    // Answers the floor-item argument as UseItem left it.
    Long Throw(Long code, Long level = 0, Long monster = 0) {
        Long mode = 1;
        Long slot = static_cast<Long>(kItemSlot);
        // Mode 1 throws the switch. The slot goes in as kItemSlot and UseItem may rewrite it: the
        // combo switch answers 0 for a new item, or leaves 5 when the pool is full.
        game->UseItem(code, mode, monster, level, slot);
        return slot;
    }

    // One line per turn of the choice dialog; Esc after the script ends it.
    void Script(const std::string& text) {
        hp->input.script = ScriptedInput::Parse(text + "-\nkey 27\n");
        // Rewinding the position lets each looped case start at the first line of its own script.
        hp->input.position = 0;
    }

    bool Saved() const { return std::filesystem::exists(Path("save.dat")); }

    // The player as a run makes it, keeping the fixture's place, hit points
    // and capacity: a profile saved with it loads again.
    void MadePlayer() {
        Creature& p = game->Player;
        // The fixture's player is copied before CreatePlayer overwrites it, so the fields below
        // can be put back.
        const Creature fixture = p;
        game->CreatePlayer(fixture.SpeciesId, 0);
        p.X = fixture.X;
        p.Y = fixture.Y;
        p.Hp = fixture.Hp;
        p.HpMax = fixture.HpMax;
        p.ItemCapacity = fixture.ItemCapacity;
        // Both camera coordinates are set to 0.
        game->CameraX = game->CameraY = 0;
    }

    // The profile as the next start-up reads it.
    std::unique_ptr<Form1> SavedProfile() {
        // A second Form1 on the same platform reads the files this game wrote. A failed load is
        // reported, but the object is still returned.
        auto other = std::make_unique<Form1>(hp->platform);
        EXPECT_TRUE(other->LoadProfile());
        return other;
    }

    bool Played(const std::string& name) const {
        for (const std::string& s : SoundsPlayed()) {
            if (s == name) return true;
        }
        return false;
    }

    std::vector<Long> Storage() const {
        const HomeState& h = game->Home;
        // Only the first StorageCount entries are in use; the rest of the array is ignored.
        return {h.StorageCodes.begin(), h.StorageCodes.begin() + h.StorageCount};
    }
    std::vector<Long> Cores() const {
        const HomeState& h = game->Home;
        return {h.CoreCodes.begin(), h.CoreCodes.begin() + h.CoreCount};
    }

    // A real floor to leave: the tables' random numbers, not the fixture's.
    void RealRandomTable() {
        // Seed 4 and 100000 filled entries give floor generation a real sequence. The index is
        // reset so the new floor draws from its start.
        hp->system.random.Seed(4);
        game->FillRandomTable(100000);
        game->RandomIndex = 0;
    }

    // Every home cursor away from the start, to see the run's end put it back.
    void MoveHomeCursors() {
        // All three are set to nonzero values, so ExpectRunEnded can see the end of the run put
        // them back to 0.
        game->Home.Screen = 2;
        game->Home.Cursor.fill(3);
        game->Home.ListSide.fill(1);
    }

    // The end of a run means: the home state, no items in slots 0 to 10, the home screen and all
    // ten cursors and list sides at 0, and save.dat written.
    void ExpectRunEnded() {
        const Creature& p = game->Player;
        EXPECT_EQ(game->GameState, GameStateId::Home);
        EXPECT_EQ(p.ItemCount, 0);
        for (size_t i = 0; i <= 10; ++i) {
            EXPECT_EQ(p.Items[i], 0) << i;
            EXPECT_EQ(p.ItemLevels[i], 0) << i;
        }
        EXPECT_EQ(game->Home.Screen, 0);
        EXPECT_EQ(game->Home.Cursor, (std::array<Long, 10>{}));
        EXPECT_EQ(game->Home.ListSide, (std::array<Long, 10>{}));
        EXPECT_TRUE(Saved());
    }
};

// Each case either uses the switch or throws it at a monster, then answers the dialog without
// choosing yes. Every case goes down to floor 2. The first sound tells a confirm from a cancel.
TEST_F(SwitchesTest, TheNextFloorSwitchGoesDownOnNoOrACancel) {
    struct Case {
        Long mode;
        const char* script;
        const char* sound;
    };
    // The cursor starts on "いいえ"; X and C cancel to it.
    const Case cases[] = {
        {0, "-\n90\n", "decide"}, {1, "-\n90\n", "decide"}, {0, "-\n88\n", "cancel"}, {1, "-\n67\n", "cancel"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + c.script);
        Fresh();
        // The floor that is left is generated from the real table, not from the fixture's fixed
        // values.
        RealRandomTable();
        Carry(ItemCode::NextFloorSwitch);
        Script(c.script);
        if (c.mode == 0) {
            Use(ItemCode::NextFloorSwitch);
        } else {
            // A thrown switch needs a monster at the hit point (120, 80) that Fresh set up.
            PutMonster(0, 6, 120, 80);
            Throw(ItemCode::NextFloorSwitch);
        }
        EXPECT_EQ(game->FloorNo, 2);
        // The player stands on start cell 0. For example, with cell (a, b) the player is at x =
        // 16a and y = 16b - Height - 1, just above the cell.
        EXPECT_EQ(game->Player.X, game->StartCellX[0] * 16);
        EXPECT_EQ(game->Player.Y, game->StartCellY[0] * 16 - game->Player.Height - 1);
        // Used, the item menu removes the switch afterwards.
        EXPECT_EQ(game->Player.ItemCount, 1);
        EXPECT_EQ(LogLines().back(), "地下2階に進んだ");
        // Going down clears Resumable and writes no save.
        EXPECT_EQ(game->Resumable, 0);
        EXPECT_FALSE(Saved());
        EXPECT_EQ(SoundsPlayed().front(), c.sound);
        // Position 2 shows that the dialog read exactly the case's two script lines and never
        // reached the appended Esc.
        EXPECT_EQ(hp->input.position, 2u);
    }
}

TEST_F(SwitchesTest, YesSuspendsTheRunSavedForResumeAndEndsTheProgram) {
    for (const Long mode : {0, 1}) {
        SCOPED_TRACE(mode);
        Fresh();
        MadePlayer();
        game->FloorNo = 7;
        // When the switch is used, the items are 5, the switch and 7, and the cursor at 1 is on
        // the switch. When it is thrown, they are 5 and 7, and the cursor is on 7.
        Carry(5, 2);
        if (mode == 0) Carry(ItemCode::NextFloorSwitch);
        Carry(7, 1);
        game->Player.ItemCursor = 1;
        PutMonster(0, 6, 120, 80);
        // This script answers yes in the dialog.
        Script("-\n38\n-\n90\n");
        if (mode == 0) {
            // A successful suspend ends the program by throwing ShutdownSignal, so the state is
            // checked after the throw.
            EXPECT_THROW(Use(ItemCode::NextFloorSwitch), ShutdownSignal);
        } else {
            EXPECT_THROW(Throw(ItemCode::NextFloorSwitch), ShutdownSignal);
        }
        // Used, the switch itself goes; thrown, the cursor's item stays.
        const Creature& p = game->Player;
        ASSERT_EQ(p.ItemCount, 2);
        EXPECT_EQ(p.Items[0], 5);
        EXPECT_EQ(p.Items[1], 7);
        EXPECT_EQ(game->FloorNo, 7);
        EXPECT_EQ(game->Resumable, 1);
        ASSERT_TRUE(Saved());
        // Reloading the profile from disk shows the suspend wrote the floor, the items and their
        // levels with Resumable set.
        auto saved = SavedProfile();
        EXPECT_EQ(saved->Resumable, 1);
        EXPECT_EQ(saved->FloorNo, 7);
        EXPECT_EQ(saved->Player.ItemCount, 2);
        EXPECT_EQ(saved->Player.Items[1], 7);
        EXPECT_EQ(saved->Player.ItemLevels[0], 2);
    }
}

// The first line of the message a suspend that could not be saved shows.
constexpr const char* kSuspendNotSaved = "セーブできなかったため、中断できませんでした。冒険はこのまま続きます。";

// When there is no newline, find returns npos and the whole text comes back.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// A write made to fail: a folder in the way of the file's temporary copy.
class Blocked {
public:
    // The directory is created here and removed recursively at the end of the scope. Copying is
    // deleted so it is removed only once.
    explicit Blocked(std::string path) : path_(std::move(path)) { std::filesystem::create_directory(path_); }
    ~Blocked() { std::filesystem::remove_all(path_); }
    Blocked(const Blocked&) = delete;
    Blocked& operator=(const Blocked&) = delete;

private:
    std::string path_;
};

// Nothing written over an earlier save, or the profile written and
// "save.dat" not, with no earlier save (no start-up reads that profile).
TEST_F(SwitchesTest, ASuspendThatCannotBeSavedKeepsTheRunAndEveryItem) {
    struct Case {
        Long mode;
        bool earlierSave;
        const char* blocked;
    };
    // With an earlier save, the blocked temporary file is the sound file's. Without one, it is
    // save.dat's own temporary file.
    const Case cases[] = {{0, true, "sound/stageBgm.wav.tmp"},
                          {1, true, "sound/stageBgm.wav.tmp"},
                          {0, false, "save.dat.tmp"},
                          {1, false, "save.dat.tmp"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + c.blocked);
        Fresh();
        // The messages are cleared so the count of 1 below counts only this suspend's message.
        hp->display.messages.clear();
        game->FloorNo = 7;
        Carry(5, 2);
        // The switch is carried at level 3, the same level the UseItem call below passes.
        Carry(ItemCode::NextFloorSwitch, 3);
        Carry(400, 1);
        Creature& p = game->Player;
        // An equipment slot and a cursor on the switch that the failed suspend must leave as they
        // are.
        p.EquippedSlot[1] = 2;
        p.ItemCursor = 1;
        if (c.earlierSave) {
            // The earlier save provides a save.dat whose bytes, read below with the sound file's
            // bytes, are the copies to compare against.
            ASSERT_TRUE(game->SaveProfile());
        }
        const std::vector<uint8_t> wav = ReadFileBytes(Path("sound/stageBgm.wav"));
        const std::vector<uint8_t> marker = ReadFileBytes(Path("save.dat"));
        const Creature before = p;
        PutMonster(0, 6, 120, 80);
        Script("-\n38\n-\n90\n");
        bool kept = false;
        {
            // The blocker exists only around UseItem and is gone before the files are compared.
            Blocked blocked(Path(c.blocked));
            Long code = ItemCode::NextFloorSwitch;
            Long mode = c.mode;
            Long monster = 0;
            Long level = 3;
            Long slot = static_cast<Long>(kItemSlot);
            // UseItem returns whether the item is kept. A suspend that cannot be saved must
            // neither throw nor remove the switch.
            EXPECT_NO_THROW(kept = game->UseItem(code, mode, monster, level, slot));
        }
        EXPECT_TRUE(kept);
        EXPECT_EQ(game->Resumable, 0);
        EXPECT_EQ(game->FloorNo, 7);
        EXPECT_EQ(game->GameState, ItemList);
        EXPECT_EQ(p.ItemCount, 3);
        ExpectSameInventory(p, before);
        EXPECT_EQ(p.ItemCursor, 1);
        ASSERT_EQ(hp->display.messages.size(), 1u);
        EXPECT_EQ(FirstLine(hp->display.messages[0]), kSuspendNotSaved);
        if (c.earlierSave) {
            EXPECT_EQ(ReadFileBytes(Path("sound/stageBgm.wav")), wav);
            EXPECT_EQ(ReadFileBytes(Path("save.dat")), marker);
        } else {
            // The resumable profile was written, but without "save.dat" the
            // next start makes a new profile: nothing can resume this run.
            EXPECT_FALSE(Saved());
            // A fresh platform on the same folder, with Form_Load doing a real start-up, shows
            // what the next start would make of these files.
            HeadlessPlatform again(hp->dir);
            Form1 next(again.platform);
            next.Form_Load();
            EXPECT_EQ(next.Resumable, 0);
            EXPECT_EQ(next.FloorNo, 0);
            EXPECT_EQ(next.Player.ItemCount, 0);
        }
    }
}

// Through the floor-item update: the switch, thrown at its own level (the
// bought points raise only the level it acts at), lies where it hit, and
// the player can take it again.
TEST_F(SwitchesTest, AThrownSwitchWhoseSuspendCannotBeSavedDropsWhereItHit) {
    // Three bought points on index 11 raise the level the switch acts at. The floor item below
    // keeps its own level 4.
    game->Bonus.Points[11] = 3;
    Carry(5, 2);
    PutMonster(0, 6, 600, 200);
    // The flying switch is laid at (602, 201), next to the monster at (600, 200), with flight
    // timer 5. The one Frame below brings it to the monster.
    FloorItem& f = Lay(kItemSlot, 602, 201, ItemFlying, ItemCode::NextFloorSwitch, 4);
    f.FlightTimer = 5;
    Script("-\n38\n-\n90\n");
    {
        Blocked blocked(Path("sound/stageBgm.wav.tmp"));
        // Frame runs the floor-item update. That update hits the monster and opens the suspend
        // dialog through the script.
        EXPECT_NO_THROW(Frame());
    }
    EXPECT_EQ(f.State, ItemResting);
    EXPECT_EQ(f.Code, ItemCode::NextFloorSwitch);
    EXPECT_EQ(f.Level, 4);
    EXPECT_EQ(f.X, 602);
    EXPECT_EQ(f.Vx, 0);
    EXPECT_EQ(game->Resumable, 0);
    // The floor stays at the fixture's 1, since nothing was suspended.
    EXPECT_EQ(game->FloorNo, 1);
    EXPECT_EQ(game->Player.ItemCount, 1);
    ASSERT_EQ(hp->display.messages.size(), 1u);
    EXPECT_EQ(FirstLine(hp->display.messages[0]), kSuspendNotSaved);
    EXPECT_FALSE(Saved());

    for (int frame = 0; frame < 60; ++frame) Frame();
    game->Player.X = f.X;
    // The player is placed so its bottom meets the item's bottom: y = item top + Size - player
    // Height.
    game->Player.Y = f.Y + f.Size - game->Player.Height;
    // The loop stops at the frame the item count changes, with at most 10 frames.
    for (int frame = 0; frame < 10 && game->Player.ItemCount == 1; ++frame) Frame();
    ASSERT_EQ(game->Player.ItemCount, 2);
    EXPECT_EQ(game->Player.Items[1], ItemCode::NextFloorSwitch);
    EXPECT_EQ(game->Player.ItemLevels[1], 4);
}

// The used escape switch saves first and then opens the item target list, with both items still
// carried.
TEST_F(SwitchesTest, TheEscapeSwitchUsedAsksForOneItemAfterASave) {
    MadePlayer();
    Carry(5, 2);
    Carry(ItemCode::EscapeSwitch);
    Use(ItemCode::EscapeSwitch);
    EXPECT_EQ(game->GameState, ItemTarget);
    EXPECT_EQ(game->Player.ItemCount, 2);
    ASSERT_TRUE(Saved());
    EXPECT_EQ(SavedProfile()->Player.ItemCount, 2);
}

// Only 5 and 612 are carried; the thrown switch is not. None of the carried items reaches storage
// or cores, and the saved player carries nothing.
TEST_F(SwitchesTest, TheEscapeSwitchThrownEndsTheRunWithNothingTaken) {
    MadePlayer();
    Carry(5, 2);
    Carry(612);
    MoveHomeCursors();
    const std::vector<Long> storage = Storage();
    const std::vector<Long> cores = Cores();
    PutMonster(0, 9, 120, 80);
    Throw(ItemCode::EscapeSwitch);
    ExpectRunEnded();
    EXPECT_EQ(Storage(), storage);
    EXPECT_EQ(Cores(), cores);
    auto saved = SavedProfile();
    EXPECT_EQ(saved->Player.ItemCount, 0);
    EXPECT_EQ(saved->Home.StorageCount, static_cast<Long>(storage.size()));
}

TEST_F(SwitchesTest, TheEscapeSwitchExUsedTakesEverythingElseHome) {
    MadePlayer();
    Carry(203, 2);
    Carry(300, 1);
    Carry(ItemCode::EscapeSwitchEx);
    Carry(612);
    Carry(5, 3);
    Creature& p = game->Player;
    p.EquippedSlot[0] = 1;  // worn items go home like the rest
    // The cursor is on the Ex switch, and the switch itself is not stored.
    p.ItemCursor = 2;
    MoveHomeCursors();
    Use(ItemCode::EscapeSwitchEx);
    ExpectRunEnded();
    // After the existing 201, storage holds the carried items here in rising code order, each with
    // its level: 5 at 3, 203 at 2, 300 at 1. The carried 612 joins the cores after 601.
    EXPECT_EQ(Storage(), (std::vector<Long>{201, 5, 203, 300}));
    EXPECT_EQ(game->Home.StorageLevels[1], 3);
    EXPECT_EQ(game->Home.StorageLevels[2], 2);
    EXPECT_EQ(game->Home.StorageLevels[3], 1);
    EXPECT_EQ(Cores(), (std::vector<Long>{601, 612}));
    auto saved = SavedProfile();
    EXPECT_EQ(saved->Home.StorageCount, 4);
    EXPECT_EQ(saved->Home.CoreCount, 2);
}

// The carried 5 stays out of storage. Only 609 is added to the cores, and species 9 has its flag 3
// set.
TEST_F(SwitchesTest, TheEscapeSwitchExThrownTakesOnlyTheMonstersCoreAndEveryCursorIsZero) {
    MadePlayer();
    Carry(5, 3);
    MoveHomeCursors();
    Creature& m = PutMonster(0, 9, 120, 80);
    m.Level = 7;
    Throw(ItemCode::EscapeSwitchEx);
    ExpectRunEnded();
    EXPECT_EQ(Storage(), (std::vector<Long>{201}));
    EXPECT_EQ(Cores(), (std::vector<Long>{601, 609}));
    EXPECT_EQ(game->MonsterFlag(9, 3), 1);
    EXPECT_EQ(SavedProfile()->Home.CoreCount, 2);
}

// When used, the switch empties SP and charge in slots 0 to 3 and keeps SpMax. Thrown at monster
// 1, it touches only that monster and also sets its SpMax to 0.
TEST_F(SwitchesTest, TheCancelSwitchEmptiesSpAndCharge) {
    for (size_t k = 0; k < 4; ++k) {
        Creature& m = PutMonster(k, 6, 100.0 * static_cast<double>(k), 96);
        m.Sp = 30;
        m.SpMax = 40;
        m.Charge = 5;
    }
    game->Monsters[2].Alive = 0;  // dead slots in the range are emptied too
    Use(ItemCode::CancelSwitch);
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(game->Monsters[k].Sp, 0) << k;
        EXPECT_EQ(game->Monsters[k].Charge, 0) << k;
        EXPECT_EQ(game->Monsters[k].SpMax, 40) << k;
    }

    Fresh();
    for (size_t k = 0; k < 2; ++k) {
        Creature& m = PutMonster(k, 6, 100.0 * static_cast<double>(k), 96);
        m.Sp = 30;
        m.SpMax = 40;
        m.Charge = 5;
    }
    Throw(ItemCode::CancelSwitch, 0, 1);
    EXPECT_EQ(game->Monsters[1].Sp, 0);
    EXPECT_EQ(game->Monsters[1].SpMax, 0);  // its SP never grows back
    EXPECT_EQ(game->Monsters[1].Charge, 0);
    EXPECT_EQ(game->Monsters[0].Sp, 30);
    EXPECT_EQ(game->Monsters[0].Charge, 5);
}

// Every combination of switch, mode and player hit points is run. The live monster goes to 1000
// hit points and the player to 100, unless the player is at 0.
TEST_F(SwitchesTest, FirstAidAndFullThrottleHealEveryLiveMonsterAndThenThePlayer) {
    for (const Long code : {ItemCode::FirstAidSwitch, ItemCode::FullThrottleSwitch}) {
        for (const Long mode : {0, 1}) {
            for (const Long playerHp : {30, 0}) {
                SCOPED_TRACE(std::to_string(code) + " mode " + std::to_string(mode) + " hp " +
                             std::to_string(playerHp));
                Fresh();
                Creature& a = PutMonster(0, 6, 100, 96);
                Creature& b = PutMonster(1, 6, 200, 96);
                a.Hp = 10;
                b.Hp = 10;
                // The dead monster's hit points and status stay unchanged.
                b.Alive = 0;
                a.Status.Level[Poison] = 2;
                game->Player.Hp = playerHp;
                if (mode == 0) {
                    Use(code, 3);
                } else {
                    Throw(code, 3, 0);
                }
                EXPECT_EQ(a.Hp, 1000);
                EXPECT_EQ(b.Hp, 10);
                // A dying player is not brought back.
                EXPECT_EQ(game->Player.Hp, playerHp == 0 ? 0 : 100);
                const bool throttle = code == ItemCode::FullThrottleSwitch;
                for (const Creature* c : {&a, &game->Player}) {
                    // The loop covers every status from AttackMod to SightMod in enum order. Full
                    // throttle gives level 9 and timer 100; first aid clears them.
                    for (int k = AttackMod; k <= SightMod; ++k) {
                        EXPECT_EQ(c->Status.Level[static_cast<size_t>(k)], throttle ? 9 : 0);
                        EXPECT_EQ(c->Status.Timer[static_cast<size_t>(k)], throttle ? 100 : 0);
                    }
                }
                EXPECT_EQ(a.Status.Level[Poison], 2);
                EXPECT_EQ(b.Status.Level[AttackMod], 0);
            }
        }
    }
}

TEST_F(SwitchesTest, TheDefencelessSwitchStripsThePlayerUsedAndStallsTheMonstersThrown) {
    Carry(300, 4);
    game->Player.EquippedSlot[0] = 0;
    // Wearing item 300 at level 4 in slot 0 gives a guard of 12, which the switch must bring to 0.
    game->RecomputePlayerStats(300, 0);
    ASSERT_EQ(game->EquipEffects[0].Guard, 12);
    Use(ItemCode::DefencelessSwitch);
    EXPECT_EQ(game->Player.EquippedSlot, (std::array<Long, 3>{-1, -1, -1}));
    EXPECT_EQ(game->EquipEffects[0].Guard, 0);
    EXPECT_EQ(game->Player.ItemCount, 1);
    EXPECT_EQ(SoundsPlayed(), (std::vector<std::string>{"caution"}));

    Fresh();
    Creature& a = PutMonster(0, 6, 100, 96);
    Creature& b = PutMonster(1, 6, 200, 96);
    Creature& dead = PutMonster(2, 6, 300, 96);
    dead.Alive = 0;
    for (Creature* m : {&a, &b, &dead}) {
        m->ThinkCounter = 9;
        m->Pad.X = 1;
    }
    // The switch is thrown at monster 1 at level 2, but both live monsters stall: ThinkCounter =
    // -(10 x 2 + 50) = -70. The dead one keeps 9.
    Throw(ItemCode::DefencelessSwitch, 2, 1);
    for (Creature* m : {&a, &b}) {
        EXPECT_EQ(m->ThinkCounter, -(10 * 2 + 50));
        EXPECT_EQ(m->Pad.X, 0);
    }
    EXPECT_EQ(dead.ThinkCounter, 9);
    EXPECT_EQ(SoundsPlayed(), (std::vector<std::string>{"caution"}));
}

TEST_F(SwitchesTest, WarFrenzyAndPeaceShiftAttackAndGuardOfEveryone) {
    struct Case {
        Long code, mode, level;
        Long attack0, attackTimer0, guard0, guardTimer0;
        Long attack1, attackTimer1, guard1, guardTimer1;
    };
    // Each row gives the level and timer of attack and guard before and after, for the live
    // monster and the player. For example, the war switch used at level 1 moves attack and guard
    // from 0 to 2 and -2, each with timer 400. The rows show levels staying within -9 to 9.
    const Case cases[] = {
        {ItemCode::WarSwitch, 0, 1, 0, 0, 0, 0, 2, 400, -2, 400},
        {ItemCode::FrenzySwitch, 1, 0, 9, 4800, 5, 70, 9, 4999, 0, 0},  // landing on 0: no time
        {ItemCode::PeaceSwitch, 0, 2, 3, 10, 7, 100, 0, 0, 9, 600},
        {ItemCode::PeaceSwitch, 1, 99, -8, 0, -9, 0, -9, 4999, -6, 4999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Fresh();
        Creature& m = PutMonster(0, 6, 100, 96);
        Creature& dead = PutMonster(1, 6, 200, 96);
        dead.Alive = 0;
        for (Creature* t : {&m, &game->Player, &dead}) {
            t->Status.Level[AttackMod] = c.attack0;
            t->Status.Timer[AttackMod] = c.attackTimer0;
            t->Status.Level[GuardMod] = c.guard0;
            t->Status.Timer[GuardMod] = c.guardTimer0;
        }
        if (c.mode == 0) {
            Use(c.code, c.level);
        } else {
            Throw(c.code, c.level);
        }
        for (Creature* t : {&m, &game->Player}) {
            EXPECT_EQ(t->Status.Level[AttackMod], c.attack1);
            EXPECT_EQ(t->Status.Timer[AttackMod], c.attackTimer1);
            EXPECT_EQ(t->Status.Level[GuardMod], c.guard1);
            EXPECT_EQ(t->Status.Timer[GuardMod], c.guardTimer1);
        }
        // The dead monster's attack level stays at its starting value.
        EXPECT_EQ(dead.Status.Level[AttackMod], c.attack0);
    }
}

TEST_F(SwitchesTest, TheAppraisalSwitchNamesTheCarriedItemsUsedAndTheFloorItemsThrown) {
    Carry(5, 0, 0, "adj");
    Carry(300, 0, 0, "adj");
    Carry(612, 0, 0, "adj");
    Use(ItemCode::AppraisalSwitch);
    const Creature& p = game->Player;
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(p.ItemKnown[i], 1) << i;
        EXPECT_EQ(p.ItemNames[i], game->ItemTexts[static_cast<size_t>(p.Items[i])].Name) << i;
    }
    // The item book key is code / 100 and code % 100, so 5 is entry (0, 5) and 300 is entry (3,
    // 0).
    EXPECT_EQ(game->ItemSeenAt(0, 5, 0), 1);
    EXPECT_EQ(game->ItemSeenAt(3, 0, 0), 1);

    Fresh();
    PutMonster(0, 6, 120, 80);
    Lay(2, 40, 40, ItemResting, 100, 0, 0, "adj");
    Lay(4, 60, 40, ItemResting, 612, 0, 0, "adj");
    // Thrown, the switch identifies the floor items in slots 2 and 4.
    Throw(ItemCode::AppraisalSwitch);
    for (size_t k : {size_t{2}, size_t{4}}) {
        const FloorItem& f = game->FloorItems[k];
        EXPECT_EQ(f.Identified, 1) << k;
        EXPECT_EQ(f.Name, game->ItemTexts[static_cast<size_t>(f.Code)].Name) << k;
    }
}

TEST_F(SwitchesTest, TheSwitchesThatActOnAChosenItemAskForItWhenUsed) {
    // When used, each of these switches only opens the target list: no random draw and no save.
    for (const Long code : {210, 211, 212, 213, 214, 219}) {
        Fresh();
        Carry(5);
        Use(code);
        EXPECT_EQ(game->GameState, ItemTarget) << code;
        EXPECT_EQ(game->RandomIndex, 0) << code;
        EXPECT_FALSE(Saved()) << code;
    }
}

TEST_F(SwitchesTest, ThrownTheyActOnTheMonster) {
    // Send home: the switch itself, at the level it acted with.
    game->Bonus.Points[11] = 3;
    PutMonster(0, 6, 120, 80);
    Throw(ItemCode::SendHomeSwitch, 2);
    EXPECT_EQ(Storage(), (std::vector<Long>{201, 210}));
    // The switch thrown at level 2 with 3 bought points is stored at level 2 + 3 = 5, after the
    // existing 201.
    EXPECT_EQ(game->Home.StorageLevels[1], 5);

    // The mushroom switch keeps the monster's behaviour.
    Fresh();
    Creature& m = PutMonster(0, 6, 120, 80);
    m.AiPattern = 17;
    m.Level = 4;
    // The mushroom switch makes the monster species 1 and keeps its AI pattern and level.
    Throw(ItemCode::MushroomSwitch);
    EXPECT_EQ(m.SpeciesId, 1);
    EXPECT_EQ(m.AiPattern, 17);
    EXPECT_EQ(m.Level, 4);

    // Gamble: four drops in five strengthen, one weakens, all at level 0.
    Fresh();
    Creature& g = PutMonster(0, 6, 120, 80);
    // Every drop is set to level 3, so the reset to level 0 can be seen.
    g.ItemLevels.fill(3);
    Throw(ItemCode::GambleLevelSwitch);
    for (size_t k = 0; k < 100; ++k) {
        // Drops 0 to 79 become 10 and drops 80 to 99 become 11.
        EXPECT_EQ(g.Items[k], k < 80 ? 10 : 11) << k;
        EXPECT_EQ(g.ItemLevels[k], 0) << k;
    }
}

TEST_F(SwitchesTest, TheDuplicateSwitchSpawnsTheSameSpeciesAtTheRoundedCell) {
    Creature& m = PutMonster(0, 6, 119.5, 97);
    m.Level = 8;
    Throw(ItemCode::DuplicateSwitch);
    const Creature& twin = game->Monsters[1];
    EXPECT_EQ(twin.Alive, 1);
    EXPECT_EQ(twin.SpeciesId, 6);
    EXPECT_EQ(twin.Level, 8);
    EXPECT_EQ(twin.X, 7 * 16);  // round(119.5) = 120, \ 16 = 7
    EXPECT_EQ(twin.Y, 6 * 16);
    EXPECT_EQ(game->MonsterLast, 1);

    // Without a free slot nothing is spawned.
    Fresh();
    // All 200 slots are filled with species 6, so a spawn would have no free slot.
    for (size_t k = 0; k < 200; ++k) PutMonster(k, 6, 20.0 * static_cast<double>(k), 96);
    Throw(ItemCode::DuplicateSwitch, 0, 3);
    for (const Creature& c : game->Monsters) EXPECT_EQ(c.SpeciesId, 6);
}

TEST_F(SwitchesTest, TheAverageSwitchMeetsAtTheRoundedMean) {
    struct Case {
        Long playerHp, monsterHp, playerAfter, monsterAfter;
    };
    // For example, 40 and 100 meet at 70. With a player at 0, only the monster is cut, to the mean
    // 40 of 0 and 80.
    const Case cases[] = {
        {40, 100, 70, 70}, {90, 31, 60, 60},                  // round(60.5) = 60, halves to even
        {91, 31, 61, 61},  {50, 50, 50, 50}, {0, 80, 0, 40},  // a dying player is not healed; the monster still is cut
    };
    for (const Case& c : cases) {
        Fresh();
        game->Player.Hp = c.playerHp;
        Creature& m = PutMonster(0, 6, 120, 80);
        m.Hp = c.monsterHp;
        Throw(ItemCode::AverageSwitch);
        EXPECT_EQ(game->Player.Hp, c.playerAfter) << c.playerHp << " " << c.monsterHp;
        EXPECT_EQ(m.Hp, c.monsterAfter) << c.playerHp << " " << c.monsterHp;
    }
}

TEST_F(SwitchesTest, TheOfferingGrowsOnlyUpToTheCap) {
    Creature& m = PutMonster(0, 6, 120, 80);
    ASSERT_EQ(m.OfferingCap, 0);
    m.ItemLevels.fill(4);
    Throw(ItemCode::OfferingSwitch);
    // With a cap of 0, the bonus stays at 0, yet one random draw is still made.
    EXPECT_EQ(m.OfferingBonus, 0);
    EXPECT_EQ(game->RandomIndex, 1);

    m.OfferingCap = 20;
    // Each throw adds 10 and the cap holds the bonus at 20.
    const Single want[] = {10, 20, 20};  // Int((4 + 1) x 20 / 10) each time
    for (const Single w : want) {
        Throw(ItemCode::OfferingSwitch);
        EXPECT_EQ(m.OfferingBonus, w);
    }
}

TEST_F(SwitchesTest, TheShareDamageSwitchPassesTheMissingHitPointsOn) {
    Creature& a = PutMonster(0, 6, 100, 96);
    Creature& b = PutMonster(1, 6, 200, 96);
    game->Player.Hp = 60;
    // The player is at 60 of 100, so 40 is missing. Each monster loses 40, going from 1000 to 960.
    Use(ItemCode::ShareDamageSwitch);
    EXPECT_EQ(a.Hp, 960);
    EXPECT_EQ(b.Hp, 960);

    // Thrown: the monster hit's missing hit points, to every other one.
    a.Hp = 700;
    Throw(ItemCode::ShareDamageSwitch, 0, 0);
    EXPECT_EQ(a.Hp, 700);
    // Monster 0 is missing 1000 - 700 = 300. Only the others lose it: 960 - 300 = 660.
    EXPECT_EQ(b.Hp, 660);

    // Unhurt, nothing happens.
    game->Player.Hp = 100;
    // At full hit points the missing amount is 0.
    Use(ItemCode::ShareDamageSwitch);
    EXPECT_EQ(b.Hp, 660);
}

class BigRoomSwitchTest : public SwitchesTest {
protected:
    static constexpr Long kW = 60;
    static constexpr Long kH = 80;
    static constexpr uint32_t kOld = 0x123456;

    // Builds a 60 x 80 floor of walls with markers. There is a tile 1 at (2, 40), open cells on
    // the last column and the last row, edge flags inside the future room, a trap mine and a bolt,
    // and a picture filled with kOld.
    void Walled() {
        // -1 is an ordinary floor. The special-floor test sets 2 instead.
        game->SpecialFloor = -1;
        game->MapWidth[0] = kW;
        game->MapHeight[0] = kH;
        for (Long x = 0; x < MapGrid::Size; ++x) {
            for (Long y = 0; y < MapGrid::Size; ++y) game->Map.Set(0, x, y, MapTile::Wall);
        }
        game->Map.Set(0, 2, 40, 1);
        // Open cells on the floor's last column and row lie outside the
        // W x H picture: nothing may be painted for them.
        game->Map.Set(0, kW, 40, MapTile::Open);
        game->Map.Set(0, 10, kH, MapTile::Open);
        game->EdgeGrid.Set(30, 30, 0);
        game->EdgeGrid.Set(10, 10, 1);
        game->MapPicture.Resize(kW, kH, kOld);
        // The mine in slot 3 must be freed and the bolt in slot 9 kept. UpdateHostileShotRange
        // makes the range cover both.
        Shot& trap = game->HostileShots[3];
        trap.State = ShotActive;
        trap.Behaviour = kTrapMine;
        Shot& bolt = game->HostileShots[9];
        bolt.State = ShotActive;
        bolt.Behaviour = kShotBolt;
        game->UpdateHostileShotRange();
    }
};

TEST_F(BigRoomSwitchTest, TheFloorBecomesOneRoomRingedByWallsAndItsTrapsGo) {
    for (const Long mode : {0, 1}) {
        SCOPED_TRACE(mode);
        Fresh();
        Walled();
        if (mode == 0) {
            Use(ItemCode::BigRoomSwitch);
        } else {
            PutMonster(0, 6, 120, 80);
            Throw(ItemCode::BigRoomSwitch);
        }
        for (Long x = 0; x <= kW; ++x) {
            for (Long y = 0; y <= kH; ++y) {
                // With W = 60, the room is x 5 to 55 and the ring is x = 4 or x = 56. The rows
                // work the same way with H = 80.
                const bool inside = x >= 5 && x <= kW - 5 && y >= 5 && y <= kH - 5;
                const bool ring = !inside && x >= 4 && x <= kW - 4 && y >= 4 && y <= kH - 4;
                const bool edgeOpen = (x == kW && y == 40) || (x == 10 && y == kH);
                // Outside the room, only the tile 1 at (2, 40) and the two open edge cells keep
                // their values; every other cell becomes a wall.
                const Long want = inside || edgeOpen ? MapTile::Open : (x == 2 && y == 40) ? 1 : MapTile::Wall;
                ASSERT_EQ(game->Map.Get(0, x, y), want) << x << ", " << y;
                if (ring) {
                    ASSERT_EQ(game->EdgeGrid.Get(x, y), 1) << x << ", " << y;
                }
            }
        }
        EXPECT_EQ(game->EdgeGrid.Get(30, 30), 0);  // open cells keep their flags
        EXPECT_EQ(game->EdgeGrid.Get(10, 10), 1);
        EXPECT_EQ(game->HostileShots[3].State, ShotFree);
        EXPECT_EQ(game->HostileShots[9].State, ShotActive);
        // The W x H picture: the floor's last column and row are not drawn.
        EXPECT_EQ(game->MapPicture.Width(), kW);
        // The room is painted white and the ring (155, 105, 105). Cells outside the ring keep
        // kOld.
        EXPECT_EQ(game->MapPicture.At(30, 30), Rgb(255, 255, 255));
        EXPECT_EQ(game->MapPicture.At(4, 30), Rgb(155, 105, 105));
        EXPECT_EQ(game->MapPicture.At(30, kH - 4), Rgb(155, 105, 105));
        EXPECT_EQ(game->MapPicture.At(3, 30), kOld);
        EXPECT_EQ(game->MapPicture.At(2, 40), kOld);
        // In a 60-wide picture, (60, 40) sits at 40 x 60 + 60 = 41 x 60 + 0, which is pixel (0,
        // 41).
        EXPECT_EQ(game->MapPicture.At(0, 41), kOld);  // where (W, 40) would wrap to
        EXPECT_GT(game->SegmentLast, 0);
        EXPECT_TRUE(Played("happen"));
    }
}

// On a special floor nothing changes: the map, the mine, the picture, and no sound is played.
TEST_F(BigRoomSwitchTest, OnASpecialFloorNothingHappens) {
    Walled();
    game->SpecialFloor = 2;
    Use(ItemCode::BigRoomSwitch);
    EXPECT_EQ(game->Map.Get(0, 30, 30), MapTile::Wall);
    EXPECT_EQ(game->HostileShots[3].State, ShotActive);
    EXPECT_EQ(game->MapPicture.At(30, 30), kOld);
    EXPECT_TRUE(SoundsPlayed().empty());
}

class ComboSwitchTest : public SwitchesTest {
protected:
    // The struck monster's position, offsets, size and velocity fix where a new switch appears.
    // Its 420 hit points are the base of the damage.
    Creature& Struck() {
        Creature& m = PutMonster(0, 6, 130, 70);
        m.SpriteOffsetX = 4;
        m.SpriteOffsetY = 2;
        m.SpriteSize = 24;
        m.VX = 1;
        m.VY = 0.5;
        m.HpMax = 420;
        m.Hp = 420;
        return m;
    }
};

TEST_F(ComboSwitchTest, UsedItStartsAStompCombo) {
    Use(ItemCode::ComboSwitch);
    EXPECT_EQ(game->Player.StompCombo, 10);
}

// Distances are |dx| + |dy| from the hit point (120, 80). The hurt and dead monsters are skipped,
// so monster 3 at 280 wins over monster 4 at 320.
TEST_F(ComboSwitchTest, ItBouncesOnToTheNearestUnhurtMonsterAndStrikes) {
    game->Bonus.Points[11] = 2;
    Creature& m = Struck();
    Creature& hurt = PutMonster(1, 6, 125, 80);
    hurt.HurtTimer = 5;
    Creature& dead = PutMonster(2, 6, 126, 80);
    dead.Alive = 0;
    PutMonster(3, 6, 400, 80);   // |dx| + |dy| = 280
    PutMonster(4, 6, 120, 400);  // 320
    const Long slot = Throw(ItemCode::ComboSwitch, 3);
    // The new switch takes the first free slot, and the caller learns it.
    ASSERT_EQ(slot, 0);
    const FloorItem& f = game->FloorItems[0];
    EXPECT_EQ(f.Code, ItemCode::ComboSwitch);
    EXPECT_EQ(f.Level, 3);  // the effective 5 less the bought points
    EXPECT_EQ(f.State, ItemFlying);
    EXPECT_EQ(f.Identified, 1);
    EXPECT_EQ(f.Name, game->ItemTexts[ItemCode::ComboSwitch].Name);
    // X = 130 - 4 + 12 - 8 - 1 = 129 and Y = 70 - 2 + 12 - 12 - 0.5 = 67.5.
    EXPECT_EQ(f.X, 130 - 4 + 12 - 8 - 1);
    EXPECT_EQ(f.Y, 70 - 2 + 12 - 12 - 0.5);
    const double a = game->AngleTo(400, 80, f.X, f.Y);
    // The new switch flies toward the target at speed 15.
    EXPECT_EQ(f.Vx, 15 * game->CosDeg(a));
    EXPECT_EQ(f.Vy, 15 * game->SinDeg(a));
    EXPECT_EQ(game->FloorItemLast, 0);
    // The effective level is 3 + 2 = 5, so the damage is Int(200 x 1.2) = 240.
    EXPECT_EQ(m.Hp, 420 - 240);  // Int(420 / 2.1 x (5 / 25 + 1))
    EXPECT_EQ(m.HurtTimer, 10);
}

TEST_F(ComboSwitchTest, WithNoOneNearItReturnsToThePlayer) {
    Creature& m = Struck();
    m.HpMax = 15;
    m.Hp = 15;
    // No live monster is close enough, so the switch is drawn back to the player at speed 5.
    PutMonster(1, 6, 1200, 80);  // 1080 away
    Throw(ItemCode::ComboSwitch, 10);
    const FloorItem& f = game->FloorItems[0];
    EXPECT_EQ(f.State, ItemAttracted);
    const double a = game->AngleTo(game->Player.X, game->Player.Y, f.X, f.Y);
    EXPECT_EQ(f.Vx, 5 * game->CosDeg(a));
    EXPECT_EQ(f.Vy, 5 * game->SinDeg(a));
    EXPECT_EQ(m.Hp, 15 - 9);  // Int(15 / 2.1 x 1.4): 9.999... cut to 9
}

TEST_F(ComboSwitchTest, WithTheFloorItemPoolFullItOnlyStrikes) {
    Creature& m = Struck();
    PutMonster(1, 6, 400, 80);
    // Every pool slot is marked resting with code 1 and Vx 0.25, so any overwrite would show.
    for (size_t k = 0; k < kFloorItemPoolSize; ++k) {
        FloorItem& f = game->FloorItems[k];
        f.State = ItemResting;
        f.Code = 1;
        f.Vx = 0.25;
    }
    const Long slot = Throw(ItemCode::ComboSwitch, 0);
    // With no free slot, the slot argument keeps kItemSlot. The strike still deals 420 / 2.1 x (0
    // / 25 + 1) = 200.
    EXPECT_EQ(slot, static_cast<Long>(kItemSlot));
    EXPECT_EQ(game->FloorItems[0].Code, 1);
    EXPECT_EQ(game->FloorItems[0].Vx, 0.25);
    EXPECT_EQ(game->FloorItems[0].State, ItemResting);
    EXPECT_EQ(m.Hp, 420 - 200);
}

}  // namespace
}  // namespace vemi::testing
