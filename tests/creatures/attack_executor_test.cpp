/*
 * Tests PerformAttack(side, index), where side 0 is the player and any other side is monster
 * index. Each attack checks Sp against SpCost and spends it, then sets AttackCooldown. It may push
 * the actor, take random draws and play sounds guarded by LastSoundName. It also places shots in
 * PlayerShots for the player or HostileShots for monsters. The fixture sets up three identical 16
 * by 16 monsters in a row, and Arm loads a special attack onto any actor.
 */
#include <gtest/gtest.h>

#include "tests/creatures/player_fixture.h"

namespace vemi::testing {
namespace {

class AttackTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        for (Long i = 0; i < 3; ++i) {
            Creature& m = game->Monsters[static_cast<size_t>(i)];
            m = Creature{};
            m.Alive = 1;
            m.Hp = 100;
            m.HpMax = 100;
            // Monsters 0, 1 and 2 stand at X 200, 250 and 300. Expected shot positions below
            // derive from these.
            m.X = 200 + 50 * i;
            m.Y = 100;
            m.Width = 16;
            m.Height = 16;
            m.EyeOffsetY = 6;
            m.Facing = 1;
        }
    }
    Creature& Actor(Long side, Long index) {
        return side == 0 ? game->Player : game->Monsters[static_cast<size_t>(index)];
    }
    // The defaults give 100 Sp, a cost of 10 and a power of 40. Sp is stored as a Single, so
    // values are converted first.
    void Arm(Long side, Long index, Long kind, double sp = 100, Long cost = 10, Long power = 40) {
        Creature& c = Actor(side, index);
        c.SpecialKind = kind;
        c.Sp = ToSingle(sp);
        c.SpCost = cost;
        c.SpecialPower = power;
    }
    // Behaviour 999 marks every slot, so any slot the attack overwrites becomes visible.
    void FillPool(std::vector<Shot>& pool) {
        for (Shot& s : pool) {
            s.State = 1;
            s.Behaviour = 999;
        }
    }
};

TEST_F(AttackTest, KindsOutsideTheTablesDoNothingAndDrawNothing) {
    struct Case {
        Long side;
        Long kind;
    };
    // The two sides have separate lists of empty kinds, which include negatives and large values.
    // Kinds 200 and 214 are empty only for monsters, and 199 and 215 only for the player.
    const Case cases[] = {{0, 0}, {0, 42}, {0, 199}, {0, 201}, {0, 215}, {0, -1}, {0, 100000},
                          {1, 0}, {1, 42}, {1, 200}, {1, 202}, {1, 214}, {1, -3}};
    for (const Case& k : cases) {
        Arm(k.side, 1, k.kind, 100, 0);
        Creature& c = Actor(k.side, 1);
        c.VX = 1.5;
        c.VY = -2;
        c.AttackCooldown = 0;
        // A full copy of the actor lets Sp and velocity be compared after the call.
        const Creature before = c;
        const Long index = game->RandomIndex;
        hp->audio.events.clear();
        game->LastSoundName.clear();
        game->PerformAttack(k.side, 1);
        EXPECT_EQ(c.Sp, before.Sp) << k.side << " " << k.kind;
        EXPECT_EQ(c.AttackCooldown, 0);
        EXPECT_EQ(c.VX, before.VX);
        EXPECT_EQ(c.VY, before.VY);
        EXPECT_EQ(game->RandomIndex, index);
        EXPECT_TRUE(SoundsPlayed().empty());
        EXPECT_EQ(CountShots(game->PlayerShots) + CountShots(game->HostileShots), 0);
    }
}

TEST_F(AttackTest, SkillPointGate) {
    struct Case {
        double sp;
        Long cost;
        bool fires;
        Single spAfter;
    };
    // An attack fires when Sp reaches the cost, subtracting it exactly. At 9.5 against 10 nothing
    // happens, and a zero cost fires even at zero Sp.
    const Case cases[] = {{10, 10, true, 0}, {9.5, 10, false, 9.5f}, {25.5, 10, true, 15.5f}, {0, 0, true, 0}};
    for (Long side : {0, 1}) {
        for (const Case& k : cases) {
            Arm(side, 0, 15, k.sp, k.cost);
            Creature& c = Actor(side, 0);
            c.VX = 0;
            c.AttackCooldown = 3;  // the executor does not test the cooldown itself
            game->PlayerShots.assign(kShotPoolSize, Shot{});
            game->HostileShots.assign(kShotPoolSize, Shot{});
            hp->audio.events.clear();
            game->LastSoundName.clear();
            game->PerformAttack(side, 0);
            EXPECT_EQ(c.Sp, k.spAfter) << side << " " << k.sp;
            // Kind 15 sets the cooldown to 7 when it fires; otherwise the preset 3 stays.
            EXPECT_EQ(c.AttackCooldown, k.fires ? 7 : 3);
            EXPECT_EQ(CountShots(side == 0 ? game->PlayerShots : game->HostileShots), k.fires ? 1 : 0);
            EXPECT_EQ(SoundsPlayed().size(), k.fires ? 1u : 0u);
        }
    }
}

