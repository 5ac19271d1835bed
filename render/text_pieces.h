// Texts of the menus and the status line, put together piece by piece.
#pragma once
#include <cstddef>
#include <string>

#include "base/numeric.h"

namespace vemi {

// The pieces appended in order. Appending keeps GCC 12 at -O3 from misreading
// a literal put in front of a temporary string as an overlapping copy.
template <typename... Pieces>
std::string JoinText(const Pieces&... pieces) {
    std::string text;
    (text += ... += pieces);
    return text;
}

// v right-aligned in width characters; a longer number is shown whole.
inline std::string RightAligned(Long v, size_t width) {
    const std::string digits = std::to_string(v);
    std::string text;
    if (digits.size() < width) text.assign(width - digits.size(), ' ');
    text += digits;
    return text;
}

}  // namespace vemi
