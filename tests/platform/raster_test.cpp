/*
 * Tests the raster operations against small hand-worked results: truth tables for block transfers,
 * the masked sprite built from an AND then an OR, rounded alpha blending, colour keys, polygon
 * regions under the non-zero winding rule, region unions, clips, and the line, box and circle
 * primitives. Helpers turn a surface or a region into an ordered set of pixel coordinates, so most
 * tests compare whole sets rather than single values. Clipping tests select a region on a surface
 * and check that only pixels inside it change. Placements reach past every edge of both the source
 * and the destination.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "platform/core_raster.h"

namespace vemi::testing {
namespace {

using Pixels = std::set<std::pair<int, int>>;

// Pixels of s that differ from fill.
Pixels Changed(const Surface& s, uint32_t fill = 0) {
    // Collects every pixel not equal to fill in a std::set, so the result does not depend on scan
    // order and compares directly with RectPixels or RegionPixels.
    Pixels out;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            if (s.At(x, y) != fill) out.insert({x, y});
    return out;
}

// Half-open on both axes: RectPixels(2, 3, 6, 5) gives x 2..5 and y 3..4, eight pixels, the same
// cover Region::FromRect is expected to give.
Pixels RectPixels(int l, int t, int r, int b) {  // [l, r) x [t, b)
    Pixels out;
    for (int y = t; y < b; ++y)
        for (int x = l; x < r; ++x) out.insert({x, y});
    return out;
}

// Samples Contains over the square [lo, hi) on both axes, so callers must pick bounds that enclose
// the region; anything outside the square is ignored.
Pixels RegionPixels(const Region& r, int lo, int hi) {
    Pixels out;
    for (int y = lo; y < hi; ++y)
        for (int x = lo; x < hi; ++x)
            if (r.Contains(x, y)) out.insert({x, y});
    return out;
}

TEST(RasterTest, BlockTransferTruthTables) {
    // The fourth pair checks each channel separately: 0x0F00FF AND 0x123456 keeps 0x02 in red,
    // 0x00 in green and 0x56 in blue, giving 0x020056, and OR gives 0x1F34FF.
    const uint32_t src[4] = {0x000000, 0xFFFFFF, 0xF0F0F0, 0x0F00FF};
    const uint32_t dst[4] = {0xFFFFFF, 0x000000, 0xFF00FF, 0x123456};
    struct Case {
        RasterOp op;
        uint32_t expected[4];
    };
    const Case cases[] = {
        {RasterOp::Copy, {0x000000, 0xFFFFFF, 0xF0F0F0, 0x0F00FF}},
        {RasterOp::And, {0x000000, 0x000000, 0xF000F0, 0x020056}},
        {RasterOp::Or, {0xFFFFFF, 0xFFFFFF, 0xFFF0FF, 0x1F34FF}},
    };
    for (const Case& c : cases) {
        // Fresh one-row surfaces for each case, so every operator starts from the same destination
        // instead of the previous case's result.
        Surface s(4, 1), d(4, 1);
        for (int i = 0; i < 4; ++i) {
            s.At(i, 0) = src[i];
            d.At(i, 0) = dst[i];
        }
        BitBlt(d, 0, 0, 4, 1, s, 0, 0, c.op);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(d.At(i, 0), c.expected[i]) << static_cast<int>(c.op) << " " << i;
    }
}

TEST(RasterTest, MaskedSpriteShowsBackgroundWhereTheMaskIsWhite) {
    // Image black / mask white = background; image colour / mask black = sprite.
    Surface bg(2, 1), mask(2, 1), image(2, 1);
    bg.At(0, 0) = Rgb(1, 2, 3);
    bg.At(1, 0) = Rgb(4, 5, 6);
    mask.At(0, 0) = 0xFFFFFF;
    mask.At(1, 0) = 0;
    image.At(0, 0) = 0;
    image.At(1, 0) = Rgb(200, 100, 50);
    // The AND must come first: it zeroes the destination where the mask is black, so the following
    // OR shows the image there instead of mixing it with the background.
    BitBlt(bg, 0, 0, 2, 1, mask, 0, 0, RasterOp::And);
    BitBlt(bg, 0, 0, 2, 1, image, 0, 0, RasterOp::Or);
    EXPECT_EQ(bg.At(0, 0), Rgb(1, 2, 3));
    EXPECT_EQ(bg.At(1, 0), Rgb(200, 100, 50));
}

TEST(RasterTest, MaskedBltGivesTheSamePixelsAsAndThenOr) {
    // Every placement, partly or wholly outside either picture, with the
    // mask and image blocks clipped alike or differently, unclipped and
    // through a slanted clip; also the sheet drawn onto itself.
    Surface sheet(9, 8);
    // A linear congruential sequence fills both pictures with arbitrary 32-bit values, top bytes
    // included, so the comparison also covers bits above the colour channels.
    uint32_t seed = 12345;
    for (uint32_t& p : sheet.Pixels()) {
        seed = seed * 1103515245u + 12345u;
        p = seed;
    }
    Surface background(7, 6);
    for (uint32_t& p : background.Pixels()) {
        seed = seed * 1103515245u + 12345u;
        p = seed;
    }
    const RegionPoint slant[3] = {{1, 0}, {7, 2}, {0, 6}};
    const Region clip = Region::FromPolygon(slant, 3);
    struct Source {
        int maskX, maskY, imageX, imageY;
    };
    // Mask and image origins: stacked blocks, blocks clipped differently (mask at x -2, image at y
    // -1), a mask at x 20 wholly outside the 9-pixel-wide sheet, and mask and image at the same
    // place.
    const Source sources[] = {{0, 4, 0, 0}, {3, 4, 3, 0}, {-2, 5, 6, -1}, {5, 0, 0, 5}, {20, 0, 0, 0}, {0, 0, 0, 0}};
    const int offsets[] = {-9, -3, -1, 0, 2, 5, 8};
    const int sizes[] = {0, 1, 3, 4, 12};
    for (const Region* region : {static_cast<const Region*>(nullptr), &clip})
        for (const Source& s : sources)
            for (int x : offsets)
                for (int w : sizes) {
                    // Height follows width and y follows x, so w 12 gives h 7 and x -9 gives y -4
                    // under integer division; the loop stays four deep while still reaching past
                    // each edge.
                    const int y = x / 2, h = w / 2 + 1;
                    Surface once = background, twice = background;
                    SelectClip(once, region);
                    SelectClip(twice, region);
                    MaskedBlt(once, x, y, w, h, sheet, s.maskX, s.maskY, s.imageX, s.imageY);
                    BitBlt(twice, x, y, w, h, sheet, s.maskX, s.maskY, RasterOp::And);
                    BitBlt(twice, x, y, w, h, sheet, s.imageX, s.imageY, RasterOp::Or);
                    ASSERT_EQ(once.Pixels(), twice.Pixels())
                        << (region != nullptr) << " " << s.maskX << " " << s.imageX << " " << x << " " << w;
                    // Onto the sheet itself the image must see what the mask wrote.
                    Surface self = sheet, selfTwice = sheet;
                    SelectClip(self, region);
                    SelectClip(selfTwice, region);
                    // Source and destination are one surface here, so the expected result runs the
                    // two BitBlts in sequence: where the blocks overlap, the OR reads pixels the
                    // AND has already changed.
                    MaskedBlt(self, x, y, w, h, self, s.maskX, s.maskY, s.imageX, s.imageY);
                    BitBlt(selfTwice, x, y, w, h, selfTwice, s.maskX, s.maskY, RasterOp::And);
                    BitBlt(selfTwice, x, y, w, h, selfTwice, s.imageX, s.imageY, RasterOp::Or);
                    ASSERT_EQ(self.Pixels(), selfTwice.Pixels())
                        << (region != nullptr) << " " << s.maskX << " " << s.imageX << " " << x << " " << w;
                }
}

TEST(RasterTest, AlphaBlendRoundsEachChannelToNearest) {
    struct Case {
        int alpha;
        uint32_t src, dst, expected;
    };
    // new = (alpha * src + (255 - alpha) * old) / 255
    const Case cases[] = {
        {200, Rgb(70, 130, 170), Rgb(255, 255, 255), Rgb(110, 157, 188)},  // 109.90, 156.96, 188.33
        {254, Rgb(10, 20, 30), Rgb(250, 0, 128), Rgb(11, 20, 30)},         // 10.94, 19.92, 30.38
        {1, Rgb(255, 255, 255), Rgb(0, 100, 3), Rgb(1, 101, 4)},           // 1.00, 100.61, 3.99
        {255, Rgb(9, 8, 7), Rgb(1, 2, 3), Rgb(9, 8, 7)},
        {0, Rgb(9, 8, 7), Rgb(1, 2, 3), Rgb(1, 2, 3)},
    };
    // Each case blends only its own column as a 1x1 block; for the first, red is (200*70 + 55*255)
    // / 255 = 109.90, which must round up to 110 where truncation would give 109.
    Surface s(5, 1), d(5, 1);
    for (int i = 0; i < 5; ++i) {
        s.At(i, 0) = cases[i].src;
        d.At(i, 0) = cases[i].dst;
        AlphaBlend(d, i, 0, 1, 1, s, i, 0, cases[i].alpha);
        EXPECT_EQ(d.At(i, 0), cases[i].expected) << cases[i].alpha;
    }
}

TEST(RasterTest, ColourKeySkipsExactlyBlack) {
    Surface s(4, 1), d(4, 1, Rgb(9, 9, 9));
    s.At(0, 0) = 0;
    // Channels one unit away from the key still draw, so the key comparison is exact rather than a
    // near-black threshold.
    s.At(1, 0) = Rgb(1, 0, 0);
    s.At(2, 0) = Rgb(0, 0, 1);
    s.At(3, 0) = 0xFFFFFF;
    TransparentBlt(d, 0, 0, 4, 1, s, 0, 0, 0);
    EXPECT_EQ(d.At(0, 0), Rgb(9, 9, 9));
    EXPECT_EQ(d.At(1, 0), Rgb(1, 0, 0));
    EXPECT_EQ(d.At(2, 0), Rgb(0, 0, 1));
    EXPECT_EQ(d.At(3, 0), 0xFFFFFFu);
    // Another key (pure red) is skipped the same way.
    s.At(0, 0) = Rgb(255, 0, 0);
    Surface d2(4, 1, 7);
    // The last argument is the key; with pure red as key the red pixel at column 0 is skipped and
    // d2 keeps 7 there.
    TransparentBlt(d2, 0, 0, 4, 1, s, 0, 0, Rgb(255, 0, 0));
    EXPECT_EQ(d2.At(0, 0), 7u);
}

TEST(RasterTest, PolygonsCoverPixelCentresWithTheWindingRule) {
    // A rectangle covers [left, right) x [top, bottom), whichever way it winds.
    EXPECT_EQ(RegionPixels(Region::FromRect(2, 3, 6, 5), -2, 12), RectPixels(2, 3, 6, 5));
    // The same rectangle listed in the opposite direction winds the other way; the non-zero rule
    // treats both directions as inside.
    const RegionPoint backwards[4] = {{2, 3}, {2, 5}, {6, 5}, {6, 3}};
    EXPECT_EQ(RegionPixels(Region::FromPolygon(backwards, 4), -2, 12), RectPixels(2, 3, 6, 5));
    // Degenerate polygons are empty.
    const RegionPoint two[2] = {{0, 0}, {9, 9}};
    EXPECT_TRUE(Region::FromPolygon(two, 2).Empty());
    // A rectangle whose left equals its right has zero width and covers nothing.
    EXPECT_TRUE(Region::FromRect(4, 4, 4, 9).Empty());
    // The triangle (0,0), (1,1), (1,0) covers at most the top-left pixel
    // (its centre lies on the left edge, which counts as inside).
    const RegionPoint tiny[3] = {{0, 0}, {1, 1}, {1, 0}};
    EXPECT_EQ(RegionPixels(Region::FromPolygon(tiny, 3), -2, 4), (Pixels{{0, 0}}));
    // A square wound twice over part of itself stays filled (non-zero), where
    // the even-odd rule would leave a hole.
    const RegionPoint twice[8] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {5, 0}, {5, 10}, {0, 10}};
    EXPECT_EQ(RegionPixels(Region::FromPolygon(twice, 8), -2, 14), RectPixels(0, 0, 10, 10));
    // A pentagram: its centre is wound twice and still inside.
    const RegionPoint star[5] = {{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}};
    const Region s = Region::FromPolygon(star, 5);
    EXPECT_TRUE(s.Contains(50, 50));
    EXPECT_TRUE(s.Contains(50, 10));
    EXPECT_FALSE(s.Contains(5, 80));
    // A triangle: the half-open rule samples centres at x + 0.5.
    const RegionPoint tri[3] = {{0, 0}, {4, 4}, {0, 4}};
    // On row y the centre line y + 0.5 meets the slanted edge at x = y + 0.5, so centres left of
    // it are inside and the centre lying on that right-hand edge is not; row 0 is empty and row 3
    // holds three pixels.
    const Pixels expected = {{0, 1}, {0, 2}, {1, 2}, {0, 3}, {1, 3}, {2, 3}};
    EXPECT_EQ(RegionPixels(Region::FromPolygon(tri, 3), -2, 8), expected);
}

TEST(RasterTest, UnionCoversBothAndIsExact) {
    const Region a = Region::FromRect(0, 0, 4, 4);
    const Region b = Region::FromRect(2, 2, 7, 5);
    Region u;
    // Union reports success as a bool; the expected set holds 16 + 15 pixels with the 4 shared
    // ones counted once, 27 in all.
    ASSERT_TRUE(Region::Union(a, b, u));
    Pixels expected = RectPixels(0, 0, 4, 4);
    const Pixels more = RectPixels(2, 2, 7, 5);
    expected.insert(more.begin(), more.end());
    EXPECT_EQ(RegionPixels(u, -2, 10), expected);
    // Touching spans merge into one; the result may alias an argument.
    Region acc = Region::FromRect(0, 0, 3, 1);
    // Spans [0,3) and [3,6) share the boundary 3, so they must merge into the single span {0, 6};
    // acc is both an input and the output.
    ASSERT_TRUE(Region::Union(acc, Region::FromRect(3, 0, 6, 1), acc));
    EXPECT_EQ(acc.Row(0).size(), 1u);
    EXPECT_EQ(acc.Row(0)[0], (Region::Span{0, 6}));
    Region e;
    // Union with an empty region gives a region equal to the other input.
    ASSERT_TRUE(Region::Union(Region(), b, e));
    EXPECT_EQ(e, b);
}

TEST(RasterTest, AddingPolygonsGivesTheUnionOfTheirRegions) {
    // Polygons in every relation to what is there already: first into an
    // empty region, then overlapping, touching, above, below, between,
    // degenerate and self-crossing.
    const std::vector<std::vector<RegionPoint>> polygons = {
        {{10, 10}, {30, 10}, {30, 20}, {10, 20}},
        {{25, 15}, {40, 15}, {40, 25}, {25, 25}},
        {{40, 18}, {45, 18}, {45, 22}, {40, 22}},
        {{0, -20}, {8, -5}, {3, 0}},
        {{5, 60}, {50, 40}, {30, 70}},
        {{32, 12}, {36, 12}, {36, 14}, {32, 14}},
        {{0, 0}, {9, 9}},
        {{5, 5}, {5, 5}, {5, 5}},
        {{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}},
        {{-10, 30}, {200, 31}, {-10, 32}},
    };
    Region added;
    Region united;
    for (const std::vector<RegionPoint>& polygon : polygons) {
        // Each polygon is added in place and also united in through FromPolygon; after every step
        // both regions must be equal, including for the two-point and single-point polygons, which
        // cover no pixels, and the thin sliver reaching from x -10 to 200.
        added.AddPolygon(polygon.data(), polygon.size());
        ASSERT_TRUE(Region::Union(united, Region::FromPolygon(polygon), united));
        EXPECT_EQ(added, united) << "after " << polygon.size() << " points at " << polygon[0].x << "," << polygon[0].y;
    }
    // Handing a region over as the clip selects the same pixels.
    Surface copied(100, 100, 0), moved(100, 100, 0);
    Surface white(100, 100, 0xFFFFFF);
    SelectClip(copied, &united);
    // added is moved into the clip and not used afterwards, while copied gets united by pointer;
    // drawing white through each must change the same pixels.
    SelectClip(moved, std::move(added));
    BitBlt(copied, 0, 0, 100, 100, white, 0, 0, RasterOp::Copy);
    BitBlt(moved, 0, 0, 100, 100, white, 0, 0, RasterOp::Copy);
    EXPECT_EQ(Changed(moved), Changed(copied));
    EXPECT_EQ(Changed(moved), RegionPixels(united, 0, 100));
}

TEST(RasterTest, ClipLimitsTransfersPrimitivesAndClear) {
    const Region clip = Region::FromRect(2, 3, 5, 7);
    const Pixels inside = RectPixels(2, 3, 5, 7);
    Surface white(10, 10, 0xFFFFFF);
    // Each block gets a fresh black surface with the clip selected, so one operation's output
    // never carries into the next check.
    auto fresh = [&] {
        Surface d(10, 10, 0);
        SelectClip(d, &clip);
        return d;
    };
    {
        Surface d = fresh();
        BitBlt(d, 0, 0, 10, 10, white, 0, 0, RasterOp::Copy);
        EXPECT_EQ(Changed(d), inside);
    }
    {
        Surface d = fresh();
        AlphaBlend(d, 0, 0, 10, 10, white, 0, 0, 255);
        EXPECT_EQ(Changed(d), inside);
    }
    {
        Surface d = fresh();
        TransparentBlt(d, 0, 0, 10, 10, white, 0, 0, 0);
        EXPECT_EQ(Changed(d), inside);
    }
    {
        Surface d = fresh();
        // Corners 0 and 9 would fill all 10 x 10 pixels unclipped, since both ends are included;
        // only the clip's 3 x 4 block may change.
        FillBox(d, 0, 0, 9, 9, 1);
        EXPECT_EQ(Changed(d), inside);
    }
    {
        Surface d = fresh();
        // The box's left and right edges coincide at x 3, so its outline is one column, and the
        // clip keeps rows 3..6 of it.
        DrawBox(d, 3, 0, 3, 9, 1);  // a vertical box one pixel wide
        EXPECT_EQ(Changed(d), RectPixels(3, 3, 4, 7));
    }
    {
        Surface d = fresh();
        DrawLine(d, 0, 4, 9, 4, 1);
        SetPixel(d, 0, 0, 1);
        SetPixel(d, 2, 3, 1);
        // SetPixel at (0,0) lies outside the clip and is dropped, while (2,3) is the clip's
        // top-left corner and is drawn; the line on row 4 keeps x 2..4.
        Pixels expected = RectPixels(2, 4, 5, 5);
        expected.insert({2, 3});
        EXPECT_EQ(Changed(d), expected);
    }
    {
        Surface d = fresh();
        Clear(d, 5);
        EXPECT_EQ(Changed(d), inside);
    }
    // The surface keeps its own copy; selecting null gives the whole picture.
    Surface d(10, 10, 0);
    {
        // The region goes out of scope before the fill, so the fill still landing only on (0,0)
        // shows the surface keeps its own copy of the clip.
        const Region temporary = Region::FromRect(0, 0, 1, 1);
        SelectClip(d, &temporary);
    }
    FillBox(d, 0, 0, 9, 9, 1);
    EXPECT_EQ(Changed(d), RectPixels(0, 0, 1, 1));
    SelectClip(d, nullptr);
    FillBox(d, 0, 0, 9, 9, 1);
    EXPECT_EQ(Changed(d), RectPixels(0, 0, 10, 10));
}

TEST(RasterTest, TransfersPartlyOrWhollyOutsideEitherPictureAreClipped) {
    // Compared with a per-pixel reference over many placements; the
    // sanitizers catch any read or write outside a picture.
    Surface src(7, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) src.At(x, y) = Rgb(x + 1, y + 1, 9);
    const int offsets[] = {-40, -9, -3, -1, 0, 2, 5, 8, 40};
    const int sizes[] = {0, 1, 4, 12, 100};
    for (int x : offsets)
        for (int sx : offsets)
            for (int w : sizes) {
                // y, sy and h follow from x, sx and w to keep the loop three deep; sx -40 gives sy
                // -13 and w 100 gives h 51, reaching far past both pictures.
                const int y = x / 2, sy = sx / 3, h = w / 2 + 1;
                Surface d(6, 8, 0xABCDEF);
                BitBlt(d, x, y, w, h, src, sx, sy, RasterOp::Copy);
                Surface expected(6, 8, 0xABCDEF);
                // The reference copies only pixels inside both pictures, and BitBlt must match
                // that clipping exactly.
                for (int j = 0; j < h; ++j)
                    for (int i = 0; i < w; ++i)
                        if (expected.Contains(x + i, y + j) && src.Contains(sx + i, sy + j))
                            expected.At(x + i, y + j) = src.At(sx + i, sy + j);
                ASSERT_EQ(d.Pixels(), expected.Pixels()) << x << " " << sx << " " << w;
            }
    // Negative sizes draw nothing.
    Surface d(6, 8, 1);
    BitBlt(d, 0, 0, -3, 4, src, 0, 0, RasterOp::Copy);
    AlphaBlend(d, 0, 0, 3, -4, src, 0, 0, 100);
    EXPECT_TRUE(Changed(d, 1).empty());
}

TEST(RasterTest, PrimitivesIncludeBothEndsAndCornersInAnyOrder) {
    {
        Surface a(12, 12), b(12, 12);
        DrawLine(a, 1, 2, 8, 5, 1);
        DrawLine(b, 8, 5, 1, 2, 1);
        const Pixels pa = Changed(a);
        EXPECT_TRUE(pa.count({1, 2}) && pa.count({8, 5}));
        // From (1,2) to (8,5) the line crosses 8 columns but only 4 rows, so it steps along x and
        // draws exactly one pixel per column, in either direction.
        EXPECT_EQ(pa.size(), 8u);  // one pixel per column
        EXPECT_EQ(Changed(b).size(), 8u);
        EXPECT_TRUE(Changed(b).count({1, 2}) && Changed(b).count({8, 5}));
    }
    {
        Surface a(12, 12);
        DrawLine(a, 3, 3, 3, 3, 1);  // a point
        EXPECT_EQ(Changed(a), (Pixels{{3, 3}}));
        DrawLine(a, 2.5, 0, 3.5, 0, 1);  // halves to even: 2 .. 4
        // The three new pixels at x 2, 3 and 4 on row 0 plus the earlier point at (3,3) make 4.
        EXPECT_EQ(Changed(a).size(), 4u);
    }
    for (const auto& corners :
         {std::pair{std::pair{2.0, 3.0}, std::pair{6.0, 5.0}}, std::pair{std::pair{6.0, 5.0}, std::pair{2.0, 3.0}},
          std::pair{std::pair{6.0, 3.0}, std::pair{2.0, 5.0}}}) {
        Surface box(10, 10), filled(10, 10);
        DrawBox(box, corners.first.first, corners.first.second, corners.second.first, corners.second.second, 1);
        FillBox(filled, corners.first.first, corners.first.second, corners.second.first, corners.second.second, 1);
        // Whichever pair of opposite corners is given, the fill covers x 2..6 and y 3..5 with both
        // ends included, which RectPixels(2, 3, 7, 6) expresses half-open.
        EXPECT_EQ(Changed(filled), RectPixels(2, 3, 7, 6));
        Pixels outline = RectPixels(2, 3, 7, 6);
        // The outline is the filled block minus its interior, x 3..5 on row 4.
        for (const auto& p : RectPixels(3, 4, 6, 5)) outline.erase(p);
        EXPECT_EQ(Changed(box), outline);
    }
    {
        Surface c(20, 20);
        DrawCircle(c, 10, 10, 4, 1);
        const Pixels p = Changed(c);
        for (const auto& q : Pixels{{14, 10}, {6, 10}, {10, 14}, {10, 6}}) EXPECT_TRUE(p.count(q));
        for (const auto& [x, y] : p) {
            const int dx = x - 10, dy = y - 10;
            // Each drawn pixel's squared distance from (10,10) must be within 5 of 16, and its
            // mirror images across x 10 and y 10 must be drawn too.
            EXPECT_NEAR(dx * dx + dy * dy, 16, 5) << x << "," << y;
            EXPECT_TRUE(p.count({20 - x, y}) && p.count({x, 20 - y}));  // symmetric
        }
        Surface dot(5, 5);
        // A radius of zero draws only the centre pixel.
        DrawCircle(dot, 2, 2, 0, 1);
        EXPECT_EQ(Changed(dot), (Pixels{{2, 2}}));
    }
    // Far outside the picture: nothing, and no stray access.
    Surface s(4, 4);
    DrawLine(s, -100, -100, -50, 3, 1);
    DrawBox(s, -10, -10, 100, 100, 1);
    // Every point of a radius-30 circle about (2,2) lies far outside the 4 x 4 surface, so nothing
    // is drawn.
    DrawCircle(s, 2, 2, 30, 1);
    // Coordinates far beyond the int range, such as 1e12 and 1e300, must still draw nothing.
    FillBox(s, 1e12, -1e12, 5e11, 1e300, 1);
    // x 4 is one past the last column of a 4-wide surface, and -0.6 rounds to -1, so both points
    // fall outside.
    SetPixel(s, 4, 0, 1);
    SetPixel(s, -0.6, 0, 1);
    EXPECT_TRUE(Changed(s).empty());
}

}  // namespace
}  // namespace vemi::testing
