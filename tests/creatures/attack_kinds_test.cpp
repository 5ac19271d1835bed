// Every attack kind on both sides, against values worked out from the
// kinds' own formulas: the shots made (every field, in slot order), the
// attacker afterwards, the cooldown, the sounds and the draws taken.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "creatures/creature_file.h"
#include "tests/creatures/player_fixture.h"
#include "tests/support/shot_fields.h"

namespace vemi::testing {
namespace {

// The attacker's situation when it attacks.
struct Pose {
    // Label for the trace message, so a failing assertion names the pose it came from.
    const char* name;
    // The poses use 1 and -1, and several formulas multiply by it to mirror a heading: 270 - 40 *
    // facing gives 230 facing right and 310 facing left.
    Long facing;
    // The model's Sin and Cos read the tables at tenths of a degree, so aims stay at 0 or more and
    // below 360.
    double gaze;
    double vx, vy;
    // Down for the player needs padY 1 with padX 0, while a monster needs only padY 1; the third
    // pose, with pad (1, 1), tells the two apart.
    Long padX, padY;
    // Health below half of hpMax opens the kick-ball draw of kind 23: 49 of 99 is below 49.5, but
    // 50 of 100 is not below 50.
    Long hp, hpMax;
    // Non-zero in some poses so that kinds which add to the fall count, or overwrite the hurt
    // timer, show a difference from kinds that leave them alone.
    Long fallFrames;
    Long hurtTimer;
    std::vector<double> draws;  // the next draws, when the pose needs particular ones
};

// Built once on first call and shared by every test that loops over the poses; each brace list
// follows Pose's field order.
const std::vector<Pose>& Poses() {
    static const std::vector<Pose> poses = {
        {"right, aim 30.4, at full health", 1, 30.4, 2.5, -3, 0, 0, 100, 100, 2, 0, {}},
        // Down held on both sides.
        {"left, aim 200.5, down, a third of health", -1, 200.5, -4.25, 6, 0, 1, 30, 100, 0, 50, {}},
        // Down held for a monster only: the player also holds right.
        {"right, aim up, down and right, 60 of 100", 1, 270, 0, 4, 1, 1, 60, 100, 5, 0, {}},
        // Hurt enough for a kick ball, and the draws make one.
        {"left, aim 180.4, rising fast, 49 of 99", -1, 180.4, 9, -9, 0, 0, 49, 99, 0, 250, {0.05, 0.73, 0.6}},
        {"right, aim 358.3, down, 76 of 100", 1, 358.3, -10, -16, 0, 1, 76, 100, 1, 3, {}},
        {"left, aim 90, falling fast, 50 of 100", -1, 90, 12, 13, -1, 0, 50, 100, 9, 0, {}},
    };
    return poses;
}

// The attacker's fixed box puts the eye point at 400.25 + 16 / 2 = 408.25 across and 300.5 + 6.5 =
// 307 down, and the body middle at 300.5 + 24 / 2 = 312.5.
constexpr double kX = 400.25, kY = 300.5, kEyeOffsetY = 6.5;
// Place copies these into SpecialPower, Attack, Level and the AttackMod status level; with kPower
// 37 a kind-21 fan slash deals floor(37 / 3) = 12.
constexpr Long kWidth = 16, kHeight = 24, kPower = 37, kAttack = 21, kLevel = 3, kAttackMod = 1;

// What one attack should leave behind.
struct Expected {
    // New shots in the order their pool slots were filled, which is the order Model adds them.
    std::vector<Shot> shots;
    // Starts as a copy of the attacker before the attack, so every field a kind does not touch is
    // expected unchanged, down to the byte record.
    Creature after;
    // Repeats are kept here; AsHeard drops consecutive ones before the comparison.
    std::vector<std::string> sounds;  // as the kind asks for them
    // How many random-table entries the attack consumes, counted by R.
    Long draws = 0;
};

// Works an attack out from the kinds' formulas, reading the random table
// from where the game stands.
class Model {
public:
    // Copies the attacker and remembers RandomIndex, so the model must be built after Place and
    // before PerformAttack moves the index or changes the attacker.
    Model(const Form1& game, const Creature& before, bool player, Long kind)
        : g_(game), c_(before), player_(player), kind_(kind), at_(game.RandomIndex) {
        e_.after = before;
    }

