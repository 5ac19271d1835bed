// Reading back what an SDL surface holds, as the game's 0x00BBGGRR: the
// backend reads the game's picture back from its window, the backend's tests
// read back what a window was last shown.
#pragma once
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/surface.h"

namespace vemi {

// The pixel at (x, y) of bytes laid out as a surface of that pitch and
// format holds them: one to four bytes a pixel, little-endian.
inline uint32_t RgbAt(const uint8_t* bytes, int pitch, const SDL_PixelFormat* format, int x, int y) {
    const size_t size = format->BytesPerPixel;
    Uint32 value = 0;
    std::memcpy(&value, bytes + static_cast<size_t>(y) * static_cast<size_t>(pitch) + static_cast<size_t>(x) * size,
                size);
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(value, format, &r, &g, &b);
    return Rgb(r, g, b);
}

}  // namespace vemi
