// A leak of our own that LeakSanitizer must still report with
// tools/lsan-suppressions.txt in force: a test of the sanitizer build runs
// this with full stacks and looks for the report naming LeakASurface. A
// leak made inside SDL is recorded from SDL's allocator, so an entry that
// matched libSDL2 would hide every surface or window our code fails to
// free. SDL runs here as the game runs it: the backend started, the game's
// window open and a frame shown.
#include <SDL.h>

#include <cstdio>
#include <exception>

#include "platform/sdl/sdl_platform.h"
#include "platform/surface.h"

namespace {

// The frame the report must name; the surface is never freed.
[[gnu::noinline]] void LeakASurface() {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_XRGB8888);
    if (surface == nullptr) {
        std::fprintf(stderr, "vemi-leak-check: no surface: %s\n", SDL_GetError());
        return;
    }
    SDL_FillRect(surface, nullptr, 0);
}

}  // namespace

int main() {
    try {
        vemi::SdlPlatform sdl(vemi::ExecutableDir());
        vemi::Platform& p = sdl.platform();
        p.display.OpenWindow(true, "Vemi体験版");
        p.display.Present(vemi::Surface(640, 480));
        LeakASurface();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vemi-leak-check: %s\n", e.what());
        return 2;
    }
    std::fprintf(stderr, "vemi-leak-check: leaked a surface; LeakSanitizer must report it\n");
    return 0;
}
