// The rows of the attack table: per kind its shots, self-move, cooldown and
// sounds. A kind is one row (or one row per side or "down held" form where
// they differ), with a small shot routine when its shots are not one plain
// shot. Kinds without a row do nothing when performed.
#include "creatures/attack_row.h"
#include "shell/form1.h"
#include "shots/shot_kinds.h"

namespace vemi {

namespace {

double EyeX(const Creature& c) { return c.X + c.Width / 2.0; }

// Three piercing bolts fanned downward on the facing side.
void FlapBolts(Form1& game, const AttackCall& a) {
    const Creature& c = *a.creature;
    for (Long i = 0; i < 3; ++i) {
        const double heading = Mod(90 - a.facing * 40 - 20 * i + 20, 360);
        game.SpawnShot({.side = a.side, .centreX = EyeX(c), .centreY = c.Y + c.EyeOffsetY,
                        .behaviour = kShotPiercingBolt, .blockHalf = 4, .size = 16, .heading = heading,
                        .damage = c.SpecialPower, .speed = -1, .maxSpeed = 5, .accel = 0.3f, .life = 50,
                        .frameDelay = 1, .lastFrame = 2, .hitHalf = 5, .kind = 5});
    }
}

// Twelve smoke clouds within 15 degrees of the aim, flying backward.
void BlastDashClouds(Form1& game, const AttackCall& a) {
    const Creature& c = *a.creature;
    for (int n = 0; n < 12; ++n) {
        const double r1 = game.NextRandom();
        const double r2 = game.NextRandom();
        const double r3 = game.NextRandom();
        const double r4 = game.NextRandom();
        const double r5 = game.NextRandom();
        const double r6 = game.NextRandom();
        const double heading = Mod(ToLong(r1 * 30 + a.gaze + 345), 360);
        const Long damage = FloorToLong(r2 * c.SpecialPower) + 1;
        const Long life = FloorToLong(r6 * 7) + 150;
        game.SpawnShot({.side = a.side, .centreX = EyeX(c), .centreY = c.Y + c.EyeOffsetY,
                        .behaviour = kShotBlastCloud, .blockHalf = 1.4f, .size = 16, .heading = heading,
                        .damage = damage, .speed = ToSingle(-1 - r3 * 11), .maxSpeed = ToSingle(-r4),
                        .accel = ToSingle(r5 + 0.2), .life = life, .frameDelay = 100, .lastFrame = 2, .hitHalf = 5,
                        .kind = 12});
    }
}

// clang-format off
const AttackShot kRecoilBolt{.behaviour = kShotBolt, .blockHalf = 3, .size = 8, .headingIsGaze = true, .speed = 4,
                             .maxSpeed = 9, .accel = 1, .life = 50, .frameDelay = 1, .lastFrame = 2, .hitHalf = 4,
                             .kind = 11};

const AttackShot kRingOrbShot{.behaviour = kShotRingOrb, .blockHalf = 0, .size = 32, .headingIsGaze = true,
                              .speed = 1, .maxSpeed = 10, .accel = 0.5f, .life = 200, .frameDelay = 1, .lastFrame = 2,
                              .hitHalf = 16, .kind = 6, .origin = ShotOrigin::OneCellDown};

const AttackRow kRows[] = {
    {.kind = 10, .cooldown = 7, .shots = FlapBolts, .move = {.type = SelfMove::SetVY, .amount = -12},
     .sounds = {"wing", "shoot1"}},
    {.kind = 15, .cooldown = 7, .shot = &kRecoilBolt, .move = {.type = SelfMove::Impulse, .amount = -8},
     .sounds = {"shoot1"}},
    // A monster limits the dash strength before it counts toward the fall, the player after.
    {.kind = 16, .side = AttackSide::Monster, .cooldown = 15, .shots = BlastDashClouds,
     .move = {.type = SelfMove::Dash, .amount = 7, .offset = 7, .limit = DashLimit::BeforeFallFrames},
     .sounds = {"fang"}},
    {.kind = 16, .side = AttackSide::Player, .cooldown = 15, .shots = BlastDashClouds,
     .move = {.type = SelfMove::Dash, .amount = 7, .offset = 7, .limit = DashLimit::AfterFallFrames},
     .sounds = {"fang"}},
    {.kind = 40, .cooldown = 10, .shot = &kRingOrbShot, .sounds = {"Shoot1"}},
};
// clang-format on

}  // namespace

std::span<const AttackRow> AttackRows() { return kRows; }

}  // namespace vemi
