// The fast paths of the raster operations against plain pixel-by-pixel
// versions of the same rules: prepared sprite cells, tiling, the blend,
// polygon regions with their storage reused, and what a surface knows of
// its top bytes. Placements reach past every edge and through clips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core_raster.h"

namespace vemi::testing {
namespace {

class Random {
public:
    explicit Random(uint32_t seed) : state_(seed) {}
    uint32_t Next() {
        state_ = state_ * 1103515245u + 12345u;
        return state_ >> 8;
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }
    uint32_t Pixel() { return (Next() << 8) ^ Next(); }

private:
    uint32_t state_;
};

bool Visible(const Surface& s, int x, int y) {
    return s.Contains(x, y) && (s.Clip() == nullptr || s.Clip()->Contains(x, y));
}

// The masked sprite rule, pixel by pixel.
void PlainMasked(Surface& dst, int x, int y, int w, int h, const Surface& src, int maskX, int maskY, int imageX,
                 int imageY) {
    Surface out = dst;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            if (!Visible(dst, x + i, y + j) || !src.Contains(maskX + i, maskY + j) ||
                !src.Contains(imageX + i, imageY + j)) {
                continue;
            }
            out.At(x + i, y + j) = (dst.At(x + i, y + j) & src.At(maskX + i, maskY + j)) |
                                   src.At(imageX + i, imageY + j);
        }
    dst = out;
}

// A slanted clip over most of a w x h surface.
Region Slant(int w, int h) {
    const RegionPoint points[4] = {{1, 0}, {w - 1, h / 4}, {w / 2, h}, {0, h - 2}};
    return Region::FromPolygon(points, 4);
}

// A sheet with the image block at (imageX, imageY) and the mask block right
// below it, drawn as a sprite of the given shape. Pixels outside the sprite
// are mostly white over black (the built-in pictures' clear pixels), some
// all ones over black, some any mask over any image.
struct Sheet {
    Surface picture;
    int w, h, imageX, imageY, maskX, maskY;
};

// How the pixels outside the sprite are made: any of the three kinds, or as
// the built-in sheets make them (the sprite's pixels black-masked over
// images with the top bit clear, the others white or all ones over black),
// or all ones over black alone.
enum class Outside { Mixed, AsBuiltIn, AllOnes };

Sheet MakeSheet(Random& rnd, int w, int h, int shape, Outside outside = Outside::Mixed) {
    Sheet s{Surface(w + 5, 2 * h + 3), w, h, rnd.Below(4), rnd.Below(3), 0, 0};
    for (uint32_t& p : s.picture.Pixels()) p = rnd.Pixel();
    s.maskX = s.imageX;
    s.maskY = s.imageY + h;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const int dx = 2 * i - w, dy = 2 * j - h;
            const bool shown = shape == 0   ? dx * dx + dy * dy < w * h / 2  // a disc
                               : shape == 1 ? rnd.Below(6) == 0              // scattered dots
                               : shape == 2 ? i % 11 < 3                     // stripes
                                            : rnd.Below(5) != 0;             // nearly full
            uint32_t mask = 0, image = rnd.Pixel() & 0xFFFFFF;
            if (!shown) {
                const int kind = outside == Outside::AllOnes ? 0 : rnd.Below(12);
                const bool any = kind == 1 && outside == Outside::Mixed;
                mask = kind == 0 ? 0xFFFFFFFFu : any ? rnd.Pixel() : 0x00FFFFFFu;
                image = any ? rnd.Pixel() : 0;
            } else if (rnd.Below(9) == 0) {
                // A top byte in the image; only below its top bit as built in.
                image |= outside == Outside::Mixed ? 0xFF000000u : 0x7F000000u;
            }
            s.picture.At(s.maskX + i, s.maskY + j) = mask;
            s.picture.At(s.imageX + i, s.imageY + j) = image;
        }
    return s;
}

