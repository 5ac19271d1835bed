// The game's 640 x 480 picture in its window, as the SDL backend shows it
// through the window's own surface: scaled by the largest whole multiple
// that fits both ways, each pixel a square block, centred on black. SDL's
// dummy driver makes every window as asked (and full screen 1024 x 768),
// all at scale 1: the test desktop makes the window the size a window
// manager or a display would, and every pixel of it is read back after each
// frame of a run. A new surface is all black: the desktop paints it another
// colour before each frame, so that a border left undrawn shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/test_events.h"
#include "platform/surface.h"

namespace vemi::testing {
namespace {

using sdl_test_events::TestDesktop;

constexpr int kWidth = 640, kHeight = 480;
// What the surface holds before each frame: neither black nor a colour of
// the picture, whose pixels all have blue 0x80 or more.
constexpr uint32_t kUndrawn = Rgb(0x40, 0xC0, 0x20);

// The frame-th of a run. Each pixel differs from its neighbours in its row
// and in its column by many steps, so a pixel drawn from its neighbour, or
// blended with it, cannot pass for it; every frame differs from the one
// before; and no pixel is black, as the border is.
Surface Frame(int frame) {
    Surface picture(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            picture.At(x, y) = Rgb(x * 37 + frame * 85, y * 53 + frame * 85, 0x80 | ((x + y) * 19 + frame * 40));
        }
    }
    return picture;
}

// A w x h window as it must look: each pixel of the picture a scale x scale
// block, the first at (left, top), and black all round.
Surface Window(const Surface& picture, int w, int h, int scale, int left, int top) {
    Surface window(w, h, Rgb(0, 0, 0));
    for (int y = 0; y < picture.Height() * scale; ++y) {
        for (int x = 0; x < picture.Width() * scale; ++x) {
            window.At(left + x, top + y) = picture.At(x / scale, y / scale);
        }
    }
    return window;
}

std::string Hex(uint32_t pixel) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%06X", pixel);
    return text;
}

// Every pixel of the window, or how many differ and the first of them.
::testing::AssertionResult ShowsExactly(const Surface& shown, const Surface& due) {
    if (shown.Width() != due.Width() || shown.Height() != due.Height()) {
        return ::testing::AssertionFailure() << "the window shown is " << shown.Width() << " x " << shown.Height()
                                             << ", not " << due.Width() << " x " << due.Height();
    }
    int differing = 0;
    int firstX = 0, firstY = 0;
    for (int y = 0; y < due.Height(); ++y) {
        for (int x = 0; x < due.Width(); ++x) {
            if (shown.At(x, y) == due.At(x, y)) continue;
            if (differing++ == 0) {
                firstX = x;
                firstY = y;
            }
        }
    }
    if (differing == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differing << " of its " << due.Width() * due.Height()
                                         << " pixels differ, the first at (" << firstX << ", " << firstY
                                         << "): " << Hex(shown.At(firstX, firstY)) << " instead of "
                                         << Hex(due.At(firstX, firstY));
}

// After each frame of a run the window shows that frame, not the one
// before, and black wherever the picture is not, whatever the surface held:
// at scale 1, where SDL's dummy driver leaves its windows; at 2, the
// picture on a 1920 x 1080 display among them, and at offsets odd both
// ways; at 3; at 4, on a 3840 x 2160 display. Windows wider than tall and
// taller than wide, where the scale is the smaller of the two that fit.
TEST(SdlWindowPictureTest, EachFrameFillsTheWindowAtTheLargestWholeScaleCentredOnBlack) {
    const struct {
        const char* what;
        bool windowed;
        int w, h;  // 0 x 0: as the backend asks for it
        int scale, left, top;
        int frames = 5;
    } cases[] = {
        {"a window as asked, 640 x 480", true, 0, 0, 1, 0, 0},
        {"full screen on SDL's dummy display, 1024 x 768", false, 0, 0, 1, 192, 144},
        {"full screen on 1920 x 1080", false, 1920, 1080, 2, 320, 60},
        {"a window of 1283 x 963", true, 1283, 963, 2, 1, 1},
        {"a window of 1922 x 1083", true, 1922, 1083, 2, 321, 61},
        {"a window of 1291 x 1445, tall enough for 3", true, 1291, 1445, 2, 5, 242},
        {"full screen on 1925 x 1443", false, 1925, 1443, 3, 2, 1},
        // 8 M pixels read back a frame, half a second each with
        // AddressSanitizer: two show the second frame replacing the first.
        {"full screen on 3840 x 2160", false, 3840, 2160, 4, 640, 120, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestDesktop desktop;
        if (c.w != 0) {
            desktop.PlaceDisplay(0, 0, c.w, c.h);
            desktop.MakeWindowsAt(c.w, c.h);
        }
        SdlPlatform sdl(::testing::TempDir());
        Platform& p = sdl.platform();
        p.display.OpenWindow(c.windowed, "Vemi体験版");
        const int w = c.w != 0 ? c.w : c.windowed ? kWidth : 1024;
        const int h = c.h != 0 ? c.h : c.windowed ? kHeight : 768;
        for (int frame = 0; frame < c.frames; ++frame) {
            const Surface picture = Frame(frame);
            desktop.PaintSurface(0, kUndrawn);
            p.display.Present(picture);
            const Surface shown = desktop.LastShown(0);
            const ::testing::AssertionResult exact = ShowsExactly(shown, Window(picture, w, h, c.scale, c.left, c.top));
            if (!exact) {
                const bool before = frame > 0 &&
                                    ShowsExactly(shown, Window(Frame(frame - 1), w, h, c.scale, c.left, c.top));
                ADD_FAILURE() << "frame " << frame << " of the run: " << exact.message()
                              << (before ? "; the window still shows the frame before" : "");
                break;
            }
        }
    }
}

}  // namespace
}  // namespace vemi::testing
