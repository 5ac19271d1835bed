#include "platform/sdl/test_events.h"

#include <SDL.h>

#include <initializer_list>

#include "platform/sdl/keys.h"

namespace vemi::sdl_test_events {

void QueueKey(int virtualKey, KeyEvent kind) {
    SDL_Event e{};
    e.type = kind == KeyEvent::Up ? SDL_KEYUP : SDL_KEYDOWN;
    e.key.state = kind == KeyEvent::Up ? SDL_RELEASED : SDL_PRESSED;
    e.key.repeat = kind == KeyEvent::Repeat ? 1 : 0;
    e.key.keysym.scancode = ScancodeOf(virtualKey);
    e.key.keysym.sym = SDL_GetKeyFromScancode(e.key.keysym.scancode);
    SDL_PushEvent(&e);
}

void QueueClick(int x, int y) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
}

void QueueQuit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

bool TakeQueuedQuit() {
    SDL_Event e;
    return SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_QUIT, SDL_QUIT) == 1;
}

int QueuedClicks() { return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP); }

}  // namespace vemi::sdl_test_events
