// The menu panels over the play screen and the status line, checked by the
// texts they write (recorded, not drawn) and the pixels of their boxes,
// lines and icons.
#include <gtest/gtest.h>

#include "data/item_codes.h"
#include "render/pictures.h"
#include "tests/support/recording_text.h"

namespace vemi::testing {
namespace {

// Every colour the expected pixels and text draws are compared with; kBlack is also the shadow
// colour of menu texts and the mask colour of the fake icons.
constexpr uint32_t kBlack = Rgb(0, 0, 0);
constexpr uint32_t kWhite = Rgb(255, 255, 255);
constexpr uint32_t kYellow = Rgb(255, 255, 0);
constexpr uint32_t kRed = Rgb(255, 0, 0);
constexpr uint32_t kGrey = Rgb(150, 150, 150);
constexpr Long kLeatherGloves = 300;

// A 16 x 32 icon whose image is one colour over a black mask: drawn, it
// shows that colour over the whole 16 x 16 cell.
Surface Icon(uint32_t colour) {
    Surface s(16, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 16; ++x) s.At(x, y) = y < 16 ? colour : kBlack;
    return s;
}
// Gives each state picture index its own colour, so one pixel shows which icon was drawn; for
// example index 15 gives Rgb(25, 20, 30).
uint32_t IconColour(int k) { return Rgb(10 + k, 20, 30); }

class OverlayTest : public RecordedGameTest {
protected:
    // Resets the player to a default Creature with fixed stats, so every expected stat string and
    // row position below is exact.
    void SetUp() override {
        Start();
        Form1& g = *game;
        g.GameState = ItemList;
        g.FloorNo = 12;
        // An odd width of 41 cells is what the minimap test relies on for its half-pixel offset.
        g.MapWidth[0] = 41;
        g.MapHeight[0] = 30;
        g.MapPicture.Resize(41, 30, kWhite);
        g.ExploredMask.Resize(41, 30, kWhite);
        g.FloorItems.assign(kFloorItemPoolSize, FloorItem{});
        g.FloorItemFirst = g.FloorItemLast = 0;
        g.EquipEffects = {};
        g.EncyclopediaUpdated = 0;
        Creature& p = g.Player;
        p = Creature{};
        p.SpeciesId = 1;
        p.Hp = 50;
        p.HpMax = 100;
        p.Sp = 40;
        p.SpMax = 125;
        p.Attack = 45;
        p.Guard = 9;
        p.Exp = 7;
        p.Level = 2;
        p.ItemCapacity = 10;
        p.EquippedSlot = {-1, -1, -1};
        p.X = 160;
        p.Y = 96;
        // Rgb(1, 2, 3) marks untouched pixels, so a test can tell "not drawn" apart from black,
        // white or grey output.
        g.PicZ.Fill(Rgb(1, 2, 3));
        // State pictures 0 to 15 become solid icons; TearDown puts the built-in ones back so other
        // tests in the binary never see these.
        for (int k = 0; k <= 15; ++k) ReplaceBuiltInPicture(PictureControl::PicState, k, Icon(IconColour(k)));
        // Drops the texts recorded during SetUp, so each test sees only the draws of its own
        // calls.
        text.draws.clear();
    }
    void TearDown() override { RestoreBuiltInPictures(); }

