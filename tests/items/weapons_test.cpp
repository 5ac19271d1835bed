// Weapon items: hand-worked rows of their shots, the stun grenade's
// statuses and the thrown homing missile's blow. Every shot of every weapon
// is compared in full by the golden table test.
#include <gtest/gtest.h>

#include <array>

#include "data/item_codes.h"
#include "shots/shot_kinds.h"
#include "tests/items/items_fixture.h"

namespace vemi::testing {
namespace {

class WeaponsTest : public ItemsTest {
protected:
    static constexpr size_t kItemSlot = 5;

    void SetUp() override {
        ItemsTest::SetUp();
        game->Player.EyeOffsetY = 5;
        game->Player.GazeAngle = 40;
    }

    // The flying item's place when it hit; its slot is already free.
    void ThrownFrom(double x, double y, double vx, double vy) {
        FloorItem& f = game->FloorItems[kItemSlot];
        f = FloorItem{};
        f.X = x;
        f.Y = y;
        f.Vx = vx;
        f.Vy = vy;
        f.Size = 15;
    }

    void Use(Long code, Long mode, Long level, Long monster = 0) {
        Long slot = mode == 0 ? 0 : static_cast<Long>(kItemSlot);
        game->UseItem(code, mode, monster, level, slot);
    }

    long ActiveShots() const {
        long n = 0;
        for (const Shot& s : game->PlayerShots) n += s.State != ShotFree ? 1 : 0;
        return n;
    }
};

TEST_F(WeaponsTest, HandWorkedShotsScaleWithTheFloorInDoubleArithmetic) {
    struct Case {
        Long code, mode, level, floor;
        size_t slot;
        Long behaviour, damage, life;
        double heading, centreX, centreY;
    };
    // Player centre (308, 461); a thrown item at (100, 60) acts at (108, 68).
    const Case cases[] = {
        // Int(1.15 x 100): 1.15 is a hair below, so 114.
        {ItemCode::HeatShot, 0, 4, 15, 0, kShotHeatShot, 114, 200, 40, 308, 461},
        {ItemCode::HeatShot, 1, 4, 15, 0, kShotHeatShot, 114, 150, 0, 108, 68},
        // Int(2 x 80) on floor 100.
        {ItemCode::HeatShot, 0, 0, 100, 0, kShotHeatShot, 160, 200, 40, 308, 461},
        // The big heat shot keeps the gaze even when thrown; its life grows with the level only.
        {ItemCode::BigHeatShot, 1, 3, 50, 0, kShotBigHeatShot, 15, 300, 40, 108, 68},
        // Int(F x (15 lv + 50) / 3): Int(65 / 3).
        {ItemCode::FlareBomb, 0, 1, 0, 0, kShotTimeBomb, 21, 91, 0, 308, 461},
        // Spore storm: no damage, life Int(1.5 x 190) used, Int(1.5 x 180) thrown.
        {ItemCode::SporeStorm, 0, 3, 50, 0, kShotSporeStorm, 0, 285, 0, 308, 461},
        {ItemCode::SporeStorm, 1, 3, 50, 0, kShotSporeStorm, 0, 270, 0, 108, 68},
        // Victory rope thrown: Int(1.15 x 290) = Int(333.5) = 333; rounding would give 334.
        {ItemCode::VictoryRope, 1, 1, 15, 0, kShotZoneMarker, 0, 333, 0, 108, 68},
        {ItemCode::VictoryRope, 1, 1, 15, 48, kShotPowerZone, 0, 333, 0, 108, 68},
        // Homing missiles: round(60 i + gaze) Mod 360; Int(1.15 x 82) = 94.
        {ItemCode::HomingMissile, 0, 2, 15, 5, kShotHomingMissile, 94, 1000, 340, 308, 461},
        // Blade dance thrown: from the middle of the item's box, 45 i.
        {ItemCode::BladeDance, 1, 1, 0, 3, kShotBladeDance, 18, 100, 135, 107.5, 67.5},
        {ItemCode::BladeDance, 0, 1, 0, 7, kShotBladeDance, 8, 300, 355, 308, 461},
    };
    for (const Case& c : cases) {
        Reset();
        game->Player.EyeOffsetY = 5;
        game->Player.GazeAngle = 40;
        game->FloorNo = c.floor;
        PutMonster(0, 6, 400, 200);
        ThrownFrom(100, 60, 0, 0);
        Use(c.code, c.mode, c.level);
        const Shot& s = game->PlayerShots[c.slot];
        SCOPED_TRACE(std::to_string(c.code) + " mode " + std::to_string(c.mode) + " slot " + std::to_string(c.slot));
        EXPECT_EQ(s.Behaviour, c.behaviour);
        EXPECT_EQ(s.Damage, c.damage);
        EXPECT_EQ(s.Life, c.life);
        EXPECT_EQ(s.Heading, static_cast<Single>(c.heading));
        EXPECT_EQ(s.X + s.Size / 2.0, c.centreX);
        EXPECT_EQ(s.Y + s.Size / 2.0, c.centreY);
    }
}

TEST_F(WeaponsTest, AThrownBoulderKeepsTheItemsFlight) {
    struct Case {
        double vx, vy, heading;
    };
    const Case cases[] = {{0, 0, 0}, {0, -4, 270}, {-2, 0, 180}, {3, 3, 45}};
    for (const Case& c : cases) {
        Reset();
        PutMonster(0, 6, 400, 200);
        ThrownFrom(100, 60, c.vx, c.vy);
        Use(ItemCode::BoulderLauncher, 1, 0);
        EXPECT_EQ(game->PlayerShots[0].Heading, static_cast<Single>(c.heading)) << c.vx << "," << c.vy;
        EXPECT_EQ(game->PlayerShots[0].Speed, 6);
    }
}

TEST_F(WeaponsTest, TheStunGrenadeStunsEverySlotInTheRangeAndTheHitMonsterTwice) {
    struct Before {
        Long paralysis, paralysisTimer, speed, speedTimer;
    };
    struct After {
        Long paralysis, paralysisTimer, speed, speedTimer;
    };
    // Slots 1..4 in the range (slot 3 dead); slot 0 and 5 outside it.
    const Before before[] = {{0, 0, 0, 0},  {0, 0, 0, 0},      {9, 9900, -9, 9800},
                             {0, 0, 0, 50}, {-1, 70, 1, 2000}, {0, 0, 0, 0}};
    struct Case {
        Long mode, level;
        std::array<After, 6> after;
    };
    const Case cases[] = {
        // Used at level 2: paralysis + 1, speed - 1, both timers + 360.
        {0,
         2,
         {{{0, 0, 0, 0},
           {1, 360, -1, 360},
           {9, 9999, -9, 9999},
           {1, 360, -1, 410},
           // Paralysis ends at 0 and speed at 0: both timers cleared.
           {0, 0, 0, 0},
           {0, 0, 0, 0}}}},
        // Thrown at level 2 at slot 2: every slot + 120, slot 2 then paralysis
        // + 2 (still 9), speed - 2, timers + 1060.
        {1, 2, {{{0, 0, 0, 0}, {1, 120, -1, 120}, {9, 9999, -9, 9999}, {1, 120, -1, 170}, {0, 0, 0, 0}, {0, 0, 0, 0}}}},
    };
    for (const Case& c : cases) {
        Reset();
        for (size_t k = 0; k < 6; ++k) {
            Creature& m = PutMonster(k, 6, 100.0 * static_cast<double>(k), 200);
            m.Status.Level[Paralysis] = before[k].paralysis;
            m.Status.Timer[Paralysis] = before[k].paralysisTimer;
            m.Status.Level[SpeedMod] = before[k].speed;
            m.Status.Timer[SpeedMod] = before[k].speedTimer;
        }
        game->Monsters[3].Alive = 0;
        game->MonsterFirst = 1;
        game->MonsterLast = 4;
        ThrownFrom(100, 60, 0, 0);
        Use(ItemCode::StunGrenade, c.mode, c.level, 2);
        for (size_t k = 0; k < 6; ++k) {
            const StatusBlock& s = game->Monsters[k].Status;
            const After& a = c.after[k];
            SCOPED_TRACE("mode " + std::to_string(c.mode) + " slot " + std::to_string(k));
            EXPECT_EQ(s.Level[Paralysis], a.paralysis);
            EXPECT_EQ(s.Timer[Paralysis], a.paralysisTimer);
            EXPECT_EQ(s.Level[SpeedMod], a.speed);
            EXPECT_EQ(s.Timer[SpeedMod], a.speedTimer);
        }
        // The flash lasts three frames; thrown, ten clouds follow it.
        EXPECT_EQ(game->PlayerShots[0].Behaviour, kShotFlashBang);
        EXPECT_EQ(game->PlayerShots[0].Life, 3);
        EXPECT_EQ(ActiveShots(), c.mode == 0 ? 1 : 11);
    }
}

TEST_F(WeaponsTest, TheStunGrenadeHitMonsterGetsTheSecondStepOnTopOfTheFirst) {
    Creature& m = PutMonster(2, 6, 100, 200);
    m.Status.Level[SpeedMod] = 2;
    m.Status.Timer[SpeedMod] = 30;
    ThrownFrom(100, 60, 0, 0);
    Use(ItemCode::StunGrenade, 1, 2, 2);
    // Paralysis 0 + 1 + 2; speed 2 - 1 - 2; timers + 120 + 1060.
    EXPECT_EQ(m.Status.Level[Paralysis], 3);
    EXPECT_EQ(m.Status.Timer[Paralysis], 1180);
    EXPECT_EQ(m.Status.Level[SpeedMod], -1);
    EXPECT_EQ(m.Status.Timer[SpeedMod], 1210);
}

TEST_F(WeaponsTest, TheThrownHomingMissileStrikesFirstAndItsCloudsBurstWhereTheItemHit) {
    // Slots 0..4 hold items, so the kill's drop takes the thrown item's slot.
    for (size_t k = 0; k < kItemSlot; ++k) Lay(k, 10.0 * static_cast<double>(k), 400, ItemResting);
    Creature& m = PutMonster(0, 6, 400, 200);
    m.Hp = 150;
    m.Items.fill(1);
    game->FloorNo = 15;
    ThrownFrom(100, 60, 2, 1);
    game->RandomTable[1] = 0.5;
    // Int((8 x 0.5 + 150 + 20 x 1) x 1.15) = Int(200.1) kills it.
    Use(ItemCode::HomingMissile, 1, 1);
    EXPECT_EQ(m.Alive, 0);
    EXPECT_EQ(LogLines().front(), game->SpeciesTable[6].Name + "に200のダメージを与えた");
    ASSERT_EQ(game->FloorItems[kItemSlot].State, ItemFlying);  // the drop
    EXPECT_NE(game->FloorItems[kItemSlot].X, 100);
    ASSERT_EQ(ActiveShots(), 100);
    for (const Shot& s : game->PlayerShots) {
        if (s.State == ShotFree) continue;
        ASSERT_EQ(s.Behaviour, kShotBlastCloud);
        ASSERT_EQ(s.X + s.Size / 2.0, 100);
        ASSERT_EQ(s.Y + s.Size / 2.0, 60);
    }
    EXPECT_EQ(SoundsPlayed().back(), "fang");
}

TEST_F(WeaponsTest, CloudsDrawSixNumbersEachInOrder) {
    PutMonster(0, 6, 400, 200);
    ThrownFrom(100, 60, 0, 0);
    // The grenade's first cloud: r1..r6 after the flash, which draws nothing.
    const double draws[] = {0.25, 0.5, 0.2, 0.75, 0.3, 0.99};
    for (size_t k = 0; k < 6; ++k) game->RandomTable[k + 1] = draws[k];
    Use(ItemCode::StunGrenade, 1, 5);
    const Shot& s = game->PlayerShots[1];
    EXPECT_EQ(s.Heading, 90);                                      // 360 x r1
    EXPECT_EQ(s.Damage, 13);                                       // round(Int((5 + 15) x r2) + 3)
    EXPECT_EQ(s.Speed, ToSingle(-1 - 15 * 0.2));                   // -1 - 15 r3
    EXPECT_EQ(s.MaxSpeed, -0.75f);                                 // -r4
    EXPECT_EQ(s.Accel, ToSingle(0.3 + 0.2));                       // r5 + 0.2
    EXPECT_EQ(s.Life, 156);                                        // Int(7 x r6) + 150
    EXPECT_EQ(game->RandomIndex, 60);                              // ten clouds
    EXPECT_EQ(game->PlayerShots[2].Heading, ToSingle(360 * 0.5));  // the table's 0.5 after the six
}

}  // namespace
}  // namespace vemi::testing
