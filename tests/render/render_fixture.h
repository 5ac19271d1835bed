// A started game with an empty open map, the camera at the origin, and test
// pictures in which every pixel tells which sheet, cell and pixel of the
// cell it came from.
#pragma once
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "platform/core_raster.h"
#include "render/pictures.h"
#include "tests/support/game_fixture.h"

namespace vemi::testing {

inline constexpr uint32_t kWhite = 0xFFFFFF;

// A sheet of columns x rows cells of cellW x cellH. Rows from firstMaskRow
// on are mask rows. On a white surface a masked cell then shows
//   red   = tag | mask row << 6   (tag < 64)
//   green = column | image row << 6   (column < 64)
//   blue  = x inside the cell (up to 255)
// so one pixel tells the sheet, the column, both rows and the cell's left edge.
inline Surface CodedSheet(int tag, int cellW, int cellH, int columns, int rows, int firstMaskRow) {
    Surface s(cellW * columns, cellH * rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            for (int y = 0; y < cellH; ++y)
                for (int x = 0; x < cellW; ++x) {
                    s.At(c * cellW + x, r * cellH + y) = r >= firstMaskRow ? Rgb(r << 6, 0, 0)
                                                                           : Rgb(tag, c | (r << 6), x & 255);
                }
    return s;
}

struct CellCode {
    int tag = -1;
    int column = -1;
    int imageRow = -1;
    int maskRow = -1;
    int x = -1;
    bool operator==(const CellCode&) const = default;
};

inline CellCode Decode(uint32_t pixel) {
    const int r = static_cast<int>(pixel & 255), g = static_cast<int>((pixel >> 8) & 255);
    return CellCode{r & 63, g & 63, g >> 6, r >> 6, static_cast<int>((pixel >> 16) & 255)};
}

inline std::ostream& operator<<(std::ostream& o, const CellCode& c) {
    return o << "{tag " << c.tag << ", column " << c.column << ", image row " << c.imageRow << ", mask row "
             << c.maskRow << ", x " << c.x << "}";
}

inline long CountColour(const Surface& s, uint32_t colour) {
    long n = 0;
    for (uint32_t p : s.Pixels()) n += p == colour;
    return n;
}

class RenderTest : public GameTest {
protected:
    void SetUp() override {
        Start();
        Form1& g = *game;
        g.GameState = Play;
        g.Map = MapGrid();
        g.EdgeGrid = EdgeFlags();
        g.MapWidth[0] = 200;
        g.MapHeight[0] = 200;
        g.ActiveLayer = 0;
        g.CameraX = g.CameraY = g.CameraTargetX = g.CameraTargetY = 0;
        g.FrameCounter = 0;
        g.ExploredMask.Resize(201, 201, 0);
        Creature& p = g.Player;
        p = Creature();
        p.Hp = p.HpMax = 100;
        p.SpMax = 100;
        p.X = 300;
        p.Y = 200;
        p.Width = 14;
        p.Height = 14;
        p.SpriteSize = 16;
        p.SpriteOffsetX = 1;
        p.SpriteOffsetY = 1;
        p.Facing = 1;
        p.SpeciesId = 60;
        p.EyeX = 307;
        p.EyeY = 205;
        g.PicZ.Fill(kWhite);
    }
    void TearDown() override { RestoreBuiltInPictures(); }

    void WhiteBackground() { ReplaceBuiltInPicture(PictureControl::PicH, 4, Surface(32, 32, kWhite)); }
    uint32_t Pixel(int x, int y) const { return game->PicZ.At(x, y); }
    CellCode CodeAt(int x, int y) const { return Decode(Pixel(x, y)); }
};

}  // namespace vemi::testing
