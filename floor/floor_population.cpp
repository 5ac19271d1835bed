// Floor population: planning monsters and items room by room while the
// floor is carved, scattering more into nooks and open space, placing the
// traps, and finally spawning what was planned. Draw order matters: each
// step's draws fall at a fixed point of the generator's sequence.
#include "data/item_codes.h"
#include "shell/form1.h"
#include "shots/shot_kinds.h"

namespace vemi {

namespace {

// PlaceExtraMonsters stops once the monster placement count, which already includes the room and
// goal placements, passes 50.
constexpr Long kExtraMonsterStop = 50;
// At most the first 100 monster placements are spawned; the rest are dropped.
constexpr Long kMaxSpawnedMonsters = 100;
constexpr Long kTrapShotKind = 28;

// Trap kinds by the draw k = 0..17. Draws 4 and 8 give an item-drop trap,
// so the inert and pebble traps are never placed.
constexpr Long kTrapByDraw[18] = {
    kTrapMine,        kTrapItemDrop,  kTrapNextFloor, kTrapForget,   kTrapItemDrop,     kTrapBigRoom,
    kTrapCoreRevival, kTrapUnequip,   kTrapItemDrop,  kTrapItemSeal, kTrapPoisonNeedle, kTrapNumbPowder,
    kTrapAttackDown,  kTrapGuardDown, kTrapSpeedDown, kTrapJumpDown, kTrapBlind,        kTrapHallucinationGas};
// The damage for each trap draw; PlaceTraps replaces the values for draws 0 and 9 with ones that
// grow with the floor.
constexpr Long kTrapValueByDraw[18] = {0, 5, 0, 5, 5, 5, 5, 5, 5, 0, 15, 5, 0, 0, 0, 0, 0, 0};

// Item level from a draw v = 0..999: rare high levels, mostly 0..3.
Long LevelFromDraw(Long v) {
    // Thresholds on a draw of 0..999: 2 in 1000 give level 9, and v = 715..999 (285 in 1000) give
    // level 0.
    if (v <= 1) return 9;
    if (v <= 8) return 8;
    if (v <= 23) return 7;
    if (v <= 51) return 6;
    if (v <= 101) return 5;
    if (v <= 184) return 4;
    if (v <= 311) return 3;
    if (v <= 486) return 2;
    if (v <= 714) return 1;
    return 0;
}

}  // namespace

void Form1::AppendItemPlacement(Long x, Long y, Long code) {
    // Once the list is full, further items are dropped and never overwrite an earlier entry.
    if (ItemPlacementCount >= kPlacementListSize) return;
    ItemPlacements[static_cast<size_t>(ItemPlacementCount)] = {x, y, code};
    ++ItemPlacementCount;
}

void Form1::AppendMonsterPlacement(Long x, Long y, Long species) {
    // The count stops at 9,999: a full list keeps overwriting its last entry.
    MonsterPlacements[static_cast<size_t>(MonsterPlacementCount)] = {x, y, species};
    if (MonsterPlacementCount < kPlacementListSize - 1) ++MonsterPlacementCount;
}

// No bounds check. CheckItemTable requires 100,000 entries, so k 0..999 in band 0..99 stays
// inside; k = 998 in band 9 reads index 9998.
Long Form1::ItemTableAt(Long k, Long band) const { return ItemTable[static_cast<size_t>(k + 1000 * band)]; }

// One hundred entries per band; CheckEnemyTable requires 10,000, so k 0..99 in band 0..99 stays
// inside.
Long Form1::EnemyTableAt(Long k, Long band) const { return EnemyTable[static_cast<size_t>(k + 100 * band)]; }

void Form1::PlaceStartRoomItems(const Room& room) {
    const double r1 = NextRandom();
    Long count = FloorToLong(5 * r1);
    const double r2 = NextRandom();
    // Both r1 and r2 are drawn even when no items result, which keeps the later draws at fixed
    // points. Only floor(30 x r2) = 29 (one in 30) keeps a count of 0..4.
    if (FloorToLong(30 * r2) < 29) count = 0;
    for (Long i = 0; i < count; ++i) {
        const double r3 = NextRandom();
        // 999 x r3 floors to 0..998, the draws the item checks cover.
        const Long code = ItemTableAt(FloorToLong(999 * r3), ItemBand);
        const double r4 = NextRandom();
        // Start rooms are 8..17 wide, so Width - 12 can be negative. Width 17 gives 5 x r4 / 2 in
        // [0, 2.5), so x is Left+8..Left+10; width 8 gives Left+6..Left+8.
        const Long x = FloorToLong(static_cast<double>(room.Width - 12) * r4 / 2) + room.Left + 8;
        AppendItemPlacement(x, room.Bottom() - 3, code);
    }
}

void Form1::PlaceRoomMonsters(const Room& room) {
    const double r1 = NextRandom();
    Long count = FloorToLong(3 * r1);
    const double r2 = NextRandom();
    // A count of 0..2 survives only when floor(3 x r2) = 0, which is one in three.
    if (FloorToLong(3 * r2) != 0) count = 0;
    for (Long i = 0; i < count; ++i) {
        const double ra = NextRandom();
        const double rb = NextRandom();
        // Deep floors push monsters up to FloorNo \ 100 bands further.
        double band = IntDiv(FloorNo, 100) * ra + MonsterBand;
        // Held to bands 0..19, the bands CheckEnemyTable requires to name every species. On floor
        // 250, ra can add up to 2 bands.
        const Long column = ToLong(Clamp(band, 19, 0));
        // 99 x rb floors to 0..98, the draws the enemy checks cover.
        const Long species = EnemyTableAt(FloorToLong(99 * rb), column);
        const double rc = NextRandom();
        const Long x = FloorToLong(static_cast<double>(room.Width - 4) * rc) + room.Left + 1;
        AppendMonsterPlacement(x, room.Top + 1, species);
    }
}

void Form1::PlaceRoomItems(const Room& room) {
    const double r1 = NextRandom();
    Long count = FloorToLong(4 * r1);
    const double r2 = NextRandom();
    // A count of 0..3 survives only when floor(20 x r2) is 18 or 19, two in 20.
    if (FloorToLong(20 * r2) < 18) count = 0;
    for (Long i = 0; i < count; ++i) {
        const double r3 = NextRandom();
        const Long code = ItemTableAt(FloorToLong(999 * r3), ItemBand);
        const double r4 = NextRandom();
        const Long x = FloorToLong(static_cast<double>(room.Width - 3) * r4) + room.Left + 1;
        AppendItemPlacement(x, room.Bottom() - 3, code);
    }
}

void Form1::PlaceGoalMonsters(const Room& room) {
    const double r1 = NextRandom();
    Long count = FloorToLong(2 * r1) + 1;
    const double r2 = NextRandom();
    // The goal room gets 1 or 2 monsters, dropped only when floor(10 x r2) = 0 (one in ten).
    if (FloorToLong(10 * r2) == 0) count = 0;
    for (Long i = 0; i < count; ++i) {
        const double r3 = NextRandom();
        const Long species = EnemyTableAt(FloorToLong(99 * r3), MonsterBand);
        const double r4 = NextRandom();
        const Long x = FloorToLong(static_cast<double>(room.Width - 4) * r4) + room.Left + 1;
        AppendMonsterPlacement(x, room.Top + 1, species);
    }
}

void Form1::PlaceGoalItems(const Room& room) {
    const double r1 = NextRandom();
    // 0 or 1 item, with no survival draw.
    const Long count = FloorToLong(2 * r1);
    for (Long i = 0; i < count; ++i) {
        const double r2 = NextRandom();
        const Long code = ItemTableAt(FloorToLong(999 * r2), ItemBand);
        const double r3 = NextRandom();
        const Long x = FloorToLong(static_cast<double>(room.Width - 3) * r3) + room.Left + 1;
        AppendItemPlacement(x, room.Bottom() - 3, code);
    }
}

void Form1::PlaceNextFloorSwitch(const Room& room) {
    const double r1 = NextRandom();
    const Long x = FloorToLong(static_cast<double>(room.Width - 3) * r1) + room.Left + 1;
    // Always placed, at Bottom() - 1, two rows lower than the other room items, and it uses a
    // single draw.
    AppendItemPlacement(x, room.Bottom() - 1, ItemCode::NextFloorSwitch);
}

void Form1::PlaceNookItems() {
    const size_t layer = static_cast<size_t>(BuildLayer);
    const Long w = MapWidth[layer];
    const Long h = MapHeight[layer];
    double depth = FloorNo;
    const Long a = ToLong(Clamp(depth, 200, 0));
    const double r0 = NextRandom();
    // a is the floor held to 0..200. Floor 30 gives (3+10) x r0, so 16..28 attempts; floor 200 and
    // deeper give 16..45.
    const Long attempts = FloorToLong(static_cast<double>(IntDiv(a, 10) + 10) * r0) + 16;
    auto wall = [this](Long x, Long y) { return Map.Get(0, x, y) == MapTile::Wall; };
    for (Long i = 0; i < attempts; ++i) {
        const double r1 = NextRandom();
        const Long x = FloorToLong(static_cast<double>(w - 1) * r1) + 1;
        const double r2 = NextRandom();
        const Long y = FloorToLong(static_cast<double>(h - 1) * r2) + 1;
        if (Map.Get(0, x, y) != MapTile::Open) continue;
        // Only an open cell touching a wall on some side takes an item. Rejected attempts use two
        // draws instead of three.
        if (!(wall(x, y - 1) || wall(x + 1, y) || wall(x, y + 1) || wall(x - 1, y))) continue;
        const double r3 = NextRandom();
        AppendItemPlacement(x, y, ItemTableAt(FloorToLong(999 * r3), ItemBand));
    }
}

void Form1::PlaceExtraMonsters() {
    const size_t layer = static_cast<size_t>(BuildLayer);
    const Long w = MapWidth[layer];
    const Long h = MapHeight[layer];
    double depth = FloorNo;
    const double a = ToLong(Clamp(depth, 200, 0));
    const double r0 = NextRandom();
    // a stays a double, so floor 50 gives (10+5) x r0 + 1, which is 1..15 attempts.
    const Long attempts = FloorToLong((a / 5 + 5) * r0) + 1;
    for (Long i = 0; i < attempts; ++i) {
        const double r1 = NextRandom();
        const Long x = FloorToLong(static_cast<double>(w - 4) * r1) + 1;
        const double r2 = NextRandom();
        // From the middle of the floor down to about five sixths of it.
        const Long y = FloorToLong(h / 2.0) + FloorToLong(static_cast<double>(h - 4) * r2 / 3);
        // The 4 x 4 block from (x, y) must hold no wall; cells that are neither wall nor open
        // still count as clear.
        bool clear = true;
        for (Long bx = x; bx <= x + 3 && clear; ++bx) {
            for (Long by = y; by <= y + 3; ++by) {
                if (Map.Get(0, bx, by) == MapTile::Wall) {
                    clear = false;
                    break;
                }
            }
        }
        if (clear) {
            const double r3 = NextRandom();
            AppendMonsterPlacement(x, y, EnemyTableAt(FloorToLong(99 * r3), MonsterBand));
        }
        // The check runs after each attempt, so the count can reach 51 before the loop stops; if
        // the room placements already exceed 50, only one attempt runs.
        if (MonsterPlacementCount > kExtraMonsterStop) break;
    }
}

void Form1::PlaceTraps() {
    const size_t layer = static_cast<size_t>(BuildLayer);
    const Long w = MapWidth[layer];
    const Long h = MapHeight[layer];
    const Long floor = FloorNo;
    // TrapLimit + 1 attempts: a limit of 3 makes 4.
    for (Long l = 0; l <= TrapLimit; ++l) {
        const double r1 = NextRandom();
        const Long x = FloorToLong(w * r1) + 1;
        const double r2 = NextRandom();
        // The lower three fifths of the floor.
        const Long y = FloorToLong(h * r2 * 3 / 5) + FloorToLong(2.0 * h / 5) - 1;
        const double r3 = NextRandom();
        const Long k = FloorToLong(18 * r3);
        // Only on a floor surface: open cell, wall below.
        if (Map.Get(0, x, y) != MapTile::Open || Map.Get(0, x, y + 1) != MapTile::Wall) continue;
        const double r4 = NextRandom();
        Long value = kTrapValueByDraw[k];
        if (k == 0) {
            const double r5 = NextRandom();
            // Mine damage: floor 20 at tier 0 gives 35..54.
            value = FloorToLong(floor * r5) + 35 + 5 * ProfileTier;
        } else if (k == 9) {
            const double r5 = NextRandom();
            // Draw 9: floor 20 gives 200..399.
            value = FloorToLong(floor * r5 * 10) + 200;
        }
        // The trap sits 4..12 pixels into its cell, and centreY is the last pixel row of the cell
        // above the wall.
        const double centreX = static_cast<double>(x) * CellSize + 4 + 8 * r4;
        const double centreY = static_cast<double>(y + 1) * CellSize - 1;
        SpawnShot({.side = SideHostile,
                   .centreX = centreX,
                   .centreY = centreY,
                   .behaviour = kTrapByDraw[k],
                   .size = 8,
                   .damage = value,
                   .life = 2,
                   .hitHalf = 4.0f,
                   .kind = kTrapShotKind});
        UpdateHostileShotRange();
    }
}

void Form1::SpawnPlacedItems() {
    const Long floor = FloorNo;
    for (Long i = 0; i < ItemPlacementCount; ++i) {
        const Placement& p = ItemPlacements[static_cast<size_t>(i)];
        Long code = p.Code;
        // A placement with code 0, such as an empty table entry, is skipped before any draw.
        if (code <= 0) continue;
        const double r1 = NextRandom();
        // chance is 0..99 and the item is identified when chance > UnidentifiedChance; a chance of
        // 10 leaves 11 in 100 unidentified.
        const Long chance = FloorToLong(100 * r1);
        const double r2 = NextRandom();
        Long level = LevelFromDraw(FloorToLong(1000 * r2));
        if (floor > 100) {
            // Past floor 100 a cure may turn into a stronger one and levels rise.
            const Long hundreds = IntDiv(floor, 100);
            const double r3 = NextRandom();
            if (3 * r3 < hundreds && code == 1) code = 3;
            const double r4 = NextRandom();
            if (3 * r4 < hundreds) {
                const double r5 = NextRandom();
                // Floor 250 adds 0..11 (IntDiv(250, 20) = 12 times r5), capped at 99.
                double raised = IntFloor(IntDiv(floor, 20) * r5) + level;
                level = ToLong(Clamp(raised, 99, 0));
            }
        }
        // Everything is identified on a special floor; GenerateNextFloor resets SpecialFloor to -1
        // for ordinary floors.
        const bool identified = chance > UnidentifiedChance ||
                                (code == ItemCode::NextFloorSwitch && floor < 5 && ProfileTier == 0) ||
                                SpecialFloor != -1;
        const double x = static_cast<double>(p.X) * CellSize;
        const double y = static_cast<double>(p.Y) * CellSize;
        if (identified) {
            // A code beyond the text table has no name.
            const std::string name = (code >= 0 && code < static_cast<Long>(ItemTexts.size()))
                                         ? ItemTexts[static_cast<size_t>(code)].Name
                                         : std::string();
            SpawnFloorItem(x, y, code, level, 0, -3, ItemResting, 1, name);
        } else {
            double adjectives = floor + 1;
            // The adjective pool grows with depth but is held to 30..99: floor 10 picks among
            // indices 0..29, and floor 60 among 0..60. r6 is drawn only for unidentified items.
            const Long c = ToLong(Clamp(adjectives, 99, 30));
            const double r6 = NextRandom();
            const std::string& name = UnidentifiedAdjectives[static_cast<size_t>(FloorToLong(c * r6))];
            SpawnFloorItem(x, y, code, level, 0, -3, ItemResting, 0, name);
        }
    }
    UpdateFloorItemRange();
}

void Form1::SpawnPlacedMonsters() {
    const Long floor = FloorNo;
    const Long count = MonsterPlacementCount < kMaxSpawnedMonsters ? MonsterPlacementCount : kMaxSpawnedMonsters;
    for (Long i = 0; i < count; ++i) {
        const Placement& p = MonsterPlacements[static_cast<size_t>(i)];
        // Species 0 means no monster; it is skipped before its three draws.
        if (p.Code <= 0) continue;
        const double r1 = NextRandom();
        const double r2 = NextRandom();
        const double r3 = NextRandom();
        // The product of three draws leans toward 0, so floor 10 gives levels 9..16, mostly 9.
        const Long level = FloorToLong(8 * r1 * r2 * r3) + floor - 1;
        SpawnMonster(p.X, p.Y, p.Code, level);
    }
    UpdateMonsterRange();
}

}  // namespace vemi
