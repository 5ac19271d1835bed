/*
 * Sorts SDL video driver names by case-insensitive comparison and turns them into the backend's
 * choices. These are whether SDL draws windows itself, which renderer hint to give, whether closed
 * windows are hidden, and what message to show when a window gets no surface.
 */
#include "platform/sdl/video_driver.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace vemi {

namespace {

// A null driver matches no name, so every check below answers false for it, and
// WindowSurfaceRenderer gives nullptr.
bool Is(const char* driver, std::string_view name) { return driver != nullptr && SameDriverName(driver, name); }

}  // namespace

bool SameDriverName(std::string_view a, std::string_view b) {
    // The four-iterator std::equal is false when the lengths differ, so "x11" never matches
    // "x11a". tolower takes the char through unsigned char because a negative value is undefined
    // for it.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

bool DrawsWindowsItself(const char* driver) {
    return Is(driver, "x11") || Is(driver, "dummy") || Is(driver, "offscreen");
}

const char* WindowSurfaceRenderer(const char* driver) {
    if (DrawsWindowsItself(driver)) return "0";
    if (Is(driver, "wayland")) return "opengles2";
    return nullptr;
}

bool HidesClosedWindows(const char* driver) { return Is(driver, "wayland"); }

std::string NoSurfaceProblem(const char* driver, const char* sdlError) {
    // A non-empty SDL error wins over everything else. Only when there is none does the driver's
    // name shape the message.
    if (sdlError != nullptr && *sdlError != '\0') return std::string("cannot draw: ") + sdlError;
    if (driver == nullptr) return "cannot draw: SDL gave the window no drawing surface and no reason";
    // The desktops that offer one of the two usually offer the other too
    // (XWayland).
    const char* other = Is(driver, "x11") ? "wayland" : "x11";
    return std::string("cannot draw: the \"") + driver +
           "\" video driver gave the window no drawing surface and no reason; try starting the game with "
           "SDL_VIDEODRIVER=" +
           other;
}

}  // namespace vemi