TEST(RasterPathsTest, PreparedSpriteCellsGiveTheMaskedSpritesPixels) {
    // Widths from one pixel to past eight steps, every shape, placed past
    // each edge, clipped or not, on surfaces that know their top bytes
    // clear and ones that hold top bytes.
    Random rnd(2024);
    int drawnFromCells = 0, leftToMaskedBlt = 0;
    for (int w : {1, 3, 8, 13, 16, 24, 31, 32, 40, 64, 71})
        for (int shape = 0; shape < 4; ++shape)
            for (int round = 0; round < 36; ++round) {
                const int h = 1 + rnd.Below(40);
                const Outside outside = round % 3 == 0   ? Outside::Mixed
                                        : round % 3 == 1 ? Outside::AsBuiltIn
                                                         : Outside::AllOnes;
                const Sheet sheet = MakeSheet(rnd, w, h, shape, outside);
                const SpriteCell cell(sheet.picture, w, h, sheet.maskX, sheet.maskY, sheet.imageX, sheet.imageY);
                ASSERT_EQ(cell.Width(), w);
                Surface expected(90, 50), actual(90, 50);
                const bool clearTop = round / 3 % 3 != 0;
                for (size_t i = 0; i < expected.Pixels().size(); ++i) {
                    const uint32_t p = clearTop ? rnd.Pixel() & 0xFFFFFF : rnd.Pixel();
                    expected.Pixels()[i] = p;
                    actual.Pixels()[i] = p;
                }
                if (clearTop) actual.CheckTopBytes();
                ASSERT_EQ(actual.TopBytesClear(), clearTop);
                if (round % 4 == 1) {
                    const Region clip = Slant(90, 50);
                    SelectClip(expected, &clip);
                    SelectClip(actual, &clip);
                }
                const int x = rnd.Below(90 + w + 20) - w - 10;
                const int y = rnd.Below(50 + h + 10) - h - 5;
                PlainMasked(expected, x, y, w, h, sheet.picture, sheet.maskX, sheet.maskY, sheet.imageX, sheet.imageY);
                if (DrawSpriteCell(actual, x, y, cell)) {
                    ++drawnFromCells;
                } else {
                    // Only a surface that holds top bytes may need the plain way.
                    EXPECT_FALSE(clearTop);
                    ++leftToMaskedBlt;
                    MaskedBlt(actual, x, y, w, h, sheet.picture, sheet.maskX, sheet.maskY, sheet.imageX, sheet.imageY);
                }
                ASSERT_EQ(actual.Pixels(), expected.Pixels())
                    << "w " << w << " h " << h << " shape " << shape << " at " << x << "," << y << " round " << round;
                // What the surface knows of its top bytes stays true.
                if (actual.TopBytesClear()) {
                    for (uint32_t p : actual.Pixels()) ASSERT_EQ(p >> 24, 0u) << "round " << round;
                }
            }
    EXPECT_GT(drawnFromCells, 0);
    EXPECT_GT(leftToMaskedBlt, 0);
}

TEST(RasterPathsTest, SpriteCacheKeepsOneCellPerPlaceAndRefusesCellsOutside) {
    Random rnd(7);
    const Sheet sheet = MakeSheet(rnd, 16, 16, 0);
    SpriteCache cache;
    const SpriteCell* a = cache.Cell(sheet.picture, 16, 16, sheet.maskX, sheet.maskY, sheet.imageX, sheet.imageY);
    ASSERT_NE(a, nullptr);
    // Many other cells later, the first is still the same one.
    for (int k = 0; k < 100; ++k) {
        ASSERT_NE(cache.Cell(sheet.picture, 1 + k % 5, 1 + k / 5 % 7, 0, 0, k % 3, k % 4), nullptr);
    }
    EXPECT_EQ(cache.Cell(sheet.picture, 16, 16, sheet.maskX, sheet.maskY, sheet.imageX, sheet.imageY), a);
    EXPECT_NE(cache.Cell(sheet.picture, 16, 15, sheet.maskX, sheet.maskY, sheet.imageX, sheet.imageY), a);
    // A block reaching past the picture, or empty: no cell.
    EXPECT_EQ(cache.Cell(sheet.picture, 16, 16, sheet.maskX, sheet.maskY + 10, sheet.imageX, sheet.imageY), nullptr);
    EXPECT_EQ(cache.Cell(sheet.picture, 16, 16, -1, sheet.maskY, sheet.imageX, sheet.imageY), nullptr);
    EXPECT_EQ(cache.Cell(sheet.picture, 0, 16, 0, 0, 0, 0), nullptr);
    // Cleared, the cache builds the cell again from the picture as it is now.
    Surface changed = sheet.picture;
    changed.Fill(0);
    cache.Clear();
    const SpriteCell* again = cache.Cell(changed, 16, 16, sheet.maskX, sheet.maskY, sheet.imageX, sheet.imageY);
    ASSERT_NE(again, nullptr);
    Surface dst(20, 20, 0x123456);
    ASSERT_TRUE(DrawSpriteCell(dst, 2, 2, *again));
    EXPECT_EQ(dst.At(2, 2), 0u);
}

