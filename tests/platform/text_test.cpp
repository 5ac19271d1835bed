// Text output through FreeType. The golden images are compared pixel for
// pixel: both were drawn by SDL2_ttf, which the game used before, and every
// text must keep those pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/core_raster.h"
#include "platform/freetype_text.h"
#include "platform/headless_platform.h"
#include "shell/form1.h"
#include "tests/platform/bmp_reader.h"
#include "tests/support/game_fixture.h"

#include "tests/support/golden.h"

namespace vemi::testing {
namespace {

long CountColour(const Surface& s, uint32_t colour) {
    long n = 0;
    for (uint32_t p : s.Pixels()) n += p == colour;
    return n;
}

TEST(TextTest, JapaneseTextGoldenAtFourSizes) {
    FreeTypeTextRenderer text;
    std::string problem;
    ASSERT_TRUE(text.Ready(problem)) << problem;
    Surface s(640, 200, Rgb(0, 0, 64));
    int y = 2;
    for (int size : {7, 8, 10, 20}) {
        const int line = size * 4 / 3 + 2;  // the cell height at 96 dpi, and a gap
        text.DrawText(s, 2, y, "ウィンドウモードで起動しますか？", size, Rgb(255, 255, 255), FontFace::Gothic);
        text.DrawText(s, 2, y + line, "0123456789", size, Rgb(255, 255, 0), FontFace::Gothic);
        text.DrawText(s, 2 + size * 8, y + line, "ＱＢＧⅡ", size, Rgb(100, 255, 180), FontFace::Gothic);
        y += 2 * line + 2;
    }
    text.DrawText(s, 2, y, "ＭＳ Ｐゴシック: ウィンドウ 0123 ＱＢＧⅡ", 10, Rgb(255, 128, 0), FontFace::PGothic);
    ExpectMatchesGolden(s, "text_sizes.bmp");
}

// Lines where SDL2_ttf's picture, sized by the hinted glyph boxes, moved or
// cut the ink: boxes left of the pen start (PGothic capitals), boxes above
// the cell (kanji at 11 pt), a flattened "￣" cut off alone but kept beside
// a tall glyph, and malformed or missing characters as the missing-glyph box.
TEST(TextTest, LayoutEdgesGolden) {
    FreeTypeTextRenderer text;
    Surface s(240, 134, Rgb(0, 0, 64));
    text.DrawText(s, 2, 2, "AVJTYj Wj ÀÅ", 10, Rgb(255, 255, 255), FontFace::PGothic);
    text.DrawText(s, 2, 20, "AVJTYj Wj ÀÅ", 10, Rgb(255, 255, 0), FontFace::Gothic);
    text.DrawText(s, 2, 38, "象鼻繁", 11, Rgb(100, 255, 180), FontFace::Gothic);
    text.DrawText(s, 80, 38, "￣ー￣", 11, Rgb(255, 128, 0), FontFace::Gothic);
    text.DrawText(s, 160, 38, "象￣", 11, Rgb(255, 128, 0), FontFace::Gothic);
    text.DrawText(s, 2, 60, "ば￣‾", 17, Rgb(255, 255, 255), FontFace::PGothic);
    text.DrawText(s, 120, 60, "ば￣‾", 17, Rgb(255, 255, 255), FontFace::Gothic);
    text.DrawText(s, 2, 92,
                  "A\xFF\xE3\x81"
                  "B\U0001F600C",
                  12, Rgb(255, 0, 255), FontFace::Gothic);
    text.DrawText(s, 2, 112,
                  "A\xFF\xE3\x81"
                  "B\U0001F600C",
                  12, Rgb(255, 0, 255), FontFace::PGothic);
    ExpectMatchesGolden(s, "text_layout_edges.bmp");
}

TEST(TextTest, SolidGlyphsOnTransparentBackgroundAnchoredTopLeft) {
    FreeTypeTextRenderer text;
    const uint32_t ground = Rgb(10, 20, 30);
    Surface a(120, 40, ground), b(120, 40, ground);
    text.DrawText(a, 0, 0, "起動ＱＢ", 12, Rgb(255, 0, 0), FontFace::Gothic);
    text.DrawText(b, 7, 5, "起動ＱＢ", 12, Rgb(255, 0, 0), FontFace::Gothic);
    // Only the text colour is ever written: no anti-aliased blends and no
    // background box.
    long glyph = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x) {
            EXPECT_TRUE(a.At(x, y) == ground || a.At(x, y) == Rgb(255, 0, 0));
            glyph += a.At(x, y) != ground;
            // The same picture moved by (7, 5).
            if (x + 7 < 120 && y + 5 < 40) {
                ASSERT_EQ(a.At(x, y), b.At(x + 7, y + 5)) << x << "," << y;
            }
        }
    EXPECT_GT(glyph, 50);
    // A 12-point cell at 96 dpi is 16 pixels high: the glyphs stay inside it.
    for (int y = 17; y < 40; ++y)
        for (int x = 0; x < 120; ++x) EXPECT_EQ(a.At(x, y), ground);
}

TEST(TextTest, TextHonoursTheClipAndThePictureEdges) {
    FreeTypeTextRenderer text;
    Surface whole(100, 30), clipped(100, 30), edge(20, 10);
    text.DrawText(whole, 0, 0, "ＱＢＧⅡＱＢＧⅡ", 14, 0xFFFFFF, FontFace::Gothic);
    const Region clip = Region::FromRect(20, 0, 60, 30);
    SelectClip(clipped, &clip);
    text.DrawText(clipped, 0, 0, "ＱＢＧⅡＱＢＧⅡ", 14, 0xFFFFFF, FontFace::Gothic);
    long inside = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 100; ++x) {
            const bool in = x >= 20 && x < 60;
            EXPECT_EQ(clipped.At(x, y), in ? whole.At(x, y) : 0u) << x << "," << y;
            inside += in && whole.At(x, y) != 0;
        }
    EXPECT_GT(inside, 0);
    // Text hanging off every side of a small picture.
    for (int x : {-30, -5, 15}) {
        for (int y : {-12, -3, 8}) text.DrawText(edge, x, y, "起動ＱＢＧ", 16, 0xFFFFFF, FontFace::PGothic);
    }
    EXPECT_GT(CountColour(edge, 0xFFFFFF), 0);
    // Nothing for empty text or a size that cannot be drawn.
    Surface none(10, 10);
    text.DrawText(none, 0, 0, "", 10, 0xFFFFFF, FontFace::Gothic);
    text.DrawText(none, 0, 0, "Q", 0, 0xFFFFFF, FontFace::Gothic);
    EXPECT_EQ(CountColour(none, 0xFFFFFF), 0);
}

