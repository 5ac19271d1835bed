// The game's text output through SDL2_ttf: IPAGothic stands in for
// "ＭＳ ゴシック" and IPAPGothic for "ＭＳ Ｐゴシック". The fonts are opened by
// file path, since the system's "japanese-gothic" name may point elsewhere.
#pragma once
#include <map>
#include <string>
#include <utility>

#include "platform/freetype_text.h"
#include "platform/platform.h"

typedef struct _TTF_Font TTF_Font;

namespace vemi {

class TtfTextRenderer : public ITextRenderer {
public:
    TtfTextRenderer(std::string gothicPath = kIpaGothicPath, std::string pGothicPath = kIpaPGothicPath);
    ~TtfTextRenderer() override;
    TtfTextRenderer(const TtfTextRenderer&) = delete;
    TtfTextRenderer& operator=(const TtfTextRenderer&) = delete;

    bool Ready(std::string& problem) override;
    void DrawText(Surface& target, int x, int y, const std::string& utf8, int pointSize, uint32_t colour,
                  FontFace face) override;

private:
    bool Init();
    TTF_Font* FontFor(FontFace face, int pointSize);
    const std::string& PathOf(FontFace face) const { return face == FontFace::Gothic ? gothic_ : pGothic_; }

    std::string gothic_;
    std::string pGothic_;
    bool initialised_ = false;
    // One font object per face and size; a failed open is remembered as null.
    std::map<std::pair<int, int>, TTF_Font*> fonts_;
};

}  // namespace vemi
