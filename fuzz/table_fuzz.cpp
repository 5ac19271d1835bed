/*
 * Loads a fuzzed item or enemy table next to the built one, then builds a floor from it and checks
 * what the floor holds. A single game is made once and started, and each input first restores both
 * built tables so that a table from the previous input does not carry over. An input the loader
 * refuses ends the check early.
 */
#include "fuzz/table_fuzz.h"

#include "data/table_rules.h"

namespace vemi::fuzz {

void RunTableInput(const char* name, const uint8_t* data, size_t size) {
    static FuzzGame* fg = [] {
        auto* made = new FuzzGame();
        made->Start();
        return made;
    }();
    Form1& g = *fg->game;
    // Both tables are put back first; the next Put then replaces only the one under test.
    fg->files.Put("itable.dat", ProgramFile("itable.dat"));
    fg->files.Put("etable.dat", ProgramFile("etable.dat"));
    fg->files.Put(name, Bytes(data, size));
    try {
        g.LoadTableFiles();
    } catch (const StartupError&) {
        return;
    }

    // A floor at a depth the input picks, from a fixed random table, so a
    // finding replays alone.
    uint32_t pick = 2166136261u;
    // An FNV-1a style hash of bytes 0, 97, 194 and so on, so a 200-byte input uses three bytes.
    // The floor number lands in 0 to 199.
    for (size_t i = 0; i < size; i += 97) pick = (pick ^ data[i]) * 16777619u;
    g.FloorNo = static_cast<Long>(pick % 200);
    fg->system.seed = 1;
    fg->system.reseeds = 0;
    g.platform.system.SeedRandomFromClock();
    g.FillRandomTable(100000);
    g.RandomIndex = 0;
    g.GenerateNextFloor();
    // Free slots hold no item and are skipped.
    for (const FloorItem& item : g.FloorItems) {
        if (item.State == ItemFree) continue;
        Require(item.Code == ItemCode::NextFloorSwitch || table_rules::IsItemCode(item.Code),
                "floor item " + std::to_string(item.Code) + " on floor " + std::to_string(g.FloorNo));
    }
    for (const Creature& m : g.Monsters) {
        if (m.Alive <= 0) continue;
        Require(m.SpeciesId >= 1 && m.SpeciesId <= table_rules::kLastPlayableSpecies,
                "monster species " + std::to_string(m.SpeciesId) + " on floor " + std::to_string(g.FloorNo));
    }
}

}  // namespace vemi::fuzz
