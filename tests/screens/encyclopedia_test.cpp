// The encyclopedia's modal loop driven through the headless input: each
// script line is one pad read of one turn, and X closes the book.
#include <algorithm>

#include <gtest/gtest.h>

#include "screens/home_text.h"
#include "tests/screens/home_fixture.h"
#include "tests/support/golden.h"

namespace vemi::testing {
namespace {

constexpr uint32_t kMidGrey = Rgb(150, 150, 150);
constexpr uint32_t kDarkGrey = Rgb(100, 100, 100);
constexpr uint32_t kFrameGrey = Rgb(100, 100, 100);

// Small tables: book position p holds species p + 1 (positions 0..63).
Long SpeciesAt(Long position) { return position + 1; }

class EncyclopediaTest : public RecordedGameTest {
protected:
    void SetUp() override {
        Start();
        game->GameState = Title;
        game->Player.Pad = vemi::Pad{};
        game->MonsterFlags.fill(0);
        game->ItemSeen.fill(0);
        hp->audio.events.clear();
        hp->clock.sleeps.clear();
    }
    void TearDown() override { RestoreBuiltInPictures(); }

    // Opens the book on cursor with one pad read per line, then X. A book
    // still open after that gets Esc, which ends the program: the test then
    // fails instead of hanging. Returns the cursor handed back.
    Long Open(const std::string& lines, Long cursor = 0) {
        hp->input.script = ScriptedInput::Parse(lines + "88\n-\nkey 27\n");
        hp->input.position = 0;
        text.draws.clear();
        game->ShowEncyclopedia(0, cursor);
        return cursor;
    }
    // The texts of the last turn only: each turn starts with the header.
    std::vector<TextDraw> LastTurn() const {
        size_t start = 0;
        for (size_t i = 0; i < text.draws.size(); ++i)
            if (text.draws[i].text == "図鑑ボーナスポイント") start = i;
        return {text.draws.begin() + static_cast<long>(start), text.draws.end()};
    }
    // The coloured (not black) texts of the last turn at (x, y), in order.
    std::vector<std::pair<std::string, uint32_t>> Coloured(int x, int y) const {
        std::vector<std::pair<std::string, uint32_t>> out;
        for (const TextDraw& d : LastTurn())
            if (d.x == x && d.y == y && d.colour != 0) out.emplace_back(d.text, d.colour);
        return out;
    }
    std::vector<std::string> LastAt(int x, int y, uint32_t colour) const {
        std::vector<std::string> out;
        for (const TextDraw& d : LastTurn())
            if (d.x == x && d.y == y && d.colour == colour) out.push_back(d.text);
        return out;
    }
    void Flags(Long species, std::initializer_list<Long> flags) {
        for (Long k : flags) game->MonsterFlag(species, k) = 1;
    }
    const Species& SpeciesRecord(Long s) const { return game->SpeciesTable[static_cast<size_t>(s)]; }
    // A sheet whose image rows are colour and whose mask rows are black, so
    // a masked draw shows colour and the mask alone shows black.
    void SolidSheet(Long species, uint32_t colour) {
        const Species& sp = SpeciesRecord(species);
        const int size = sp.SpriteSize;
        const int imageRows = (sp.Directional + 1) * size;
        Surface s(size, 2 * imageRows, 0);
        for (int y = 0; y < imageRows; ++y)
            for (int x = 0; x < size; ++x) s.At(x, y) = colour;
        ReplaceBuiltInPicture(PictureControl::PicC, species, s);
    }
    static void SolidIcon(PictureControl control, int index, uint32_t colour) {
        Surface s(16, 32, 0);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) s.At(x, y) = colour;
        ReplaceBuiltInPicture(control, index, s);
    }
};

TEST_F(EncyclopediaTest, ItsOwnLoopReadsThePadSleepsAndLeavesTheWorldStill) {
    game->EncyclopediaUpdated = 1;
    game->PlayTime = 77;
    game->FrameCounter = 5;
    game->GameState = Pause;
    const long presents = hp->display.presents;
    // Three turns, then X: one pad read each, no second read.
    EXPECT_EQ(Open("-\n-\n40\n"), 1);
    EXPECT_EQ(hp->input.position, 4u);
    EXPECT_EQ(game->EncyclopediaUpdated, 0);
    EXPECT_EQ(game->PlayTime, 77);
    EXPECT_EQ(game->FrameCounter, 5);
    EXPECT_EQ(game->GameState, Pause);
    // The closing turn neither sleeps nor shows its picture.
    EXPECT_EQ(hp->clock.sleeps, (std::vector<int32_t>{15, 15, 15}));
    EXPECT_EQ(hp->display.presents, presents + 3);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"select", "cancel"}));

    // With a joystick the book reads it: its cancel button held closes the
    // book on the first turn, whatever the keyboard holds.
    game->UseJoystick = 1;
    game->JoystickId = 0;
    game->JoyButtonMap = {0, 1, 2, 3, 4};
    hp->input.joystickCount = 1;
    hp->input.joystick = JoyReading{};
    hp->input.joystick.x = 32767;
    hp->input.joystick.y = 32767;
    hp->input.joystick.buttons = 1u << 1;
    hp->audio.events.clear();
    hp->clock.sleeps.clear();
    game->Player.Pad = vemi::Pad{};
    Open("40\n");
    EXPECT_EQ(hp->input.position, 1u);
    EXPECT_TRUE(hp->clock.sleeps.empty());
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"cancel"}));
}

