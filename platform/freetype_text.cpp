#include "platform/freetype_text.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H

#include <algorithm>
#include <cstring>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core_raster.h"

namespace vemi {

namespace {

// One rendered glyph: its ink one byte per pixel (0 or 1), the bitmap's
// offset from the pen and the baseline, the hinted advance (26.6), and
// the glyph box of the hinted metrics: its left edge from the pen, its top
// above the baseline and its height.
struct Glyph {
    int left = 0;
    int top = 0;
    int boxLeft = 0;
    int boxTop = 0;
    int boxRows = 0;
    int width = 0;
    int rows = 0;
    FT_Pos advance = 0;
    std::vector<uint8_t> ink;
};

// One face at one point size, with the glyphs drawn so far.
struct SizedFont {
    FT_Face face = nullptr;
    FT_Size size = nullptr;
    int ascent = 0;  // pixels from the cell top to the baseline
    int height = 0;  // the cell height in pixels
    std::unordered_map<FT_UInt, Glyph> glyphs;
};

// A glyph's ink placed on the text line, relative to the cell top-left.
struct Placed {
    const Glyph* glyph;
    int x;
    int y;
};

// FreeType's 26.6 rounding to whole pixels.
int Floor26(FT_Pos v) { return static_cast<int>(v >> 6); }
int Ceil26(FT_Pos v) { return static_cast<int>((v + 63) >> 6); }

// The next code point of s from i, moving i past it. A malformed sequence
// reads as U+FFFD and moves on by its first byte only: SDL2_ttf handed the
// text to HarfBuzz, which decodes it so, and the same bytes must give the
// same glyphs.
char32_t NextCodePoint(const unsigned char* s, size_t n, size_t& i) {
    constexpr char32_t kReplacement = 0xFFFD;
    const char32_t c = s[i++];
    if (c < 0x80) return c;
    auto tail = [&](size_t k) -> int { return i + k < n && (s[i + k] & 0xC0) == 0x80 ? (s[i + k] & 0x3F) : -1; };
    if (c >= 0xC2 && c <= 0xDF) {
        const int t1 = tail(0);
        if (t1 < 0) return kReplacement;
        i += 1;
        return ((c & 0x1F) << 6) | static_cast<char32_t>(t1);
    }
    if (c >= 0xE0 && c <= 0xEF) {
        const int t1 = tail(0), t2 = tail(1);
        if (t1 < 0 || t2 < 0) return kReplacement;
        const char32_t u = ((c & 0x0F) << 12) | (static_cast<char32_t>(t1) << 6) | static_cast<char32_t>(t2);
        if (u < 0x800 || (u >= 0xD800 && u <= 0xDFFF)) return kReplacement;
        i += 2;
        return u;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        const int t1 = tail(0), t2 = tail(1), t3 = tail(2);
        if (t1 < 0 || t2 < 0 || t3 < 0) return kReplacement;
        const char32_t u = ((c & 0x07) << 18) | (static_cast<char32_t>(t1) << 12) | (static_cast<char32_t>(t2) << 6) |
                           static_cast<char32_t>(t3);
        if (u < 0x10000 || u > 0x10FFFF) return kReplacement;
        i += 3;
        return u;
    }
    return kReplacement;
}

}  // namespace

struct FreeTypeTextRenderer::Engine {
    std::string paths[2];
    FT_Library library = nullptr;
    FT_Error libraryError = 0;
    bool libraryTried = false;
    // One face per font file; a failed open is remembered as null.
    FT_Face faces[2] = {nullptr, nullptr};
    bool faceTried[2] = {false, false};
    // One size object per face and point size; null when it cannot be had.
    std::map<std::pair<int, int>, std::unique_ptr<SizedFont>> sizes;
    // Reused by every DrawText so a line costs no allocation.
    std::vector<Placed> line;

    ~Engine() {
        sizes.clear();
        // Releases the faces and their sizes with it.
        if (library != nullptr) FT_Done_FreeType(library);
    }

