#include "platform/sdl/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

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

namespace {

// The whole file in a buffer of its own size (a stream grows its buffer in
// doublings, which for the stage music holds a megabyte for nothing).
std::optional<std::vector<uint8_t>> ReadFileExactly(const std::string& path) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (rw == nullptr) return std::nullopt;
    const Sint64 size = SDL_RWsize(rw);
    std::optional<std::vector<uint8_t>> bytes;
    if (size >= 0) {
        bytes.emplace(static_cast<size_t>(size));
        if (size > 0 && SDL_RWread(rw, bytes->data(), static_cast<size_t>(size), 1) != 1) bytes.reset();
    }
    SDL_RWclose(rw);
    return bytes;
}

uint32_t LittleEndian(const std::vector<uint8_t>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<size_t>(i)];
    return v;
}

// A chunk of plain PCM samples in the device's format, owning a buffer of
// exactly its size; null for any other coding (SDL_mixer decodes it). The
// samples are converted piece by piece through an audio stream, to what
// SDL's conversion of the whole gives within a step of the last bit:
// converted in place, as SDL_mixer does it, the stage music would pass
// through a buffer sixteen times its size.
Mix_Chunk* ChunkFromPcm(WaveData& wave) {
    if (wave.format.size() < 16 || LittleEndian(wave.format, 0, 2) != 1) return nullptr;
    const int channels = static_cast<int>(LittleEndian(wave.format, 2, 2));
    const int rate = static_cast<int>(LittleEndian(wave.format, 4, 4));
    const uint32_t bits = LittleEndian(wave.format, 14, 2);
    if ((bits != 8 && bits != 16) || channels < 1 || channels > 2 || rate <= 0) return nullptr;
    int deviceRate = 0;
    Uint16 deviceFormat = 0;
    int deviceChannels = 0;
    if (Mix_QuerySpec(&deviceRate, &deviceFormat, &deviceChannels) == 0) return nullptr;
    const SDL_AudioFormat format = bits == 8 ? AUDIO_U8 : AUDIO_S16LSB;
    const size_t frame = bits / 8 * static_cast<size_t>(channels);
    const size_t length = wave.samples.size() / frame * frame;
    if (length == 0 || length > 0x7FFFFFF) return nullptr;

    const size_t deviceFrame = SDL_AUDIO_BITSIZE(deviceFormat) / 8 * static_cast<size_t>(deviceChannels);
    // The chunk's own buffer, grown as the stream delivers and cut to size.
    Uint8* buffer = nullptr;
    size_t size = 0;
    size_t capacity = 0;
    auto reserve = [&](size_t want) {
        if (want <= capacity) return true;
        auto* grown = static_cast<Uint8*>(SDL_realloc(buffer, want));
        if (grown == nullptr) return false;
        buffer = grown;
        capacity = want;
        return true;
    };
    bool ok = true;
    if (format == deviceFormat && channels == deviceChannels && rate == deviceRate) {
        ok = reserve(length);
        if (ok) SDL_memcpy(buffer, wave.samples.data(), length);
        size = length;
    } else {
        // As long as SDL's own conversion of the whole makes it; the stream
        // holds back the resampler's last frames, which silence behind the
        // samples pushes out, as the whole conversion pads its end.
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), rate, deviceFormat,
                              static_cast<Uint8>(deviceChannels), deviceRate) < 0) {
            return nullptr;
        }
        const size_t target = static_cast<size_t>(static_cast<double>(length) * cvt.len_ratio) / deviceFrame *
                              deviceFrame;
        SDL_AudioStream* stream = SDL_NewAudioStream(format, static_cast<Uint8>(channels), rate, deviceFormat,
                                                     static_cast<Uint8>(deviceChannels), deviceRate);
        if (stream == nullptr) return nullptr;
        ok = reserve(target + 4096 * deviceFrame);
        auto drain = [&] {
            const int ready = SDL_AudioStreamAvailable(stream);
            if (ready <= 0) return true;
            const size_t want = size + static_cast<size_t>(ready);
            if (want > capacity && !reserve(std::max(want, capacity + capacity / 8))) return false;
            const int got = SDL_AudioStreamGet(stream, buffer + size, ready);
            if (got < 0) return false;
            size += static_cast<size_t>(got);
            return true;
        };
        constexpr size_t kPiece = 64 * 1024;
        for (size_t at = 0; ok && at < length; at += kPiece) {
            const size_t n = std::min(kPiece, length - at);
            ok = SDL_AudioStreamPut(stream, wave.samples.data() + at, static_cast<int>(n)) == 0 && drain();
        }
        const std::vector<uint8_t> silence(4096 * frame, bits == 8 ? 0x80 : 0);
        for (int i = 0; ok && size < target && i < 64; ++i) {
            ok = SDL_AudioStreamPut(stream, silence.data(), static_cast<int>(silence.size())) == 0 && drain();
        }
        SDL_FreeAudioStream(stream);
        size = std::min(size, target);
    }
    std::vector<uint8_t>().swap(wave.samples);
    size = size / deviceFrame * deviceFrame;
    if (!ok || size == 0) {
        SDL_free(buffer);
        return nullptr;
    }
    if (size < capacity) {
        if (auto* cut = static_cast<Uint8*>(SDL_realloc(buffer, size))) buffer = cut;
    }
    const size_t bytes = size;
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(buffer, static_cast<Uint32>(bytes));
    if (chunk == nullptr) {
        SDL_free(buffer);
        return nullptr;
    }
    chunk->allocated = 1;  // Mix_FreeChunk frees the buffer
    return chunk;
}

}  // namespace

bool MixerAudio::PlayWave(int slot, const std::string& path, bool loop) {
    std::optional<WaveData> wave;
    {
        const auto file = ReadFileExactly(path);
        if (!file) return false;
        wave = ParseWave(*file);
    }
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
    // The old sound goes before the new one is made: the music is held
    // converted, several megabytes of it.
    Stop(slot);
    Mix_Chunk* chunk = ChunkFromPcm(*wave);
    if (chunk == nullptr) {
        const std::vector<uint8_t> clean = BuildWave(*wave);
        SDL_RWops* rw = SDL_RWFromConstMem(clean.data(), static_cast<int>(clean.size()));
        if (rw == nullptr) return false;
        chunk = Mix_LoadWAV_RW(rw, 1);
        if (chunk == nullptr) return false;
    }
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
