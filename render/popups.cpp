// Floating texts: adding and the active range.
#include "shell/form1.h"
#include "base/text_util.h"

namespace vemi {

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

}  // namespace vemi