    // Applies kind_'s formulas to e_: shots through Add, movement through the jump and dash
    // helpers, then Done for cooldown, SP and sounds, while R counts each draw taken.
    Expected Run() {
        // Short names for gaze, facing and power; F is a double, so products like F * 90 stay in
        // floating point.
        const double G = c_.GazeAngle;
        const double F = c_.Facing;
        const Long P = c_.SpecialPower;
        // With pad (1, 1), as in the third pose, only a monster counts as down and dives or drops.
        const bool down = player_ ? (c_.Pad.Y == 1 && c_.Pad.X == 0) : c_.Pad.Y == 1;
        Creature& a = e_.after;
        switch (kind_) {
            case 1:
                // Each spore takes three draws.
                for (int n = 0; n < 3; ++n) {
                    // Separate declarators are initialised in order, so r1, r2 and r3 take
                    // consecutive table entries; calling R inside Add's arguments would leave the
                    // order of the draws unspecified.
                    const double r1 = R(), r2 = R(), r3 = R();
                    // Heading floor(r * 160) + 190 spans 190 to 349 and life spans 110 to 139, the
                    // two ends the SporeFan test checks.
                    Add(EyeX(), EyeY(), 1, 0.8, 8, std::floor(r1 * 160) + 190, 0, 0, P, r2 + 0.3, 0, 0,
                        std::floor(r3 * 30) + 110, 0, 0, 0, 0, 3, 1);
                }
                Done(10, {"housi"});
                break;
            case 2:
                // Facing right gives heading 360 and facing left 180, unwrapped. Speed follows the
                // run: facing -1 at VX -5 gives -1 * -5 / 2.5 + 6.5 = 8.5, and at VX 5 it gives
                // 4.5.
                Add(EyeX(), EyeY(), 2, 2.8, 16, F * 90 + 270, 0, 0, P, F * c_.VX / 2.5 + 6.5, 0, 0, 45, 1, 2, 1,
                    c_.Facing, 4, 2);
                Done(8, {"fire"});
                break;
            case 3:
                // The block half-size differs by side. Facing right the heading is 230 with target
                // 360; facing left it is 310 with target 180.
                Add(EyeX(), EyeY(), 3, player_ ? 2.8 : 0.8, 16, 270 - F * 40, 1, F * 90 + 270, P, -10, -2, 1, 35, 1, 2,
                    0, 0, 5, 23);
                // Halves the current rise and adds -7, floored at -12: VY -16 gives -15, which
                // becomes -12.
                JumpFloored(a.VY / 2 - 7);
                Done(7, {"wing"});
                break;
            case 4:
                for (int n = 0; n < 3; ++n) {
                    const double r1 = R(), r2 = R(), r3 = R();
                    Add(EyeX(), EyeY(), 1, 0.8, 8, std::floor(r1 * 80) + 50, 0, 0, P, r2 * 2 + 0.3, 0, 0,
                        std::floor(r3 * 30) + 170, 0, 0, 0, 0, 3, 1);
                }
                JumpFloored(a.VY - 7);
                Done(10, {"housi"});
                break;
            case 5:
                for (int n = 0; n < 5; ++n) {
                    const double r1 = R(), r2 = R(), r3 = R();
                    Add(EyeX(), EyeY(), 4, 1.1, 8, std::floor(r1 * 160) + 190, 0, 0, P, r2 * 0.3 + 0.2, 0, 0,
                        std::floor(r3 * 30) + 170, 0, 0, 0, 0, 3, 1);
                }
                Done(10, {"housi"});
                break;
            case 6:
            case 36:
            case 204:
                // Three shots four degrees apart around the aim; the three kinds differ only in
                // speed and shot kind.
                for (int i = 0; i < 3; ++i) {
                    const double r1 = R();
                    // The +360 keeps the sum positive before wrapping. Aim 358.3 gives 714.3,
                    // 718.3 and 722.3, which round and wrap to 354, 358 and 2.
                    Add(EyeX(), EyeY(), 1, 0.9, 8, Whole(4 * i - 4 + G + 360), 0, 0, P, kind_ == 36 ? 4 : 3.5, 0, 0,
                        std::floor(r1 * 30) + 150, 0, 0, 0, 0, 3,
                        kind_ == 6    ? 4
                        : kind_ == 36 ? 1
                                      : 38);
                }
                Done(3, {"housi"});
                break;
            case 7:
            case 30:
                // Thirteen or twenty spores of seven draws each, 91 or 140 draws, as
                // BarragesDrawSevenPerSpore counts.
                for (int n = 0; n < (kind_ == 7 ? 13 : 20); ++n) {
                    const double r1 = R(), r2 = R(), r3 = R(), r4 = R(), r5 = R(), r6 = R(), r7 = R();
                    // Each spore starts within 15 of the eye on both axes and heads within 40
                    // degrees either side of the aim.
                    Add(EyeX() + r1 * 30 - 15, EyeY() + r2 * 30 - 15, kind_ == 7 ? 6 : 1, r3 * 3 + 0.1, 8,
                        Whole(r4 * 80 + G - 40 + 360), r5 * 2 + 2, G, P, r6 * 6 + 1.2, 0, 0,
                        std::floor(r7 * 30) + (kind_ == 7 ? 400 : 250), 0, 0, 0, 0, 3, 1);
                }
                Done(10, {"housi"});
                break;
            case 8:
                // Two claws, one placed 45 degrees beside the aim and one at 315.
                for (int i = 0; i < 2; ++i) Claw(i, 0, 11, 1, 2, 60, 12, 45 + 270 * i);
                Done(9, {"fang"});
                break;
            case 37:
                for (int i = 0; i < 2; ++i) {
                    // Six claws per side in three pairs. Each pair is faster and swings narrower
                    // than the one before: speeds 4, 6 and 8 with swing widths 60, 50 and 40.
                    Claw(i, 4, 16, 0.4, 3, 60, 42, 90 + 180 * i);
                    Claw(i, 4, 11, 0.2, 2, 60, 12, 45 + 270 * i);
                    Claw(i, 6, 17, 0.4, 3, 50, 42, 90 + 180 * i);
                    Claw(i, 6, 11, 0.2, 2, 50, 12, 45 + 270 * i);
                    Claw(i, 8, 18, 0.4, 3, 40, 42, 90 + 180 * i);
                    Claw(i, 8, 11, 0.2, 2, 40, 12, 45 + 270 * i);
                }
                Done(9, {"fang"});
                break;
            case 9:
                // Heading and speed are both 0, whatever the aim.
                Add(EyeX(), EyeY(), 8, 0, 64, 0, 0, 0, P, 0, 0, 0, 250, 0, 0, 0, 0, 20, 9);
                Done(10, {"housi"});
                break;
            case 10:
                for (int i = 0; i < 3; ++i) {
                    // Three shots fanned back from 90: facing right gives 70, 50 and 30, facing
                    // left 150, 130 and 110. All lie within 30 to 150, so fmod leaves them as they
                    // are.
                    Add(EyeX(), EyeY(), 9, 4, 16, std::fmod(90 - F * 40 - 20 * i + 20, 360), 0, 0, P, -1, 5, 0.3, 50, 1,
                        2, 0, 0, 5, 5);
                }
                // Set outright, with no floor and no halving of the old speed.
                a.VY = -12;
                a.OnGround = 0;
                Done(7, {"wing", "shoot1"});
                break;
            case 11:
                Add(EyeX(), EyeY(), 10, 2, 32, 270, 17, G, P, 15, 10, 0.1, 120, 0, 0, 3, 0, 4, 10);
                Done(15, {"fang"});
                break;
            case 12:
                // A hop with no -12 floor.
                Jump(a.VY / 2 - 4);
                Done(4, {"wing"});
                break;
            case 13:
                for (int n = 0; n < 3; ++n) {
                    const double r1 = R(), r2 = R(), r3 = R();
                    Add(EyeX(), EyeY(), 1, 0.8, 8, std::floor(r1 * 80) + 50, 0, 0, P, r2 * 2 + 0.3, 0, 0,
                        std::floor(r3 * 30) + 120, 0, 0, 0, 0, 3, 1);
                }
                // Falling at VY 10 this gives 10 / 2 - 5 = 0. Rising at -16 it gives -13, past the
                // floor that JumpFloored keeps.
                Jump(a.VY / 2 - 5);
                Done(5, {"housi"});
                break;
            case 14:
                for (int i = 0; i < 12; ++i) {
                    // The fan opens 2.5 degrees per shot toward the facing side. Facing right,
                    // shot 1 is 546.5, which rounds half to even to 546 and wraps to 186; facing
                    // left it is 353.5, which rounds to 354.
                    Add(EyeX(), EyeY(), 201, 7 - i / 10.0, 16, Whole(2.5 * i * F + F * 94 + 94 + 356), 0, 0, P, -4, 0,
                        0.03, 100, 100, 2, 0, 0, 5, 7);
                }
                Done(10, {"fang"});
                break;
            case 15:
                Add(EyeX(), EyeY(), 3, 3, 8, G, 0, 0, P, 4, 9, 1, 50, 1, 2, 0, 0, 4, 11);
                // Recoil against the aim: 8 times the cosine and sine of the aim is taken off each
                // axis, then each axis is clamped to 12 either way.
                a.VX = Limit(a.VX - 8 * Cos(G));
                a.VY = Limit(a.VY - 8 * Sin(G));
                a.OnGround = 0;
                Done(7, {"shoot1"});
                break;
            case 16:
                // Twelve harmful clouds of six draws each, taken before any other draw.
                Clouds(12, 12, true);
                // Dash along the aim. For the player the cap of 11 on k comes after the fall count
                // gains; for a monster it comes before.
                DashAlong(G, 7, 7, player_ ? "after" : "before", false);
                Done(15, {"fang"});
                break;
            case 17:
                Add(EyeX(), EyeY(), 8, 0, 64, G, 0, 0, P, 2, 0, 0, 180, 0, 0, 0, 0, 20, 9);
                Done(10, {"housi"});
                break;
            case 18:
                for (int i = 0; i < 6; ++i) {
                    Add(EyeX(), EyeY(), 11, 16, 32, 36 * i, 0, 0, P, -5, 0, 0.4, 10, 1, 2, 0, 0, 16, 13);
                }
                a.VX = 0;
                a.HurtTimer = 7;
                Done(10, {"shoot1"});
                break;
            case 19:
                a.VX = 0;
                a.HurtTimer = 30;
                Done(20, {"jump"});
                break;
            case 20:
                for (int n = 0; n < 3; ++n) {
                    const double r1 = R(), r2 = R(), r3 = R();
                    Add(EyeX(), EyeY(), 12, 2.4, 8, std::floor(r1 * 80) + 50, 0, 0, P, r2 * 2 + 0.3, 0, 0,
                        std::floor(r3 * 5) + 3, 0, 0, 0, 0, 3, 16);
                }
                JumpFloored(a.VY / 2 - 5);
                Done(2, {"housi"});
                break;
            case 21: {
                // Rounds the aim half to even: 180.4 and 179.5 both give 180, so one straight
                // slash keeps the unrounded aim as its heading. 180.6 gives 181 and a three-way
                // fan at 151, 181 and 211.
                const Long whole = static_cast<Long>(std::nearbyint(G)) % 360;
                if (whole == 0 || whole == 180) {
                    // Full power here, with life 25 for the player and 20 for a monster; the fan
                    // below swaps the two.
                    Add(EyeX(), BodyY(), 3, 0, 16, G, 0, 0, P, 10, 12, 0.1, player_ ? 25 : 20, 0, 0, 3, 0, 4, 17);
                } else {
                    for (int i = 0; i < 3; ++i) {
                        // The fan splits the power: with power 10 each slash deals floor(10 / 3) =
                        // 3.
                        Add(EyeX(), BodyY(), 3, 0, 16, Whole(30 * i - 30 + G + 360), 0, 0, std::floor(P / 3.0), 7, 7, 0,
                            player_ ? 20 : 25, 0, 0, 3, 0, 4, 17);
                    }
                }
                Done(5, {"sword"});
                break;
            }
            case 22:
                for (int n = 0; n < 3; ++n) {
                    const double r1 = R(), r2 = R(), r3 = R();
                    // The sparks spread over 0 to 20 degrees, starting 170 past the aim, so they
                    // lie between 170 and 190 from it.
                    Add(EyeX(), EyeY(), 12, 2.4, 8, Whole(std::floor(r1 * 21) + 170 + G), 0, 0, P, r2 * 4 + 2, 0, 0,
                        std::floor(r3 * 5) + 5, 0, 0, 0, 0, 3, 16);
                }
                // With power 60, k = round(60 / 10 + 6) = 12. The player adds the full 12 to VX 3,
                // which is clamped to 12. A monster caps k at 11 and keeps only a third of its
                // speed: 3 / 3 + 11 = 12.
                if (player_) {
                    DashAlong(G, 10, 6, "none", false);
                } else {
                    DashAlong(G, 10, 6, "after", true);
                }
                Done(0, {"housi"});
                break;
            case 23:
                // Down held makes a dive and nothing else: no hop, no draw, cooldown 0.
                if (down) {
                    Dive();
                    Done(0, {"wing"});
                    break;
                }
                // The hop comes first and happens whether or not a ball follows.
                Jump(a.VY / 3 - 6);
                // The draw happens only when hp is below half, because && stops early: 50 of 100
                // takes no draw and 49 of 100 takes one. Only a draw under 0.1 floors to 0 and
                // adds two more draws and a ball.
                if (c_.HpMax / 2.0 > c_.Hp && std::floor(R() * 10) == 0) {
                    const double r2 = R(), r3 = R();
                    // Draws of 0.5 and 0.75 give heading 180 and speed floor(1.5) = 1. The ball
                    // deals 0 damage and carries the attacker's facing.
                    Add(EyeX(), BodyY(), 13, 3, 16, std::floor(r2 * 360), 0, 0, 0, std::floor(r3 * 2), 0, 0, 1000, 50,
                        2, 1, c_.Facing, 4, 18);
                }
                Done(4, {"wing"});
                break;
            case 24:
                // Dropped straight down from the top of the body. A monster's damage follows its
                // level rather than its power: 3 * 10 + 70 = 100.
                Add(EyeX(), c_.Y, 112, 14, 32, 270, 0, 0, player_ ? P : c_.Level * 10 + 70, 6, 0, 0, 500, 1, 0, 0, 0,
                    10, 14);
                Done(10, {"fang"});
                break;
            case 25:
                Add(EyeX(), EyeY(), 112, 6, 16, G, 0, 0, P, 9, 0, 0, 500, 1, 0, 0, 0, 7, 15);
                Done(4, {"fang"});
                break;
            case 26:
            case 210:
                // Harmless clouds skip the damage draw, so each takes five draws here instead of
                // six.
                Clouds(12, 12, false);
                // The cap of 11 applies only after the fall count gains.
                DashAlong(G, 5, 7, "after", false);
                if (kind_ == 26) {
                    Add(EyeX(), EyeY(), 3, 7, 16, G, 0, 0, P, 2, 9, 0.4, 30, 1, 2, 0, 0, 7, 22);
                } else {
                    Add(EyeX(), EyeY(), 107, 14, 32, G, 0, 0, P, 10, 10, 0.4, 70, 1, 2, 0, 0, 14, 13);
                }
                Done(5, {"fang"});
                break;
            case 27:
                Add(EyeX(), EyeY(), 14, 7, 16, G, 0, 0, P, 1, 3, 0.1, 200, 1, 2, 0, 0, 4, 25);
                Done(10, {"shoot1"});
                break;
            case 28:
                // Released two thirds of the way down the body: 300.5 + 24 / 1.5 = 316.5.
                Add(EyeX(), c_.Y + c_.Height / 1.5, 15, 3, 8, 0, 0, 0, P, 0, 0, 0, 300, 0, 0, 0, 0, 4, 26);
                // This kind plays no sound, which ADroppedBombIsSilent checks.
                Done(10, {});
                break;
            case 29:
            case 35:
                // Kinds 29 and 35 share the turret; only kind 29 changes HurtTimer.
                Turret();
                Done(10, {"Shoot1"});
                break;
            case 31:
                Add(EyeX(), BodyY(), 3, 0, 16, G, 0, 0, P, 10, 12, 0.1, 25, 0, 0, 3, 0, 4, 17);
                Done(5, {"sword"});
                break;
            case 32:
                // Down held gives a dive; otherwise a hop of VY / 3 - 4.
                if (down) {
                    Dive();
                    Done(0, {"wing"});
                } else {
                    Jump(a.VY / 3 - 4);
                    Done(4, {"wing"});
                }
                break;
            case 33:
            case 41:
            case 211:
                // Down held drops a rock straight down from the top of the body, then a short hop
                // of VY / 2 - 3.
                if (down) {
                    if (kind_ == 211) {
                        Add(EyeX(), c_.Y, 112, 14, 32, 270, 0, 0, P, 0, 0, 0, 500, 1, 0, 0, 0, 10, 14);
                    } else {
                        Add(EyeX(), c_.Y, kind_ == 33 ? 112 : 31, 7, 16, 270, 0, 0, P, 0, 0, 0, 500, 1, 0, 0, 0, 5, 15);
                    }
                    Jump(a.VY / 2 - 3);
                } else {
                    // Without down there is only the hop, whose height depends on the kind: from
                    // rest, -8 for 33, -12 for 41 and -10 for 211.
                    Jump(a.VY / 2 - (kind_ == 33 ? 8 : kind_ == 41 ? 12 : 10));
                }
                Done(4, {"wing"});
                break;
            case 34:
                // Fired opposite the aim with speed -10 and acceleration 1.
                Add(EyeX(), EyeY(), 8, 0, 64, Whole(G + 180), 0, 0, P, -10, 0, 1, 200, 0, 0, 0, 0, 20, 9);
                Done(10, {"housi"});
                break;
            case 38:
                if (down) {
                    // Down held gives one bolt along heading 90, with damage 2.5 times the power
                    // rounded half to even: 37 gives 92.5, which rounds to 92.
                    Add(EyeX(), EyeY(), 3, 10, 32, 90, 0, 0, std::nearbyint(P * 2.5), 5, 12, 1, 35, 1, 2, 0, 0, 12, 24);
                } else {
                    for (int i = 0; i < 3; ++i) {
                        // Otherwise three feathers at 240, 270 and 300, turning toward 150, 180
                        // and 210.
                        Add(EyeX(), EyeY(), 3, 2.8, 16, 240 + 30 * i, 10, 150 + 30 * i, P, -10, -2, 1, 35, 1, 2, 0, 0,
                            5, 23);
                    }
                }
                JumpFloored(a.VY / 2 - 7);
                if (player_) {
                    Done(7, {down ? "Shoot1" : "wing"});
                } else {
                    // A monster asks for "wing" a second time. When the first sound was also
                    // "wing", the guard lets only one through.
                    Done(7, {down ? "Shoot1" : "wing", "wing"});
                }
                break;
            case 39:
                // The strike starts 5 ahead of the eye on the facing side, at body height. Its
                // damage is (AttackMod level / 2 + 1) times Attack, rounded half to even: level 1
                // with Attack 21 gives 31.5, which rounds to 32; level -2 gives 0; level 3 with 20
                // gives 50.
                Add(EyeX() + F * 5, BodyY(), 27, 0, 8, F == 1 ? 0 : 180, 0, 0,
                    std::nearbyint((c_.Status.Level[AttackMod] / 2.0 + 1) * c_.Attack), 1, 1, 0, 3, 0, 0, 0, 0, 20, 28);
                Done(5, {"sword"});
                break;
            case 40:
                // Starts 16 below the top of the body.
                Add(EyeX(), c_.Y + 16, 30, 0, 32, G, 0, 0, P, 1, 10, 0.5, 200, 1, 2, 0, 0, 16, 6);
                Done(10, {"Shoot1"});
                break;
            case 200:
            case 202:
            case 207: {
                // Kind 200 makes 15 harmful clouds and the other two make 18, followed by a push
                // along the aim.
                Clouds(kind_ == 200 ? 15 : 18, 7, true);
                const double push = kind_ == 200 ? 8 : 12;
                // Kind 202 keeps its full speed before the push; 200 and 207 halve it first.
                const bool half = kind_ != 202;
                a.VX = Limit((half ? a.VX / 2 : a.VX) + push * Cos(G));
                a.VY = Limit((half ? a.VY / 2 : a.VY) + push * Sin(G));
                a.OnGround = 0;
                Done(kind_ == 200 ? 5 : 4, {"fang"});
                break;
            }
            case 203:
                Add(EyeX(), EyeY(), 202, 3, 32, G, 0, 0, P, 0, 10, 1, 60, 1, 2, 0, 0, 4, 39);
                // The recoil is 15 instead of 8, and the hurt timer is set outright to 80.
                a.HurtTimer = 80;
                a.VX = Limit(a.VX - 15 * Cos(G));
                a.VY = Limit(a.VY - 15 * Sin(G));
                a.OnGround = 0;
                Done(7, {"laser"});
                break;
            case 205:
                Add(EyeX(), EyeY(), 107, 6, 16, G, 0, 0, P, 10, 10, 1, 20, 1, 2, 0, 0, 8, 5);
                a.VX = Limit(a.VX - 10 * Cos(G));
                a.VY = Limit(a.VY - 10 * Sin(G));
                a.OnGround = 0;
                Done(7, {"shoot1"});
                break;
            case 206:
                for (int i = 0; i < 3; ++i) {
                    // Three shots 25 degrees apart around 90 - 50 * facing: facing right gives 65,
                    // 40 and 15, facing left 165, 140 and 115.
                    Add(EyeX(), EyeY(), 9, 8, 32, std::fmod(90 - 50 * F - 25 * (i - 1), 360), 0, 0, P, 3, 10, 0.3, 120,
                        1, 2, 0, 0, 10, 6);
                }
                a.VY = -12;
                a.OnGround = 0;
                Done(7, {"wing", "shoot1"});
                break;
            case 208:
                Add(EyeX(), EyeY(), 116, 7, 16, G, 0, 0, P, 3, 3, 0, 50, 1, 2, 0, 0, 8, 22);
                Done(7, {"shoot1"});
                break;
            case 209:
                for (int i = 0; i < 6; ++i) {
                    // Six shots 60 degrees apart, starting at the aim.
                    Add(EyeX(), EyeY(), 116, 2, 16, Whole(60 * i + G), 0, 0, P, 5, 0, 0, 70, 0, 2, 0, 0, 8, 22);
                }
                Done(10, {"shoot1"});
                break;
            case 212:
                // Dropped straight down from the top of the body, at twice kind 24's block
                // half-size and shot size.
                Add(EyeX(), c_.Y, 112, 28, 64, 270, 0, 0, P, 6, 0, 0, 500, 1, 0, 0, 0, 20, 27);
                Done(10, {"fang"});
                break;
            case 213:
                Add(EyeX(), EyeY(), 119, 7, 16, G, 0, 0, P, 6, 6, 0, 120, 1, 2, 0, 0, 8, 23);
                Done(10, {"fang"});
                break;
            case 214:
                // The target heading 90 * (F + 1) + 180 is 360 facing right and 180 facing left.
                Add(EyeX(), EyeY(), 119, 5, 32, 270 - 40 * F, 1, 90 * (F + 1) + 180, P, -1, -1, 0, 105, 1, 2, 0, 0, 10,
                    24);
                JumpFloored(a.VY / 2 - 10);
                Done(8, {"wing"});
                break;
            // A kind with no case fails the test and leaves an expectation with no shots and no
            // draws.
            default: ADD_FAILURE() << "no model for kind " << kind_;
        }
        e_.draws = drawn_;
        return e_;
    }

private:
    // Pre-increments, so the first draw reads the entry after the index saved at construction.
    // Place and the tests write chosen draws at RandomIndex + 1 for this reason.
    double R() {
        ++drawn_;
        return g_.RandomTable[static_cast<size_t>(at_ + drawn_)];
    }
    // One table entry per tenth of a degree: aim 30.4 reads index 304.
    double Sin(double a) const { return g_.SinTable[static_cast<size_t>(std::nearbyint(a * 10))]; }
    double Cos(double a) const { return g_.CosTable[static_cast<size_t>(std::nearbyint(a * 10))]; }
    // Rounds in the current rounding mode, half to even by default, then wraps: 370.5 gives 370
    // and then 10. fmod keeps the sign of a negative input, so most callers add 360 first.
    static double Whole(double v) { return std::fmod(std::nearbyint(v), 360); }
    // Each velocity axis is kept within 12 either way.
    static double Limit(double v) { return std::clamp(v, -12.0, 12.0); }
    // The eye is centred across the body; EyeY uses the creature's own eye offset, and BodyY the
    // middle of its height.
    double EyeX() const { return c_.X + c_.Width / 2.0; }
    double EyeY() const { return c_.Y + c_.EyeOffsetY; }
    double BodyY() const { return c_.Y + c_.Height / 2.0; }

