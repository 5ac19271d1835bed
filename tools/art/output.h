#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/art/art.h"

namespace art {

// The blob read by render/pictures.cpp (layout documented there).
std::vector<uint8_t> EncodeBlob(const Catalog& cat);
void WriteBlobSource(const std::vector<uint8_t>& blob, const std::string& path);
void WritePng(const Canvas& c, const std::string& path);
void DrawLabel(Canvas& c, int x, int y, const std::string& text, Px col, int scale);
// Every picture's image block on a checkerboard under its control and index.
Canvas ContactSheet(const std::vector<const Picture*>& pics, int width, int maxScale);

}  // namespace art
