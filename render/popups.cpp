// Floating texts: adding, the active range, the frame's motion and merging,
// the end of a run when the death notice expires, and their drawing.
#include <cstdint>
#include <limits>

#include "platform/core_raster.h"
#include "render/pictures.h"
#include "shell/form1.h"
#include "base/text_util.h"

namespace vemi {

namespace {

constexpr double kViewWidth = 640;
constexpr double kViewHeight = 480;
constexpr int kDigitCell = 25;
constexpr Long kSmallestDigits = 10;
constexpr Long kLargestDigits = 20;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads an optional sign, digits and an optional fraction from text at i;
// false when no digit was read.
bool ReadDecimal(const std::string& text, size_t& i, double& value) {
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    double v = 0;
    bool any = false;
    while (i < text.size() && IsDigit(text[i])) {
        v = v * 10 + (text[i] - '0');
        any = true;
        ++i;
    }
    if (i < text.size() && text[i] == '.') {
        double scale = 0.1;
        size_t j = i + 1;
        bool fraction = false;
        while (j < text.size() && IsDigit(text[j])) {
            v += (text[j] - '0') * scale;
            scale /= 10;
            fraction = true;
            ++j;
        }
        if (any || fraction) i = j;
        any = any || fraction;
    }
    value = negative ? -v : v;
    return any;
}

void SkipBlanks(const std::string& text, size_t& i) {
    while (i < text.size() && text[i] == ' ') ++i;
}

// The number a text begins with (after blanks), 0 when it begins with none:
// merging adds the numbers of two texts this way.
double LeadingNumber(const std::string& text) {
    size_t i = 0;
    SkipBlanks(text, i);
    double v = 0;
    return ReadDecimal(text, i, v) ? v : 0;
}

// True when the whole text, blanks around it aside, is one number.
bool WholeTextNumber(const std::string& text, double& value) {
    size_t i = 0;
    SkipBlanks(text, i);
    if (!ReadDecimal(text, i, value)) return false;
    SkipBlanks(text, i);
    return i == text.size();
}

// The digit pictures of a numeric popup; -1 for a colour of none of them.
int DigitFontOf(Long colour) {
    const uint32_t c = static_cast<uint32_t>(colour);
    if (c == Rgb(250, 50, 50) || c == Rgb(255, 50, 50) || c == Rgb(255, 0, 0)) return 0;
    if (c == Rgb(255, 255, 255)) return 1;
    if (c == Rgb(0, 180, 255)) return 2;
    if (c == Rgb(0, 255, 180)) return 3;
    if (c == Rgb(250, 180, 50)) return 4;
    return -1;
}

// The size a merged damage number grows to.
Long MergedSize(double sum) {
    if (sum < 10) return 10;
    if (sum < 50) return 14;
    if (sum < 100) return 16;
    if (sum < 500) return 18;
    return 20;
}

bool Overlap(const Popup& a, const Popup& b) {
    return a.X < b.Right && a.Right > b.X && a.Y < b.Bottom && a.Bottom > b.Y;
}

Long ClampedChannel(Form1& game, double v) { return ToLong(game.Clamp(v, 255, 0)); }

}  // namespace

void Form1::UpdatePopupRange() {
    for (Long i = 0; i < kPopupPoolSize; ++i) {
        if (Popups[static_cast<size_t>(i)].Mode > 0) {
            PopupFirst = i;
            break;
        }
    }
    for (Long i = kPopupPoolSize - 1; i >= 0; --i) {
        if (Popups[static_cast<size_t>(i)].Mode > 0) {
            PopupLast = i;
            break;
        }
    }
}

double Form1::PopupTextWidth(const Popup& p) const {
    const double chars = static_cast<double>(Utf8Length(p.Text));
    if (p.Mode == PopupHalfWidth) return p.Size * chars / 1.4;
    return p.Size * (2 * chars) / 1.35;
}

void Form1::AddPopup(double x, double y, Long colour, const std::string& text, double vx, double vy, double ax,
                     double ay, Long life, Long size, Long mode, Long group) {
    Popup* slot = nullptr;
    for (Popup& p : Popups) {
        if (p.Mode == 0) {
            slot = &p;
            break;
        }
    }
    // The death notice's expiry is what ends a run after death: with every
    // slot taken it replaces a floating text rather than leave the player
    // dead in play for ever.
    if (slot == nullptr && group == PopupGameOver) {
        for (Popup& p : Popups) {
            if (p.Group != PopupGameOver) {
                slot = &p;
                break;
            }
        }
    }
    if (slot == nullptr) {
        UpdatePopupRange();
        return;
    }
    Popup& p = *slot;
    p.Mode = mode;
    p.Group = group;
    p.X = ToLong(x);
    p.Y = ToLong(y);
    p.Colour = colour;
    p.Text = text;
    p.Vx = vx;
    p.Ay = ay;
    p.Ax = ax;
    p.Vy = vy - 1;
    p.Life = life;
    p.Size = size;
    p.Right = p.X + PopupTextWidth(p);
    p.Bottom = static_cast<double>(size) + p.Y + 2;
    UpdatePopupRange();
}

void Form1::UpdatePopups() {
    const Long first = PopupFirst < 0 ? 0 : PopupFirst;
    const Long last = PopupLast >= kPopupPoolSize ? kPopupPoolSize - 1 : PopupLast;
    for (Long i = first; i <= last; ++i) {
        Popup& p = Popups[static_cast<size_t>(i)];
        if (p.Mode <= 0) continue;
        if (p.Life < 1) {
            p.Mode = 0;
            UpdatePopupRange();
            if (p.Group == PopupGameOver && Player.Hp == 0) EndRunAtHome();
            continue;
        }
        p.Life -= 1;
        Clamp(p.Vx, 5, -5);
        Clamp(p.Vy, 5, -5);
        p.X = ToLong(p.X + p.Vx);
        p.Y = ToLong(p.Y + p.Vy);
        p.Vx /= 1.2;
        p.Vy /= 1.2;
        // Back into the view; the edges tested are last frame's.
        if (p.X - CameraX < 0) p.Vx = 2;
        if (p.Right - CameraX > kViewWidth) p.Vx = -2;
        if (p.Y - CameraY < 0) p.Vy = 2;
        if (p.Bottom - CameraY > kViewHeight) p.Vy = -2;
        p.Vx += p.Ax;
        p.Vy += p.Ay;
        p.Right = p.X + PopupTextWidth(p);
        p.Bottom = static_cast<double>(p.Y) + p.Size + 2;
        const double draw = NextRandom();
        const double push = 3 * draw;
        MeetOtherPopups(i, push);
    }
}

void Form1::MeetOtherPopups(Long i, double push) {
    Popup& a = Popups[static_cast<size_t>(i)];
    const bool notice = a.Group == PopupGameOver;
    const Long first = PopupFirst < 0 ? 0 : PopupFirst;
    const Long last = PopupLast >= kPopupPoolSize ? kPopupPoolSize - 1 : PopupLast;
    for (Long j = first; j <= last; ++j) {
        Popup& b = Popups[static_cast<size_t>(j)];
        if (notice) {
            // The notice fades from reddish orange to black over its life.
            const double life = a.Life;
            const Long red = ClampedChannel(*this, life);
            const Long green = ClampedChannel(*this, life / 3);
            const Long blue = ClampedChannel(*this, life / 5);
            a.Colour = static_cast<Long>(Rgb(red, green, blue));
        }
        if (j == i || b.Mode <= 0 || notice) continue;
        if (a.Group != b.Group || a.Group < 0) {
            if (!Overlap(a, b)) continue;
            a.Vx += (b.X + b.Right) / 2 > (a.X + a.Right) / 2 ? -push : push;
            a.Vy += (b.Y + b.Bottom) / 2 > (a.Y + a.Bottom) / 2 ? -push : push;
            continue;
        }
        // One group: the members drift together as they fade and merge.
        if (a.Life < 6 && b.Life < 6) {
            const double toward = AngleTo(b.X, b.Y, a.X, a.Y);
            a.Vx += CosDeg(toward);
            a.Vy += SinDeg(toward);
            if (Overlap(a, b)) MergePopups(a, b);
            a.Vy /= 1.2;
        }
        // While another member lives, a popup never expires.
        if (a.Life < 3) a.Life = 5;
        if (Overlap(a, b)) {
            const double toward = AngleTo(b.X, b.Y, a.X, a.Y);
            a.Vx -= 3 * CosDeg(toward);
            a.Vy -= 3 * SinDeg(toward);
        }
    }
}

void Form1::MergePopups(Popup& into, Popup& from) {
    const double sum = LeadingNumber(into.Text) + LeadingNumber(from.Text);
    into.Text = PlainNumberText(sum);
    into.Vx += from.Vx;
    into.Vy += from.Vy;
    into.X = ToLong((static_cast<double>(into.X) + from.X) / 2);
    into.Y = ToLong((static_cast<double>(into.Y) + from.Y) / 2);
    into.Life += 3;
    from.Mode = 0;
    // Damage numbers grow with their sum; experience and healing keep their size.
    if (into.Group <= PopupPlayerDamage) {
        const Long size = MergedSize(sum);
        if (into.Size < size) into.Size = size;
        if (into.Size < from.Size) into.Size = from.Size;
    }
}

void Form1::DrawPopups() {
    const Long first = PopupFirst < 0 ? 0 : PopupFirst;
    const Long last = PopupLast >= kPopupPoolSize ? kPopupPoolSize - 1 : PopupLast;
    // A colour without digits of its own takes those of the number before it.
    int font = 0;
    for (Long i = first; i <= last; ++i) {
        Popup& p = Popups[static_cast<size_t>(i)];
        const Long x = ToLong(p.X - CameraX);
        const Long y = ToLong(p.Y - CameraY);
        if (p.Mode == PopupHalfWidth) {
            if (DrawPopupDigits(p, y, font)) continue;
            DrawOutlinedPopupText(p, x, y, false);
        } else if (p.Mode == PopupFullWidth) {
            DrawOutlinedPopupText(p, x, y, true);
        }
    }
}

bool Form1::DrawPopupDigits(Popup& p, Long y, int& font) {
    double value = 0;
    if (!WholeTextNumber(p.Text, value)) return false;
    // A blank, "+" and a number is a message, not a number.
    if (p.Text.size() >= 2 && p.Text[1] == '+') return false;
    const double n = RoundHalfEven(value);
    // The pictures hold sizes 10..20 of whole numbers from 0 up; anything
    // else is written as text.
    if (n < 0 || n > std::numeric_limits<Long>::max() || p.Size < kSmallestDigits) return false;
    const int own = DigitFontOf(p.Colour);
    if (own >= 0) font = own;
    if (p.Size > kLargestDigits) p.Size = kLargestDigits;
    int64_t v = static_cast<int64_t>(n);
    int64_t place = 1;
    int digits = 1;
    for (int64_t rest = v; rest > 9; rest /= 10) {
        digits += 1;
        place *= 10;
    }
    const Surface& sheet = BuiltInPicture(PictureControl::PicFont, font);
    const int sourceY = static_cast<int>(p.Size - kSmallestDigits) * kDigitCell + 2;
    for (int k = 0; k < digits; ++k) {
        const int digit = static_cast<int>(v / place);
        const Long x = ToLong(p.X - CameraX + p.Size * k / 1.4);
        TransparentBlt(PicZ, x, y, kDigitCell, kDigitCell, sheet, digit * kDigitCell + 1, sourceY, 0);
        v %= place;
        place /= 10;
    }
    return true;
}

void Form1::DrawOutlinedPopupText(const Popup& p, Long x, Long y, bool wide) {
    auto draw = [&](Long tx, Long ty, Long colour) {
        if (wide) {
            DrawWideTextOnScreen(tx, ty, p.Text, p.Size, colour);
        } else {
            DrawTextOnScreen(tx, ty, p.Text, p.Size, colour);
        }
    };
    draw(x, y - 1, 0);
    draw(x - 1, y, 0);
    draw(x + 1, y, 0);
    draw(x, y + 1, 0);
    draw(x, y, p.Colour);
}

}  // namespace vemi
