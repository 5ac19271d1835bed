/*
 * Unit tests for the player's per-frame update, each calling UpdatePlayer on a player that the
 * PlayerTest fixture has reset. A case sets player fields, sets the pad with SetPad (buttons held
 * now, buttons held last frame, then the x and y axes), and may queue exact random values with
 * NextDraws. It then checks the player, the shot and floor item pools, the camera target, the draw
 * counter, the sounds and the log. Between them the cases cover death, paralysis, hurt frames,
 * pausing, cooldowns, gaze and view, the two shoe modes, attacks and throws, landing,
 * hallucination phantoms and ailment timers.
 */
#include <gtest/gtest.h>

#include "tests/creatures/player_fixture.h"

namespace vemi::testing {
namespace {

class ControllerTest : public PlayerTest {
protected:
    // Writes one inventory slot through the four parallel item arrays. ItemCount only grows to
    // cover the slot and never shrinks.
    void PutItem(Long slot, Long code, Long level, Long known, const std::string& name) {
        Creature& p = game->Player;
        p.Items[static_cast<size_t>(slot)] = code;
        p.ItemLevels[static_cast<size_t>(slot)] = level;
        p.ItemKnown[static_cast<size_t>(slot)] = known;
        p.ItemNames[static_cast<size_t>(slot)] = name;
        if (p.ItemCount <= slot) p.ItemCount = slot + 1;
    }
    // Counts floor item slots whose State is above zero, whatever their code.
    long CountFloorItems() const {
        long n = 0;
        for (const FloorItem& f : game->FloorItems) n += f.State > 0 ? 1 : 0;
        return n;
    }
};

// Every input, timer and ailment is set to a non-zero value, so a frame that touched any of them
// would show up.
TEST_F(ControllerTest, DeadPlayerChangesNothing) {
    Creature& p = game->Player;
    p.Hp = 0;
    p.VX = 3;
    p.VY = 4;
    p.HurtTimer = 5;
    p.AttackCooldown = 2;
    p.ItemCooldown = 1;
    p.Status.Level[Poison] = 2;
    p.Status.Timer[Poison] = 2;
    p.Status.Level[Paralysis] = 3;
    p.Status.Timer[Paralysis] = 9;
    p.Status.Level[Hallucination] = 4;
    p.Status.Timer[Hallucination] = 1;
    p.SpecialKind = 15;
    p.Sp = 50;
    SetPad({DecideAttack, CancelJump, PauseMenu, PadL}, {}, 1, -1);
    game->CameraTargetX = 11;
    game->CameraTargetY = 12;
    // A raw byte snapshot of the player, so a change to any field fails the comparison, not only
    // to the fields checked by name.
    const std::vector<uint8_t> before = PlayerBytes();
    const Long index = game->RandomIndex;
    game->UpdatePlayer();
    EXPECT_EQ(PlayerBytes(), before);
    EXPECT_EQ(game->RandomIndex, index);
    EXPECT_EQ(game->GameState, Play);
    EXPECT_EQ(game->CameraTargetX, 11);
    EXPECT_EQ(game->CameraTargetY, 12);
    EXPECT_TRUE(SoundsPlayed().empty());
    EXPECT_EQ(CountShots(game->PlayerShots) + CountShots(game->HostileShots), 0);
}

TEST_F(ControllerTest, ParalysisBlocksExactlyAtTheThreshold) {
    struct Case {
        Long level;
        double draw;
        bool blocked;
    };
    // round(100 r + 7 P) > 90 blocks; halves round to even.
    const Case cases[] = {
        {4, 0.625, false},      // 90.5 rounds to 90
        {4, 0.640625, true},    // 92.06
        {3, 0.6875, false},     // 89.75 rounds to 90
        {3, 0.6953125, true},   // 90.53 rounds to 91
        {9, 0.2734375, false},  // 90.34 rounds to 90
        {9, 0.28125, true},     // 91.125
        {1, 0.875, true},       // 94.5 rounds to 94
        {0, 0.99, false},       // no paralysis: no draw at all
    };
    // Each case starts from a reset player standing on the floor, with one queued draw deciding
    // the paralysis roll.
    for (const Case& k : cases) {
        Reset();
        StandOnFloor();
        Creature& p = game->Player;
        p.Status.Level[Paralysis] = k.level;
        p.Status.Timer[Paralysis] = 100;
        // With an attack kind set and a cost of 0, an unblocked press always fires, so the shot
        // count shows whether input got through.
        p.SpecialKind = 40;
        p.Sp = 100;
        p.SpCost = 0;
        NextDraws({k.draw});
        const Long index = game->RandomIndex;
        SetPad({DecideAttack, CancelJump, PauseMenu}, {}, 1, 1);
        game->UpdatePlayer();
        // A draw is used only when the paralysis level is above 0; level 0 leaves the counter
        // alone.
        EXPECT_EQ(game->RandomIndex, index + (k.level > 0 ? 1 : 0)) << k.level << " " << k.draw;
        EXPECT_EQ(p.VX, k.blocked ? 0 : 1) << k.level << " " << k.draw;
        EXPECT_EQ(p.MoveState, k.blocked ? Ground : Rising);
        EXPECT_EQ(CountShots(game->PlayerShots), k.blocked ? 0 : 1);
        // Pad.Direction is 10 x + y, so the pad (1, 1) gives 11; a blocked frame leaves it at 0.
        EXPECT_EQ(p.Pad.Direction, k.blocked ? 0 : 11);
        // The pause press is never filtered, and the pad itself is untouched.
        EXPECT_EQ(game->GameState, Pause);
        EXPECT_EQ(p.Pad.Buttons[DecideAttack], 1);
        EXPECT_EQ(p.Pad.X, 1);
    }
}

TEST_F(ControllerTest, HurtFramesAbove20BlockInputButNotPauseLOrR) {
    struct Case {
        Long hurt;
        Long clothes;  // 414 clears hurt frames first
        bool blocked;
    };
    // The first two cases place the hurt threshold: 21 blocks and 20 does not. Worn item 414
    // clears the timer before the test, so even 200 frames do not block; 413 does not clear it.
    const Case cases[] = {{21, 0, true}, {20, 0, false}, {200, 414, false}, {200, 413, true}};
    for (const Case& k : cases) {
        Reset();
        StandOnFloor();
        Creature& p = game->Player;
        p.HurtTimer = k.hurt;
        if (k.clothes != 0) {
            PutItem(0, k.clothes, 0, 1, "服");
            // Equipment slot 1 pointing at inventory slot 0 makes the item worn.
            p.EquippedSlot[1] = 0;
        }
        SetPad({CancelJump, PadL}, {}, 1, 1);
        game->UpdatePlayer();
        EXPECT_EQ(p.MoveState, k.blocked ? Ground : Rising) << k.hurt << " " << k.clothes;
        EXPECT_EQ(p.Pad.Direction, k.blocked ? 0 : 11);
        // With L held and the stick down, the gaze turns three times the normal 5 degrees toward
        // 90, giving 15.
        EXPECT_EQ(p.GazeAngle, k.blocked ? 0 : 15);
        // L still widens the view.
        EXPECT_EQ(p.ViewCone, 150);
        if (k.clothes == 414) {
            EXPECT_EQ(p.HurtTimer, 0);
        }
    }
}

TEST_F(ControllerTest, PausePressOpensTheMenuAndTheFrameGoesOn) {
    StandOnFloor();
    Creature& p = game->Player;
    p.ItemCursor = 3;
    p.MenuCursor = 2;
    p.ThrowArmed = 1;
    p.SpecialKind = 40;
    p.SpCost = 0;
    // ThrowArmed is set, but the pause press clears it before the attack button is read, so the
    // same press attacks.
    SetPad({PauseMenu, DecideAttack}, {}, 1, 0);
    game->UpdatePlayer();
    EXPECT_EQ(game->GameState, Pause);
    EXPECT_EQ(p.ItemCursor, 0);
    EXPECT_EQ(p.MenuCursor, 0);
    EXPECT_EQ(p.ThrowArmed, 0);
    EXPECT_EQ(p.VX, 1);
    EXPECT_EQ(CountShots(game->PlayerShots), 1) << "with the throw disarmed the press attacks";
    // The order shows the menu sound plays before the attack sound within one frame.
    EXPECT_EQ(SoundsPlayed(), (std::vector<std::string>{"menu", "Shoot1"}));

    // Held from the previous frame it is no press.
    game->GameState = Play;
    // PauseMenu held this frame and last frame is not a press, so the state stays Play.
    SetPad({PauseMenu}, {PauseMenu});
    game->UpdatePlayer();
    EXPECT_EQ(game->GameState, Play);
}

TEST_F(ControllerTest, ItemCooldown) {
    struct Case {
        Long before;
        Long after;
        bool sound;
    };
    // A positive cooldown drops by one each frame, and only the step from 1 to 0 plays "Iok". A
    // zero cooldown stays 0, and a negative one is set to 0 with no sound.
    const Case cases[] = {{1, 0, true}, {2, 1, false}, {0, 0, false}, {-4, 0, false}};
    for (const Case& k : cases) {
        Reset();
        game->Player.ItemCooldown = k.before;
        game->UpdatePlayer();
        EXPECT_EQ(game->Player.ItemCooldown, k.after);
        EXPECT_EQ(SoundsPlayed(), k.sound ? std::vector<std::string>{"Iok"} : std::vector<std::string>{});
    }
}

TEST_F(ControllerTest, ViewCone) {
    struct Case {
        double sight;
        Long sightMod;
        bool l;
        double cone;
    };
    const Case cases[] = {
        {306, 0, true, 300}, {120, -5, false, 30}, {120, 1, true, 170}, {250, 1, true, 300}, {10, 0, false, 30}};
    // No Reset between cases: each case sets every input the cone depends on, and the rest of the
    // player carries over. The cases check both limits: sight 306 gives 300 and sight 10 gives 30.
    for (const Case& k : cases) {
        Creature& p = game->Player;
        p.Sight = k.sight;
        p.Status.Level[SightMod] = k.sightMod;
        p.Status.Timer[SightMod] = 100;
        if (k.l) {
            SetPad({PadL});
        } else {
            SetPad({});
        }
        game->UpdatePlayer();
        EXPECT_EQ(p.ViewCone, k.cone) << k.sight << " " << k.sightMod;
    }
}

TEST_F(ControllerTest, GazeTurning) {
    struct Case {
        std::vector<int> held;
        Long ax;
        Long ay;
        double gaze;
        double vx;
    };
    const Case cases[] = {
        {{}, 0, 1, 5, 0},       // toward 90 by the turn speed
        {{PadL}, 0, 1, 15, 0},  // three times as fast with L
        {{PadR}, 0, 1, 0, 0},   // R keeps the gaze
        {{PadR}, 1, 0, 0, 1},   // ... but walking goes on
        {{PadL}, 1, 0, 0, 0},   // L stops walking; the gaze is already at 0
        {{}, -1, -1, 355, -1},  // toward 225 the short way round
        {{}, 0, 0, 0, 0},
    };
    for (const Case& k : cases) {
        Reset();
        StandOnFloor();
        Creature& p = game->Player;
        SetPad(k.held, {}, k.ax, k.ay);
        game->UpdatePlayer();
        EXPECT_EQ(p.GazeAngle, k.gaze) << k.ax << " " << k.ay;
        EXPECT_EQ(p.VX, k.vx);
        // The axes are encoded as 10 x + y, so (-1, -1) gives -11 and (0, 0) gives 0.
        EXPECT_EQ(p.Pad.Direction, 10 * k.ax + k.ay);
    }
}

TEST_F(ControllerTest, CameraTargetLooksAheadWhileLIsHeld) {
    struct Case {
        bool l;
        Long repeat;
        double gaze;
        double dx;
        double dy;
    };
    // The look-ahead is min(180, 10 x (RepeatFrames - 5)) along the gaze. For example, 6 frames
    // give 10 px, which gaze 180 makes -10 in x, and 30 frames give 250, cut to 180. R is held
    // with L so the gaze does not turn during the frame.
    const Case cases[] = {{false, 30, 0, 0, 0},  {true, 5, 0, 0, 0},      {true, 10, 0, 50, 0},
                          {true, 30, 0, 180, 0}, {true, 100, 90, 0, 180}, {true, 6, 180, -10, 0}};
    for (const Case& k : cases) {
        Reset();
        StandOnFloor();
        Creature& p = game->Player;
        p.GazeAngle = k.gaze;
        if (k.l) {
            SetPad({PadL, PadR});
        } else {
            SetPad({});
        }
        p.Pad.RepeatFrames = k.repeat;
        game->UpdatePlayer();
        // Without look-ahead the target is the player's x less 320 plus 8, and likewise for y less
        // 240 plus 8.
        EXPECT_NEAR(game->CameraTargetX, p.X - 320 + 8 + k.dx, 1e-9) << k.l << " " << k.repeat;
        EXPECT_NEAR(game->CameraTargetY, p.Y - 240 + 8 + k.dy, 1e-9) << k.l << " " << k.repeat;
    }
}

TEST_F(ControllerTest, ThrustCostsAndLimits) {
    struct Case {
        Long state;
        double sp;
        double vy;
        bool jumpHeld;
        bool thrust;
        double vyAfter;
    };
    // A thrust needs a frame that began Falling, the jump button held over two frames and more
    // than 11 Sp, and it costs 10. Gravity (+1) is applied first, then -2, and the result is not
    // taken below -12. A Rising frame gets no thrust, and VY is held at minus JumpImpulse.
    const Case cases[] = {
        {Falling, 100, 0, true, true, -1},  // gravity +1, thrust -2
        {Falling, 11.5, 0, true, true, -1},
        {Falling, 11, 0, true, false, 1},       // needs more than 11
        {Falling, 100, -13, true, true, -12},   // -12 after gravity, -14 limited
        {Falling, 100, -14, true, false, -13},  // rising faster than -12
        {Falling, 100, 0, false, false, 1},
        {Rising, 100, -5, true, false, -3},  // only frames that began falling; held at -impulse
    };
    for (const Case& k : cases) {
        Reset();
        Creature& p = game->Player;
        p.ShoeMode = 1;
        p.SpMax = 100;
        // Sp is stored as a single, so the starting value is rounded the same way the player field
        // holds it.
        p.Sp = ToSingle(k.sp);
        p.MoveState = k.state;
        p.VY = k.vy;
        p.JumpImpulse = 3;
        p.JumpRiseLeft = 5;
        if (k.jumpHeld) {
            SetPad({CancelJump}, {CancelJump});
        } else {
            SetPad({});
        }
        const Long index = game->RandomIndex;
        game->UpdatePlayer();
        // Regeneration per frame is 1 + SpMax / 500, here 1.2. With Sp 11.5 a thrust leaves 11.5 -
        // 10 + 1.2 = 2.7, and the total is capped at SpMax.
        const double gain = 1 + 100 / 500.0;
        EXPECT_EQ(p.VY, k.vyAfter) << k.state << " " << k.sp << " " << k.vy;
        EXPECT_FLOAT_EQ(p.Sp, static_cast<float>(std::min(100.0, k.sp - (k.thrust ? 10 : 0) + gain)));
        EXPECT_EQ(CountShots(game->PlayerShots), k.thrust ? 1 : 0);
        // Each thrust spawns one exhaust shot, which uses six random draws.
        EXPECT_EQ(game->RandomIndex, index + (k.thrust ? 6 : 0));
    }
}

TEST_F(ControllerTest, DashCostsAndLimits) {
    struct Case {
        double sp;
        double gaze;
        double vx;
        double vy;
        bool dash;
        double vxAfter;
        double vyAfter;
    };
    // Gravity first (VY + 1), then V / 1.5 + 5 along the gaze, limited to 12.
    const Case cases[] = {
        {100, 0, 0, 0, true, 5, 1 / 1.5},
        {100, 0, 15.5, 0, true, 12, 1 / 1.5},  // air braking to 15, then 15 limited
        {100, 270, 0, -15, true, 0, -12},      // -14 / 1.5 - 5, limited
        {29, 90, 0, 0, true, 0, 1 / 1.5 + 5},
        {28, 90, 0, 0, false, 0, 1},  // needs more than 28
    };
    for (const Case& k : cases) {
        Reset();
        Creature& p = game->Player;
        p.ShoeMode = 2;
        p.SpMax = 100;
        p.Sp = ToSingle(k.sp);
        p.MoveState = Falling;
        p.GazeAngle = k.gaze;
        p.VX = k.vx;
        p.VY = k.vy;
        p.RunSpeed = 20;
        // CancelJump is down only in this frame, so it is a fresh press, which is what the dash
        // needs.
        SetPad({CancelJump}, {});
        game->UpdatePlayer();
        EXPECT_NEAR(p.VX, k.vxAfter, 1e-9) << k.sp << " " << k.gaze;
        EXPECT_NEAR(p.VY, k.vyAfter, 1e-9) << k.sp << " " << k.gaze;
        EXPECT_EQ(CountShots(game->PlayerShots), k.dash ? 1 : 0);
        // A dash costs 27 and needs more than 28 Sp. With 29 Sp it leaves 29 - 27 + 1.2 = 3.2.
        EXPECT_FLOAT_EQ(p.Sp, static_cast<float>(std::min(100.0, k.sp - (k.dash ? 27 : 0) + 1.2)));
    }
}

TEST_F(ControllerTest, ExhaustShotValues) {
    struct Case {
        Long shoe;
        double gaze;
        double heading;
    };
    // r1 = 0.5: 15 degrees into the 30-degree spread.
    const Case cases[] = {{1, 0, 270}, {1, 123, 270}, {2, 90, 90}, {2, 350, 350}};
    for (const Case& k : cases) {
        Reset();
        Creature& p = game->Player;
        p.ShoeMode = k.shoe;
        p.Sp = 100;
        p.SpMax = 100;
        p.GazeAngle = k.gaze;
        p.MoveState = Falling;
        SetPad({CancelJump, PadR}, {CancelJump});
        // The six draws the exhaust shot uses, in order. The first, 0.5, places the heading in the
        // middle of the spread.
        NextDraws({0.5, 0.9, 0.5, 0.25, 0.5, 0.5});
        const double x0 = p.X;
        const double y0 = p.Y;
        game->UpdatePlayer();
        const Shot* s = FirstShot(game->PlayerShots);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->Heading, k.heading) << k.shoe << " " << k.gaze;
        EXPECT_EQ(s->Behaviour, 200);
        EXPECT_EQ(s->Damage, 3);  // Int(2.7) + 1
        EXPECT_EQ(s->Speed, -6.5f);
        EXPECT_EQ(s->MaxSpeed, -0.25f);
        EXPECT_EQ(s->Accel, 0.7f);
        EXPECT_EQ(s->Life, 153);
        EXPECT_EQ(s->Kind, 7);
        // The shot is centred 8 px right of and 16 px below the player's corner, less half its 16
        // px block.
        EXPECT_EQ(s->X, x0 + 8 - 8);
        EXPECT_EQ(s->Y, y0 + 16 - 8);
    }
}

TEST_F(ControllerTest, AttackAndCooldown) {
    struct Case {
        Long cooldown;
        bool fires;
    };
    // The cooldown counts down before the attack test.
    const Case cases[] = {{0, true}, {1, true}, {2, false}, {15, false}};
    for (const Case& k : cases) {
        Reset();
        Creature& p = game->Player;
        p.SpecialKind = 15;
        p.SpCost = 5;
        p.Sp = 50;
        p.AttackCooldown = k.cooldown;
        SetPad({DecideAttack});
        game->UpdatePlayer();
        EXPECT_EQ(CountShots(game->PlayerShots), k.fires ? 1 : 0) << k.cooldown;
        EXPECT_EQ(p.AttackCooldown, k.fires ? 7 : k.cooldown - 1);
        EXPECT_EQ(game->PlayerShotLast, 0);
        // Held from the previous frame: no press.
        SetPad({DecideAttack}, {DecideAttack});
        // The cooldown is cleared so that only the held button can stop a second shot.
        p.AttackCooldown = 0;
        game->UpdatePlayer();
        EXPECT_EQ(CountShots(game->PlayerShots), k.fires ? 1 : 0);
    }
}

TEST_F(ControllerTest, ThrowDuringAttackCooldown) {
    Creature& p = game->Player;
    p.GazeAngle = 0;
    // A cooldown of 9 would block an attack, but an armed throw goes ahead during it.
    p.AttackCooldown = 9;
    p.SpecialKind = 15;
    PutItem(0, 105, 0, 1, "剣");
    PutItem(1, 3, 7, 1, "薬");
    p.ItemCursor = 1;
    p.ThrowArmed = 1;
    p.EyeX = 1000;
    p.EyeY = 500;
    SetPad({DecideAttack});
    game->UpdatePlayer();
    EXPECT_EQ(CountShots(game->PlayerShots), 0) << "a throw, not an attack";
    EXPECT_EQ(p.ThrowArmed, 0);
    // The thrown item at cursor 1 is removed, the inventory shrinks to one item and the cursor
    // drops to 0.
    EXPECT_EQ(p.ItemCount, 1);
    EXPECT_EQ(p.Items[0], 105);
    EXPECT_EQ(p.ItemCursor, 0);
    const FloorItem& f = game->FloorItems[0];
    EXPECT_EQ(f.State, ItemFlying);
    EXPECT_EQ(f.Code, 3);
    EXPECT_EQ(f.Level, 7);
    EXPECT_EQ(f.Identified, 1);
    EXPECT_EQ(f.Name, "薬");
    // A throw speed of 12 along gaze 0 gives (12, 0).
    EXPECT_EQ(f.Vx, 12);
    EXPECT_EQ(f.Vy, 0);
    // From 8 px up-left of the eye, 3 px toward the gaze; the settling moves
    // in open space cancel out.
    EXPECT_EQ(f.X, 1000 - 8 + 3);
    EXPECT_EQ(f.Y, 500 - 8);
    EXPECT_EQ(game->FloorItemFirst, 0);
    EXPECT_EQ(game->FloorItemLast, 0);
    EXPECT_EQ(LogLines(), std::vector<std::string>{"薬を投げた"});
}

// Item known 0 makes the log name the stored adjective followed by FamilyNouns entry 5; the stored
// level goes with the floor item.
TEST_F(ControllerTest, ThrowKeepsLevelAndNamesAnUnidentifiedItemByAdjectiveAndNoun) {
    Creature& p = game->Player;
    p.GazeAngle = 270;
    PutItem(0, 512, 4, 0, "赤い");
    p.ItemCursor = 0;
    p.ThrowArmed = 1;
    game->FamilyNouns[5] = "靴";
    // Floor item slot 0 is taken, so the throw uses slot 1, which becomes FloorItemLast.
    game->FloorItems[0].State = 1;
    SetPad({DecideAttack});
    game->UpdatePlayer();
    const FloorItem& f = game->FloorItems[1];
    EXPECT_EQ(f.State, ItemFlying);
    EXPECT_EQ(f.Level, 4);
    EXPECT_EQ(f.Identified, 0);
    // At gaze 270 the cosine is not exactly zero in floating point, hence the tolerance on Vx.
    EXPECT_NEAR(f.Vx, 0, 1e-9);
    EXPECT_EQ(f.Vy, -12);
    EXPECT_EQ(LogLines(), std::vector<std::string>{"赤い靴を投げた"});
    EXPECT_EQ(p.ItemCount, 0);
    EXPECT_EQ(game->FloorItemLast, 1);
}

TEST_F(ControllerTest, ThrowWithEveryFloorItemInUseChangesNothing) {
    Creature& p = game->Player;
    PutItem(0, 3, 2, 1, "薬");
    p.ItemCursor = 0;
    p.ThrowArmed = 1;
    // Every floor item slot is marked in use with code 7, so any overwrite would show in the check
    // below.
    for (FloorItem& f : game->FloorItems) {
        f.State = 1;
        f.Code = 7;
    }
    SetPad({DecideAttack});
    game->UpdatePlayer();
    EXPECT_EQ(p.ThrowArmed, 0);
    EXPECT_EQ(p.ItemCount, 1);
    EXPECT_EQ(p.Items[0], 3);
    EXPECT_EQ(p.ItemLevels[0], 2);
    for (const FloorItem& f : game->FloorItems) ASSERT_EQ(f.Code, 7);
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(ControllerTest, ThrowOfAnItemThatIsGoneOrWornDisarms) {
    struct Case {
        const char* what;
        Long count;
        Long cursor;
        Long code;
        Long worn;
    };
    // Each case leaves nothing to throw: an empty inventory with cursor -1, a cursor past
    // ItemCount, an empty code, or the item in equipment slot 1. The press then only disarms.
    const Case cases[] = {{"emptied inventory", 0, -1, 0, -1},
                          {"cursor past the end", 1, 1, 3, -1},
                          {"empty slot", 1, 0, 0, -1},
                          {"worn item", 1, 0, 402, 0}};
    for (const Case& k : cases) {
        Reset();
        Creature& p = game->Player;
        p.ItemCount = k.count;
        p.Items[0] = k.code;
        p.ItemCursor = k.cursor;
        p.EquippedSlot[1] = k.worn;
        p.ThrowArmed = 1;
        SetPad({DecideAttack});
        game->UpdatePlayer();
        EXPECT_EQ(p.ThrowArmed, 0) << k.what;
        EXPECT_EQ(CountFloorItems(), 0) << k.what;
        EXPECT_EQ(p.ItemCount, k.count) << k.what;
        EXPECT_TRUE(LogLines().empty()) << k.what;
    }
}

TEST_F(ControllerTest, LandingPlaysLandAndEndsTheStompCombo) {
    // Falling at VY 5 from y 300 onto the floor set up by Floor(20) lands at y 303.
    Floor(20);
    Creature& p = game->Player;
    p.Y = 300;
    p.VY = 5;
    p.MoveState = Falling;
    p.StompCombo = 4;
    game->UpdatePlayer();
    EXPECT_EQ(p.Y, 303);
    EXPECT_EQ(p.MoveState, Ground);
    EXPECT_EQ(p.StompCombo, 0);
    EXPECT_EQ(SoundsPlayed(), std::vector<std::string>{"land"});
    // Standing still: no second landing.
    game->LastSoundName.clear();
    hp->audio.events.clear();
    // Standing still, the combo is still reset to 0, but with no landing sound.
    p.StompCombo = 2;
    game->UpdatePlayer();
    EXPECT_EQ(p.MoveState, Ground);
    EXPECT_EQ(p.Y, 303);
    EXPECT_EQ(p.StompCombo, 0);
    EXPECT_TRUE(SoundsPlayed().empty());
}

TEST_F(ControllerTest, HallucinationLevel1MakesOneOrbitPhantom) {
    Creature& p = game->Player;
    p.Status.Level[Hallucination] = 1;
    p.Status.Timer[Hallucination] = 100;
    p.GazeAngle = 0;
    // The first draw, 0.01, passes the orbit chance; the next six give the phantom's values, seven
    // draws in all.
    NextDraws({0.01, 0.25, 0.5, 0.5, 0.5, 0.5, 0.5});
    const Long index = game->RandomIndex;
    game->UpdatePlayer();
    EXPECT_EQ(game->RandomIndex, index + 7);
    EXPECT_EQ(CountShots(game->HostileShots), 1);
    const Shot* s = FirstShot(game->HostileShots);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Behaviour, 26);
    EXPECT_EQ(s->State, ShotNew);
    EXPECT_EQ(s->Kind, 22);      // c = Int(2.5)
    EXPECT_EQ(s->Heading, 180);  // 360 x ra
    EXPECT_EQ(s->Speed, 1.5f);   // 3 x rb
    EXPECT_EQ(s->MaxSpeed, 90);  // a
    EXPECT_EQ(s->Accel, 105);    // b
    EXPECT_EQ(s->Life, 200);     // 100 x rc + 150
    EXPECT_EQ(s->BlockHalf, 8);
    EXPECT_EQ(s->X, -8);
    EXPECT_FLOAT_EQ(s->TurnStep, static_cast<float>(p.X));  // the orbit centre's x at 90 degrees
    EXPECT_FLOAT_EQ(static_cast<float>(s->TargetHeading), static_cast<float>(p.Y + 105));
    EXPECT_EQ(game->HostileShotFirst, 0);
    EXPECT_EQ(game->HostileShotLast, 0);

    // A high first draw makes nothing and draws once.
    NextDraws({0.034});
    const Long index2 = game->RandomIndex;
    game->UpdatePlayer();
    EXPECT_EQ(game->RandomIndex, index2 + 1);
    EXPECT_EQ(CountShots(game->HostileShots), 1);
}

TEST_F(ControllerTest, HallucinationDrawsPerLevel) {
    struct Case {
        Long level;
        Long draws;  // with every chance missed
    };
    // With every chance missed each level up to 4 adds one draw, and higher levels add no more, so
    // 9 gives 4.
    const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {9, 4}};
    for (const Case& k : cases) {
        Reset();
        Creature& p = game->Player;
        p.Status.Level[Hallucination] = k.level;
        p.Status.Timer[Hallucination] = 100;
        NextDraws({0.99, 0.99, 0.99, 0.99});
        const Long index = game->RandomIndex;
        game->UpdatePlayer();
        EXPECT_EQ(game->RandomIndex, index + k.draws) << k.level;
        EXPECT_EQ(CountShots(game->HostileShots), 0);
    }
}