    // One shot as SpawnShot stores it, from its 20 values in call order.
    void Add(double cx, double cy, double behaviour, double blockHalf, double size, double heading, double turnStep,
             double target, double damage, double speed, double maxSpeed, double accel, double life, double frameDelay,
             double lastFrame, double drawMode, double facing, double hitHalf, double kind) {
        // The shot's state records its side: 1 for the player, 2 for a monster. Add is given the
        // centre, so a size-16 shot at the eye (408.25, 307) is stored at (400.25, 299).
        Shot s;
        s.State = player_ ? 1 : 2;
        s.X = cx - size / 2;
        s.Y = cy - size / 2;
        // Each value is cast to its field's type. Callers round first where a formula rounds, as
        // kinds 38 and 39 do with nearbyint.
        s.Behaviour = static_cast<Long>(behaviour);
        s.BlockHalf = static_cast<float>(blockHalf);
        s.Size = static_cast<Long>(size);
        s.Heading = static_cast<float>(heading);
        s.TurnStep = static_cast<float>(turnStep);
        s.TargetHeading = static_cast<float>(target);
        s.Damage = static_cast<Long>(damage);
        s.Speed = static_cast<float>(speed);
        s.MaxSpeed = static_cast<float>(maxSpeed);
        s.Accel = static_cast<float>(accel);
        s.Life = static_cast<Long>(life);
        s.FrameDelay = static_cast<Long>(frameDelay);
        s.LastFrame = static_cast<Long>(lastFrame);
        s.DrawMode = static_cast<Long>(drawMode);
        s.Facing = static_cast<Long>(facing);
        s.HitHalf = static_cast<float>(hitHalf);
        s.Kind = static_cast<Long>(kind);
        // Push order is the order the attack fills pool slots.
        e_.shots.push_back(s);
    }

