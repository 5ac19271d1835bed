/*
 * Checks the UTF-8 and CP932 converters against each other. Utf8ToCp932 writes into an output
 * string and returns whether every character had a CP932 form. Cp932ToUtf8 returns the decoded
 * text and can report success through an optional flag. The three tests cover exact round trips,
 * bad bytes on decoding and characters that cannot be encoded.
 */
#include <string>

#include <gtest/gtest.h>

#include "base/cp932.h"

namespace vemi {
namespace {

TEST(Cp932Test, EncodesTheVendorExtensionsBothWays) {
    struct Case {
        const char* utf8;
        std::string cp932;
    };
    const Case cases[] = {
        {"ＱＢＧⅡ", "\x82\x70\x82\x61\x82\x66\x87\x55"},
        {"×××な", "\x81\x7E\x81\x7E\x81\x7E\x82\xC8"},
        {"Vemi体験版", "Vemi\x91\xCC\x8C\xB1\x94\xC5"},
        {"倒した時にきっと核を落としてくれるはず…",
         std::string("\x93\x7C\x82\xB5\x82\xBD\x8E\x9E\x82\xC9\x82\xAB\x82\xC1\x82\xC6"
                     "\x8A\x6A\x82\xF0\x97\x8E\x82\xC6\x82\xB5\x82\xC4\x82\xAD\x82\xEA"
                     "\x82\xE9\x82\xCD\x82\xB8\x81\x63")},
        {"ｱ①", "\xB1\x87\x40"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        // Starting from "stale" shows that the encoder replaces the output rather than appending
        // to it. The empty case therefore proves the output ends up empty.
        std::string out = "stale";
        EXPECT_TRUE(Utf8ToCp932(c.utf8, out));
        EXPECT_EQ(out, c.cp932);
        // The flag starts false so that a passing case proves the decoder sets it to true.
        bool ok = false;
        EXPECT_EQ(Cp932ToUtf8(c.cp932, &ok), c.utf8);
        EXPECT_TRUE(ok);
    }
}

TEST(Cp932Test, InvalidBytesDecodeToAFullWidthQuestionMark) {
    struct Case {
        std::string cp932;
        const char* utf8;
    };
    // clang-format off
    const Case cases[] = {
        {"A\xFF" "B", "A？B"},
        {"A\x85\x40" "B", "A？B"},    // an unassigned pair is one character
        {"A\x81\x20" "B", "A？ B"},   // a lead byte before a byte that cannot trail
        {"\x82\xA0\x82", "あ？"},     // cut off after a lead byte
        {"\xA0", "？"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        // The flag starts true here, so the decoder must clear it itself on bad input.
        bool ok = true;
        EXPECT_EQ(Cp932ToUtf8(c.cp932, &ok), c.utf8);
        EXPECT_FALSE(ok);
    }
    // Without a flag the decoder still substitutes the full-width mark and does not fail.
    EXPECT_EQ(Cp932ToUtf8("\xFF"), "？");
}

TEST(Cp932Test, CharactersWithoutACp932FormBecomeQuestionMarks) {
    std::string out;
    // Encoding substitutes a plain ASCII '?' for each failed character, unlike the full-width mark
    // used on decoding.
    EXPECT_FALSE(Utf8ToCp932("a😀b", out));
    EXPECT_EQ(out, "a?b");
    EXPECT_FALSE(Utf8ToCp932("き\xC3(", out));  // malformed UTF-8
    EXPECT_EQ(out, "\x82\xAB?(");
    // A sequence cut off at the end of the input yields a single '?' and nothing after it.
    EXPECT_FALSE(Utf8ToCp932("x\xE3\x81", out));  // cut off
    EXPECT_EQ(out, "x?");
}

}  // namespace
}  // namespace vemi
