// The rows of the attack table: per kind its shots, self-move, cooldown and
// sounds. A kind is one row (or one row per side or "down held" form where
// they differ), with a small shot routine when its shots are not one plain
// shot. Kinds without a row do nothing when performed.
#include <array>

#include "creatures/attack_row.h"
#include "shell/form1.h"
#include "shots/shot_kinds.h"

namespace vemi {

namespace {

// Shots spawn from this point: the horizontal centre of the creature's box, at EyeOffsetY below
// its top edge.
double EyeX(const Creature& c) { return c.X + c.Width / 2.0; }
double EyeY(const Creature& c) { return c.Y + c.EyeOffsetY; }

// A volley whose every shot draws r1, r2, r3 in turn: heading
// Int(r1 x headingSpread) + headingBase, speed r2 x speedScale + speedBase,
// life Int(r3 x lifeSpread) + lifeBase.
struct Volley {
    // How many shots the volley spawns; each shot takes three draws, so one call uses 3 x count
    // draws from the game's random stream.
    int count;
    Long behaviour;
    // Passed through as the shot's blockHalf, unchanged for every shot of the volley.
    Single blockHalf;
    // With r1 below 1, the heading runs from headingBase up to headingBase + headingSpread - 1;
    // kSporeFan gives 190 to 349.
    double headingSpread, headingBase;
    double speedScale, speedBase;
    double lifeSpread;
    // Added to Int(r3 x lifeSpread); kExhaust's 5 and 3 give lives 3 to 7.
    Long lifeBase;
    Long kind;
};

// The volley is a template argument bound to a constexpr table, so each table becomes its own
// routine taking only the game and the call, like the hand-written shot routines below.
template <const Volley& V>
void RandomVolley(Form1& game, const AttackCall& a) {
    const Creature& c = *a.creature;
    for (int n = 0; n < V.count; ++n) {
        // The three draws are taken in this fixed order before the spawn. Reordering them feeds
        // different values to heading, speed and life.
        const double r1 = game.NextRandom();
        const double r2 = game.NextRandom();
        const double r3 = game.NextRandom();
        // Size 8 and hitHalf 3 are the same for every volley. Damage is the creature's
        // SpecialPower, not its Attack.
        game.SpawnShot({.side = a.side,
                        .centreX = EyeX(c),
                        .centreY = EyeY(c),
                        .behaviour = V.behaviour,
                        .blockHalf = V.blockHalf,
                        .size = 8,
                        .heading = IntFloor(r1 * V.headingSpread) + V.headingBase,
                        .damage = c.SpecialPower,
                        .speed = ToSingle(r2 * V.speedScale + V.speedBase),
                        .life = FloorToLong(r3 * V.lifeSpread) + V.lifeBase,
                        .hitHalf = 3,
                        .kind = V.kind});
    }
}

// Upward fans (headings 190..349) and downward rains (50..129).
constexpr Volley kSporeFan{3, kShotSpore, 0.8f, 160, 190, 1, 0.3, 30, 110, 1};
// Headings 50 to 129, speed 0.3 to 2.3 and life 170 to 199. The upward fan above lives 110 to 139,
// with speed 0.3 to 1.3.
constexpr Volley kSporeRain{3, kShotSpore, 0.8f, 80, 50, 2, 0.3, 30, 170, 1};
// Five floating spores with a slightly larger blockHalf, slow at 0.2 to 0.5, each living 170 to
// 199.
constexpr Volley kWideSporeFan{5, kShotFloatSpore, 1.1f, 160, 190, 0.3, 0.2, 30, 170, 1};
// Identical to kSporeRain except lifeBase, so these spores live 120 to 149.
constexpr Volley kSporeRainHop{3, kShotSpore, 0.8f, 80, 50, 2, 0.3, 30, 120, 1};
// Particles rather than spores, kind 16, living only 3 to 7.
constexpr Volley kExhaust{3, kShotParticle, 2.4f, 80, 50, 2, 0.3, 5, 3, 16};

// Three spores at the aim - 4, the aim and the aim + 4, each life drawn.
struct Triple {
    // The speed is fixed per table; only the life is drawn.
    Single speed;
    Long kind;
};

// Each shot takes one draw, for its life of 150 to 179. For i = 0, 1 and 2, the term 4 x i - 4
// gives -4, 0 and +4. The +360 keeps the sum above zero for any gaze down to -356 before
// WholeDegrees.
template <const Triple& T>
void AimedTriple(Form1& game, const AttackCall& a) {
    const Creature& c = *a.creature;
    for (Long i = 0; i < 3; ++i) {
        const double r1 = game.NextRandom();
        game.SpawnShot({.side = a.side,
                        .centreX = EyeX(c),
                        .centreY = EyeY(c),
                        .behaviour = kShotSpore,
                        .blockHalf = 0.9f,
                        .size = 8,
                        .heading = static_cast<double>(WholeDegrees(4 * i - 4 + a.gaze + 360)),
                        .damage = c.SpecialPower,
                        .speed = T.speed,
                        .life = FloorToLong(r1 * 30) + 150,
                        .hitHalf = 3,
                        .kind = T.kind});
    }
}

// Kind 4, used by attack kind 6.
constexpr Triple kSporeTriple{3.5f, 4};
// Slightly faster, kind 1, used by attack kind 36.
constexpr Triple kSporeTripleFast{4, 1};
constexpr Triple kPoisonTriple{3.5f, 38};  // poisons on every hit

// Spores scattered up to 15 pixels around the eye and within 40 degrees of
// the aim, each steering back toward it.
struct Barrage {
    // Number of spores spawned. Each takes seven draws, so kSporeSpray uses 140 per call.
    int count;
    Long behaviour;
    // Each spore's life is lifeBase plus 0 to 29.
    Long lifeBase;
};

// Draws r1 to r7 per spore in a fixed order. r1 and r2 offset the position by -15 to +15. r3 gives
// blockHalf 0.1 to 3.1. r4 gives a heading of gaze - 40 to gaze + 40. r5 gives turnStep 2 to 4. r6
// gives speed 1.2 to 7.2. r7 gives the life. The target heading is the raw gaze and is not passed
// through WholeDegrees. Every spore is kind 1, whichever table is used.
template <const Barrage& B>
void SporeBarrage(Form1& game, const AttackCall& a) {
    const Creature& c = *a.creature;
    for (int n = 0; n < B.count; ++n) {
        const double r1 = game.NextRandom();
        const double r2 = game.NextRandom();
        const double r3 = game.NextRandom();
        const double r4 = game.NextRandom();
        const double r5 = game.NextRandom();
        const double r6 = game.NextRandom();
        const double r7 = game.NextRandom();
        game.SpawnShot({.side = a.side,
                        .centreX = EyeX(c) + r1 * 30 - 15,
                        .centreY = EyeY(c) + r2 * 30 - 15,
                        .behaviour = B.behaviour,
                        .blockHalf = ToSingle(r3 * 3 + 0.1),
                        .size = 8,
                        .heading = static_cast<double>(WholeDegrees(r4 * 80 + a.gaze - 40 + 360)),
                        .turnStep = ToSingle(r5 * 2 + 2),
                        .targetHeading = ToSingle(a.gaze),
                        .damage = c.SpecialPower,
                        .speed = ToSingle(r6 * 6 + 1.2),
                        .life = FloorToLong(r7 * 30) + B.lifeBase,
                        .hitHalf = 3,
                        .kind = 1});
    }
}

// Thirteen heavy spores living 400 to 429.
constexpr Barrage kHeavyBarrage{13, kShotHeavySpore, 400};
// Twenty plain spores living 250 to 279.
constexpr Barrage kSporeSpray{20, kShotSpore, 250};

// Smoke clouds within 15 degrees of the aim, flying backward. Harmful ones
// draw r1 .. r6 and hit for Int(r2 x SpecialPower) + 1; harmless ones draw
// r1 .. r5 and hit for 0.
template <int Count, Long Kind, bool Harmful>
void SmokeClouds(Form1& game, const AttackCall& a) {
    const Creature& c = *a.creature;
    for (int n = 0; n < Count; ++n) {
        const double forHeading = game.NextRandom();
        Long damage = 0;
        if constexpr (Harmful) {
            const double forDamage = game.NextRandom();
            // At least 1; for example, SpecialPower 10 and a draw of 0.55 give Int(5.5) + 1 = 6.
            damage = FloorToLong(forDamage * c.SpecialPower) + 1;
        }
        // Speed -1 to -12, maxSpeed 0 to -1, accel 0.2 to 1.2 and life 150 to 156. The 345 offset
        // plus up to 30 centres the heading on the gaze at ±15.
        const double forSpeed = game.NextRandom();
        const double forMaxSpeed = game.NextRandom();
        const double forAccel = game.NextRandom();
        const double forLife = game.NextRandom();
        game.SpawnShot({.side = a.side,
                        .centreX = EyeX(c),
                        .centreY = EyeY(c),
                        .behaviour = kShotBlastCloud,
                        .blockHalf = 1.4f,
                        .size = 16,
                        .heading = static_cast<double>(WholeDegrees(forHeading * 30 + a.gaze + 345)),
                        .damage = damage,
                        .speed = ToSingle(-1 - forSpeed * 11),
                        .maxSpeed = ToSingle(-forMaxSpeed),
                        .accel = ToSingle(forAccel + 0.2),
                        .life = FloorToLong(forLife * 7) + 150,
                        .frameDelay = 100,
                        .lastFrame = 2,
                        .hitHalf = 5,
                        .kind = Kind});
    }
}

// Three piercing bolts fanned downward on the facing side.
void FlapBolts(Form1& game, const AttackCall& a) {
    const Creature& c = *a.creature;
    for (Long i = 0; i < 3; ++i) {
        // With facing 1, the three headings are 70, 50 and 30; with facing -1, they are 150, 130
        // and 110. The speed starts at -1 and rises by 0.3 toward 5.
        const double heading = Mod(90 - a.facing * 40 - 20 * i + 20, 360);
        game.SpawnShot({.side = a.side,
                        .centreX = EyeX(c),
                        .centreY = EyeY(c),
                        .behaviour = kShotPiercingBolt,
                        .blockHalf = 4,
                        .size = 16,
                        .heading = heading,
                        .damage = c.SpecialPower,
                        .speed = -1,
                        .maxSpeed = 5,
                        .accel = 0.3f,
                        .life = 50,
                        .frameDelay = 1,
                        .lastFrame = 2,
                        .hitHalf = 5,
                        .kind = 5});
    }
}

// The gloves' larger flap: three big piercing bolts, further down.
void HeatFlapBolts(Form1& game, const AttackCall& a) {
    const Creature& c = *a.creature;
    for (Long i = 0; i < 3; ++i) {
        // The bolts are spread 25 degrees apart around 90 - 50 x facing. Facing 1 gives 65, 40 and
        // 15; facing -1 gives 165, 140 and 115.
        const double heading = Mod(90 - 50 * a.facing - 25 * (i - 1), 360);
        game.SpawnShot({.side = a.side,
                        .centreX = EyeX(c),
                        .centreY = EyeY(c),
                        .behaviour = kShotPiercingBolt,
                        .blockHalf = 8,
                        .size = 32,
                        .heading = heading,
                        .damage = c.SpecialPower,
                        .speed = 3,
                        .maxSpeed = 10,
                        .accel = 0.3f,
                        .life = 120,
                        .frameDelay = 1,
                        .lastFrame = 2,
                        .hitHalf = 10,
                        .kind = 6});
    }
}

// A fire ball along the facing, faster when running forward.
void FireBreath(Form1& game, const AttackCall& a) {
    // The heading is 360 for facing 1 and 180 for facing -1. Speed adds facing x VX / 2.5 to 6.5:
    // with VX 5, facing 1 gives 8.5, and moving against the facing at VX -5 gives 4.5. The facing
    // is also passed into the shot.
    const Creature& c = *a.creature;
    game.SpawnShot({.side = a.side,
                    .centreX = EyeX(c),
                    .centreY = EyeY(c),
                    .behaviour = kShotFireBall,
                    .blockHalf = 2.8f,
                    .size = 16,
                    .heading = a.facing * 90.0 + 270,
                    .damage = c.SpecialPower,
                    .speed = ToSingle(a.facing * c.VX / 2.5 + 6.5),
                    .life = 45,
                    .frameDelay = 1,
                    .lastFrame = 2,
                    .drawMode = 1,
                    .facing = a.facing,
                    .hitHalf = 4,
                    .kind = 2});
}

// A curving claw: speed s, life L, accel A, turnStep t, target spread w,
// start spread h; it starts 15 pixels from the eye at the aim + originBase
// + originStep x i.
struct Claw {
    // The starting speed; kPairClaw starts at 0 and relies on accel toward the maxSpeed of 12.
    Single speed;
    Long life;
    Single accel;
    Single turnStep;
    // Each claw is offset by e = ±0.5 times these spreads: targetSpread 60 sets the targets to
    // gaze ∓30, and startSpread 12 sets the start headings to gaze ±6.
    double targetSpread, startSpread;
    // The start point's angle: originBase 45 with originStep 270 puts claw 0 at gaze + 45 and claw
    // 1 at gaze + 315; 90 and 180 give gaze + 90 and gaze + 270.
    double originBase, originStep;
};

// i is 0 or 1 in every caller, so e is -0.5 or +0.5 and the two claws mirror each other about the
// gaze.
void SpawnClaw(Form1& game, const AttackCall& a, const Claw& k, Long i) {
    const Creature& c = *a.creature;
    // The start heading subtracts e x startSpread, while the target adds e x targetSpread, so each
    // claw is given a start heading and a target on opposite sides of the gaze.
    const double e = i - 0.5;
    // The start point's angle uses no +360 here, unlike the heading lines below.
    const double b = WholeDegrees(a.gaze + (k.originBase + k.originStep * i));
    game.SpawnShot({.side = a.side,
                    .centreX = EyeX(c) + 15 * game.CosDeg(b),
                    .centreY = EyeY(c) + 15 * game.SinDeg(b),
                    .behaviour = kShotCurvingClaw,
                    .blockHalf = 2,
                    .size = 16,
                    .heading = static_cast<double>(WholeDegrees(a.gaze - e * k.startSpread + 360)),
                    .turnStep = k.turnStep,
                    .targetHeading = ToSingle(WholeDegrees(e * k.targetSpread + a.gaze + 360)),
                    .damage = c.SpecialPower,
                    .speed = k.speed,
                    .maxSpeed = 12,
                    .accel = k.accel,
                    .life = k.life,
                    .drawMode = 3,
                    .hitHalf = 1,
                    .kind = 8});
}

// clang-format off
constexpr Claw kPairClaw{0, 11, 1, 2, 60, 12, 45, 270};
// There are three speed tiers: 4, 6 and 8. Their target spreads narrow from 60 to 50 to 40, and
// their lives rise from 16 to 18 in the wide rows. In each tier, a wide row (start spread 42,
// origin at gaze + 90 or gaze + 270) alternates with a narrow one. The second row matches
// kPairClaw except for its speed of 4 and accel of 0.2.
constexpr std::array<Claw, 6> kFlurryClaws{{
    {4, 16, 0.4f, 3, 60, 42, 90, 180},
    {4, 11, 0.2f, 2, 60, 12, 45, 270},
    {6, 17, 0.4f, 3, 50, 42, 90, 180},
    {6, 11, 0.2f, 2, 50, 12, 45, 270},
    {8, 18, 0.4f, 3, 40, 42, 90, 180},
    {8, 11, 0.2f, 2, 40, 12, 45, 270},
}};
// clang-format on

void ClawPair(Form1& game, const AttackCall& a) {
    // Two claws, one each side of the gaze.
    for (Long i = 0; i < 2; ++i) SpawnClaw(game, a, kPairClaw, i);
}

void ClawFlurry(Form1& game, const AttackCall& a) {
    // The outer loop is on i, so all six rows spawn for claw side 0 before side 1, making 12 claws
    // in total.
    for (Long i = 0; i < 2; ++i) {
        for (const Claw& k : kFlurryClaws) SpawnClaw(game, a, k, i);
    }
}

// Twelve stun clouds in a fan ahead; the negative speed sends them forward.
void CloudFan(Form1& game, const AttackCall& a) {
    const Creature& c = *a.creature;
    // facing is used as a double; the headings below assume it is 1 or -1.
    const double f = a.facing;
    for (Long i = 0; i < 12; ++i) {
        // For facing 1, the heading sum is 544 + 2.5 x i; for facing -1, it is 356 - 2.5 x i. Over
        // i = 0 to 11 this spans 27.5 degrees. blockHalf shrinks from 7 to 5.9 across the fan.
        game.SpawnShot({.side = a.side,
                        .centreX = EyeX(c),
                        .centreY = EyeY(c),
                        .behaviour = kShotStunCloud,
                        .blockHalf = ToSingle(7 - i / 10.0),
                        .size = 16,
                        .heading = static_cast<double>(WholeDegrees(2.5 * i * f + f * 94 + 94 + 356)),
                        .damage = c.SpecialPower,
                        .speed = -4,
                        .accel = 0.03f,
                        .life = 100,
                        .frameDelay = 100,
                        .lastFrame = 2,
                        .hitHalf = 5,
                        .kind = 7});
    }
}

// Six eraser waves over the upper half circle.
void EraserBurst(Form1& game, const AttackCall& a) {
    const Creature& c = *a.creature;
    for (Long i = 0; i < 6; ++i) {
        // i = 0 to 5 gives headings 0, 36, 72, 108, 144 and 180. These are short-lived at 10
        // frames, starting at speed -5 with accel 0.4.
        game.SpawnShot({.side = a.side,
                        .centreX = EyeX(c),
                        .centreY = EyeY(c),
                        .behaviour = kShotEraserWave,
                        .blockHalf = 16,
                        .size = 32,
                        .heading = 36.0 * i,
                        .damage = c.SpecialPower,
                        .speed = -5,
                        .accel = 0.4f,
                        .life = 10,
                        .frameDelay = 1,
                        .lastFrame = 2,
                        .hitHalf = 16,
                        .kind = 13});
    }
}

// Sword slashes from the body centre: a fan of three at a third of the power,
// or, aiming exactly sideways, one at full power. The sides swap the lives.
template <Long FanLife, Long SingleLife>
void SwordSlash(Form1& game, const AttackCall& a) {
    const Creature& c = *a.creature;
    const double bodyY = c.Y + c.Height / 2.0;
    // The gaze is reduced to a whole degree from 0 to 359, and only exact 0 or 180 take the
    // single-shot branch.
    const Long whole = Mod(ToLong(a.gaze), 360);
    if (whole == 0 || whole == 180) {
        game.SpawnShot({.side = a.side,
                        .centreX = EyeX(c),
                        .centreY = bodyY,
                        .behaviour = kShotBolt,
                        .size = 16,
                        .heading = a.gaze,
                        .damage = c.SpecialPower,
                        .speed = 10,
                        .maxSpeed = 12,
                        .accel = 0.1f,
                        .life = SingleLife,
                        .drawMode = 3,
                        .hitHalf = 4,
                        .kind = 17});
        // Returning here keeps the fan below from also firing on a sideways aim.
        return;
    }
    // The fan's headings are gaze - 30, gaze and gaze + 30. Each bolt deals Int(SpecialPower / 3);
    // for example, 10 gives 3 per bolt. The speed is a flat 7.
    for (Long i = 0; i < 3; ++i) {
        game.SpawnShot({.side = a.side,
                        .centreX = EyeX(c),
                        .centreY = bodyY,
                        .behaviour = kShotBolt,
                        .size = 16,
                        .heading = static_cast<double>(WholeDegrees(30 * i - 30 + a.gaze + 360)),
                        .damage = FloorToLong(c.SpecialPower / 3.0),
                        .speed = 7,
                        .maxSpeed = 7,
                        .life = FanLife,
                        .drawMode = 3,
                        .hitHalf = 4,
                        .kind = 17});
    }
}

// Three exhaust puffs behind a dash.
void DashExhaust(Form1& game, const AttackCall& a) {
    const Creature& c = *a.creature;
    for (int n = 0; n < 3; ++n) {
        // Three draws per puff. r1 gives a heading of gaze + 170 to gaze + 190, r2 a speed of 2 to
        // 6, and r3 a life of 5 to 9.
        const double r1 = game.NextRandom();
        const double r2 = game.NextRandom();
        const double r3 = game.NextRandom();
        game.SpawnShot({.side = a.side,
                        .centreX = EyeX(c),
                        .centreY = EyeY(c),
                        .behaviour = kShotParticle,
                        .blockHalf = 2.4f,
                        .size = 8,
                        .heading = static_cast<double>(WholeDegrees(IntFloor(r1 * 21) + 170 + a.gaze)),
                        .damage = c.SpecialPower,
                        .speed = ToSingle(r2 * 4 + 2),
                        .life = FloorToLong(r3 * 5) + 5,
                        .hitHalf = 3,
                        .kind = 16});
    }
}

// A hurt creature's hop sometimes kicks a ball loose: one draw when below
// half health, two more for the ball one time in ten.
void HopKickBall(Form1& game, const AttackCall& a) {
    const Creature& c = *a.creature;
    // Strictly below half: with HpMax 100, Hp 50 returns here with no draw taken, while Hp 49 goes
    // on.
    if (!(c.HpMax / 2.0 > c.Hp)) return;
    const double r1 = game.NextRandom();
    // The draw count varies by case: 0 when not hurt, 1 when the one-in-ten check fails, and 3
    // when a ball spawns. This shifts every later draw in the stream.
    if (FloorToLong(r1 * 10) != 0) return;
    const double r2 = game.NextRandom();
    const double r3 = game.NextRandom();
    // The ball does no damage and lives 1000 frames. Its speed is Int(r3 x 2), so 0 or 1.
    game.SpawnShot({.side = a.side,
                    .centreX = EyeX(c),
                    .centreY = c.Y + c.Height / 2.0,
                    .behaviour = kShotKickBall,
                    .blockHalf = 3,
                    .size = 16,
                    .heading = IntFloor(r2 * 360),
                    .damage = 0,
                    .speed = ToSingle(IntFloor(r3 * 2)),
                    .life = 1000,
                    .frameDelay = 50,
                    .lastFrame = 2,
                    .drawMode = 1,
                    .facing = a.facing,
                    .hitHalf = 4,
                    .kind = 18});
}

// Three feather bolts flung up and turning down.
void FeatherVolley(Form1& game, const AttackCall& a) {
    const Creature& c = *a.creature;
    for (Long i = 0; i < 3; ++i) {
        // The headings are 240, 270 and 300, and they turn by 10 per step toward 150, 180 and 210.
        // The speed starts at -10 and rises by 1 to -2.
        game.SpawnShot({.side = a.side,
                        .centreX = EyeX(c),
                        .centreY = EyeY(c),
                        .behaviour = kShotBolt,
                        .blockHalf = 2.8f,
                        .size = 16,
                        .heading = 240.0 + 30 * i,
                        .turnStep = 10,
                        .targetHeading = ToSingle(150.0 + 30 * i),
                        .damage = c.SpecialPower,
                        .speed = -10,
                        .maxSpeed = -2,
                        .accel = 1,
                        .life = 35,
                        .frameDelay = 1,
                        .lastFrame = 2,
                        .hitHalf = 5,
                        .kind = 23});
    }
}

// A short melee box 5 pixels ahead of the body centre, hitting by the
// attack stat and its ailment level.
void Strike(Form1& game, const AttackCall& a) {
    const Creature& c = *a.creature;
    // Damage scales with this ailment level: level 0 hits for Attack, and level 2 with Attack 10
    // hits for ToLong(2 x 10) = 20.
    const double mod = c.Status.Level[AttackMod];
    // Unlike the other routines, this box uses the Attack stat rather than SpecialPower, and it
    // lives only 3 frames.
    game.SpawnShot({.side = a.side,
                    .centreX = EyeX(c) + a.facing * 5,
                    .centreY = c.Y + c.Height / 2.0,
                    .behaviour = kShotSlowStrike,
                    .size = 8,
                    .heading = game.AngleTo(a.facing, 0, 0, 0),
                    .damage = ToLong((mod / 2 + 1) * c.Attack),
                    .speed = 1,
                    .maxSpeed = 1,
                    .life = 3,
                    .hitHalf = 20,
                    .kind = 28});
}

// Six cold shots in a ring around the aim.
void ColdRing(Form1& game, const AttackCall& a) {
    const Creature& c = *a.creature;
    for (Long i = 0; i < 6; ++i) {
        // The headings are gaze, gaze + 60 and so on up to gaze + 300, passed through WholeDegrees
        // without the +360 used elsewhere.
        game.SpawnShot({.side = a.side,
                        .centreX = EyeX(c),
                        .centreY = EyeY(c),
                        .behaviour = kShotColdShot,
                        .blockHalf = 2,
                        .size = 16,
                        .heading = static_cast<double>(WholeDegrees(60 * i + a.gaze)),
                        .damage = c.SpecialPower,
                        .speed = 5,
                        .life = 70,
                        .lastFrame = 2,
                        .hitHalf = 8,
                        .kind = 22});
    }
}

// One of nine turrets or the large rock, by the phase of health left and
// one draw; every object lives as long as its phase says.
struct Turret {
    // Each entry holds one spawn's fixed fields; the life is not stored here but comes from the
    // phase.
    Long behaviour;
    Long kind;
    Long size;
    Single blockHalf;
    double heading;
    // A flat damage of 50 for turrets and 100 for the rock, independent of the creature's stats.
    Long damage;
    Single speed;
    Single accel;
    Long frameDelay;
    Long lastFrame;
};

// clang-format off
constexpr std::array<std::array<Turret, 3>, 3> kTurrets{{
    {{{kShotRingTurret,  6, 32, 0, 90, 50, 0, 0.5f, 1, 2},
      {kShotAimedTurret, 13, 32, 0, 90, 50, 0, 0.5f, 1, 2},
      {kShotClawTurret,  24, 32, 0, 90, 50, 0, 0.5f, 1, 2}}},
    {{{kShotSplitRock,   27, 64, 30, 270, 100, 10, 20, 0, 0},
      {kShotDartTurret,  21, 32, 0, 90, 50, 0, 0.5f, 1, 2},
      {kShotHexTurret,   6, 32, 0, 90, 50, 0, 0.5f, 1, 2}}},
    {{{kShotSplitTurret, 6, 32, 0, 90, 50, 0, 0.5f, 1, 2},
      {kShotBurstTurret, 13, 32, 0, 90, 50, 0, 0.3f, 1, 2},
      {kShotMissileTurret, 24, 32, 0, 90, 50, 0, 0.5f, 1, 2}}},
}};
// clang-format on

// Kind 29 also keeps the creature from being hit: the player for 200
// frames, a monster for as long as its object lives.
template <bool Untouchable>
void TurretBarrage(Form1& game, const AttackCall& a) {
    Creature& c = *a.creature;
    // Side 0 gets a fixed 200 frames, set before the spawn; other sides are handled after it, once
    // the life is known.
    if (Untouchable && a.side == 0) c.HurtTimer = 200;
    Long phase = 2;
    // The thresholds are rounded half to even. With HpMax 100: Hp 76 gives phase 0, Hp 75 gives
    // phase 1, and Hp 50 gives phase 2. With HpMax 10, 7.5 rounds to 8, so Hp 8 is already phase
    // 1.
    if (RoundHalfEven(c.HpMax * 3.0 / 4) < c.Hp) {
        phase = 0;
    } else if (RoundHalfEven(c.HpMax / 2.0) < c.Hp) {
        phase = 1;
    }
    const double r1 = game.NextRandom();
    // With r1 below 1, t is 0, 1 or 2, so it stays inside the three-entry row.
    const Long t = FloorToLong(r1 * 3);
    const Turret& k = kTurrets[static_cast<size_t>(phase)][static_cast<size_t>(t)];
    // Lives are 200, 210 and 220 for phases 0, 1 and 2.
    const Long life = 200 + 10 * phase;
    // The object appears one CellSize below the creature's top edge, not at the eye height used
    // elsewhere.
    game.SpawnShot({.side = a.side,
                    .centreX = EyeX(c),
                    .centreY = c.Y + game.CellSize,
                    .behaviour = k.behaviour,
                    .blockHalf = k.blockHalf,
                    .size = k.size,
                    .heading = k.heading,
                    .damage = k.damage,
                    .speed = k.speed,
                    .accel = k.accel,
                    .life = life,
                    .frameDelay = k.frameDelay,
                    .lastFrame = k.lastFrame,
                    .hitHalf = 16,
                    .kind = k.kind});
    if (Untouchable && a.side != 0) c.HurtTimer = life;
}

// clang-format off
const AttackShot kFeatherMonster{.behaviour = kShotBolt, .blockHalf = 0.8f, .size = 16, .heading = 270,
                                 .headingPerFacing = -40, .turnStep = 1, .targetHeading = 270, .targetPerFacing = 90,
                                 .speed = -10, .maxSpeed = -2, .accel = 1, .life = 35, .frameDelay = 1,
                                 .lastFrame = 2, .hitHalf = 5, .kind = 23};
// The same as the monster's feather except for a blockHalf of 2.8 instead of 0.8.
const AttackShot kFeatherPlayer{.behaviour = kShotBolt, .blockHalf = 2.8f, .size = 16, .heading = 270,
                                .headingPerFacing = -40, .turnStep = 1, .targetHeading = 270, .targetPerFacing = 90,
                                .speed = -10, .maxSpeed = -2, .accel = 1, .life = 35, .frameDelay = 1,
                                .lastFrame = 2, .hitHalf = 5, .kind = 23};
// Gives no aim and no speed, only a life of 250.
const AttackShot kPlacedWeb{.behaviour = kShotWeb, .size = 64, .life = 250, .hitHalf = 20, .kind = 9};
// Starts at speed 2 along the gaze and lives 180.
const AttackShot kThrownWeb{.behaviour = kShotWeb, .size = 64, .aim = ShotAim::Gaze, .speed = 2, .life = 180,
                              .hitHalf = 20, .kind = 9};
// Aimed against the gaze at speed -10 with accel 1, living 200.
const AttackShot kFlungWeb{.behaviour = kShotWeb, .size = 64, .aim = ShotAim::AgainstGaze, .speed = -10,
                           .accel = 1, .life = 200, .hitHalf = 20, .kind = 9};
// Starts at heading 270 and turns by 17 with the gaze as its target.
const AttackShot kLobBomb{.behaviour = kShotLobBomb, .blockHalf = 2, .size = 32, .heading = 270, .turnStep = 17,
                          .targetIsGaze = true, .speed = 15, .maxSpeed = 10, .accel = 0.1f, .life = 120,
                          .drawMode = 3, .hitHalf = 4, .kind = 10};
// Paired in kind 15 with Impulse(1, -8).
const AttackShot kRecoilBolt{.behaviour = kShotBolt, .blockHalf = 3, .size = 8, .aim = ShotAim::Gaze, .speed = 4,
                             .maxSpeed = 9, .accel = 1, .life = 50, .frameDelay = 1, .lastFrame = 2, .hitHalf = 4,
                             .kind = 11};
// Differs from the player's version only in the MonsterLevel damage setting.
const AttackShot kRaisedRockMonster{.behaviour = kShotSplitRock, .blockHalf = 14, .size = 32, .heading = 270,
                                    .speed = 6, .life = 500, .frameDelay = 1, .hitHalf = 10, .kind = 14,
                                    .origin = ShotOrigin::TopEdge, .damage = ShotDamage::MonsterLevel};
const AttackShot kRaisedRockPlayer{.behaviour = kShotSplitRock, .blockHalf = 14, .size = 32, .heading = 270,
                                   .speed = 6, .life = 500, .frameDelay = 1, .hitHalf = 10, .kind = 14,
                                   .origin = ShotOrigin::TopEdge};
// Smaller than the raised rock (size 16, blockHalf 6) and thrown along the gaze at speed 9.
const AttackShot kThrownRock{.behaviour = kShotSplitRock, .blockHalf = 6, .size = 16, .aim = ShotAim::Gaze,
                             .speed = 9, .life = 500, .frameDelay = 1, .hitHalf = 7, .kind = 15};
// Used by kind 26 alongside its harmless smoke clouds.
const AttackShot kDashBolt{.behaviour = kShotBolt, .blockHalf = 7, .size = 16, .aim = ShotAim::Gaze, .speed = 2,
                           .maxSpeed = 9, .accel = 0.4f, .life = 30, .frameDelay = 1, .lastFrame = 2, .hitHalf = 7,
                           .kind = 22};
const AttackShot kGrowingOrb{.behaviour = kShotGrowingOrb, .blockHalf = 7, .size = 16, .aim = ShotAim::Gaze,
                             .speed = 1, .maxSpeed = 3, .accel = 0.1f, .life = 200, .frameDelay = 1, .lastFrame = 2,
                             .hitHalf = 4, .kind = 25};
// The only shot here whose origin is LowerThird; kind 28's row also has no sounds.
const AttackShot kDroppedBomb{.behaviour = kShotDropBomb, .blockHalf = 3, .size = 8, .life = 300, .hitHalf = 4,
                              .kind = 26, .origin = ShotOrigin::LowerThird};
// The same speed, maxSpeed and accel as SwordSlash's single bolt, with life 25 and a Body origin.
const AttackShot kSwordThrust{.behaviour = kShotBolt, .size = 16, .aim = ShotAim::Gaze, .speed = 10, .maxSpeed = 12,
                              .accel = 0.1f, .life = 25, .drawMode = 3, .hitHalf = 4, .kind = 17,
                              .origin = ShotOrigin::Body};
// The same fields as kHeadBlastRock except for its behaviour.
const AttackShot kHeadRock{.behaviour = kShotSplitRock, .blockHalf = 7, .size = 16, .heading = 270, .life = 500,
                           .frameDelay = 1, .hitHalf = 5, .kind = 15, .origin = ShotOrigin::TopEdge};
// Uses the FiveHalves damage setting and heads 90 with speed 5 rising toward 12.
const AttackShot kBigFeather{.behaviour = kShotBolt, .blockHalf = 10, .size = 32, .heading = 90, .speed = 5,
                             .maxSpeed = 12, .accel = 1, .life = 35, .frameDelay = 1, .lastFrame = 2, .hitHalf = 12,
                             .kind = 24, .damage = ShotDamage::FiveHalves};
// A blockHalf of 0 is set explicitly; this shot starts OneCellDown and accelerates by 0.5 from 1
// to 10.
const AttackShot kRingOrbShot{.behaviour = kShotRingOrb, .blockHalf = 0, .size = 32, .aim = ShotAim::Gaze,
                              .speed = 1, .maxSpeed = 10, .accel = 0.5f, .life = 200, .frameDelay = 1, .lastFrame = 2,
                              .hitHalf = 16, .kind = 6, .origin = ShotOrigin::OneCellDown};
const AttackShot kHeadBlastRock{.behaviour = kShotBlastRock, .blockHalf = 7, .size = 16, .heading = 270,
                                .life = 500, .frameDelay = 1, .hitHalf = 5, .kind = 15,
                                .origin = ShotOrigin::TopEdge};

// The gloves' shots.
const AttackShot kLaser{.behaviour = kShotLaserBeam, .blockHalf = 3, .size = 32, .aim = ShotAim::Gaze,
                        .maxSpeed = 10, .accel = 1, .life = 60, .frameDelay = 1, .lastFrame = 2, .hitHalf = 4,
                        .kind = 39};
// The glove heat shot lives only 20 frames at a constant speed of 10.
const AttackShot kHeatShot{.behaviour = kShotHeatShot, .blockHalf = 6, .size = 16, .aim = ShotAim::Gaze,
                           .speed = 10, .maxSpeed = 10, .accel = 1, .life = 20, .frameDelay = 1, .lastFrame = 2,
                           .hitHalf = 8, .kind = 5};
// Speed is fixed at 3 and life is 50.
const AttackShot kColdShot{.behaviour = kShotColdShot, .blockHalf = 7, .size = 16, .aim = ShotAim::Gaze,
                           .speed = 3, .maxSpeed = 3, .life = 50, .frameDelay = 1, .lastFrame = 2, .hitHalf = 8,
                           .kind = 22};
// Twice the size of kHeatShot, with life 70, used by kind 210 together with harmless smoke clouds.
const AttackShot kBigHeatShot{.behaviour = kShotHeatShot, .blockHalf = 14, .size = 32, .aim = ShotAim::Gaze,
                              .speed = 10, .maxSpeed = 10, .accel = 0.4f, .life = 70, .frameDelay = 1,
                              .lastFrame = 2, .hitHalf = 14, .kind = 13};
// The same as the player's raised rock but with no speed set.
const AttackShot kHeadBoulder{.behaviour = kShotSplitRock, .blockHalf = 14, .size = 32, .heading = 270,
                              .life = 500, .frameDelay = 1, .hitHalf = 10, .kind = 14,
                              .origin = ShotOrigin::TopEdge};
// A 64-pixel rock with blockHalf 28 and hitHalf 20, kind 27.
const AttackShot kRaisedBoulder{.behaviour = kShotSplitRock, .blockHalf = 28, .size = 64, .heading = 270,
                                .speed = 6, .life = 500, .frameDelay = 1, .hitHalf = 20, .kind = 27,
                                .origin = ShotOrigin::TopEdge};
// Travels along the gaze at a constant speed of 6 for 120 frames.
const AttackShot kWindShot{.behaviour = kShotTyphoonWave, .blockHalf = 7, .size = 16, .aim = ShotAim::Gaze,
                           .speed = 6, .maxSpeed = 6, .life = 120, .frameDelay = 1, .lastFrame = 2, .hitHalf = 8,
                           .kind = 23};
// Shares the feather's per-facing heading and target fields, but keeps speed at -1.
const AttackShot kWindJumpWave{.behaviour = kShotTyphoonWave, .blockHalf = 5, .size = 32, .heading = 270,
                               .headingPerFacing = -40, .turnStep = 1, .targetHeading = 270, .targetPerFacing = 90,
                               .speed = -1, .maxSpeed = -1, .life = 105, .frameDelay = 1, .lastFrame = 2,
                               .hitHalf = 10, .kind = 24};

// floor12 defaults to false, and only rows that pass true set it.
constexpr MoveSpec Jump(double divisor, double amount, bool floor12 = false) {
    return {.type = SelfMove::Jump, .divisor = divisor, .amount = amount, .floor12 = floor12};
}
// A hurtTimer of -1 is the default; only kind 203 passes 80.
constexpr MoveSpec Impulse(double divisor, double amount, Long hurtTimer = -1) {
    return {.type = SelfMove::Impulse, .divisor = divisor, .amount = amount, .hurtTimer = hurtTimer};
}
// c and d fill amount and offset; the limit decides where the dash strength is capped.
constexpr MoveSpec Dash(double divisor, double c, double d, DashLimit limit) {
    return {.type = SelfMove::Dash, .divisor = divisor, .amount = c, .offset = d, .limit = limit};
}
// Uses the same 3, 10 and 6 as the monster's kind 22 dash, but sets the dive flag and gives no
// limit.
constexpr MoveSpec kDive{.type = SelfMove::Dash, .divisor = 3, .amount = 10, .offset = 6, .dive = true};
// Sets VY to -12, used by the two flap kinds, 10 and 206.
constexpr MoveSpec kUpright{.type = SelfMove::SetVY, .amount = -12};
constexpr MoveSpec Stand(Long hurtTimer) { return {.type = SelfMove::Stand, .hurtTimer = hurtTimer}; }

constexpr AttackSide kMonster = AttackSide::Monster;
constexpr AttackSide kPlayer = AttackSide::Player;
constexpr DownVariant kDown = DownVariant::Held;
constexpr DownVariant kNotDown = DownVariant::NotHeld;

// Rows are grouped by kind. A row may set both shots and shot (kinds 26 and 210) or only a move
// (kinds 12, 19 and others). Side and down are given only where the forms differ. Sounds are
// listed in the order given, and their spelling varies between "shoot1" and "Shoot1".
const AttackRow kRows[] = {
    {.kind = 1, .cooldown = 10, .shots = RandomVolley<kSporeFan>, .sounds = {"housi"}},
    {.kind = 2, .cooldown = 8, .shots = FireBreath, .sounds = {"fire"}},
    {.kind = 3, .side = kMonster, .cooldown = 7, .shot = &kFeatherMonster, .move = Jump(2, 7, true),
     .sounds = {"wing"}},
    {.kind = 3, .side = kPlayer, .cooldown = 7, .shot = &kFeatherPlayer, .move = Jump(2, 7, true),
     .sounds = {"wing"}},
    {.kind = 4, .cooldown = 10, .shots = RandomVolley<kSporeRain>, .move = Jump(1, 7, true), .sounds = {"housi"}},
    {.kind = 5, .cooldown = 10, .shots = RandomVolley<kWideSporeFan>, .sounds = {"housi"}},
    {.kind = 6, .cooldown = 3, .shots = AimedTriple<kSporeTriple>, .sounds = {"housi"}},
    {.kind = 7, .cooldown = 10, .shots = SporeBarrage<kHeavyBarrage>, .sounds = {"housi"}},
    {.kind = 8, .cooldown = 9, .shots = ClawPair, .sounds = {"fang"}},
    {.kind = 9, .cooldown = 10, .shot = &kPlacedWeb, .sounds = {"housi"}},
    {.kind = 10, .cooldown = 7, .shots = FlapBolts, .move = kUpright, .sounds = {"wing", "shoot1"}},
    {.kind = 11, .cooldown = 15, .shot = &kLobBomb, .sounds = {"fang"}},
    {.kind = 12, .cooldown = 4, .move = Jump(2, 4), .sounds = {"wing"}},
    {.kind = 13, .cooldown = 5, .shots = RandomVolley<kSporeRainHop>, .move = Jump(2, 5), .sounds = {"housi"}},
    {.kind = 14, .cooldown = 10, .shots = CloudFan, .sounds = {"fang"}},
    {.kind = 15, .cooldown = 7, .shot = &kRecoilBolt, .move = Impulse(1, -8), .sounds = {"shoot1"}},
    // A monster limits the dash strength before it counts toward the fall, the player after.
    {.kind = 16, .side = kMonster, .cooldown = 15, .shots = SmokeClouds<12, 12, true>,
     .move = Dash(1, 7, 7, DashLimit::BeforeFallFrames), .sounds = {"fang"}},
    {.kind = 16, .side = kPlayer, .cooldown = 15, .shots = SmokeClouds<12, 12, true>,
     .move = Dash(1, 7, 7, DashLimit::AfterFallFrames), .sounds = {"fang"}},
    {.kind = 17, .cooldown = 10, .shot = &kThrownWeb, .sounds = {"housi"}},
    {.kind = 18, .cooldown = 10, .shots = EraserBurst, .move = Stand(7), .sounds = {"shoot1"}},
    {.kind = 19, .cooldown = 20, .move = Stand(30), .sounds = {"jump"}},
    {.kind = 20, .cooldown = 2, .shots = RandomVolley<kExhaust>, .move = Jump(2, 5, true), .sounds = {"housi"}},
    {.kind = 21, .side = kMonster, .cooldown = 5, .shots = SwordSlash<25, 20>, .sounds = {"sword"}},
    {.kind = 21, .side = kPlayer, .cooldown = 5, .shots = SwordSlash<20, 25>, .sounds = {"sword"}},
    // A monster's boost is damped to a third and limited; the player's is neither.
    {.kind = 22, .side = kMonster, .cooldown = 0, .shots = DashExhaust,
     .move = Dash(3, 10, 6, DashLimit::AfterFallFrames), .sounds = {"housi"}},
    {.kind = 22, .side = kPlayer, .cooldown = 0, .shots = DashExhaust, .move = Dash(1, 10, 6, DashLimit::None),
     .sounds = {"housi"}},
    {.kind = 23, .down = kDown, .cooldown = 0, .move = kDive, .sounds = {"wing"}},
    {.kind = 23, .down = kNotDown, .cooldown = 4, .shots = HopKickBall, .move = Jump(3, 6), .sounds = {"wing"}},
    {.kind = 24, .side = kMonster, .cooldown = 10, .shot = &kRaisedRockMonster, .sounds = {"fang"}},
    {.kind = 24, .side = kPlayer, .cooldown = 10, .shot = &kRaisedRockPlayer, .sounds = {"fang"}},
    {.kind = 25, .cooldown = 4, .shot = &kThrownRock, .sounds = {"fang"}},
    {.kind = 26, .cooldown = 5, .shots = SmokeClouds<12, 12, false>, .shot = &kDashBolt,
     .move = Dash(1, 5, 7, DashLimit::AfterFallFrames), .sounds = {"fang"}},
    {.kind = 27, .cooldown = 10, .shot = &kGrowingOrb, .sounds = {"shoot1"}},
    {.kind = 28, .cooldown = 10, .shot = &kDroppedBomb},
    {.kind = 29, .cooldown = 10, .shots = TurretBarrage<true>, .sounds = {"Shoot1"}},
    {.kind = 30, .cooldown = 10, .shots = SporeBarrage<kSporeSpray>, .sounds = {"housi"}},
    {.kind = 31, .cooldown = 5, .shot = &kSwordThrust, .sounds = {"sword"}},
    {.kind = 32, .down = kDown, .cooldown = 0, .move = kDive, .sounds = {"wing"}},
    {.kind = 32, .down = kNotDown, .cooldown = 4, .move = Jump(3, 4), .sounds = {"wing"}},
    {.kind = 33, .down = kDown, .cooldown = 4, .shot = &kHeadRock, .move = Jump(2, 3), .sounds = {"wing"}},
    {.kind = 33, .down = kNotDown, .cooldown = 4, .move = Jump(2, 8), .sounds = {"wing"}},
    {.kind = 34, .cooldown = 10, .shot = &kFlungWeb, .sounds = {"housi"}},
    {.kind = 35, .cooldown = 10, .shots = TurretBarrage<false>, .sounds = {"Shoot1"}},
    {.kind = 36, .cooldown = 3, .shots = AimedTriple<kSporeTripleFast>, .sounds = {"housi"}},
    {.kind = 37, .cooldown = 9, .shots = ClawFlurry, .sounds = {"fang"}},
    // A monster flaps ("wing") once more at the end.
    {.kind = 38, .side = kMonster, .down = kDown, .cooldown = 7, .shot = &kBigFeather, .move = Jump(2, 7, true),
     .sounds = {"Shoot1", "wing"}},
    {.kind = 38, .side = kPlayer, .down = kDown, .cooldown = 7, .shot = &kBigFeather, .move = Jump(2, 7, true),
     .sounds = {"Shoot1"}},
    {.kind = 38, .side = kMonster, .down = kNotDown, .cooldown = 7, .shots = FeatherVolley,
     .move = Jump(2, 7, true), .sounds = {"wing", "wing"}},
    {.kind = 38, .side = kPlayer, .down = kNotDown, .cooldown = 7, .shots = FeatherVolley,
     .move = Jump(2, 7, true), .sounds = {"wing"}},
    {.kind = 39, .cooldown = 5, .shots = Strike, .sounds = {"sword"}},
    {.kind = 40, .cooldown = 10, .shot = &kRingOrbShot, .sounds = {"Shoot1"}},
    {.kind = 41, .down = kDown, .cooldown = 4, .shot = &kHeadBlastRock, .move = Jump(2, 3), .sounds = {"wing"}},
    {.kind = 41, .down = kNotDown, .cooldown = 4, .move = Jump(2, 12), .sounds = {"wing"}},

    // The gloves' kinds, the player's only.
    {.kind = 200, .side = kPlayer, .cooldown = 5, .shots = SmokeClouds<15, 7, true>, .move = Impulse(2, 8),
     .sounds = {"fang"}},
    {.kind = 202, .side = kPlayer, .cooldown = 4, .shots = SmokeClouds<18, 7, true>, .move = Impulse(1, 12),
     .sounds = {"fang"}},
    {.kind = 203, .side = kPlayer, .cooldown = 7, .shot = &kLaser, .move = Impulse(1, -15, 80),
     .sounds = {"laser"}},
    {.kind = 204, .side = kPlayer, .cooldown = 3, .shots = AimedTriple<kPoisonTriple>, .sounds = {"housi"}},
    {.kind = 205, .side = kPlayer, .cooldown = 7, .shot = &kHeatShot, .move = Impulse(1, -10),
     .sounds = {"shoot1"}},
    {.kind = 206, .side = kPlayer, .cooldown = 7, .shots = HeatFlapBolts, .move = kUpright,
     .sounds = {"wing", "shoot1"}},
    {.kind = 207, .side = kPlayer, .cooldown = 4, .shots = SmokeClouds<18, 7, true>, .move = Impulse(2, 12),
     .sounds = {"fang"}},
    {.kind = 208, .side = kPlayer, .cooldown = 7, .shot = &kColdShot, .sounds = {"shoot1"}},
    {.kind = 209, .side = kPlayer, .cooldown = 10, .shots = ColdRing, .sounds = {"shoot1"}},
    {.kind = 210, .side = kPlayer, .cooldown = 5, .shots = SmokeClouds<12, 12, false>, .shot = &kBigHeatShot,
     .move = Dash(1, 5, 7, DashLimit::AfterFallFrames), .sounds = {"fang"}},
    {.kind = 211, .side = kPlayer, .down = kDown, .cooldown = 4, .shot = &kHeadBoulder, .move = Jump(2, 3),
     .sounds = {"wing"}},
    {.kind = 211, .side = kPlayer, .down = kNotDown, .cooldown = 4, .move = Jump(2, 10), .sounds = {"wing"}},
    {.kind = 212, .side = kPlayer, .cooldown = 10, .shot = &kRaisedBoulder, .sounds = {"fang"}},
    {.kind = 213, .side = kPlayer, .cooldown = 10, .shot = &kWindShot, .sounds = {"fang"}},
    {.kind = 214, .side = kPlayer, .cooldown = 8, .shot = &kWindJumpWave, .move = Jump(2, 10, true),
     .sounds = {"wing"}},
};
// clang-format on

}  // namespace

// kRows has static storage, so the returned span stays valid for the whole program.
std::span<const AttackRow> AttackRows() { return kRows; }

}  // namespace vemi