    bool Library() {
        if (!libraryTried) {
            libraryTried = true;
            libraryError = FT_Init_FreeType(&library);
            if (libraryError != 0) library = nullptr;
        }
        return library != nullptr;
    }

    FT_Face Face(int which) {
        if (!faceTried[which]) {
            faceTried[which] = true;
            if (Library() && FT_New_Face(library, paths[which].c_str(), 0, &faces[which]) != 0) {
                faces[which] = nullptr;
            }
        }
        return faces[which];
    }

    SizedFont* Sized(FontFace which, int pointSize) {
        const int index = which == FontFace::Gothic ? 0 : 1;
        const std::pair<int, int> key{index, pointSize};
        auto it = sizes.find(key);
        if (it != sizes.end()) return it->second.get();
        std::unique_ptr<SizedFont> font;
        if (FT_Face face = Face(index)) {
            FT_Size size = nullptr;
            if (FT_New_Size(face, &size) == 0) {
                FT_Activate_Size(size);
                // Points at 96 dpi, as SDL2_ttf was asked for them.
                if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(pointSize) * 64, 96, 96) == 0) {
                    font = std::make_unique<SizedFont>();
                    font->face = face;
                    font->size = size;
                    font->ascent = Ceil26(FT_MulFix(face->ascender, size->metrics.y_scale));
                    font->height = Ceil26(FT_MulFix(face->ascender - face->descender, size->metrics.y_scale));
                } else {
                    FT_Done_Size(size);
                }
            }
        }
        SizedFont* result = font.get();
        sizes[key] = std::move(font);
        return result;
    }

    // The glyph rendered as SDL2_ttf's solid text did: hinted outlines
    // (normal target, not the monochrome one) scan-converted to one bit.
    static const Glyph* GlyphOf(SizedFont& font, FT_UInt index) {
        auto it = font.glyphs.find(index);
        if (it != font.glyphs.end()) return &it->second;
        FT_Activate_Size(font.size);
        if (FT_Load_Glyph(font.face, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL) != 0) return nullptr;
        FT_GlyphSlot slot = font.face->glyph;
        Glyph g;
        g.boxLeft = Floor26(slot->metrics.horiBearingX);
        g.boxTop = Floor26(slot->metrics.horiBearingY);
        g.boxRows = Ceil26(slot->metrics.height);
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) return nullptr;
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        g.width = static_cast<int>(slot->bitmap.width);
        g.rows = static_cast<int>(slot->bitmap.rows);
        g.advance = slot->advance.x;
        g.ink.resize(static_cast<size_t>(g.width) * static_cast<size_t>(g.rows));
        for (int r = 0; r < g.rows; ++r) {
            const unsigned char* bits = slot->bitmap.buffer + static_cast<ptrdiff_t>(r) * slot->bitmap.pitch;
            for (int c = 0; c < g.width; ++c) {
                g.ink[static_cast<size_t>(r) * g.width + c] = (bits[c >> 3] >> (7 - (c & 7))) & 1;
            }
        }
        return &font.glyphs.emplace(index, std::move(g)).first->second;
    }
};

FreeTypeTextRenderer::FreeTypeTextRenderer(std::string gothicPath, std::string pGothicPath)
    : engine_(std::make_unique<Engine>()) {
    engine_->paths[0] = std::move(gothicPath);
    engine_->paths[1] = std::move(pGothicPath);
}

FreeTypeTextRenderer::~FreeTypeTextRenderer() = default;

bool FreeTypeTextRenderer::Ready(std::string& problem) {
    if (!engine_->Library()) {
        problem = "cannot start the font engine: FreeType error " + std::to_string(engine_->libraryError);
        return false;
    }
    for (FontFace face : {FontFace::Gothic, FontFace::PGothic}) {
        if (engine_->Sized(face, 10) == nullptr) {
            problem = "cannot open the Japanese font " + engine_->paths[face == FontFace::Gothic ? 0 : 1] +
                      " (install the Debian package fonts-ipafont-gothic)";
            return false;
        }
    }
    return true;
}

