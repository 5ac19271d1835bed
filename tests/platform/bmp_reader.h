// Reads the plain 24-bit bottom-up BMP that EncodeBmp24 writes.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/surface.h"

namespace vemi::testing {

inline std::optional<Surface> DecodeBmp24(const std::vector<uint8_t>& b) {
    auto u32 = [&](size_t at) {
        return static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
               (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
    };
    // 54 bytes cover the file and info headers; byte 28 is the low byte of the bits per pixel.
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || b[28] != 24) return std::nullopt;
    const uint32_t offset = u32(10);
    const int w = static_cast<int>(u32(18));
    const int h = static_cast<int>(u32(22));
    if (w <= 0 || h <= 0 || w > 10000 || h > 10000) return std::nullopt;
    // Rows are padded to a multiple of four bytes: a width of 5 gives 15 bytes, stored as 16.
    const size_t stride = (static_cast<size_t>(w) * 3 + 3) & ~size_t{3};
    if (b.size() < offset + stride * static_cast<size_t>(h)) return std::nullopt;
    Surface s(w, h);
    for (int y = 0; y < h; ++y) {
        // Rows are stored bottom-up, so row y of the picture is file row h - 1 - y.
        const size_t row = offset + stride * static_cast<size_t>(h - 1 - y);
        for (int x = 0; x < w; ++x) {
            const size_t p = row + static_cast<size_t>(x) * 3;
            // Each pixel is stored blue, green, red.
            s.At(x, y) = Rgb(b[p + 2], b[p + 1], b[p]);
        }
    }
    return s;
}

}  // namespace vemi::testing
