// Turning a monster into one of another species: thrown cores and several
// item effects do it.
#include "data/item_codes.h"
#include "shell/form1.h"

namespace vemi {

Long Form1::TransformMonster(Long& species, Long& monster) {
    Creature& old = Monsters[static_cast<size_t>(monster)];
    // Gone at once: no drop, no experience, no encyclopedia entry.
    old.Alive = 0;
    const Long level = old.Level;
    AppendLogLine(SpeciesTable.at(static_cast<size_t>(old.SpeciesId)).Name + "が" +
                  SpeciesTable.at(static_cast<size_t>(species)).Name + "に変化した！");
    // The freed slot guarantees room; a lower free slot is taken first.
    const Long slot = SpawnMonster(old.X / CellSize, old.Y / CellSize, species, level);
    if (slot == kMonsterPoolFull) return slot;
    Creature& m = Monsters[static_cast<size_t>(slot)];
    m.Items.fill(ItemCode::CoreBase + species);
    m.ItemLevels.fill(level);
    m.HurtTimer = 15;
    PlaySound("LVup");
    return slot;
}

}  // namespace vemi
