/*
 * Tests the dialogue reader, which fills a flat vector of 1600 cells indexed by page, conversation
 * and line. It is fed a synthetic file covering pages 0..63, each with four conversations of four
 * lines, and malformed variants whose error text must name the fault. A fixture parses the
 * embedded dialogue.txt. It skips when the file is absent or reported missing a conversation. The
 * remaining tests check sample cells, line length, CP932 encodability and how often a line recurs,
 * and that BuildGameTables puts the same cells into the game's Dialogue table.
 */
#include <map>

#include "data/embedded_text.h"
#include "data/text_data.h"
#include "base/cp932.h"
#include "base/text_util.h"
#include "tests/support/game_fixture.h"

namespace vemi::testing {
namespace {

size_t Cell(Long page, Long conversation, Long line) {
    return static_cast<size_t>(page + 100 * conversation + 400 * line);
}

// A complete file whose every line names its own cell.
std::string SyntheticDialogue() {
    // A comment before the first header must be skipped; the last malformed case shows a comment
    // after a block is refused as a header fault.
    std::string text = "# comment\n";
    for (Long p = 0; p < 64; ++p) {
        for (Long v = 0; v < 4; ++v) {
            text += "== " + std::to_string(p) + " " + std::to_string(v) + "\n";
            for (Long l = 0; l < 4; ++l) {
                text += p == 18 && v == 3 && l >= 2
                            ? std::string("-")
                            : std::to_string(p) + "/" + std::to_string(v) + "/" + std::to_string(l);
                text += "\n";
            }
        }
        // A blank line only between pages; a blank line inside a block is refused as a "four
        // lines" fault.
        text += "\n";
    }
    return text;
}

TEST(DialogueReaderTest, FillsCellsByTheFlatIndex) {
    // 100 pages x 4 conversations x 4 lines; pages 64..99 are never written and must read back
    // empty.
    std::vector<std::string> cells(1600);
    std::string error;
    ASSERT_TRUE(ParseDialogue(SyntheticDialogue(), cells, error)) << error;
    EXPECT_EQ(cells[1317], "17/1/3");
    EXPECT_EQ(cells[Cell(0, 0, 0)], "0/0/0");
    EXPECT_EQ(cells[Cell(63, 3, 3)], "63/3/3");
    EXPECT_EQ(cells[Cell(18, 3, 1)], "18/3/1");
    EXPECT_TRUE(cells[Cell(18, 3, 2)].empty());
    EXPECT_TRUE(cells[Cell(18, 3, 3)].empty());
    for (Long p = 64; p < 100; ++p) {
        for (Long v = 0; v < 4; ++v) {
            for (Long l = 0; l < 4; ++l) EXPECT_TRUE(cells[Cell(p, v, l)].empty());
        }
    }
}

TEST(DialogueReaderTest, RefusesMalformedFiles) {
    const std::string good = SyntheticDialogue();
    // The block exactly as SyntheticDialogue writes it, so erasing it drops one conversation and
    // appending it repeats one.
    const std::string block = "== 5 2\n5/2/0\n5/2/1\n5/2/2\n5/2/3\n";
    auto without = [&](const std::string& part) {
        std::string t = good;
        // Only the first occurrence is erased; with "5/2/3\n" this shortens that block to three
        // lines.
        t.erase(t.find(part), part.size());
        return t;
    };
    struct Case {
        std::string text;
        const char* fault;
    };
    // A page of 64, a conversation of 4 and a header with one number are all out of range, and
    // each is reported as a header fault.
    const Case cases[] = {
        {without(block), "page 5 conversation 2 is missing"},
        {good + block, "given twice"},
        {without("5/2/3\n"), "four lines"},
        {"== 0 0\na\nb\n", "four lines"},
        {"== 64 0\na\nb\nc\nd\n", "header"},
        {"== 1 4\na\nb\nc\nd\n", "header"},
        {"== 1\na\nb\nc\nd\n", "header"},
        {"== 0 0\na\n\nc\nd\n", "four lines"},
        {"== 0 0\na\nb\nc\nd\n# late comment\n", "header"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> cells(1600);
        std::string error;
        // Errors are matched by substring, so a message may add context around the fault words.
        EXPECT_FALSE(ParseDialogue(c.text, cells, error)) << c.fault;
        EXPECT_NE(error.find(c.fault), std::string::npos) << c.fault << " / " << error;
    }
}

// The shipped dialogue: checked once it is complete.
class ShippedDialogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto text = EmbeddedText("dialogue.txt");
        if (!text) GTEST_SKIP() << "dialogue.txt is not written yet";
        std::string error;
        if (!ParseDialogue(*text, cells, error)) {
            // A well-formed but incomplete file skips rather than fails, so these tests wait for
            // the text; any other parse error fails.
            if (error.find("is missing") != std::string::npos) GTEST_SKIP() << "dialogue.txt is incomplete: " << error;
            FAIL() << "dialogue.txt: " << error;
        }
    }
    std::vector<std::string> cells = std::vector<std::string>(1600);
};

TEST_F(ShippedDialogueTest, TheSampleCells) {
    const std::map<size_t, std::string> samples = {
        {Cell(0, 0, 0), "博士！きの子に踏まれて怪我をしてしまいました！"},
        {Cell(0, 0, 1), "隙を見て踏み返してやるのじゃ！"},
        {Cell(0, 0, 2), "胞子に触ってビリビリモワモワです！"},
        {Cell(0, 0, 3), "しばらくたてば大丈夫じゃ"},
        {Cell(1, 1, 0), "あ、あそこに影がありますよ！"},
        {Cell(1, 1, 1), "あれは罠じゃ。踏むと、主に良くないことが起きるんじゃ"},
        {Cell(1, 1, 2), "じゃあジャンプで避ければ良いですね"},
        {Cell(1, 1, 3), "完全に行き詰った時は、あえて踏むのも一興じゃ"},
        {Cell(10, 1, 0), "いざという時はギブアップじゃ！"},
        {Cell(17, 1, 0), "ネタ切れの予感じゃ！！"},
        {Cell(17, 1, 2), "何か、攻略のヒントを考えるのじゃ！"},
        {1317, "防具は装備しないと意味がないですよ…？"},
        {Cell(18, 3, 0), "焦茶トカゲという名前の割には若干色が薄い気がしますね"},
        {Cell(18, 3, 1), "洞窟じゃからな"},
    };
    for (const auto& [index, text] : samples) EXPECT_EQ(cells[index], text) << index;
}

TEST_F(ShippedDialogueTest, CellsFilledAndShaped) {
    std::map<std::string, int> uses;
    int empty = 0;
    std::string out;
    for (Long p = 0; p < 100; ++p) {
        for (Long v = 0; v < 4; ++v) {
            for (Long l = 0; l < 4; ++l) {
                const std::string& line = cells[Cell(p, v, l)];
                SCOPED_TRACE(::testing::Message() << "(" << p << ", " << v << ", " << l << ") " << line);
                if (p >= 64) {
                    EXPECT_TRUE(line.empty());
                    continue;
                }
                if (line.empty()) {
                    ++empty;
                    // Only the two cells left as "-" in the synthetic file may be empty in the
                    // shipped one too.
                    EXPECT_TRUE(p == 18 && v == 3 && l >= 2);
                    continue;
                }
                // At most 35 characters as counted by Utf8Length, and every text must convert to
                // CP932.
                EXPECT_LE(Utf8Length(line), 35);
                EXPECT_TRUE(Utf8ToCp932(line, out));
                ++uses[line];
            }
        }
    }
    EXPECT_EQ(empty, 2);
    // 1,022 texts of which at least 998 differ, as the book was written: a
    // line may recur on a few pages, but no filler.
    EXPECT_GE(uses.size(), 998u);
    // No single text may fill more than three cells.
    for (const auto& [line, n] : uses) EXPECT_LE(n, 3) << line;
}

TEST_F(ShippedDialogueTest, StartUpFillsTheTable) {
    HeadlessPlatform hp;
    Form1 game(hp.platform);
    game.BuildGameTables();
    // Start-up must yield exactly the parsed cells; DialogueCell(17, 1, 3) reads cell 1317.
    EXPECT_EQ(game.Dialogue, cells);
    EXPECT_EQ(game.DialogueCell(17, 1, 3), "防具は装備しないと意味がないですよ…？");
}

}  // namespace
}  // namespace vemi::testing