    // i picks the side, with e -0.5 or 0.5. A claw starts 15 from the eye at the aim plus o, heads
    // h / 2 to that side and turns toward w / 2 on the other side. At aim 0 with h 12 and w 60,
    // the first claw sits at 45 with heading 6 and target 330, and the second sits at 315 with
    // heading 354 and target 30.
    void Claw(int i, double s, double life, double accel, double turn, double w, double h, double o) {
        const double e = i - 0.5;
        // b is already whole, so b * 10 indexes the tables without rounding; at 45 degrees the
        // offset is about 10.6 on each axis.
        const double b = std::fmod(std::nearbyint(c_.GazeAngle + o), 360);
        Add(EyeX() + 15 * g_.CosTable[static_cast<size_t>(b * 10)],
            EyeY() + 15 * g_.SinTable[static_cast<size_t>(b * 10)], 7, 2, 16, Whole(c_.GazeAngle - e * h + 360), turn,
            Whole(e * w + c_.GazeAngle + 360), c_.SpecialPower, s, 12, accel, life, 0, 0, 3, 0, 1, 8);
    }

    // Each cloud draws its spread, then its damage if harmful, then speed, maximum speed,
    // acceleration and life, in that order. Twelve harmful clouds therefore take 72 draws.
    void Clouds(int count, double kind, bool harmful) {
        for (int n = 0; n < count; ++n) {
            const double r1 = R();
            // Damage runs from 1 up to the power; the ternary skips the draw when the cloud is
            // harmless.
            const double damage = harmful ? std::floor(R() * c_.SpecialPower) + 1 : 0;
            const double speed = -1 - 11 * R();
            const double maxSpeed = -R();
            const double accel = R() + 0.2;
            const double life = std::floor(7 * R()) + 150;
            // Adding 345 sets the spread at 15 degrees either side of the aim, wrapped to whole
            // degrees.
            Add(EyeX(), EyeY(), 200, 1.4, 16, Whole(30 * r1 + c_.GazeAngle + 345), 0, 0, damage, speed, maxSpeed, accel,
                life, 100, 2, 0, 0, 5, kind);
        }
    }

