// Small wave files for the sound tests.
#pragma once
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace vemi::testing {

inline void Put32(std::vector<uint8_t>& o, uint32_t v) {
    for (int i = 0; i < 4; ++i) o.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
inline void Put16(std::vector<uint8_t>& o, uint16_t v) {
    o.push_back(static_cast<uint8_t>(v));
    o.push_back(static_cast<uint8_t>(v >> 8));
}
inline void PutId(std::vector<uint8_t>& o, const char* id) {
    for (int i = 0; i < 4; ++i) o.push_back(static_cast<uint8_t>(id[i]));
}

inline std::vector<uint8_t> Samples(size_t n) {
    std::vector<uint8_t> s(n);
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<uint8_t>(i * 31 + 7);
    return s;
}

// A 44.1 kHz 16-bit stereo wave (the mixer's own format, so it is decoded
// without conversion), an optional chunk before the data, and bytes behind
// the data chunk the way the stage music carries the profile.
inline std::vector<uint8_t> Wave(const std::vector<uint8_t>& samples, size_t trailing = 0, bool listChunk = false) {
    std::vector<uint8_t> w;
    PutId(w, "RIFF");
    Put32(w, 0);  // patched below; the profile writer does not keep it right
    PutId(w, "WAVE");
    PutId(w, "fmt ");
    Put32(w, 16);
    Put16(w, 1);
    Put16(w, 2);
    Put32(w, 44100);
    Put32(w, 44100 * 4);
    Put16(w, 4);
    Put16(w, 16);
    if (listChunk) {
        PutId(w, "LIST");
        Put32(w, 5);  // odd: padded to 6
        w.insert(w.end(), {'I', 'N', 'F', 'O', 'x', 0});
    }
    PutId(w, "data");
    Put32(w, static_cast<uint32_t>(samples.size()));
    w.insert(w.end(), samples.begin(), samples.end());
    const uint32_t riff = static_cast<uint32_t>(w.size() - 8);
    for (int i = 0; i < 4; ++i) w[4 + static_cast<size_t>(i)] = static_cast<uint8_t>(riff >> (8 * i));
    // Behind the data: something that looks like more chunks and samples.
    for (size_t i = 0; i < trailing; ++i) w.push_back(static_cast<uint8_t>(i % 4 == 0 ? 'd' : i));
    return w;
}

inline void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace vemi::testing
