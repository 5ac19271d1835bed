// What the SDL backend reads of and asks of the desktop that SDL's dummy
// video driver cannot fake or count: the keyboard's state and which window
// has the keyboard, a window, its
// drawing surface and the showing of it, the desktop's own message box, and
// the video driver SDL chose with the environment that chose it. The backend goes through here for
// each, so its tests (platform/sdl/test_events.h) can hold a key, refuse a
// window or its surface, catch the box instead of showing it, and start
// without a display.
#pragma once
#include <SDL.h>

namespace vemi {

struct SdlDesktop {
    decltype(&SDL_GetKeyboardState) keyboardState = SDL_GetKeyboardState;
    decltype(&SDL_GetKeyboardFocus) keyboardFocus = SDL_GetKeyboardFocus;
    decltype(&SDL_CreateWindow) createWindow = SDL_CreateWindow;
    decltype(&SDL_GetWindowSurface) windowSurface = SDL_GetWindowSurface;
    decltype(&SDL_UpdateWindowSurface) updateWindowSurface = SDL_UpdateWindowSurface;
    decltype(&SDL_ShowSimpleMessageBox) messageBox = SDL_ShowSimpleMessageBox;
    decltype(&SDL_GetCurrentVideoDriver) videoDriver = SDL_GetCurrentVideoDriver;
    decltype(&SDL_getenv) environment = SDL_getenv;
};

// SDL's own unless a test has put its own in.
inline SdlDesktop& Desktop() {
    static SdlDesktop desktop;
    return desktop;
}

}  // namespace vemi