    // limit: "before" or "after" the fall count, or "none".
    void DashAlong(double angle, double c, double d, const std::string& limit, bool third) {
        Creature& a = e_.after;
        // Rounds half to even: power 37 with c 7 and d 7 gives round(12.29) = 12.
        double k = std::nearbyint(c_.SpecialPower / c + d);
        // "before" caps k at 11 before the fall count gains and "after" caps it only for the
        // velocity. "none" leaves k uncapped, and Limit still clamps the speed.
        if (limit == "before") k = std::min(k, 11.0);
        // The fall count gains floor(k * sine of the angle); along aim 0 that is 0, straight down
        // it is k.
        a.FallFrames = static_cast<Long>(a.FallFrames + std::floor(k * Sin(angle)));
        if (limit == "after") k = std::min(k, 11.0);
        // With third set, only a third of the old speed is kept before k is added.
        a.VX = Limit((third ? a.VX / 3 : a.VX) + k * Cos(angle));
        a.VY = Limit((third ? a.VY / 3 : a.VY) + k * Sin(angle));
        a.OnGround = 0;
    }

    void Dive() {
        // Dashes straight down along 90, keeping a third of the old speed and capping k at 11 only
        // after the fall count. Power 0 gives k 6, a fall gain of 6 and VY -9 / 3 + 6 = 3. The
        // jump state is then reset.
        DashAlong(90, 10, 6, "after", true);
        e_.after.JumpRiseLeft = 0;
        e_.after.JumpImpulse = -12;
    }

    // Sets VY outright and leaves the ground, with no floor.
    void Jump(double vy) {
        e_.after.VY = vy;
        e_.after.OnGround = 0;
    }
    // Rises no faster than -12; slower rises and falls pass through unchanged.
    void JumpFloored(double vy) { Jump(std::max(vy, -12.0)); }

    // The phase comes from health: above three quarters is phase 1, above half is phase 2, and
    // anything else is phase 3, with both thresholds rounded half to even. For hpMax 10, 7.5
    // rounds to 8, so hp 9 is phase 1 and hp 8 is phase 2. For hpMax 2, 1.5 rounds to 2, so hp 2
    // is already phase 2.
    void Turret() {
        const double hpMax = c_.HpMax, hp = c_.Hp;
        const int phase = std::nearbyint(hpMax * 3 / 4) < hp ? 1 : std::nearbyint(hpMax / 2) < hp ? 2 : 3;
        // One draw picks the column: 0.5 gives floor(1.5) = 1, the middle one.
        const int t = static_cast<int>(std::floor(R() * 3));
        struct Row {
            double behaviour, kind, size, blockHalf, heading, damage, speed, accel, frameDelay, lastFrame;
        };
        // Rows are phases and columns are draw results. Every field of a chosen entry reaches Add
        // except TurnStep, TargetHeading, MaxSpeed, DrawMode and Facing, which are 0.
        const Row rows[3][3] = {
            {{16, 6, 32, 0, 90, 50, 0, 0.5, 1, 2},
             {17, 13, 32, 0, 90, 50, 0, 0.5, 1, 2},
             {18, 24, 32, 0, 90, 50, 0, 0.5, 1, 2}},
            {{112, 27, 64, 30, 270, 100, 10, 20, 0, 0},
             {19, 21, 32, 0, 90, 50, 0, 0.5, 1, 2},
             {20, 6, 32, 0, 90, 50, 0, 0.5, 1, 2}},
            {{21, 6, 32, 0, 90, 50, 0, 0.5, 1, 2},
             {23, 13, 32, 0, 90, 50, 0, 0.3, 1, 2},
             {24, 24, 32, 0, 90, 50, 0, 0.5, 1, 2}},
        };
        const Row& r = rows[phase - 1][t];
        // Life grows with the phase: 200, 210, 220.
        const double life = phase == 1 ? 200 : phase == 2 ? 210 : 220;
        Add(EyeX(), c_.Y + 16, r.behaviour, r.blockHalf, r.size, r.heading, 0, 0, r.damage, r.speed, 0, r.accel, life,
            r.frameDelay, r.lastFrame, 0, 0, 16, r.kind);
        // For the player the timer is 200; for a monster it is the shot's life.
        if (kind_ == 29) e_.after.HurtTimer = player_ ? 200 : static_cast<Long>(life);
    }

    // Every case ends here, so each kind sets the cooldown and spends SP exactly once.
    void Done(Long cooldown, std::vector<std::string> sounds) {
        e_.after.AttackCooldown = cooldown;
        // Worked in double, then stored as float: 100 - 10 gives 90.
        e_.after.Sp = static_cast<float>(c_.Sp - static_cast<double>(c_.SpCost));
        e_.sounds = std::move(sounds);
    }

    // Only the random, sine and cosine tables are read through this.
    const Form1& g_;
    // A copy, so the formulas read the attacker as it stood before the attack, even while e_.after
    // changes.
    const Creature c_;
    const bool player_;
    const Long kind_;
    // RandomIndex at construction; R reads at_ + drawn_ after counting.
    const Long at_;
    Long drawn_ = 0;
    Expected e_;
};

// The sound guard lets a name through unless it was the last one played.
std::vector<std::string> AsHeard(const std::vector<std::string>& asked) {
    // {"Shoot1", "wing", "wing"} is heard as {"Shoot1", "wing"}. Perform clears LastSoundName
    // first, so the first name of an attack is always heard.
    std::vector<std::string> heard;
    for (const std::string& n : asked) {
        if (heard.empty() || heard.back() != n) heard.push_back(n);
    }
    return heard;
}

// The creature's serialised record, so comparing two of them checks every stored field at once.
std::vector<uint8_t> Bytes(const Creature& c) {
    std::vector<uint8_t> out;
    AppendCreatureRecord(out, c);
    return out;
}

class AttackKindsTest : public PlayerTest {
protected:
    // The base fixture's setup runs first; the table is then refilled so the draws are known.
    void SetUp() override {
        PlayerTest::SetUp();
        // A scripted table: every draw differs and covers [0, 1).
        for (size_t i = 0; i < game->RandomTable.size(); ++i) {
            // fmod keeps every value in [0, 1).
            game->RandomTable[i] = std::fmod(0.05 + 0.6180339887498949 * static_cast<double>(i), 1.0);
        }
        // The first draw of an attack reads entry 18.
        game->RandomIndex = 17;
    }

