#include "platform/dialogs.h"

#include <algorithm>
#include <string_view>

#include "platform/core_raster.h"

namespace vemi {

namespace {

// 16 pixels to the em: 12 points at the text output's 96 dpi.
constexpr int kPoints = 12;
constexpr int kLinePitch = 20;
constexpr uint32_t kFace = Rgb(236, 236, 236);
constexpr uint32_t kInk = Rgb(0, 0, 0);
constexpr uint32_t kChosen = Rgb(0, 90, 200);
constexpr uint32_t kUnchosen = Rgb(128, 128, 128);
constexpr uint32_t kFrame = Rgb(96, 96, 96);

// The message window's inner margins and its button.
constexpr int kPadding = 20;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 30;
constexpr int kGapAboveButton = 12;
constexpr int kBelowButton = 16;
constexpr int kMaxTextWidth = MessagePicture::kMaxWidth - 2 * kPadding;
constexpr int kMaxLines = (MessagePicture::kMaxHeight - kPadding - kGapAboveButton - kButtonHeight - kBelowButton) /
                          kLinePitch;

// The code point starting at s[i] and the length of its sequence; a byte
// that starts no sequence stands alone. Only for telling characters apart:
// the text output decodes the text itself.
char32_t CodePointAt(std::string_view s, size_t i, size_t& length) {
    const auto lead = static_cast<unsigned char>(s[i]);
    length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (i + length > s.size()) length = 1;
    for (size_t k = 1; k < length; ++k) {
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) length = 1;
    }
    if (length == 1) return lead;
    char32_t cp = lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    return cp;
}

bool In(char32_t c, std::u32string_view set) { return set.find(c) != std::u32string_view::npos; }

// Characters that never begin a line: closing brackets and punctuation,
// small kana, the long-vowel mark and the iteration marks.
bool NoLineStart(char32_t c) {
    return In(
        c, U")]}.,:;!?、。，．・：；？！ー）］｝」』】〕〉》…‥ゝゞヽヾ々ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ");
}

// Characters that never end a line: opening brackets.
bool NoLineEnd(char32_t c) { return In(c, U"([{（［｛「『【〔〈《"); }

// May a line end before the character at i (0 < i)?
bool BreakBefore(const std::vector<char32_t>& cps, size_t i) {
    const char32_t a = cps[i - 1], b = cps[i];
    if (NoLineStart(b) || NoLineEnd(a)) return false;
    if (a == ' ' || b == ' ') return true;
    // After a separator inside a word (a path's folder, a hyphenated name),
    // not after one that starts the word.
    if (a == '/' || a == '\\' || a == '-') return i >= 2 && cps[i - 2] != ' ';
    return a >= 0x80 || b >= 0x80;
}

std::string_view TrimRight(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

void WrapParagraph(ITextRenderer& text, std::string_view para, int width, int pointSize, FontFace face,
                   std::vector<std::string>& lines) {
    // Where each character starts, and the text's end.
    std::vector<size_t> at;
    std::vector<char32_t> cps;
    for (size_t i = 0; i < para.size();) {
        size_t length = 1;
        cps.push_back(CodePointAt(para, i, length));
        at.push_back(i);
        i += length;
    }
    at.push_back(para.size());
    const size_t n = cps.size();
    auto piece = [&](size_t from, size_t to) { return para.substr(at[from], at[to] - at[from]); };
    // Spaces at a line's end draw nothing and take no room.
    auto fits = [&](size_t from, size_t to) {
        return text.TextWidth(std::string(TrimRight(piece(from, to))), pointSize, face) <= width;
    };
    if (n == 0) {
        lines.emplace_back();
        return;
    }
    size_t first = 0;
    while (first < n) {
        // The longest run that fits, at least one character.
        size_t last = first + 1;
        while (last < n && fits(first, last + 1)) ++last;
        if (last < n) {
            size_t breakAt = last;
            while (breakAt > first && !BreakBefore(cps, breakAt)) --breakAt;
            if (breakAt > first) last = breakAt;
        }
        // The spaces at a break stay at the end of the line, where they take
        // no room, not at the start of the next. The break falls before them
        // after a lone character wider than the line, and before a space
        // followed by a character that may not start a line.
        while (last < n && cps[last] == ' ') ++last;
        lines.emplace_back(piece(first, last));
        first = last;
    }
}

// A button: a white box with a coloured frame and its label centred.
void DrawButton(Surface& canvas, ITextRenderer& text, const PixelRect& box, const std::string& label, uint32_t frame) {
    const int right = box.x + box.w - 1, bottom = box.y + box.h - 1;
    FillBox(canvas, box.x, box.y, right, bottom, Rgb(255, 255, 255));
    DrawBox(canvas, box.x, box.y, right, bottom, frame);
    const int labelX = box.x + (box.w - text.TextWidth(label, kPoints, FontFace::Gothic)) / 2;
    text.DrawText(canvas, labelX, box.y + 6, label, kPoints, kInk, FontFace::Gothic);
}

}  // namespace

std::vector<std::string> WrapText(ITextRenderer& text, const std::string& utf8, int width, int pointSize,
                                  FontFace face) {
    std::vector<std::string> lines;
    const std::string_view all(utf8);
    size_t start = 0;
    for (;;) {
        const size_t end = all.find('\n', start);
        WrapParagraph(text, all.substr(start, end == std::string_view::npos ? all.npos : end - start), width, pointSize,
                      face, lines);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

PixelRect QuestionPicture::Answer(int which) {
    return which == 0 ? PixelRect{90, 70, 80, 30} : PixelRect{190, 70, 80, 30};
}

void QuestionPicture::Draw(Surface& canvas, ITextRenderer& text, const std::string& question, int choice) {
    canvas.Fill(kFace);
    text.DrawText(canvas, 20, 24, question, kPoints, kInk, FontFace::Gothic);
    for (int i = 0; i < 2; ++i) {
        DrawButton(canvas, text, Answer(i), i == 0 ? "はい" : "いいえ", i == choice ? kChosen : kUnchosen);
    }
}

MessagePicture::MessagePicture(ITextRenderer& text, const std::string& utf8) : text_(text) {
    lines_ = WrapText(text, utf8, kMaxTextWidth, kPoints, FontFace::Gothic);
    while (!lines_.empty() && TrimRight(lines_.back()).empty()) lines_.pop_back();
    if (lines_.size() > static_cast<size_t>(kMaxLines)) {
        lines_.resize(static_cast<size_t>(kMaxLines));
        // The last line, without its spaces at the end, shortened by whole
        // characters until the mark fits.
        std::string& last = lines_.back();
        last.erase(TrimRight(last).size());
        while (!last.empty() && text.TextWidth(last + "…", kPoints, FontFace::Gothic) > kMaxTextWidth) {
            size_t cut = last.size() - 1;
            while (cut > 0 && (static_cast<unsigned char>(last[cut]) & 0xC0) == 0x80) --cut;
            last.erase(cut);
        }
        last += "…";
    }
    int widest = 0;
    for (const std::string& line : lines_) {
        widest = std::max(widest, text.TextWidth(std::string(TrimRight(line)), kPoints, FontFace::Gothic));
    }
    width_ = std::clamp(widest + 2 * kPadding, kMinWidth, kMaxWidth);
    height_ = kPadding + static_cast<int>(lines_.size()) * kLinePitch + kGapAboveButton + kButtonHeight + kBelowButton;
}

PixelRect MessagePicture::Button() const {
    return {(width_ - kButtonWidth) / 2, height_ - kBelowButton - kButtonHeight, kButtonWidth, kButtonHeight};
}

void MessagePicture::Draw(Surface& target, int x, int y) const {
    FillBox(target, x, y, x + width_ - 1, y + height_ - 1, kFace);
    DrawBox(target, x, y, x + width_ - 1, y + height_ - 1, kFrame);
    for (size_t i = 0; i < lines_.size(); ++i) {
        // The 16-pixel cell in the middle of its 20-pixel line.
        text_.DrawText(target, x + kPadding, y + kPadding + static_cast<int>(i) * kLinePitch + 2, lines_[i], kPoints,
                       kInk, FontFace::Gothic);
    }
    PixelRect button = Button();
    button.x += x;
    button.y += y;
    DrawButton(target, text_, button, "OK", kChosen);
}

PixelRect MessagePicture::DrawOver(Surface& picture) const {
    for (uint32_t& p : picture.Pixels()) p = (p >> 1) & 0x7F7F7F;
    const PixelRect where{(picture.Width() - width_) / 2, (picture.Height() - height_) / 2, width_, height_};
    Draw(picture, where.x, where.y);
    return where;
}

}  // namespace vemi
