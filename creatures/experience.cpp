// Experience for kills and the player's level-ups.
#include <algorithm>
#include <string>

#include "shell/form1.h"
#include "shell/profile_caps.h"
#include "base/text_util.h"

namespace vemi {

namespace {

// A stored colour, 0x00BBGGRR.
constexpr Long Colour(int r, int g, int b) { return static_cast<Long>(Rgb(r, g, b)); }

}  // namespace

void Form1::AwardKillExperience(Long index) {
    Creature& p = Player;
    const Creature& m = Monsters.at(static_cast<size_t>(index));
    // Full worth down to floor 50, then less the deeper, never below 20.
    double f = 150.0 / (static_cast<double>(FloorNo) / 100 + 1);
    Clamp(f, 100, 20);
    double c = static_cast<double>(p.StompCombo) * p.StompCombo;
    Clamp(c, 100, 0);
    const double gain = IntFloor(f / (2.0 * p.Level + 1) * (2.0 * m.Level + 1));
    p.Exp = profile_caps::AddWithin(p.Exp, ToLong(gain + 20 + 10 * c), profile_caps::kMaxExp);
    const Long colour = Colour(250, 180, 50);
    AddPopup(p.X, p.Y, colour, PlainNumberText(gain + 20), 0, -3, 0, 0.01, 24, 10, PopupHalfWidth, PopupExpGain);
    if (p.StompCombo > 0) {
        AddPopup(p.X, p.Y + 10, colour, PlainNumberText(10 * c), 0, -3, 0, 0.01, 24, 10, PopupHalfWidth, PopupExpGain);
    }
    if (p.Exp >= 1000) LevelUpPlayer(IntDiv(p.Exp, 1000));
}

void Form1::LevelUpPlayer(Long n) {
    Creature& p = Player;
    // A dead player keeps the experience for the next award that finds him alive.
    if (p.Hp <= 0) return;
    // At the cap the experience still goes, with no level to show for it.
    n = std::min(n, profile_caps::kMaxLevel - p.Level);
    if (n <= 0) {
        p.Exp = std::clamp<Long>(p.Exp, 0, 999);
        return;
    }
    p.Level += n;
    AppendLogLine("レベルが" + std::to_string(static_cast<int64_t>(p.Level) + 1) + "に上がった");
    AddPopup(p.X, p.Y, Colour(255, 255, 255), std::to_string(n) + " Level Up!", 0, -1, 0, 0, 20, 20, PopupHalfWidth,
             PopupNone);
    PlaySound("Lvup");
    bool worn = false;
    for (size_t j = 0; j < 3; ++j) {
        const Long slot = p.EquippedSlot[j];
        if (slot == -1) continue;
        worn = true;
        const Long code = slot >= 0 && slot < 100 ? p.Items[static_cast<size_t>(slot)] : 0;
        RecomputePlayerStats(code, 0);
    }
    if (!worn) {
        const Long hpMaxBefore = p.HpMax;
        ApplyGrowthRule(p, p.SpeciesId, p.Level, true);
        p.Hp = HpInProportion(p.Hp, hpMaxBefore, p.HpMax);
    }
    double exp = static_cast<double>(p.Exp) - 1000.0 * n;
    p.Exp = ToLong(Clamp(exp, 999, 0));
}

}  // namespace vemi