TEST_F(ControllerTest, DriftingPhantomAndFakeSound) {
    Creature& p = game->Player;
    p.X = 100;
    p.Y = 2000;
    p.Status.Level[Hallucination] = 4;
    p.Status.Timer[Hallucination] = 100;
    // orbit missed; drift: chance, kind, x, life; wander missed; fake: chance, which.
    NextDraws({0.99, 0.0, 0.7, 0.0, 0.5, 0.99, 0.0, 0.5});
    game->UpdatePlayer();
    const Shot* s = FirstShot(game->HostileShots);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Behaviour, 28);
    EXPECT_EQ(s->Kind, 31);        // 29 + Int(2.1)
    EXPECT_EQ(s->X, 16 - 8);       // 100 - 320 + 0 clamped to one cell
    EXPECT_EQ(s->Y, 99 * 16 - 8);  // clamped to the map's last row
    EXPECT_EQ(s->Life, 105);
    EXPECT_EQ(s->MaxSpeed, 12);
    EXPECT_EQ(s->Accel, 1);
    EXPECT_EQ(s->Heading, 90);
    EXPECT_EQ(SoundsPlayed(), std::vector<std::string>{"LVUP"});
}

TEST_F(ControllerTest, WanderingPhantomOnlyAwayFromWalls) {
    for (bool wall : {false, true}) {
        Reset();
        Creature& p = game->Player;
        p.Status.Level[Hallucination] = 3;
        p.Status.Timer[Hallucination] = 100;
        // x = 96 x 0.5 x 16 + 32 = 800, y = 96 x 0.25 x 16 + 32 = 416: cell (50, 26).
        if (wall) game->Map.Set(0, 51, 27, MapTile::Wall);
        NextDraws({0.99, 0.99, 0.0, 0.5, 0.5, 0.25});
        game->UpdatePlayer();
        EXPECT_EQ(CountShots(game->HostileShots), wall ? 0 : 1);
        if (!wall) {
            const Shot* s = FirstShot(game->HostileShots);
            EXPECT_EQ(s->Behaviour, 29);
            EXPECT_EQ(s->Kind, 35);
            EXPECT_EQ(s->X, 800 - 8);
            EXPECT_EQ(s->Y, 416 - 8);
            EXPECT_EQ(s->Life, 500);
        }
    }
}

