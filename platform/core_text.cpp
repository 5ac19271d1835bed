/*
 * Draws UTF-8 text onto software surfaces with SDL2_ttf. The font engine starts on first need, and
 * each face is opened once per point size. Ready checks both faces before any drawing, so a
 * missing file is reported as a message. DrawText renders a string to a paletted picture and
 * copies its glyph pixels, clipped, in one colour.
 */
#include "platform/core_text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/core_raster.h"

namespace vemi {

TtfTextRenderer::TtfTextRenderer(std::string gothicPath, std::string pGothicPath)
    : gothic_(std::move(gothicPath)), pGothic_(std::move(pGothicPath)) {}

TtfTextRenderer::~TtfTextRenderer() {
    // The fonts are closed here, before the engine is stopped below; a null entry is a failed open
    // and has nothing to close.
    for (auto& [key, font] : fonts_) {
        if (font != nullptr) TTF_CloseFont(font);
    }
    fonts_.clear();
    // TTF_Init and TTF_Quit are counted, so each renderer undoes its own.
    if (initialised_) TTF_Quit();
}

bool TtfTextRenderer::Init() {
    // A failed TTF_Init leaves initialised_ false, so the next call tries again; SDL2_ttf reports
    // success as 0.
    if (!initialised_) initialised_ = TTF_Init() == 0;
    return initialised_;
}

bool TtfTextRenderer::Ready(std::string& problem) {
    if (!Init()) {
        problem = std::string("cannot start the font engine: ") + TTF_GetError();
        return false;
    }
    // Opening each face at size 10 also caches that font, so later text at size 10 reuses it.
    for (FontFace face : {FontFace::Gothic, FontFace::PGothic}) {
        if (FontFor(face, 10) == nullptr) {
            problem = "cannot open the Japanese font " + PathOf(face) +
                      " (install the Debian package fonts-ipafont-gothic)";
            return false;
        }
    }
    return true;
}

TTF_Font* TtfTextRenderer::FontFor(FontFace face, int pointSize) {
    const std::pair<int, int> key{face == FontFace::Gothic ? 0 : 1, pointSize};
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = nullptr;
    // The null from an engine that would not start is cached as well, so this face and size is not
    // retried later.
    if (Init()) font = TTF_OpenFontDPI(PathOf(face).c_str(), pointSize, 96, 96);
    fonts_[key] = font;
    return font;
}

void TtfTextRenderer::DrawText(Surface& target, int x, int y, const std::string& utf8, int pointSize,
                               uint32_t colour, FontFace face) {
    if (utf8.empty() || pointSize <= 0) return;
    TTF_Font* font = FontFor(face, pointSize);
    if (font == nullptr) return;
    // Solid rendering: an 8-bit picture, index 0 the background and every
    // other index a glyph pixel, so no anti-aliasing reaches the surface.
    SDL_Surface* glyphs = TTF_RenderUTF8_Solid(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (glyphs == nullptr) return;
    // Only a one-byte-per-pixel picture is read; any other format is freed without drawing
    // anything.
    if (glyphs->format->BytesPerPixel == 1 && SDL_LockSurface(glyphs) == 0) {
        const auto* base = static_cast<const uint8_t*>(glyphs->pixels);
        for (int row = 0; row < glyphs->h; ++row) {
            // 64-bit sums keep y + row and x + width from overflowing int near its limits; rows
            // above or below the target are skipped.
            const int64_t ty = static_cast<int64_t>(y) + row;
            if (ty < 0 || ty >= target.Height()) continue;
            const uint8_t* src = base + static_cast<size_t>(row) * static_cast<size_t>(glyphs->pitch);
            const int64_t left = static_cast<int64_t>(x);
            const int64_t from = left < 0 ? 0 : left;
            const int64_t to = left + glyphs->w > target.Width() ? target.Width() : left + glyphs->w;
            if (from >= to) continue;
            ForEachVisibleSpan(target, static_cast<int>(ty), static_cast<int>(from), static_cast<int>(to),
                               [&](int a, int b) {
                                   for (int px = a; px < b; ++px) {
                                       // px - left is the glyph column, so with x = -3 target
                                       // pixel 0 reads column 3; index 0 is background and is left
                                       // untouched.
                                       if (src[px - left] != 0) target.At(px, static_cast<int>(ty)) = colour;
                                   }
                               });
        }
        SDL_UnlockSurface(glyphs);
    }
    SDL_FreeSurface(glyphs);
}

}  // namespace vemi