    // Fills the inventory arrays directly at index ItemCount; an empty adjective means a known
    // item named from ItemTexts, otherwise the adjective is stored as the name and the item is
    // unknown. ItemCount must stay below the arrays' size.
    void Give(Long code, Long level = 0, const std::string& adjective = "") {
        Creature& p = game->Player;
        const size_t s = static_cast<size_t>(p.ItemCount);
        p.Items[s] = code;
        p.ItemLevels[s] = level;
        p.ItemKnown[s] = adjective.empty() ? 1 : 0;
        p.ItemNames[s] = adjective.empty() ? game->ItemTexts[static_cast<size_t>(code)].Name : adjective;
        p.ItemCount += 1;
    }
    std::string Name(Long code) const { return game->ItemTexts[static_cast<size_t>(code)].Name; }
    // Menu texts come as a black copy one pixel down-right, then the colour.
    bool Shadowed(int x, int y, const std::string& words, uint32_t colour, int size = 10) const {
        const TextDraw shadow{x + 1, y + 1, words, size, kBlack};
        const TextDraw coloured{x, y, words, size, colour};
        // The k + 1 < size bound keeps the pair inside the list; with zero or one recorded draw
        // the loop never runs and the result is false.
        for (size_t k = 0; k + 1 < text.draws.size(); ++k) {
            if (text.draws[k] == shadow && text.draws[k + 1] == coloured) return true;
        }
        return false;
    }
    // Both the recorded texts and PicZ are cleared before every draw, so a second Draw in one test
    // never sees the first one's output.
    void Draw() {
        text.draws.clear();
        game->PicZ.Fill(Rgb(1, 2, 3));
        game->DrawMenuOverlays();
    }
    uint32_t Pixel(int x, int y) const { return game->PicZ.At(x, y); }
};

TEST_F(OverlayTest, StatusWindowHeaderStatsAndFullSpInGreen) {
    game->EquipEffects[0].Attack = 12;
    game->EquipEffects[2].HpMax = -3;
    Draw();
    // The header shows Lv 3 while Player.Level is 2: the shown level is one higher.
    EXPECT_TRUE(Shadowed(310, 50, game->SpeciesTable[1].Name, kWhite));
    EXPECT_TRUE(Shadowed(460, 50, "Lv 3", kWhite));
    // The three bracketed numbers come from EquipEffects[0], [1] and [2] in that order: HpMax -3
    // of slot 2 lands in the third bracket, Attack 12 of slot 0 in the first.
    EXPECT_TRUE(Shadowed(340, 65, "HP        50 /    100 (    0+    0+   -3)", kWhite));
    EXPECT_TRUE(Shadowed(340, 80, "SP        40 /    125 (    0+    0+    0)", kWhite));
    EXPECT_TRUE(Shadowed(340, 95, "Attack             45 (   12+    0+    0)", kWhite));
    EXPECT_TRUE(Shadowed(340, 110, "Guard               9 (    0+    0+    0)", kWhite));
    EXPECT_TRUE(Shadowed(340, 125, "EXP                 7/ 1000", kWhite));
    EXPECT_TRUE(text.At(340, 80, Rgb(80, 255, 120)).empty());

    // Only an SP equal to SpMax is written in green; 40 of 125 is not.
    game->Player.Sp = 125;
    Draw();
    EXPECT_EQ(text.At(340, 80, Rgb(80, 255, 120)),
              (std::vector<std::string>{"SP       125 /    125 (    0+    0+    0)"}));
    game->Player.Sp = 124.5f;  // the whole part is shown, the gauge is not full
    Draw();
    EXPECT_TRUE(Shadowed(340, 80, "SP       124 /    125 (    0+    0+    0)", kWhite));
    EXPECT_TRUE(text.At(340, 80, Rgb(80, 255, 120)).empty());
}

TEST_F(OverlayTest, AnEmptyInventoryShowsNoListCursorOrDescription) {
    Draw();
    for (const TextDraw& d : text.draws) {
        // With no items only the header and stat lines are written, all above y 145.
        EXPECT_LT(d.y, 145) << d;  // only the header and the stat lines
    }
    EXPECT_NE(Pixel(320, 153), kYellow);
    EXPECT_EQ(Pixel(310, 300), Rgb(100, 100, 100));
    // The capacity line lies under the tenth row.
    EXPECT_EQ(Pixel(400, 299), Rgb(200, 200, 200));
    game->Player.ItemCapacity = 12;
    Draw();
    EXPECT_EQ(Pixel(400, 329), Rgb(200, 200, 200));
    EXPECT_EQ(Pixel(400, 299), Rgb(100, 100, 100));
}

TEST_F(OverlayTest, ListRowsNamesLevelsMarksAndTheDescription) {
    Give(kLeatherGloves, 4);
    Give(ItemCode::CoreBase + 1);
    Give(1, 0, "青白く光る");
    Give(ItemCode::CoreBase + 7);
    game->Player.EquippedSlot[0] = 0;
    game->Player.ItemCursor = 2;
    Draw();
    // Rows start at y 150 and are 15 pixels apart; levels show one higher, so level 4 reads Lv 5.
    EXPECT_TRUE(Shadowed(340, 150, Name(kLeatherGloves), kWhite));
    EXPECT_TRUE(Shadowed(560, 150, "Lv 5", kWhite));
    EXPECT_TRUE(Shadowed(333, 155, "E", kWhite, 7));
    // An unknown item is named by its adjective plus FamilyNouns[0], in yellow, and its
    // description is "？？？".
    EXPECT_TRUE(Shadowed(340, 180, "青白く光る" + game->FamilyNouns[0], kYellow));
    EXPECT_TRUE(Shadowed(560, 180, "Lv 1", kWhite));
    EXPECT_TRUE(Shadowed(315, 390, "？？？", kWhite));
    // Cores show no level; only the one already in the core list is marked.
    EXPECT_TRUE(text.Of("Lv 1").size() == 2 && text.Of("Lv 5").size() == 2);
    // Icon 15 marks the core in row 1 (y 165 onward); the core in row 3 (y 195) gets no mark.
    EXPECT_EQ(Pixel(332, 168), IconColour(15));
    EXPECT_EQ(Pixel(339, 175), IconColour(15));
    EXPECT_NE(Pixel(332, 198), IconColour(15));
    // Two draws, the shadow and the colour, mean exactly one row carries the E of the worn slot.
    EXPECT_EQ(text.Of("E").size(), 2u);
    // The item cursor points at row 2.
    EXPECT_EQ(Pixel(320, 183), kYellow);
    EXPECT_EQ(Pixel(330, 186), kYellow);

    // A known item's five description lines, size 8.
    game->Player.ItemCursor = 0;
    Draw();
    for (int k = 0; k < 5; ++k) {
        EXPECT_TRUE(
            Shadowed(313, 397 + 15 * k, game->ItemTexts[kLeatherGloves].Lines[static_cast<size_t>(k + 1)], kWhite, 8))
            << k;
    }
    EXPECT_TRUE(text.Of("？？？").empty());
}

TEST_F(OverlayTest, CoolingDownTurnsTheNamesRedExceptInTheTargetChoice) {
    Give(1);
    Give(1, 0, "青白く光る");
    game->Player.ItemCooldown = 3;
    Draw();
    EXPECT_TRUE(Shadowed(340, 150, Name(1), kRed));
    EXPECT_TRUE(Shadowed(340, 165, "青白く光る" + game->FamilyNouns[0], kRed));

    // In the target choice the cooldown colour is dropped: known items turn white again and
    // unknown ones stay yellow.
    game->GameState = ItemTarget;
    Draw();
    EXPECT_TRUE(Shadowed(340, 150, Name(1), kWhite));
    EXPECT_TRUE(Shadowed(340, 165, "青白く光る" + game->FamilyNouns[0], kYellow));
    EXPECT_TRUE(Shadowed(315, 390, "対象アイテムを選択してください", kWhite));
    // Rgb(100, 150, 150) here against the Rgb(100, 100, 100) of the plain item list.
    EXPECT_EQ(Pixel(310, 300), Rgb(100, 150, 150));  // the window is tinted

    game->GameState = Pause;
    Draw();
    // The pause panel's first entry is expected both as a grey draw and as a white shadowed pair
    // at the same spot.
    EXPECT_EQ(text.At(240, 150, kGrey), (std::vector<std::string>{"どうぐ"}));
    EXPECT_TRUE(Shadowed(240, 150, "どうぐ", kWhite));
}

TEST_F(OverlayTest, ActionBoxOfAWornItemAndOfOthers) {
    Give(1);
    Give(kLeatherGloves);
    Give(1);
    game->Player.EquippedSlot[0] = 1;
    game->GameState = ItemAction;
    struct Case {
        Long slot;
        const char* first;
        uint32_t others;
    };
    for (const Case& c : {Case{1, "はずす", kGrey}, Case{0, "つかう", kWhite}}) {
        game->Player.ItemCursor = c.slot;
        game->Player.MenuCursor = 3;
        Draw();
        // The action box follows the cursor row: for slot 1, y = 150 + 15 = 165, and its four
        // entries sit at 165, 180, 195 and 210.
        const int y = 150 + 15 * static_cast<int>(c.slot);
        EXPECT_TRUE(Shadowed(240, y, c.first, kWhite)) << c.slot;
        EXPECT_TRUE(Shadowed(240, y + 15, "なげる", c.others)) << c.slot;
        EXPECT_TRUE(Shadowed(240, y + 30, "やめる", kWhite)) << c.slot;
        EXPECT_TRUE(Shadowed(240, y + 45, "すてる", c.others)) << c.slot;
        EXPECT_EQ(Pixel(200, 140 + 15 * static_cast<int>(c.slot)), Rgb(200, 200, 200)) << c.slot;
        // MenuCursor 3 with slot 1 puts the yellow cursor at 153 + 15 × 4 = 213.
        EXPECT_EQ(Pixel(220, 153 + 15 * (static_cast<int>(c.slot) + 3)), kYellow) << c.slot;
    }
    // Equipment not worn offers to wear it.
    game->Player.EquippedSlot[0] = -1;
    game->Player.ItemCursor = 1;
    Draw();
    EXPECT_TRUE(Shadowed(240, 165, "そうび", kWhite));
}

TEST_F(OverlayTest, PauseBoxAtTheItemCursorRowWithTheEncyclopediaMark) {
    Give(1);
    Give(1);
    game->GameState = Pause;
    // The box opens at row 1, so entries sit at 165 + 15r and MenuCursor 2 puts the cursor at 153
    // + 15 × 3 = 198.
    game->Player.ItemCursor = 1;  // a resumed run keeps its saved cursor
    game->Player.MenuCursor = 2;
    game->EncyclopediaUpdated = 1;
    Draw();
    const char* entries[4] = {"どうぐ", "ずかん", "ギブアップ", "もどる"};
    for (int r = 0; r < 4; ++r) EXPECT_TRUE(Shadowed(240, 165 + 15 * r, entries[r], kWhite)) << r;
    // Icon 15 beside ずかん (row 1, y 180) appears only while EncyclopediaUpdated is set.
    EXPECT_EQ(Pixel(232, 183), IconColour(15));
    EXPECT_EQ(Pixel(330, 155), Rgb(200, 200, 200));
    EXPECT_EQ(Pixel(220, 198), kYellow);
    game->EncyclopediaUpdated = 0;
    Draw();
    EXPECT_NE(Pixel(232, 183), IconColour(15));
}

TEST_F(OverlayTest, MinimapAreaMarksAndTheHalfPixelOfAnOddWidth) {
    // 41 cells: the grey area starts at 137, the pictures at round(136.5) = 136.
    FloorItem& item = game->FloorItems[3];
    item.State = 1;
    item.X = 80;  // cell 5
    item.Y = 40;  // cell 2
    // First and last both at slot 3 limit the pool walk to that one item.
    game->FloorItemFirst = game->FloorItemLast = 3;
    Draw();
    EXPECT_EQ(Pixel(136, 230), kBlack);
    EXPECT_EQ(Pixel(137, 230), kGrey);
    EXPECT_EQ(Pixel(176, 230), kGrey);
    EXPECT_EQ(Pixel(177, 230), kBlack);
    EXPECT_EQ(Pixel(142, 222), kYellow);  // the item: (5 + 137, 2 + 220), 2 x 2
    EXPECT_EQ(Pixel(143, 223), kYellow);
    // The player's cell is X 160 / 16 = 10, Y 96 / 16 = 6, drawn at (137 + 10, 220 + 6).
    EXPECT_EQ(Pixel(147, 226), kRed);  // the player: cell (10, 6)
    EXPECT_EQ(Pixel(29, 219), Rgb(100, 100, 100));
    EXPECT_EQ(Pixel(31, 221), Rgb(200, 200, 200));

    // Unexplored cells hide the map and the marks alike.
    game->ExploredMask.Fill(kBlack);
    Draw();
    EXPECT_EQ(Pixel(143, 223), kBlack);
    EXPECT_EQ(Pixel(160, 240), kBlack);
    EXPECT_EQ(Pixel(147, 226), kRed);
}

TEST_F(OverlayTest, NothingOutsideTheMenuStates) {
    // Outside the menu states DrawMenuOverlays writes no text and leaves PicZ untouched.
    for (GameStateId state : {Play, Title, GameStateId::Home}) {
        game->GameState = state;
        Draw();
        EXPECT_TRUE(text.draws.empty()) << state;
        EXPECT_EQ(Pixel(400, 300), Rgb(1, 2, 3)) << state;
    }
}

// Same player and icons as OverlayTest, but in Play and drawing only the status line.
class StatusLineTest : public OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        game->GameState = Play;
    }
    void DrawLine() {
        text.draws.clear();
        game->PicZ.Fill(Rgb(1, 2, 3));
        game->DrawStatusLine();
    }
};

