// Floor items, monsters and hostile shots: which cell of which sheet lands
// where, the walking and shot animations, the charge circle and the traps.
#include <gtest/gtest.h>

#include "tests/render/render_fixture.h"

namespace vemi::testing {
namespace {

class WorldSpritesTest : public RenderTest {
protected:
    // A monster of a 32-pixel, seven-column sheet facing both ways, near
    // the player and standing at (200, 100) with no sprite offset.
    Creature& AddMonster(Long slot = 0) {
        ReplaceBuiltInPicture(PictureControl::PicC, 7, CodedSheet(7, 32, 32, 7, 4, 2));
        Form1& g = *game;
        Creature& m = g.Monsters[static_cast<size_t>(slot)];
        m = Creature();
        m.Alive = 1;
        m.Near = 1;
        m.SpeciesId = 7;
        m.SpriteSize = 32;
        m.Directional = 1;
        m.Facing = 1;
        m.X = 200;
        m.Y = 100;
        m.Width = 32;
        m.Height = 32;
        m.AnimLastFrame = 3;
        m.RowRise = 4;
        m.RowFall = 5;
        m.RowAttackGround = 6;
        m.RowAttackAir = 3;
        g.MonsterFirst = 0;
        g.MonsterLast = slot;
        return m;
    }
    Shot& AddShot(std::vector<Shot>& pool, Long slot, Long kind, Long size, Long mode) {
        Shot& s = pool[static_cast<size_t>(slot)];
        s = Shot();
        s.State = ShotActive;
        s.Behaviour = 1;
        s.Kind = kind;
        s.Size = size;
        s.DrawMode = mode;
        s.Facing = 1;
        s.X = 100;
        s.Y = 300;
        return s;
    }
    // The monster's cell as drawn at its top-left corner.
    CellCode MonsterCell() const { return CodeAt(200, 100); }
};

TEST_F(WorldSpritesTest, MonsterPoseColumnsAndFacingRows) {
    struct Case {
        Long attack, onGround, moveState, facing;
        double vx;
        Long animFrame;
        CellCode expected;
    };
    const Case cases[] = {
        {0, 1, Ground, 1, 0, 2, {7, 0, 0, 2, 0}},    // standing: column 0 whatever the frame
        {0, 1, Ground, -1, -2, 2, {7, 2, 1, 3, 0}},  // walking left: frame 2, rows 1 and 3
        {0, 1, Ground, 1, 2, 1, {7, 1, 0, 2, 0}},    // walking right
        {0, 0, Rising, 1, 0, 0, {7, 4, 0, 2, 0}},   {0, 0, Falling, -1, 0, 0, {7, 5, 1, 3, 0}},
        {1, 1, Falling, 1, 3, 0, {7, 6, 0, 2, 0}},  // attack on the ground beats falling
        {1, 0, Ground, 1, 3, 0, {7, 3, 0, 2, 0}},   // attack in the air, whatever the move state
    };
    for (const Case& c : cases) {
        Creature& m = AddMonster();
        m.AttackCooldown = c.attack;
        m.OnGround = c.onGround;
        m.MoveState = c.moveState;
        m.Facing = c.facing;
        m.VX = c.vx;
        m.AnimFrame = c.animFrame;
        game->PicZ.Fill(kWhite);
        game->DrawMonsters();
        EXPECT_EQ(MonsterCell(), c.expected) << "attack " << c.attack << " move " << c.moveState;
        // The whole 32 x 32 cell and nothing outside it.
        EXPECT_EQ(CountColour(game->PicZ, kWhite), 640L * 480 - 32 * 32);
        EXPECT_EQ(CodeAt(231, 131).x, 31);
    }
}

TEST_F(WorldSpritesTest, SingleFacingSheetAndSpriteOffset) {
    ReplaceBuiltInPicture(PictureControl::PicC, 8, CodedSheet(8, 16, 16, 5, 2, 1));
    Creature& m = AddMonster();
    m.SpeciesId = 8;
    m.SpriteSize = 16;
    m.Directional = 0;
    m.Facing = -1;  // no left rows on this sheet
    m.MoveState = Rising;
    m.RowRise = 2;
    m.SpriteOffsetX = 2;
    m.SpriteOffsetY = 3;
    game->CameraX = 0.5;  // 200 - 0.5 - 2 = 197.5 -> 198 (half to even)
    game->DrawMonsters();
    EXPECT_EQ(CodeAt(198, 97), (CellCode{8, 2, 0, 1, 0}));
    EXPECT_EQ(Pixel(197, 97), kWhite);
    EXPECT_EQ(CodeAt(213, 112).x, 15);
}

TEST_F(WorldSpritesTest, NoSpriteForUnknownPosesAndFarMonsters) {
    struct Case {
        Long near, alive, directional, moveState, species;
        bool animates;
    };
    const Case cases[] = {
        {0, 1, 1, Ground, 7, false},   // not near
        {1, 0, 1, Ground, 7, false},   // free slot
        {1, 1, 2, Ground, 7, false},   // no such sheet layout
        {1, 1, 1, 5, 7, false},        // a move state never entered
        {1, 1, 1, Ground, 999, true},  // no sheet for the species: the walk goes on unseen
    };
    for (const Case& c : cases) {
        Creature& m = AddMonster();
        m.Near = c.near;
        m.Alive = c.alive;
        m.Directional = c.directional;
        m.MoveState = c.moveState;
        m.SpeciesId = c.species;
        m.VX = 1;
        m.AnimFrame = 1;
        game->PicZ.Fill(kWhite);
        game->DrawMonsters();
        EXPECT_EQ(CountColour(game->PicZ, kWhite), 640L * 480) << c.directional << " " << c.moveState;
        EXPECT_EQ(m.AnimFrame, c.animates ? 2 : 1);
        EXPECT_EQ(m.AnimTimer, 0);
    }
}

TEST_F(WorldSpritesTest, WalkingFramesFollowFrameTimes) {
    Creature& m = AddMonster();
    m.VX = 1;
    m.FrameTimes = {2, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    std::vector<int> shown;
    for (int frame = 0; frame < 9; ++frame) {
        game->PicZ.Fill(kWhite);
        game->DrawMonsters();
        shown.push_back(MonsterCell().column);
    }
    // Frame n stays FrameTimes(n) + 1 drawn frames; after frame 3 comes 0.
    EXPECT_EQ(shown, (std::vector<int>{0, 0, 0, 1, 2, 2, 3, 0, 0}));
    // Standing freezes the cycle where it is.
    m.VX = 0;
    const Long frame = m.AnimFrame, timer = m.AnimTimer;
    game->DrawMonsters();
    EXPECT_EQ(m.AnimFrame, frame);
    EXPECT_EQ(m.AnimTimer, timer);
}

TEST_F(WorldSpritesTest, OddHurtTimerHidesTheSpriteButNotTheChargeCircle) {
    Creature& m = AddMonster();
    m.X = 200;
    m.Y = 100;
    m.Width = 16;
    m.Height = 16;
    m.Charge = 50;
    m.ChargeLength = 100;
    m.VX = 1;
    m.HurtTimer = 3;
    game->DrawMonsters();
    // Radius (1 - 0.5) x (16 + 16 + 8) / 2 = 10 round (208, 108); red 50 + 1 x 40.
    const uint32_t red = Rgb(90, 0, 0);
    EXPECT_EQ(Pixel(218, 108), red);
    EXPECT_EQ(Pixel(198, 108), red);
    EXPECT_EQ(Pixel(208, 98), red);
    EXPECT_EQ(Pixel(208, 118), red);
    EXPECT_EQ(Pixel(200, 100), kWhite) << "blinking: no sprite";
    EXPECT_EQ(m.AnimTimer, 0) << "a blinking walker does not animate";
    m.HurtTimer = 2;
    game->DrawMonsters();
    EXPECT_EQ(MonsterCell().tag, 7);
}

TEST_F(WorldSpritesTest, ChargePastItsLengthDrawsNoCircle) {
    Creature& m = AddMonster();
    m.Directional = 2;  // no sprite either, so only a circle could show
    m.Charge = 150;
    m.ChargeLength = 100;
    game->DrawMonsters();
    EXPECT_EQ(CountColour(game->PicZ, kWhite), 640L * 480);
}

TEST_F(WorldSpritesTest, RotatedShotColumns) {
    ReplaceBuiltInPicture(PictureControl::Picw, 10, CodedSheet(10, 32, 32, 36, 2, 1));
    struct Case {
        float heading;
        int column;
    };
    // round(719.6) = 720 -> 0; round(364.5) = 364 (half to even) -> 0.
    const Case cases[] = {{359.6f, 0}, {15, 1}, {4.5f, 0}, {5.5f, 0}, {354.9f, 35}, {-360, 0}, {-5, 35}, {725, 0}};
    for (const Case& c : cases) {
        Shot& s = AddShot(game->HostileShots, 0, 10, 32, 3);
        s.Heading = c.heading;
        game->HostileShotFirst = game->HostileShotLast = 0;
        game->PicZ.Fill(kWhite);
        game->DrawHostileShots();
        EXPECT_EQ(CodeAt(100, 300), (CellCode{10, c.column, 0, 1, 0})) << c.heading;
        EXPECT_EQ(s.Frame, 0);
        EXPECT_EQ(s.FrameTick, 0);
    }
}

TEST_F(WorldSpritesTest, ShotAnimationAndFacingRows) {
    ReplaceBuiltInPicture(PictureControl::Picw, 2, CodedSheet(2, 16, 16, 3, 4, 2));
    Shot& s = AddShot(game->HostileShots, 4, 2, 16, 1);
    s.Facing = -1;
    s.LastFrame = 2;
    s.FrameDelay = 0;
    game->HostileShotFirst = 0;
    game->HostileShotLast = 4;
    std::vector<int> columns;
    for (int i = 0; i < 5; ++i) {
        game->DrawHostileShots();
        const CellCode code = CodeAt(100, 300);
        EXPECT_EQ(code.imageRow, 1);
        EXPECT_EQ(code.maskRow, 3);
        columns.push_back(code.column);
    }
    EXPECT_EQ(columns, (std::vector<int>{0, 1, 2, 0, 1}));
    // FrameDelay 1: each frame twice.
    s.Frame = 0;
    s.FrameDelay = 1;
    s.DrawMode = 0;
    columns.clear();
    for (int i = 0; i < 5; ++i) {
        game->DrawHostileShots();
        columns.push_back(CodeAt(100, 300).column);
    }
    EXPECT_EQ(columns, (std::vector<int>{0, 0, 1, 1, 2}));
}

TEST_F(WorldSpritesTest, InvisibleModesAndUnknownPicturesDrawNothing) {
    ReplaceBuiltInPicture(PictureControl::Picw, 2, CodedSheet(2, 16, 16, 3, 2, 1));
    struct Case {
        Long kind, mode, frame;
        bool animates;
    };
    const Case cases[] = {
        {2, 2, 1, false},                     // draw mode 2: invisible, frame kept
        {2, 7, 1, false}, {999, 0, 1, true},  // no picture: nothing drawn, the clock still runs
        {-1, 0, 1, true}, {2, 0, 3, true},    // a frame past the sheet's end
    };
    for (const Case& c : cases) {
        Shot& s = AddShot(game->HostileShots, 0, c.kind, 16, c.mode);
        s.Frame = c.frame;
        s.LastFrame = 5;
        game->HostileShotFirst = game->HostileShotLast = 0;
        game->PicZ.Fill(kWhite);
        game->DrawHostileShots();
        EXPECT_EQ(CountColour(game->PicZ, kWhite), 640L * 480) << c.kind << " " << c.mode;
        EXPECT_EQ(s.Frame, c.animates ? c.frame + 1 : c.frame);
    }
}

TEST_F(WorldSpritesTest, TrapsShowOnlyBelowAQuarterOfMaxHp) {
    Shot& trap = AddShot(game->HostileShots, 0, 2, 8, 0);
    trap.Behaviour = 5003;
    trap.X = 50;
    trap.Y = 60;
    game->HostileShotFirst = game->HostileShotLast = 0;
    game->FrameCounter = 13;  // 13 Mod 11 = 2: |2 - 5| x 40 + 50 = 170
    game->Player.HpMax = 100;
    game->Player.Hp = 25;
    game->DrawHostileShots();
    EXPECT_EQ(CountColour(game->PicZ, kWhite), 640L * 480);
    game->Player.Hp = 24;
    game->DrawHostileShots();
    const uint32_t grey = Rgb(170, 170, 170);
    // An 8 x 3 outline from (50, 68) to (57, 70).
    EXPECT_EQ(CountColour(game->PicZ, grey), 8 + 8 + 2);
    EXPECT_EQ(Pixel(50, 68), grey);
    EXPECT_EQ(Pixel(57, 70), grey);
    EXPECT_EQ(Pixel(51, 69), kWhite);
    EXPECT_EQ(trap.Frame, 0);
}

TEST_F(WorldSpritesTest, FloorItemsAndTheFlightCircle) {
    ReplaceBuiltInPicture(PictureControl::PicI, 3, CodedSheet(3, 16, 16, 1, 2, 1));
    Form1& g = *game;
    FloorItem& item = g.FloorItems[2];
    item.State = ItemFlying;
    item.Code = 317;
    item.Size = 15;
    item.X = 40.5;  // rounds to 40
    item.Y = 30;
    g.FloorItemFirst = 0;
    g.FloorItemLast = 2;
    g.FrameCounter = 5;  // |5 - 5| x 40 + 50 = 50
    g.DrawFloorItems();
    EXPECT_EQ(CodeAt(40, 30), (CellCode{3, 0, 0, 1, 0}));
    const uint32_t circle = Rgb(50, 255, 0);
    EXPECT_EQ(Pixel(38 + 20, 38), circle);  // centre (48.5, 38) -> (48, 38), radius 10
    EXPECT_EQ(Pixel(38, 38), circle);
    // Resting: the icon alone.
    g.PicZ.Fill(kWhite);
    item.State = ItemResting;
    g.DrawFloorItems();
    EXPECT_EQ(CountColour(g.PicZ, circle), 0);
    EXPECT_EQ(CountColour(g.PicZ, kWhite), 640L * 480 - 256);
    EXPECT_EQ(CodeAt(55, 45).x, 15);
    // A free slot, and a code of no family: nothing.
    g.PicZ.Fill(kWhite);
    item.Code = 4200;
    g.DrawFloorItems();
    item.Code = 317;
    item.State = ItemFree;
    g.DrawFloorItems();
    EXPECT_EQ(CountColour(g.PicZ, kWhite), 640L * 480);
}

TEST_F(WorldSpritesTest, APictureReplacedAfterItsCellsWereDrawnIsDrawnAsItIsNow) {
    // The cells drawn from a sheet are prepared once and kept; putting
    // another picture in its place must not draw the old one's cells.
    ReplaceBuiltInPicture(PictureControl::PicI, 3, CodedSheet(3, 16, 16, 1, 2, 1));
    Form1& g = *game;
    FloorItem& item = g.FloorItems[0];
    item.State = ItemResting;
    item.Code = 317;
    item.Size = 15;
    item.X = 40;
    item.Y = 30;
    g.FloorItemFirst = 0;
    g.FloorItemLast = 0;
    g.DrawFloorItems();
    EXPECT_EQ(CodeAt(47, 35), (CellCode{3, 0, 0, 1, 7}));
    ReplaceBuiltInPicture(PictureControl::PicI, 3, CodedSheet(9, 16, 16, 1, 2, 1));
    g.DrawFloorItems();
    EXPECT_EQ(CodeAt(47, 35), (CellCode{9, 0, 0, 1, 7}));
}

TEST_F(WorldSpritesTest, WalkRangesOutsideThePoolsAreCut) {
    Form1& g = *game;
    g.MonsterFirst = -5;
    g.MonsterLast = 100000;
    g.HostileShotFirst = -1;
    g.HostileShotLast = 5000;
    g.FloorItemFirst = -3;
    g.FloorItemLast = 1000;
    g.DrawFloorItems();
    g.DrawMonsters();
    g.DrawHostileShots();
    SUCCEED();
}

}  // namespace
}  // namespace vemi::testing
