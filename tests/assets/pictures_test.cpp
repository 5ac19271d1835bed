// The built-in pictures against the tables and drawing rules that use them.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "render/pictures.h"
#include "tests/support/game_fixture.h"

namespace vemi::testing {
namespace {

constexpr uint32_t kWhite = 0xFFFFFF;

// Counts image pixels that are not black inside a rectangle.
int Painted(const Surface& s, int x0, int y0, int w, int h) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            if (s.Contains(x, y) && s.At(x, y) != 0) ++n;
    return n;
}

// A masked sheet: image block on top, mask block of the same size below; the
// mask is white exactly where the image is black.
void ExpectMaskMatchesImage(const Surface& s, const std::string& what) {
    ASSERT_GT(s.Height(), 0) << what;
    ASSERT_EQ(s.Height() % 2, 0) << what;
    const int h = s.Height() / 2;
    int bad = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < s.Width(); ++x) {
            const uint32_t image = s.At(x, y), mask = s.At(x, y + h);
            if ((mask != kWhite && mask != 0) || ((image == 0) != (mask == kWhite))) ++bad;
        }
    EXPECT_EQ(bad, 0) << what << ": mask pixels that do not match the image";
    EXPECT_GT(Painted(s, 0, 0, s.Width(), h), 0) << what << ": empty image";
}

class PicturesTest : public GameTest {};

TEST_F(PicturesTest, SpeciesSheetsFollowTheSpeciesTable) {
    game->BuildGameTables();
    EXPECT_EQ(BuiltInPictureCount(PictureControl::PicC), kSpeciesFilled);
    for (int id = 0; id < kSpeciesFilled; ++id) {
        SCOPED_TRACE("species " + std::to_string(id));
        const Species& sp = game->SpeciesTable[static_cast<size_t>(id)];
        const Surface& sheet = BuiltInPicture(PictureControl::PicC, id);
        const int size = sp.SpriteSize;
        const int cols = std::max({sp.AnimLastFrame, sp.RowRise, sp.RowFall, sp.RowAttackGround, sp.RowAttackAir}) + 1;
        const int imageRows = sp.Directional == 1 ? 2 : 1;
        ASSERT_GT(size, 0);
        EXPECT_EQ(sheet.Width(), size * cols);
        EXPECT_EQ(sheet.Height(), size * imageRows * 2);
        ExpectMaskMatchesImage(sheet, "PicC " + std::to_string(id));
        // Every pose of every facing shows the creature where its hit box is
        // (the renderer puts the cell at the box minus the sprite offset).
        for (int row = 0; row < imageRows; ++row)
            for (int c = 0; c < cols; ++c) {
                const int inBox = Painted(sheet, c * size + sp.SpriteOffsetX, row * size + sp.SpriteOffsetY, sp.Width,
                                          sp.Height);
                EXPECT_GT(inBox, sp.Width * sp.Height / 5) << "column " << c << " row " << row;
            }
        // Poses differ from one another: no two walking frames are identical.
        if (sp.AnimLastFrame >= 1) {
            bool differ = false;
            for (int y = 0; y < size && !differ; ++y)
                for (int x = 0; x < size && !differ; ++x) differ = sheet.At(x, y) != sheet.At(size + x, y);
            EXPECT_TRUE(differ) << "walking frames 0 and 1 are the same picture";
        }
    }
    // The examples the renderer is written against.
    EXPECT_EQ(BuiltInPicture(PictureControl::PicC, 1).Width(), 80);
    EXPECT_EQ(BuiltInPicture(PictureControl::PicC, 1).Height(), 32);
    EXPECT_EQ(BuiltInPicture(PictureControl::PicC, 2).Width(), 224);
    EXPECT_EQ(BuiltInPicture(PictureControl::PicC, 2).Height(), 128);
}

TEST_F(PicturesTest, FacingRowsAreMirrorImages) {
    game->BuildGameTables();
    for (int id = 0; id < kSpeciesFilled; ++id) {
        const Species& sp = game->SpeciesTable[static_cast<size_t>(id)];
        if (sp.Directional != 1) continue;
        const Surface& sheet = BuiltInPicture(PictureControl::PicC, id);
        const int s = sp.SpriteSize;
        // The mirrored cell is shifted so the hit box stays at the sprite offset.
        const int shift = 2 * sp.SpriteOffsetX + sp.Width - s;
        int mismatches = 0;
        for (int y = 0; y < s; ++y)
            for (int x = 0; x < s; ++x) {
                const int mx = s - 1 - x + shift;
                if (mx < 0 || mx >= s) continue;
                if (sheet.At(x, y) != sheet.At(mx, s + y)) ++mismatches;
            }
        EXPECT_EQ(mismatches, 0) << "species " << id;
    }
}

