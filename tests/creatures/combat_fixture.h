// A game whose species all share one plain record, so stats, experience and
// damage can be worked out by hand; the player stands in open space.
#pragma once
#include <string>

#include "tests/support/game_fixture.h"

namespace vemi::testing {

// Every species gets this one record, so any species id yields the same bases and the numbers in a
// test can be worked out by hand.
inline Species PlainSpecies() {
    Species s;
    s.Name = "テスト種";
    s.AttackBase = 40;
    s.GuardBase = 30;
    s.HpBase = 100;
    s.SpBase = 100;
    s.SpecialPowerBase = 20;
    s.SpecialKind = 7;
    s.SpCost = 60;
    s.GazeTurnSpeed = 5;
    s.Sight = 120;
    s.RunSpeed = 3;
    s.JumpSpeed = 10;
    s.JumpRise = 6;
    s.Width = 16;
    s.Height = 16;
    s.SpriteSize = 32;
    s.SpriteOffsetX = 8;
    s.SpriteOffsetY = 16;
    return s;
}

class CombatTest : public GameTest {
protected:
    void SetUp() override {
        // Overwriting the whole table gives the player and monsters of any species the same
        // record.
        for (size_t s = 0; s < game->SpeciesTable.size(); ++s) game->SpeciesTable[s] = PlainSpecies();
        // Item codes 600 to 799 get distinct names built from their index; code 605, for example,
        // is named "核5".
        for (size_t s = 0; s < 200; ++s) game->ItemTexts[600 + s].Name = "核" + std::to_string(s);
        for (size_t a = 0; a < 100; ++a) game->UnidentifiedAdjectives[a] = "形容" + std::to_string(a);
        // Every draw reads 0.5 until a test overwrites entries, and RandomIndex 0 restarts the
        // reads at the front.
        game->RandomTable.assign(100000, 0.5);
        game->RandomIndex = 0;
        Creature& p = game->Player;
        p.SpeciesId = 1;
        p.Level = 0;
        p.X = 400;
        p.Y = 300;
        p.Width = 16;
        p.Height = 16;
        p.EquippedSlot = {-1, -1, -1};
        p.ItemCapacity = 10;
        p.Hp = 100;
        p.HpMax = 100;
        // Called after the fields above are set, so the stats start from species 1 at level 0 with
        // nothing worn.
        game->RecomputePlayerStats(0, 0);
        game->CurrentBgm = -1;
    }

    // Puts code at inventory slot and wears it in its family's slot.
    void Wear(Long code, Long level, Long slot = 0) {
        Creature& p = game->Player;
        p.Items[static_cast<size_t>(slot)] = code;
        p.ItemLevels[static_cast<size_t>(slot)] = level;
        p.ItemNames[static_cast<size_t>(slot)] = "item" + std::to_string(code);
        // ItemCount only grows to cover the slot: wearing at slot 4 in an empty pack makes it 5
        // and leaves slots 0 to 3 as they were.
        if (p.ItemCount <= slot) p.ItemCount = slot + 1;
        // The family index is code / 100 - 3, so codes in the 300s go to entry 0, the 400s to 1
        // and the 500s to 2; only these three have an entry.
        p.EquippedSlot[static_cast<size_t>(code / 100 - 3)] = slot;
        game->RecomputePlayerStats(code, 0);
    }

    // The next draws of NextRandom, in order.
    void NextDraws(std::initializer_list<double> values) {
        // The next draw reads entry RandomIndex + 1, so with RandomIndex 0 the values land at
        // entries 1, 2 and so on; earlier entries are left alone.
        size_t i = static_cast<size_t>(game->RandomIndex) + 1;
        for (double v : values) game->RandomTable[i++] = v;
    }

    std::vector<std::string> SoundsPlayed() const {
        std::vector<std::string> names;
        for (const auto& e : hp->audio.events) {
            // Only play events on slots below 200 count.
            if (e.op != "play" || e.slot >= 200) continue;
            const size_t slash = e.path.find_last_of("/\\");
            std::string n = e.path.substr(slash + 1);
            // Without a separator, find_last_of gives npos, and npos + 1 wraps to 0, so the whole
            // path is kept; the last four characters are dropped, so "se/shoot1.wav" becomes
            // "shoot1".
            names.push_back(n.substr(0, n.size() - 4));
        }
        return names;
    }

    const Popup* FindPopup(Long group, const std::string& text = "") const {
        for (const Popup& p : game->Popups) {
            // Mode 0 marks an unused popup, and an empty text matches any text, so the first
            // active popup of the group is returned.
            if (p.Mode != 0 && p.Group == group && (text.empty() || p.Text == text)) return &p;
        }
        return nullptr;
    }

    std::vector<std::string> LogLines() const { return LogMessages(game->LogBuffer); }
};

}  // namespace vemi::testing
