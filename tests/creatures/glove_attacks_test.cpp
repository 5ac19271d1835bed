// The gloves' own attacks as the worn gloves grant them: the dashes, the
// cold dash, the rock hop and the laser with the frozen input that follows.
#include <gtest/gtest.h>

#include "tests/creatures/player_fixture.h"

namespace vemi::testing {
namespace {

class GloveAttackTest : public PlayerTest {
protected:
    // Wears gloves code as species species and fills the skill points.
    void WearGloves(Long code, Long species = 1) {
        Creature& p = game->Player;
        p.SpeciesId = species;
        // Wearing the gloves sets SpecialKind, and the Sp values that follow keep every attack
        // from running short of points.
        Wear(code, 0);
        p.SpMax = 1000;
        p.Sp = 1000;
        p.SpCost = 10;
    }
    // Returns the active shots in pool order, so index 0 is the lowest slot used.
    std::vector<const Shot*> NewShots() const {
        std::vector<const Shot*> shots;
        for (const Shot& s : game->PlayerShots) {
            if (s.State > 0) shots.push_back(&s);
        }
        return shots;
    }
    long Count(Long behaviour) const {
        long n = 0;
        for (const Shot& s : game->PlayerShots) n += s.State > 0 && s.Behaviour == behaviour ? 1 : 0;
        return n;
    }
};

TEST_F(GloveAttackTest, BurstDashesAimingUpAndRight) {
    struct Case {
        Long gloves;
        Long kind;
        double gaze;
        double vx, vy;
        double vxAfter, vyAfter;
        long clouds;
        Long cooldown;
    };
    // Gaze 270 dashes up: 305 and 325 keep half of the downward 4 and 319 keeps all of it, before
    // a push of 8 or 12 upward. Gaze 0 dashes right, where 319's 9 + 12 = 21 is limited to 12.
    const Case cases[] = {
        {305, 200, 270, 0, 4, 0, 2 - 8, 15, 5},                                      // half the velocity kept
        {319, 202, 270, 0, 4, 0, 4 - 12, 18, 4},                                     // all of it kept
        {325, 207, 270, 0, 4, 0, 2 - 12, 18, 4}, {319, 202, 0, 9, 0, 12, 0, 18, 4},  // 21, limited
        {305, 200, 0, 7, 0, 3.5 + 8, 0, 15, 5},
    };
    for (const Case& k : cases) {
        Reset();
        WearGloves(k.gloves);
        Creature& p = game->Player;
        ASSERT_EQ(p.SpecialKind, k.kind);
        p.GazeAngle = k.gaze;
        p.VX = k.vx;
        p.VY = k.vy;
        p.OnGround = 1;
        // Each cloud uses six draws, so the index step checks the cloud count a second way.
        const Long index = game->RandomIndex;
        game->PerformAttack(0, 0);
        EXPECT_NEAR(p.VX, k.vxAfter, 1e-9) << k.kind;
        EXPECT_NEAR(p.VY, k.vyAfter, 1e-9) << k.kind;
        EXPECT_EQ(p.OnGround, 0);
        EXPECT_EQ(p.AttackCooldown, k.cooldown);
        EXPECT_EQ(Count(200), k.clouds);
        EXPECT_EQ(game->RandomIndex - index, 6 * k.clouds) << "six draws a cloud";
        EXPECT_EQ(SoundsPlayed(), std::vector<std::string>{"fang"});
    }
}

TEST_F(GloveAttackTest, ColdDashLeavesHarmlessCloudsThenTheHeatShot) {
    WearGloves(327, 36);
    Creature& p = game->Player;
    ASSERT_EQ(p.SpecialKind, 210);
    p.SpecialPower = 30;
    p.GazeAngle = 90;
    p.VX = 0;
    p.VY = 3;
    p.FallFrames = 0;
    NextDraws({0.5, 0.5, 0.25, 0.5, 0.999});
    const Long index = game->RandomIndex;
    game->PerformAttack(0, 0);

    EXPECT_EQ(game->RandomIndex, index + 60) << "twelve clouds of five draws";
    // k = round(30/5 + 7) = 13 counts toward the fall; 11 pushes.
    EXPECT_EQ(p.FallFrames, 13);
    EXPECT_EQ(p.VY, 12);
    EXPECT_EQ(p.AttackCooldown, 5);
    EXPECT_EQ(SoundsPlayed(), std::vector<std::string>{"fang"});

    const std::vector<const Shot*> shots = NewShots();
    ASSERT_EQ(shots.size(), 13u);
    const Shot& cloud = *shots[0];
    EXPECT_EQ(cloud.Behaviour, 200);
    EXPECT_EQ(cloud.Heading, 90);  // round(15 + 90 + 345) mod 360
    EXPECT_EQ(cloud.Damage, 0);
    EXPECT_EQ(cloud.Speed, -6.5f);
    EXPECT_EQ(cloud.MaxSpeed, -0.25f);
    EXPECT_EQ(cloud.Accel, 0.7f);
    EXPECT_EQ(cloud.Life, 156);
    EXPECT_EQ(cloud.Kind, 12);
    // All twelve clouds are harmless; only the thirteenth shot, the heat shot, carries damage,
    // equal to SpecialPower 30.
    for (size_t i = 0; i < 12; ++i) EXPECT_EQ(shots[i]->Damage, 0) << i;

    const Shot& heat = *shots[12];
    EXPECT_EQ(heat.Behaviour, 107);
    EXPECT_EQ(heat.Size, 32);
    EXPECT_EQ(heat.BlockHalf, 14);
    EXPECT_EQ(heat.Heading, 90);
    EXPECT_EQ(heat.Damage, 30);
    EXPECT_EQ(heat.Speed, 10);
    EXPECT_EQ(heat.MaxSpeed, 10);
    EXPECT_EQ(heat.Accel, 0.4f);
    EXPECT_EQ(heat.Life, 70);
    EXPECT_EQ(heat.FrameDelay, 1);
    EXPECT_EQ(heat.LastFrame, 2);
    EXPECT_EQ(heat.HitHalf, 14);
    EXPECT_EQ(heat.Kind, 13);
    // The heat shot is centred on the eye: half the 16 px width across, less half its 32 px size.
    EXPECT_EQ(heat.X, p.X + 8 - 16);
    EXPECT_EQ(heat.Y, p.Y + p.EyeOffsetY - 16);
}

TEST_F(GloveAttackTest, RockHopDropsItsRockOnlyWithDownAlone) {
    struct Case {
        Long padX, padY;
        long rocks;
        double vy;
    };
    // Only straight down (pad 0, 1) drops the rock and cuts the hop short: half of VY 4 kept,
    // minus 3, gives -1. Diagonals, neutral and up give the full 2 - 10 = -8.
    const Case cases[] = {
        {0, 1, 1, 2 - 3}, {1, 1, 0, 2 - 10}, {-1, 1, 0, 2 - 10}, {0, 0, 0, 2 - 10}, {0, -1, 0, 2 - 10},
    };
    for (const Case& k : cases) {
        Reset();
        WearGloves(324, 49);
        Creature& p = game->Player;
        ASSERT_EQ(p.SpecialKind, 211);
        p.Pad.X = k.padX;
        p.Pad.Y = k.padY;
        p.VY = 4;
        game->PerformAttack(0, 0);
        EXPECT_EQ(p.VY, k.vy) << k.padX << " " << k.padY;
        EXPECT_EQ(p.AttackCooldown, 4);
        EXPECT_EQ(SoundsPlayed(), std::vector<std::string>{"wing"});
        ASSERT_EQ(Count(112), k.rocks);
        if (k.rocks == 1) {
            const Shot& rock = *NewShots()[0];
            EXPECT_EQ(rock.X, p.X + 8 - 16);  // on the top edge
            EXPECT_EQ(rock.Y, p.Y - 16);
            EXPECT_EQ(rock.Size, 32);
            EXPECT_EQ(rock.Heading, 270);
            EXPECT_EQ(rock.Speed, 0);
            EXPECT_EQ(rock.Life, 500);
            EXPECT_EQ(rock.Kind, 14);
        }
    }
}

// The laser and the turret barrage leave the player untouchable; until the
// hurt timer is down to 20 the input is frozen too, unless clothes 414 clear
// the timer every frame. Pressing the attack button every frame shows when
// the next attack comes.
TEST_F(GloveAttackTest, NextAttackAfterTheLaserAndTheBarrage) {
    struct Case {
        const char* what;
        Long kind;
        bool clothes414;
        Long hurt;
        Long behaviour;
        int nextFrame;
    };
    // The laser sets HurtTimer to 80, so input stays frozen for 60 frames and the next attack
    // comes on frame 61; the barrage's 200 gives 181. With clothes 414 the timer is cleared, so
    // the attack cooldown alone decides, at frame 7 or 10.
    const Case cases[] = {
        {"laser", 203, false, 80, 202, 61},
        {"laser in clothes 414", 203, true, 80, 202, 7},
        {"barrage", 29, false, 200, 0, 181},
        {"barrage in clothes 414", 29, true, 200, 0, 10},
    };
    for (const Case& k : cases) {
        Reset();
        StandOnFloor();
        WearGloves(320);
        if (k.clothes414) Wear(414, 0, 1);
        Creature& p = game->Player;
        p.SpecialKind = k.kind;
        p.SpMax = 1000;
        p.Sp = 1000;
        p.SpCost = 1;
        p.HpMax = 100;
        p.Hp = 100;
        p.GazeAngle = 0;
        // Counts every active shot, because the barrage's shots aren't checked by behaviour.
        const auto attacks = [&] {
            long n = 0;
            for (const Shot& s : game->PlayerShots) n += s.State > 0 ? 1 : 0;
            return n;
        };
        SetPad({DecideAttack});
        game->UpdatePlayer();
        ASSERT_EQ(attacks(), 1) << k.what;
        EXPECT_EQ(p.HurtTimer, k.hurt) << k.what;
        if (k.behaviour != 0) {
            EXPECT_EQ(Count(k.behaviour), 1);
        }
        int next = -1;
        // The loop stops at the first frame with a second shot, or after 250 frames with next left
        // at -1.
        for (int frame = 1; frame <= 250 && next < 0; ++frame) {
            SetPad({DecideAttack});  // a fresh press every frame
            game->UpdatePlayer();
            if (attacks() > 1) next = frame;
        }
        EXPECT_EQ(next, k.nextFrame) << k.what;
    }
}

}  // namespace
}  // namespace vemi::testing
