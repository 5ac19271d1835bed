// Small text helpers for UTF-8 strings held in memory.
#pragma once
#include <charconv>
#include <string>
#include <string_view>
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

// A word as a shell reads it back unchanged, for a command line shown to
// the user: as it is when nothing in it means anything to the shell, else
// in single quotes (a quote in it closed, escaped and opened again).
inline std::string ShellWord(const std::string& word) {
    bool plain = !word.empty();
    for (const char c : word) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        plain = plain && (letter || std::string_view("/._-+,:@%=").find(c) != std::string_view::npos);
    }
    if (plain) return word;
    std::string quoted = "'";
    for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace vemi
