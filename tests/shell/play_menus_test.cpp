// The pause menu, the item list, the item action menu and the target choice:
// one turn of a menu at a time, with the pad set by hand, the sounds and the
// play-log lines checked. Effects the items do not have yet are stood in by
// small fixture effects.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/item_codes.h"
#include "tests/support/recording_text.h"

namespace vemi::testing {
namespace {

namespace fs = std::filesystem;

constexpr Long kLeatherGloves = 300;  // guard + level + 8
constexpr Long kFluffyGloves = 301;   // hit points + 5 x level + 40
constexpr Long kMedicine = 1;

// What the stand-in effects were given.
struct Given {
    // The hooks below are lambdas without captures, so they report through this global; SetUp
    // resets it for each test.
    int calls = 0;
    Long code = 0;
    Long slot = 0;
    Long level = 0;
};
Given given;

class PlayMenusTest : public RecordedGameTest {
protected:
    void SetUp() override {
        Start();
        given = Given{};
        Creature& p = game->Player;
        // The player is rebuilt from defaults; -1 in EquippedSlot means nothing is worn, and stats
        // are recomputed before the equipment and bonus effects are cleared.
        p = Creature{};
        p.SpeciesId = 1;
        p.Hp = p.HpMax = 100;
        p.ItemCapacity = 10;
        p.EquippedSlot = {-1, -1, -1};
        game->RecomputePlayerStats(0, 0);
        game->EquipEffects = {};
        game->Bonus = {};
        game->GameState = Pause;
        game->LogBuffer.clear();
        text.draws.clear();
        hp->audio.events.clear();
    }
    void TearDown() override {
        // Clearing the hooks lets the next test run the game's own item effects unless it sets its
        // own.
        game->ItemUseStandIn = nullptr;
        game->TargetedItemStandIn = nullptr;
    }

    // Puts an item into the next slot; unidentified items carry an adjective.
    void Give(Long code, Long level = 0, const std::string& adjective = "") {
        Creature& p = game->Player;
        // The slot is always the next free index; callers must stay within the player's item
        // arrays.
        const size_t s = static_cast<size_t>(p.ItemCount);
        p.Items[s] = code;
        p.ItemLevels[s] = level;
        p.ItemKnown[s] = adjective.empty() ? 1 : 0;
        p.ItemNames[s] = adjective.empty() ? game->ItemTexts[static_cast<size_t>(code)].Name : adjective;
        p.ItemCount += 1;
    }
    std::string Name(Long code) const { return game->ItemTexts[static_cast<size_t>(code)].Name; }

    // One turn of the current menu with buttons pressed and the axis held.
    void Turn(const std::vector<int>& buttons = {}, Long y = 0, Long prevY = 0, Long repeatFrames = 0) {
        SetPad(buttons, 0, y, {}, 0, prevY, repeatFrames);
        game->LastSoundName.clear();
        // Each turn runs only the menu of the current state, so a test can follow the state from
        // one menu to the next.
        switch (game->GameState) {
            case Pause: game->RunPauseMenu(); break;
            case ItemList: game->RunItemList(); break;
            case ItemAction: game->RunItemAction(); break;
            case ItemTarget: game->RunItemTarget(); break;
            default: FAIL() << "no menu open: state " << game->GameState;
        }
    }
    // Decide on entry m of the item action menu for slot s.
    void Act(Long s, Long m) {
        // The cursors are set directly so the decide press lands on entry m of slot s without
        // moving through the list.
        game->GameState = ItemAction;
        game->Player.ItemCursor = s;
        game->Player.MenuCursor = m;
        Turn({DecideAttack});
    }

