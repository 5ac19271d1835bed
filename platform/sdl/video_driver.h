// What the SDL backend must do differently for the video driver SDL chose.
#pragma once
#include <string>
#include <string_view>

namespace vemi {

// Whether two driver names are the same as SDL reads them: without regard
// to case.
bool SameDriverName(std::string_view a, std::string_view b);

// Whether SDL draws this driver's windows from a framebuffer of its own
// (x11, and the drivers that show nothing). Elsewhere (wayland, KMSDRM) a
// window's drawing surface needs SDL's renderer behind it, and forbidding
// that leaves the window with no surface at all.
bool DrawsWindowsItself(const char* driver);

// What SDL is to put behind the windows' drawing surfaces
// (SDL_HINT_FRAMEBUFFER_ACCELERATION): "0", no renderer, where SDL draws the
// windows itself; on wayland OpenGL ES 2, which Mesa's software rasteriser
// runs in 7 MiB less than SDL's first choice, OpenGL, for the same work (SDL
// falls back to that where it cannot make the first); elsewhere nullptr,
// SDL's own choice.
const char* WindowSurfaceRenderer(const char* driver);

// Whether a window closed in mid-run must be hidden rather than destroyed.
// SDL 2.26's wayland driver leaves a destroyed window's decorations behind,
// still pointing at the freed window: the compositor's next word to them (the
// focus moving on, a moment later) crashes the game inside SDL. A hidden
// window keeps them valid, and SDL destroys it when it shuts down.
bool HidesClosedWindows(const char* driver);

// Why a window has no drawing surface, after "cannot draw: ": SDL's reason,
// or, where SDL gave none, the driver that failed and what to try.
std::string NoSurfaceProblem(const char* driver, const char* sdlError);

}  // namespace vemi
