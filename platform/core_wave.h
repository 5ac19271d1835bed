// Wave files as the game stores them. The stage music file carries the
// profile right behind its sample data, so a wave is only ever decoded
// from its own data chunk: this module cuts that out into a clean file.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vemi {

struct WaveData {
    std::vector<uint8_t> format;   // the body of the "fmt " chunk
    std::vector<uint8_t> samples;  // the body of the "data" chunk
};

// Reads the format and the data chunk; chunks are scanned only up to the
// data chunk and nothing behind it is looked at. A data chunk that claims
// more than the file holds keeps what is there. Empty when the bytes are
// no RIFF/WAVE file or have no format before their data.
std::optional<WaveData> ParseWave(const std::vector<uint8_t>& file);

// A canonical wave file of exactly those two chunks.
std::vector<uint8_t> BuildWave(const WaveData& wave);

// Reads a whole file; empty when it cannot be read.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path);

}  // namespace vemi
