#include "render/pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/numeric.h"

namespace vemi::art_data {
extern const unsigned char kPictureBlob[];
extern const size_t kPictureBlobSize;
}  // namespace vemi::art_data

namespace vemi {

namespace {

constexpr int kControls = 6;
constexpr uint32_t kWhite = 0xFFFFFF;

// Reads the blob written by tools/art (output.cpp):
//   "VART", version 1, u16 picture count, then per picture
//   u8 control, u16 index, u16 width, u16 image height, u8 masked,
//   u16 palette size, palette (r, g, b each), u8 index bytes (1 or 2),
//   u32 run bytes, runs of palette indices: a control byte n < 128 is
//   followed by n + 1 literal indices, n >= 128 by one index repeated
//   n - 125 times. In a masked picture index 0 is the clear colour; its
//   mask block (same size) follows the image block.
class BlobReader {
public:
    BlobReader(const unsigned char* data, size_t size) : d_(data), n_(size) {}
    bool ok() const { return ok_; }
    size_t left() const { return ok_ ? n_ - p_ : 0; }
    uint32_t U8() {
        if (p_ + 1 > n_) return Fail();
        return d_[p_++];
    }
    uint32_t U16() {
        const uint32_t lo = U8();
        return lo | (U8() << 8);
    }
    uint32_t U32() {
        const uint32_t lo = U16();
        return lo | (U16() << 16);
    }
    const unsigned char* Take(size_t count) {
        if (!ok_ || count > n_ - p_) {
            Fail();
            return nullptr;
        }
        const unsigned char* at = d_ + p_;
        p_ += count;
        return at;
    }

private:
    uint32_t Fail() {
        ok_ = false;
        p_ = n_;
        return 0;
    }
    const unsigned char* d_;
    size_t n_;
    size_t p_ = 0;
    bool ok_ = true;
};

bool DecodeRuns(const unsigned char* runs, size_t size, int indexBytes, size_t count, std::vector<uint32_t>& out) {
    out.clear();
    out.reserve(count);
    size_t p = 0;
    auto index = [&](uint32_t& v) {
        if (p + static_cast<size_t>(indexBytes) > size) return false;
        v = runs[p++];
        if (indexBytes == 2) v |= static_cast<uint32_t>(runs[p++]) << 8;
        return true;
    };
    while (p < size && out.size() < count) {
        const uint32_t control = runs[p++];
        uint32_t v = 0;
        if (control < 128) {
            for (uint32_t i = 0; i <= control; ++i) {
                if (!index(v)) return false;
                out.push_back(v);
            }
        } else {
            if (!index(v)) return false;
            out.insert(out.end(), control - 125, v);
        }
    }
    return out.size() == count && p == size;
}

// The darkness picture: a dim blue glow round the view's centre fading to
// black at distance 320; computed rather than stored.
Surface Darkness() {
    Surface s(640, 480);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const double r = std::sqrt(static_cast<double>((x - 320) * (x - 320) + (y - 240) * (y - 240)));
            const double f = std::max(0.0, 1.0 - r / 320.0);
            s.At(x, y) = Rgb(static_cast<int>(RoundHalfEven(70 * f)), static_cast<int>(RoundHalfEven(130 * f)),
                             static_cast<int>(RoundHalfEven(170 * f)));
        }
    return s;
}

struct Library {
    std::array<std::vector<Surface>, kControls> pictures;
    // The prepared sprite cells of each picture, by the same indices; never
    // shorter than the picture list.
    std::array<std::vector<SpriteCache>, kControls> sprites;

    void Put(int control, int index, Surface s) {
        auto& list = pictures[static_cast<size_t>(control)];
        const size_t i = static_cast<size_t>(index);
        if (list.size() <= i) list.resize(i + 1);
        list[i] = std::move(s);
        // Decoded pixel by pixel, a picture has yet to learn its top bytes.
        list[i].CheckTopBytes();
        auto& cells = sprites[static_cast<size_t>(control)];
        if (cells.size() < list.size()) cells.resize(list.size());
        cells[i].Clear();
    }

