// The strip along the top of the view: floor, level, hit points, and the
// icons with bars of the item cooldown, a full inventory and each running
// ailment or modifier. Drawn last, so it stays visible over the menus.
#include <cstdlib>
#include <string>

#include "platform/core_raster.h"
#include "render/masked_sprite.h"
#include "render/pictures.h"
#include "render/text_pieces.h"
#include "shell/form1.h"

namespace vemi {

namespace {

constexpr uint32_t kBlack = Rgb(0, 0, 0);
constexpr uint32_t kWhite = Rgb(255, 255, 255);
constexpr uint32_t kRed = Rgb(255, 0, 0);
constexpr Long kLongestCooldownBar = 49;
constexpr Long kLongestTimerBar = 1000;

void DrawStateIcon(Surface& s, int index, int x) {
    DrawMaskedCell(s, x, 10, 16, 16, BuiltInPicture(PictureControl::PicState, index), 0, 0, 0, 16);
}

// The black box over rows 8..10 and the red bar ending at x1 (a Single, as
// every line end).
void DrawBar(Surface& s, double x, double x1) {
    FillBox(s, x, 8, x + 16, 10, kBlack);
    DrawLine(s, x + 1, 9, static_cast<double>(ToSingle(x1)), 9, kRed);
}

// The icon of status slot k at its level; -1 for none (a modifier back at 0).
int StatusIcon(size_t k, Long level) {
    if (k == Poison) return 2;
    if (k == Paralysis) return 3;
    if (k == Hallucination) return 14;
    if (level > 0) return 2 * static_cast<int>(k);
    if (level < 0) return 2 * static_cast<int>(k) + 1;
    return -1;
}

}  // namespace

void Form1::DrawStatusLine() {
    // The key setup and the title have no status line.
    if (GameState < 2) return;
    const Creature& p = Player;
    auto shadowed = [this](Long x, Long y, const std::string& text, uint32_t colour) {
        DrawTextOnScreen(x + 1, y + 1, text, 10, kBlack);
        DrawTextOnScreen(x, y, text, 10, static_cast<Long>(colour));
    };
    shadowed(30, 10, JoinText("B", std::to_string(FloorNo), "F"), kWhite);
    shadowed(90, 10, JoinText("Lv ", std::to_string(p.Level + 1)), kWhite);
    const double share = p.HpMax > 0 ? static_cast<double>(p.Hp) / p.HpMax : 0;
    const uint32_t hpColour = share >= 0.5 ? kWhite : (share >= 0.25 ? Rgb(255, 255, 0) : kRed);
    shadowed(150, 10, JoinText(" HP ", std::to_string(p.Hp), " / ", std::to_string(p.HpMax)), hpColour);

    if (p.ItemCooldown >= 1) {
        DrawStateIcon(PicZ, 0, 350);
        const Long v = p.ItemCooldown > kLongestCooldownBar ? kLongestCooldownBar : p.ItemCooldown;
        DrawBar(PicZ, 350, 351 + 16.0 * v / 55);
    }
    if (p.ItemCount == p.ItemCapacity) DrawStateIcon(PicZ, 1, 368);
    for (size_t k = 0; k < 8; ++k) {
        const Long timer = p.Status.Timer[k];
        if (timer < 1) continue;
        const Long level = p.Status.Level[k];
        const int x = 386 + 18 * static_cast<int>(k);
        const int icon = StatusIcon(k, level);
        if (icon >= 0) DrawStateIcon(PicZ, icon, x);
        const Long t = timer > kLongestTimerBar ? kLongestTimerBar : timer;
        DrawBar(PicZ, x, x + 1 + t / 70.0);
        // The modifiers show how far they reach either way.
        const bool signedSlot = k >= AttackMod && k <= SightMod;
        const Long shown = signedSlot ? std::abs(level) : level;
        DrawTextOnScreen(x, 0, JoinText("Lv", std::to_string(shown)), 7, kWhite);
    }
}

}  // namespace vemi
