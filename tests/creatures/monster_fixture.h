// A monster of a plain species standing on a floor row beside the player,
// with a pattern that never writes its pad (the test plays the pattern);
// and the contact scene with the monster right under the player.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "tests/creatures/player_fixture.h"

namespace vemi::testing {

class MonsterStepTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        Scene();
    }

    // The player at rest on the floor and monster 0 away to its left.
    virtual void Scene() {
        Reset();
        Floor(20);  // top at y = 320
        game->SpeciesTable[1].ThinkInterval = 40;
        game->Monsters.assign(200, Creature{});
        game->MonsterFirst = 0;
        game->MonsterLast = 0;
        PlaceMonster(0, 100);
        Creature& p = game->Player;
        p.X = 400;
        p.Y = 303;
        p.FrameStartY = 303;
        p.VY = 0;
        p.MoveState = Ground;
        p.Hp = p.HpMax = 100;
    }

    // A live monster of species 1 standing on the floor at x.
    Creature& PlaceMonster(size_t slot, double x) {
        Creature& m = game->Monsters[slot];
        m = Creature{};
        m.Alive = 1;
        m.SpeciesId = 1;
        m.Hp = m.HpMax = 100;
        m.Sp = 100;
        m.SpMax = 100;
        m.X = x;
        m.Y = 303;
        m.Width = 16;
        m.Height = 16;
        m.SpriteSize = 32;
        m.MoveState = Ground;
        m.RunSpeed = 3;
        m.JumpSpeed = 5;
        m.Attack = 20;
        m.Guard = 10;
        m.ChargeLength = 100;
        m.SpecialKind = 1;  // three spores, cooldown 10
        game->MonsterLast = std::max(game->MonsterLast, static_cast<Long>(slot));
        return m;
    }

    Creature& M(size_t slot = 0) { return game->Monsters[slot]; }

    long Count(const std::string& line) const {
        const std::vector<std::string> lines = LogLines();
        return std::count(lines.begin(), lines.end(), line);
    }
};

// The player comes down onto the monster (or stands just below it).
class ContactTest : public MonsterStepTest {
protected:
    // Monster 0 winding up right under the player.
    void Scene() override {
        MonsterStepTest::Scene();
        Creature& m = PlaceMonster(0, 400);
        m.Charge = 5;
        Creature& p = game->Player;
        p.Attack = 30;
        p.Guard = 0;
        p.JumpSpeed = 5;
        p.JumpRise = 6;
    }
    // A stomp: the player above, falling at vy after fallFrames long frames.
    void FromAbove(double vy, Long fallFrames) {
        Creature& p = game->Player;
        p.Y = 292;
        p.FrameStartY = 280;
        p.VY = vy;
        p.FallFrames = fallFrames;
        p.MoveState = Falling;
    }
    // A hit: the monster's scores are above the player's.
    void FromBelow() {
        Creature& p = game->Player;
        p.Y = 306;
        p.FrameStartY = 306;
    }
};

}  // namespace vemi::testing