TEST_F(StatusLineTest, HeaderWithHitPointsColouredByTheirShare) {
    struct Case {
        Long hp;
        uint32_t colour;
    };
    // With HpMax 100: 50 is white, 49 down to 25 yellow, 24 and 0 red.
    for (const Case& c : {Case{50, kWhite}, Case{49, kYellow}, Case{25, kYellow}, Case{24, kRed}, Case{0, kRed}}) {
        game->Player.Hp = c.hp;
        DrawLine();
        EXPECT_TRUE(Shadowed(150, 10, " HP " + std::to_string(c.hp) + " / 100", c.colour)) << c.hp;
    }
    EXPECT_TRUE(Shadowed(30, 10, "B12F", kWhite));
    EXPECT_TRUE(Shadowed(90, 10, "Lv 3", kWhite));
    // Six draws are three shadowed texts: floor, level and hit points.
    EXPECT_EQ(text.draws.size(), 6u);
    // Over the menus too, and nowhere before play.
    game->GameState = Pause;
    DrawLine();
    EXPECT_EQ(text.draws.size(), 6u);
    // KeySetup and Title draw no status line at all.
    for (GameStateId state : {KeySetup, Title}) {
        game->GameState = state;
        DrawLine();
        EXPECT_TRUE(text.draws.empty()) << state;
    }
}

