// What the backend does differently by the video driver SDL chose: whether
// a renderer may stand behind the windows, whether a closed window may be
// destroyed in mid-run, and what a window without a surface is told as.
#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/video_driver.h"

namespace vemi::testing {
namespace {

// Each row pins one driver name against three answers. x11 and X11 give the same answers, so case
// does not matter. The names "x1" and "x111" fall back like an unknown driver, so the whole name
// must match. Empty and null names get no self-drawing, SDL's renderer choice and no hiding.
TEST(VideoDriverTest, WhatEachDriverNeeds) {
    const struct {
        const char* driver;
        bool drawsItself;
        const char* renderer;
        bool hidesClosed;
    } cases[] = {
        {"x11", true, "0", false},
        {"X11", true, "0", false},
        {"dummy", true, "0", false},
        {"offscreen", true, "0", false},
        {"wayland", false, "opengles2", true},
        {"Wayland", false, "opengles2", true},
        {"KMSDRM", false, nullptr, false},
        {"x1", false, nullptr, false},
        {"x111", false, nullptr, false},
        {"", false, nullptr, false},
        {nullptr, false, nullptr, false},
    };
    for (const auto& c : cases) {
        // The null-driver row gets the readable label "(none)".
        SCOPED_TRACE(c.driver != nullptr ? c.driver : "(none)");
        EXPECT_EQ(DrawsWindowsItself(c.driver), c.drawsItself);
        const char* renderer = WindowSurfaceRenderer(c.driver);
        // A null renderer means SDL picks. Both sides are mapped to the same text, so the check
        // compares strings and not pointers.
        EXPECT_EQ(renderer != nullptr ? std::string(renderer) : "(SDL's choice)",
                  c.renderer != nullptr ? std::string(c.renderer) : "(SDL's choice)");
        EXPECT_EQ(HidesClosedWindows(c.driver), c.hidesClosed);
    }
}

// A non-empty SDL error is passed on after "cannot draw: ". An empty or null one is replaced by a
// sentence that names the driver and suggests another: x11 for any driver but x11, even KMSDRM,
// and wayland for x11. With no driver known, no suggestion is made.
TEST(VideoDriverTest, ASurfaceWithoutAReasonIsToldByTheDriverWithTheOtherToTry) {
    const struct {
        const char* driver;
        const char* error;
        const char* told;
    } cases[] = {
        {"wayland", "Out of memory", "cannot draw: Out of memory"},
        {"wayland", "",
         "cannot draw: the \"wayland\" video driver gave the window no drawing surface and no reason; try starting the "
         "game with SDL_VIDEODRIVER=x11"},
        {"KMSDRM", nullptr,
         "cannot draw: the \"KMSDRM\" video driver gave the window no drawing surface and no reason; try starting the "
         "game with SDL_VIDEODRIVER=x11"},
        {"x11", "",
         "cannot draw: the \"x11\" video driver gave the window no drawing surface and no reason; try starting the "
         "game with SDL_VIDEODRIVER=wayland"},
        {nullptr, "", "cannot draw: SDL gave the window no drawing surface and no reason"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.told);
        EXPECT_EQ(NoSurfaceProblem(c.driver, c.error), c.told);
    }
}

}  // namespace
}  // namespace vemi::testing