// Shot kinds by the size, draw mode and last frame their spawners give.
struct ShotLayout {
    int kind, size, columns, imageRows;
};
const ShotLayout kShots[] = {
    {0, 16, 3, 1},  {1, 8, 1, 1},   {2, 16, 3, 2},  {3, 16, 3, 1},   {4, 8, 1, 1},    {5, 16, 3, 1},   {6, 32, 3, 1},
    {7, 16, 3, 1},  {8, 16, 36, 1}, {9, 64, 1, 1},  {10, 32, 36, 1}, {11, 8, 3, 1},   {12, 16, 3, 1},  {13, 32, 3, 1},
    {14, 32, 1, 1}, {15, 16, 1, 1}, {16, 8, 1, 1},  {17, 16, 36, 1}, {18, 16, 3, 2},  {19, 16, 36, 1}, {20, 16, 3, 1},
    {21, 32, 3, 1}, {22, 16, 3, 1}, {23, 16, 3, 1}, {24, 32, 3, 1},  {25, 16, 3, 1},  {26, 8, 1, 1},   {27, 64, 1, 1},
    {28, 8, 1, 1},  {29, 16, 1, 1}, {30, 16, 1, 1}, {31, 16, 1, 1},  {32, 16, 1, 1},  {33, 16, 1, 1},  {34, 16, 1, 1},
    {35, 16, 1, 1}, {36, 16, 1, 1}, {37, 16, 1, 1}, {38, 8, 1, 1},   {39, 64, 36, 1}, {40, 32, 1, 1},
};

TEST(Pictures, ShotSheetsHaveTheirSpawnersLayout) {
    EXPECT_EQ(BuiltInPictureCount(PictureControl::Picw), 41);
    for (const ShotLayout& l : kShots) {
        SCOPED_TRACE("Picw " + std::to_string(l.kind));
        const Surface& s = BuiltInPicture(PictureControl::Picw, l.kind);
        EXPECT_EQ(s.Width(), l.size * l.columns);
        EXPECT_EQ(s.Height(), l.size * l.imageRows * 2);
        ExpectMaskMatchesImage(s, "Picw " + std::to_string(l.kind));
        for (int c = 0; c < l.columns; ++c)
            for (int r = 0; r < l.imageRows; ++r)
                EXPECT_GT(Painted(s, c * l.size, r * l.size, l.size, l.size), 0) << "empty cell " << c << "," << r;
    }
    // The beam and the examples the renderer is written against.
    EXPECT_EQ(BuiltInPicture(PictureControl::Picw, 39).Width(), 2304);
    EXPECT_EQ(BuiltInPicture(PictureControl::Picw, 39).Height(), 128);
    EXPECT_EQ(BuiltInPicture(PictureControl::Picw, 10).Width(), 1152);
    EXPECT_EQ(BuiltInPicture(PictureControl::Picw, 2).Width(), 48);
    EXPECT_EQ(BuiltInPicture(PictureControl::Picw, 2).Height(), 64);
    EXPECT_EQ(BuiltInPicture(PictureControl::Picw, 1).Width(), 8);
    EXPECT_EQ(BuiltInPicture(PictureControl::Picw, 1).Height(), 16);
}

TEST(Pictures, RotatedShotsTurnWithTheirColumn) {
    // Column k of a rotated sheet shows the heading 10 k degrees: the cell at
    // 180 degrees is the cell at 0 turned half round.
    for (int kind : {8, 10, 17, 19}) {
        const Surface& s = BuiltInPicture(PictureControl::Picw, kind);
        const int n = s.Height() / 2;
        int painted = 0, matching = 0;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                if (s.At(x, y) == 0) continue;
                ++painted;
                if (s.At(18 * n + (n - 1 - x), n - 1 - y) != 0) ++matching;
            }
        EXPECT_GT(matching * 10, painted * 8) << "Picw " << kind;
    }
}