TEST_F(ControllerTest, TheEndOfAHallucinationRemovesEveryPhantom) {
    Creature& p = game->Player;
    p.Status.Level[Hallucination] = 1;
    p.Status.Timer[Hallucination] = 1;
    // Behaviours 26, 28 and 29 are phantoms and are removed; 3 and 12 are ordinary shots and stay.
    // The pool range starts at 2 and ends at 7.
    const Long behaviours[] = {26, 3, 28, 29, 26, 12};
    for (size_t i = 0; i < 6; ++i) {
        game->HostileShots[i + 2].State = 1;
        game->HostileShots[i + 2].Behaviour = behaviours[i];
    }
    game->HostileShotFirst = 2;
    game->HostileShotLast = 7;
    game->UpdatePlayer();
    EXPECT_EQ(p.Status.Level[Hallucination], 0);
    std::vector<Long> states;
    for (size_t i = 2; i < 8; ++i) states.push_back(game->HostileShots[i].State);
    EXPECT_EQ(states, (std::vector<Long>{0, 1, 0, 0, 0, 1}));
    // The first live shot is now at index 3, so First moves up; Last stays 7, as index 7 is still
    // live.
    EXPECT_EQ(game->HostileShotFirst, 3);
    EXPECT_EQ(game->HostileShotLast, 7);
}

TEST_F(ControllerTest, PoisonAndAilmentsAgeInThePlayersFrame) {
    Creature& p = game->Player;
    p.Hp = 250;
    p.HpMax = 250;
    p.Status.Level[Poison] = 2;
    p.Status.Timer[Poison] = 3;     // ages to 2 in this frame, then ticks
    p.Status.Timer[GuardMod] = 40;  // idle: cleared
    // One call ages the poison timer from 3 to 2 and then applies its tick, taking Hp from 250 to
    // 245. The GuardMod timer has level 0, so it is cleared.
    game->UpdatePlayer();
    EXPECT_EQ(p.Status.Timer[Poison], 2);
    EXPECT_EQ(p.Hp, 245);
    EXPECT_EQ(p.Status.Timer[GuardMod], 0);
}

}  // namespace
}  // namespace vemi::testing
