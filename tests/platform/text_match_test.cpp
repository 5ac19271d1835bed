// Every text the game can draw, drawn by SDL2_ttf and by FreeType: not one
// pixel may differ before SDL2_ttf goes. The texts: the item texts, the
// encyclopedia dialogue, the unidentified adjectives and family nouns (and
// every name they make), the species names, and every string literal in
// the sources that draw (the menus, title, home screens, choice dialog).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core_text.h"
#include "platform/freetype_text.h"
#include "tests/support/game_fixture.h"

namespace vemi::testing {
namespace {

// The string literals of a source file, escapes resolved.
void CollectLiterals(const std::filesystem::path& file, std::set<std::string>& out) {
    // The whole file is read as raw bytes, so the literals keep the UTF-8 bytes of the Japanese
    // text exactly as they are written.
    std::ifstream in(file, std::ios::binary);
    const std::string src((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (size_t i = 0; i < src.size(); ++i) {
        // A line comment jumps to its newline, so quotes inside comments never start a literal. If
        // the last line has no newline, the scan ends.
        if (src[i] == '/' && i + 1 < src.size() && src[i + 1] == '/') {
            i = src.find('\n', i);
            if (i == std::string::npos) break;
            continue;
        }
        if (src[i] == '/' && i + 1 < src.size() && src[i + 1] == '*') {
            i = src.find("*/", i + 2);
            if (i == std::string::npos) break;
            ++i;
            continue;
        }
        if (src[i] == '\'') {
            // A character literal ('"', '\'' or 'x'): skip it whole.
            i += src[i + 1] == '\\' ? 3 : 2;
            continue;
        }
        if (src[i] != '"') continue;
        std::string lit;
        // This loop collects bytes up to the next unescaped quote. A file that ends inside a
        // literal still inserts what was gathered.
        for (++i; i < src.size() && src[i] != '"'; ++i) {
            if (src[i] != '\\') {
                lit += src[i];
                continue;
            }
            const char e = src[++i];
            lit += e == 'n' ? '\n' : e == 't' ? '\t' : e;
        }
        // Empty literals such as "" are never added.
        if (!lit.empty()) out.insert(lit);
    }
}

// A headless game with the small tables builds its tables. Then every item name and line, dialogue
// cell, adjective, noun, adjective+noun pair, species name and source literal goes into one set,
// which drops duplicates and sorts.
std::vector<std::string> GameTexts() {
    std::set<std::string> texts;
    HeadlessPlatform hp;
    WriteSmallTables(hp.dir);
    Form1 game(hp.platform);
    game.BuildGameTables();
    for (const ItemText& t : game.ItemTexts) {
        texts.insert(t.Name);
        for (const std::string& line : t.Lines) texts.insert(line);
    }
    for (const std::string& cell : game.Dialogue) texts.insert(cell);
    for (const std::string& adjective : game.UnidentifiedAdjectives) {
        texts.insert(adjective);
        for (const std::string& noun : game.FamilyNouns) texts.insert(adjective + noun);
    }
    for (const std::string& noun : game.FamilyNouns) texts.insert(noun);
    for (const Species& sp : game.SpeciesTable) texts.insert(sp.Name);
    for (const char* folder : {"shell", "screens", "render", "creatures", "items"}) {
        // Every entry directly inside each folder is scanned, whatever its extension.
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(VEMI_SOURCE_DIR) / folder)) {
            CollectLiterals(entry.path(), texts);
        }
    }
    // The start-up question's answers, and lines the home screens compose.
    for (const char* extra : {"はい", "いいえ", "ウィンドウモードで起動しますか？", "Lv  12", "HP         80",
                              "Jump        6 /     3", "HP        100    (   10+    5+    0)", "+    30      4",
                              "    -3 /    120", "Max B 12 F", "Lv 100", ".lr :  32767", ".ud :  65535",
                              "0123456789 +-/()", "E"}) {
        texts.insert(extra);
    }
    // Empty table fields or an empty adjective+noun pair could have added "", which draws nothing.
    texts.erase("");
    return {texts.begin(), texts.end()};
}

const std::vector<std::string>& Texts() {
    // The static local is built once per process and shared by TextsCompared and all 28
    // parameterised runs.
    static const std::vector<std::string> texts = GameTexts();
    return texts;
}

size_t CodePoints(const std::string& s) {
    size_t n = 0;
    // Only UTF-8 continuation bytes (10xxxxxx) are skipped. "はい" is 6 bytes and counts 2.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

TEST(TextMatchCount, TextsCompared) {
    size_t nonAscii = 0;
    // A text counts as Japanese when its code points differ from its bytes, which means it has a
    // multi-byte character.
    for (const std::string& t : Texts()) nonAscii += CodePoints(t) != t.size();
    std::printf("%zu distinct texts (%zu with Japanese), 14 sizes, 2 faces\n", Texts().size(), nonAscii);
    EXPECT_GT(Texts().size(), 1000u);
}

class TextMatchTest : public ::testing::TestWithParam<std::tuple<FontFace, int>> {};

TEST_P(TextMatchTest, FreeTypeDrawsEveryGameTextAsSdlTtfDid) {
    const auto [face, size] = GetParam();
    TtfTextRenderer ttf;
    FreeTypeTextRenderer freeType;
    std::string problem;
    ASSERT_TRUE(ttf.Ready(problem)) << problem;
    ASSERT_TRUE(freeType.Ready(problem)) << problem;
    long compared = 0, differing = 0, inked = 0;
    for (const std::string& text : Texts()) {
        // Room for every glyph and a margin on each side.
        const int w = static_cast<int>(CodePoints(text)) * (size * 2 + 2) + 4 * size;
        const int h = 4 * size;
        Surface a(w, h), b(w, h);
        ttf.DrawText(a, 2 * size, size, text, size, 0xFFFFFF, face);
        freeType.DrawText(b, 2 * size, size, text, size, 0xFFFFFF, face);
        ++compared;
        long apart = 0, ink = 0;
        // The loop counts pixels where the two pictures differ, and pixels the SDL2_ttf picture
        // inked.
        for (size_t i = 0; i < a.Pixels().size(); ++i) {
            apart += a.Pixels()[i] != b.Pixels()[i];
            ink += a.Pixels()[i] != 0;
        }
        inked += ink > 0;
        differing += apart;
        // Each text reports on its own, with its text and size, so one mismatch does not hide the
        // others.
        EXPECT_EQ(apart, 0) << "\"" << text << "\" at " << size << " pt";
    }
    std::printf("face %d, %d pt: %ld texts compared, %ld with ink, %ld pixels apart\n", static_cast<int>(face), size,
                compared, inked, differing);
    // This requirement means two renderers that drew nothing could not pass by matching blank
    // pictures.
    EXPECT_GT(inked, 1000);
}

// Range excludes 21, so sizes 7 to 20 give 14 sizes. With two faces that makes 28 instances.
INSTANTIATE_TEST_SUITE_P(BothFacesEverySize, TextMatchTest,
                         ::testing::Combine(::testing::Values(FontFace::Gothic, FontFace::PGothic),
                                            ::testing::Range(7, 21)));

}  // namespace
}  // namespace vemi::testing
