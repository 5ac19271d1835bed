// Small text helpers for UTF-8 strings held in memory.
#pragma once
#include <charconv>
#include <string>
#include <system_error>

namespace vemi {

// Number of characters (code points) of a UTF-8 string.
inline long Utf8Length(const std::string& s) {
    long n = 0;
    for (unsigned char c : s) {
        if ((c & 0xC0) != 0x80) ++n;
    }
    return n;
}

// The plain number-to-text form: the shortest decimal that reads back as the
// same value, never in exponent form ("25", "16.6", "-3").
inline std::string PlainNumberText(double v) {
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return r.ec == std::errc() ? std::string(buf, r.ptr) : std::string("0");
}

}  // namespace vemi