    Library() {
        BlobReader in(art_data::kPictureBlob, art_data::kPictureBlobSize);
        const unsigned char* magic = in.Take(4);
        if (!magic || magic[0] != 'V' || magic[1] != 'A' || magic[2] != 'R' || magic[3] != 'T' || in.U8() != 1) return;
        const uint32_t count = in.U16();
        std::vector<uint32_t> idx;
        for (uint32_t k = 0; k < count && in.ok(); ++k) {
            const int control = static_cast<int>(in.U8());
            const int index = static_cast<int>(in.U16());
            const int w = static_cast<int>(in.U16()), h = static_cast<int>(in.U16());
            const bool masked = in.U8() != 0;
            const uint32_t colours = in.U16();
            const unsigned char* pal = in.Take(static_cast<size_t>(colours) * 3);
            const int indexBytes = static_cast<int>(in.U8());
            const uint32_t runBytes = in.U32();
            const unsigned char* runs = in.Take(runBytes);
            if (!in.ok() || control >= kControls || (indexBytes != 1 && indexBytes != 2)) return;
            if (!DecodeRuns(runs, runBytes, indexBytes, static_cast<size_t>(w) * static_cast<size_t>(h), idx)) return;
            Surface s(w, masked ? 2 * h : h);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const uint32_t i = idx[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
                    if (i >= colours) return;
                    const bool clear = masked && i == 0;
                    s.At(x, y) = clear ? 0 : Rgb(pal[i * 3], pal[i * 3 + 1], pal[i * 3 + 2]);
                    if (masked) s.At(x, y + h) = clear ? kWhite : 0;
                }
            Put(control, index, std::move(s));
        }
        Put(static_cast<int>(PictureControl::PicH), 5, Darkness());
    }
};

Library& MutablePictures() {
    static Library library;
    return library;
}

const Library& Pictures() { return MutablePictures(); }

// The pictures replaced by tests, as they were: control, index, the list's
// size before and the picture.
struct Replaced {
    int control;
    int index;
    size_t listSize;
    Surface picture;
};
std::vector<Replaced>& ReplacedPictures() {
    static std::vector<Replaced> replaced;
    return replaced;
}

}  // namespace

const Surface& BuiltInPicture(PictureControl control, int index) {
    static const Surface kNone;
    const auto& list = Pictures().pictures[static_cast<size_t>(control)];
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return kNone;
    return list[static_cast<size_t>(index)];
}

SpriteSheet BuiltInSheet(PictureControl control, int index) {
    static const Surface kNone;
    static SpriteCache noCells;
    Library& library = MutablePictures();
    const auto& list = library.pictures[static_cast<size_t>(control)];
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return {kNone, noCells};
    return {list[static_cast<size_t>(index)],
            library.sprites[static_cast<size_t>(control)][static_cast<size_t>(index)]};
}

int BuiltInPictureCount(PictureControl control) {
    return static_cast<int>(Pictures().pictures[static_cast<size_t>(control)].size());
}

void ReplaceBuiltInPicture(PictureControl control, int index, Surface picture) {
    if (index < 0) return;
    const int c = static_cast<int>(control);
    auto& list = MutablePictures().pictures[static_cast<size_t>(c)];
    const size_t i = static_cast<size_t>(index);
    ReplacedPictures().push_back({c, index, list.size(), i < list.size() ? list[i] : Surface()});
    MutablePictures().Put(c, index, std::move(picture));
}

void RestoreBuiltInPictures() {
    auto& replaced = ReplacedPictures();
    // Newest first, so a picture replaced twice ends as the original.
    for (auto it = replaced.rbegin(); it != replaced.rend(); ++it) {
        auto& list = MutablePictures().pictures[static_cast<size_t>(it->control)];
        list[static_cast<size_t>(it->index)] = std::move(it->picture);
        list.resize(it->listSize);
        MutablePictures().sprites[static_cast<size_t>(it->control)][static_cast<size_t>(it->index)].Clear();
    }
    replaced.clear();
}

}  // namespace vemi