TEST_F(EncyclopediaTest, WindowEventsArriveInsideTheLoop) {
    hp->input.script = ScriptedInput::Parse("-\n-\nkey 27\n-\n88\n");
    hp->input.position = 0;
    Long cursor = 0;
    EXPECT_THROW(game->ShowEncyclopedia(0, cursor), ShutdownSignal);
    EXPECT_EQ(hp->input.position, 2u);
}

TEST_F(EncyclopediaTest, MonsterBookRowsStepWrapRepeatAndGoFiveWithL) {
    struct Case {
        Long from;
        const char* lines;
        Long to;
        size_t selects;
    };
    const Case cases[] = {
        {63, "40\n", 0, 1},                             // down from the last position
        {0, "38\n", 63, 1},                             // up from the first
        {10, "40 83\n", 15, 1},                         // L: five steps, one sound
        {61, "40 83\n", 0, 1},                          // 62, 63, then the wrap ends the tries
        {2, "38 83\n", 63, 1},                          // 1, 0, wrap
        {5, "40\n40\n40\n40\n40\n40\n40\n40\n", 8, 3},  // the press, then repeats past 5
        {5, "40\n-\n40\n-\n38\n", 6, 3},                // one sound per turn
        {70, "-\n", 63, 0},                             // a cursor outside the book
    };
    for (const Case& c : cases) {
        hp->audio.events.clear();
        game->Player.Pad = vemi::Pad{};
        EXPECT_EQ(Open(c.lines, c.from), c.to) << c.from << " " << c.lines;
        const auto sounds = Sounds();
        EXPECT_EQ(static_cast<size_t>(std::count(sounds.begin(), sounds.end(), "select")), c.selects) << c.lines;
    }
}

TEST_F(EncyclopediaTest, TheListShowsTwentyNineRowsEndingAtTheSelection) {
    struct Case {
        Long cursor;
        Long top;
        Long bottom;
    };
    for (Case c : {Case{40, 12, 40}, Case{5, 0, 28}, Case{63, 35, 63}, Case{28, 0, 28}}) {
        Open("-\n", c.cursor);
        std::vector<std::string> numbers;
        for (Long row = 0; row <= 30; ++row) {
            for (const std::string& t : LastAt(60, 25 + 15 * row, kWhite)) numbers.push_back(t);
        }
        ASSERT_EQ(numbers.size(), static_cast<size_t>(c.bottom - c.top + 1)) << c.cursor;
        EXPECT_EQ(numbers.front(), RightAligned(c.top + 1, 3)) << c.cursor;
        EXPECT_EQ(numbers.back(), RightAligned(c.bottom + 1, 3)) << c.cursor;
        EXPECT_EQ(LastAt(45, 25, kWhite), (std::vector<std::string>{"No."}));
        // The arrow's upright stands beside the selected row.
        const int r = 15 * (c.cursor - c.top);
        EXPECT_EQ(game->PicZ.At(22, r + 32), kYellow) << c.cursor;
        EXPECT_EQ(game->PicZ.At(22, r + 17), kFrameGrey) << c.cursor;
    }
}

