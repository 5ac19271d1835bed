// The pictures of the game's own windows, drawn without SDL: the message
// window's wrapped lines and size, and both pictures pixel for pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core_raster.h"
#include "platform/dialogs.h"
#include "platform/freetype_text.h"
#include "tests/support/golden.h"

namespace vemi::testing {
namespace {

// 12 points: every full-width character of the fixed-pitch face is 16
// pixels wide, so ten fit in 160 pixels.
constexpr int kPoints = 12;

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line;
    return all;
}

// What of a line is drawn: the spaces at its end take no room.
int DrawnWidth(FreeTypeTextRenderer& text, std::string line) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return text.TextWidth(line, kPoints, FontFace::Gothic);
}

TEST(WrapTextTest, BreaksWhereJapaneseAndPathsAllowIt) {
    FreeTypeTextRenderer text;
    std::string problem;
    ASSERT_TRUE(text.Ready(problem)) << problem;
    ASSERT_EQ(text.TextWidth("あいうえおかきくけこ", kPoints, FontFace::Gothic), 160);
    const struct {
        const char* what;
        std::string utf8;
        int width;
        std::vector<std::string> lines;
    } cases[] = {
        {"Japanese between any two characters",
         "あいうえおかきくけこさしすせそ",
         160,
         {"あいうえおかきくけこ", "さしすせそ"}},
        {"no line starts with a full stop", "あいうえおかきくけこ。さし", 160, {"あいうえおかきくけ", "こ。さし"}},
        {"no line starts with a small kana", "あいうえおかきくけこっさ", 160, {"あいうえおかきくけ", "こっさ"}},
        {"no line ends with an opening bracket", "あいうえおかきくけ「こ」", 160, {"あいうえおかきくけ", "「こ」"}},
        {"at a space, which stays at the end of its line", "open the door now", 70, {"open the ", "door now"}},
        {"at every space of a run", "open   the", 40, {"open   ", "the"}},
        {"after a slash", "/home/someone/vemi/build/sound", 120, {"/home/someone/", "vemi/build/", "sound"}},
        {"a path at its spaces and slashes, every character kept",
         "/home/someone/My Games/vemi checkout/build",
         136,
         {"/home/someone/My ", "Games/vemi ", "checkout/build"}},
        {"not after a path's leading slash", "場所: /tmp/abc", 80, {"場所: ", "/tmp/abc"}},
        {"between Japanese and Latin", "ファイルabcdef", 80, {"ファイル", "abcdef"}},
        {"anywhere in a word too long for a line",
         "abcdefghijklmnopqrstuvwxyz",
         64,
         {"abcdefgh", "ijklmnop", "qrstuvwx", "yz"}},
        {"at every line feed, blank lines kept", "あ\n\nい", 160, {"あ", "", "い"}},
        {"a character wider than the line alone on its line", "あい", 8, {"あ", "い"}},
        {"a character wider than the line with the spaces after it", "あ  い", 8, {"あ  ", "い"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> lines = WrapText(text, c.utf8, c.width, kPoints, FontFace::Gothic);
        EXPECT_EQ(lines, c.lines);
        // Every line fits where every character does, and none starts with
        // a space, where it would take room.
        for (const std::string& line : lines) {
            if (c.width >= 16) {
                EXPECT_LE(DrawnWidth(text, line), c.width) << line;
            }
            EXPECT_FALSE(!line.empty() && line.front() == ' ') << "'" << line << "'";
        }
    }
}

TEST(WrapTextTest, MalformedTextIsNeitherLostNorSplitInsideACharacter) {
    FreeTypeTextRenderer text;
    const std::string bytes = "あ\xFF\xE3\x81あいうえおかきくけこさしすせそ\xF0\x9F\x98\x80たち";
    const std::vector<std::string> lines = WrapText(text, bytes, 100, kPoints, FontFace::Gothic);
    EXPECT_GT(lines.size(), 2u);
    EXPECT_EQ(Joined(lines), bytes);
    // No break falls inside a well-formed character (a lead byte followed by
    // all its continuation bytes); the malformed bytes stand alone.
    auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    size_t at = 0;
    for (size_t l = 0; l + 1 < lines.size(); ++l) {
        at += lines[l].size();
        for (size_t back = 1; back <= 3 && back <= at; ++back) {
            const unsigned char lead = byte(at - back);
            const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
            bool whole = length > back && at - back + length <= bytes.size();
            for (size_t k = 1; whole && k < length; ++k) whole = (byte(at - back + k) & 0xC0) == 0x80;
            EXPECT_FALSE(whole) << "a break inside the character at byte " << at - back;
        }
    }
}

// A start-up failure's text, with a program folder deep enough that its
// path is wider than the window.
const char* const kLongMessage =
    "\"sound/stageBgm.wav\" が見つかりません。\n"
    "場所: /home/someone/ゲーム/とても長い名前のフォルダ/vemi-checkout-with-a-long-name/build/sound/"
    "stageBgm.wav\n"
    "このファイルはビルドがプログラムのフォルダに作ります。ソースのフォルダで ./play.sh を実行して、"
    "ビルドし直してください。";

TEST(MessagePictureTest, ALongTextWrapsAndALongPathStaysInsideTheWindow) {
    FreeTypeTextRenderer text;
    std::string problem;
    ASSERT_TRUE(text.Ready(problem)) << problem;
    const MessagePicture picture(text, kLongMessage);
    EXPECT_EQ(picture.Width(), MessagePicture::kMaxWidth);
    EXPECT_LE(picture.Height(), MessagePicture::kMaxHeight);
    ASSERT_GE(picture.Lines().size(), 6u);
    // Nothing is lost but the line feeds.
    std::string want = kLongMessage;
    std::erase(want, '\n');
    EXPECT_EQ(Joined(picture.Lines()), want);
    for (const std::string& line : picture.Lines()) {
        EXPECT_LE(DrawnWidth(text, line), MessagePicture::kMaxWidth - 40) << line;
    }

    // Drawn on a larger picture, nothing falls outside the window.
    constexpr uint32_t kGround = Rgb(200, 0, 200);
    Surface big(640, 480, kGround);
    picture.Draw(big, 30, 10);
    const PixelRect window{30, 10, picture.Width(), picture.Height()};
    long outside = 0;
    for (int y = 0; y < big.Height(); ++y)
        for (int x = 0; x < big.Width(); ++x) outside += !window.Contains(x, y) && big.At(x, y) != kGround;
    EXPECT_EQ(outside, 0);

    Surface alone(picture.Width(), picture.Height());
    picture.Draw(alone, 0, 0);
    ExpectMatchesGolden(alone, "message_window.bmp");
}

TEST(MessagePictureTest, APathWithSpacesReadsAsItIsAcrossItsLines) {
    FreeTypeTextRenderer text;
    const std::string path = "/home/someone/My Games/vemi checkout with a much longer name/build/save.dat";
    const MessagePicture picture(text, "\"save.dat\" に書き込めません。\n場所: " + path);
    ASSERT_GE(picture.Lines().size(), 3u);
    const std::string joined = Joined(picture.Lines());
    EXPECT_NE(joined.find(path), std::string::npos) << joined;
    // It did break at one of the path's spaces.
    EXPECT_TRUE(std::any_of(picture.Lines().begin(), picture.Lines().end(),
                            [](const std::string& line) { return !line.empty() && line.back() == ' '; }));
}

TEST(MessagePictureTest, ItsSizeStaysWithinAScreenOf640By480) {
    FreeTypeTextRenderer text;
    // A short text gets a window of the smallest width, the OK button
    // centred below the text.
    const MessagePicture small(text, "OK");
    EXPECT_EQ(small.Width(), MessagePicture::kMinWidth);
    EXPECT_EQ(small.Lines(), std::vector<std::string>{"OK"});
    const PixelRect button = small.Button();
    EXPECT_EQ(button.x * 2 + button.w, small.Width());
    EXPECT_GT(button.y, 20 + 16);
    EXPECT_LT(button.y + button.h, small.Height());

    // A text far too long for the screen ends in "…" on the last line that
    // fits; trailing line feeds add no empty lines.
    std::string huge;
    for (int i = 0; i < 100; ++i) huge += "長い説明の文がいくつも続きます。";
    const MessagePicture big(text, huge + "\n\n");
    EXPECT_LE(big.Width(), MessagePicture::kMaxWidth);
    EXPECT_LE(big.Height(), MessagePicture::kMaxHeight);
    const std::string& last = big.Lines().back();
    EXPECT_EQ(last.substr(last.size() - 3), "…");
    EXPECT_LE(text.TextWidth(last, 12, FontFace::Gothic), MessagePicture::kMaxWidth - 40);
    const MessagePicture ended(text, "あ\n\n");
    EXPECT_EQ(ended.Lines(), std::vector<std::string>{"あ"});
}

TEST(MessagePictureTest, OverTheGamesPictureItIsCentredOnThePictureDarkened) {
    FreeTypeTextRenderer text;
    const MessagePicture picture(text, "セーブできませんでした。");
    Surface game(640, 480, Rgb(200, 100, 51));
    Surface alone(picture.Width(), picture.Height());
    picture.Draw(alone, 0, 0);
    const PixelRect where = picture.DrawOver(game);
    EXPECT_EQ(where.x, (640 - picture.Width()) / 2);
    EXPECT_EQ(where.y, (480 - picture.Height()) / 2);
    EXPECT_EQ(where.w, picture.Width());
    EXPECT_EQ(where.h, picture.Height());
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const uint32_t want = where.Contains(x, y) ? alone.At(x - where.x, y - where.y) : Rgb(100, 50, 25);
            ASSERT_EQ(game.At(x, y), want) << x << "," << y;
        }
}

TEST(QuestionPictureTest, TheStartUpQuestionGolden) {
    FreeTypeTextRenderer text;
    Surface canvas(QuestionPicture::kWidth, QuestionPicture::kHeight);
    QuestionPicture::Draw(canvas, text, "ウィンドウモードで起動しますか？", 1);
    EXPECT_TRUE(QuestionPicture::Answer(0).Contains(90, 70));
    EXPECT_FALSE(QuestionPicture::Answer(0).Contains(170, 70));
    EXPECT_TRUE(QuestionPicture::Answer(1).Contains(269, 99));
    ExpectMatchesGolden(canvas, "start_question.bmp");
}

}  // namespace
}  // namespace vemi::testing
