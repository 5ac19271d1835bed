// The pictures of the game's own small windows: the start-up question and
// the message window. They are drawn with the game's text output and fonts,
// not left to the desktop's dialogs, whose fonts may have no Japanese; the
// SDL backend shows them and reads the keys.
#pragma once
#include <string>
#include <vector>

#include "platform/platform.h"

namespace vemi {

struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool Contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

// Breaks text into lines no wider than width pixels. '\n' ends a line.
// Japanese has no spaces between words: a line may break before or after
// any Japanese character (except before closing punctuation or a small kana,
// and after an opening bracket), at a space, after a '/', '\' or '-' inside
// a word (a path's folders), and, where nothing else fits, between any two
// characters. Spaces at a break stay at the end of the line before it,
// where they take no room: the lines joined back read the text as it is.
std::vector<std::string> WrapText(ITextRenderer& text, const std::string& utf8, int width, int pointSize,
                                  FontFace face);

// The start-up question: the question above the answers はい and いいえ.
struct QuestionPicture {
    static constexpr int kWidth = 360;
    static constexpr int kHeight = 120;
    // The answer's box: 0 yes, 1 no.
    static PixelRect Answer(int which);
    // The whole picture (kWidth x kHeight), the answer `choice` marked.
    static void Draw(Surface& canvas, ITextRenderer& text, const std::string& question, int choice);
};

// The message window: the text wrapped into lines above an OK button. It
// fits on a 640 x 480 screen with room for a window frame; a text too long
// for it ends in "…" (the whole text also goes to standard error).
class MessagePicture {
public:
    static constexpr int kMinWidth = 240;
    static constexpr int kMaxWidth = 480;
    static constexpr int kMaxHeight = 440;

    MessagePicture(ITextRenderer& text, const std::string& utf8);
    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<std::string>& Lines() const { return lines_; }
    // The OK button, from the window's top-left.
    PixelRect Button() const;
    // Draws the window with its top-left at (x, y) of target.
    void Draw(Surface& target, int x, int y) const;
    // Draws the window over a game picture: the picture darkened, the window
    // centred on it. Returns where the window is.
    PixelRect DrawOver(Surface& picture) const;

private:
    ITextRenderer& text_;
    std::vector<std::string> lines_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace vemi
