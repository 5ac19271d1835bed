// A floating text over the dungeon view.
#pragma once
#include <string>

#include "base/numeric.h"

namespace vemi {

// Mode 0 marks a free slot; half width draws whole numbers as digit pictures, full width draws
// wide text.
enum PopupMode : int { PopupFree = 0, PopupHalfWidth = 1, PopupFullWidth = 2 };
// Popups sharing a group of 0 or more drift together and sum their numbers; PopupNone ones only
// get pushed off overlapping texts.
enum PopupGroup : int {
    PopupNone = -1,
    PopupPlayerDamage = 200,
    PopupExpGain = 201,
    PopupPlayerHeal = 202,
    PopupGameOver = 203
};

struct Popup {
    Long Mode = 0;
    Long X = 0;
    Long Y = 0;
    Long Colour = 0;
    std::string Text;  // UTF-8 in memory
    double Ax = 0;
    double Ay = 0;
    double Vx = 0;
    double Vy = 0;
    Long Life = 0;
    Long Size = 0;
    double Right = 0;
    double Bottom = 0;
    Long Group = 0;
};

// A full pool drops new popups, except the death notice.
inline constexpr int kPopupPoolSize = 100;

}  // namespace vemi
