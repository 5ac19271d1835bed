// What every generated floor guarantees, over many tables and depths.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "tests/floor/floor_test_support.h"

namespace vemi::testing {
namespace {

class FloorSweepTest : public FloorTest {
protected:
    void SetUp() override {
        FloorTest::SetUp();
        UseBuiltTables();
    }

    bool Solid(Long x, Long y) const { return game->Map.Get(0, x, y) > 2; }
    // No cell under the pixel box x..x + w, y..y + h (both ends included) is solid.
    bool BoxClear(double x, double y, Long w, Long h) const {
        // The far edge x + w is included, so a 15-wide box at x = 96 covers only cell 6, while one
        // reaching 112 also touches cell 7.
        const Long x0 = FloorToLong(x / 16), x1 = FloorToLong((x + w) / 16);
        const Long y0 = FloorToLong(y / 16), y1 = FloorToLong((y + h) / 16);
        for (Long cx = x0; cx <= x1; ++cx) {
            for (Long cy = y0; cy <= y1; ++cy) {
                if (Solid(cx, cy)) return false;
            }
        }
        return true;
    }

    // Returns the first broken invariant of the floor just built, or "".
    std::string Check() const {
        std::ostringstream why;
        const Form1& g = *game;
        const Long f = g.FloorNo;
        const Long w = g.MapWidth[0];
        const Long h = g.MapHeight[0];
        // Width must lie in 45..min(F + 84, 201) and height in 55..min(F + 94, 251), so floor 1
        // allows at most 85 x 95.
        if (w < 45 || w > std::min<Long>(f + 84, 201)) why << "W " << w << "; ";
        if (h < 55 || h > std::min<Long>(f + 94, 251)) why << "H " << h << "; ";

        // The whole 256 x 256 layer is scanned. Only Open and Wall may appear, and the outer ring
        // must be Wall. Inside the ring, cells beyond W or H must be Open. Within the floor,
        // EdgeGrid is 0 exactly for rock whose four neighbours are solid, with the floor's own
        // edges counting as solid.
        for (Long x = 0; x < 256; ++x) {
            for (Long y = 0; y < 256; ++y) {
                const Long v = g.Map.Get(0, x, y);
                const bool ring = x == 0 || y == 0 || x == 255 || y == 255;
                if (v != MapTile::Open && v != MapTile::Wall) why << "value " << v << "; ";
                if (ring && v != MapTile::Wall) why << "ring open at " << x << "," << y << "; ";
                if (!ring && (x > w || y > h) && v != MapTile::Open) why << "rock beyond the floor; ";
                if (x <= w && y <= h) {
                    const bool enclosed = v == MapTile::Wall && (y == 0 || Solid(x, y - 1)) &&
                                          (y == h || Solid(x, y + 1)) && (x == 0 || Solid(x - 1, y)) &&
                                          (x == w || Solid(x + 1, y));
                    if (g.EdgeGrid.Get(x, y) != (enclosed ? 0 : 1)) why << "edge flag " << x << "," << y << "; ";
                }
            }
        }

        // The last room is the goal, so n is its index and at least seven rooms are needed.
        const Long n = static_cast<Long>(g.Rooms.size()) - 1;
        if (n < 6) why << "rooms " << n << "; ";
        for (Long k = 0; k <= n; ++k) {
            const Form1::Room& r = g.Rooms[static_cast<size_t>(k)];
            if (r.Left < 5 || r.Left + r.Width > w - 5 || r.Top < 5) why << "room " << k << " outside; ";
            // The goal ends on row h - 8, and the rooms between start and goal must end by h - 10.
            // The start room must end by row 23 and be fully open, and the start cell must lie
            // inside it at least 4 rows below its top.
            if (k == n && r.Bottom() != h - 8) why << "goal bottom; ";
            if (k > 0 && k < n && r.Bottom() > h - 10) why << "room " << k << " below the goal; ";
        }
        const Form1::Room& start = g.Rooms[0];
        if (start.Bottom() > 23) why << "start room too low; ";
        for (Long x = start.Left; x <= start.Left + start.Width; ++x) {
            for (Long y = start.Top; y <= start.Bottom(); ++y) {
                if (Solid(x, y)) why << "start room blocked; ";
            }
        }
        const Long sx = g.StartCellX[0], sy = g.StartCellY[0];
        if (sx < start.Left || sx > start.Left + start.Width || sy < start.Top + 4 || sy > start.Bottom()) {
            why << "start cell " << sx << "," << sy << "; ";
        }

        // Each live item needs a positive code, a level of 0..99, a 16 x 16 box clear of rock, and
        // a name when unidentified. At least one code-200 switch must sit one row above the goal
        // room's bottom, and live items may not outnumber placements.
        Long items = 0, switches = 0;
        for (const FloorItem& it : g.FloorItems) {
            if (it.State == 0) continue;
            ++items;
            if (it.Code <= 0) why << "item code " << it.Code << "; ";
            if (it.Level < 0 || it.Level > 99) why << "item level " << it.Level << "; ";
            if (!BoxClear(it.X, it.Y, 15, 15))
                why << "item " << it.Code << " in rock at " << it.X << "," << it.Y << "; ";
            if (it.Code == 200) {
                const Form1::Room& goal = g.Rooms[static_cast<size_t>(n)];
                const Long cx = FloorToLong(it.X / 16), cy = FloorToLong(it.Y / 16);
                if (cx >= goal.Left && cx <= goal.Left + goal.Width && cy == goal.Bottom() - 1) ++switches;
            }
            if (it.Identified == 0 && it.Name.empty()) why << "unnamed item; ";
        }
        if (switches < 1) why << "no next-floor switch in the goal room; ";
        if (items > g.ItemPlacementCount) why << "more items than placed; ";

        // Each monster must have species 1..64 and a level of F - 1..F + 6, lie clear of rock and
        // be at full HP. There may be at most 100 of them.
        Long monsters = 0;
        for (const Creature& m : g.Monsters) {
            if (m.Alive == 0) continue;
            ++monsters;
            if (m.SpeciesId < 1 || m.SpeciesId > 64) why << "species " << m.SpeciesId << "; ";
            if (m.Level < f - 1 || m.Level > f + 6) why << "monster level " << m.Level << "; ";
            if (!BoxClear(m.X, m.Y, m.Width, m.Height)) why << "monster in rock; ";
            if (m.Hp != m.HpMax || m.Hp < 0) why << "monster hp; ";
        }
        if (monsters > 100) why << "monsters " << monsters << "; ";

        Long traps = 0;
        for (const Shot& s : g.HostileShots) {
            if (s.State == 0) continue;
            ++traps;
            // Kinds 4 and 8 never appear, because TrapKindsAndValues shows both become 5001.
            if (s.Behaviour < 5000 || s.Behaviour > 5017 || s.Behaviour == 5004 || s.Behaviour == 5008) {
                why << "trap kind " << s.Behaviour << "; ";
            }
            // The trap's centre, X + 4 and Y + 4, must be in an open cell with a solid cell below
            // it.
            const Long cx = FloorToLong((s.X + 4) / 16), cy = FloorToLong((s.Y + 4) / 16);
            if (Solid(cx, cy) || !Solid(cx, cy + 1)) why << "trap not on a floor surface; ";
        }
        // TrapLimit L allows L + 1 attempts, so at most L + 1 traps.
        if (traps > g.TrapLimit + 1) why << "traps " << traps << "; ";
        return why.str();
    }
};

TEST_F(FloorSweepTest, EveryDepthFromManyTables) {
    // One table per floor 1..300, entered at a table position the seed picks.
    for (Long floor = 1; floor <= 300; ++floor) {
        SeedTable(static_cast<uint64_t>(floor) * 7919u);
        // The start index is floor(r0 x 99999), somewhere in 0..99998 for r0 below 1.
        game->RandomIndex = FloorToLong(game->RandomTable[0] * 99999);
        game->FloorNo = floor - 1;
        game->GenerateNextFloor();
        const std::string broken = Check();
        ASSERT_EQ(broken, "") << "floor " << floor;
    }
}

// FloorNo is never reset here: GenerateNextFloor advances it each time. The player is created on
// floor 1 and re-placed with PlacePlayerAtFloorStart on every later floor, so the table and game
// state carry through a 300-floor run.
TEST_F(FloorSweepTest, RunsOfFloorsCarryTheTable) {
    // Whole runs: each floor continues where the last one left the table.
    for (uint64_t seed : {11u}) {
        SeedTable(seed);
        game->FloorNo = 0;
        game->Player.SpeciesId = 1;
        for (Long floor = 1; floor <= 300; ++floor) {
            game->GenerateNextFloor();
            if (floor == 1) game->CreatePlayer(1, 0);
            else game->PlacePlayerAtFloorStart();
            const std::string broken = Check();
            ASSERT_EQ(broken, "") << "seed " << seed << " floor " << floor;
        }
    }
}

}  // namespace
}  // namespace vemi::testing
