/*
 * Sizes the random, item and enemy tables, the creature, shot and floor-item pools, and the
 * 640×480 PicZ surface when the game object is built.
 */
#include "shell/form1.h"

namespace vemi {

Form1::Form1(Platform& p) : platform(p) {
    RandomTable.assign(100000, 0.0);
    ItemTable.assign(100000, 0);
    EnemyTable.assign(10000, 0);
    Monsters.resize(200);
    PlayerShots.resize(kShotPoolSize);
    HostileShots.resize(kShotPoolSize);
    FloorItems.resize(kFloorItemPoolSize);
    PicZ.Resize(640, 480, 0);
}

Form1::~Form1() = default;

}  // namespace vemi
