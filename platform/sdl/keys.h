// The keys the game knows, by virtual-key code, as SDL names them.
#pragma once
#include <SDL.h>

namespace vemi {

// The virtual-key code of an SDL key; 0 for a key the game does not know.
int VirtualKeyOf(SDL_Keycode key);
// The key's place on the keyboard (US layout); SDL_SCANCODE_UNKNOWN for a
// code the game does not use.
SDL_Scancode ScancodeOf(int virtualKey);

}  // namespace vemi
