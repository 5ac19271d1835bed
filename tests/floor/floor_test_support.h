// A game object ready to build floors: species and texts filled, table
// files loaded, random table under the test's control.
#pragma once
#include <filesystem>
#include <vector>

#include "tests/support/game_fixture.h"

namespace vemi::testing {

class FloorTest : public GameTest {
protected:
    void SetUp() override {
        game->CellSize = 16;
        game->BuildGameTables();
        game->LoadTableFiles();
    }
    // The table files the build generates (every band and species in use),
    // instead of the fixture's small ones.
    void UseBuiltTables() {
        for (const char* name : {"itable.dat", "etable.dat"}) {
            std::filesystem::copy_file(std::string(VEMI_PROGRAM_DIR) + "/" + name, Path(name),
                                       std::filesystem::copy_options::overwrite_existing);
        }
        game->LoadTableFiles();
    }
    // The random table the seed gives (as the floor dump tool fills it).
    void SeedTable(uint64_t seed) {
        hp->system.random.Seed(seed);
        game->FillRandomTable(100000);
        game->RandomIndex = 0;
    }
    // The next draws, from index `at` on, return these values; every later
    // draw returns fill.
    void QueueDraws(const std::vector<double>& values, double fill = 0.5, Long at = 1000) {
        game->RandomIndex = at;
        for (size_t i = static_cast<size_t>(at) + 1; i < 100000; ++i) game->RandomTable[i] = fill;
        for (size_t i = 0; i < values.size(); ++i) game->RandomTable[static_cast<size_t>(at) + 1 + i] = values[i];
        start_ = at;
    }
    Long Draws() const { return game->RandomIndex - start_; }

    // Layer 0 as a W x H floor of rock with everything beyond it open.
    void RockFloor(Long w, Long h) {
        game->MapWidth[0] = w;
        game->MapHeight[0] = h;
        for (Long x = 0; x < 256; ++x) {
            for (Long y = 0; y < 256; ++y) {
                game->SetMapCellUnclamped(0, x, y, (x <= w && y <= h) ? MapTile::Wall : MapTile::Open);
            }
        }
    }
    void Open(Long x, Long y) { game->SetMapCellUnclamped(0, x, y, MapTile::Open); }
    bool IsOpen(Long x, Long y) const { return game->Map.Get(0, x, y) == MapTile::Open; }

    Long LiveItems() const {
        Long n = 0;
        for (const FloorItem& f : game->FloorItems) n += f.State > 0 ? 1 : 0;
        return n;
    }
    Long LiveMonsters() const {
        Long n = 0;
        for (const Creature& m : game->Monsters) n += m.Alive > 0 ? 1 : 0;
        return n;
    }
    Long LiveTraps() const {
        Long n = 0;
        for (const Shot& s : game->HostileShots) n += s.State > 0 ? 1 : 0;
        return n;
    }

    Long start_ = 0;
};

}  // namespace vemi::testing