// What each stage of a species shows: its row in the list, its picture, its
// stats and its first conversation.
TEST_F(EncyclopediaTest, EachStageOfASpeciesRevealsMore) {
    constexpr uint32_t kMark = Rgb(0, 0, 90);
    SolidIcon(PictureControl::PicState, 15, kMark);
    struct Case {
        const char* what;
        std::vector<Long> flags;
        std::vector<uint32_t> nameColours;  // the coloured copies; empty: "？？？"
        std::vector<uint32_t> unknownColours;
        uint32_t picture;  // at the picture's centre
        bool mark;
        bool stats;
        bool conversation;
    };
    const std::string q = "？？？";
    const Case cases[] = {
        {"nothing", {}, {}, {kYellow}, kFrameGrey, false, false, false},
        {"seen", {1}, {}, {kYellow, kWhite}, Rgb(0, 200, 0), false, false, false},
        {"hinted", {0}, {kWhite, kDarkGrey}, {}, 0, false, false, false},
        {"defeated", {0, 1, 2}, {kWhite, kMidGrey}, {}, Rgb(0, 200, 0), false, true, false},
        {"core", {0, 1, 2, 3}, {kWhite, kWhite}, {}, Rgb(0, 200, 0), true, true, true},
        // The mark needs the defeat too; a core alone shows a dark name.
        {"core, not defeated", {0, 3}, {kWhite, kDarkGrey}, {}, 0, false, false, true},
    };
    // A species drawn the same both ways and one with a picture per facing.
    std::vector<Long> positions;
    for (Long directional : {0, 1}) {
        for (Long p = 0; p <= 28; ++p) {
            if (SpeciesRecord(SpeciesAt(p)).Directional == directional) {
                positions.push_back(p);
                break;
            }
        }
    }
    ASSERT_EQ(positions.size(), 2u);
    for (Long position : positions) {
        const Long s = SpeciesAt(position);
        const Species& sp = SpeciesRecord(s);
        SolidSheet(s, Rgb(0, 200, 0));
        for (const Case& c : cases) {
            game->MonsterFlags.fill(0);
            for (Long k : c.flags) game->MonsterFlag(s, k) = 1;
            Open("-\n", position);
            const std::string label = std::string(c.what) + " at " + std::to_string(position);
            const int y = 25 + 15 * position;
            std::vector<std::pair<std::string, uint32_t>> want;
            for (uint32_t colour : c.nameColours) want.emplace_back(sp.Name, colour);
            for (uint32_t colour : c.unknownColours) want.emplace_back(q, colour);
            EXPECT_EQ(Coloured(85, y), want) << label;
            EXPECT_EQ(game->PicZ.At(39, y + 7) == kMark, c.mark) << label;
            EXPECT_EQ(game->PicZ.At(252, 93), c.picture) << label;
            const auto hp0 = LastAt(290, 23, kWhite);
            if (c.stats) {
                EXPECT_EQ(hp0, (std::vector<std::string>{"HP      " + RightAligned(sp.HpBase, 6)})) << label;
                EXPECT_EQ(LastAt(290, 23 + 15 * 7, kWhite),
                          (std::vector<std::string>{"Jump    " + RightAligned(sp.JumpSpeed, 6) + " / " +
                                                    RightAligned(sp.JumpRise, 6)}))
                    << label;
                EXPECT_EQ(LastAt(290, 23 + 15 * 8, kWhite),
                          (std::vector<std::string>{"Sight   " + RightAligned(FloorToLong(sp.Sight), 6) + " / " +
                                                    RightAligned(FloorToLong(sp.GazeTurnSpeed), 6)}))
                    << label;
            } else {
                EXPECT_TRUE(hp0.empty()) << label;
            }
            for (Long j = 0; j <= 3; ++j) {
                const auto line = Coloured(223, 203 + 70 * static_cast<int>(j));
                const std::string wantLine = c.conversation ? game->DialogueCell(position, 0, j) : q;
                ASSERT_EQ(line.size(), 1u) << label;
                EXPECT_EQ(line[0].first, wantLine) << label << " line " << j;
                EXPECT_EQ(line[0].second, c.conversation ? kWhite : kYellow) << label;
            }
        }
    }
}

TEST_F(EncyclopediaTest, ConversationsOpenWithFlagsThreeToSixOfTheSpeciesAtThePosition) {
    const Long p = 7;
    const Long s = SpeciesAt(p);
    // The conversations are the position's: those of the species' own
    // number would be another page.
    ASSERT_NE(game->DialogueCell(p, 0, 0), game->DialogueCell(s, 0, 0));
    Flags(s, {0, 1, 2, 3, 5});  // the core and floor 30, not floors 10 and 100
    struct Case {
        const char* lines;
        Long page;
        bool open;
    };
    const Case cases[] = {
        {"-\n", 0, true},         {"39\n", 1, false},       {"39\n-\n39\n", 2, true},
        {"37\n", 3, false},       {"37\n-\n37\n", 2, true}, {"39\n39\n39\n39\n39\n39\n39\n", 2, true},
        {"37\n-\n39\n", 0, true}, {"39 83\n", 1, false},
    };
    // Held, the page steps on the press and again once held past 5 turns;
    // right from the last page comes back to the first; L does not
    // multiply page steps.
    for (const Case& c : cases) {
        game->Player.Pad = vemi::Pad{};
        Open(c.lines, p);
        for (Long j = 0; j <= 3; ++j) {
            const auto line = Coloured(223, 203 + 70 * static_cast<int>(j));
            ASSERT_EQ(line.size(), 1u) << c.lines;
            EXPECT_EQ(line[0].first, c.open ? game->DialogueCell(p, c.page, j) : "？？？") << c.lines << j;
        }
        EXPECT_EQ(LastAt(260 + 20 * static_cast<int>(c.page), 168, kWhite),
                  (std::vector<std::string>{std::to_string(c.page + 1)}))
            << c.lines;
        EXPECT_EQ(LastAt(260, 168, kMidGrey), (std::vector<std::string>{"1"})) << c.lines;
    }
    // Floor 100 opens the fourth.
    Flags(s, {6});
    Open("37\n", p);
    EXPECT_EQ(Coloured(223, 203)[0].first, game->DialogueCell(p, 3, 0));
}