TEST(RasterPathsTest, SurfacesKnowWhenTheirTopBytesAreClear) {
    Surface s(8, 8, 0x00FFFFFF);
    EXPECT_TRUE(s.TopBytesClear());
    Surface withTop(8, 8, 0xFF000001u);
    EXPECT_FALSE(withTop.TopBytesClear());
    withTop.Fill(5);
    EXPECT_TRUE(withTop.TopBytesClear());
    // Writing through At or Pixels forgets it until looked at again.
    s.At(1, 1) = 7;
    EXPECT_FALSE(s.TopBytesClear());
    s.CheckTopBytes();
    EXPECT_TRUE(s.TopBytesClear());
    s.Pixels()[3] = 0x01000000u;
    s.CheckTopBytes();
    EXPECT_FALSE(s.TopBytesClear());

    // What the operations write keeps it or loses it.
    Surface clean(4, 4, 9), dirty(4, 4, 0xFF000000u);
    struct Case {
        const char* what;
        void (*draw)(Surface&, const Surface&, const Surface&);
        bool staysClear;
    };
    const Case cases[] = {
        {"copy of a clean picture",
         [](Surface& d, const Surface& c, const Surface&) { BitBlt(d, 0, 0, 4, 4, c, 0, 0, RasterOp::Copy); }, true},
        {"copy of a picture with top bytes",
         [](Surface& d, const Surface&, const Surface& t) { BitBlt(d, 0, 0, 4, 4, t, 0, 0, RasterOp::Copy); }, false},
        {"AND with top bytes",
         [](Surface& d, const Surface&, const Surface& t) { BitBlt(d, 0, 0, 4, 4, t, 0, 0, RasterOp::And); }, true},
        {"OR with top bytes",
         [](Surface& d, const Surface&, const Surface& t) { BitBlt(d, 0, 0, 4, 4, t, 0, 0, RasterOp::Or); }, false},
        {"blend of top bytes",
         [](Surface& d, const Surface&, const Surface& t) { AlphaBlend(d, 0, 0, 4, 4, t, 0, 0, 100); }, true},
        {"masked sprite with top bytes",
         [](Surface& d, const Surface&, const Surface& t) { MaskedBlt(d, 0, 0, 2, 2, t, 0, 0, 2, 2); }, false},
        {"colour-keyed copy with top bytes",
         [](Surface& d, const Surface&, const Surface& t) { TransparentBlt(d, 0, 0, 4, 4, t, 0, 0, 0); }, false},
        {"box of a colour", [](Surface& d, const Surface&, const Surface&) { FillBox(d, 0, 0, 2, 2, 0xFFFFFF); }, true},
        {"box of a colour with a top byte",
         [](Surface& d, const Surface&, const Surface&) { FillBox(d, 0, 0, 2, 2, 0x80000000u); }, false},
        {"circle with a top byte",
         [](Surface& d, const Surface&, const Surface&) { DrawCircle(d, 9, 9, 1, 0x80000000u); }, false},
        {"line with a top byte",
         [](Surface& d, const Surface&, const Surface&) { DrawLine(d, 0, 0, 3, 3, 0x80000000u); }, false},
        {"point with a top byte", [](Surface& d, const Surface&, const Surface&) { SetPixel(d, 0, 0, 0x80000000u); },
         false},
        {"clear to a colour with a top byte", [](Surface& d, const Surface&, const Surface&) { Clear(d, 0x80000000u); },
         false},
    };
    for (const Case& c : cases) {
        Surface d(4, 4, 3);
        c.draw(d, clean, dirty);
        EXPECT_EQ(d.TopBytesClear(), c.staysClear) << c.what;
        // Whether it says clear or not, it never says so wrongly.
        if (d.TopBytesClear()) {
            for (uint32_t p : d.Pixels()) EXPECT_EQ(p >> 24, 0u) << c.what;
        }
    }
    // Tiles covering the whole surface from a clean cell make it clear again;
    // covering part of it keeps what it was.
    Surface d(6, 6, 0xFF000000u);
    TileBlt(d, 0, 0, 3, 3, clean, 0, 0, 2, 2);
    EXPECT_FALSE(d.TopBytesClear());
    TileBlt(d, -1, -1, 8, 8, clean, 0, 0, 2, 2);
    EXPECT_TRUE(d.TopBytesClear());
    const Region clip = Region::FromRect(0, 0, 3, 3);
    Surface clipped(6, 6, 0xFF000000u);
    SelectClip(clipped, &clip);
    TileBlt(clipped, 0, 0, 6, 6, clean, 0, 0, 2, 2);
    EXPECT_FALSE(clipped.TopBytesClear());
    // A copy knows what the original knew.
    const Surface copy = d;
    EXPECT_TRUE(copy.TopBytesClear());
}

