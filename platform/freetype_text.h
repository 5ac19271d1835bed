// The game's text output through FreeType: IPAGothic stands in for
// "ＭＳ ゴシック" and IPAPGothic for "ＭＳ Ｐゴシック". The fonts are opened by
// file path, since the system's "japanese-gothic" name may point elsewhere.
// The glyphs are placed exactly as SDL2_ttf's solid rendering placed them,
// so every text keeps the pixels it always had.
#pragma once
#include <memory>
#include <string>

#include "platform/platform.h"

namespace vemi {

inline constexpr const char* kIpaGothicPath = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
inline constexpr const char* kIpaPGothicPath = "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf";

class FreeTypeTextRenderer : public ITextRenderer {
public:
    FreeTypeTextRenderer(std::string gothicPath = kIpaGothicPath, std::string pGothicPath = kIpaPGothicPath);
    ~FreeTypeTextRenderer() override;
    FreeTypeTextRenderer(const FreeTypeTextRenderer&) = delete;
    FreeTypeTextRenderer& operator=(const FreeTypeTextRenderer&) = delete;

    bool Ready(std::string& problem) override;
    void DrawText(Surface& target, int x, int y, const std::string& utf8, int pointSize, uint32_t colour,
                  FontFace face) override;
    int TextWidth(const std::string& utf8, int pointSize, FontFace face) override;

private:
    // Where a laid-out line reaches, relative to its pen start and cell top.
    struct LineExtent {
        int minX = 0;
        int maxX = 0;
        int minY = 0;
        int maxY = 0;
    };
    // Places the line's glyphs in the engine's line buffer.
    bool LayOut(const std::string& utf8, int pointSize, FontFace face, LineExtent& extent);

    struct Engine;
    std::unique_ptr<Engine> engine_;
};

}  // namespace vemi
