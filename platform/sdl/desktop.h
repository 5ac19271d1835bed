// What the SDL backend reads of and asks of the desktop that SDL's dummy
// video driver cannot fake or count: the keyboard's state and which window
// has the keyboard, where the display is, a window, its drawing surface and
// the showing of it, the desktop's own message box, the video driver SDL
// chose with the environment that chose it, and the time its own windows'
// waits go by (their ticks, their waits for events with a limit, and their
// pauses). The backend goes through here for each, so its tests
// (platform/sdl/test_events.h) can hold a key, place the display or keep
// its place unknown, see the windows asked for, refuse a window or its
// surface, catch the box instead of showing it, start without a display, and
// run the waits on a clock of their own, whatever the machine's speed. The
// game's frame pacing stays on SDL's.
#pragma once
#include <SDL.h>

namespace vemi {

struct SdlDesktop {
    decltype(&SDL_GetKeyboardState) keyboardState = SDL_GetKeyboardState;
    decltype(&SDL_GetKeyboardFocus) keyboardFocus = SDL_GetKeyboardFocus;
    decltype(&SDL_GetDisplayBounds) displayBounds = SDL_GetDisplayBounds;
    decltype(&SDL_CreateWindow) createWindow = SDL_CreateWindow;
    decltype(&SDL_GetWindowSurface) windowSurface = SDL_GetWindowSurface;
    decltype(&SDL_UpdateWindowSurface) updateWindowSurface = SDL_UpdateWindowSurface;
    decltype(&SDL_ShowSimpleMessageBox) messageBox = SDL_ShowSimpleMessageBox;
    decltype(&SDL_GetCurrentVideoDriver) videoDriver = SDL_GetCurrentVideoDriver;
    decltype(&SDL_getenv) environment = SDL_getenv;
    // The clock of our own windows' waits. The test desktop's moves only
    // while the backend waits through waitEvent or pause, and it fails a
    // test whose wait would spin for ever rather than let it hang. What that
    // allows a wait: fewer than 100 reads of ticks in a row with no wait
    // through the desktop (the 100th fails; the backend's own waits read it
    // three times at most between two), and fewer than 1000 waits in a row
    // through it that neither move its clock nor bring an event (the
    // 1000th fails; the backend's own make none). A wait made past the
    // desktop leaves its clock standing and is caught only by those reads,
    // in real time: SDL_Delay called directly for a 15 ms pass that reads
    // the clock once fails in about 1.5 s; SDL_WaitEventTimeout called
    // directly for a message's wait (up to 100 ms, two reads a pass) in
    // about 5 s. A wait that moves the clock but never ends fails at a
    // minute of it, a fraction of a second.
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