TEST(RasterPathsTest, TilesAreTheCopiesOfTheCellLaidEdgeToEdge) {
    Random rnd(99);
    Surface tile(7, 6);
    for (uint32_t& p : tile.Pixels()) p = rnd.Pixel() & 0xFFFFFF;
    tile.CheckTopBytes();
    const Region clip = Slant(23, 17);
    for (int round = 0; round < 300; ++round) {
        const int sx = rnd.Below(3), sy = rnd.Below(3);
        const int tw = 1 + rnd.Below(7 - sx), th = 1 + rnd.Below(6 - sy);
        const int x = rnd.Below(40) - 20, y = rnd.Below(30) - 15;
        const int w = rnd.Below(50) - 2, h = rnd.Below(40) - 2;
        Surface expected(23, 17, 0xABCDEF), actual(23, 17, 0xABCDEF);
        if (round % 3 == 0) {
            SelectClip(expected, &clip);
            SelectClip(actual, &clip);
        }
        for (int j = 0; j < h; j += th)
            for (int i = 0; i < w; i += tw) {
                BitBlt(expected, x + i, y + j, std::min(tw, w - i), std::min(th, h - j), tile, sx, sy, RasterOp::Copy);
            }
        TileBlt(actual, x, y, w, h, tile, sx, sy, tw, th);
        ASSERT_EQ(actual.Pixels(), expected.Pixels()) << "round " << round;
    }
    // A cell reaching past the tile draws nothing.
    Surface d(10, 10, 1);
    TileBlt(d, 0, 0, 10, 10, tile, 3, 0, 5, 2);
    TileBlt(d, 0, 0, 10, 10, tile, 0, -1, 2, 2);
    TileBlt(d, 0, 0, 10, 10, tile, 0, 0, 0, 2);
    for (uint32_t p : d.Pixels()) EXPECT_EQ(p, 1u);
    // Onto itself the copies go one after another, as separate copies do.
    Surface self = tile, selfExpected = tile;
    TileBlt(self, 1, 1, 6, 5, self, 0, 0, 2, 2);
    for (int i = 0; i < 6; i += 2)
        for (int j = 0; j < 5; j += 2)
            BitBlt(selfExpected, 1 + i, 1 + j, 2, std::min(2, 5 - j), selfExpected, 0, 0, RasterOp::Copy);
    EXPECT_EQ(self.Pixels(), selfExpected.Pixels());
}

