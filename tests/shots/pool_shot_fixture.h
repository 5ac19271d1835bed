// The harness with what the tests of the piercing, curving and emitting
// families share: a shot made active in either pool, the creature it aims
// at, and the lines of the call log that name one effect.
#pragma once
#include <string>
#include <vector>

#include "tests/shots/shot_harness.h"

namespace vemi::testing {

class PoolShotTest : public ShotHarness {
protected:
    // A shot of the side's pool, active from this frame on (a hostile one
    // as if it had waited its frame); the ranges cover it.
    Shot& Active(Long side, const ShotSpawn& spawn) {
        ShotSpawn s = spawn;
        s.side = side;
        const Long slot = Spawn(s);
        Shot& shot = side == SideHostile ? HostileShot(slot) : PlayerShot(slot);
        shot.State = ShotActive;
        return shot;
    }

    // What a shot of the side hits: a monster placed there, or the player
    // moved there; 16 x 16 either way.
    Creature& TargetAt(Long side, double x, double y) {
        if (side != SideHostile) return Monster(PlaceMonster(x, y));
        Creature& p = game->Player;
        p.X = x;
        p.Y = y;
        return p;
    }

    // The call-log lines that start with the word.
    std::vector<std::string> Lines(const std::string& word) const {
        std::vector<std::string> out;
        for (const std::string& line : trace)
            if (line.rfind(word, 0) == 0) out.push_back(line);
        return out;
    }

    // The shots in use in a pool, in slot order.
    std::vector<const Shot*> InUse(const std::vector<Shot>& pool) const {
        std::vector<const Shot*> out;
        for (const Shot& s : pool)
            if (s.State > 0) out.push_back(&s);
        return out;
    }
};

inline const char* SideName(Long side) { return side == SideHostile ? "hostile" : "player"; }

}  // namespace vemi::testing
