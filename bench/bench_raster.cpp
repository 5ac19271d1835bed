/*
 * Times the raster steps behind the play screen's darkness layer and sprites: turning shadow
 * polygons into regions and uniting them, one full-view transfer clipped to that union (opaque or
 * blended), a 32-pixel masked sprite drawn in two passes or one, and a line of text. DarkRegion
 * builds the same clip for the build benchmark and the clipped-transfer benchmark, so their costs
 * can be set side by side. Each drawing loop hands the surface's pixels to DoNotOptimize so that
 * the drawing is kept.
 */
#include <benchmark/benchmark.h>

#include "platform/core_raster.h"
#include "platform/freetype_text.h"

namespace {

using namespace vemi;

// The darkness layer's cost: a cone polygon united with a few shadows,
// then one full-view transfer through that clip, opaque or blended.
Region DarkRegion() {
    // The polygon is notched at (320, 240), the middle of a 640 x 480 view, leaving uncovered a
    // wedge that opens rightward from there to x 560.
    const RegionPoint cone[5] = {{320, 240}, {560, 0}, {0, 0}, {0, 480}, {560, 480}};
    Region dark = Region::FromPolygon(cone, 5);
    for (int i = 0; i < 20; ++i) {
        // Each step moves the shadow 8 pixels right and narrows its far edge by one pixel at each
        // end: at i = 19 the near edge is at x 552 and the far edge runs from y 99 to 381, so the
        // twenty overlap heavily.
        const RegionPoint shadow[4] = {{400 + i * 8, 280}, {400 + i * 8, 200}, {640, 80 + i}, {640, 400 - i}};
        // The union writes into dark, which is also its first operand, so the region grows across
        // the loop.
        Region::Union(dark, Region::FromPolygon(shadow, 4), dark);
    }
    return dark;
}

void BM_ShadowPolygon(benchmark::State& state) {
    const RegionPoint shadow[4] = {{400, 280}, {400, 200}, {640, 80}, {640, 400}};
    // Only the conversion of one shadow polygon is timed; the region is built and discarded on
    // every pass.
    for (auto _ : state) benchmark::DoNotOptimize(Region::FromPolygon(shadow, 4));
}
BENCHMARK(BM_ShadowPolygon);

void BM_DarkRegionBuild(benchmark::State& state) {
    // Each pass pays for the cone and all twenty unions, starting from a fresh region.
    for (auto _ : state) benchmark::DoNotOptimize(DarkRegion());
}
BENCHMARK(BM_DarkRegionBuild);

void BM_ClippedFullViewTransfer(benchmark::State& state) {
    Surface screen(640, 480, Rgb(10, 20, 30)), dark(640, 480, Rgb(70, 130, 170));
    const Region clip = DarkRegion();
    // The clip is selected once, before the loop, and both forms of the transfer go through it.
    SelectClip(screen, &clip);
    const bool blend = state.range(0) != 0;
    for (auto _ : state) {
        if (blend) {
            // Arg 1 times the blend, with 220 passed as its alpha; Arg 0 times the opaque copy.
            AlphaBlend(screen, 0, 0, 640, 480, dark, 0, 0, 220);
        } else {
            BitBlt(screen, 0, 0, 640, 480, dark, 0, 0, RasterOp::Copy);
        }
        benchmark::DoNotOptimize(screen.Pixels().data());
    }
}
BENCHMARK(BM_ClippedFullViewTransfer)->Arg(0)->Arg(1);

void BM_MaskedSprite32(benchmark::State& state) {
    Surface screen(640, 480), sheet(64, 64, 0x808080);
    for (auto _ : state) {
        // Mask from the sheet's lower half with And, then image from its upper half with Or; the
        // sheet is a single colour, so only the cost matters.
        BitBlt(screen, 100, 100, 32, 32, sheet, 0, 32, RasterOp::And);
        BitBlt(screen, 100, 100, 32, 32, sheet, 0, 0, RasterOp::Or);
        benchmark::DoNotOptimize(screen.Pixels().data());
    }
}
BENCHMARK(BM_MaskedSprite32);

// The same sprite in the one-pass form the renderer uses.
void BM_MaskedBlt32(benchmark::State& state) {
    Surface screen(640, 480), sheet(64, 64, 0x808080);
    for (auto _ : state) {
        // The sheet offsets (0, 32) and (0, 0) match those that the two-pass form uses for its And
        // and Or.
        MaskedBlt(screen, 100, 100, 32, 32, sheet, 0, 32, 0, 0);
        benchmark::DoNotOptimize(screen.Pixels().data());
    }
}
BENCHMARK(BM_MaskedBlt32);

void BM_TextLine(benchmark::State& state) {
    // The renderer is built outside the timed loop, so only the drawing is timed.
    FreeTypeTextRenderer text;
    Surface screen(640, 480);
    for (auto _ : state) {
        // A full line of Japanese text at size 12 in the Gothic face.
        text.DrawText(screen, 20, 280, "コントローラが反応しない場合は、リターンキーを押してください。", 12,
                      Rgb(255, 255, 0), FontFace::Gothic);
        benchmark::DoNotOptimize(screen.Pixels().data());
    }
}
BENCHMARK(BM_TextLine);

}  // namespace
