// The player layer: the sprite inside its clip box, the blink, the gauges
// and the throw preview.
#include <cstdlib>
#include <utility>

#include <gtest/gtest.h>

#include "tests/render/render_fixture.h"

namespace vemi::testing {
namespace {

class PlayerSpriteTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // Species 60: five 16-pixel columns facing one way; species 61: the
        // same facing both ways.
        ReplaceBuiltInPicture(PictureControl::PicC, 60, CodedSheet(60, 16, 16, 5, 2, 1));
        ReplaceBuiltInPicture(PictureControl::PicC, 61, CodedSheet(61, 16, 16, 5, 4, 2));
        Creature& p = game->Player;
        p.AnimLastFrame = 1;
        p.RowRise = 2;
        p.RowFall = 3;
        p.RowAttackGround = 4;
        p.RowAttackAir = 4;
    }
    long Drawn() const { return 640L * 480 - CountColour(game->PicZ, kWhite); }
};

TEST_F(PlayerSpriteTest, ClipBoxIsExactlyTheSpriteCell) {
    // Sprite 16, offsets 1, hit box 14 x 14 at (300, 200): the cell is (299, 199) .. (314, 214).
    game->DrawPlayer();
    EXPECT_EQ(Drawn(), 256);
    EXPECT_EQ(CodeAt(299, 199), (CellCode{60, 0, 0, 1, 0}));
    EXPECT_EQ(CodeAt(314, 214).x, 15);
    EXPECT_EQ(game->PicZ.Clip(), nullptr) << "the whole view is the clip after the layer";
}

TEST_F(PlayerSpriteTest, LargerSpriteIsCutToTheBox) {
    ReplaceBuiltInPicture(PictureControl::PicC, 62, CodedSheet(62, 32, 32, 2, 2, 1));
    Creature& p = game->Player;
    p.SpeciesId = 62;
    p.SpriteSize = 32;
    p.SpriteOffsetX = 1;
    p.SpriteOffsetY = 10;
    game->DrawPlayer();
    // Cell (299, 190) .. (330, 221); box x 299 .. 314, y 190 .. 214 (one below the hit box).
    EXPECT_EQ(Drawn(), 16 * 25);
    EXPECT_EQ(CodeAt(314, 214).x, 15);
    EXPECT_EQ(Pixel(315, 200), kWhite);
    EXPECT_EQ(Pixel(310, 215), kWhite);
    // The gauges drawn after it are not clipped.
    game->DrawPlayerGauges();
    EXPECT_EQ(Pixel(300, 175), Rgb(0, 0, 0));  // HP frame, T = 190
}

TEST_F(PlayerSpriteTest, PosesRowsAndWalkingAnimation) {
    struct Case {
        Long species, facing, attack, onGround, moveState;
        double vx;
        CellCode expected;
        bool steps;
    };
    const Case cases[] = {
        {61, -1, 0, 1, Ground, 0, {61, 0, 1, 3, 0}, false},
        {61, 1, 0, 1, Ground, 1, {61, 1, 0, 2, 0}, true},   // walking frame 1
        {60, -1, 0, 1, Ground, 1, {60, 1, 0, 1, 0}, true},  // one-way sheet: same picture facing left
        {61, -1, 0, 0, Rising, 1, {61, 2, 1, 3, 0}, false},
        {61, 1, 0, 0, Falling, 0, {61, 3, 0, 2, 0}, false},
        {61, 1, 2, 1, Ground, 1, {61, 4, 0, 2, 0}, false},  // attacking while walking: no step
    };
    for (const Case& c : cases) {
        Creature& p = game->Player;
        p.SpeciesId = c.species;
        p.Directional = c.species == 61 ? 1 : 0;
        p.Facing = c.facing;
        p.AttackCooldown = c.attack;
        p.OnGround = c.onGround;
        p.MoveState = c.moveState;
        p.VX = c.vx;
        p.AnimFrame = 1;
        p.AnimTimer = 0;
        game->PicZ.Fill(kWhite);
        game->DrawPlayer();
        EXPECT_EQ(CodeAt(299, 199), c.expected) << c.species << " move " << c.moveState;
        EXPECT_EQ(p.AnimFrame, c.steps ? 0 : 1) << "frame 1 is the last: wraps to 0";
    }
}

