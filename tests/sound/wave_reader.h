// A strict reader of PCM wave files for the sound tests.
#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace vemi::testing {

// Fields are filled as parsing goes, so when error is set, channels, rate, bits, riffEnd and the
// data fields may still hold values read before the failing check.
struct WaveInfo {
    std::string error;  // empty when the file is sound
    int channels = 0, rate = 0, bits = 0;
    size_t riffEnd = 0;  // end of the RIFF chunk: the wave image
    size_t dataOffset = 0, dataSize = 0;
    bool dataLast = false;         // no chunk follows the data inside the image
    std::vector<int16_t> samples;  // 16-bit mono only
};

// Little-endian read with no bounds check, so callers keep at + 3 inside b; the top byte is
// widened to uint32_t before the 24-bit shift so it never shifts into an int's sign bit.
inline uint32_t Get32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
inline uint16_t Get16(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}
inline bool TagIs(const std::vector<uint8_t>& b, size_t at, const char* tag) {
    return std::equal(tag, tag + 4, b.begin() + static_cast<std::ptrdiff_t>(at));
}

inline WaveInfo ParseWave(const std::vector<uint8_t>& b) {
    WaveInfo w;
    // Each failure sets error and returns w through the comma operator.
    if (b.size() < 12 || !TagIs(b, 0, "RIFF") || !TagIs(b, 8, "WAVE")) return w.error = "not RIFF/WAVE", w;
    // The RIFF size excludes the 8-byte tag and size field; widening to size_t first keeps a size
    // of 0xFFFFFFFF from wrapping when 8 is added.
    w.riffEnd = size_t{Get32(b, 4)} + 8;
    if (w.riffEnd > b.size()) return w.error = "RIFF size runs past the end of the file", w;
    bool haveFmt = false;
    size_t at = 12;
    while (at < w.riffEnd) {
        if (at + 8 > w.riffEnd) return w.error = "a chunk header is cut off", w;
        const size_t size = Get32(b, at + 4);
        const size_t body = at + 8;
        if (body + size > w.riffEnd) return w.error = "a chunk runs past the RIFF end", w;
        if (TagIs(b, at, "fmt ")) {
            if (size < 16) return w.error = "short fmt chunk", w;
            const int format = Get16(b, body);
            w.channels = Get16(b, body + 2);
            w.rate = static_cast<int>(Get32(b, body + 4));
            const uint32_t byteRate = Get32(b, body + 8);
            const int align = Get16(b, body + 12);
            w.bits = Get16(b, body + 14);
            if (format != 1) return w.error = "not PCM", w;
            if (w.channels < 1 || w.rate < 8000 || (w.bits != 8 && w.bits != 16)) return w.error = "odd format", w;
            // Example: mono 16-bit at 22050 Hz needs align 1 * 16 / 8 = 2 and byteRate 22050 * 2 =
            // 44100.
            if (align != w.channels * w.bits / 8 || byteRate != static_cast<uint32_t>(w.rate * align))
                return w.error = "block align or byte rate inconsistent", w;
            haveFmt = true;
        } else if (TagIs(b, at, "data")) {
            if (!haveFmt) return w.error = "data before fmt", w;
            if (w.dataSize != 0) return w.error = "two data chunks", w;
            // Data must hold whole frames, for instance a multiple of 4 bytes for 16-bit stereo.
            if (size % static_cast<size_t>(w.channels * w.bits / 8) != 0) return w.error = "partial sample frame", w;
            w.dataOffset = body;
            w.dataSize = size;
        }
        // Odd-sized chunks carry one pad byte, so a 5-byte chunk puts the next header at body + 6.
        at = body + size + (size & 1);
    }
    // A data body is never at offset 0, so 0 here means no data chunk was read.
    if (!haveFmt || w.dataOffset == 0) return w.error = "fmt or data missing", w;
    w.dataLast = w.dataOffset + w.dataSize + (w.dataSize & 1) == w.riffEnd;
    // Only 16-bit mono is decoded into samples; other formats leave it empty.
    if (w.channels == 1 && w.bits == 16)
        for (size_t i = 0; i < w.dataSize; i += 2)
            w.samples.push_back(static_cast<int16_t>(Get16(b, w.dataOffset + i)));
    return w;
}

}  // namespace vemi::testing
