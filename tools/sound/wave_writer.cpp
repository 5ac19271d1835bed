/*
 * Builds a 16-bit mono PCM RIFF/WAVE image in memory and writes it to disk. MakeWave lays out the
 * RIFF header and the fmt chunk, then an optional JUNK chunk sized to reach a requested total,
 * then the data chunk. WriteWave takes that image, can keep the bytes an existing file holds past
 * the image, and skips the write when nothing changes. Otherwise it writes a temp file and renames
 * it over the path.
 */
#include "tools/sound/wave_writer.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace vemi::sound {

namespace {

// Writes the bytes low first (little-endian), as RIFF requires.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

bool MakeWave(const std::vector<int16_t>& samples, int rate, size_t imageSize, std::vector<uint8_t>& out,
              std::string& error) {
    // 12 bytes of RIFF tag, size and WAVE, 8+16 for the fmt chunk, and 8 for the data header: 44
    // in all.
    constexpr size_t kHeader = 12 + 8 + 16 + 8;  // RIFF, fmt and the data chunk's header
    const size_t dataBytes = samples.size() * 2;
    size_t pad = 0;  // the whole JUNK chunk, header included
    if (imageSize != 0) {
        if (imageSize < kHeader + dataBytes) {
            error = "the music is " + std::to_string(kHeader + dataBytes - imageSize) + " bytes too long";
            return false;
        }
        // Example: imageSize 1000 and 400 samples (800 bytes) give pad 156, which is an 8-byte
        // JUNK header plus 148 zero bytes.
        pad = imageSize - kHeader - dataBytes;
        // The pad must hold a chunk header (8 bytes) and stay even, because RIFF chunks are
        // word-aligned.
        if (pad != 0 && (pad < 8 || pad % 2 != 0)) {
            error = "the padding of " + std::to_string(pad) + " bytes cannot form a chunk";
            return false;
        }
    }
    const size_t total = kHeader + pad + dataBytes;
    // The RIFF size field holds total-8 in 32 bits.
    if (total > 0xFFFFFFF0u) {
        error = "too long for a wave file";
        return false;
    }
    out.clear();
    out.reserve(total);
    PutTag(out, "RIFF");
    Put32(out, static_cast<uint32_t>(total - 8));
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, static_cast<uint32_t>(rate));
    // The byte rate is rate*2, since each mono frame is 2 bytes; block align 2 and 16 bits follow.
    Put32(out, static_cast<uint32_t>(rate * 2));
    Put16(out, 2);
    Put16(out, 16);
    if (pad != 0) {
        PutTag(out, "JUNK");
        Put32(out, static_cast<uint32_t>(pad - 8));
        out.insert(out.end(), pad - 8, 0);
    }
    PutTag(out, "data");
    Put32(out, static_cast<uint32_t>(dataBytes));
    // Casting to uint16_t keeps the two's-complement bit pattern.
    for (int16_t s : samples) Put16(out, static_cast<uint16_t>(s));
    return true;
}

bool WriteWave(const std::string& path, const std::vector<uint8_t>& image, bool keepTail, std::string& error) {
    std::vector<uint8_t> old;
    {
        std::ifstream in(path, std::ios::binary);
        // A file that is missing or cannot be read leaves old empty.
        if (in) old.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::vector<uint8_t> bytes = image;
    // The tail is taken by position: whatever old holds past image.size() bytes, whatever its
    // first part was.
    if (keepTail && old.size() > image.size())
        bytes.insert(bytes.end(), old.begin() + static_cast<std::ptrdiff_t>(image.size()), old.end());
    // An identical result is not written, so the existing file stays as it was.
    if (bytes == old) return true;
    // The bytes go to a temp file first, so a failed write leaves path as it was.
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // A failed write sets the stream state, and flush reports that as well.
        if (!out.flush()) {
            error = "cannot write " + temp;
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        error = "cannot replace " + path + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace vemi::sound