TEST_F(StatusLineTest, CooldownBarIsCutAt49) {
    Creature& p = game->Player;
    p.ItemCooldown = 1;
    DrawLine();
    EXPECT_EQ(Pixel(350, 11), IconColour(0));
    EXPECT_EQ(Pixel(350, 8), kBlack);
    EXPECT_EQ(Pixel(366, 10), kBlack);
    // One frame of cooldown gives a bar of about 0.29 pixels past 351, so only column 351 is red.
    EXPECT_EQ(Pixel(351, 9), kRed);  // ends at 351.29
    EXPECT_EQ(Pixel(352, 9), kBlack);

    p.ItemCooldown = 49;
    DrawLine();
    const Surface fortyNine = game->PicZ;
    EXPECT_EQ(Pixel(365, 9), kRed);  // 351 + 14.25
    EXPECT_EQ(Pixel(366, 9), kBlack);
    p.ItemCooldown = 85;
    DrawLine();
    // 85 frames give the same picture as 49: the bar's length is capped at 49 frames.
    EXPECT_EQ(game->PicZ.Pixels(), fortyNine.Pixels());
    p.ItemCooldown = 0;
    DrawLine();
    EXPECT_EQ(Pixel(350, 11), Rgb(1, 2, 3));
}

TEST_F(StatusLineTest, FullInventoryIcon) {
    Creature& p = game->Player;
    p.ItemCapacity = 3;
    p.ItemCount = 3;
    DrawLine();
    // Icon 1 fills 368 to 383 only while ItemCount equals ItemCapacity.
    EXPECT_EQ(Pixel(368, 10), IconColour(1));
    EXPECT_EQ(Pixel(383, 25), IconColour(1));
    p.ItemCount = 2;
    DrawLine();
    EXPECT_EQ(Pixel(368, 10), Rgb(1, 2, 3));
}