// Lays the line out as SDL2_ttf did: the pen sums the hinted advances (the
// IPA faces carry no kerning, so nothing else moves it) and each glyph's ink
// sits at the pen's whole pixel plus bitmap_left, its top ascent -
// bitmap_top below the cell top. SDL2_ttf drew into a picture sized by the
// hinted metrics' glyph boxes, which can start a pixel left of or below the
// ink's top: the picture spans the cell and every box, is anchored at (x, y)
// by its top-left corner, so a box reaching left of the pen start or above
// the cell moves the whole line right or down, and ink above the picture's
// top (a flattened stroke such as "￣" at some sizes) is cut off. Ink never
// passes a box's other edges. The text ends at its first NUL, as a C string.
// False when a glyph cannot be loaded: SDL2_ttf drew nothing of such a line.
bool FreeTypeTextRenderer::LayOut(const std::string& utf8, int pointSize, FontFace face, LineExtent& extent) {
    extent = LineExtent{};
    if (utf8.empty() || pointSize <= 0) return false;
    SizedFont* font = engine_->Sized(face, pointSize);
    if (font == nullptr) return false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.c_str());
    const size_t n = std::strlen(utf8.c_str());
    std::vector<Placed>& line = engine_->line;
    line.clear();
    FT_Pos pen = 0;
    extent.maxY = font->height;
    for (size_t i = 0; i < n;) {
        const char32_t cp = NextCodePoint(bytes, n, i);
        const Glyph* g = Engine::GlyphOf(*font, FT_Get_Char_Index(font->face, cp));
        if (g == nullptr) return false;
        const int penX = Floor26(pen);
        extent.minX = std::min(extent.minX, penX + g->boxLeft);
        extent.minY = std::min(extent.minY, font->ascent - g->boxTop);
        extent.maxY = std::max(extent.maxY, font->ascent - g->boxTop + g->boxRows);
        extent.maxX = std::max(extent.maxX, penX + g->left + g->width);
        line.push_back({g, penX + g->left, font->ascent - g->top});
        pen += g->advance;
    }
    extent.maxX = std::max(extent.maxX, Ceil26(pen));
    return true;
}

int FreeTypeTextRenderer::TextWidth(const std::string& utf8, int pointSize, FontFace face) {
    LineExtent extent;
    return LayOut(utf8, pointSize, face, extent) ? extent.maxX - extent.minX : 0;
}

void FreeTypeTextRenderer::DrawText(Surface& target, int x, int y, const std::string& utf8, int pointSize,
                                    uint32_t colour, FontFace face) {
    LineExtent extent;
    if (!LayOut(utf8, pointSize, face, extent)) return;
    const int minX = extent.minX, minY = extent.minY, maxY = extent.maxY;
    const std::vector<Placed>& line = engine_->line;
    const int64_t originX = static_cast<int64_t>(x) - minX;
    const int64_t originY = static_cast<int64_t>(y) - minY;
    for (const Placed& p : line) {
        const Glyph& g = *p.glyph;
        const int64_t left = originX + p.x;
        const int64_t from = left < 0 ? 0 : left;
        const int64_t to = left + g.width > target.Width() ? target.Width() : left + g.width;
        if (from >= to) continue;
        const int firstRow = std::max(0, minY - p.y);
        const int endRow = std::min(g.rows, maxY - p.y);
        for (int row = firstRow; row < endRow; ++row) {
            const int64_t ty = originY + p.y + row;
            if (ty < 0 || ty >= target.Height()) continue;
            const uint8_t* ink = g.ink.data() + static_cast<size_t>(row) * g.width;
            ForEachVisibleSpan(target, static_cast<int>(ty), static_cast<int>(from), static_cast<int>(to),
                               [&](int a, int b) {
                                   for (int px = a; px < b; ++px) {
                                       if (ink[px - left] != 0) target.At(px, static_cast<int>(ty)) = colour;
                                   }
                               });
        }
    }
}

}  // namespace vemi