TEST_F(AttackTest, ShotsGoToTheSidesPool) {
    Arm(0, 0, 15);
    game->PerformAttack(0, 0);
    const Shot* s = FirstShot(game->PlayerShots);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->State, ShotActive);
    EXPECT_EQ(CountShots(game->HostileShots), 0);

    game->PlayerShots.assign(kShotPoolSize, Shot{});
    Arm(1, 2, 15);
    game->PerformAttack(1, 2);
    s = FirstShot(game->HostileShots);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->State, ShotNew);
    EXPECT_EQ(CountShots(game->PlayerShots), 0);
    // From the eye point of monster 2: (300 + 8, 100 + 6), box of 8.
    EXPECT_EQ(s->X, 304);
    EXPECT_EQ(s->Y, 102);
    EXPECT_EQ(s->Damage, 40);
}

TEST_F(AttackTest, MonstersFiringInOneFramePlayAsTheGuardAllows) {
    struct Case {
        std::vector<Long> kinds;  // monsters 0, 1, 2 in order
        std::vector<std::string> sounds;
    };
    // The guard skips a sound only when it repeats the last name played. Kind 10 plays two sounds,
    // so its repeats alternate and all four play.
    const Case cases[] = {
        // Different case makes a different name for the guard.
        {{15, 40}, {"shoot1", "Shoot1"}},     {{15, 15}, {"shoot1"}},
        {{40, 40, 15}, {"Shoot1", "shoot1"}}, {{10, 10}, {"wing", "shoot1", "wing", "shoot1"}},
        {{10, 15}, {"wing", "shoot1"}},
    };
    for (const Case& k : cases) {
        hp->audio.events.clear();
        game->LastSoundName.clear();  // the top of a frame
        for (size_t i = 0; i < k.kinds.size(); ++i) Arm(1, static_cast<Long>(i), k.kinds[i]);
        // Attacks run in monster order, and this order sets which name the guard sees last.
        for (size_t i = 0; i < k.kinds.size(); ++i) game->PerformAttack(1, static_cast<Long>(i));
        EXPECT_EQ(SoundsPlayed(), k.sounds);
    }
}

TEST_F(AttackTest, AFullPoolStillSpendsCoolsDownMovesAndDraws) {
    for (Long side : {0, 1}) {
        FillPool(side == 0 ? game->PlayerShots : game->HostileShots);
        const std::vector<Shot> poolBefore = side == 0 ? game->PlayerShots : game->HostileShots;
        Arm(side, 0, 16, 50, 20, 40);
        Creature& c = Actor(side, 0);
        c.GazeAngle = 0;
        c.VX = 2;
        c.VY = 0;
        c.OnGround = 1;
        const Long index = game->RandomIndex;
        hp->audio.events.clear();
        game->LastSoundName.clear();
        game->PerformAttack(side, 0);
        // A full pool still spends the cost: 50 minus 20 leaves 30.
        EXPECT_EQ(c.Sp, 30) << side;
        EXPECT_EQ(c.AttackCooldown, 15);
        // k = round(40/7 + 7) = 13, limited to 11.
        EXPECT_EQ(c.VX, 12);
        EXPECT_EQ(c.OnGround, 0);
        EXPECT_EQ(game->RandomIndex, index + 72) << "12 clouds of 6 draws each";
        EXPECT_EQ(SoundsPlayed(), std::vector<std::string>{"fang"});
        const std::vector<Shot>& pool = side == 0 ? game->PlayerShots : game->HostileShots;
        for (size_t i = 0; i < pool.size(); ++i) {
            // Every slot still holds Behaviour 999, so no cloud was written into a full pool.
            ASSERT_EQ(pool[i].Behaviour, poolBefore[i].Behaviour) << i;
        }
    }
}

TEST_F(AttackTest, DashStrengthLimitBySide) {
    struct Case {
        Long side;
        Long power;
        double gaze;
        double vy;
        Long fallGain;
        double vyAfter;
    };
    // A gaze of 90 pushes VY down and 270 pushes it up. Power 140 gives k = round(20 + 7) = 27,
    // limited to 11, so VY becomes -8 - 11 = -19, held to -12. FallFrames gains the signed k: a
    // monster's after the limit, the player's before it.
    const Case cases[] = {
        {1, 40, 90, 0, 11, 11},  // a monster limits k = 13 to 11 before the fall count
        {0, 40, 90, 0, 13, 11},  // the player after it
        {0, 40, 90, 3, 13, 12},  // 3 + 11, limited
        {0, 0, 270, 0, -7, -7},  // k = 7 upward
        {1, 140, 270, -8, -11, -12},
    };
    for (const Case& k : cases) {
        Arm(k.side, 0, 16, 100, 0, k.power);
        Creature& c = Actor(k.side, 0);
        c.GazeAngle = k.gaze;
        c.VX = 0;
        c.VY = k.vy;
        c.FallFrames = 2;
        game->PerformAttack(k.side, 0);
        EXPECT_EQ(c.FallFrames, 2 + k.fallGain) << k.side << " " << k.power << " " << k.gaze;
        EXPECT_EQ(c.VY, k.vyAfter);
        // A near match because the horizontal part of a 90 or 270 degree push is not exactly zero
        // in floating point.
        EXPECT_NEAR(c.VX, 0, 1e-9);
    }
}