    // Side 0 is the player; any other side uses monster slot 1.
    Creature& Attacker(Long side) { return side == 0 ? game->Player : game->Monsters[1]; }

    void Place(Long side, Long kind, const Pose& pose) {
        Creature& c = Attacker(side);
        // The player keeps any fields not set below from the fixture and earlier runs; a monster
        // is rebuilt from a default Creature.
        c = side == 0 ? game->Player : Creature{};
        c.Alive = 1;
        c.SpecialKind = kind;
        c.Sp = 100;
        c.SpCost = 10;
        c.SpecialPower = kPower;
        c.Attack = kAttack;
        c.Level = kLevel;
        c.Status.Level[AttackMod] = kAttackMod;
        c.X = kX;
        c.Y = kY;
        c.Width = kWidth;
        c.Height = kHeight;
        c.EyeOffsetY = kEyeOffsetY;
        c.Facing = pose.facing;
        c.GazeAngle = pose.gaze;
        c.VX = pose.vx;
        c.VY = pose.vy;
        c.Pad.X = pose.padX;
        c.Pad.Y = pose.padY;
        c.Hp = pose.hp;
        c.HpMax = pose.hpMax;
        c.FallFrames = pose.fallFrames;
        c.HurtTimer = pose.hurtTimer;
        // Starts on the ground with a jump state that Dive overwrites, so a changed value shows.
        c.OnGround = 1;
        c.JumpRiseLeft = 4;
        c.JumpImpulse = 3;
        c.AttackCooldown = 0;
        // Pose draws overwrite the table right after RandomIndex and stay there for later runs.
        // The model reads the table after Place, so both it and the game see the same values.
        if (!pose.draws.empty()) {
            size_t at = static_cast<size_t>(game->RandomIndex) + 1;
            for (double v : pose.draws) game->RandomTable[at++] = v;
        }
    }

    struct Outcome {
        std::vector<Shot> shots;
        std::vector<uint8_t> attacker;
        std::vector<std::string> sounds;
        Long draws;
    };

    // Returns only what this one attack changed: new shots, the attacker's record, the sounds and
    // the draw count.
    Outcome Perform(Long side) {
        std::vector<Shot>& pool = side == 0 ? game->PlayerShots : game->HostileShots;
        // A snapshot, so slots taken before the attack do not count as new.
        const std::vector<Shot> before = pool;
        const Long index = game->RandomIndex;
        // Clears the recorded audio events and the last sound name, so the sound guard starts
        // fresh and the list holds only this attack's sounds.
        hp->audio.events.clear();
        game->LastSoundName.clear();
        game->PerformAttack(side, 1);
        Outcome o;
        // A new shot is a slot that was free before and taken after, listed in slot order. The
        // loop indexes before by the pool's size, so the attack must not resize the pool.
        for (size_t i = 0; i < pool.size(); ++i) {
            if (before[i].State == 0 && pool[i].State != 0) o.shots.push_back(pool[i]);
        }
        o.attacker = Bytes(Attacker(side));
        o.sounds = SoundsPlayed();
        // The game's index has moved by the number of draws it took.
        o.draws = game->RandomIndex - index;
        return o;
    }