TEST(RasterPathsTest, BlendMatchesTheRuleForEveryAlpha) {
    Random rnd(5);
    Surface src(64, 4), dst(64, 4);
    for (uint32_t& p : src.Pixels()) p = rnd.Pixel();
    for (uint32_t& p : dst.Pixels()) p = rnd.Pixel();
    // The channel extremes too.
    src.At(0, 0) = 0xFFFFFFFFu;
    dst.At(0, 0) = 0;
    src.At(1, 0) = 0;
    dst.At(1, 0) = 0x00FFFFFF;
    const Region clip = Slant(64, 4);
    for (int alpha = -1; alpha <= 256; ++alpha) {
        for (const Region* region : {static_cast<const Region*>(nullptr), &clip}) {
            Surface out = dst;
            SelectClip(out, region);
            AlphaBlend(out, 0, 0, 64, 4, src, 0, 0, alpha);
            const uint32_t a = static_cast<uint32_t>(std::clamp(alpha, 0, 255));
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 64; ++x) {
                    uint32_t expected = dst.At(x, y);
                    if (Visible(out, x, y)) {
                        expected = 0;
                        for (int shift = 0; shift <= 16; shift += 8) {
                            const uint32_t s = (src.At(x, y) >> shift) & 0xFF;
                            const uint32_t d = (dst.At(x, y) >> shift) & 0xFF;
                            expected |= ((a * s + (255 - a) * d + 127) / 255) << shift;
                        }
                    }
                    ASSERT_EQ(out.At(x, y), expected) << "alpha " << alpha << " at " << x << "," << y;
                }
        }
    }
    // Onto itself, shifted: each pixel blends what is there when it comes.
    Surface self = src, plain = src;
    AlphaBlend(self, 1, 0, 63, 4, self, 0, 0, 77);
    for (int y = 0; y < 4; ++y)
        for (int x = 1; x < 64; ++x) {
            Surface one(1, 1, plain.At(x, y)), from(1, 1, plain.At(x - 1, y));
            AlphaBlend(one, 0, 0, 1, 1, from, 0, 0, 77);
            plain.At(x, y) = one.At(0, 0);
        }
    EXPECT_EQ(self.Pixels(), plain.Pixels());
}

TEST(RasterPathsTest, BlendMatchesTheRuleForEveryPairOfChannelValues) {
    // Every source value against every value underneath, in each channel
    // (the other two channels and the top byte vary), rows long enough for
    // the vector steps and their tails.
    Surface src(256, 256), dst(256, 256);
    Random rnd(77);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const uint32_t noise = rnd.Pixel();
            const int shift = 8 * ((x + y) % 3);
            const uint32_t keep = ~(0xFFu << shift);
            src.At(x, y) = (noise & keep) | static_cast<uint32_t>(x) << shift;
            dst.At(x, y) = (rnd.Pixel() & keep) | static_cast<uint32_t>(y) << shift;
        }
    for (int alpha : {0, 1, 2, 127, 128, 200, 201, 227, 254, 255}) {
        Surface out = dst;
        AlphaBlend(out, 0, 0, 256, 256, src, 0, 0, alpha);
        const uint32_t a = static_cast<uint32_t>(alpha);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                uint32_t expected = 0;
                for (int shift = 0; shift <= 16; shift += 8) {
                    const uint32_t s = (src.At(x, y) >> shift) & 0xFF;
                    const uint32_t d = (dst.At(x, y) >> shift) & 0xFF;
                    expected |= ((a * s + (255 - a) * d + 127) / 255) << shift;
                }
                ASSERT_EQ(out.At(x, y), expected) << "alpha " << alpha << " at " << x << "," << y;
            }
    }
}

// Pixels whose centre the polygon winds round, by counting crossings.
std::vector<std::pair<int, int>> PlainPolygon(const std::vector<RegionPoint>& p, int lo, int hi) {
    std::vector<std::pair<int, int>> out;
    for (int y = lo; y < hi; ++y)
        for (int x = lo; x < hi; ++x) {
            const double cx = x + 0.5, cy = y + 0.5;
            int winding = 0;
            for (size_t i = 0; i < p.size(); ++i) {
                const RegionPoint& a = p[i];
                const RegionPoint& b = p[(i + 1) % p.size()];
                if (a.y == b.y) continue;
                const double ylo = std::min(a.y, b.y), yhi = std::max(a.y, b.y);
                if (cy < ylo || cy >= yhi) continue;
                const double at = a.x + (cy - a.y) * (b.x - a.x) / (b.y - a.y);
                if (at <= cx) winding += b.y > a.y ? 1 : -1;
            }
            if (p.size() >= 3 && winding != 0) out.emplace_back(x, y);
        }
    return out;
}

std::vector<std::pair<int, int>> RegionPixelList(const Region& r, int lo, int hi) {
    std::vector<std::pair<int, int>> out;
    for (int y = lo; y < hi; ++y)
        for (int x = lo; x < hi; ++x)
            if (r.Contains(x, y)) out.emplace_back(x, y);
    return out;
}

