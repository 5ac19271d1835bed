/*
 * Holds the Surface work that does not fit in the header: relearning whether every top byte is
 * clear, selecting a clip, and writing the pixels as a 24-bit BMP. The clip sits behind a
 * shared_ptr that copies of a surface share. So both SelectClip overloads write into it in place
 * only when use_count is 1, and otherwise replace the pointer, which leaves every sharer's clip
 * unchanged.
 */
#include "platform/surface.h"

#include "platform/core_raster.h"

namespace vemi {

namespace {
// Writes the low byte first, the little-endian order of BMP fields.
void Put16(std::vector<uint8_t>& o, uint32_t v) {
    o.push_back(static_cast<uint8_t>(v));
    o.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& o, uint32_t v) {
    Put16(o, v & 0xFFFF);
    Put16(o, v >> 16);
}
}  // namespace

// One OR over all pixels, then a test of its top byte; an empty surface reads as clear.
void Surface::CheckTopBytes() {
    uint32_t any = 0;
    for (uint32_t p : pixels_) any |= p;
    topClear_ = (any >> 24) == 0;
}

void Surface::SelectClip(const Region* region) {
    // Null only switches the clip off and keeps clip_, so a later selection can reuse its storage.
    if (region == nullptr) {
        clipOn_ = false;
        return;
    }
    if (clip_ != nullptr && clip_.use_count() == 1) {
        // Selecting the region already held skips a self-assignment.
        if (clip_.get() != region) *clip_ = *region;
    } else {
        clip_ = std::make_shared<Region>(*region);
    }
    clipOn_ = true;
}

void Surface::SelectClip(Region&& region) {
    if (clip_ != nullptr && clip_.use_count() == 1) {
        std::swap(*clip_, region);
        // What the caller gets back is only storage to reuse.
        region.Clear();
    } else {
        clip_ = std::make_shared<Region>(std::move(region));
    }
    clipOn_ = true;
}

std::vector<uint8_t> EncodeBmp24(const Surface& s) {
    const uint32_t w = static_cast<uint32_t>(s.Width());
    const uint32_t h = static_cast<uint32_t>(s.Height());
    // Each row is padded to a multiple of four bytes: width 5 gives 15 bytes, and (15 + 3) & ~3 =
    // 16.
    const uint32_t stride = (w * 3 + 3) & ~3u;
    const uint32_t dataSize = stride * h;
    std::vector<uint8_t> o;
    o.reserve(54 + dataSize);
    o.push_back('B');
    o.push_back('M');
    // The 54 bytes of headers are 14 for the file header and 40 for the info header. A positive
    // height marks the rows as bottom-up.
    Put32(o, 54 + dataSize);
    Put32(o, 0);
    Put32(o, 54);
    Put32(o, 40);
    Put32(o, w);
    Put32(o, h);
    Put16(o, 1);
    Put16(o, 24);
    Put32(o, 0);
    Put32(o, dataSize);
    Put32(o, 3780);  // 96 dpi
    Put32(o, 3780);
    Put32(o, 0);
    Put32(o, 0);
    // The last surface row is written first to match that bottom-up order.
    for (int y = static_cast<int>(h) - 1; y >= 0; --y) {
        uint32_t written = 0;
        for (uint32_t x = 0; x < w; ++x) {
            const uint32_t p = s.At(static_cast<int>(x), y);
            o.push_back(static_cast<uint8_t>(p >> 16));  // blue
            o.push_back(static_cast<uint8_t>(p >> 8));   // green
            o.push_back(static_cast<uint8_t>(p));        // red
            written += 3;
        }
        while (written < stride) {
            o.push_back(0);
            ++written;
        }
    }
    return o;
}

}  // namespace vemi
