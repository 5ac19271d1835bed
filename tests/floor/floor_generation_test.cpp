/*
 * Tests floor generation as a whole, plus corridor and passage carving, by steering the fixture's
 * random table. GenerateNextFloor is run from a chosen FloorNo, and the checks then read what it
 * set: the floor size, rooms, items, the per-floor settings, depth bands, the best-floor record,
 * species flags and the log. CarveCorridors and CarvePassages run on a bare rock floor made by
 * RockFloor, with values queued by QueueDraws. Draws() then counts how many table entries each
 * step consumed. Exact counts such as RandomIndex 559 pin down the draw order, so a change in how
 * many values any step draws moves them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/floor/floor_test_support.h"

namespace vemi::testing {
namespace {

using FloorGenerationTest = FloorTest;

TEST_F(FloorGenerationTest, AllZeroTableBuildsTheSmallestFirstFloor) {
    // Every draw returns 0, which per the test name gives the smallest first floor: 45 x 55, the
    // minimum the sweep test also allows.
    std::fill(game->RandomTable.begin(), game->RandomTable.end(), 0.0);
    game->RandomIndex = 0;
    game->FloorNo = 0;
    // FloorNo 0 means no floor has been left yet, so this builds floor 1.
    game->GenerateNextFloor();

    EXPECT_EQ(game->FloorNo, 1);
    EXPECT_EQ(game->MapWidth[0], 45);
    EXPECT_EQ(game->MapHeight[0], 55);
    ASSERT_EQ(game->Rooms.size(), 7u);  // goal room index 6
    const auto& start = game->Rooms[0];
    EXPECT_EQ(start.Left, 5);
    EXPECT_EQ(start.Top, 5);
    EXPECT_EQ(start.Width, 8);
    EXPECT_EQ(start.Height, 5);
    EXPECT_EQ(game->StartCellX[0], 10);
    EXPECT_EQ(game->StartCellY[0], 10);
    // The goal room's bottom edge sits 8 cells above the map height: 55 - 8 = 47.
    EXPECT_EQ(game->Rooms[6].Top + game->Rooms[6].Height, 55 - 8);

    // With every draw at zero, only the next-floor switch (code 200) appears, with no monsters or
    // traps.
    ASSERT_EQ(LiveItems(), 1);
    const FloorItem& sw = game->FloorItems[0];
    EXPECT_EQ(sw.Code, 200);
    EXPECT_EQ(sw.Level, 9);
    // Pixel positions are cell times 16: 96 = 6 x 16, and 736 = 46 x 16 is one row above the goal
    // room's bottom at 47.
    EXPECT_EQ(sw.X, 96);
    EXPECT_EQ(sw.Y, 736);
    EXPECT_EQ(sw.Identified, 1);  // floors 1..4 always name the switch
    EXPECT_EQ(sw.Name, "次の階層に進めるスイッチ");
    EXPECT_EQ(LiveMonsters(), 0);
    EXPECT_EQ(LiveTraps(), 0);
    EXPECT_EQ(game->RandomIndex, 559);

    // These are the values for leaving floor 0, the first row of SettingsFromTheFloorBeingLeft.
    EXPECT_EQ(game->UnidentifiedChance, 10);
    EXPECT_EQ(game->TrapLimit, 3);
    EXPECT_EQ(game->SpecialFloor, -1);
    EXPECT_EQ(game->ItemBand, 0);
    EXPECT_EQ(game->MonsterBand, 0);
    EXPECT_EQ(game->LogBuffer, "");  // no line for the first floor
    EXPECT_EQ(game->MapPicture.Width(), 45);
    EXPECT_EQ(game->MapPicture.Height(), 55);
    // The picture has one pixel per cell. Open cells are white, rock that touches open space gets
    // the rock colour, and rock with no open neighbour stays 0, the same rule the sweep test
    // checks on EdgeGrid.
    EXPECT_EQ(game->MapPicture.At(10, 10), Rgb(255, 255, 255));
    EXPECT_EQ(game->MapPicture.At(4, 10), Rgb(155, 105, 105));  // rock facing the room
    EXPECT_EQ(game->MapPicture.At(1, 1), 0u);                   // enclosed rock
}

// Bands belong to the floor being entered, so FloorNo is set one below it. They do not rise
// steadily with depth: floor 61 gives item band 6 but monster band 0, and floor 97 gives item band
// 0.
TEST_F(FloorGenerationTest, DepthBands) {
    struct Case {
        Long floor;
        Long itemBand;
        Long monsterBand;
    };
    const Case cases[] = {{1, 0, 0},  {3, 0, 0},   {4, 0, 1},  {6, 0, 1},   {7, 1, 2},    {10, 0, 3},
                          {17, 2, 5}, {60, 5, 19}, {61, 6, 0}, {97, 0, 12}, {101, 0, 13}, {107, 1, 15}};
    // The table is seeded once, and each case continues from where the previous one left
    // RandomIndex, so the cases depend on this order.
    SeedTable(3);
    for (const Case& c : cases) {
        game->FloorNo = c.floor - 1;
        game->GenerateNextFloor();
        EXPECT_EQ(game->ItemBand, c.itemBand) << c.floor;
        EXPECT_EQ(game->MonsterBand, c.monsterBand) << c.floor;
    }
}

// These settings are keyed to the floor being left. They change at leaving 10, 25, 50 and 100, and
// each pair of rows straddles one of those steps.
TEST_F(FloorGenerationTest, SettingsFromTheFloorBeingLeft) {
    struct Case {
        Long leaving;
        Long chance;
        Long traps;
    };
    const Case cases[] = {{0, 10, 3},   {9, 10, 3},   {10, 20, 10}, {24, 20, 10},  {25, 25, 25},
                          {49, 25, 25}, {50, 28, 30}, {99, 28, 30}, {100, 30, 50}, {400, 30, 50}};
    SeedTable(4);
    for (const Case& c : cases) {
        game->FloorNo = c.leaving;
        game->GenerateNextFloor();
        EXPECT_EQ(game->UnidentifiedChance, c.chance) << c.leaving;
        EXPECT_EQ(game->TrapLimit, c.traps) << c.leaving;
        EXPECT_EQ(game->FloorNo, c.leaving + 1);
        EXPECT_EQ(game->SpecialFloor, -1);
    }
}

TEST_F(FloorGenerationTest, ClearedFloorFlagsBestFloorAndLog) {
    SeedTable(5);
    game->Player.SpeciesId = 3;
    // BestFloor is indexed by the species' SpeciesOrder entry, not by the species id itself.
    const Long order = game->SpeciesOrder[3];
    game->BestFloor[static_cast<size_t>(order)] = 0;
    for (Long f = 1; f <= 3; ++f) {
        game->FloorNo = f - 1;
        game->GenerateNextFloor();
        EXPECT_EQ(game->BestFloor[static_cast<size_t>(order)], f);
    }
    // A record above the floor entered (floor 5 here) is left alone.
    game->BestFloor[static_cast<size_t>(order)] = 12;
    game->FloorNo = 4;
    game->GenerateNextFloor();
    EXPECT_EQ(game->BestFloor[static_cast<size_t>(order)], 12);

    struct Case {
        Long leaving;
        Long flag;
    };
    // Leaving floors 10, 30 and 100 sets flags 4, 5 and 6 of the player's species 3. Each flag is
    // checked clear first, so the set comes from that call.
    for (const Case c : {Case{10, 4}, Case{30, 5}, Case{100, 6}}) {
        EXPECT_EQ(game->MonsterFlag(3, c.flag), 0);
        game->FloorNo = c.leaving;
        game->GenerateNextFloor();
        EXPECT_EQ(game->MonsterFlag(3, c.flag), 1) << c.leaving;
    }
    // Leaving floor 11 is not one of those steps, so even with all flags cleared none is set.
    game->FloorNo = 11;
    game->MonsterFlags.fill(0);
    game->GenerateNextFloor();
    for (Long flag = 0; flag < 7; ++flag) EXPECT_EQ(game->MonsterFlag(3, flag), 0);

    // Leaving a floor flushes what was logged, then logs the new floor.
    game->LogFileName = "logtest.txt";
    game->LogBuffer = "before\r\n";
    game->FloorNo = 1;
    game->GenerateNextFloor();
    std::ifstream in(Path("logtest.txt"), std::ios::binary);
    std::stringstream written;
    written << in.rdbuf();
    // The buffered text reaches the file followed by one more CRLF, and the buffer then holds the
    // line for floor 2.
    EXPECT_EQ(written.str(), "before\r\n\r\n");
    EXPECT_NE(game->LogBuffer.find("  地下2階に進んだ\r\n"), std::string::npos);
}

// CarveCorridors cuts an extra opening into the goal room, r[2], only when no corridor has reached
// it.
TEST_F(FloorGenerationTest, GoalPatchOnlyWhenNoCorridorReachesTheGoal) {
    // Room 0 leads to room 1; room 1 finds nothing in the first search and
    // its random pick lands on room 0: the goal stays unreached.
    auto rooms = [](Long goalLeft) {
        std::vector<Form1::Room> r(3);
        r[0] = {6, 4, 10, 36, 40};  // Bottom 40
        r[1] = {6, 4, 30, 6, 50};   // Bottom 10
        r[2] = {6, 4, goalLeft, 56, 60};
        return r;
    };
    RockFloor(100, 80);
    game->Rooms = rooms(60);
    // The fifth value, 0.0, is room 1's pick that lands on room 0, leaving the goal unreached.
    QueueDraws({0.5, 0.5, 0.5, 0.5, 0.0});
    game->CarveCorridors();
    // Exactly the five queued values are consumed; a sixth draw would have read the 0.5 fill.
    EXPECT_EQ(Draws(), 5);
    // Columns Left + Width - 2 .. + 2, rows Bottom - 4 .. Bottom + 1.
    for (Long x = 64; x <= 68; ++x) {
        // Goal Left 60 plus Width 6 gives columns 64..68, and goal bottom 60 gives rows 56..61.
        for (Long y = 56; y <= 61; ++y) EXPECT_TRUE(IsOpen(x, y)) << x << "," << y;
    }
    // The cells one column right of and one row below the patch stay rock.
    EXPECT_FALSE(IsOpen(69, 61));
    EXPECT_FALSE(IsOpen(64, 62));

    // A pick that fails every time sends room 1 to the goal: no patch.
    RockFloor(100, 80);
    game->Rooms = rooms(60);
    QueueDraws({0.5, 0.5, 0.5, 0.5, 0.6, 0.6, 0.6});
    game->CarveCorridors();
    EXPECT_EQ(Draws(), 7);
    // The two extra failing picks make 7 draws, and the cell that the patch opened before stays
    // rock.
    EXPECT_FALSE(IsOpen(68, 61));
}

TEST_F(FloorGenerationTest, PassageCountByDepth) {
    // N + 1 attempts of four draws each on a floor where nothing is carved.
    struct Case {
        Long floor;
        Long n;
    };
    for (const Case c :
         {Case{1, 99}, Case{29, 99}, Case{30, 198}, Case{270, 990}, Case{299, 990}, Case{300, 999}, Case{900, 999}}) {
        RockFloor(60, 70);
        game->FloorNo = c.floor;
        // An empty queue leaves every draw at the 0.5 fill, so each attempt reads the same four
        // values.
        QueueDraws({});
        game->CarvePassages();
        EXPECT_EQ(Draws(), 4 * (c.n + 1)) << c.floor;
    }
}

}  // namespace
}  // namespace vemi::testing
