// What the SDL backend reads of and asks of the desktop that SDL's dummy
// video driver cannot fake: the keyboard's state, a window and its drawing
// surface, and the desktop's own message box. The backend goes through here
// for each, so its tests (platform/sdl/test_events.h) can hold a key, refuse
// a window or its surface, and catch the box instead of showing it.
#pragma once
#include <SDL.h>

namespace vemi {

struct SdlDesktop {
    decltype(&SDL_GetKeyboardState) keyboardState = SDL_GetKeyboardState;
    decltype(&SDL_CreateWindow) createWindow = SDL_CreateWindow;
    decltype(&SDL_GetWindowSurface) windowSurface = SDL_GetWindowSurface;
    decltype(&SDL_ShowSimpleMessageBox) messageBox = SDL_ShowSimpleMessageBox;
};

// SDL's own unless a test has put its own in.
inline SdlDesktop& Desktop() {
    static SdlDesktop desktop;
    return desktop;
}

}  // namespace vemi
