// SDL's own reading of a wave file, the one SDL2_mixer decodes every sound
// with: the tests check that it takes each generated wave as it is.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace vemi {

struct SdlDecodedWave {
    bool ok = false;
    std::string error;
    int rate = 0;
    int channels = 0;
    std::vector<uint8_t> samples;
};

SdlDecodedWave DecodeWaveWithSdl(const std::vector<uint8_t>& bytes);

}  // namespace vemi
