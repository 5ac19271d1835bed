// A 32-bit software picture. Pixels are stored as 0x00BBGGRR (red in the
// low byte), the way the game writes its colours, so bitwise raster
// operations apply to stored values directly; conversion happens only when
// presenting or saving.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vemi {

class Region;  // platform/core_raster.h

inline constexpr uint32_t Rgb(int r, int g, int b) {
    return static_cast<uint32_t>(r & 255) | (static_cast<uint32_t>(g & 255) << 8) |
           (static_cast<uint32_t>(b & 255) << 16);
}

class Surface {
public:
    Surface() = default;
    Surface(int width, int height, uint32_t fill = 0) { Resize(width, height, fill); }
    // A copy shares the selected clip (never changed in place while shared)
    // but not the storage kept from a clip no longer selected.
    Surface(const Surface& other)
        : clip_(other.clipOn_ ? other.clip_ : nullptr),
          clipOn_(other.clipOn_),
          topClear_(other.topClear_),
          width_(other.width_),
          height_(other.height_),
          pixels_(other.pixels_) {}
    Surface& operator=(const Surface& other) {
        if (this == &other) return *this;
        if (other.clipOn_) clip_ = other.clip_;
        clipOn_ = other.clipOn_;
        topClear_ = other.topClear_;
        width_ = other.width_;
        height_ = other.height_;
        pixels_ = other.pixels_;
        return *this;
    }
    Surface(Surface&&) noexcept = default;
    Surface& operator=(Surface&&) noexcept = default;

    void Resize(int width, int height, uint32_t fill = 0) {
        width_ = width < 0 ? 0 : width;
        height_ = height < 0 ? 0 : height;
        pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill);
        topClear_ = (fill >> 24) == 0;
    }
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    uint32_t At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    uint32_t& At(int x, int y) {
        topClear_ = false;
        return pixels_[static_cast<size_t>(y) * width_ + x];
    }
    const std::vector<uint32_t>& Pixels() const { return pixels_; }
    std::vector<uint32_t>& Pixels() {
        topClear_ = false;
        return pixels_;
    }
    void Fill(uint32_t colour) {
        pixels_.assign(pixels_.size(), colour);
        topClear_ = (colour >> 24) == 0;
    }

    // True when no pixel has a bit set in its top byte, the one outside
    // 0x00BBGGRR: known from how the surface was filled and kept by the
    // raster operations (platform/core_raster.h). Writing access through At
    // or Pixels forgets it until CheckTopBytes or a filling operation learns
    // it again. A masked sprite whose mask is white (0x00FFFFFF) where its
    // image is black leaves such a surface exactly as it was there.
    bool TopBytesClear() const { return topClear_; }
    // Looks at every pixel to learn whether TopBytesClear holds.
    void CheckTopBytes();

    // The selected clip region; null means the whole surface. The surface
    // keeps its own copy (SelectClip in platform/core_raster.h).
    const Region* Clip() const { return clipOn_ ? clip_.get() : nullptr; }
    // Selects a copy of region as the clip; null selects the whole surface.
    // The storage of the clip before is reused when no copy shares it, so
    // selecting a clip every frame allocates nothing once it has grown.
    void SelectClip(const Region* region);
    // Selects region itself; region is left holding the storage of the clip
    // it replaces (or nothing), ready to be reused.
    void SelectClip(Region&& region);

private:
    // The raster operations write through this, keeping TopBytesClear true
    // where what they write keeps it so (platform/core_raster.cpp).
    friend struct RasterAccess;

    // The storage of the clip may outlive its selection (clipOn_ false).
    std::shared_ptr<Region> clip_;
    bool clipOn_ = false;
    bool topClear_ = true;
    int width_ = 0;
    int height_ = 0;
    std::vector<uint32_t> pixels_;
};

// A plain 24-bit bottom-up BMP of the whole surface.
std::vector<uint8_t> EncodeBmp24(const Surface& s);

}  // namespace vemi