TEST_F(EncyclopediaTest, TheHeaderShowsTheBonusTotalAndTheOtherBook) {
    game->BonusTotal = -40;
    Open("-\n");
    EXPECT_EQ(LastAt(50, 10, kWhite), (std::vector<std::string>{"図鑑ボーナスポイント"}));
    EXPECT_EQ(LastAt(180, 10, kWhite), (std::vector<std::string>{"-40"}));
    EXPECT_EQ(LastAt(450, 10, kWhite), (std::vector<std::string>{"メニューボタンでどうぐ図鑑"}));
    // Drawn once: no black copy.
    EXPECT_TRUE(LastAt(51, 11, 0).empty());
    Open("67\n");
    EXPECT_EQ(LastAt(450, 10, kWhite), (std::vector<std::string>{"メニューボタンでモンスター図鑑"}));
}

TEST_F(EncyclopediaTest, TheMenuButtonSwitchesBooksAndStartsEachAtItsBeginning) {
    // The item book opens on medicine 1.
    EXPECT_EQ(Open("40\n-\n67\n"), 1);
    EXPECT_EQ(Coloured(60, 25), (std::vector<std::pair<std::string, uint32_t>>{{"  1", kWhite}}));
    // Back: the monster book at position 0 on its first page.
    hp->audio.events.clear();
    EXPECT_EQ(Open("39\n-\n40\n-\n67\n-\n39\n-\n67\n", 12), 0);
    EXPECT_EQ(LastAt(260, 168, kWhite), (std::vector<std::string>{"1"}));
    EXPECT_EQ(game->PicZ.At(22, 32), kYellow);
    const auto sounds = Sounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "select"), 5);
}

// Every family lists its numbers from the first to the one before its first
// nameless code, numbered from 1; up from the first wraps to the last.
TEST_F(EncyclopediaTest, EachFamilyListsItsItemsNumberedFromOne) {
    struct Case {
        Long family;
        Long lastCode;
    };
    const Case cases[] = {{0, 36}, {1, 115}, {2, 219}, {3, 329}, {4, 425}, {5, 525}};
    for (const Case& c : cases) {
        std::string lines = "67\n-\n";
        for (Long f = 0; f < c.family; ++f) lines += "39\n-\n";
        lines += "38\n";
        EXPECT_EQ(Open(lines), c.lastCode) << c.family;
        const Long first = c.family == 0 ? 1 : 0;
        const Long count = c.lastCode - 100 * c.family - first + 1;
        const Long rows = std::min<Long>(count, 29);
        EXPECT_EQ(LastAt(60, 25 + 15 * static_cast<int>(rows - 1), kWhite),
                  (std::vector<std::string>{RightAligned(count, 3)}))
            << c.family;
        EXPECT_TRUE(LastAt(60, 25 + 15 * static_cast<int>(rows), kWhite).empty()) << c.family;
        // And down from the last comes back to the first.
        EXPECT_EQ(Open(lines + "-\n40\n"), 100 * c.family + first) << c.family;
    }
}

TEST_F(EncyclopediaTest, ItemBookStepsFamiliesAndRows) {
    struct Case {
        const char* lines;  // after the menu press and its release
        Long to;
    };
    const Case cases[] = {
        {"37\n-\n39\n", 1},  // left to shoes, right back to medicine 1
        {"37\n", 500},       // shoes start at number 0
        {"40 83\n", 6},      // L: five rows
        {"39\n40\n-\n40 83\n", 106},
        {"39\n38 83\n", 115},             // up from weapon 0 wraps at once
        {"39\n38\n-\n38\n-\n40\n", 115},  // down onto the last weapon
        {"39\n40\n-\n38\n", 100},         // up onto the first
        {"39\n-\n38\n-\n40 83\n", 100},   // 115, then the wrap down ends the tries
        {"40\n-\n39\n", 100},             // a family step starts the family at 0
    };
    for (const Case& c : cases) {
        game->Player.Pad = vemi::Pad{};
        EXPECT_EQ(Open(std::string("67\n-\n") + c.lines), c.to) << c.lines;
    }
}