TEST(TextTest, MalformedUtf8ReadsAsReplacementCharacters) {
    // Each malformed sequence gives one U+FFFD per byte it wastes, the text
    // ends at a NUL: the glyphs SDL2_ttf showed for the same bytes.
    const std::string bad = "\xEF\xBF\xBD";  // U+FFFD, drawn as the missing-glyph box
    const struct {
        std::string bytes;
        std::string reads;
    } cases[] = {
        {"\xFF", bad},
        {"a\x80z", "a" + bad + "z"},
        {"\xC0\xAF", bad + bad},  // overlong '/'
        {"\xE3\x81"
         "A",
         bad + bad + "A"},                            // cut short: the lead byte alone is wasted
        {"\xED\xA0\x80", bad + bad + bad},            // a surrogate half
        {"\xF4\x90\x80\x80", bad + bad + bad + bad},  // past U+10FFFF
        {"\xC3\xA9\xE3\x81\x82\xF0\xA0\x80\x8B", "\u00E9\u3042\U0002000B"},
        {std::string("ab\0cd", 5), "ab"},
    };
    FreeTypeTextRenderer text;
    for (const auto& c : cases) {
        Surface got(200, 30), want(200, 30);
        text.DrawText(got, 3, 3, c.bytes, 12, 0xFFFFFF, FontFace::PGothic);
        text.DrawText(want, 3, 3, c.reads, 12, 0xFFFFFF, FontFace::PGothic);
        EXPECT_GT(CountColour(want, 0xFFFFFF), 0) << c.reads;
        EXPECT_EQ(got.Pixels(), want.Pixels()) << c.reads;
    }
}

TEST(TextTest, AMissingFontIsAStartUpErrorNamingThePackage) {
    FreeTypeTextRenderer broken("/nonexistent/ipag.ttf", kIpaPGothicPath);
    std::string problem;
    EXPECT_FALSE(broken.Ready(problem));
    EXPECT_NE(problem.find("fonts-ipafont-gothic"), std::string::npos) << problem;
    EXPECT_NE(problem.find("/nonexistent/ipag.ttf"), std::string::npos) << problem;

    HeadlessPlatform hp;
    WriteSmallTables(hp.dir);
    Platform withoutFont{hp.clock, hp.input, hp.display, hp.audio, *hp.files, hp.system, broken};
    Form1 game(withoutFont);
    try {
        game.Form_Load();
        ADD_FAILURE() << "start-up went on without its font";
    } catch (const StartupError& e) {
        EXPECT_NE(e.message.find("fonts-ipafont-gothic"), std::string::npos) << e.message;
    }
}

}  // namespace
}  // namespace vemi::testing
