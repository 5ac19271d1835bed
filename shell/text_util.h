// Small text helpers for UTF-8 strings held in memory.
#pragma once
#include <string>

namespace vemi {

// Number of characters (code points) of a UTF-8 string.
inline long Utf8Length(const std::string& s) {
    long n = 0;
    for (unsigned char c : s) {
        if ((c & 0xC0) != 0x80) ++n;
    }
    return n;
}

}  // namespace vemi