    // Every slot free again, with both pools at kShotPoolSize.
    void ClearPools() {
        game->PlayerShots.assign(kShotPoolSize, Shot{});
        game->HostileShots.assign(kShotPoolSize, Shot{});
    }
};

// 41 kinds for a monster; the player also gets 200 and 202 to 214, 55 in all.
std::vector<Long> KindsOf(Long side) {
    std::vector<Long> kinds;
    for (Long k = 1; k <= 41; ++k) kinds.push_back(k);
    if (side == 0) {
        kinds.push_back(200);
        for (Long k = 202; k <= 214; ++k) kinds.push_back(k);
    }
    return kinds;
}

// Every side, kind and pose is compared with the model: 41 kinds × 6 poses for the monster and 55
// × 6 for the player.
TEST_F(AttackKindsTest, EveryKindOnEverySideAsItsFormulasSay) {
    for (Long side : {0, 1}) {
        for (Long kind : KindsOf(side)) {
            for (const Pose& pose : Poses()) {
                SCOPED_TRACE(std::string(side == 0 ? "player" : "monster") + " kind " + std::to_string(kind) + ", " +
                             pose.name);
                ClearPools();
                Place(side, kind, pose);
                // Built before Perform, which changes the attacker and the random index.
                const Expected want = Model(*game, Attacker(side), side == 0, kind).Run();
                const Outcome got = Perform(side);

                // ASSERT stops here on a count mismatch, before the loop indexes past the shorter
                // list.
                ASSERT_EQ(got.shots.size(), want.shots.size());
                for (size_t i = 0; i < want.shots.size(); ++i) {
                    ExpectShotFields(got.shots[i], want.shots[i], "shot " + std::to_string(i));
                }
                const Creature& now = Attacker(side);
                // The field checks name the field that differs; the byte comparison below catches
                // any other change.
                EXPECT_EQ(now.VX, want.after.VX);
                EXPECT_EQ(now.VY, want.after.VY);
                EXPECT_EQ(now.OnGround, want.after.OnGround);
                EXPECT_EQ(now.FallFrames, want.after.FallFrames);
                EXPECT_EQ(now.HurtTimer, want.after.HurtTimer);
                EXPECT_EQ(now.JumpRiseLeft, want.after.JumpRiseLeft);
                EXPECT_EQ(now.JumpImpulse, want.after.JumpImpulse);
                EXPECT_EQ(now.AttackCooldown, want.after.AttackCooldown);
                EXPECT_EQ(now.Sp, want.after.Sp);
                EXPECT_EQ(got.attacker, Bytes(want.after)) << "nothing else of the attacker changes";
                EXPECT_EQ(got.sounds, AsHeard(want.sounds));
                EXPECT_EQ(got.draws, want.draws);
            }
        }
    }
}

// Same attack twice from the same start: once into an empty pool and once into a pool with every
// slot taken.
TEST_F(AttackKindsTest, AFullPoolLeavesTheAttackerSoundsAndDrawsAsAFreeOne) {
    for (Long side : {0, 1}) {
        for (Long kind : KindsOf(side)) {
            for (const Pose& pose : Poses()) {
                SCOPED_TRACE(std::string(side == 0 ? "player" : "monster") + " kind " + std::to_string(kind) + ", " +
                             pose.name);
                const Long start = game->RandomIndex;
                ClearPools();
                Place(side, kind, pose);
                const Outcome free = Perform(side);

                // Rewinds so the second attack reads the same draws.
                game->RandomIndex = start;
                std::vector<Shot>& pool = side == 0 ? game->PlayerShots : game->HostileShots;
                for (Shot& s : pool) {
                    s = Shot{};
                    s.State = 1;
                    // Behaviour 999 marks every slot, so any overwrite shows.
                    s.Behaviour = 999;
                }
                const std::vector<Shot> full = pool;
                // Resets the attacker that the first attack changed.
                Place(side, kind, pose);
                const Outcome crowded = Perform(side);

                EXPECT_TRUE(crowded.shots.empty());
                for (size_t i = 0; i < pool.size(); ++i) ASSERT_EQ(pool[i].Behaviour, full[i].Behaviour) << i;
                EXPECT_EQ(crowded.attacker, free.attacker);
                EXPECT_EQ(crowded.sounds, free.sounds);
                // The draws match, so an attack takes its draws whether or not a slot is found.
                EXPECT_EQ(crowded.draws, free.draws);
            }
        }
    }
}

// The worked examples the kinds come with, each checked by hand.
class AttackExamplesTest : public AttackKindsTest {
protected:
    // Attacks once from a fresh pool; returns the new shots.
    std::vector<Shot> Fire(Long side, Long kind, const Pose& pose, Long power = kPower) {
        ClearPools();
        Place(side, kind, pose);
        Attacker(side).SpecialPower = power;
        return Perform(side).shots;
    }
    // Full health and no fall or hurt count, so only facing, aim, speed and pad vary.
    static Pose Aim(Long facing, double gaze, double vx = 0, double vy = 0, Long padX = 0, Long padY = 0) {
        return {"", facing, gaze, vx, vy, padX, padY, 100, 100, 0, 0, {}};
    }
    static std::vector<float> Headings(const std::vector<Shot>& shots) {
        std::vector<float> h;
        h.reserve(shots.size());
        for (const Shot& s : shots) h.push_back(s.Heading);
        return h;
    }
};

TEST_F(AttackExamplesTest, SporeFanAtTheEndsOfItsDraws) {
    // Nine zero draws: each spore gets heading 190, speed 0.3 and life 110.
    NextDraws({0, 0, 0, 0, 0, 0, 0, 0, 0});
    std::vector<Shot> low = Fire(0, 1, Aim(1, 0));
    ASSERT_EQ(low.size(), 3u);
    for (const Shot& s : low) {
        EXPECT_EQ(s.Heading, 190);
        EXPECT_EQ(s.Speed, 0.3f);
        EXPECT_EQ(s.Life, 110);
    }
    // floor(0.999999 * 160) = 159 gives heading 349; speed stays just under 1.3 and life is
    // floor(29.99997) + 110 = 139.
    const double top = 0.999999;
    NextDraws({top, top, top, top, top, top, top, top, top});
    std::vector<Shot> high = Fire(0, 1, Aim(1, 0));
    ASSERT_EQ(high.size(), 3u);
    for (const Shot& s : high) {
        EXPECT_EQ(s.Heading, 349);
        EXPECT_LT(s.Speed, 1.3f);
        EXPECT_GT(s.Speed, 1.29f);
        EXPECT_EQ(s.Life, 139);
    }
}

TEST_F(AttackExamplesTest, HeadingsRoundToWholeDegreesHalvesToEven) {
    struct Case {
        Long kind;
        Long facing;
        double gaze;
        std::vector<float> headings;
    };
    // Kind 14 facing right climbs from 184 to 212 and facing left falls from 356 to 328. Kind 2
    // gives 360 unwrapped, and kind 39 turns only with the facing.
    const Case cases[] = {
        {6, 1, 358.3, {354, 358, 2}},
        {6, 1, 10.5, {6, 10, 14}},  // 370.5 rounds to 370
        {34, 1, 200.5, {20}},       // 380.5 rounds to 380
        {14, 1, 0, {184, 186, 189, 192, 194, 196, 199, 202, 204, 206, 209, 212}},
        {14, -1, 0, {356, 354, 351, 348, 346, 344, 341, 338, 336, 334, 331, 328}},
        {21, 1, 180.4, {180.4f}},
        {21, 1, 179.5, {179.5f}},
        {21, 1, 180.6, {151, 181, 211}},
        {21, 1, 0, {0}},
        {2, -1, 33, {180}},
        {2, 1, 33, {360}},
        {39, -1, 33, {180}},
        {39, 1, 33, {0}},
    };
    for (const Case& k : cases) {
        for (Long side : {0, 1}) {
            EXPECT_EQ(Headings(Fire(side, k.kind, Aim(k.facing, k.gaze))), k.headings)
                << "kind " << k.kind << " side " << side << " aim " << k.gaze;
        }
    }
}

TEST_F(AttackExamplesTest, ShotSpeedsAndDamages) {
    struct Case {
        const char* what;
        Long side;
        Long kind;
        Pose pose;
        Long power;
        Long attack;
        Long attackMod;
        float speed;
        Long damage;
    };
    // The fire speeds are -1 * -5 / 2.5 + 6.5 = 8.5 and -1 * 5 / 2.5 + 6.5 = 4.5; the feather's
    // down-held bolt is 37 * 2.5 = 92.5, rounded to 92.
    const Case cases[] = {
        {"fire running forward", 1, 2, Aim(-1, 0, -5), 37, 0, 0, 8.5f, 37},
        {"fire running backward", 1, 2, Aim(-1, 0, 5), 37, 0, 0, 4.5f, 37},
        {"a third of the power per fan slash", 0, 21, Aim(1, 45), 10, 0, 0, 7, 3},
        {"strike of a weakened attack", 0, 39, Aim(1, 0), 37, 20, -2, 1, 0},
        {"strike of a strengthened attack", 1, 39, Aim(1, 0), 37, 20, 3, 1, 50},
        {"strike rounds 31.5 to even", 0, 39, Aim(1, 0), 37, 21, 1, 1, 32},
        {"big feather: 2.5 times the power", 0, 38, Aim(1, 0, 0, 0, 0, 1), 37, 0, 0, 5, 92},
        {"a monster's rock by its level", 1, 24, Aim(1, 0), 5, 0, 0, 6, 100},
        {"the player's rock by its power", 0, 24, Aim(1, 0), 5, 0, 0, 6, 5},
    };
    for (const Case& k : cases) {
        ClearPools();
        Place(k.side, k.kind, k.pose);
        Creature& c = Attacker(k.side);
        c.SpecialPower = k.power;
        c.Attack = k.attack;
        c.Level = 3;
        c.Status.Level[AttackMod] = k.attackMod;
        const std::vector<Shot> shots = Perform(k.side).shots;
        ASSERT_FALSE(shots.empty()) << k.what;
        EXPECT_EQ(shots[0].Speed, k.speed) << k.what;
        EXPECT_EQ(shots[0].Damage, k.damage) << k.what;
    }
}

TEST_F(AttackExamplesTest, ClawsStartBesideTheAimAndSwingAcrossIt) {
    // A monster, facing right and aiming at 0.
    const std::vector<Shot> claws = Fire(1, 8, Aim(1, 0));
    ASSERT_EQ(claws.size(), 2u);
    // The claws' size is 16, so X + 8 and Y + 8 are their centres.
    const double eyeX = kX + kWidth / 2.0, eyeY = kY + kEyeOffsetY;
    EXPECT_NEAR(claws[0].X + 8, eyeX + 10.6, 0.01);
    EXPECT_NEAR(claws[0].Y + 8, eyeY + 10.6, 0.01);
    EXPECT_EQ(claws[0].Heading, 6);
    EXPECT_EQ(claws[0].TargetHeading, 330);
    EXPECT_NEAR(claws[1].X + 8, eyeX + 10.6, 0.01);
    EXPECT_NEAR(claws[1].Y + 8, eyeY - 10.6, 0.01);
    EXPECT_EQ(claws[1].Heading, 354);
    EXPECT_EQ(claws[1].TargetHeading, 30);

    // At aim 350 the targets are 350 - 30 = 320, and 350 + 30 + 360 = 740, which wraps to 20.
    const std::vector<Shot> turned = Fire(1, 8, Aim(1, 350));
    ASSERT_EQ(turned.size(), 2u);
    EXPECT_EQ(turned[0].TargetHeading, 320);
    EXPECT_EQ(turned[1].TargetHeading, 20);

    // The flurry: the first six from the first side, then the other six.
    const std::vector<Shot> flurry = Fire(0, 37, Aim(1, 0));
    ASSERT_EQ(flurry.size(), 12u);
    // At aim 0 the swing widths 60, 50 and 40 give targets 330, 335 and 340 on the first side;
    // heading offsets of 42 / 2 and 12 / 2 give 21 and 6.
    const float speeds[] = {4, 4, 6, 6, 8, 8, 4, 4, 6, 6, 8, 8};
    const float targets[] = {330, 330, 335, 335, 340, 340, 30, 30, 25, 25, 20, 20};
    const float headings[] = {21, 6, 21, 6, 21, 6, 339, 354, 339, 354, 339, 354};
    for (size_t n = 0; n < 12; ++n) {
        EXPECT_EQ(flurry[n].Speed, speeds[n]) << n;
        EXPECT_EQ(flurry[n].TargetHeading, targets[n]) << n;
        EXPECT_EQ(flurry[n].Heading, headings[n]) << n;
    }
}

TEST_F(AttackExamplesTest, JumpsDashesAndDives) {
    struct Case {
        const char* what;
        Long side;
        Long kind;
        Pose pose;
        Long power;
        double vx, vy;
        Long fallGain;
    };
    // Spore rain from rest gives -7. Rising at -9 it gives -16, floored to -12; the hop from -16
    // gives -13 with no floor.
    const Case cases[] = {
        {"spore rain standing", 1, 4, Aim(1, 0, 0, 0), 37, 0, -7, 0},
        {"spore rain hop falling fast", 1, 13, Aim(1, 0, 0, 10), 37, 0, 0, 0},
        {"spore rain rising, floored", 0, 4, Aim(1, 0, 0, -9), 37, 0, -12, 0},
        {"spore rain hop rising, no floor", 0, 13, Aim(1, 0, 0, -16), 37, 0, -13, 0},
        {"boost of the player, no limit", 0, 22, Aim(1, 0, 3, 0), 60, 12, 0, 0},
        {"boost of a monster, damped and limited", 1, 22, Aim(1, 0, 3, 0), 60, 1 + 11, 0, 0},
        {"dive while rising", 1, 23, Aim(1, 0, 0, -9, 0, 1), 0, 0, 3, 6},
        {"dive of the player", 0, 32, Aim(1, 0, 0, -9, 0, 1), 40, 0, -3 + 10, 10},
    };
    for (const Case& k : cases) {
        ClearPools();
        Place(k.side, k.kind, k.pose);
        Creature& c = Attacker(k.side);
        c.SpecialPower = k.power;
        // Zeroed, so the value after the attack is the gain alone.
        c.FallFrames = 0;
        Perform(k.side);
        // NEAR because the cosine comes from a table.
        EXPECT_NEAR(c.VX, k.vx, 1e-9) << k.what;
        EXPECT_EQ(c.VY, k.vy) << k.what;
        EXPECT_EQ(c.FallFrames, k.fallGain) << k.what;
        EXPECT_EQ(c.OnGround, 0) << k.what;
    }
}

TEST_F(AttackExamplesTest, DownHeldNeedsNoSidewaysInputOnlyForThePlayer) {
    struct Case {
        Long side;
        Long kind;
        Long padX;
        size_t shots;
        double vy;
    };
    // With padX nonzero, only the monster counts as down.
    const Case cases[] = {
        {0, 33, 1, 0, -8},                                           // down and right: the plain jump
        {0, 33, 0, 1, -3},                                           // down alone: the rock
        {1, 33, 1, 1, -3},                                           // a monster only looks down
        {0, 41, -1, 0, -12}, {1, 41, -1, 1, -3}, {0, 38, 1, 3, -7},  // the feathers
        {1, 38, 1, 1, -7},                                           // the big bolt
    };
    for (const Case& k : cases) {
        // The pad holds down in every case; only padX changes.
        const std::vector<Shot> shots = Fire(k.side, k.kind, Aim(1, 0, 0, 0, k.padX, 1));
        EXPECT_EQ(shots.size(), k.shots) << k.side << " " << k.kind;
        EXPECT_EQ(Attacker(k.side).VY, k.vy) << k.side << " " << k.kind;
    }
}

TEST_F(AttackExamplesTest, AHurtHopKicksABallOnlyBelowHalfHealth) {
    struct Case {
        Long hp;
        std::vector<double> draws;
        Long drawn;
        size_t balls;
    };
    // Draws of 0.15 floor to 1, which is not 0, so no ball. 0.09 floors to 0, and the next two
    // draws make a ball at 180 with speed 1.
    const Case cases[] = {
        {50, {0.05, 0.5, 0.5}, 0, 0},  // exactly half: nothing drawn
        {49, {0.15, 0.5, 0.5}, 1, 0},  // one time in ten only
        {49, {0.09, 0.5, 0.75}, 3, 1},
    };
    for (const Case& k : cases) {
        ClearPools();
        Place(1, 23, Aim(-1, 0));
        Attacker(1).Hp = k.hp;
        // Writes the draws at the entries the attack reads first.
        size_t at = static_cast<size_t>(game->RandomIndex) + 1;
        for (double v : k.draws) game->RandomTable[at++] = v;
        const Outcome o = Perform(1);
        EXPECT_EQ(o.draws, k.drawn) << k.hp;
        ASSERT_EQ(o.shots.size(), k.balls);
        if (k.balls == 1) {
            EXPECT_EQ(o.shots[0].Heading, 180);
            EXPECT_EQ(o.shots[0].Speed, 1);
            EXPECT_EQ(o.shots[0].Facing, -1);
            // The body middle, 312.5, minus half of the size-16 ball.
            EXPECT_EQ(o.shots[0].Y, kY + kHeight / 2.0 - 8);
        }
    }
}

TEST_F(AttackExamplesTest, TurretPhasesByHealthLeft) {
    struct Case {
        Long hpMax;
        Long hp;
        Long phase;
    };
    const Case cases[] = {
        {100, 100, 1}, {100, 76, 1}, {100, 75, 2}, {100, 51, 2}, {100, 50, 3}, {100, 1, 3},
        {10, 9, 1},    {10, 8, 2},   {10, 6, 2},   {10, 5, 3},   {2, 2, 2},    {2, 1, 3},
    };
    // With the draw 0.5 the middle object of the phase: aimed turret, dart
    // turret, burst turret.
    const Long behaviours[] = {17, 19, 23};
    for (Long kind : {29, 35}) {
        for (Long side : {0, 1}) {
            for (const Case& k : cases) {
                ClearPools();
                Place(side, kind, Aim(1, 0));
                Creature& c = Attacker(side);
                c.HpMax = k.hpMax;
                c.Hp = k.hp;
                // Preset to 500, so kind 35 is shown to leave it alone.
                c.HurtTimer = 500;
                NextDraws({0.5});
                const Outcome o = Perform(side);
                SCOPED_TRACE("kind " + std::to_string(kind) + " side " + std::to_string(side) + " hp " +
                             std::to_string(k.hp) + " of " + std::to_string(k.hpMax));
                EXPECT_EQ(o.draws, 1);
                ASSERT_EQ(o.shots.size(), 1u);
                EXPECT_EQ(o.shots[0].Behaviour, behaviours[k.phase - 1]);
                EXPECT_EQ(o.shots[0].Life, 190 + 10 * k.phase);
                // Kind 29 on a monster takes the shot's life: 200, 210 or 220.
                const Long hurt = kind == 35 ? 500 : side == 0 ? 200 : 190 + 10 * k.phase;
                EXPECT_EQ(c.HurtTimer, hurt);
                EXPECT_EQ(o.sounds, std::vector<std::string>{"Shoot1"});
            }
        }
    }
}

TEST_F(AttackExamplesTest, ADroppedBombIsSilent) {
    ClearPools();
    Place(0, 28, Aim(1, 0));
    const Outcome o = Perform(0);
    EXPECT_EQ(o.shots.size(), 1u);
    EXPECT_TRUE(o.sounds.empty());
    // 100 minus the SP cost of 10.
    EXPECT_EQ(game->Player.Sp, 90);
    EXPECT_EQ(game->Player.AttackCooldown, 10);
}

TEST_F(AttackExamplesTest, BarragesDrawSevenPerSpore) {
    // 13 × 7 = 91 and 20 × 7 = 140.
    for (const auto& [kind, draws] : {std::pair<Long, Long>{7, 91}, {30, 140}}) {
        ClearPools();
        Place(1, kind, Aim(1, 0));
        EXPECT_EQ(Perform(1).draws, draws) << kind;
    }
}

}  // namespace
}  // namespace vemi::testing
