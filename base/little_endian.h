// Raw little-endian values for the game's binary files.
#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

namespace vemi {

// Joins four bytes, lowest first, into an unsigned word and casts it to int32_t, so bytes FF FF FF
// FF give -1. The caller must keep at + 3 inside b.
inline int32_t ReadLongLE(const std::vector<uint8_t>& b, size_t at) {
    const uint32_t v = static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
                       (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
    return static_cast<int32_t>(v);
}

// Appends the two's-complement bytes lowest first: -1 appends four 0xFF bytes, the inverse of
// ReadLongLE.
inline void PutLongLE(std::vector<uint8_t>& out, int32_t value) {
    const uint32_t v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

inline void PutU16LE(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

inline void PutDoubleLE(std::vector<uint8_t>& out, double d) {
    // memcpy carries the double's bit pattern into an integer unchanged, so NaNs and signed zeros
    // keep their exact bits.
    uint64_t v;
    std::memcpy(&v, &d, 8);
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

inline void PutSingleLE(std::vector<uint8_t>& out, float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Reads eight bytes from at, which must all lie inside b.
inline double ReadDoubleLE(const std::vector<uint8_t>& b, size_t at) {
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(b[at + static_cast<size_t>(i)]) << (8 * i);
    double d;
    std::memcpy(&d, &v, 8);
    return d;
}

inline float ReadSingleLE(const std::vector<uint8_t>& b, size_t at) {
    // Reuses ReadLongLE for the four bytes, then reinterprets that bit pattern as a float.
    uint32_t v = static_cast<uint32_t>(ReadLongLE(b, at));
    float f;
    std::memcpy(&f, &v, 4);
    return f;
}

}  // namespace vemi
