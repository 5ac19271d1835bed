// Weapons: used, they fire from the player, mostly along the gaze; thrown,
// they act where the item hit, their shots mostly standing there.
#include "data/item_codes.h"
#include "shell/form1.h"
#include "shots/shot_kinds.h"

namespace vemi {
namespace {

// Where a weapon acts and with what.
struct WeaponHit {
    // Set from use.mode != 0. It picks the thrown or used form, origin, damages and extra effects
    // of every weapon.
    bool thrown = false;
    Long monster = 0;
    Long lv = 0;
    // ItemFloorFactor, FloorNo / 100 + 1. It scales most damages, and some lives too.
    double f = 1;  // the floor factor
    // Used: the player's eye line; thrown: the middle of the item's box.
    double originX = 0;
    double originY = 0;
    // Filled only when thrown; a used weapon leaves it default.
    Form1::ThrownItem item;
    // Taken in both modes. Only the used forms and the Gaze aim read it.
    double gaze = 0;
};

// Int(F x base) in double arithmetic: most weapon damages are this.
Long ScaledDown(double f, double base) { return FloorToLong(f * base); }

// Zero fires at heading 0, Gaze along the player's gaze, and Flight along the thrown item's
// velocity.
enum class Aim { Zero, Gaze, Flight };

// perLevel x lv + base; when byFloor, Int(F x that / divisor).
struct LevelTerm {
    double perLevel = 0;
    double base = 0;
    // When false, TermValue applies neither the floor factor nor the divisor.
    bool byFloor = false;
    double divisor = 1;
};

// Fixed ignores the level, PerLevel ignores the floor, and ByFloor and ByFloorThird scale by the
// floor, dividing by 1 and 3.
constexpr LevelTerm Fixed(double v) { return {0, v, false}; }
constexpr LevelTerm PerLevel(double perLevel, double base) { return {perLevel, base, false}; }
constexpr LevelTerm ByFloor(double perLevel, double base) { return {perLevel, base, true}; }
constexpr LevelTerm ByFloorThird(double perLevel, double base) { return {perLevel, base, true, 3}; }

// Example: ByFloor(5, 80) at lv 2 and f 1.1 gives FloorToLong(1.1 × 90) = 99. ByFloorThird(15, 50)
// at lv 2 and f 1 gives FloorToLong(80 / 3) = 26. PerLevel(30, 200) at lv 2 gives 260 at any
// floor.
Long TermValue(const LevelTerm& t, Long lv, double f) {
    const double v = t.perLevel * lv + t.base;
    return t.byFloor ? FloorToLong(f * v / t.divisor) : ToLong(v);
}

// One per mode, for each single-shot weapon. A maxSpeed of 0 is passed to SpawnShot as-is.
struct ShotForm {
    Aim aim;
    Single speed;
    Single maxSpeed;
    LevelTerm life;
    LevelTerm damage;
};

// Columns shared by both forms, used and thrown. Only aim, speeds, life and damage differ between
// the forms.
struct SingleShotRow {
    Long code;
    Long behaviour;
    Long kind;
    Long size;
    Single blockHalf;
    Single hitHalf;
    Long frameDelay;
    Long lastFrame;
    ShotForm used;
    ShotForm thrown;
    const char* sound;  // nullptr: silent
};

// The weapons that fire one shot; its draw mode is 0. Per form: aim,
// speed, maximum speed, life, damage.
// clang-format off
constexpr SingleShotRow kSingleShotRows[] = {
    // code                    behaviour            kind size BH  HH  FD LF
    {ItemCode::HeatShot,        kShotHeatShot,       5,  16,  7,  8,  1, 2,
     {Aim::Gaze,   5, 0, Fixed(200),         ByFloor(5, 80)},
     {Aim::Zero,   0, 0, Fixed(150),         ByFloor(5, 80)},         "shoot1"},
    {ItemCode::BigHeatShot,     kShotBigHeatShot,    6,  32, 14, 16,  1, 2,
     {Aim::Gaze,   2, 0, PerLevel(30, 200),  ByFloor(1, 7)},
     {Aim::Gaze,   0, 0, PerLevel(50, 150),  ByFloor(1, 7)},          "shoot1"},
    {ItemCode::SporeStorm,      kShotSporeStorm,     1,   8,  2,  2,  0, 0,
     {Aim::Zero,   1, 0, ByFloor(30, 100),   Fixed(0)},
     {Aim::Zero,   3, 0, ByFloor(20, 120),   Fixed(0)},               nullptr},
    {ItemCode::FlareBomb,       kShotTimeBomb,       6,  32, 14, 16,  1, 2,
     {Aim::Zero,   0, 0, Fixed(91),          ByFloorThird(15, 50)},
     {Aim::Zero,   0, 0, Fixed(91),          ByFloorThird(15, 100)},  "shoot1"},
    {ItemCode::BoulderLauncher, kShotSplitRock,     14,  32, 14, 10,  1, 0,
     {Aim::Gaze,   9, 0, Fixed(500),         ByFloor(40, 70)},
     {Aim::Flight, 6, 0, Fixed(500),         ByFloor(40, 100)},       "dam2"},
    {ItemCode::SuctionBall,     kShotSuctionBall,   20,  16,  7,  8,  1, 2,
     {Aim::Gaze,   1, 0, Fixed(150),         ByFloor(4, 40)},
     {Aim::Zero,   0, 0, Fixed(120),         ByFloor(5, 60)},         "shoot1"},
    {ItemCode::BigSuctionBall,  kShotBigSuctionBall, 21, 32,  0, 14,  1, 2,
     {Aim::Gaze,   1, 0, Fixed(300),         ByFloor(1, 3)},
     {Aim::Zero,   0, 0, Fixed(200),         ByFloor(2, 4)},          "shoot1"},
    {ItemCode::ColdCannon,      kShotColdShot,      22,  16,  7,  8,  1, 2,
     {Aim::Gaze,   3, 3, Fixed(120),         ByFloor(2, 3)},
     {Aim::Zero,   0, 0, Fixed(100),         ByFloor(4, 7)},          "shoot1"},
    {ItemCode::BigColdCannon,   kShotBigColdShot,   13,  32,  0, 14,  1, 2,
     {Aim::Gaze,  10, 0, Fixed(150),         ByFloor(2, 15)},
     {Aim::Zero,   0, 0, Fixed(120),         ByFloor(2, 16)},         "shoot1"},
    {ItemCode::WindWave,        kShotWindWave,      23,  16,  7,  8,  1, 2,
     {Aim::Gaze,   6, 6, Fixed(120),         ByFloor(3, 70)},
     {Aim::Zero,   0, 0, Fixed(100),         ByFloor(4, 90)},         "shoot1"},
    {ItemCode::TyphoonWave,     kShotTyphoonWave,   24,  32,  0, 14,  1, 2,
     {Aim::Gaze,   2, 0, Fixed(500),         ByFloor(4, 32)},
     {Aim::Zero,   0, 0, Fixed(420),         ByFloor(5, 35)},         "shoot1"},
};
// clang-format on

void FireSingleShot(Form1& g, const WeaponHit& h, const SingleShotRow& row) {
    // A thrown use reads the thrown form; any other reads the used form.
    const ShotForm& form = h.thrown ? row.thrown : row.used;
    // Zero aim keeps this heading of 0.
    double heading = 0;
    if (form.aim == Aim::Gaze) heading = h.gaze;
    if (form.aim == Aim::Flight) heading = g.AngleTo(h.item.vx, h.item.vy, 0, 0);
    // The shot starts at the origin UseWeapon chose: the player's eye line, or the item's position
    // + 8. Fields not named here take SpawnShot's defaults.
    g.SpawnShot({.centreX = h.originX,
                 .centreY = h.originY,
                 .behaviour = row.behaviour,
                 .blockHalf = row.blockHalf,
                 .size = row.size,
                 .heading = heading,
                 .damage = TermValue(form.damage, h.lv, h.f),
                 .speed = form.speed,
                 .maxSpeed = form.maxSpeed,
                 .life = TermValue(form.life, h.lv, h.f),
                 .frameDelay = row.frameDelay,
                 .lastFrame = row.lastFrame,
                 .hitHalf = row.hitHalf,
                 .kind = row.kind});
    // Every single-shot weapon refreshes the player-shot range right after spawning, then plays
    // its row's sound if it has one.
    g.UpdatePlayerShotRange();
    if (row.sound != nullptr) g.PlaySound(row.sound);
}

// 36 fangs fly out backwards from the ring's centre and turn outward.
void FireFangRing(Form1& g, const WeaponHit& h) {
    // Example at lv 2: thrown gives life 300 and damage ScaledDown(f, 23); used gives life 280 and
    // damage ScaledDown(f, 28). Only the damage scales with the floor.
    const Long life = h.thrown ? 50 * h.lv + 200 : 40 * h.lv + 200;
    const Long damage = h.thrown ? ScaledDown(h.f, 4 * h.lv + 15) : ScaledDown(h.f, 4 * h.lv + 20);
    g.SpawnFangRing(h.originX, h.originY, damage, life);
    g.UpdatePlayerShotRange();
    g.PlaySound("fang");
}

// A ring of 48 markers shows the extent of the power zone at its centre.
void FireVictoryRope(Form1& g, const WeaponHit& h) {
    // One life shared by all 49 shots, so the markers and the zone end together. Unlike most
    // lives, it scales with the floor.
    const Long life = h.thrown ? ScaledDown(h.f, 40 * h.lv + 250) : ScaledDown(h.f, 20 * h.lv + 100);
    // Forty-eight steps of 7.5 degrees cover the full circle. Each marker starts at speed -10 with
    // accel 1 and turns 10 at a step toward a heading a quarter turn on.
    for (Long i = 0; i < 48; ++i) {
        g.SpawnShot({.centreX = h.originX,
                     .centreY = h.originY,
                     .behaviour = kShotZoneMarker,
                     .blockHalf = 5,
                     .size = 16,
                     .heading = 7.5 * i,
                     .turnStep = 10,
                     .targetHeading = static_cast<Single>(WholeDegrees(7.5 * i + 90)),
                     .speed = -10,
                     .accel = 1,
                     .life = life,
                     .drawMode = 3,
                     .hitHalf = h.thrown ? 6.0f : 1.0f,
                     .kind = 19});
    }
    // A stationary zone with hitHalf 40 and no damage set here.
    g.SpawnShot({.centreX = h.originX,
                 .centreY = h.originY,
                 .behaviour = kShotPowerZone,
                 .blockHalf = 5,
                 .size = 8,
                 .life = life,
                 .hitHalf = 40,
                 .kind = 28});
    g.UpdatePlayerShotRange();
    g.PlaySound("fang");
}

// Used: six missiles 60 degrees apart, the first along the gaze, each with damage ScaledDown(f,
// 15lv + 52) and a life of 1000. Thrown: no missile at all.
void FireHomingMissile(Form1& g, const WeaponHit& h) {
    if (!h.thrown) {
        for (Long i = 0; i < 6; ++i) {
            g.SpawnShot({.centreX = h.originX,
                         .centreY = h.originY,
                         .behaviour = kShotHomingMissile,
                         .blockHalf = 2,
                         .size = 32,
                         .heading = static_cast<double>(WholeDegrees(60 * i + h.gaze)),
                         .turnStep = 20,
                         .damage = ScaledDown(h.f, 15 * h.lv + 52),
                         .speed = 12,
                         .maxSpeed = 12,
                         .accel = 1,
                         .life = 1000,
                         .drawMode = 3,
                         .hitHalf = 4,
                         .kind = 10});
        }
        g.UpdatePlayerShotRange();
        g.PlaySound("fang");
        return;
    }
    // The monster hit takes its blow before any cloud exists.
    const double r = g.NextRandom();
    // Example: r 0.5, lv 1 and f 1.2 give Int(174 × 1.2) = Int(208.8) = 208.
    double blow = IntFloor((8 * r + 150 + 20 * h.lv) * h.f);
    g.DamageMonster(h.monster, blow, 0);
    // Each of the 100 clouds rolls its own damage from lv + 25.
    g.SpawnExplosionClouds(100, h.item.x, h.item.y, h.lv + 25);
    // Thrown plays "bomb" and then "fang"; used plays only "fang".
    g.PlaySound("bomb");
    g.UpdatePlayerShotRange();
    g.PlaySound("fang");
}

// Paralysis up by dp, speed down by dp, both for t frames more.
void StunStep(Form1& g, Creature& m, Long dp, Long t) {
    // Clamps: both levels stay within 0 to 9 and -9 to 9, and both timers within 0 to 9999.
    StatusBlock& s = m.Status;
    double paralysis = s.Level[Paralysis] + dp;
    double speed = s.Level[SpeedMod] - dp;
    double paralysisTimer = s.Timer[Paralysis] + static_cast<double>(t);
    double speedTimer = s.Timer[SpeedMod] + static_cast<double>(t);
    s.Level[Paralysis] = ToLong(g.Clamp(paralysis, 9, 0));
    s.Level[SpeedMod] = ToLong(g.Clamp(speed, 9, -9));
    s.Timer[Paralysis] = ToLong(g.Clamp(paralysisTimer, 9999, 0));
    s.Timer[SpeedMod] = ToLong(g.Clamp(speedTimer, 9999, 0));
    // A level that ends at 0 drops its timer as well. Example: a speed level of 1 hit with dp 1
    // becomes 0 and its timer is cleared.
    if (s.Level[Paralysis] == 0) s.Timer[Paralysis] = 0;
    if (s.Level[SpeedMod] == 0) s.Timer[SpeedMod] = 0;
}

// Every monster slot in the range, live or not.
void StunEveryMonster(Form1& g, Long dp, Long t) {
    // MonsterFirst and MonsterLast are clamped to the vector's indices first, so the unchecked []
    // below stays inside it. An empty vector gives last = -1 and no step.
    const Long first = g.MonsterFirst < 0 ? 0 : g.MonsterFirst;
    const Long last = g.MonsterLast >= static_cast<Long>(g.Monsters.size()) ? static_cast<Long>(g.Monsters.size()) - 1
                                                                            : g.MonsterLast;
    for (Long k = first; k <= last; ++k) StunStep(g, g.Monsters[static_cast<size_t>(k)], dp, t);
}

void FireStunGrenade(Form1& g, const WeaponHit& h) {
    if (h.thrown) {
        StunEveryMonster(g, 1, 10 * h.lv + 100);
        // The monster hit was already stepped by StunEveryMonster, so it ends up with paralysis +3
        // in all. Its timers gain both durations, within the 9999 clamp.
        StunStep(g, g.Monsters.at(static_cast<size_t>(h.monster)), 2, 30 * h.lv + 1000);
    } else {
        // A used grenade stuns longer than the area part of a thrown one: 30lv + 300 against 10lv
        // + 100 frames.
        StunEveryMonster(g, 1, 30 * h.lv + 300);
    }
    // Only its life matters: the view is white while it lasts.
    g.SpawnShot({.behaviour = kShotFlashBang, .life = 3});
    if (h.thrown) {
        // Thrown only: 10 clouds with damage level lv + 15, smaller than the missile's lv + 25.
        g.SpawnExplosionClouds(10, h.item.x, h.item.y, h.lv + 15);
        g.PlaySound("bomb");
    }
    g.UpdatePlayerShotRange();
    g.PlaySound("fang");
}

// The blades join the walk when the player-shot update next refreshes the range.
void FireBladeDance(Form1& g, const WeaponHit& h) {
    // Used blades start at the origin, the player's eye line. Thrown ones start at the item's true
    // centre by its size, not at the fixed +8 origin.
    double x = h.originX;
    double y = h.originY;
    if (h.thrown) {
        x = h.item.x + h.item.size / 2.0;
        y = h.item.y + h.item.size / 2.0;
    }
    // Eight blades 45 degrees apart, turned by the gaze only when used. Speed 8, maxSpeed 2 and
    // accel 1 are as passed to SpawnShot.
    for (Long i = 0; i < 8; ++i) {
        g.SpawnShot({.centreX = x,
                     .centreY = y,
                     .behaviour = kShotBladeDance,
                     .size = 16,
                     .heading = h.thrown ? static_cast<double>(Mod(45 * i, 360))
                                         : static_cast<double>(WholeDegrees(45 * i + h.gaze)),
                     .damage = h.thrown ? ScaledDown(h.f, 3 * h.lv + 15) : ScaledDown(h.f, 3 * h.lv + 5),
                     .speed = 8,
                     .maxSpeed = 2,
                     .accel = 1,
                     .life = h.thrown ? 100 : 300,
                     .drawMode = 3,
                     .hitHalf = 7,
                     .kind = 17});
    }
    // Only the sound follows the spawn here; the range refresh is left as the comment above
    // describes.
    g.PlaySound("sword");
}

struct MultiShotRow {
    Long code;
    void (*fire)(Form1&, const WeaponHit&);
};

// Searched by UseWeapon only after kSingleShotRows has no match for the code.
constexpr MultiShotRow kMultiShotRows[] = {
    {ItemCode::FangRing, &FireFangRing},           {ItemCode::VictoryRope, &FireVictoryRope},
    {ItemCode::HomingMissile, &FireHomingMissile}, {ItemCode::StunGrenade, &FireStunGrenade},
    {ItemCode::BladeDance, &FireBladeDance},
};

}  // namespace

// Example: FloorNo 25 gives 1.25, and floor 0 gives 1.
double Form1::ItemFloorFactor() const { return FloorNo / 100.0 + 1; }

// Copies X, Y, Vx, Vy and Size out of the slot, so later changes to that slot do not reach the
// hit. at() throws on a bad slot.
Form1::ThrownItem Form1::ThrownItemAt(Long slot) const {
    const FloorItem& f = FloorItems.at(static_cast<size_t>(slot));
    return {f.X, f.Y, f.Vx, f.Vy, f.Size};
}

void Form1::SpawnFangRing(double x, double y, Long damage, Long life) {
    // 36 fangs at 10-degree steps. Each starts backward at speed -10 and turns toward its heading
    // + 90, both taken modulo 360.
    for (Long i = 0; i < 36; ++i) {
        SpawnShot({.centreX = x,
                   .centreY = y,
                   .behaviour = kShotFangRing,
                   .blockHalf = 5,
                   .size = 16,
                   .heading = static_cast<double>(Mod(10 * i, 360)),
                   .turnStep = 10,
                   .targetHeading = static_cast<Single>(Mod(10 * i + 90, 360)),
                   .damage = damage,
                   .speed = -10,
                   .accel = 1,
                   .life = life,
                   .drawMode = 3,
                   .hitHalf = 6,
                   .kind = 8});
    }
}

void Form1::SpawnExplosionClouds(Long count, double x, double y, double damageLevel) {
    // Six random numbers per cloud, always drawn in the same order before the spawn. A cloud gets
    // heading 0 to 360, damage Int(damageLevel × r2) + 3, speed -1 to -16, maxSpeed 0 to -1, accel
    // 0.2 to 1.2, and life 150 to 156.
    for (Long k = 0; k < count; ++k) {
        const double r1 = NextRandom();
        const double r2 = NextRandom();
        const double r3 = NextRandom();
        const double r4 = NextRandom();
        const double r5 = NextRandom();
        const double r6 = NextRandom();
        SpawnShot({.centreX = x,
                   .centreY = y,
                   .behaviour = kShotBlastCloud,
                   .blockHalf = 1.4f,
                   .size = 16,
                   .heading = 360 * r1,
                   .damage = ToLong(IntFloor(damageLevel * r2) + 3),
                   .speed = ToSingle(-1 - 15 * r3),
                   .maxSpeed = ToSingle(-r4),
                   .accel = ToSingle(r5 + 0.2),
                   .life = ToLong(IntFloor(7 * r6) + 150),
                   .frameDelay = 100,
                   .lastFrame = 2,
                   .hitHalf = 5,
                   .kind = 7});
    }
}

// The single-shot table is searched first, then the multi-shot one. A code found in neither does
// nothing: no shot, range refresh or sound.
void Form1::UseWeapon(ItemUse& use) {
    WeaponHit h;
    h.thrown = use.mode != 0;
    h.monster = use.monster;
    h.lv = use.level;
    h.f = ItemFloorFactor();
    h.gaze = Player.GazeAngle;
    if (h.thrown) {
        // The slot is already free; the effect may refill it, so the place
        // and flight of the hit are taken first.
        h.item = ThrownItemAt(use.floorItem);
        // The thrown origin is the item's position + 8 on each axis, whatever the item's size.
        h.originX = h.item.x + 8;
        h.originY = h.item.y + 8;
    } else {
        // The horizontal middle of the player, at eye height.
        h.originX = Player.X + Player.Width / 2.0;
        h.originY = Player.Y + Player.EyeOffsetY;
    }
    for (const SingleShotRow& row : kSingleShotRows) {
        if (row.code == use.code) {
            FireSingleShot(*this, h, row);
            return;
        }
    }
    for (const MultiShotRow& row : kMultiShotRows) {
        if (row.code == use.code) {
            row.fire(*this, h);
            return;
        }
    }
}

}  // namespace vemi
