/*
 * Splits a RIFF WAVE file into its raw format bytes and sample bytes, and writes such a pair back
 * as a file holding only those two chunks. All sizes are little-endian. ParseWave walks the chunks
 * in order, BuildWave pads odd chunks to even length as ParseWave expects, and ReadWholeFile
 * supplies the bytes to parse.
 */
#include "platform/core_wave.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace vemi {

namespace {

// Little-endian read; callers keep at + 4 inside b.
uint32_t Get32(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
           (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

void Put32(std::vector<uint8_t>& o, uint32_t v) {
    for (int i = 0; i < 4; ++i) o.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void PutId(std::vector<uint8_t>& o, const char* id) {
    for (int i = 0; i < 4; ++i) o.push_back(static_cast<uint8_t>(id[i]));
}

bool IdIs(const std::vector<uint8_t>& b, size_t at, const char* id) { return std::memcmp(&b[at], id, 4) == 0; }

}  // namespace

std::optional<WaveData> ParseWave(const std::vector<uint8_t>& file) {
    if (file.size() < 12 || !IdIs(file, 0, "RIFF") || !IdIs(file, 8, "WAVE")) return std::nullopt;
    WaveData wave;
    bool haveFormat = false;
    size_t at = 12;
    // Each chunk is a 4-byte id, a 32-bit size and its body; running out of full headers before a
    // data chunk means failure.
    while (at + 8 <= file.size()) {
        const uint32_t size = Get32(file, at + 4);
        const size_t body = at + 8;
        const size_t available = file.size() - body;
        // A data chunk cut short is still taken: its size is clamped to the bytes left, so a
        // truncated file yields what samples it has.
        if (IdIs(file, at, "data")) {
            if (!haveFormat) return std::nullopt;
            const size_t take = size < available ? size : available;
            wave.samples.assign(file.begin() + static_cast<std::ptrdiff_t>(body),
                                file.begin() + static_cast<std::ptrdiff_t>(body + take));
            return wave;
        }
        // Every other chunk must fit wholly in the file.
        if (size > available) return std::nullopt;
        if (IdIs(file, at, "fmt ")) {
            wave.format.assign(file.begin() + static_cast<std::ptrdiff_t>(body),
                               file.begin() + static_cast<std::ptrdiff_t>(body + size));
            // A later fmt chunk replaces an earlier one, and one under 16 bytes counts as no
            // format.
            haveFormat = size >= 16;
        }
        // Bodies are padded to even length: a 3-byte chunk at offset 12 puts the next header at 12
        // + 8 + 3 + 1 = 24.
        at = body + size + (size & 1u);
    }
    return std::nullopt;
}

std::vector<uint8_t> BuildWave(const WaveData& wave) {
    const uint32_t fmtSize = static_cast<uint32_t>(wave.format.size());
    const uint32_t dataSize = static_cast<uint32_t>(wave.samples.size());
    std::vector<uint8_t> o;
    o.reserve(44 + fmtSize + dataSize);
    PutId(o, "RIFF");
    // The RIFF size counts everything after itself: a 16-byte format and 3 sample bytes give 4 + 8
    // + 16 + 0 + 8 + 3 + 1 = 40, for a 48-byte file.
    Put32(o, 4 + 8 + fmtSize + (fmtSize & 1u) + 8 + dataSize + (dataSize & 1u));
    PutId(o, "WAVE");
    PutId(o, "fmt ");
    Put32(o, fmtSize);
    o.insert(o.end(), wave.format.begin(), wave.format.end());
    if (fmtSize & 1u) o.push_back(0);
    PutId(o, "data");
    Put32(o, dataSize);
    o.insert(o.end(), wave.samples.begin(), wave.samples.end());
    if (dataSize & 1u) o.push_back(0);
    return o;
}

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Only bad() marks a read error; reaching end of file sets just eof and fail, which is
    // expected here.
    if (in.bad()) return std::nullopt;
    return bytes;
}

}  // namespace vemi
