// A plain "name value" dump of the game state for the headless driver.
#include <sstream>

#include "shell/form1.h"

namespace vemi {

std::string Form1::StateDump() const {
    long monsters = 0;
    for (const Creature& m : Monsters) monsters += m.Alive > 0 ? 1 : 0;
    long shots = 0;
    for (const Shot& s : PlayerShots) shots += s.State > 0 ? 1 : 0;
    for (const Shot& s : HostileShots) shots += s.State > 0 ? 1 : 0;
    long items = 0;
    for (const FloorItem& f : FloorItems) items += f.State > 0 ? 1 : 0;
    std::ostringstream o;
    o.precision(17);
    o << "GameState " << GameState << "\n"
      << "FloorNo " << FloorNo << "\n"
      << "RandomIndex " << RandomIndex << "\n"
      << "FrameCounter " << FrameCounter << "\n"
      << "PlayTime " << PlayTime << "\n"
      << "PlayerX " << Player.X << "\n"
      << "PlayerY " << Player.Y << "\n"
      << "PlayerHp " << Player.Hp << "\n"
      << "PlayerHpMax " << Player.HpMax << "\n"
      << "PlayerLevel " << Player.Level << "\n"
      << "PlayerItemCount " << Player.ItemCount << "\n"
      << "Monsters " << monsters << "\n"
      << "Shots " << shots << "\n"
      << "FloorItems " << items << "\n";
    AppendStateDump(o);
    // How a whole run ends beyond the floor: the species played, the book's
    // news mark and points, the suspend mark and the home lists.
    o << "PlayerSpecies " << Player.SpeciesId << "\n"
      << "EncyclopediaUpdated " << EncyclopediaUpdated << "\n"
      << "BonusTotal " << BonusTotal << "\n"
      << "Resumable " << Resumable << "\n"
      << "StorageCount " << Home.StorageCount << "\n"
      << "CoreCount " << Home.CoreCount << "\n";
    // One line per live shot, monster and floor item, so a run that fights
    // or gathers can be told apart from one that does not.
    const auto shotLines = [&](const char* pool, const std::vector<Shot>& list) {
        for (size_t k = 0; k < list.size(); ++k) {
            const Shot& s = list[k];
            if (s.State <= 0) continue;
            o << "Shot " << pool << " " << k << " behaviour " << s.Behaviour << " x " << s.X << " y " << s.Y << " life "
              << s.Life << "\n";
        }
    };
    shotLines("player", PlayerShots);
    shotLines("hostile", HostileShots);
    for (size_t k = 0; k < Monsters.size(); ++k) {
        const Creature& m = Monsters[k];
        if (m.Alive <= 0) continue;
        o << "Monster " << k << " species " << m.SpeciesId << " x " << m.X << " y " << m.Y << " hp " << m.Hp
          << " pattern " << m.AiPattern << "\n";
    }
    for (size_t k = 0; k < FloorItems.size(); ++k) {
        const FloorItem& f = FloorItems[k];
        if (f.State <= 0) continue;
        o << "FloorItem " << k << " code " << f.Code << " state " << f.State << " x " << f.X << " y " << f.Y << "\n";
    }
    // The carried items by slot, so a run can say what it took along.
    const Long carried = Player.ItemCount < 0 ? 0 : (Player.ItemCount > 100 ? 100 : Player.ItemCount);
    for (Long k = 0; k < carried; ++k) {
        const size_t s = static_cast<size_t>(k);
        o << "Item " << k << " code " << Player.Items[s] << " level " << Player.ItemLevels[s] << "\n";
    }
    return o.str();
}

}  // namespace vemi
