// Encyclopedia flags of species and items, and the bonus recount.
#include "shell/form1.h"

namespace vemi {

// Mode 0 marks an item as seen: 1 to 599 splits into row number/100 and column number%100, so 305
// sets ItemSeenAt(3, 5, 0). Any other mode sets monster flags, species 0 to 99.
void Form1::RegisterEncyclopedia(Long mode, Long number, Long flag) {
    if (mode == 0) {
        if (number >= 1 && number <= 599) ItemSeenAt(number / 100, number % 100, 0) = 1;
        return;
    }
    if (number < 0 || number > 99) return;
    // Only the requested flag decides whether the book has news.
    const bool known = flag >= 0 && flag <= 6;
    // Flags outside 0..6 change nothing and never raise EncyclopediaUpdated.
    const Long before = known ? MonsterFlag(number, flag) : 0;
    switch (flag) {
        case 0:
        case 1:
        case 4:
        case 5:
        case 6: MonsterFlag(number, flag) = 1; break;
        // Flag 2 also sets flags 0 and 1.
        case 2:
            for (Long k = 0; k <= 2; ++k) MonsterFlag(number, k) = 1;
            break;
        // Flag 3 sets flags 0 to 3, then finds the species in SpeciesOrder. It gives the next
        // species flag 1 and the previous one flag 0. At either end the index is clamped, so at
        // position 99 the "next" is the species itself.
        case 3: {
            for (Long k = 0; k <= 3; ++k) MonsterFlag(number, k) = 1;
            for (Long p = 0; p < 100; ++p) {
                if (SpeciesOrder[static_cast<size_t>(p)] == number) {
                    const Long next = SpeciesOrder[static_cast<size_t>(p + 1 > 99 ? 99 : p + 1)];
                    const Long prev = SpeciesOrder[static_cast<size_t>(p - 1 < 0 ? 0 : p - 1)];
                    if (next >= 0 && next <= 99) MonsterFlag(next, 1) = 1;
                    if (prev >= 0 && prev <= 99) MonsterFlag(prev, 0) = 1;
                    break;
                }
            }
            break;
        }
        default: break;
    }
    // Only the requested flag is compared, so flags set on lower flags or on neighbours do not
    // raise it.
    if (known && MonsterFlag(number, flag) != before) EncyclopediaUpdated = 1;
}

// Starts at -BonusSpent-60 and adds 10 per flag 0..3, 100 for flag 4, 300 for flag 5, 1000 for
// flag 6, and 10 per seen item in rows 0..5. Species 0 and item column 0 are not counted. With
// BonusSpent 0 and one species at flags 0..3, available is 40-60 = -20.
void Form1::RecountBonusPoints() {
    BonusAvailable = -BonusSpent - 60;
    for (Long s = 1; s <= 99; ++s) {
        for (Long k = 0; k <= 6; ++k) {
            if (MonsterFlag(s, k) != 1) continue;
            BonusAvailable += k <= 3 ? 10 : (k == 4 ? 100 : (k == 5 ? 300 : 1000));
        }
        for (Long f = 0; f <= 5; ++f) {
            if (ItemSeenAt(f, s, 0) == 1) BonusAvailable += 10;
        }
    }
    BonusTotal = BonusSpent + BonusAvailable;
}

}  // namespace vemi
