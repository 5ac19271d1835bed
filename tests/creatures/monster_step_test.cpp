// The monsters' step: the thinking rhythm, the pad filters, the wind-up,
// contact with the player (stomp, hit, bounce, push apart) and the
// separation of overlapping monsters. The monster stands on a floor row
// with a pattern that never writes its pad, so the test plays the pattern.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/creatures/monster_fixture.h"

namespace vemi::testing {
namespace {

TEST_F(MonsterStepTest, ThinksOnTheFrameAfterItsIntervalAndAgainAfterAWallHit) {
    std::vector<int> thinks;
    for (int frame = 1; frame <= 100; ++frame) {
        game->UpdateMonsters();
        if (M().ThinkCounter == 0) thinks.push_back(frame);
    }
    EXPECT_EQ(thinks, (std::vector<int>{41, 82}));
    EXPECT_EQ(game->RandomIndex, 0);  // no ailments, floor 1: no draws

    // Walking into a wall cell: the next frame thinks at once.
    for (Long row = 0; row < 20; ++row) game->Map.Set(0, 9, row, MapTile::Wall);
    M().ThinkCounter = 3;
    M().Pad.X = 1;
    int frame = 0;
    while (M().HitWall != 1 && frame < 40) {
        game->UpdateMonsters();
        ++frame;
    }
    ASSERT_EQ(M().HitWall, 1);
    EXPECT_EQ(M().ThinkCounter, 40);
    // The pattern runs in the next frame (this one draws at every think).
    M().AiPattern = 1;
    const Long drawn = game->RandomIndex;
    game->UpdateMonsters();
    EXPECT_GT(game->RandomIndex, drawn);
}

TEST_F(MonsterStepTest, DeepFloorsQuickenTheThinkingWithOneDrawPerCountingFrame) {
    game->FloorNo = 150;  // + 1 + round(150 x 0.5) \ 50 = 2 a frame
    std::vector<int> thinks;
    for (int frame = 1; frame <= 50; ++frame) {
        game->UpdateMonsters();
        if (M().ThinkCounter == 0) thinks.push_back(frame);
    }
    EXPECT_EQ(thinks, (std::vector<int>{21, 42}));
    EXPECT_EQ(game->RandomIndex, 48);
}

TEST_F(MonsterStepTest, ParalysisHurtFramesAndHallucinationDropThePad) {
    struct Case {
        const char* name;
        Long paralysis, hallucination, hurt;
        double draw;
        bool dropped;
        Long think;  // ThinkCounter after the step (from 5)
        Long draws;
    };
    const Case cases[] = {
        {"healthy", 0, 0, 0, 0.99, false, 6, 0},
        {"paralysis just above 90", 1, 0, 0, 0.84, true, 6, 1},  // 84 + 7, not rounded
        {"paralysis at 90", 1, 0, 0, 0.83, false, 6, 1},         // 83 + 7 is not above 90
        {"hurt 11", 0, 0, 11, 0.99, true, 6, 0},                 // read before the tick
        {"hurt 10", 0, 0, 10, 0.99, false, 6, 0},
        {"hallucination stall", 0, 2, 0, 0.81, true, 0, 1},  // 81 + 10 also restarts the count
        {"hallucination passes", 0, 2, 0, 0.80, false, 6, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Creature& m = PlaceMonster(0, 100);
        m.Status.Level[Paralysis] = c.paralysis;
        m.Status.Level[Hallucination] = c.hallucination;
        m.HurtTimer = c.hurt;
        m.ThinkCounter = 5;
        m.Pad.Y = 1;
        m.Pad.Buttons[PadL] = 1;  // holds still: X is cleared by the L rule either way
        m.Pad.Buttons[CancelJump] = 1;
        m.Pad.PrevButtons[CancelJump] = 1;
        game->RandomTable.assign(100000, c.draw);
        game->RandomIndex = 0;
        game->UpdateMonsters();
        EXPECT_EQ(M().Pad.Y, c.dropped ? 0 : 1);
        EXPECT_EQ(M().ThinkCounter, c.think);
        EXPECT_EQ(game->RandomIndex, c.draws);
    }
}

TEST_F(MonsterStepTest, TheAttackFiresAfterItsWindUpAndNotDuringACooldown) {
    struct Case {
        const char* name;
        Long chargeLength, cooldown;
        int firesOnFrame;  // 0: never within 5 frames
    };
    const Case cases[] = {
        {"length 1 fires in the press frame", 1, 0, 1},
        {"length 3 fires two frames later", 3, 0, 3},
        {"cooldown 1 blocks the press", 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Creature& m = PlaceMonster(0, 100);
        m.ChargeLength = c.chargeLength;
        m.AttackCooldown = c.cooldown;
        m.SpCost = 10;
        // Thinks in the first frame: stands and presses, no hop; then holds.
        m.AiPattern = 7;
        m.ThinkCounter = 40;
        NextDraws({0.1, 0.9});
        game->HostileShots.assign(kShotPoolSize, Shot{});
        int fired = 0;
        for (int frame = 1; frame <= 5 && fired == 0; ++frame) {
            game->UpdateMonsters();
            if (CountShots(game->HostileShots) > 0) fired = frame;
        }
        EXPECT_EQ(fired, c.firesOnFrame);
        if (fired > 0) {
            EXPECT_EQ(M().Charge, 0);
        }
    }
}

TEST_F(ContactTest, AStompDealsItsValueStunsCountsTheComboAndBreaksTheWindUp) {
    // (30 - 10 + (3/3 + 1) x 2) x ((1.5 x 12 - 0)/4 + 10)/10 = 34.8
    FromAbove(12, 3);
    game->UpdateMonsters();
    const Creature& m = M();
    const Creature& p = game->Player;
    EXPECT_EQ(m.Hp, 66);
    EXPECT_EQ(m.HurtTimer, 7);
    EXPECT_EQ(m.Charge, 0);
    EXPECT_EQ(p.StompCombo, 1);
    EXPECT_EQ(Count("プレイヤーの攻撃"), 1);
    EXPECT_EQ(p.Hp, 100);
    // Pushed apart along the vertical line of centres: the monster down,
    // the player up from 12 to 4.
    EXPECT_EQ(m.VY, 7);
    EXPECT_EQ(p.VY, 4);
    EXPECT_EQ(p.VX, IntFloor(8 * game->CosDeg(270)));
    EXPECT_EQ(m.VX, IntFloor(8 * game->CosDeg(90)));
    EXPECT_EQ(p.MoveState, Rising);
    EXPECT_EQ(m.MoveState, Rising);
    EXPECT_EQ(m.JumpImpulse, 0);
}

TEST_F(ContactTest, AHitDealsAtLeastOneAndTwentyHurtFrames) {
    Creature& p = game->Player;
    p.Guard = 40;  // 20 - 40 + 2: a negative value still hurts by 1
    FromBelow();
    game->UpdateMonsters();
    EXPECT_EQ(p.Hp, 99);
    EXPECT_EQ(p.HurtTimer, 20);
    EXPECT_EQ(M().Hp, 100);
    EXPECT_EQ(Count("テスト種の攻撃"), 1);
    EXPECT_EQ(Count("1のダメージを受けた"), 1);
}

// The value is the stats times the speed term, divided by 10 last: at a
// whole-number result the quotient taken first (1.15 or 1.025 is not exact)
// lands just below it, and Int would lose one point.
TEST_F(ContactTest, AWholeValueIsDealtWhole) {
    struct Case {
        const char* name;
        bool stomp;
        Long attack, guard;
        double playerVY;
        Long wantMonsterHp, wantPlayerHp;
    };
    const Case cases[] = {
        // (108 - 10 + 2) x ((1.5 x 4 - 0)/4 + 10)/10 = 100 x 11.5/10 = 115
        {"stomp", true, 108, 10, 4, 200 - 115, 200},
        // (118 - 0 + 2) x ((1.5 x 0 + 1)/4 + 10)/10 = 120 x 10.25/10 = 123
        {"hit", false, 118, 0, -1, 200, 200 - 123},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene();
        Creature& p = game->Player;
        Creature& m = M();
        p.Hp = p.HpMax = 200;
        m.Hp = m.HpMax = 200;
        if (c.stomp) {
            FromAbove(c.playerVY, 0);
            p.Attack = c.attack;
            m.Guard = c.guard;
        } else {
            FromBelow();
            p.VY = c.playerVY;
            m.Attack = c.attack;
            p.Guard = c.guard;
        }
        game->UpdateMonsters();
        EXPECT_EQ(M().Hp, c.wantMonsterHp);
        EXPECT_EQ(p.Hp, c.wantPlayerHp);
    }
}

TEST_F(ContactTest, NoBlowOnEqualScoresOrWhileHurtButTheBounceAndPushStill) {
    struct Case {
        const char* name;
        double playerY;
        Long monsterHurt, playerHurt;
        bool bounce;
    };
    const Case cases[] = {
        {"equal scores", 303, 0, 0, true},
        {"monster hurt", 292, 3, 0, false},
        {"player hurt", 292, 0, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene();
        Creature& p = game->Player;
        p.Y = p.FrameStartY = c.playerY;
        p.HurtTimer = c.playerHurt;
        p.Pad.Buttons[CancelJump] = 1;
        // The step ticks the monster's timer once before the contact.
        M().HurtTimer = c.monsterHurt > 0 ? c.monsterHurt + 1 : 0;
        game->UpdateMonsters();
        EXPECT_EQ(M().Hp, 100);
        EXPECT_EQ(p.Hp, 100);
        EXPECT_TRUE(LogLines().empty());
        // The bounce sets the impulse 5 and VY -5; the push then adds -8 (to -7 at most).
        EXPECT_EQ(p.JumpImpulse, c.bounce ? 5 : 0);
        EXPECT_EQ(p.MoveState, Rising);
        EXPECT_EQ(p.OnGround, 0);
        EXPECT_EQ(M().MoveState, Rising);
    }
}

TEST_F(ContactTest, ABounceOnAHeldJumpCarriesThePlayerUp) {
    FromAbove(12, 3);
    Creature& p = game->Player;
    p.Pad.Buttons[CancelJump] = 1;
    p.Status.Level[JumpMod] = 9;  // 5 + 9 is held to 10
    game->UpdateMonsters();
    EXPECT_EQ(p.JumpImpulse, 10);
    EXPECT_EQ(p.JumpRiseLeft, 6);
    EXPECT_EQ(p.VY, -7);  // -10 - 8, held to -7
}

TEST_F(ContactTest, PushesStayWithinSevenWithWholeHorizontalSpeeds) {
    struct Case {
        double playerX, playerY, playerVX, playerVY, monsterVX;
    };
    const Case cases[] = {
        {410, 300, -6.5, 3.25, 0},  // from the right, moving in
        {392, 296, 6.5, -11, 0},    // from the left, rising fast
        {404, 310, 0.25, 0, 0},     // a hair apart
        {400, 304, 0, 12, 0},       // centres on one point
        {395, 300, 0, 0, 5},        // the monster walks into the player
    };
    for (const Case& c : cases) {
        Scene();
        Creature& p = game->Player;
        p.X = c.playerX;
        p.Y = p.FrameStartY = c.playerY;
        p.VX = c.playerVX;
        p.VY = c.playerVY;
        M().VX = c.monsterVX;
        game->UpdateMonsters();
        SCOPED_TRACE(::testing::Message() << c.playerX << "," << c.playerY);
        for (const Creature* k : {&game->Player, &M()}) {
            EXPECT_LE(std::fabs(k->VX), 7);
            EXPECT_LE(std::fabs(k->VY), 7);
            EXPECT_EQ(k->VX, std::floor(k->VX));
        }
        EXPECT_EQ(p.MoveState, Rising);
    }
    // The player to the right is pushed right, the monster left.
    Scene();
    game->Player.X = 410;
    game->UpdateMonsters();
    EXPECT_GT(game->Player.VX, 0);
    EXPECT_LT(M().VX, 0);
}

TEST_F(ContactTest, APoisonedMonsterKilledByAStompDiesOnce) {
    FromAbove(12, 3);
    Creature& m = M();
    m.Hp = 20;
    m.Status.Level[Poison] = 3;
    m.Status.Timer[Poison] = 3;  // ages to 2: a poison tick in this frame
    game->UpdateMonsters();
    EXPECT_EQ(m.Alive, 0);
    EXPECT_EQ(m.Hp, 0);
    EXPECT_EQ(Count("テスト種を倒した"), 1);
    EXPECT_EQ(Count("プレイヤーの攻撃"), 1);
    EXPECT_EQ(m.Status.Timer[Poison], 3);  // its step ended with the kill
    // And it is not stepped again.
    const Long exp = game->Player.Exp;
    game->UpdateMonsters();
    EXPECT_EQ(Count("テスト種を倒した"), 1);
    EXPECT_EQ(game->Player.Exp, exp);
}

TEST_F(MonsterStepTest, OverlappingMonstersArePushedApartInEachOnesStep) {
    PlaceMonster(0, 100);
    PlaceMonster(1, 110);
    game->UpdateMonsters();
    // Monster 0 pushed left by -8, held to -7; monster 1 pushed right and
    // then already moving in its own step.
    EXPECT_EQ(M(0).VX, -7);
    EXPECT_LE(std::fabs(M(0).VY), 7);
    EXPECT_EQ(M(0).MoveState, Rising);
    EXPECT_EQ(M(0).OnGround, 0);
    EXPECT_EQ(M(0).JumpImpulse, 0);
    EXPECT_GT(M(1).VX, 0);
    // A dead neighbour is not pushed.
    PlaceMonster(0, 100);
    PlaceMonster(1, 110).Alive = 0;
    game->UpdateMonsters();
    EXPECT_EQ(M(0).VX, 0);
    EXPECT_EQ(M(1).VX, 0);
}

TEST_F(MonsterStepTest, AMonsterInViewAddsASegmentAcrossTheLineOfSight) {
    Creature& m = M();
    m.SightBlockHalf = 10;
    game->CameraX = 0;
    game->CameraY = 100;
    game->Player.EyeOffsetX = 8;
    game->Player.EyeOffsetY = 8;  // the eye (408, 311) level with the centre (108, 311)
    game->UpdateMonsters();
    const Segment* seg = nullptr;
    for (const Segment& s : game->Segments) {
        if (s.Used > 0 && s.Life == 2) seg = &s;
    }
    ASSERT_NE(seg, nullptr);
    // The player is to the right, so the segment stands upright through the centre.
    EXPECT_NEAR(seg->X1, 108, 1);
    EXPECT_NEAR(seg->X2, 108, 1);
    EXPECT_NEAR(std::fabs(seg->Y1 - seg->Y2), 20, 0.5);
    EXPECT_NEAR((seg->Y1 + seg->Y2) / 2, 311, 0.5);

    // Out of the view: none.
    for (Segment& s : game->Segments) s.Used = 0;
    game->CameraX = 200;
    game->UpdateMonsters();
    EXPECT_TRUE(
        std::none_of(game->Segments.begin(), game->Segments.end(), [](const Segment& s) { return s.Used > 0; }));
}

}  // namespace
}  // namespace vemi::testing