TEST(Pictures, IconsStatusMarksAndMedals) {
    EXPECT_EQ(BuiltInPictureCount(PictureControl::PicI), 7);
    for (int f = 0; f <= 6; ++f) {
        const Surface& s = BuiltInPicture(PictureControl::PicI, f);
        EXPECT_EQ(s.Width(), 16);
        EXPECT_EQ(s.Height(), 32);
        ExpectMaskMatchesImage(s, "PicI " + std::to_string(f));
    }
    EXPECT_EQ(BuiltInPictureCount(PictureControl::PicState), 19);
    for (int k = 0; k <= 18; ++k) {
        const Surface& s = BuiltInPicture(PictureControl::PicState, k);
        EXPECT_EQ(s.Width(), 16);
        EXPECT_EQ(s.Height(), 32);
        ExpectMaskMatchesImage(s, "PicState " + std::to_string(k));
    }
    // The mark is drawn as its top-left 8 x 8: nothing of it lies outside.
    const Surface& mark = BuiltInPicture(PictureControl::PicState, 15);
    EXPECT_EQ(Painted(mark, 0, 0, 16, 16), Painted(mark, 0, 0, 8, 8));
}

TEST(Pictures, TilesDarknessAndTitle) {
    const Surface& wall = BuiltInPicture(PictureControl::PicH, 6);
    EXPECT_EQ(wall.Width(), 16);
    EXPECT_EQ(wall.Height(), 16);
    const Surface& back = BuiltInPicture(PictureControl::PicH, 4);
    EXPECT_GE(back.Width(), 32);
    EXPECT_GE(back.Height(), 32);
    for (int k : {0, 1}) {
        const Surface& t = BuiltInPicture(PictureControl::PicH, k);
        EXPECT_EQ(t.Width(), 48);
        EXPECT_EQ(t.Height(), 32);
        ExpectMaskMatchesImage(t, "PicH " + std::to_string(k));
    }
    // The darkness: RGB(70, 130, 170) x max(0, 1 - r / 320) round the centre.
    const Surface& dark = BuiltInPicture(PictureControl::PicH, 5);
    ASSERT_EQ(dark.Width(), 640);
    ASSERT_EQ(dark.Height(), 480);
    EXPECT_EQ(dark.At(320, 240), Rgb(70, 130, 170));
    EXPECT_EQ(dark.At(480, 240), Rgb(35, 65, 85));
    EXPECT_EQ(dark.At(0, 0), 0u);
    EXPECT_EQ(dark.At(639, 479), 0u);
    EXPECT_EQ(dark.At(320, 0), Rgb(18, 32, 42));  // r = 240: halves round to even
    const Surface& title = BuiltInPicture(PictureControl::PicH, 7);
    EXPECT_EQ(title.Width(), 640);
    EXPECT_EQ(title.Height(), 480);
    std::set<uint32_t> colours(title.Pixels().begin(), title.Pixels().end());
    EXPECT_GT(colours.size(), 50u);
    EXPECT_TRUE(BuiltInPicture(PictureControl::PicH, 2).Width() == 0);
}

TEST(Pictures, DigitPicturesHoldEveryDigitAndSize) {
    const uint32_t colours[5] = {Rgb(255, 60, 50), Rgb(255, 255, 255), Rgb(0, 180, 255), Rgb(0, 255, 180),
                                 Rgb(250, 180, 50)};
    for (int f = 0; f < 5; ++f) {
        const Surface& s = BuiltInPicture(PictureControl::PicFont, f);
        ASSERT_EQ(s.Width(), 252);
        ASSERT_EQ(s.Height(), 288);
        bool ownColour = false;
        for (uint32_t p : s.Pixels()) ownColour = ownColour || p == colours[f];
        EXPECT_TRUE(ownColour) << "PicFont " << f;
        for (int size = 10; size <= 20; ++size)
            for (int d = 0; d < 10; ++d) {
                const int x = d * 25 + 1, y = (size - 10) * 25 + 2;
                EXPECT_GT(Painted(s, x, y, 25, 25), size) << "font " << f << " size " << size << " digit " << d;
                // The digit stays inside its cell, so neighbours never bleed in.
                EXPECT_EQ(Painted(s, x, y, 25, 25), Painted(s, x + 1, y + 1, 23, 23));
            }
    }
}

TEST(Pictures, UnknownIndexesGiveEmptyPictures) {
    EXPECT_EQ(BuiltInPicture(PictureControl::PicC, 65).Width(), 0);
    EXPECT_EQ(BuiltInPicture(PictureControl::PicC, -1).Width(), 0);
    EXPECT_EQ(BuiltInPicture(PictureControl::Picw, 41).Height(), 0);
}

}  // namespace
}  // namespace vemi::testing