TEST_F(EncyclopediaTest, ASeenItemShowsItsNameIconAndDescription) {
    constexpr uint32_t kIcon = Rgb(0, 0, 120);
    SolidIcon(PictureControl::PicI, 1, kIcon);
    game->ItemSeenAt(1, 3, 0) = 1;
    game->ItemSeenAt(1, 4, 0) = 1;
    const ItemText& seen = game->ItemTexts[103];
    // Weapons, down to 103: seen.
    Open("67\n-\n39\n40\n-\n40\n-\n40\n");
    EXPECT_EQ(Coloured(85, 25 + 15 * 3), (std::vector<std::pair<std::string, uint32_t>>{{seen.Name, kWhite}}));
    EXPECT_EQ(Coloured(85, 25 + 15 * 4),
              (std::vector<std::pair<std::string, uint32_t>>{{game->ItemTexts[104].Name, kWhite}}));
    EXPECT_EQ(Coloured(85, 25 + 15 * 5), (std::vector<std::pair<std::string, uint32_t>>{{"？？？", kYellow}}));
    EXPECT_EQ(Coloured(85, 25), (std::vector<std::pair<std::string, uint32_t>>{{"？？？", kYellow}}));
    EXPECT_EQ(game->PicZ.At(268, 33), kIcon);
    for (Long j = 0; j <= 3; ++j) {
        const int y = 27 + 20 * static_cast<int>(j);
        const std::string& line = seen.Lines[static_cast<size_t>(j + 1)];
        EXPECT_EQ(LastAt(280, y, kWhite), (std::vector<std::string>{line})) << j;
        // Its shadow falls to the right only.
        EXPECT_EQ(LastAt(281, y, 0), (std::vector<std::string>{line})) << j;
    }
    EXPECT_EQ(game->PicZ.At(22, 15 * 3 + 32), kYellow);

    // On an unseen item: neither icon nor lines.
    Open("67\n-\n39\n40\n");
    EXPECT_EQ(game->PicZ.At(268, 33), kFrameGrey);
    EXPECT_TRUE(LastAt(280, 27, kWhite).empty());
}

// Whole pages drawn with the real pictures and font, compared with
// tests/golden/screens/. After a deliberate change to the book rewrite them
// with VEMI_UPDATE_GOLDEN=1 and look at them before committing.
class EncyclopediaGoldenTest : public GameTest {
protected:
    void SetUp() override {
        Start();
        Form1& g = *game;
        g.GameState = Title;
        g.MonsterFlags.fill(0);
        g.ItemSeen.fill(0);
        // A run of book positions at every stage, the selected one with its
        // core and floor 10 behind it.
        const std::vector<std::vector<Long>> stages = {
            {0, 1, 2, 3}, {0, 1, 2}, {0}, {1}, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4, 5, 6}, {0, 1, 2, 3, 4}, {0, 1}, {}, {0},
        };
        for (size_t p = 0; p < stages.size(); ++p)
            for (Long k : stages[p]) g.MonsterFlag(SpeciesAt(static_cast<Long>(p)), k) = 1;
        for (Long code : {1, 2, 5, 101, 103, 104, 112, 201, 305}) g.RegisterEncyclopedia(0, code, 0);
        g.RecountBonusPoints();
    }
    // The page of the last turn before X, as the loop showed it.
    const Surface& Show(const std::string& lines, Long cursor) {
        hp->input.script = ScriptedInput::Parse(lines + "88\n-\nkey 27\n");
        hp->input.position = 0;
        game->ShowEncyclopedia(0, cursor);
        return hp->display.lastFrame;
    }
};

TEST_F(EncyclopediaGoldenTest, MonsterPageWithAnOpenConversation) {
    ExpectMatchesGolden(Show("39\n-\n", 6), "screens/encyclopedia_monster_page.bmp");
}

TEST_F(EncyclopediaGoldenTest, ItemPage) {
    ExpectMatchesGolden(Show("67\n-\n39\n40\n-\n40\n-\n40\n-\n", 0), "screens/encyclopedia_item_page.bmp");
}

}  // namespace
}  // namespace vemi::testing
