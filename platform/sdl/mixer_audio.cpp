#include "platform/sdl/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>

#include "platform/core_wave.h"

namespace vemi {

MixerAudio::MixerAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    subsystem_ = true;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) return;
    open_ = true;
    voices_ = Mix_AllocateChannels(kVoices);
}

MixerAudio::~MixerAudio() {
    if (open_) {
        Mix_HaltChannel(-1);
        for (Mix_Chunk*& c : chunks_) {
            if (c != nullptr) Mix_FreeChunk(c);
            c = nullptr;
        }
        Mix_CloseAudio();
    }
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudio::PlayWave(int slot, const std::string& path, bool loop) {
    const auto file = ReadWholeFile(path);
    if (!file) return false;
    const auto wave = ParseWave(*file);
    if (!wave) return false;
    if (!open_) return true;  // no device: the game runs silent
    // SDL_mixer ignores a channel it has not allocated without a word, so
    // the slot is checked here; the sound is dropped and reported once.
    if (slot < 0 || slot >= voices_ || slot >= kVoices) {
        if (reportedSlots_.insert(slot).second) {
            std::fprintf(stderr, "vemi: no sound voice %d for \"%s\" (%d voices)\n", slot, path.c_str(), voices_);
        }
        return true;
    }
    Stop(slot);
    const std::vector<uint8_t> clean = BuildWave(*wave);
    SDL_RWops* rw = SDL_RWFromConstMem(clean.data(), static_cast<int>(clean.size()));
    if (rw == nullptr) return false;
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
    if (chunk == nullptr) return false;
    chunks_[static_cast<size_t>(slot)] = chunk;
    Mix_PlayChannel(slot, chunk, loop ? -1 : 0);
    return true;
}

void MixerAudio::Stop(int slot) {
    if (!open_ || slot < 0 || slot >= voices_ || slot >= kVoices) return;
    Mix_HaltChannel(slot);
    Mix_Chunk*& c = chunks_[static_cast<size_t>(slot)];
    if (c != nullptr) Mix_FreeChunk(c);
    c = nullptr;
}

uint32_t MixerAudio::LoadedBytes(int slot) const {
    if (slot < 0 || slot >= kVoices) return 0;
    const Mix_Chunk* c = chunks_[static_cast<size_t>(slot)];
    return c != nullptr ? c->alen : 0;
}

}  // namespace vemi
