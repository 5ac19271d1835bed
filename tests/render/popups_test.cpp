// Floating texts: one frame of motion, steering, pushing apart and merging
// by group, the death notice fading and ending the run, and the drawing of
// numbers as digit pictures and of other texts outlined.
#include <filesystem>

#include <gtest/gtest.h>

#include "render/pictures.h"
#include "tests/support/recording_text.h"

namespace vemi::testing {
namespace {

namespace fs = std::filesystem;

constexpr uint32_t kWhiteText = Rgb(255, 255, 255);

// A digit picture whose every pixel tells where it was taken from: red the
// column, green the row (within 256), blue the picture's tag; never black.
Surface CodedDigits(int tag) {
    Surface s(252, 288);
    for (int y = 0; y < 288; ++y)
        for (int x = 0; x < 252; ++x) s.At(x, y) = Rgb(x, y & 255, tag);
    return s;
}

class PopupsTest : public RecordedGameTest {
protected:
    void SetUp() override {
        Start();
        Reset();
    }
    // Empty popups, a fixed draw of 0.5, the camera at the origin, a live player.
    void Reset() {
        Form1& g = *game;
        g.GameState = Play;
        g.Popups = {};
        g.PopupFirst = g.PopupLast = 0;
        g.CameraX = g.CameraY = 0;
        g.RandomTable.assign(100000, 0.5);
        g.RandomIndex = 0;
        Creature& p = g.Player;
        p = Creature{};
        p.Hp = p.HpMax = 100;
        p.ItemCapacity = 10;
        g.PicZ.Fill(0);
        for (int k = 0; k < 5; ++k) ReplaceBuiltInPicture(PictureControl::PicFont, k, CodedDigits(k + 1));
        text.draws.clear();
    }
    void TearDown() override { RestoreBuiltInPictures(); }