TEST_F(PlayerSpriteTest, BlinkHidesTheSpriteButNotTheGauges) {
    Creature& p = game->Player;
    p.HurtTimer = 5;
    p.VX = 1;
    game->DrawPlayer();
    EXPECT_EQ(Drawn(), 0);
    EXPECT_EQ(p.AnimTimer, 0);
    EXPECT_EQ(p.AnimFrame, 0);
    game->DrawPlayerGauges();
    EXPECT_GT(Drawn(), 0);
    // A dead player: no sprite, no gauges, no preview.
    game->PicZ.Fill(kWhite);
    p.HurtTimer = 0;
    p.Hp = 0;
    p.ThrowArmed = 1;
    game->DrawPlayer();
    game->DrawPlayerGauges();
    game->DrawThrowPreview();
    EXPECT_EQ(Drawn(), 0);
    EXPECT_EQ(game->PicZ.Clip(), nullptr);
}

TEST_F(PlayerSpriteTest, GaugeColoursAndLengths) {
    // L = 300, T = 199, W = 14: SP fill rows 191..194, HP fill rows 185..187.
    const uint32_t bright = Rgb(0, 255, 0), dark = Rgb(0, 100, 0), red = Rgb(255, 0, 0);
    struct Case {
        float sp;
        Long spCost, specialKind;
        uint32_t fill;  // kWhite: no fill
    };
    const Case cases[] = {
        {0, 30, 1, kWhite},  {29.9f, 30, 1, dark},  // just below the cost
        {30, 30, 1, bright},                        // at the cost
        {100, 30, 0, dark},                         // no special attack to pay for
        {-5, 30, 1, kWhite},
    };
    for (const Case& c : cases) {
        Creature& p = game->Player;
        p.Sp = c.sp;
        p.SpCost = c.spCost;
        p.SpecialKind = c.specialKind;
        game->PicZ.Fill(kWhite);
        game->DrawPlayerGauges();
        EXPECT_EQ(Pixel(301, 193), c.fill) << c.sp;
        EXPECT_EQ(Pixel(300, 193), Rgb(0, 0, 0)) << "SP frame";
        EXPECT_EQ(Pixel(307, 190), Rgb(0, 0, 0));
    }
    Creature& p = game->Player;
    p.Hp = 100;
    game->PicZ.Fill(kWhite);
    game->DrawPlayerGauges();
    for (int x = 301; x <= 313; ++x) EXPECT_EQ(Pixel(x, 186), red) << x;  // W - 2 = 12 long
    EXPECT_EQ(Pixel(314, 186), Rgb(0, 0, 0));
    p.Hp = 1;
    game->PicZ.Fill(kWhite);
    game->DrawPlayerGauges();
    EXPECT_EQ(Pixel(301, 186), red);
    EXPECT_EQ(Pixel(302, 186), kWhite);
}

class ThrowPreviewTest : public PlayerSpriteTest {
protected:
    void SetUp() override {
        PlayerSpriteTest::SetUp();
        ReplaceBuiltInPicture(PictureControl::PicI, 1, CodedSheet(31, 16, 16, 1, 2, 1));
        Creature& p = game->Player;
        p.ThrowArmed = 1;
        p.ItemCursor = 2;
        p.Items[2] = 105;
        p.EyeX = 200;
        p.EyeY = 200;
        p.GazeAngle = 0;
    }
    // The colour of dot i: its bright band moves outward one dot per frame.
    uint32_t DotColour(int i) const {
        const int r = std::abs((game->FrameCounter + 100 - i) % 11 - 5) * 40 + 50;
        return Rgb(r, 0, 0);
    }
    // A dot at preview position (px, py) is a circle of radius 3 round (px + 8, py + 8).
    bool DotAt(int px, int py, int i) const {
        const int cx = px + 8, cy = py + 8;
        return Pixel(cx + 3, cy) == DotColour(i) && Pixel(cx - 3, cy) == DotColour(i) &&
               Pixel(cx, cy - 3) == DotColour(i) && Pixel(cx, cy + 3) == DotColour(i) && Pixel(cx, cy) == kWhite;
    }
};

