#include <gtest/gtest.h>

#include <vector>

#include "tests/support/game_fixture.h"

namespace vemi::testing {
namespace {

class CreationTest : public GameTest {
protected:
    void SetUp() override {
        game->CellSize = 16;
        game->BuildGameTables();
        game->MapWidth[0] = 100;
        game->MapHeight[0] = 80;
    }
    void QueueDraws(const std::vector<double>& values, double fill = 0.5) {
        game->RandomIndex = 1000;
        for (size_t i = 1001; i < 3000; ++i) game->RandomTable[i] = fill;
        for (size_t i = 0; i < values.size(); ++i) game->RandomTable[1001 + i] = values[i];
    }
    Long Draws() const { return game->RandomIndex - 1000; }
    // An otherwise empty species record the test may shape.
    Species& Scratch() { return game->SpeciesTable[150]; }
};

TEST_F(CreationTest, GrowthRuleWithAndWithoutBonus) {
    Species& s = Scratch();
    s.AttackBase = 45;
    s.GuardBase = 30;
    s.HpBase = 60;
    s.SpBase = 100;
    s.SpecialPowerBase = 20;
    game->Bonus.Points[3] = 2;  // Attack
    game->Bonus.Points[4] = 1;  // Guard
    game->Bonus.Points[1] = 3;  // MaxHp
    game->Bonus.Points[2] = 4;  // MaxSp
    Creature c;
    c.SpMaxBonus = 7;
    game->ApplyGrowthRule(c, 150, 9, true);
    EXPECT_EQ(c.Attack, 71);           // Int(1.45 x 45) + 6
    EXPECT_EQ(c.Guard, 39 + 3);        // Int(1.3 x 30) + 3
    EXPECT_EQ(c.HpMax, 96 + 30);       // Int(1.6 x 60) + 30
    EXPECT_EQ(c.SpMax, 106 + 7 + 40);  // Int(1.06 x 100) + bonus + 40
    EXPECT_EQ(c.SpecialPower, 29);     // Int(1.45 x 20 + 0.9), no bonus
    game->ApplyGrowthRule(c, 150, 9, false);
    EXPECT_EQ(c.Attack, 65);
    EXPECT_EQ(c.SpMax, 106);
}

TEST_F(CreationTest, CreatePlayerSpeciesOneAtLevelZero) {
    const Species& s = game->SpeciesTable[1];
    game->StartCellX[0] = 10;
    game->StartCellY[0] = 10;
    Creature& p = game->Player;
    p.Items[20] = 105;  // beyond the capacity: kept
    p.Items[0] = 3;
    p.ItemNames[0] = "x";
    p.Status.Level[Poison] = 4;
    p.Exp = 500;
    p.ItemCursor = 3;
    game->Popups[5].Mode = 1;
    game->RandomIndex = 42;

    game->CreatePlayer(1, 0);

    EXPECT_EQ(game->RandomIndex, 42);  // no draws
    EXPECT_EQ(p.SpeciesId, 1);
    EXPECT_EQ(p.Level, 0);
    EXPECT_EQ(p.Exp, 0);
    EXPECT_EQ(p.Status.Level[Poison], 0);
    EXPECT_EQ(p.ItemCapacity, s.ItemCapacity);
    EXPECT_EQ(p.ItemCount, 0);
    EXPECT_EQ(p.Items[0], 0);
    EXPECT_EQ(p.ItemNames[0], "");
    EXPECT_EQ(p.Items[20], 105);
    EXPECT_EQ(p.ItemCursor, 3);  // left alone
    EXPECT_EQ(p.Attack, s.AttackBase);
    EXPECT_EQ(p.Guard, s.GuardBase);
    EXPECT_EQ(p.HpMax, s.HpBase);
    EXPECT_EQ(p.Hp, s.HpBase);
    EXPECT_EQ(p.SpMax, s.SpBase);
    EXPECT_EQ(p.Sp, static_cast<Single>(s.SpBase));
    EXPECT_EQ(p.SpecialPower, s.SpecialPowerBase);
    EXPECT_EQ(p.Width, s.Width);
    EXPECT_EQ(p.Height, s.Height);
    EXPECT_EQ(p.Sight, s.Sight);
    EXPECT_EQ(p.ViewCone, s.Sight);
    EXPECT_EQ(p.RunSpeed, s.RunSpeed);
    EXPECT_EQ(p.Facing, 1);
    EXPECT_EQ(p.X, 160);
    EXPECT_EQ(p.Y, 160 - s.Height - 1);
    EXPECT_EQ(p.EquippedSlot[0], -1);
    EXPECT_EQ(p.EquippedSlot[2], -1);
    EXPECT_EQ(p.Reserved1732, 1);
    EXPECT_EQ(p.FrameTimes, s.FrameTimes);
    EXPECT_EQ(game->Popups[5].Mode, 0);
    EXPECT_EQ(game->CameraX, game->CameraTargetX);
    EXPECT_EQ(game->CameraY, game->CameraTargetY);
}

TEST_F(CreationTest, CreatePlayerAddsBoughtPoints) {
    game->Bonus.Points[9] = 5;  // Sight: one degree per point here
    game->Bonus.Points[7] = 2;  // ItemCapacity
    game->Bonus.Points[8] = 1;  // MoveSpeed
    game->CreatePlayer(1, 0);
    const Species& s = game->SpeciesTable[1];
    EXPECT_EQ(game->Player.Sight, s.Sight + 5);
    EXPECT_EQ(game->Player.ItemCapacity, s.ItemCapacity + 2);
    EXPECT_EQ(game->Player.RunSpeed, s.RunSpeed + 1);
}

TEST_F(CreationTest, SpawnDrawCountsOnFloorOne) {
    // One draw for the pattern, one for the velocity, two per non-core slot.
    struct Case {
        Long species;
        Long draws;
    };
    for (const Case c : {Case{1, 146}, Case{4, 202}, Case{14, 82}}) {
        for (Creature& m : game->Monsters) m.Alive = 0;
        game->FloorNo = 1;
        QueueDraws({});
        const Long slot = game->SpawnMonster(3, 4, c.species, 2);
        EXPECT_EQ(slot, 0);
        EXPECT_EQ(Draws(), c.draws) << c.species;
    }
}

TEST_F(CreationTest, SpawnSetsTheNewMonster) {
    const Species& s = game->SpeciesTable[1];
    game->FloorNo = 1;
    Creature& m = game->Monsters[0];
    m.Exp = 77;  // left as the last occupant had it
    m.Status.Timer[Paralysis] = 9;
    QueueDraws({0.5, 0.99});  // pattern, velocity
    ASSERT_EQ(game->SpawnMonster(3, 4, 1, 0), 0);
    EXPECT_EQ(m.Alive, 1);
    EXPECT_EQ(m.X, 48);
    EXPECT_EQ(m.Y, 64);
    EXPECT_EQ(m.EyeX, s.EyeOffsetX);
    EXPECT_EQ(m.VX, 2);
    EXPECT_EQ(m.Facing, -1);
    EXPECT_EQ(m.Exp, 77);
    EXPECT_EQ(m.Status.Timer[Paralysis], 0);
    EXPECT_EQ(m.AiPattern, s.AiPattern);
    EXPECT_EQ(m.ChargeLength, s.ChargeLength);
    EXPECT_EQ(m.Hp, s.HpBase);
    // Level 0: drop levels as the species has them; cores at the level.
    for (size_t k = 0; k < 100; ++k) {
        EXPECT_EQ(m.Items[k], s.DropItems[k]);
        EXPECT_EQ(m.ItemLevels[k], s.DropItems[k] >= 601 ? 0 : s.DropLevels[k]) << k;
    }
    EXPECT_EQ(game->MonsterFirst, 0);
    EXPECT_EQ(game->MonsterLast, 0);
}

TEST_F(CreationTest, SpawnDropLevels) {
    Species& s = Scratch();
    s.DropItems[0] = 601;
    s.DropItems[1] = 5;
    s.DropLevels[1] = 2;
    s.DropItems[2] = 7;
    s.DropLevels[2] = 8;
    game->FloorNo = 1;
    // pattern, velocity, then r1, r2 per non-core slot from slot 1 on.
    QueueDraws({0.5, 0.5, 0.5, 0.8, 0.9, 0.9}, 0.0);
    ASSERT_EQ(game->SpawnMonster(0, 0, 150, 30), 0);
    const Creature& m = game->Monsters[0];
    EXPECT_EQ(m.ItemLevels[0], 30);     // core: the monster's level
    EXPECT_EQ(m.ItemLevels[1], 2 + 2);  // Int(6 x 0.4) + 2
    EXPECT_EQ(m.ItemLevels[2], 9);      // Int(6 x 0.81) + 8 = 12, lowered to 9
    EXPECT_EQ(m.ItemLevels[3], 0);      // empty slot, still two draws
    EXPECT_EQ(Draws(), 2 + 2 * 99);
}

TEST_F(CreationTest, DeepFloorWindUpAndBorrowedPattern) {
    Species& s = Scratch();
    s.ChargeLength = 100;
    s.Width = 14;  // the size of the mushrooms
    s.Height = 14;
    s.AiPattern = 1;
    game->FloorNo = 150;  // F = round(3r + 1)
    struct Case {
        double r;
        Long charge;
    };
    for (const Case c : {Case{0.0, 100}, Case{0.34, 50}, Case{0.67, 33}, Case{0.99, 25}}) {
        for (Creature& m : game->Monsters) m.Alive = 0;
        QueueDraws({c.r, 0.5});  // wind-up, pattern (no scan)
        game->SpawnMonster(0, 0, 150, 0);
        EXPECT_EQ(game->Monsters[0].ChargeLength, c.charge) << c.r;
        EXPECT_EQ(game->Monsters[0].AiPattern, 1);
        EXPECT_EQ(Draws(), 1 + 1 + 1 + 2 * 100);
    }

    // The scan draws once per same-sized species, its own included, until
    // one draw succeeds.
    std::vector<Long> sameSize;
    for (Long j = 1; j <= 99; ++j) {
        const Species& o = game->SpeciesTable[static_cast<size_t>(j)];
        if (o.Width == 14 && o.Height == 14) sameSize.push_back(j);
    }
    ASSERT_GE(sameSize.size(), 2u);
    for (Creature& m : game->Monsters) m.Alive = 0;
    QueueDraws({0.0, 0.0, 0.9, 0.1});  // wind-up, pattern hit, first fails, second lends
    game->SpawnMonster(0, 0, 150, 0);
    EXPECT_EQ(game->Monsters[0].AiPattern, game->SpeciesTable[static_cast<size_t>(sameSize[1])].AiPattern);
    EXPECT_EQ(Draws(), 4 + 1 + 2 * 100);

    // Up to floor 100 the pattern draw is made but never scans.
    for (Creature& m : game->Monsters) m.Alive = 0;
    game->FloorNo = 100;
    QueueDraws({0.0});
    game->SpawnMonster(0, 0, 150, 0);
    EXPECT_EQ(game->Monsters[0].AiPattern, 1);
    EXPECT_EQ(Draws(), 2 + 2 * 100);
}

TEST_F(CreationTest, FullPoolRefusesAndChangesNothing) {
    for (Long i = 0; i < 200; ++i) {
        game->Monsters[static_cast<size_t>(i)].Alive = 1;
        game->Monsters[static_cast<size_t>(i)].Hp = i;
    }
    game->MonsterFirst = 17;
    game->MonsterLast = 18;
    game->FloorNo = 150;
    QueueDraws({});
    EXPECT_EQ(game->SpawnMonster(1, 1, 1, 5), Form1::kMonsterPoolFull);
    EXPECT_EQ(Draws(), 0);
    EXPECT_EQ(game->MonsterFirst, 0);  // the range is still refreshed
    EXPECT_EQ(game->MonsterLast, 199);
    for (Long i = 0; i < 200; ++i) EXPECT_EQ(game->Monsters[static_cast<size_t>(i)].Hp, i);
}

TEST_F(CreationTest, MonsterRange) {
    for (Long i = 1; i < 200; ++i) game->Monsters[static_cast<size_t>(i)].Alive = 1;
    game->MonsterFirst = 1;
    game->FloorNo = 1;
    EXPECT_EQ(game->SpawnMonster(1, 1, 1, 0), 0);
    EXPECT_EQ(game->MonsterFirst, 0);

    // With nobody alive the bounds keep their values.
    for (Creature& m : game->Monsters) m.Alive = 0;
    game->MonsterFirst = 5;
    game->MonsterLast = 9;
    game->UpdateMonsterRange();
    EXPECT_EQ(game->MonsterFirst, 5);
    EXPECT_EQ(game->MonsterLast, 9);
}

}  // namespace
}  // namespace vemi::testing
