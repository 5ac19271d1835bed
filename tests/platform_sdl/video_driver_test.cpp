// What the backend does differently by the video driver SDL chose: whether
// a renderer may stand behind the windows, whether a closed window may be
// destroyed in mid-run, and what a window without a surface is told as.
#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/video_driver.h"

namespace vemi::testing {
namespace {

TEST(VideoDriverTest, WhatEachDriverNeeds) {
    const struct {
        const char* driver;
        bool drawsItself;
        bool hidesClosed;
    } cases[] = {
        {"x11", true, false},     {"X11", true, false},     {"dummy", true, false},   {"offscreen", true, false},
        {"wayland", false, true}, {"Wayland", false, true}, {"KMSDRM", false, false}, {"x1", false, false},
        {"x111", false, false},   {"", false, false},       {nullptr, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.driver != nullptr ? c.driver : "(none)");
        EXPECT_EQ(DrawsWindowsItself(c.driver), c.drawsItself);
        EXPECT_EQ(HidesClosedWindows(c.driver), c.hidesClosed);
    }
}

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
