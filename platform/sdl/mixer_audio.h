// Sound on SDL2's audio device through SDL2_mixer: one mixer channel per
// voice, 200 effect voices and the music voice. Every wave is decoded from
// a trimmed in-memory copy holding only its own data chunk.
#pragma once
#include <array>
#include <cstdint>
#include <set>
#include <string>

#include "platform/platform.h"

struct Mix_Chunk;

namespace vemi {

class MixerAudio : public IAudio {
public:
    static constexpr int kVoices = 201;

    MixerAudio();
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    bool PlayWave(int slot, const std::string& path, bool loop) override;
    void Stop(int slot) override;

    // False when no audio device could be opened: the game runs silent.
    bool DeviceOpen() const { return open_; }
    int VoicesAllocated() const { return voices_; }
    // Bytes of decoded sound held by a voice (0 when none).
    uint32_t LoadedBytes(int slot) const;

private:
    bool open_ = false;
    bool subsystem_ = false;
    int voices_ = 0;
    std::array<Mix_Chunk*, kVoices> chunks_{};
    std::set<int> reportedSlots_;
};

}  // namespace vemi
