// What the SDL backend reads of and asks of the desktop that SDL's dummy
// video driver cannot fake or count: the keyboard's state and which window
// has the keyboard, a window, its drawing surface and the showing of it, the
// desktop's own message box, the video driver SDL chose with the environment
// that chose it, and the time its own windows' waits go by (their ticks,
// their waits for events with a limit, and their pauses). The backend goes
// through here for each, so its tests (platform/sdl/test_events.h) can hold
// a key, refuse a window or its surface, catch the box instead of showing
// it, start without a display, and run the waits on a clock of their own,
// whatever the machine's speed. The game's frame pacing stays on SDL's.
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
    decltype(&SDL_GetTicks64) ticks = SDL_GetTicks64;
    decltype(&SDL_WaitEventTimeout) waitEvent = SDL_WaitEventTimeout;
    decltype(&SDL_Delay) pause = SDL_Delay;
};

// SDL's own unless a test has put its own in.
inline SdlDesktop& Desktop() {
    static SdlDesktop desktop;
    return desktop;
}

}  // namespace vemi
