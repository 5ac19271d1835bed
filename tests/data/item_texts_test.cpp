/*
 * Checks the item text tables built by BuildGameTables. ItemTexts is indexed by item code, and
 * each entry holds a Name and a Lines array whose slots 0 and 5 stay empty, so descriptions sit in
 * slots 1..4. The six family ranges come from item_texts.txt through ParseItemTexts. Codes
 * 600..799 hold core texts built from species names, and every other code is empty. Further tests
 * cover unidentified adjectives, family nouns, the shown name, the random adjective draw, CP932
 * encodability and the refusals of the file reader.
 */
#include <map>
#include <set>

#include "data/embedded_text.h"
#include "data/text_data.h"
#include "base/cp932.h"
#include "tests/support/game_fixture.h"

namespace vemi::testing {
namespace {

class ItemTextsTest : public ::testing::Test {
protected:
    // Each test gets freshly built tables. hp is declared before game, so the platform whose
    // member game receives is created first and destroyed last.
    ItemTextsTest() : hp(std::make_unique<HeadlessPlatform>()), game(std::make_unique<Form1>(hp->platform)) {
        game->BuildGameTables();
    }
    const ItemText& T(Long code) const { return game->ItemTexts[static_cast<size_t>(code)]; }
    static int LineCount(const ItemText& t) {
        int n = 0;
        for (size_t i = 1; i < t.Lines.size(); ++i) n += !t.Lines[i].empty();
        return n;
    }
    std::unique_ptr<HeadlessPlatform> hp;
    std::unique_ptr<Form1> game;
};

// 36 + 16 + 20 + 30 + 26 + 26 = 154 codes, the count both the table test and the file test expect.
bool IsFamilyCode(Long code) {
    return (code >= 1 && code <= 36) || (code >= 100 && code <= 115) || (code >= 200 && code <= 219) ||
           (code >= 300 && code <= 329) || (code >= 400 && code <= 425) || (code >= 500 && code <= 525);
}

TEST_F(ItemTextsTest, CodesBetweenTheFamiliesAreEmpty) {
    for (Long code = 0; code < 600; ++code) {
        if (IsFamilyCode(code)) continue;
        // Codes 600..799 are skipped here because they hold core texts; 800..999 are checked
        // below.
        EXPECT_TRUE(T(code) == ItemText{}) << code;
    }
    for (Long code = 800; code < 1000; ++code) EXPECT_TRUE(T(code) == ItemText{}) << code;
}

TEST_F(ItemTextsTest, EveryItemHasANameAndItsLines) {
    // Items with more than one line; every other item has exactly one.
    const std::map<Long, int> multi = {
        {3, 2},   {4, 2},   {9, 2},   {13, 2},  {18, 2},  {104, 2}, {108, 2}, {200, 2}, {201, 4}, {213, 2},
        {214, 2}, {215, 2}, {302, 2}, {310, 2}, {320, 2}, {402, 2}, {407, 2}, {408, 2}, {412, 2}, {414, 2},
        {507, 2}, {510, 2}, {511, 2}, {512, 2}, {514, 2}, {520, 2}, {521, 2}, {522, 2},
    };
    std::set<std::string> lines;
    int items = 0;
    for (Long code = 1; code < 600; ++code) {
        if (!IsFamilyCode(code)) continue;
        SCOPED_TRACE(code);
        ++items;
        EXPECT_FALSE(T(code).Name.empty());
        // Slot 0 is never used and slot 5 lies past the four description lines, so both must stay
        // empty for every family item.
        EXPECT_TRUE(T(code).Lines[0].empty());
        EXPECT_TRUE(T(code).Lines[5].empty());
        const auto it = multi.find(code);
        EXPECT_EQ(LineCount(T(code)), it == multi.end() ? 1 : it->second);
        // Requiring slots 1..n to be filled, where n is the total of filled slots, forces the
        // lines to the front with no gap.
        for (int i = 1; i <= LineCount(T(code)); ++i) {
            EXPECT_FALSE(T(code).Lines[static_cast<size_t>(i)].empty()) << "gap before line " << i;
            // Each line is written for its own item.
            EXPECT_TRUE(lines.insert(T(code).Lines[static_cast<size_t>(i)]).second)
                << T(code).Lines[static_cast<size_t>(i)];
        }
    }
    // 154 as summed at IsFamilyCode.
    EXPECT_EQ(items, 154);
}

TEST_F(ItemTextsTest, NamesAndLinesAsWritten) {
    struct Case {
        Long code;
        const char* name;
        std::array<const char*, 4> lines;
    };
    const Case cases[] = {
        {1, "キズイェール", {}},
        {26, "ハネゲドール", {"解毒とジャンプ力上昇の効果がある薬"}},
        {36, "賢者の小石薬", {}},
        {105, "岩石砲", {"岩石でダメージを与える兵器ですけどなにか？"}},
        {115, "凶刃乱舞", {}},
        {201,
         "脱出スイッチ",
         {"所持アイテムをひとつと装備中のアイテムを", "持って帰ることができます",
          "予備はあるので持って行ったほうがよいかと", "敵に投げつけても脱出はできる。一応"}},
        {219, "強弱スイッチ", {"８０％の確率で指定アイテムのレベルが上昇します"}},
        {319, "ＱＢＧⅡ", {}},
        {412, "弱挫の胴着", {"低いダメージを無効化したりしなかったり", "弱者を挫折させます"}},
        {425, "白モコモコ服", {}},
        {514, "龍蛇の足袋", {"強化薬を使うと弱くなる足袋", "ヘビの尻尾ってどっからだ"}},
        {525, "剛脚の靴", {"ＳＰを消費して威力を強化します"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(T(c.code).Name, c.name);
        // Cases given as {} carry null pointers and check only the name; lines[i] is compared with
        // Lines[i + 1] because slot 0 is unused.
        for (size_t i = 0; i < 4; ++i) {
            if (c.lines[i]) {
                EXPECT_EQ(T(c.code).Lines[i + 1], c.lines[i]);
            }
        }
    }
}

TEST_F(ItemTextsTest, CoreTextsFollowTheSpeciesNames) {
    // Core code 600 + s names species s: 601 reads きの子, species 1's name, and 664 reads モッコモコ,
    // species 64's name.
    EXPECT_EQ(T(601).Name, "きの子の核");
    EXPECT_EQ(T(601).Lines[1], "持って帰るか、ＨＰＭＡＸ時に使用すると");
    EXPECT_EQ(T(601).Lines[2], "次回からきの子でプレイできます");
    EXPECT_EQ(T(601).Lines[3], "ゲットしたい敵には持っている核を投げつけよう");
    EXPECT_EQ(T(601).Lines[4], "倒した時にきっと核を落としてくれるはず…");
    EXPECT_TRUE(T(601).Lines[5].empty());
    EXPECT_EQ(T(600).Name, "テストの核");
    EXPECT_EQ(T(664).Lines[2], "次回からモッコモコでプレイできます");
    for (Long code : {665, 700, 799}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(T(code).Name, "の核");
        EXPECT_EQ(T(code).Lines[2], "次回からでプレイできます");
        EXPECT_EQ(T(code).Lines[4], T(601).Lines[4]);
    }
}

TEST_F(ItemTextsTest, AdjectivesAndFamilyNouns) {
    EXPECT_EQ(game->UnidentifiedAdjectives[0], "青白く光る");
    EXPECT_EQ(game->UnidentifiedAdjectives[5], "ボロボロの");
    EXPECT_EQ(game->UnidentifiedAdjectives[22], "×××な");
    EXPECT_EQ(game->UnidentifiedAdjectives[54], "キングオブ");
    EXPECT_EQ(game->UnidentifiedAdjectives[99], "宝石が入った");
    EXPECT_EQ(std::set<std::string>(game->UnidentifiedAdjectives.begin(), game->UnidentifiedAdjectives.end()).size(),
              100u);
    // Ten slots, of which seven are filled; the last three must be empty strings.
    EXPECT_EQ(game->FamilyNouns, (std::array<std::string, 10>{"薬", "兵器", "スイッチ", "手袋", "服", "靴", "核"}));
}

TEST_F(ItemTextsTest, ShownNameOfAnItem) {
    // With 0 the given word gets the noun of the code's family: 214 gives スイッチ, 7 gives 薬 and 612
    // gives 核. With 1 the given name stands alone.
    EXPECT_EQ(game->ShownItemName(214, "ボロボロの", 0), "ボロボロのスイッチ");
    EXPECT_EQ(game->ShownItemName(214, T(214).Name, 1), "供物スイッチ");
    EXPECT_EQ(game->ShownItemName(7, "青白く光る", 0), "青白く光る薬");
    EXPECT_EQ(game->ShownItemName(612, "×××な", 0), "×××な核");
}

TEST_F(ItemTextsTest, AdjectiveIndexIsOneDrawOverAFloorDependentRange) {
    // Int(clamp(FloorNo + 1, 30..99) x r): floor 0 uses 30 adjectives, floor
    // 50 uses 51, floor 200 stops at 99.
    struct Case {
        Long floor;
        double r;
        Long index;
    };
    // Floor 50 with r = 0.5: the range is 51, 51 x 0.5 = 25.5, and the truncated index is 25.
    // Floor 200 with r = 0.999999: 99 x 0.999999 = 98.99, so the index is 98.
    const Case cases[] = {
        {0, 0.5, 15},       {0, 0.999999, 29}, {0, 0.0, 0},         {50, 0.5, 25},
        {50, 0.999999, 50}, {200, 0.5, 49},    {200, 0.999999, 98},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "floor " << c.floor << " r " << c.r);
        game->FloorNo = c.floor;
        // The draw must first advance RandomIndex from 41 to 42 and then read slot 42. Slot 43
        // holds a different value so that reading one slot too far, or drawing twice, would change
        // the result.
        game->RandomIndex = 41;
        game->RandomTable[42] = c.r;
        game->RandomTable[43] = 0.75;
        EXPECT_EQ(game->DrawAdjectiveIndex(), c.index);
        EXPECT_EQ(game->RandomIndex, 42);
    }
}

TEST_F(ItemTextsTest, AllTextsAreCp932) {
    std::string out;
    // All 1000 codes, the empty ones included, must convert.
    for (size_t code = 0; code < 1000; ++code) {
        EXPECT_TRUE(Utf8ToCp932(T(static_cast<Long>(code)).Name, out)) << code;
        for (const std::string& line : T(static_cast<Long>(code)).Lines) EXPECT_TRUE(Utf8ToCp932(line, out)) << code;
    }
    for (const std::string& a : game->UnidentifiedAdjectives) EXPECT_TRUE(Utf8ToCp932(a, out)) << a;
}

TEST(ItemTextFileTest, ReaderRefusesMalformedLines) {
    std::vector<ItemTextEntry> entries;
    std::string error;
    // Shows the accepted form: '#' comments and blank lines are skipped, CRLF endings are read,
    // and fields split on '|' into code, name and up to four description lines. A name alone has
    // no lines.
    ASSERT_TRUE(ParseItemTexts("# c\n\n1|薬|一行目|二行目\r\n2|名前\n", entries, error)) << error;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].code, 1);
    EXPECT_EQ(entries[0].lines, (std::vector<std::string>{"一行目", "二行目"}));
    EXPECT_TRUE(entries[1].lines.empty());
    struct Case {
        const char* text;
        const char* fault;
    };
    const Case cases[] = {
        {"1|a\n1|b\n", "line 2"},
        {"x|a\n", "line 1"},
        {"1000|a\n", "line 1"},
        {"1||line\n", "empty name"},
        {"1|a||b\n", "empty description"},
        {"1|a|1|2|3|4|5\n", "more than four"},
        {"5\n", "line 1"},
    };
    for (const Case& c : cases) {
        // entries still holds the earlier result; only the return value and the error text are
        // checked.
        EXPECT_FALSE(ParseItemTexts(c.text, entries, error)) << c.text;
        EXPECT_NE(error.find(c.fault), std::string::npos) << c.text << ": " << error;
    }
}

TEST(ItemTextFileTest, ShippedFileReadsWhole) {
    const auto text = EmbeddedText("item_texts.txt");
    ASSERT_TRUE(text.has_value());
    std::vector<ItemTextEntry> entries;
    std::string error;
    EXPECT_TRUE(ParseItemTexts(*text, entries, error)) << error;
    // The file holds one entry per family code and nothing else.
    EXPECT_EQ(entries.size(), 154u);
    for (const ItemTextEntry& e : entries) EXPECT_TRUE(IsFamilyCode(e.code)) << e.code;
}

}  // namespace
}  // namespace vemi::testing