TEST_F(AttackTest, CloudValuesFromTheirDraws) {
    Arm(0, 0, 16, 100, 0, 40);
    Creature& p = game->Player;
    p.GazeAngle = 0;
    p.EyeOffsetY = 4;
    // Only the first cloud's six draws are queued. The other eleven clouds take whatever draws
    // follow.
    NextDraws({0.5, 0.5, 0.5, 0.25, 0.5, 0.999});
    game->PerformAttack(0, 0);
    const Shot* s = FirstShot(game->PlayerShots);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Behaviour, 200);
    EXPECT_EQ(s->Heading, 0);  // round(15 + 0 + 345) mod 360
    EXPECT_EQ(s->Damage, 21);  // Int(0.5 x 40) + 1
    EXPECT_EQ(s->Speed, -6.5f);
    EXPECT_EQ(s->MaxSpeed, -0.25f);
    EXPECT_EQ(s->Accel, 0.7f);
    EXPECT_EQ(s->Life, 156);  // Int(6.993) + 150
    EXPECT_EQ(s->FrameDelay, 100);
    EXPECT_EQ(s->LastFrame, 2);
    EXPECT_EQ(s->HitHalf, 5);
    EXPECT_EQ(s->Kind, 12);
    EXPECT_EQ(s->BlockHalf, 1.4f);
    EXPECT_EQ(s->X, 400 + 8 - 8);
    EXPECT_EQ(s->Y, 300 + 4 - 8);
    // Twelve clouds from one attack, the same twelve that spend 72 draws when the pool is full.
    EXPECT_EQ(CountShots(game->PlayerShots), 12);
}

TEST_F(AttackTest, SelfMovesOfTheRows) {
    struct Case {
        Long kind;
        Long facing;
        double gaze;
        double vx;
        double vy;
        double vxAfter;
        double vyAfter;
        std::vector<double> headings;
    };
    // Kind 15 recoils by 8 against the aim, so -10 - 8 = -18 is held to -12. Kind 10 fans three
    // bolts, mirrored by facing (180 - 30 = 150), and sets VY to -12.
    const Case cases[] = {
        {15, 1, 0, -10, 5, -12, 5, {0}},  // recoil 8 against the aim, limited
        {15, -1, 180, 0, 0, 8, 0, {180}},
        {10, 1, 0, 3, 5, 3, -12, {70, 50, 30}},  // bolts fanned downward, VY = -12
        {10, -1, 0, 3, 5, 3, -12, {150, 130, 110}},
        {40, 1, 45, 3, 5, 3, 5, {45}},  // no self-move
    };
    for (const Case& k : cases) {
        game->PlayerShots.assign(kShotPoolSize, Shot{});
        Arm(0, 0, k.kind);
        Creature& p = game->Player;
        p.Facing = k.facing;
        p.GazeAngle = k.gaze;
        p.VX = k.vx;
        p.VY = k.vy;
        p.OnGround = 1;
        game->PerformAttack(0, 0);
        EXPECT_NEAR(p.VX, k.vxAfter, 1e-9) << k.kind;
        EXPECT_NEAR(p.VY, k.vyAfter, 1e-9) << k.kind;
        std::vector<double> headings;
        for (const Shot& s : game->PlayerShots) {
            // Headings are collected in pool order, so the expected lists also check which slots
            // the shots fill.
            if (s.State > 0) headings.push_back(s.Heading);
        }
        EXPECT_EQ(headings, k.headings) << k.kind;
    }
}

// The orb of size 32 is centred on the monster's middle X, 200 + 8 - 16 = 192. Its Y uses the full
// height of 16 rather than the eye offset of 6, so 100 + 16 - 16 = 100.
TEST_F(AttackTest, RingOrbStartsOneCellDown) {
    Arm(1, 0, 40);
    game->Monsters[0].GazeAngle = 30;
    game->PerformAttack(1, 0);
    const Shot* s = FirstShot(game->HostileShots);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Behaviour, 30);
    EXPECT_EQ(s->Size, 32);
    EXPECT_EQ(s->X, 200 + 8 - 16);
    EXPECT_EQ(s->Y, 100 + 16 - 16);
    EXPECT_EQ(s->Heading, 30);
    EXPECT_EQ(s->Life, 200);
    EXPECT_EQ(s->HitHalf, 16);
    EXPECT_EQ(s->Kind, 6);
    EXPECT_EQ(game->Monsters[0].AttackCooldown, 10);
}

}  // namespace
}  // namespace vemi::testing
