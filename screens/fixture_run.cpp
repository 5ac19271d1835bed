// The headless driver's start in play: the steps of choosing a character
// and sortieing with an empty loadout, without the screens between them.
#include "shell/form1.h"

namespace vemi {

void Form1::StartFixtureRun(Long species, Long floor) {
    FloorNo = floor - 1;
    platform.system.SeedRandomFromClock();
    FillRandomTable(100000);
    RandomIndex = 0;
    GenerateNextFloor();
    CreatePlayer(species, 0);
    for (Long e = 0; e <= 2; ++e) ClearEquipEffect(e);

    BeginSortie();
}

}  // namespace vemi
