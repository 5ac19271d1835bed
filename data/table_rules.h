// What "itable.dat" and "etable.dat" must hold. Shared by the generator (which
// refuses to write a table that breaks a rule) and by the start-up check, so
// the shipped files and the loader agree. Header-only: the generator is a
// small tool that does not link the game.
#pragma once
#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "data/item_codes.h"
#include "data/species_values.h"
#include "base/numeric.h"

namespace vemi::table_rules {

// The floor generator reads draws k = 0..998 of item bands 0..9 and draws
// k = 0..98 of monster bands 0..19; the rest of each file is never read.
constexpr Long kItemDraws = 999;
constexpr Long kItemBands = 10;
constexpr Long kEnemyDraws = 99;
constexpr Long kEnemyBands = 20;
constexpr Long kLastPlayableSpecies = 64;

// A code the game can name and use: families 0..5, or the core of a
// monster species. 0 (nothing) is not an item.
inline bool IsItemCode(Long code) {
    return (code >= 1 && code <= 36) || (code >= 100 && code <= 115) || (code >= 200 && code <= 219) ||
           (code >= 300 && code <= 329) || (code >= 400 && code <= 425) || (code >= 500 && code <= 525) ||
           (code >= 601 && code <= 600 + kLastPlayableSpecies);
}

// Item codes of families 0..5 that no species drops (slots 98 and 99 drop
// items 10 and 11 for every species): these must be found on the floor.
inline std::vector<Long> CodesNoSpeciesDrops() {
    std::set<Long> dropped = {10, 11};
    for (const auto& r : species_data::kDrops) dropped.insert(r.code);
    std::vector<Long> out;
    for (Long code = 1; code < 600; ++code) {
        if (IsItemCode(code) && !dropped.count(code)) out.push_back(code);
    }
    return out;
}

inline std::string Where(Long k, Long band) { return "band " + std::to_string(band) + ", entry " + std::to_string(k); }

// items: the 100,000 Longs of "itable.dat". "" when good, else what is wrong.
inline std::string CheckItemTable(const std::vector<Long>& items) {
    if (items.size() != 100000) return "100,000 entries expected";
    for (Long band = 0; band < 100; ++band) {
        for (Long k = 0; k < 1000; ++k) {
            const Long code = items[static_cast<size_t>(k + 1000 * band)];
            if (code != 0 && !IsItemCode(code)) {
                return Where(k, band) + ": " + std::to_string(code) + " is no item code";
            }
        }
    }
    std::set<Long> found;
    for (Long band = 0; band < kItemBands; ++band) {
        bool escape = false;
        for (Long k = 0; k < kItemDraws; ++k) {
            const Long code = items[static_cast<size_t>(k + 1000 * band)];
            found.insert(code);
            escape = escape || code == ItemCode::EscapeSwitch;
        }
        if (!escape) return "band " + std::to_string(band) + " has no escape switch (201)";
    }
    for (Long code : CodesNoSpeciesDrops()) {
        if (!found.count(code)) {
            return "item " + std::to_string(code) + " is in no band 0..9, and no monster drops it";
        }
    }
    return "";
}

// enemies: the first 10,000 Longs of "etable.dat"; order: its last 100.
inline std::string CheckEnemyTable(const std::vector<Long>& enemies, const std::array<Long, 100>& order) {
    if (enemies.size() != 10000) return "10,000 entries expected";
    for (Long band = 0; band < 100; ++band) {
        for (Long k = 0; k < 100; ++k) {
            const Long s = enemies[static_cast<size_t>(k + 100 * band)];
            if (s < 0 || s > kLastPlayableSpecies) {
                return Where(k, band) + ": " + std::to_string(s) + " is no monster species (0..64)";
            }
        }
    }
    std::set<Long> found;
    for (Long band = 0; band < kEnemyBands; ++band) {
        for (Long k = 0; k < kEnemyDraws; ++k) found.insert(enemies[static_cast<size_t>(k + 100 * band)]);
    }
    for (Long s = 1; s <= kLastPlayableSpecies; ++s) {
        if (!found.count(s)) return "species " + std::to_string(s) + " is in no band 0..19";
    }
    // The book order: species 1 first, every species 1..64 once, then zeros.
    if (order[0] != 1) return "book position 0 must hold species 1";
    std::set<Long> placed;
    for (Long p = 0; p < 100; ++p) {
        const Long s = order[static_cast<size_t>(p)];
        if (p >= kLastPlayableSpecies) {
            if (s != 0) return "book position " + std::to_string(p) + " must be 0";
        } else if (s < 1 || s > kLastPlayableSpecies || !placed.insert(s).second) {
            return "book position " + std::to_string(p) + ": species " + std::to_string(s) +
                   " is out of 1..64 or placed twice";
        }
    }
    return "";
}

}  // namespace vemi::table_rules
