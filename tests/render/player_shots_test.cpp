// The player's shots: the laser beam's caps and body cells, the white
// flash, and every other shot through the shot sprite rule.
#include <gtest/gtest.h>

#include "tests/render/render_fixture.h"

namespace vemi::testing {
namespace {

class PlayerShotsTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        ReplaceBuiltInPicture(PictureControl::Picw, 40, CodedSheet(40, 32, 32, 1, 2, 1));
        ReplaceBuiltInPicture(PictureControl::Picw, 39, CodedSheet(39, 64, 64, 36, 2, 1));
        ReplaceBuiltInPicture(PictureControl::Picw, 2, CodedSheet(2, 16, 16, 3, 2, 1));
    }
    Shot& Add(Long slot, Long behaviour, double x, double y) {
        Shot& s = game->PlayerShots[static_cast<size_t>(slot)];
        s = Shot();
        s.State = ShotActive;
        s.Behaviour = behaviour;
        s.Size = behaviour == 202 ? 32 : 16;
        s.Kind = 2;
        s.LastFrame = 2;
        s.X = x;
        s.Y = y;
        if (game->PlayerShotLast < slot) game->PlayerShotLast = slot;
        return s;
    }
    void SetUpPools() {
        game->PlayerShotFirst = 0;
        game->PlayerShotLast = 0;
    }
};

TEST_F(PlayerShotsTest, BeamCapsAndBodyForGazeZero) {
    SetUpPools();
    game->Player.GazeAngle = 0;
    Add(0, 202, 320, 240);
    game->DrawPlayerShots();
    // Near cap at (320, 224); the far cap at (640, 224) lies off the view.
    EXPECT_EQ(CodeAt(320, 224), (CellCode{40, 0, 0, 1, 0}));
    EXPECT_EQ(Pixel(319, 224), kWhite);
    EXPECT_EQ(Pixel(320, 223), kWhite);
    // Six body sections of column 0 at x = 339, 389, ..., 589, all at y = 208.
    for (int j = 0; j < 6; ++j) EXPECT_EQ(CodeAt(339 + 50 * j, 208), (CellCode{39, 0, 0, 1, 0})) << "section " << j;
    EXPECT_EQ(Pixel(339, 207), kWhite);
    EXPECT_EQ(CodeAt(639, 271).tag, 39);
    EXPECT_EQ(Pixel(338, 208), kWhite);
}

TEST_F(PlayerShotsTest, FarCapShowsPastTheLastSection) {
    SetUpPools();
    Add(0, 202, 100, 240);
    game->DrawPlayerShots();
    // The far cap spans x 420 .. 451; the last section ends at 432.
    EXPECT_EQ(CodeAt(440, 224), (CellCode{40, 0, 0, 1, 20}));
    EXPECT_EQ(Pixel(452, 224), kWhite);
}

TEST_F(PlayerShotsTest, BodyColumnFollowsTheGazeInTenDegreeSteps) {
    struct Case {
        double gaze;
        int column;
    };
    const Case cases[] = {{37.4, 3}, {44.5, 4}, {359.6, 0}, {90, 9}, {270, 9}, {180, 0}, {0, 0}, {175, 17}, {185, 0}};
    for (const Case& c : cases) {
        SetUpPools();
        game->Player.GazeAngle = c.gaze;
        Shot& beam = Add(0, 202, 320, 240);
        beam.Heading = 123;  // the beam ignores the object's own heading
        game->PicZ.Fill(kWhite);
        game->DrawPlayerShots();
        long body = 0, wrong = 0;
        for (uint32_t p : game->PicZ.Pixels()) {
            const CellCode code = Decode(p);
            if (p == kWhite || code.tag != 39) continue;
            ++body;
            wrong += code.column != c.column;
        }
        EXPECT_GT(body, 0) << c.gaze;
        EXPECT_EQ(wrong, 0) << c.gaze;
        EXPECT_EQ(beam.Frame, 0);
    }
}

TEST_F(PlayerShotsTest, GazeNinetyRunsDown) {
    SetUpPools();
    game->Player.GazeAngle = 90;
    Add(0, 202, 320, 240);
    game->DrawPlayerShots();
    // Near cap centred 16 px below the origin, sections every 50 px from
    // y = 258, each one pixel right of the origin's column.
    EXPECT_EQ(CodeAt(304, 240), (CellCode{40, 0, 0, 1, 0}));
    for (int j = 0; j < 4; ++j) EXPECT_EQ(CodeAt(289, 258 + 50 * j), (CellCode{39, 9, 0, 1, 0})) << j;
}

TEST_F(PlayerShotsTest, FlashHidesLowerIndexedShotsOnly) {
    SetUpPools();
    Add(3, 1, 100, 100);
    Add(5, 121, 0, 0);
    Add(7, 1, 200, 100);
    game->DrawPlayerShots();
    EXPECT_EQ(Pixel(100, 100), kWhite);
    EXPECT_EQ(CodeAt(200, 100), (CellCode{2, 0, 0, 1, 0}));
    EXPECT_EQ(CountColour(game->PicZ, kWhite), 640L * 480 - 256);
    // Both sprites animated; the flash object is left alone.
    EXPECT_EQ(game->PlayerShots[3].Frame, 1);
    EXPECT_EQ(game->PlayerShots[7].Frame, 1);
    EXPECT_EQ(game->PlayerShots[5].Frame, 0);
}

TEST_F(PlayerShotsTest, FlashCoversTheWholeView) {
    SetUpPools();
    game->PicZ.Fill(Rgb(1, 2, 3));
    Add(0, 121, 0, 0);
    game->DrawPlayerShots();
    EXPECT_EQ(CountColour(game->PicZ, kWhite), 640L * 480);
}

TEST_F(PlayerShotsTest, InvisibleModeAndFreeSlots) {
    SetUpPools();
    Shot& hidden = Add(0, 1, 100, 100);
    hidden.DrawMode = 2;
    hidden.Frame = 1;
    Shot& freed = Add(1, 1, 150, 100);
    freed.State = ShotFree;
    game->DrawPlayerShots();
    EXPECT_EQ(CountColour(game->PicZ, kWhite), 640L * 480);
    EXPECT_EQ(hidden.Frame, 1);
    EXPECT_EQ(freed.Frame, 0);
}

}  // namespace
}  // namespace vemi::testing