TEST(RasterPathsTest, PolygonsAgreeWithCountingCrossingsAtEachCentre) {
    // Tall polygons (rows are worked in bands), self-crossing ones, many
    // points: the spans cover exactly the pixels whose centre they wind.
    Random rnd(31);
    for (int round = 0; round < 60; ++round) {
        std::vector<RegionPoint> points(3 + static_cast<size_t>(rnd.Below(9)));
        for (RegionPoint& p : points) p = {rnd.Below(150) - 10, rnd.Below(150) - 10};
        const Region r = Region::FromPolygon(points);
        ASSERT_EQ(RegionPixelList(r, -12, 142), PlainPolygon(points, -12, 142)) << "round " << round;
    }
}

TEST(RasterPathsTest, RegionsAreEqualHoweverTheirStorageWasBuilt) {
    // A comb with many spans on its rows, added to a region that grows
    // upwards and downwards, then emptied and built again in the other
    // order: the same pixels, the same rows.
    std::vector<RegionPoint> comb = {{0, 100}};
    for (int k = 0; k < 20; ++k) {
        comb.push_back({4 * k + 1, 0});
        comb.push_back({4 * k + 3, 100});
    }
    const std::vector<RegionPoint> above = {{10, -50}, {60, -50}, {60, 10}, {10, 10}};
    const std::vector<RegionPoint> below = {{-5, 90}, {200, 90}, {200, 180}};
    Region forwards;
    forwards.AddPolygon(above.data(), above.size());
    forwards.AddPolygon(comb.data(), comb.size());
    forwards.AddPolygon(below.data(), below.size());
    Region reused = forwards;
    reused.Clear();
    EXPECT_TRUE(reused.Empty());
    EXPECT_EQ(reused, Region());
    reused.AddPolygon(below.data(), below.size());
    reused.AddPolygon(comb.data(), comb.size());
    reused.AddPolygon(above.data(), above.size());
    EXPECT_EQ(reused, forwards);
    Region united = Region::FromPolygon(comb);
    ASSERT_TRUE(Region::Union(united, Region::FromPolygon(above), united));
    ASSERT_TRUE(Region::Union(Region::FromPolygon(below), united, united));
    EXPECT_EQ(united, forwards);
    EXPECT_EQ(forwards.Top(), -50);
    EXPECT_EQ(forwards.Bottom(), 180);
    EXPECT_EQ(forwards.Row(50).size(), 20u);
    EXPECT_TRUE(forwards.Row(500).empty());
    // A region united with itself is itself.
    Region self = forwards;
    ASSERT_TRUE(Region::Union(self, self, self));
    EXPECT_EQ(self, forwards);
}

TEST(RasterPathsTest, ClipsSelectedAgainReuseTheirStorageWithoutTouchingCopies) {
    const Region left = Region::FromRect(0, 0, 2, 4);
    const Region right = Region::FromRect(2, 0, 4, 4);
    Surface white(4, 4, 0xFFFFFF);
    Surface s(4, 4, 0);
    SelectClip(s, &left);
    const Surface copy = s;  // shares the clip
    SelectClip(s, &right);
    Surface copyDrawn = copy;
    BitBlt(copyDrawn, 0, 0, 4, 4, white, 0, 0, RasterOp::Copy);
    EXPECT_EQ(copyDrawn.At(0, 0), 0xFFFFFFu);
    EXPECT_EQ(copyDrawn.At(3, 0), 0u);
    // A region handed over takes the place of the clip.
    Region handed = Region::FromRect(1, 1, 3, 3);
    SelectClip(s, std::move(handed));
    ASSERT_NE(s.Clip(), nullptr);
    EXPECT_EQ(*s.Clip(), Region::FromRect(1, 1, 3, 3));
    // With no clip selected a copy has none either.
    SelectClip(s, nullptr);
    EXPECT_EQ(s.Clip(), nullptr);
    const Surface unclipped = s;
    EXPECT_EQ(unclipped.Clip(), nullptr);
    SelectClip(s, &left);
    EXPECT_EQ(*s.Clip(), left);
}

}  // namespace
}  // namespace vemi::testing
