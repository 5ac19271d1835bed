/*
 * Translates between SDL keys and the game's virtual-key codes for letters, digits, arrows, Enter,
 * Escape, Space and Tab.
 */
#include "platform/sdl/keys.h"

namespace vemi {

int VirtualKeyOf(SDL_Keycode key) {
    // Letters and digits are contiguous in both codings; e.g. SDLK_c gives 'A' + 2, which is 67.
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + static_cast<int>(key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + static_cast<int>(key - SDLK_0);
    switch (key) {
        case SDLK_ESCAPE: return 27;
        case SDLK_TAB: return 9;
        case SDLK_SPACE: return 32;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return 13;
        case SDLK_LEFT: return 37;
        case SDLK_UP: return 38;
        case SDLK_RIGHT: return 39;
        case SDLK_DOWN: return 40;
        default: return 0;
    }
}

SDL_Scancode ScancodeOf(int virtualKey) {
    // Not the exact inverse of VirtualKeyOf: digits get no scancode, and 13 maps back only to
    // Return, not keypad Enter.
    if (virtualKey >= 'A' && virtualKey <= 'Z') return static_cast<SDL_Scancode>(SDL_SCANCODE_A + (virtualKey - 'A'));
    switch (virtualKey) {
        case 37: return SDL_SCANCODE_LEFT;
        case 38: return SDL_SCANCODE_UP;
        case 39: return SDL_SCANCODE_RIGHT;
        case 40: return SDL_SCANCODE_DOWN;
        case 13: return SDL_SCANCODE_RETURN;
        case 27: return SDL_SCANCODE_ESCAPE;
        case 32: return SDL_SCANCODE_SPACE;
        case 9: return SDL_SCANCODE_TAB;
        default: return SDL_SCANCODE_UNKNOWN;
    }
}

}  // namespace vemi
