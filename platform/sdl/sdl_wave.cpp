/*
 * Decodes an in-memory wave file with SDL's own loader, giving its rate, channel count and sample
 * bytes, or SDL's error text on failure.
 */
#include "platform/sdl/sdl_wave.h"

#include <SDL.h>

namespace vemi {

SdlDecodedWave DecodeWaveWithSdl(const std::vector<uint8_t>& bytes) {
    SdlDecodedWave d;
    SDL_AudioSpec format{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 hands rw to SDL, which closes it whether loading succeeds or fails.
    if (SDL_LoadWAV_RW(rw, 1, &format, &buffer, &length) == nullptr) {
        d.error = SDL_GetError();
        return d;
    }
    d.ok = true;
    d.rate = format.freq;
    d.channels = format.channels;
    d.samples.assign(buffer, buffer + length);
    SDL_FreeWAV(buffer);
    return d;
}

}  // namespace vemi
