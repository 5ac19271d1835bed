// UTF-8 <-> CP932 through iconv. "CP932" (not "SHIFT_JIS") because the game's
// texts use the vendor extensions: roman numerals, circled digits and the like.
#include "base/cp932.h"

#include <iconv.h>

#include <cerrno>
#include <cstddef>

namespace vemi {

namespace {

// Owns one conversion descriptor for the length of a call.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (ok()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return cd_; }

private:
    iconv_t cd_;
};

// Bytes of the UTF-8 sequence starting with lead byte c; 1 for a byte that
// cannot start one, so a bad byte is skipped alone.
size_t Utf8SequenceLength(unsigned char c) {
    if (c >= 0xF0 && c <= 0xF4) return 4;
    if (c >= 0xE0) return c <= 0xEF ? 3 : 1;
    if (c >= 0xC2) return 2;
    return 1;
}

// Converts in, calling onBad(in, left) at each sequence that cannot be
// converted; onBad appends its replacement to out and returns how many
// input bytes to skip.
template <typename OnBad>
bool Convert(const Converter& conv, const std::string& input, std::string& out, OnBad onBad) {
    out.clear();
    if (!conv.ok()) return false;
    bool clean = true;
    char* in = const_cast<char*>(input.data());
    size_t inLeft = input.size();
    char buffer[256];
    while (inLeft > 0) {
        char* dst = buffer;
        size_t dstLeft = sizeof buffer;
        const size_t r = iconv(conv.get(), &in, &inLeft, &dst, &dstLeft);
        out.append(buffer, static_cast<size_t>(dst - buffer));
        if (r != static_cast<size_t>(-1)) continue;
        const int err = errno;
        if (err == E2BIG) continue;
        clean = false;
        iconv(conv.get(), nullptr, nullptr, nullptr, nullptr);
        if (err == EILSEQ) {
            // No mapping, or a malformed sequence: replace it and go on.
            const size_t skip = onBad(in, inLeft, out);
            in += skip;
            inLeft -= skip;
        } else {
            // Cut off at the end (EINVAL) or anything else: one replacement
            // stands for the rest.
            onBad(in, 0, out);
            break;
        }
    }
    return clean;
}

}  // namespace

bool Utf8ToCp932(const std::string& utf8, std::string& out) {
    const Converter conv("CP932", "UTF-8");
    return Convert(conv, utf8, out, [](const char* at, size_t left, std::string& o) -> size_t {
        o += '?';
        if (left == 0) return 0;
        // Skip the lead byte and the continuation bytes that belong to it.
        const size_t n = Utf8SequenceLength(static_cast<unsigned char>(*at));
        size_t skip = 1;
        while (skip < n && skip < left && (static_cast<unsigned char>(at[skip]) & 0xC0) == 0x80) ++skip;
        return skip;
    });
}

std::string Cp932ToUtf8(const std::string& cp932, bool* ok) {
    const Converter conv("UTF-8", "CP932");
    std::string out;
    const bool clean = Convert(conv, cp932, out, [](const char* at, size_t left, std::string& o) -> size_t {
        o += "？";
        if (left == 0) return 0;
        // A lead byte with a well-formed trail byte is one unmapped
        // character: replace the pair, not just its first half.
        const auto lead = static_cast<unsigned char>(at[0]);
        const bool isLead = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC);
        if (isLead && left >= 2) {
            const auto trail = static_cast<unsigned char>(at[1]);
            if (trail >= 0x40 && trail <= 0xFC && trail != 0x7F) return 2;
        }
        return 1;
    });
    if (ok) *ok = clean;
    return out;
}

}  // namespace vemi
