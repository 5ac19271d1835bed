// Whether the player can see what SDL's video driver shows. With no X server
// or Wayland display to be had, SDL falls back to its offscreen driver: every
// window is made and none is seen, and the game would wait for ever on a
// start-up question nobody can answer.
#pragma once
#include <string>

namespace vemi {

// The environment SDL chose its driver by; nullptr for a variable not set.
struct DisplayEnvironment {
    const char* videoDriver = nullptr;     // SDL_VIDEODRIVER
    const char* display = nullptr;         // DISPLAY
    const char* waylandDisplay = nullptr;  // WAYLAND_DISPLAY
};

// Empty when the driver shows its windows, or shows nothing because
// SDL_VIDEODRIVER asked for it (as the tests ask for the dummy driver). Else
// why no window can be seen and what to do, for standard error: there is no
// display to show it on.
std::string NoDisplayProblem(const char* driver, const DisplayEnvironment& env);

// Why SDL could not start, for standard error. Where SDL_VIDEODRIVER allowed
// only drivers that could not start, SDL says no more than "<the variable's
// value> not available": the text tells that the variable asked for them,
// what they lacked and what to do. Any other reason is SDL's own.
std::string SdlStartProblem(const char* sdlError, const DisplayEnvironment& env);

}  // namespace vemi