    // The play log's messages, without their times.
    std::vector<std::string> LogLines() const { return LogMessages(game->LogBuffer); }
    // The save file's existence in the platform directory is taken as the sign that the profile
    // was saved.
    bool Saved() const { return fs::exists(hp->dir + "/save.dat"); }
    std::vector<std::string> S(std::initializer_list<const char*> names) const {
        return std::vector<std::string>(names.begin(), names.end());
    }
};

TEST_F(PlayMenusTest, AnEmptyListStepsTheCursorToZeroAndMinusOneAndOnlySoundsDecide) {
    game->GameState = ItemList;
    struct Case {
        Long from;
        Long y;
        Long want;
    };
    // With no items the cursor goes to 0 on down and -1 on up whatever it started at, and every
    // move sounds "select".
    for (const Case& c : {Case{0, 1, 0}, Case{0, -1, -1}, Case{-1, 1, 0}, Case{-1, -1, -1}}) {
        hp->audio.events.clear();
        game->Player.ItemCursor = c.from;
        Turn({}, c.y);
        EXPECT_EQ(game->Player.ItemCursor, c.want) << c.from << " " << c.y;
        EXPECT_EQ(Sounds(), S({"select"}));
    }
    hp->audio.events.clear();
    game->Player.MenuCursor = 2;
    // Deciding on an empty list opens nothing and leaves MenuCursor at 2, with only the "decide"
    // sound.
    Turn({DecideAttack});
    EXPECT_EQ(game->GameState, ItemList);
    EXPECT_EQ(game->Player.MenuCursor, 2);
    EXPECT_EQ(Sounds(), S({"decide"}));
}

TEST_F(PlayMenusTest, TheItemCursorWrapsAndRepeatsOnceTheAxisIsHeldMoreThanFiveFrames) {
    Give(kMedicine);
    Give(kMedicine);
    Give(kMedicine);
    game->GameState = ItemList;
    struct Case {
        Long from;
        Long y;
        Long prevY;
        Long repeat;
        Long want;
    };
    // Worked cases with three items: 2 down wraps to 0 and 0 up wraps to 2; held down with 5
    // repeat frames stays at 1, with 6 moves to 2; a released axis (y 0) moves nothing.
    const Case cases[] = {{2, 1, 0, 0, 0}, {0, -1, 0, 0, 2},  {1, 1, 1, 5, 1},
                          {1, 1, 1, 6, 2}, {0, -1, -1, 6, 2}, {1, 0, 1, 9, 1}};
    for (const Case& c : cases) {
        game->Player.ItemCursor = c.from;
        Turn({}, c.y, c.prevY, c.repeat);
        EXPECT_EQ(game->Player.ItemCursor, c.want) << c.from << " " << c.y << " " << c.prevY << " " << c.repeat;
    }
}

TEST_F(PlayMenusTest, ItemListButtons) {
    struct Case {
        const char* name;
        std::vector<int> buttons;
        Long cooldown;
        Long hp;
        Long count;
        Long wantState;
        std::vector<std::string> wantSounds;
    };
    // At hp 0 the list falls back to play whatever is pressed, yet decide still sounds; during a
    // cooldown decide does nothing and is silent.
    const Case cases[] = {
        {"pause button closes", {PauseMenu}, 0, 100, 1, Play, {"cancel"}},
        {"cancel walks back", {CancelJump}, 0, 100, 1, Pause, {"cancel"}},
        {"decide opens the action menu", {DecideAttack}, 0, 100, 1, ItemAction, {"decide"}},
        {"decide while cooling down", {DecideAttack}, 5, 100, 1, ItemList, {}},
        {"nothing at hp 0", {}, 0, 0, 1, Play, {}},
        {"decide at hp 0", {DecideAttack}, 0, 0, 1, Play, {"decide"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Creature& p = game->Player;
        p.ItemCount = 0;
        for (Long k = 0; k < c.count; ++k) Give(kMedicine);
        p.ItemCooldown = c.cooldown;
        p.Hp = c.hp;
        p.ItemCursor = c.count - 1;
        p.MenuCursor = 3;
        game->GameState = ItemList;
        hp->audio.events.clear();
        Turn(c.buttons);
        EXPECT_EQ(game->GameState, c.wantState);
        EXPECT_EQ(Sounds(), c.wantSounds);
        // MenuCursor was 3 and ItemCursor the last slot before the turn, so these checks show
        // which cursors a transition resets.
        if (c.wantState == Pause || c.wantState == ItemAction) {
            EXPECT_EQ(p.MenuCursor, 0);
        }
        if (c.wantState == Pause) {
            EXPECT_EQ(p.ItemCursor, 0);
        }
    }
}

TEST_F(PlayMenusTest, PauseMenuEntriesButtonsAndCursor) {
    struct Case {
        const char* name;
        std::vector<int> buttons;
        Long cursor;
        Long cooldown;
        Long hp;
        Long wantState;
        std::vector<std::string> wantSounds;
        // Pad reads of the encyclopedia's own loop: X closes it.
        const char* bookScript = "";
    };
    // While cooling down, choosing items keeps the pause menu and sounds "cancel"; the
    // encyclopedia entry runs its own pad loop from bookScript and returns to the pause menu.
    const Case cases[] = {
        {"pause button", {PauseMenu}, 2, 0, 100, Play, {"cancel"}},
        {"cancel", {CancelJump}, 2, 0, 100, Play, {"cancel"}},
        {"items", {DecideAttack}, 0, 0, 100, ItemList, {"decide"}},
        {"items while cooling down", {DecideAttack}, 0, 3, 100, Pause, {"cancel"}},
        {"encyclopedia", {DecideAttack}, 1, 0, 100, Pause, {"decide", "cancel"}, "-\n88\n"},
        {"close", {DecideAttack}, 3, 0, 100, Play, {"cancel"}},
        {"hp 0", {}, 0, 0, 0, Play, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Creature& p = game->Player;
        p.MenuCursor = c.cursor;
        p.ItemCursor = 4;
        p.ItemCooldown = c.cooldown;
        p.Hp = c.hp;
        game->GameState = Pause;
        hp->audio.events.clear();
        hp->input.script = ScriptedInput::Parse(c.bookScript);
        Turn(c.buttons);
        EXPECT_EQ(game->GameState, c.wantState);
        EXPECT_EQ(Sounds(), c.wantSounds);
        if (c.wantState == ItemList) {
            EXPECT_EQ(p.ItemCursor, 0);
            EXPECT_EQ(p.MenuCursor, 0);
        }
    }
    // The cursor wraps within the four entries.
    game->Player.Hp = 100;
    game->GameState = Pause;
    game->Player.MenuCursor = 3;
    // Four entries: down from 3 wraps to 0, up from 0 back to 3.
    Turn({}, 1);
    EXPECT_EQ(game->Player.MenuCursor, 0);
    Turn({}, -1);
    EXPECT_EQ(game->Player.MenuCursor, 3);
}

TEST_F(PlayMenusTest, WearingReplacingAndTakingOffGloves) {
    Give(kLeatherGloves, 0);
    Give(kFluffyGloves, 9, "赤い");
    // An unidentified item is listed under its adjective followed by its family noun, and the log
    // lines use that name.
    const std::string fluffy = "赤い" + game->FamilyNouns[3];

    Act(0, 0);
    Creature& p = game->Player;
    EXPECT_EQ(p.EquippedSlot[0], 0);
    EXPECT_EQ(p.ItemCooldown, 85);  // 85 - 8 x level 0
    EXPECT_EQ(game->GameState, ItemList);
    // Guard is level + 8, so 8 at level 0.
    EXPECT_EQ(game->EquipEffects[0].Guard, 8);
    EXPECT_EQ(Sounds(), S({"decide"}));

    // Other gloves replace the worn ones without a message for those.
    Act(1, 0);
    EXPECT_EQ(p.EquippedSlot[0], 1);
    EXPECT_EQ(p.ItemCooldown, 15);  // 85 - 72 is below the least, 15
    EXPECT_EQ(game->EquipEffects[0].Guard, 0);
    // Hit points 5 x 9 + 40 = 85 from the level 9 gloves, and the leather gloves' guard is gone.
    EXPECT_EQ(game->EquipEffects[0].HpMax, 85);

    // Acting on the gloves already worn takes them off; the log then holds exactly three lines.
    Act(1, 0);
    EXPECT_EQ(p.EquippedSlot[0], -1);
    EXPECT_EQ(game->EquipEffects[0].HpMax, 0);
    EXPECT_EQ(LogLines(), (std::vector<std::string>{Name(kLeatherGloves) + "を装備した", fluffy + "を装備した",
                                                    fluffy + "を外した"}));
    EXPECT_EQ(p.ItemCount, 2);
}

TEST_F(PlayMenusTest, UsingAnItemLogsItCoolsDownAndRemovesTheSlot) {
    Give(kLeatherGloves);
    Give(kMedicine, 3, "青白く光る");
    Give(ItemCode::EscapeSwitchEx);
    game->ItemUseStandIn = [](Form1& g, Long code, Long& level) {
        given.calls += 1;
        given.code = code;
        given.level = level;
        // ItemCount is still 3 when the effect runs, which proves the used slot is removed only
        // after it.
        given.slot = g.Player.ItemCount;  // the slot is removed afterwards
    };
    Act(1, 0);
    const Creature& p = game->Player;
    EXPECT_EQ(given.calls, 1);
    EXPECT_EQ(given.code, kMedicine);
    EXPECT_EQ(given.level, 3);
    EXPECT_EQ(given.slot, 3);
    EXPECT_EQ(p.UsingItemCode, kMedicine);
    EXPECT_EQ(p.UsingItemLevel, 3);
    EXPECT_EQ(p.ItemCooldown, 61);
    EXPECT_EQ(game->GameState, ItemList);
    EXPECT_EQ(p.ItemCount, 2);
    EXPECT_EQ(p.Items[1], ItemCode::EscapeSwitchEx);
    EXPECT_EQ(LogLines(), S({"青白く光る薬を使った"}));
    EXPECT_EQ(Sounds(), S({"decide"}));
    // Using an ordinary item does not save the profile.
    EXPECT_FALSE(Saved());
}

TEST_F(PlayMenusTest, TheEscapeSwitchTakesTheWornItemsHomeAndEndsTheRunWhenNothingIsLeft) {
    Give(ItemCode::EscapeSwitch);
    Give(kLeatherGloves, 2);
    Give(ItemCode::StoneArmour, 5);
    Creature& p = game->Player;
    // Both non-switch items are worn; the switch sends them to storage and, with nothing left,
    // ends the run at home with the home screen's cursors reset and a save.
    p.EquippedSlot = {1, 2, -1};
    game->Home.Screen = 2;
    game->Home.ListSide.fill(1);
    game->Home.Cursor.fill(3);
    const Long stored = game->Home.StorageCount;
    Act(0, 0);
    EXPECT_EQ(p.ItemCount, 0);
    EXPECT_EQ(p.EquippedSlot, (std::array<Long, 3>{-1, -1, -1}));
    EXPECT_EQ(game->Home.StorageCount, stored + 2);
    EXPECT_EQ(game->GameState, GameStateId::Home);
    EXPECT_EQ(game->Home.Screen, 0);
    EXPECT_EQ(game->Home.ListSide, (std::array<Long, 10>{}));
    EXPECT_EQ(game->Home.Cursor, (std::array<Long, 10>{}));
    EXPECT_TRUE(Saved());
}

TEST_F(PlayMenusTest, TheEscapeSwitchWithItemsLeftGoesOnToTheTargetChoice) {
    // A stand-in for the escape switch's own effect: choose one item to take home.
    game->ItemUseStandIn = [](Form1& g, Long, Long&) {
        // Setting ItemTarget here keeps the menu from returning to the list; the worn gloves have
        // already gone home and the switch itself is removed, leaving the medicine.
        g.GameState = ItemTarget;
        g.SaveProfile();
    };
    Give(kMedicine);
    Give(ItemCode::EscapeSwitch);
    Give(kLeatherGloves);
    game->Player.EquippedSlot[0] = 2;
    Act(1, 0);
    const Creature& p = game->Player;
    EXPECT_EQ(game->GameState, ItemTarget);
    EXPECT_EQ(p.ItemCount, 1);
    EXPECT_EQ(p.Items[0], kMedicine);
    EXPECT_EQ(p.EquippedSlot[0], -1);
    EXPECT_EQ(p.UsingItemCode, ItemCode::EscapeSwitch);
}

TEST_F(PlayMenusTest, AnItemThatEndsTheRunItselfIsNotSentBackToTheList) {
    // A stand-in for the escape switch EX: everything else goes home, the run ends.
    game->ItemUseStandIn = [](Form1& g, Long, Long&) {
        Creature& p = g.Player;
        for (Long k = 0; k < p.ItemCount; ++k) {
            if (k != p.ItemCursor) g.StoreItem(p.Items[static_cast<size_t>(k)], p.ItemLevels[static_cast<size_t>(k)]);
        }
        p.ItemCount = 0;
        p.Items.fill(0);
        g.ResetHomePosition();
        g.GameState = GameStateId::Home;
        g.SaveProfile();
    };
    Give(kMedicine);
    Give(ItemCode::EscapeSwitchEx);
    game->Player.MenuCursor = 0;
    Act(1, 0);
    EXPECT_EQ(game->GameState, GameStateId::Home);
    // Ending the run also resets MenuCursor to 0.
    EXPECT_EQ(game->Player.MenuCursor, 0);
    EXPECT_EQ(game->Player.ItemCount, 0);
    EXPECT_TRUE(Saved());

    // An item that empties the inventory and leaves the state alone returns to the list.
    game->ItemUseStandIn = [](Form1& g, Long, Long&) { g.Player.ItemCount = 0; };
    Give(kMedicine);
    Act(0, 0);
    EXPECT_EQ(game->GameState, ItemList);
}

TEST_F(PlayMenusTest, TheEscapeSwitchExUsedFromTheMenuEndsTheRunAtHome) {
    Give(kMedicine, 2);
    Give(ItemCode::EscapeSwitchEx);
    Give(kLeatherGloves, 3);
    Creature& p = game->Player;
    p.EquippedSlot[0] = 2;
    game->RecomputePlayerStats(kLeatherGloves, 0);
    game->Home.Screen = 2;
    game->Home.Cursor.fill(3);
    game->Home.ListSide.fill(1);
    const Long stored = game->Home.StorageCount;
    // MenuCursor starts at 3 to show the run's end resets it to 0.
    p.MenuCursor = 3;
    Act(1, 0);
    // The run is over: the menu leaves the state at home.
    EXPECT_EQ(game->GameState, GameStateId::Home);
    EXPECT_EQ(p.ItemCount, 0);
    EXPECT_EQ(p.MenuCursor, 0);
    // The two other items, the medicine and the worn gloves, go to storage; the switch itself does
    // not.
    EXPECT_EQ(game->Home.StorageCount, stored + 2);
    EXPECT_EQ(game->Home.Screen, 0);
    EXPECT_EQ(game->Home.Cursor, (std::array<Long, 10>{}));
    EXPECT_EQ(game->Home.ListSide, (std::array<Long, 10>{}));
    EXPECT_TRUE(Saved());
    EXPECT_EQ(LogLines(), std::vector<std::string>{Name(ItemCode::EscapeSwitchEx) + "を使った"});
}

// The menu's frames draw the rebuilt walls' shadows at once: no play frame
// comes between the rebuild and them to say which segments are in view.
TEST_F(PlayMenusTest, TheBigRoomSwitchUsedFromTheListLeavesTheNewWallsVisibilityFresh) {
    hp->system.random.Seed(4);
    game->FillRandomTable(100000);
    game->RandomIndex = 0;
    game->FloorNo = 0;
    game->GenerateNextFloor();
    game->PlacePlayerAtFloorStart();
    ASSERT_EQ(game->SpecialFloor, -1);
    // One play frame places the camera and the eye and shades the old walls.
    game->GameState = Play;
    SetPad({});
    // This frame sets the camera and eye and computes visibility for the walls before the switch
    // rebuilds them.
    game->RunPlayFrame();
    ASSERT_EQ(game->GameState, Play);

    Give(ItemCode::BigRoomSwitch);
    Act(0, 0);
    ASSERT_EQ(game->GameState, ItemList);
    EXPECT_EQ(game->Player.ItemCount, 0);

    // Each used segment's Visible flag is recorded; unused ones are marked -1 and skipped below.
    std::vector<Long> flags;
    for (Long k = game->SegmentFirst; k <= game->SegmentLast; ++k) {
        const Segment& s = game->Segments[static_cast<size_t>(k)];
        flags.push_back(s.Used == 1 ? s.Visible : -1);
    }
    // Another pass at the same camera and eye finds nothing to change.
    game->UpdateSegmentVisibility();
    long shown = 0;
    long hidden = 0;
    for (Long k = game->SegmentFirst; k <= game->SegmentLast; ++k) {
        const Segment& s = game->Segments[static_cast<size_t>(k)];
        const Long was = flags[static_cast<size_t>(k - game->SegmentFirst)];
        if (s.Used != 1) continue;
        EXPECT_EQ(was, s.Visible) << "segment " << k;
        (s.Visible == 1 ? shown : hidden) += 1;
    }
    // Both counts must be above zero, so an all-shown or all-hidden result cannot pass the
    // comparison trivially.
    EXPECT_GT(shown, 0);
    EXPECT_GT(hidden, 0);
}

TEST_F(PlayMenusTest, ThrowBackAndCancelInTheActionMenu) {
    Give(kMedicine);
    Give(kLeatherGloves);
    Creature& p = game->Player;
    p.EquippedSlot[0] = 1;

    // Entry 1 is throw; a worn item is refused, the menu stays open and only "decide" is heard.
    Act(1, 1);  // worn: cannot be thrown
    EXPECT_EQ(game->GameState, ItemAction);
    EXPECT_EQ(p.ThrowArmed, 0);
    EXPECT_EQ(Sounds(), S({"decide"}));

    // Throwing only arms the throw and returns to play with a cooldown of 20; the item stays in
    // the inventory for now.
    Act(0, 1);
    EXPECT_EQ(game->GameState, Play);
    EXPECT_EQ(p.ThrowArmed, 1);
    EXPECT_EQ(p.ItemCooldown, 20);
    EXPECT_EQ(p.ItemCount, 2);

    hp->audio.events.clear();
    // Entry 2 leads back to the list with "cancel".
    Act(0, 2);
    EXPECT_EQ(game->GameState, ItemList);
    EXPECT_EQ(Sounds(), S({"cancel"}));

    for (int button : {CancelJump, PauseMenu}) {
        game->GameState = ItemAction;
        p.MenuCursor = 1;
        Turn({button});
        EXPECT_EQ(game->GameState, ItemList) << button;
    }
    // The entries wrap.
    game->GameState = ItemAction;
    p.MenuCursor = 0;
    // Four entries: up from 0 wraps to 3.
    Turn({}, -1);
    EXPECT_EQ(p.MenuCursor, 3);
}

TEST_F(PlayMenusTest, DiscardingAtOnceAskingForTheNextFloorSwitchAndNeverWhatIsWorn) {
    Give(kLeatherGloves);
    Give(kMedicine, 0, "青白く光る");
    Give(ItemCode::NextFloorSwitch);
    Creature& p = game->Player;
    p.EquippedSlot[0] = 0;

    // Entry 3 is discard; the worn gloves are neither discarded nor questioned, and no sound
    // plays.
    Act(0, 3);
    EXPECT_EQ(p.ItemCount, 3);
    EXPECT_EQ(game->GameState, ItemAction);
    EXPECT_TRUE(Sounds().empty());

    // The question starts on "いいえ": deciding at once keeps the switch.
    DialogInput("-\n90\n");
    // The next floor switch asks first: "caution" opens the question and deciding on its first
    // answer keeps the item.
    Act(2, 3);
    EXPECT_EQ(p.ItemCount, 3);
    EXPECT_EQ(game->GameState, ItemAction);
    EXPECT_EQ(Sounds(), S({"caution", "decide"}));
    const std::vector<TextDraw> title = text.Of("本当に捨てますか？");
    ASSERT_FALSE(title.empty());
    // The question's title is drawn at (220, 210) in size 10 white.
    EXPECT_EQ(title.front(), (TextDraw{220, 210, "本当に捨てますか？", 10, Rgb(255, 255, 255)}));

    hp->audio.events.clear();
    // This script moves the question's cursor (heard as "select") before deciding, which drops the
    // switch and returns to the list with "cancel".
    DialogInput("38\n90\n");
    Act(2, 3);
    EXPECT_EQ(p.ItemCount, 2);
    EXPECT_EQ(game->GameState, ItemList);
    EXPECT_EQ(Sounds(), S({"caution", "select", "decide", "cancel"}));

    // Anything else, unidentified or not, goes at once.
    hp->audio.events.clear();
    Act(1, 3);
    EXPECT_EQ(p.ItemCount, 1);
    EXPECT_EQ(p.Items[0], kLeatherGloves);
    EXPECT_EQ(Sounds(), S({"cancel"}));
}

TEST_F(PlayMenusTest, GivingUpWithAnEmptyInventoryGoesHomeWithoutASave) {
    Creature& p = game->Player;
    // No items are held, yet slot 0 is marked worn in the second place; giving up must clear it
    // too.
    p.EquippedSlot = {-1, 0, -1};  // a stale worn slot is cleared as well
    game->Home.Screen = 1;
    game->Home.ListSide.fill(1);
    game->Home.Cursor.fill(2);
    p.MenuCursor = 2;
    // MenuCursor 2 is give up; the same script as above moves the cursor and confirms.
    DialogInput("38\n90\n");
    Turn({DecideAttack});
    EXPECT_EQ(game->GameState, GameStateId::Home);
    EXPECT_EQ(p.EquippedSlot, (std::array<Long, 3>{-1, -1, -1}));
    EXPECT_EQ(game->Home.Screen, 0);
    EXPECT_EQ(game->Home.ListSide, (std::array<Long, 10>{}));
    EXPECT_EQ(game->Home.Cursor, (std::array<Long, 10>{}));
    EXPECT_FALSE(Saved());
    EXPECT_EQ(Sounds(), S({"caution", "select", "decide"}));
    const std::vector<TextDraw> title = text.Of("本当にギブアップしますか？");
    ASSERT_FALSE(title.empty());
    // This title sits at x 270, unlike the discard question's 220.
    EXPECT_EQ(title.front().x, 270);
    EXPECT_EQ(title.front().y, 210);
}

TEST_F(PlayMenusTest, GivingUpWithItemsTakesEverythingOffAndUsesTheEscapeSwitchAtLevelZero) {
    game->ItemUseStandIn = [](Form1& g, Long code, Long& level) {
        given.calls += 1;
        given.code = code;
        given.level = level;
        g.GameState = ItemTarget;
    };
    Give(kMedicine, 6);
    Give(kLeatherGloves, 3);
    Creature& p = game->Player;
    p.EquippedSlot[0] = 1;
    game->RecomputePlayerStats(kLeatherGloves, 0);
    // Guard is level 3 + 8 = 11 while the gloves are worn.
    ASSERT_EQ(game->EquipEffects[0].Guard, 11);
    p.ItemCooldown = 30;
    p.ItemCursor = 0;

    // "いいえ" changes nothing.
    p.MenuCursor = 2;
    DialogInput("-\n90\n");
    // The first answer of the question keeps the pause menu and calls no effect.
    Turn({DecideAttack});
    EXPECT_EQ(game->GameState, Pause);
    EXPECT_EQ(p.EquippedSlot[0], 1);
    EXPECT_EQ(given.calls, 0);

    DialogInput("38\n90\n");
    Turn({DecideAttack});
    EXPECT_EQ(p.EquippedSlot[0], -1);
    EXPECT_EQ(game->EquipEffects[0].Guard, 0);
    EXPECT_EQ(p.UsingItemCode, ItemCode::EscapeSwitch);
    // UsingItemLevel follows the slot under ItemCursor (medicine at 6 here, gloves at 3 below)
    // while the effect itself is given level 0.
    EXPECT_EQ(p.UsingItemLevel, 6);
    EXPECT_EQ(p.ItemCooldown, 0);
    EXPECT_EQ(given.calls, 1);
    EXPECT_EQ(given.code, ItemCode::EscapeSwitch);
    EXPECT_EQ(given.level, 0);
    EXPECT_EQ(game->GameState, ItemTarget);
    EXPECT_EQ(p.ItemCount, 2);  // the escape switch's effect decides what goes home

    // The real escape switch: a save, then the choice of the one item that
    // goes home; the gloves taken off are an ordinary choice.
    game->ItemUseStandIn = nullptr;
    game->GameState = Pause;
    p.MenuCursor = 2;
    p.ItemCursor = 1;
    DialogInput("38\n90\n");
    Turn({DecideAttack});
    EXPECT_EQ(game->GameState, ItemTarget);
    EXPECT_EQ(p.UsingItemLevel, 3);
    EXPECT_TRUE(Saved());
    const Long stored = game->Home.StorageCount;
    // In the target choice ItemCursor 1 is the gloves taken off, so they alone are stored, with
    // their level 3.
    Turn({DecideAttack});
    EXPECT_EQ(game->GameState, GameStateId::Home);
    EXPECT_EQ(p.ItemCount, 0);
    ASSERT_EQ(game->Home.StorageCount, stored + 1);
    EXPECT_EQ(game->Home.StorageCodes[static_cast<size_t>(stored)], kLeatherGloves);
    EXPECT_EQ(game->Home.StorageLevels[static_cast<size_t>(stored)], 3);
}

TEST_F(PlayMenusTest, TheTargetChoiceAppliesTheItemWithTheBoostedLevelAndHasNoWayBack) {
    game->TargetedItemStandIn = [](Form1&, Long& code, Long& slot, Long& level) {
        given.calls += 1;
        given.code = code;
        given.slot = slot;
        given.level = level;
    };
    Give(kMedicine);
    Give(kLeatherGloves);
    Creature& p = game->Player;
    p.UsingItemCode = ItemCode::SendHomeSwitch;
    p.UsingItemLevel = 4;
    // The level given is UsingItemLevel plus this bonus point: 4 + 3 = 7.
    game->Bonus.Points[11] = 3;
    game->GameState = ItemTarget;

    // No cancel, and no fall back to play at hp 0.
    p.Hp = 0;
    // At hp 0 neither button leaves the target choice and no sound plays.
    for (int button : {CancelJump, PauseMenu}) Turn({button});
    EXPECT_EQ(game->GameState, ItemTarget);
    EXPECT_TRUE(Sounds().empty());

    // ItemCursor starts at 0 after SetUp; up wraps to the last of the two slots.
    Turn({}, -1);
    EXPECT_EQ(p.ItemCursor, 1);
    p.MenuCursor = 3;
    Turn({DecideAttack});
    EXPECT_EQ(given.calls, 1);
    EXPECT_EQ(given.code, ItemCode::SendHomeSwitch);
    EXPECT_EQ(given.slot, 1);
    EXPECT_EQ(given.level, 7);
    // After an effect that leaves the state as it was, the menu returns to the list and resets
    // MenuCursor from 3 to 0.
    EXPECT_EQ(game->GameState, ItemList);
    EXPECT_EQ(p.MenuCursor, 0);

    // The item's own state wins over the list: the escape switch goes home.
    game->TargetedItemStandIn = [](Form1& g, Long&, Long&, Long&) { g.GameState = GameStateId::Home; };
    game->GameState = ItemTarget;
    Turn({DecideAttack});
    EXPECT_EQ(game->GameState, GameStateId::Home);

    // An empty inventory: only the sound.
    p.ItemCount = 0;
    game->GameState = ItemTarget;
    hp->audio.events.clear();
    // With no items, decide only sounds; the hook is not called again and the state stays.
    Turn({DecideAttack});
    EXPECT_EQ(game->GameState, ItemTarget);
    EXPECT_EQ(given.calls, 1);
    EXPECT_EQ(Sounds(), S({"decide"}));
}

}  // namespace
}  // namespace vemi::testing
