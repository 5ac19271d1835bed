/*
 * Tests the shared per-frame motion rules one at a time: StepMotion for horizontal speed, braking,
 * jumps and vertical speed, then CountFallFrames, TickAndMove, ApplyLanding, KeepInsideMapOrigin,
 * RegenerateSp, AgeStatusBlock and ApplyPoisonTick. Most cases copy the fixture's player into a
 * local Creature, so every case starts from the same state and game->Player stays untouched. The
 * long-fall and poison tests work on game->Player itself, because ApplyPoisonTick picks its
 * creature by index rather than taking one. Frame chains three of the steps in a fixed order, so a
 * speed set by StepMotion is what TickAndMove then moves by.
 */
#include <gtest/gtest.h>

#include "tests/creatures/player_fixture.h"

namespace vemi::testing {
namespace {

// Adds only Frame. The jump arguments form an edge: a jump starts on jumpNow 1 with jumpBefore 0,
// and 1 with 1 means the button is held.
class MotionTest : public PlayerTest {
protected:
    // One frame of the shared rules in the player's order, in open space.
    Long Frame(Creature& c, Long h, Long lHeld = 0, Long jumpNow = 0, Long jumpBefore = 0) {
        const Long entry = game->StepMotion(c, h, lHeld, jumpNow, jumpBefore);
        game->CountFallFrames(c);
        game->TickAndMove(c);
        return entry;
    }
};

// With h 0 nothing drives the creature, so each expected list is pure braking: 1 a frame on the
// ground and 0.5 a frame in the air.
TEST_F(MotionTest, BrakingOnTheGroundAndInTheAir) {
    struct Case {
        Long state;
        std::vector<double> speeds;
    };
    const Case cases[] = {
        {Ground, {3, 2, 1, 0, 0}},
        // 0.5 is below 1 and is cut before the move.
        {Falling, {3.5, 3, 2.5, 2, 1.5, 1, 0, 0}},
        {Rising, {3.5, 3, 2.5}},
    };
    for (const Case& k : cases) {
        Creature c = game->Player;
        c.RunSpeed = 4;
        c.VX = 4;
        c.VY = 0;
        c.MoveState = k.state;
        std::vector<double> seen;
        for (size_t f = 0; f < k.speeds.size(); ++f) {
            // Rising is restored every frame in case a rise ended. Ground and Falling keep
            // whatever state the previous frame left.
            c.MoveState = k.state == Rising ? Rising : c.MoveState;
            // Refilled every frame so the held rise never runs out during the three Rising frames.
            c.JumpRiseLeft = 10;
            Frame(c, 0, 0, 1, 1);
            seen.push_back(c.VX);
        }
        EXPECT_EQ(seen, k.speeds) << "state " << k.state;
    }
}

TEST_F(MotionTest, ReversingAndTopSpeed) {
    struct Case {
        double runSpeed;
        Long speedMod;
        double vx;
        Long h;
        std::vector<double> speeds;
    };
    // Example with 3.7 and -5: 3 - 5 = -2 is held to a top speed of 0, so a VX of 2 brakes to 1
    // and then 0. With 9 and 4, 13 is held to 10.
    const Case cases[] = {
        // From -5 it takes five frames to 0, then gains 1 per frame up to the top.
        {4, 0, -5, 1, {-4, -3, -2, -1, 0, 1, 2, 3, 4, 4}},
        {4, 0, 5, -1, {4, 3, 2, 1, 0, -1, -2, -3, -4, -4}},
        // The top speed is the whole part of RunSpeed plus SpeedMod, within 0..10.
        {3.7, 0, 0, 1, {1, 2, 3, 3}},
        {3.7, -5, 2, 1, {1, 0, 0}},
        {3.7, -5, 0, -1, {0, 0}},
        {9, 4, 12, -1, {11, 10, 9, 8}},
        {9, 4, 9, 1, {10, 10}},
        // Faster than the top speed in the walking direction: brakes by 1.
        {2, 0, 5, 1, {4, 3, 2, 2}},
    };
    for (const Case& k : cases) {
        Creature c = game->Player;
        c.RunSpeed = k.runSpeed;
        c.Status.Level[SpeedMod] = k.speedMod;
        c.VX = k.vx;
        std::vector<double> seen;
        for (size_t f = 0; f < k.speeds.size(); ++f) {
            c.MoveState = Ground;
            game->StepMotion(c, k.h, 0, 0, 0);
            seen.push_back(c.VX);
        }
        EXPECT_EQ(seen, k.speeds) << k.runSpeed << " " << k.speedMod << " " << k.vx;
        // Facing takes the walking direction h even while the speed is still on the other side of
        // 0.
        EXPECT_EQ(c.Facing, k.h);
    }
}

TEST_F(MotionTest, LHeldStopsWalkingButNotBraking) {
    Creature c = game->Player;
    c.MoveState = Ground;
    c.VX = 2;
    c.Facing = 1;
    // Walking left with L held: the input is ignored, so Facing stays 1, but ground braking still
    // takes VX from 2 to 1.
    game->StepMotion(c, -1, 1, 0, 0);
    EXPECT_EQ(c.VX, 1);
    EXPECT_EQ(c.Facing, 1);
}

TEST_F(MotionTest, LongFallAlternates12And11AndKeepsCountingFallFrames) {
    Creature& c = game->Player;
    c.MoveState = Falling;
    c.VY = 0;
    std::vector<double> speeds;
    std::vector<Long> fallFrames;
    for (int f = 0; f < 16; ++f) {
        Frame(c, 0);
        speeds.push_back(c.VY);
        fallFrames.push_back(c.FallFrames);
    }
    // Gravity adds 1 a frame up to 12. A fall at 12 is then cut to 11 (see
    // SpeedsOf12OrMoreByState), which gives the 11/12 alternation.
    EXPECT_EQ(speeds, (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 11, 12, 11, 12}));
    // FallFrames first counts in the frame whose speed has reached 11, the eleventh frame here,
    // and then goes up by one every frame.
    EXPECT_EQ(fallFrames, (std::vector<Long>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(c.MoveState, Falling);
}

TEST_F(MotionTest, SpeedsOf12OrMoreByState) {
    struct Case {
        Long state;
        double vy;
        double expected;
    };
    // Falling at 12 or more drops to 11, while 11 gains 1. Rising with jumpNow 0 ends the rise,
    // and every Rising case comes out at 12.
    const Case cases[] = {{Falling, 15, 11}, {Falling, 12, 11}, {Falling, 11, 12},
                          {Rising, 15, 12},  {Rising, 12, 12},  {Rising, 11, 12}};
    for (const Case& k : cases) {
        Creature c = game->Player;
        c.MoveState = k.state;
        c.VY = k.vy;
        game->StepMotion(c, 0, 0, 0, 0);
        EXPECT_EQ(c.VY, k.expected) << k.state << " " << k.vy;
        EXPECT_EQ(c.MoveState, Falling) << "a rise without the button held ends";
    }
}

TEST_F(MotionTest, JumpImpulseFromRunSpeedRoundsHalvesToEven) {
    struct Case {
        double vx;
        Long jumpSpeed;
        Long jumpMod;
        Long impulse;
    };
    // The horizontal rule runs first: with top speed 10 and the input in
    // the direction of motion, 6 becomes 7, 4.5 becomes 5.5 and so on; to
    // test the impulse on the given speed the input is 0 and braking is
    // undone by starting one unit faster.
    const Case cases[] = {
        {6, 5, 0, 7},     // 2 + 5
        {4.5, 5, 0, 6},   // round(6.5) = 6
        {-7.5, 5, 0, 8},  // round(7.5) = 8
        {0, 0, 0, 1},     // the strength is at least 1
        {0, 8, 5, 10},    // and at most 10
        {3, 5, -9, 2},    // 1 + 1
    };
    for (const Case& k : cases) {
        Creature c = game->Player;
        c.MoveState = Ground;
        // With h 0 on the ground, StepMotion brakes by 1 before computing the impulse. Starting
        // one unit further from 0 cancels that, so the impulse is taken from k.vx. A speed of 0
        // gets no braking and stays 0.
        c.VX = k.vx == 0 ? 0 : k.vx + (k.vx > 0 ? 1 : -1);
        c.JumpSpeed = k.jumpSpeed;
        c.Status.Level[JumpMod] = k.jumpMod;
        c.JumpRise = 6;
        game->LastSoundName.clear();
        // A fresh press: jumpNow 1 and jumpBefore 0. JumpRiseLeft is loaded from JumpRise, and the
        // start VY is minus the impulse.
        game->StepMotion(c, 0, 0, 1, 0);
        EXPECT_EQ(c.VX, k.vx);
        EXPECT_EQ(c.JumpImpulse, k.impulse) << k.vx << " " << k.jumpSpeed << " " << k.jumpMod;
        EXPECT_EQ(c.MoveState, Rising);
        EXPECT_EQ(c.JumpRiseLeft, 6);
        EXPECT_EQ(c.OnGround, 0);
        EXPECT_EQ(c.VY, -k.impulse);
        EXPECT_EQ(game->LastSoundName, "jump");
    }
}

TEST_F(MotionTest, NoJumpWithoutAPress) {
    // Held, never pressed, and released. None of them is an edge, so the creature stays on the
    // ground.
    for (auto [now, before] : {std::pair<Long, Long>{1, 1}, {0, 0}, {0, 1}}) {
        Creature c = game->Player;
        c.MoveState = Ground;
        c.VY = 0;
        game->StepMotion(c, 0, 0, now, before);
        EXPECT_EQ(c.MoveState, Ground);
        EXPECT_EQ(c.VY, 0);
        EXPECT_EQ(c.OnGround, 1) << "a standing creature probes for ground";
    }
}

TEST_F(MotionTest, HeldRiseSlowsToTheImpulseThenFalls) {
    Creature c = game->Player;
    c.MoveState = Rising;
    c.VY = -12;  // set by an attack
    c.JumpImpulse = 7;
    c.JumpRiseLeft = 4;
    std::vector<double> speeds;
    std::vector<Long> states;
    for (int f = 0; f < 6; ++f) {
        game->StepMotion(c, 0, 0, 1, 1);
        speeds.push_back(c.VY);
        states.push_back(c.MoveState);
    }
    // Gravity and the hold rule each add 1 until -7 is reached.
    EXPECT_EQ(speeds, (std::vector<double>{-10, -8, -7, -7, -7, -6}));
    // The rise lasts four Rising frames, matching JumpRiseLeft 4. It then turns Falling at -7, and
    // from there only gravity adds 1.
    EXPECT_EQ(states, (std::vector<Long>{Rising, Rising, Rising, Rising, Falling, Falling}));
}

TEST_F(MotionTest, TickAndMoveOrder) {
    struct Case {
        Long state;
        Long onGround;
        double vx;
        Long cooldown;
        Long hurt;
        Long expectOnGroundIn;  // what the mover was given
        double expectVx;
        Long expectCooldown;
        Long expectHurt;
    };
    // Each case checks four things: a |VX| below 1 is cut to 0 before the move (0.9 and -0.99),
    // while 1 is kept; both timers lose 1 but stop at 0; X moves by the VX that is left; and
    // OnGround comes out 0 every time.
    const Case cases[] = {
        {Rising, 1, 0.9, 1, 0, 0, 0, 0, 0},
        {Falling, 0, -0.99, 0, 3, 0, 0, 0, 2},
        {Falling, 0, 1, 2, 21, 0, 1, 1, 20},
    };
    for (const Case& k : cases) {
        Creature c = game->Player;
        c.MoveState = k.state;
        c.OnGround = k.onGround;
        c.VX = k.vx;
        c.VY = 0;
        c.AttackCooldown = k.cooldown;
        c.HurtTimer = k.hurt;
        const double x0 = c.X;
        game->TickAndMove(c);
        EXPECT_EQ(c.VX, k.expectVx);
        EXPECT_EQ(c.X, x0 + k.expectVx);
        EXPECT_EQ(c.AttackCooldown, k.expectCooldown);
        EXPECT_EQ(c.HurtTimer, k.expectHurt);
        EXPECT_EQ(c.OnGround, k.expectOnGroundIn);
    }
}

TEST_F(MotionTest, LandingAndTheMapOrigin) {
    struct Case {
        Long onGround;
        Long state;
        Long landed;
        Long after;
    };
    // With ground underfoot, Rising or Falling lands as Ground and returns 1, while Ground returns
    // 0. Without ground, Ground turns Falling and the airborne states are kept.
    const Case cases[] = {{0, Ground, 0, Falling}, {0, Rising, 0, Rising}, {0, Falling, 0, Falling},
                          {1, Ground, 0, Ground},  {1, Rising, 1, Ground}, {1, Falling, 1, Ground}};
    for (const Case& k : cases) {
        Creature c = game->Player;
        c.OnGround = k.onGround;
        c.MoveState = k.state;
        EXPECT_EQ(game->ApplyLanding(c), k.landed) << k.onGround << " " << k.state;
        EXPECT_EQ(c.MoveState, k.after);
    }
    Creature c = game->Player;
    c.X = -3;
    c.Y = -0.5;
    // Only coordinates below 0 are raised to 0; positive ones pass unchanged.
    game->KeepInsideMapOrigin(c);
    EXPECT_EQ(c.X, 0);
    EXPECT_EQ(c.Y, 0);
    c.X = 5;
    c.Y = 7;
    game->KeepInsideMapOrigin(c);
    EXPECT_EQ(c.X, 5);
    EXPECT_EQ(c.Y, 7);
}

TEST_F(MotionTest, SpRegeneration) {
    struct Case {
        Single sp;
        Long spMax;
        Single expected;
    };
    // The gain is always capped at SpMax: 99.5 and 998 stop at their maximum, and a full bar stays
    // full.
    const Case cases[] = {{99.5f, 100, 100}, {50, 100, 51.2f}, {0, 1000, 3}, {100, 100, 100}, {998, 1000, 1000}};
    for (const Case& k : cases) {
        Creature c = game->Player;
        c.Sp = k.sp;
        c.SpMax = k.spMax;
        game->RegenerateSp(c);
        EXPECT_EQ(c.Sp, k.expected) << k.sp << " / " << k.spMax;
    }
}

TEST_F(MotionTest, StatusAgeing) {
    struct Case {
        Long level;
        Long timer;
        Long clearIdle;
        Long level2;
        Long timer2;
    };
    // A timer of 1 moves the level one step toward 0 and restarts the timer at 300, or clears it
    // when the level reaches 0. A larger timer only counts down, and 0 or negative timers are left
    // alone.
    const Case cases[] = {
        {3, 1, 0, 2, 300},
        {3, 1, 1, 2, 300},
        {-3, 1, 0, -2, 300},
        {-1, 1, 0, 0, 0},
        {1, 1, 1, 0, 0},
        {2, 5, 1, 2, 4},
        {2, 0, 1, 2, 0},
        {-4, -3, 0, -4, -3},
        // Idle timers: the player's are cleared, a monster's are kept.
        {0, 7, 1, 0, 0},
        {0, 7, 0, 0, 7},
    };
    // The same table runs on each of the 8 slots, each time with a fresh StatusBlock, so a case
    // sees only its own slot.
    for (size_t k = 0; k < 8; ++k) {
        for (const Case& t : cases) {
            Creature c = game->Player;
            c.Status = StatusBlock{};
            c.Status.Level[k] = t.level;
            c.Status.Timer[k] = t.timer;
            const Long ended = game->AgeStatusBlock(c, t.clearIdle);
            EXPECT_EQ(c.Status.Level[k], t.level2) << "slot " << k << " level " << t.level << " timer " << t.timer;
            EXPECT_EQ(c.Status.Timer[k], t.timer2) << "slot " << k << " level " << t.level << " timer " << t.timer;
            const bool hallucinationEnded = k == Hallucination && t.level != 0 && t.level2 == 0;
            // The return value is 1 only when the Hallucination slot's level has just reached 0;
            // any other slot ending returns 0.
            EXPECT_EQ(ended, hallucinationEnded ? 1 : 0) << "slot " << k;
        }
    }
}

TEST_F(MotionTest, PoisonTicksAtTimerValue2Modulo50Only) {
    struct Case {
        Long timer;
        bool ticks;
    };
    // A tick happens at timer values of 2 modulo 50 only; 0 and 1 never tick. A tick on the player
    // deals 5 here and zeroes VX.
    const Case cases[] = {{252, true},  {202, true},  {152, true},  {102, true},  {52, true}, {2, true},
                          {251, false}, {253, false}, {250, false}, {300, false}, {1, false}, {0, false}};
    for (const Case& k : cases) {
        Creature& p = game->Player;
        p.Hp = 250;
        p.HpMax = 250;
        p.VX = 3;
        p.Status.Level[Poison] = 2;
        p.Status.Timer[Poison] = k.timer;
        game->ApplyPoisonTick(0, 0);
        EXPECT_EQ(p.Hp, k.ticks ? 245 : 250) << k.timer;
        EXPECT_EQ(p.VX, k.ticks ? 0 : 3) << k.timer;
    }
}

TEST_F(MotionTest, PoisonByCreatureAndSpecies) {
    struct Case {
        bool player;
        Long species;
        Long level;
        Long hp;
        Long hpMax;
        Long hpAfter;
        double vxAfter;
    };
    const Case cases[] = {
        {true, 1, 2, 250, 300, 245, 0},                                 // Int(2.5 x 2)
        {false, 1, 2, 250, 300, 235, 0},                                // Int(2.5 x 2 x 3)
        {true, 7, 2, 100, 300, 106, 3},                                 // Int(3 x 2) healed
        {false, 53, 2, 100, 300, 106, 3}, {true, 1, 1, 30, 30, 29, 0},  // Int(0.3) raised to 1 by the damage rule
        {true, 1, 0, 250, 300, 250, 3},                                 // no poison
        {false, 1, -2, 250, 300, 250, 3},
    };
    for (const Case& k : cases) {
        // The first argument of ApplyPoisonTick picks the player (0) or a monster (1), and the
        // second picks the monster slot, here 5. Alive is set so the monster counts as live.
        Creature& c = k.player ? game->Player : game->Monsters[5];
        c.Alive = 1;
        c.SpeciesId = k.species;
        c.Hp = k.hp;
        c.HpMax = k.hpMax;
        c.VX = 3;
        c.Status.Level[Poison] = k.level;
        c.Status.Timer[Poison] = 102;
        // Species 1 monsters take triple damage. Species 7 on the player and species 53 on a
        // monster heal instead, and in that case VX is kept.
        game->ApplyPoisonTick(k.player ? 0 : 1, 5);
        EXPECT_EQ(c.Hp, k.hpAfter) << (k.player ? "player " : "monster ") << k.species << " " << k.level;
        EXPECT_EQ(c.VX, k.vxAfter);
    }
}

TEST_F(MotionTest, PoisonCanKillThePlayer) {
    Creature& p = game->Player;
    p.Hp = 1;
    p.HpMax = 100;
    p.Status.Level[Poison] = 1;
    p.Status.Timer[Poison] = 2;
    // The damage is at least 1, and Hp stops at 0 instead of going below.
    game->ApplyPoisonTick(0, 0);
    EXPECT_EQ(p.Hp, 0);
}

}  // namespace
}  // namespace vemi::testing
