// The creature record's file encoding, field by field in layout order.
#include "creatures/creature_file.h"

#include <cstring>
#include <string>
#include <utility>

#include "base/cp932.h"
#include "base/little_endian.h"

namespace vemi {

namespace {

constexpr size_t kHeadBytes = 504;   // record bytes 0..503
constexpr size_t kTailBytes = 1568;  // record bytes 904..2471
constexpr size_t kMaxNameBytes = 0xFFFF;

struct Writer {
    std::vector<uint8_t>& out;
    void operator()(const Long& v) { PutLongLE(out, v); }
    void operator()(const Single& v) { PutSingleLE(out, v); }
    void operator()(const double& v) { PutDoubleLE(out, v); }
    template <size_t N>
    void operator()(const std::array<uint8_t, N>& bytes) {
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
};

// The caller has checked that the whole section is there.
struct Reader {
    const std::vector<uint8_t>& in;
    size_t at;
    void operator()(Long& v) {
        v = ReadLongLE(in, at);
        at += 4;
    }
    void operator()(Single& v) {
        v = ReadSingleLE(in, at);
        at += 4;
    }
    void operator()(double& v) {
        v = ReadDoubleLE(in, at);
        at += 8;
    }
    template <size_t N>
    void operator()(std::array<uint8_t, N>& bytes) {
        std::memcpy(bytes.data(), in.data() + at, N);
        at += N;
    }
};

// Cuts CP932 text to at most max bytes without splitting a double-byte
// character.
void CutCp932(std::string& text, size_t max) {
    size_t keep = 0;
    size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<uint8_t>(text[i]);
        const size_t width = ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) ? 2 : 1;
        if (i + width > max) break;
        i += width;
        keep = i;
    }
    text.resize(keep);
}

}  // namespace

void AppendCreatureRecord(std::vector<uint8_t>& out, const Creature& c) {
    Writer w{out};
    VisitCreatureHead(c, w);
    for (const std::string& name : c.ItemNames) {
        std::string bytes;
        Utf8ToCp932(name, bytes);  // a character without a CP932 form is saved as "?"
        // The count is 16 bits: an over-long name is cut, never wrapped.
        if (bytes.size() > kMaxNameBytes) CutCp932(bytes, kMaxNameBytes);
        PutU16LE(out, static_cast<uint16_t>(bytes.size()));
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    VisitCreatureTail(c, w);
}

size_t ReadCreatureRecord(const std::vector<uint8_t>& in, size_t at, Creature& c) {
    if (at > in.size()) return 0;
    const size_t size = in.size();
    Creature r = c;
    Reader rd{in, at};
    if (size - rd.at < kHeadBytes) return 0;
    VisitCreatureHead(r, rd);
    for (std::string& name : r.ItemNames) {
        if (size - rd.at < 2) return 0;
        const size_t count = static_cast<size_t>(in[rd.at]) | (static_cast<size_t>(in[rd.at + 1]) << 8);
        rd.at += 2;
        if (size - rd.at < count) return 0;
        name = Cp932ToUtf8(std::string(in.begin() + static_cast<std::ptrdiff_t>(rd.at),
                                       in.begin() + static_cast<std::ptrdiff_t>(rd.at + count)));
        rd.at += count;
    }
    if (size - rd.at < kTailBytes) return 0;
    VisitCreatureTail(r, rd);
    c = std::move(r);
    return rd.at - at;
}

}  // namespace vemi
