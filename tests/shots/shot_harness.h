// A small world for the shot walks: an open map of 40 x 30 cells inside a
// wall border, empty pools, the player away from the middle, monsters where
// a test puts them, a random table whose next draws a test can script, and
// the call log of damage, ailments, sounds and spawns in the order they
// happened.
#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "shots/shot_kinds.h"
#include "tests/creatures/combat_fixture.h"

namespace vemi::testing {

class ShotHarness : public CombatTest {
protected:
    static constexpr Long kMapWidth = 40;   // cells; columns 0 and 40 are wall
    static constexpr Long kMapHeight = 30;  // rows 0 and 30 are wall
    // A draw that makes no ailment roll succeed.
    static constexpr double kNoRoll = 0.99;

    void SetUp() override {
        CombatTest::SetUp();
        game->CellSize = 16;
        game->ActiveLayer = 0;
        game->FloorNo = 1;
        game->MapWidth[0] = kMapWidth;
        game->MapHeight[0] = kMapHeight;
        for (Long x = 0; x < MapGrid::Size; ++x) {
            for (Long y = 0; y < MapGrid::Size; ++y) {
                const bool inside = x > 0 && x < kMapWidth && y > 0 && y < kMapHeight;
                game->Map.Set(0, x, y, inside ? MapTile::Open : MapTile::Wall);
            }
        }
        game->CameraX = 0;
        game->CameraY = 0;
        game->RandomTable.assign(100000, kNoRoll);
        game->RandomIndex = 0;
        Creature& p = game->Player;
        p.X = 560;
        p.Y = 400;
        p.EyeX = 568;
        p.EyeY = 404;
        p.VX = 0;
        p.VY = 0;
        p.HurtTimer = 0;
        game->EffectTrace = &trace;
    }
    void TearDown() override { game->EffectTrace = nullptr; }

    // A new game and world, for the next case of a table.
    void Fresh() {
        game = std::make_unique<Form1>(hp->platform);
        game->BuildTrigTables();
        trace.clear();
        SetUp();
    }

    // A live 16 x 16 monster with its box's corner at (x, y); the range is
    // recomputed as the monster update would.
    Long PlaceMonster(double x, double y, Long hitPoints = 100) {
        for (size_t i = 0; i < game->Monsters.size(); ++i) {
            Creature& m = game->Monsters[i];
            if (m.Alive > 0) continue;
            m = Creature{};
            m.Alive = 1;
            m.SpeciesId = 1;
            m.X = x;
            m.Y = y;
            m.Width = 16;
            m.Height = 16;
            m.Hp = hitPoints;
            m.HpMax = hitPoints;
            game->UpdateMonsterRange();
            return static_cast<Long>(i);
        }
        return -1;
    }

    // Spawns and updates the pool's range, as the attacks do; the call log
    // starts after it.
    Long Spawn(const ShotSpawn& spawn) {
        const Long slot = game->SpawnShot(spawn);
        if (spawn.side == SidePlayer || spawn.side == SidePlayerPlain) {
            game->UpdatePlayerShotRange();
        } else {
            game->UpdateHostileShotRange();
        }
        trace.clear();
        return slot;
    }
    // Writes a shot straight into a slot, leaving the ranges alone.
    Shot& Put(std::vector<Shot>& pool, Long slot, const Shot& shot) {
        pool[static_cast<size_t>(slot)] = shot;
        return pool[static_cast<size_t>(slot)];
    }
    Shot& PlayerShot(Long slot) { return game->PlayerShots[static_cast<size_t>(slot)]; }
    Shot& HostileShot(Long slot) { return game->HostileShots[static_cast<size_t>(slot)]; }
    Creature& Monster(Long slot) { return game->Monsters[static_cast<size_t>(slot)]; }

    // One play frame of the shots: the player walk, then the hostile walk.
    void Frame() {
        game->LastSoundName.clear();
        game->UpdatePlayerShots();
        game->UpdateHostileShots();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    // The values of the next draws, in order; draws after them read kNoRoll.
    void ScriptDraws(std::initializer_list<double> values) { NextDraws(values); }
    // The draws made since the index was read.
    Long DrawsSince(Long index) const { return game->RandomIndex - index; }

    std::vector<Segment> UsedSegments() const {
        std::vector<Segment> out;
        for (const Segment& s : game->Segments)
            if (s.Used == 1) out.push_back(s);
        return out;
    }

    std::vector<std::string> trace;
};

}  // namespace vemi::testing