TEST_F(StatusLineTest, AilmentAndModifierIconsBarsAndLabels) {
    StatusBlock& s = game->Player.Status;
    struct Case {
        int slot;
        Long level;
        Long timer;
        int icon;  // -1: none
        const char* label;
    };
    // SpeedMod with level 0 has no icon but still a label and a bar; negative levels are labelled
    // by their size, so -3 reads Lv3.
    const Case cases[] = {
        {Poison, 2, 70, 2, "Lv2"},      {Paralysis, 1, 5, 3, "Lv1"},      {AttackMod, -3, 100, 5, "Lv3"},
        {GuardMod, 4, 100, 6, "Lv4"},   {SpeedMod, 0, 100, -1, "Lv0"},    {JumpMod, -1, 4999, 11, "Lv1"},
        {SightMod, 2, 1000, 12, "Lv2"}, {Hallucination, 1, 1, 14, "Lv1"},
    };
    for (const Case& c : cases) {
        s.Level[static_cast<size_t>(c.slot)] = c.level;
        s.Timer[static_cast<size_t>(c.slot)] = c.timer;
    }
    DrawLine();
    for (const Case& c : cases) {
        // Each slot gets an 18-pixel column from x 386; the icon is checked at its middle.
        const int x = 386 + 18 * c.slot;
        SCOPED_TRACE(c.slot);
        EXPECT_EQ(Pixel(x + 8, 18), c.icon >= 0 ? IconColour(c.icon) : Rgb(1, 2, 3));
        EXPECT_EQ(Pixel(x + 16, 8), kBlack);
        EXPECT_EQ(text.At(x, 0, kWhite), (std::vector<std::string>{c.label}));
        // Bar end = x + 1 + min(timer, 1000) / 70: timer 70 ends at x + 2, 4999 is capped at 1000
        // and ends at x + 15, timer 1 ends at x + 1.
        const int end = x + 1 + static_cast<int>((c.timer > 1000 ? 1000 : c.timer) / 70);
        EXPECT_EQ(Pixel(end, 9), kRed);
        EXPECT_EQ(Pixel(end + 1, 9), kBlack);
    }
    for (const TextDraw& d : text.draws) {
        // Labels are the draws at y 0, all in size 7.
        if (d.y == 0) {
            EXPECT_EQ(d.size, 7);
        }
    }
    // A timer run out hides its icon, bar and label.
    s.Timer[Poison] = 0;
    DrawLine();
    // Poison is slot 0, so its icon pixel is 386 + 8 = 394.
    EXPECT_EQ(Pixel(394, 18), Rgb(1, 2, 3));
    EXPECT_TRUE(text.At(386, 0, kWhite).empty());
}

}  // namespace
}  // namespace vemi::testing