    // A popup straight into slot i, at rest.
    Popup& Put(size_t i, Long x, Long y, const std::string& words, Long group, Long life, Long size = 10,
               Long mode = PopupHalfWidth) {
        Popup& p = game->Popups[i];
        p = Popup{};
        p.Mode = mode;
        p.X = x;
        p.Y = y;
        p.Text = words;
        p.Group = group;
        p.Life = life;
        p.Size = size;
        p.Colour = static_cast<Long>(kWhiteText);
        p.Right = p.X + game->PopupTextWidth(p);
        p.Bottom = static_cast<double>(p.Y) + size + 2;
        game->UpdatePopupRange();
        return p;
    }
    bool Saved() const { return fs::exists(hp->dir + "/save.dat"); }
};

TEST_F(PopupsTest, PopupsOfOneGroupMergeTheirNumbersWhenTheyFadeAndTouch) {
    struct Case {
        Long group;
        Long sizeOfSecond;
        Long wantSize;
    };
    // Damage numbers grow with their sum (17: at least 14) or to the larger
    // of the two; experience and healing keep their size.
    for (const Case& c : {Case{0, 10, 14}, Case{200, 18, 18}, Case{201, 10, 10}, Case{202, 18, 10}}) {
        Reset();
        Put(0, 100, 100, "12", c.group, 4);
        Put(1, 104, 100, "5", c.group, 4, c.sizeOfSecond);
        game->UpdatePopups();
        const Popup& merged = game->Popups[0];
        EXPECT_EQ(game->Popups[1].Mode, 0) << c.group;
        EXPECT_EQ(merged.Text, "17") << c.group;
        EXPECT_EQ(merged.X, 102) << c.group;
        EXPECT_EQ(merged.Y, 100) << c.group;
        EXPECT_EQ(merged.Life, 6) << c.group;  // 4 - 1 + 3
        EXPECT_EQ(merged.Size, c.wantSize) << c.group;
        EXPECT_EQ(game->RandomIndex, 1) << "one draw: the merged popup is not visited";
    }
}

TEST_F(PopupsTest, MembersOfAGroupKeepEachOtherAliveOthersFadeAndPushApart) {
    // Far apart, one group: neither expires while the other lives.
    Put(0, 100, 100, "3", 7, 2);
    Put(1, 400, 300, "4", 7, 2);
    game->UpdatePopups();
    EXPECT_EQ(game->Popups[0].Life, 5);
    EXPECT_EQ(game->Popups[1].Life, 5);

    // Different groups do not: they count down.
    Reset();
    Put(0, 100, 100, "3", 7, 2);
    Put(1, 400, 300, "4", 8, 2);
    game->UpdatePopups();
    EXPECT_EQ(game->Popups[0].Life, 1);
    EXPECT_EQ(game->Popups[1].Life, 1);

    // Overlapping popups of other groups (or of none) are pushed by 3 x the
    // popup's own draw, the same for each partner.
    Reset();
    game->RandomTable[1] = 0.5;
    game->RandomTable[2] = 0.25;
    Put(0, 100, 100, "3", 200, 9);
    Put(1, 105, 100, "ふ", PopupNone, 9);
    Put(2, 100, 105, "4", 201, 9);
    game->UpdatePopups();
    // Popup 0 meets 1 (to its right, level: pushed left and down) and 2
    // (below, with the same centre x: pushed right and up): 1.5 each.
    EXPECT_DOUBLE_EQ(game->Popups[0].Vx, -1.5 + 1.5);
    EXPECT_DOUBLE_EQ(game->Popups[0].Vy, 1.5 - 1.5);
    // Popup 1 (drawing 0.25) meets 0 and 2, both left of it: pushed right
    // by 0.75 for each.
    EXPECT_DOUBLE_EQ(game->Popups[1].Vx, 0.75 + 0.75);
    EXPECT_EQ(game->RandomIndex, 3);
}

TEST_F(PopupsTest, MotionIsClampedSlowedAndSteeredBackIntoTheView) {
    game->CameraX = 1000;
    game->CameraY = 500;
    struct Case {
        const char* name;
        Long x, y;
        double vx, vy, ax, ay;
        Long wantX, wantY;
        double wantVx, wantVy;
    };
    const Case cases[] = {
        {"clamped to 5", 1100, 600, 9, -7, 0, 0, 1105, 595, 5 / 1.2, -5 / 1.2},
        {"left edge", 995, 600, 0, 0, 0.25, 0, 995, 600, 2.25, 0},
        {"right edge", 1630, 600, 1, 0, 0.25, 0.5, 1631, 600, -1.75, 0.5},
        {"top edge", 1100, 499, 0, 0, 0, 0.5, 1100, 499, 0, 2.5},
        {"bottom edge", 1100, 970, 0, 2, 0, 0, 1100, 972, 0, -2},
    };
    for (const Case& c : cases) {
        game->Popups = {};
        Popup& p = Put(0, c.x, c.y, "Break!!", PopupNone, 20);
        p.Vx = c.vx;
        p.Vy = c.vy;
        p.Ax = c.ax;
        p.Ay = c.ay;
        game->UpdatePopups();
        EXPECT_EQ(p.X, c.wantX) << c.name;
        EXPECT_EQ(p.Y, c.wantY) << c.name;
        EXPECT_DOUBLE_EQ(p.Vx, c.wantVx) << c.name;
        EXPECT_DOUBLE_EQ(p.Vy, c.wantVy) << c.name;
        EXPECT_DOUBLE_EQ(p.Right, p.X + 10 * 7 / 1.4) << c.name;
        EXPECT_DOUBLE_EQ(p.Bottom, p.Y + 12.0) << c.name;
    }
}

TEST_F(PopupsTest, TheDeathNoticeFadesPushesOthersAndItsExpiryEndsTheRunWithASave) {
    Popup& notice = Put(0, 150, 200, "Game Over", PopupGameOver, 250, 60);
    Popup& other = Put(1, 160, 210, "7", 3, 20);
    game->UpdatePopups();
    EXPECT_EQ(static_cast<uint32_t>(notice.Colour), Rgb(249, 83, 50));
    EXPECT_DOUBLE_EQ(notice.Vx, 0) << "the notice is never pushed";
    EXPECT_NE(other.Vx, 0) << "others are pushed away from it";

    notice.Life = 1;
    game->UpdatePopups();
    EXPECT_EQ(static_cast<uint32_t>(notice.Colour), Rgb(0, 0, 0));

    // Expiring while the player lives, it only disappears.
    game->UpdatePopups();
    EXPECT_EQ(notice.Mode, 0);
    EXPECT_EQ(game->GameState, Play);
    EXPECT_FALSE(Saved());

    // While the player is dead it ends the run; a capacity beyond the
    // record's slots stops at the last one.
    Creature& p = game->Player;
    p.Hp = 0;
    p.ItemCapacity = 120;
    p.ItemCount = 3;
    p.Items.fill(5);
    p.ItemLevels.fill(2);
    game->Home.Screen = 2;
    game->Home.ListSide.fill(1);
    game->Home.Cursor.fill(4);
    Put(0, 150, 200, "Game Over", PopupGameOver, 0, 60);
    Put(1, 100, 100, "8", 3, 20);
    game->UpdatePopups();
    EXPECT_EQ(game->GameState, GameStateId::Home);
    EXPECT_EQ(p.ItemCount, 0);
    EXPECT_EQ(p.Items, (std::array<Long, 100>{}));
    EXPECT_EQ(p.ItemLevels, (std::array<Long, 100>{}));
    EXPECT_EQ(game->Home.Screen, 0);
    EXPECT_EQ(game->Home.ListSide, (std::array<Long, 10>{}));
    EXPECT_EQ(game->Home.Cursor, (std::array<Long, 10>{}));
    EXPECT_TRUE(Saved());
    EXPECT_EQ(game->Popups[1].Life, 19) << "the walk goes on after the end of the run";
}

TEST_F(PopupsTest, AFullPoolTakesNoMoreTextsButAlwaysTheDeathNotice) {
    for (size_t i = 0; i < game->Popups.size(); ++i) Put(i, 10, 10, "5", 3, 20);
    game->AddPopup(50, 50, 0, "9", 0, -1, 0, 0, 20, 10, PopupHalfWidth, 4);
    for (const Popup& p : game->Popups) ASSERT_NE(p.Group, 4) << "no slot is free for an ordinary text";

    // Dying with the pool full still brings the notice, and its expiry ends the run.
    game->AddPopup(150, 200, 0, "Game Over", 0, -1, 0, 0, 250, 60, PopupHalfWidth, PopupGameOver);
    int notices = 0;
    for (Popup& p : game->Popups) {
        if (p.Group != PopupGameOver) continue;
        ++notices;
        EXPECT_EQ(p.Text, "Game Over");
        p.Life = 0;
    }
    ASSERT_EQ(notices, 1);
    game->Player.Hp = 0;
    game->UpdatePopups();
    EXPECT_EQ(game->GameState, GameStateId::Home);
    EXPECT_TRUE(Saved());
}

TEST_F(PopupsTest, WholeNumbersAreDrawnAsDigitPicturesInTheirColoursFont) {
    game->CameraX = 40;
    game->CameraY = 10;
    // 120 at size 14: digits 1, 2, 0 at 10-pixel steps from the row of size 14.
    Popup& number = Put(0, 140, 60, "120", 5, 10, 14);
    number.Colour = static_cast<Long>(Rgb(0, 180, 255));  // blue digits, font 2
    // A colour without digits of its own takes the previous number's font.
    Popup& odd = Put(1, 140, 160, "7", 5, 10, 35);
    odd.Colour = static_cast<Long>(Rgb(1, 2, 3));
    game->DrawPopups();
    const Surface& z = game->PicZ;
    EXPECT_EQ(z.At(100, 50), Rgb(26, 102, 3));
    EXPECT_EQ(z.At(110, 50), Rgb(51, 102, 3));
    EXPECT_EQ(z.At(120, 50), Rgb(1, 102, 3));
    EXPECT_EQ(z.At(144, 74), Rgb(25, 126, 3));  // the cell is always 25 x 25
    EXPECT_EQ(odd.Size, 20) << "a size above 20 is stored back as 20";
    EXPECT_EQ(z.At(100, 150), Rgb(176, 252, 3));
    EXPECT_TRUE(text.draws.empty());

    // The first number of a frame in such a colour takes the red digits.
    game->PicZ.Fill(0);
    game->Popups[0].Mode = 0;
    game->DrawPopups();
    EXPECT_EQ(z.At(100, 150), Rgb(176, 252, 1));
}

TEST_F(PopupsTest, OtherTextsAreOutlinedAndOddNumbersTakeTheTextPath) {
    struct Case {
        const char* words;
        Long size;
        Long mode;
    };
    // A blank, "+" and a number; a negative number; a size the digits do
    // not have; a sentence; Japanese text.
    const Case cases[] = {
        {" +5", 18, PopupHalfWidth},         {"-3", 10, PopupHalfWidth},     {"42", 8, PopupHalfWidth},
        {"3 Level Up!", 20, PopupHalfWidth}, {"ワナだ", 16, PopupFullWidth},
    };
    for (const Case& c : cases) {
        game->Popups = {};
        text.draws.clear();
        Popup& p = Put(0, 60, 80, c.words, PopupNone, 10, c.size, c.mode);
        p.Colour = static_cast<Long>(Rgb(0, 255, 180));
        game->DrawPopups();
        const int s = static_cast<int>(c.size);
        const std::vector<TextDraw> want = {{60, 79, c.words, s, 0},
                                            {59, 80, c.words, s, 0},
                                            {61, 80, c.words, s, 0},
                                            {60, 81, c.words, s, 0},
                                            {60, 80, c.words, s, Rgb(0, 255, 180)}};
        EXPECT_EQ(text.draws, want) << c.words;
    }
    // Any other mode takes a slot but is never drawn.
    game->Popups = {};
    text.draws.clear();
    Put(0, 60, 80, "x", PopupNone, 10, 10, 3);
    game->DrawPopups();
    EXPECT_TRUE(text.draws.empty());
}

}  // namespace
}  // namespace vemi::testing