TEST_F(ThrowPreviewTest, DotsOfTheExampleThrow) {
    game->FrameCounter = 7;
    game->DrawThrowPreview();
    // The icon centred on the eye.
    EXPECT_EQ(CodeAt(192, 192), (CellCode{31, 0, 0, 1, 0}));
    const int expected[9][2] = {{207, 192}, {219, 192}, {231, 192}, {243, 192}, {255, 192},
                                {266, 192}, {277, 193}, {288, 194}, {299, 196}};
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(DotAt(expected[i][0], expected[i][1], i)) << "dot " << i;
}

TEST_F(ThrowPreviewTest, CameraShiftsTheDots) {
    game->CameraX = 100;
    game->CameraY = 50;
    game->DrawThrowPreview();
    EXPECT_TRUE(DotAt(207 - 100, 192 - 50, 0));
    EXPECT_EQ(CodeAt(92, 142).tag, 31);
}

TEST_F(ThrowPreviewTest, StopsAtTheFirstWall) {
    Form1& g = *game;
    g.Map.Set(0, 16, 12, MapTile::Wall);  // the probe of dot 3 reaches x 260: cell 16
    g.DrawThrowPreview();
    EXPECT_TRUE(DotAt(231, 192, 2));
    EXPECT_FALSE(DotAt(243, 192, 3));
    EXPECT_FALSE(DotAt(255, 192, 4));
    // A wall touched by the very first step: only the icon.
    g.PicZ.Fill(kWhite);
    g.Map.Set(0, 14, 12, MapTile::Wall);
    g.DrawThrowPreview();
    EXPECT_EQ(Drawn(), 256);
}

TEST_F(ThrowPreviewTest, DotsStayInsideTheMap) {
    Form1& g = *game;
    Creature& p = g.Player;
    // Thrown up and left from the map's corner: the positions clamp to 0,
    // so the first dots all lie round (8, 8).
    p.EyeX = 4;
    p.EyeY = 4;
    p.GazeAngle = 225;
    g.DrawThrowPreview();
    for (const auto& at : {std::pair{11, 8}, std::pair{5, 8}, std::pair{8, 5}, std::pair{8, 11}}) {
        const uint32_t v = Pixel(at.first, at.second);
        EXPECT_TRUE((v & 0xFFFF00) == 0 && (v & 255) >= 50) << at.first << "," << at.second;
    }
}

TEST_F(ThrowPreviewTest, CursorOutOfRangeOrUnknownFamily) {
    Creature& p = game->Player;
    for (Long cursor : {Long{-1}, Long{100}, Long{5000}}) {
        p.ItemCursor = cursor;
        game->DrawThrowPreview();
        EXPECT_EQ(Drawn(), 0) << cursor;
    }
    // An item code of no family: no icon, the dots all the same.
    p.ItemCursor = 2;
    p.Items[2] = 9999;
    game->DrawThrowPreview();
    EXPECT_EQ(Pixel(192, 192), kWhite);
    EXPECT_TRUE(DotAt(207, 192, 0));
}

TEST_F(ThrowPreviewTest, NameOnlyForAnIdentifiedItem) {
    Creature& p = game->Player;
    p.ItemNames[2] = "炎の剣";
    game->DrawThrowPreview();
    const long unnamed = Drawn();
    game->PicZ.Fill(kWhite);
    p.ItemKnown[2] = 1;
    game->DrawThrowPreview();
    EXPECT_GT(Drawn(), unnamed);
    // White text with a black outline, starting at the eye.
    long black = 0;
    for (int y = 200; y < 215; ++y)
        for (int x = 199; x < 230; ++x) black += Pixel(x, y) == 0;
    EXPECT_GT(black, 0);
}

}  // namespace
}  // namespace vemi::testing
