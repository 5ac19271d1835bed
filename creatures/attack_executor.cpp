// Carries out one creature's special attack from its row of the attack
// table: the skill-point gate, the shots, the self-move, the cost, the
// cooldown and the sounds.
#include <type_traits>

#include "creatures/attack_row.h"
#include "shell/form1.h"
#include "shell/profile_caps.h"

namespace vemi {

namespace {

// A row's shot is copied into the spawn record field by field: a field of
// another type would be converted on the way.
template <typename A, typename B>
constexpr bool kSameType = std::is_same_v<A, B>;
// Any field that SpawnRowShot copies straight across must have the same type on both sides, so
// changing one type stops the build instead of converting in silence; damage, side and the centre
// come from elsewhere and are not checked.
static_assert(kSameType<decltype(AttackShot::behaviour), decltype(ShotSpawn::behaviour)> &&
              kSameType<decltype(AttackShot::blockHalf), decltype(ShotSpawn::blockHalf)> &&
              kSameType<decltype(AttackShot::size), decltype(ShotSpawn::size)> &&
              kSameType<decltype(AttackShot::heading), decltype(ShotSpawn::heading)> &&
              kSameType<decltype(AttackShot::turnStep), decltype(ShotSpawn::turnStep)> &&
              kSameType<decltype(AttackShot::targetHeading), decltype(ShotSpawn::targetHeading)> &&
              kSameType<decltype(AttackShot::speed), decltype(ShotSpawn::speed)> &&
              kSameType<decltype(AttackShot::maxSpeed), decltype(ShotSpawn::maxSpeed)> &&
              kSameType<decltype(AttackShot::accel), decltype(ShotSpawn::accel)> &&
              kSameType<decltype(AttackShot::life), decltype(ShotSpawn::life)> &&
              kSameType<decltype(AttackShot::frameDelay), decltype(ShotSpawn::frameDelay)> &&
              kSameType<decltype(AttackShot::lastFrame), decltype(ShotSpawn::lastFrame)> &&
              kSameType<decltype(AttackShot::drawMode), decltype(ShotSpawn::drawMode)> &&
              kSameType<decltype(AttackShot::hitHalf), decltype(ShotSpawn::hitHalf)> &&
              kSameType<decltype(AttackShot::kind), decltype(ShotSpawn::kind)>);

// Caps each speed component after Impulse and Dash, and the upward jump speed when floor12 is set.
constexpr double kSpeedLimit = 12;

// Clamps to -12..12, so -15 becomes -12 and 7 stays 7.
double Limited(double v) {
    if (v < -kSpeedLimit) return -kSpeedLimit;
    if (v > kSpeedLimit) return kSpeedLimit;
    return v;
}

// The first row in table order that fits wins. A side other than Player or Monster fits both, and
// a down variant other than Held or NotHeld fits either, so a more specific row must come before a
// general one to be chosen.
const AttackRow* FindRow(Long kind, bool player, bool downHeld) {
    for (const AttackRow& r : AttackRows()) {
        if (r.kind != kind) continue;
        if (r.side == AttackSide::Player && !player) continue;
        if (r.side == AttackSide::Monster && player) continue;
        if (r.down == DownVariant::Held && !downHeld) continue;
        if (r.down == DownVariant::NotHeld && downHeld) continue;
        return &r;
    }
    return nullptr;
}

void ApplySelfMove(const Form1& game, Creature& c, const MoveSpec& m, double g) {
    switch (m.type) {
        case SelfMove::None: break;
        case SelfMove::Jump:
            // The old speed is divided, then the amount is subtracted: VY 6, divisor 2 and amount
            // 10 give -7.
            c.VY = c.VY / m.divisor - m.amount;
            if (m.floor12 && c.VY < -kSpeedLimit) c.VY = -kSpeedLimit;
            c.OnGround = 0;
            break;
        case SelfMove::SetVY:
            // SetVY replaces the vertical speed outright, ignoring the divisor.
            c.VY = m.amount;
            c.OnGround = 0;
            break;
        case SelfMove::Impulse:
            // Pushes by the amount along heading g, using the game's sine and cosine tables; g = 0
            // adds the whole amount to VX.
            c.VX = Limited(c.VX / m.divisor + m.amount * game.CosDeg(g));
            c.VY = Limited(c.VY / m.divisor + m.amount * game.SinDeg(g));
            c.OnGround = 0;
            break;
        case SelfMove::Dash: {
            // A dive reads the tables at 90 degrees, where the cosine is not
            // exactly 0.
            const double a = m.dive ? 90 : g;
            const double sinA = game.SinDeg(a);
            const double cosA = game.CosDeg(a);
            // Power 50, amount 4 and offset 0 give 12.5, which rounds to 12.
            double k = RoundHalfEven(c.SpecialPower / m.amount + m.offset);
            // BeforeFallFrames caps k before FallFrames takes it; AfterFallFrames lets FallFrames
            // take the uncapped k and caps only the speeds.
            if (m.limit == DashLimit::BeforeFallFrames && k > 11) k = 11;
            // FallFrames is kept within plus or minus profile_caps::kMaxStat.
            c.FallFrames = profile_caps::AddWithin(c.FallFrames, FloorToLong(k * sinA), profile_caps::kMaxStat,
                                                   -profile_caps::kMaxStat);
            if (m.limit == DashLimit::AfterFallFrames && k > 11) k = 11;
            c.VX = Limited(c.VX / m.divisor + k * cosA);
            c.VY = Limited(c.VY / m.divisor + k * sinA);
            c.OnGround = 0;
            if (m.dive) {
                // A dive ends any rise still owed and sets the jump impulse to -12.
                c.JumpRiseLeft = 0;
                c.JumpImpulse = -12;
            }
            break;
        }
        // Stand clears only VX; VY and OnGround are left as they were.
        case SelfMove::Stand: c.VX = 0; break;
    }
    // A negative hurtTimer leaves HurtTimer unchanged.
    if (m.hurtTimer >= 0) c.HurtTimer = m.hurtTimer;
}

double ShotHeading(const AttackShot& s, const AttackCall& a) {
    switch (s.aim) {
        case ShotAim::Fixed: return s.heading + s.headingPerFacing * a.facing;
        case ShotAim::Gaze: return a.gaze;
        // A gaze of 270 gives 450 and then 90.
        case ShotAim::AgainstGaze: return Mod(ToLong(a.gaze + 180), 360);
    }
    // Reached only for a value outside the listed aims.
    return s.heading;
}

Long ShotDamageOf(const AttackShot& s, const Creature& c) {
    switch (s.damage) {
        case ShotDamage::Power: return c.SpecialPower;
        // Power 10 gives 25.
        case ShotDamage::FiveHalves: return ToLong(c.SpecialPower * 2.5);
        // Level 3 gives 100.
        case ShotDamage::MonsterLevel: return ToLong(static_cast<double>(c.Level) * 10 + 70);
    }
    return c.SpecialPower;
}

void SpawnRowShot(Form1& game, const AttackShot& s, const AttackCall& a) {
    const Creature& c = *a.creature;
    // The target heading is taken from the gaze, or is the row's heading offset per facing: target
    // 0, per-facing 180 and facing -1 give -180.
    const Single target = s.targetIsGaze
                              ? ToSingle(a.gaze)
                              : ToSingle(static_cast<double>(s.targetHeading) + s.targetPerFacing * a.facing);
    // The shot starts at the creature's horizontal middle and is always spawned with facing 0.
    game.SpawnShot({.side = a.side,
                    .centreX = c.X + c.Width / 2.0,
                    .centreY = ShotOriginY(c, s.origin, game.CellSize),
                    .behaviour = s.behaviour,
                    .blockHalf = s.blockHalf,
                    .size = s.size,
                    .heading = ShotHeading(s, a),
                    .turnStep = s.turnStep,
                    .targetHeading = target,
                    .damage = ShotDamageOf(s, c),
                    .speed = s.speed,
                    .maxSpeed = s.maxSpeed,
                    .accel = s.accel,
                    .life = s.life,
                    .frameDelay = s.frameDelay,
                    .lastFrame = s.lastFrame,
                    .drawMode = s.drawMode,
                    .facing = 0,
                    .hitHalf = s.hitHalf,
                    .kind = s.kind});
}

}  // namespace

// LowerThird sits two thirds of the way down: a height of 48 gives Y + 32.
double ShotOriginY(const Creature& c, ShotOrigin origin, Long cellSize) {
    switch (origin) {
        case ShotOrigin::Eye: return c.Y + c.EyeOffsetY;
        case ShotOrigin::Body: return c.Y + c.Height / 2.0;
        case ShotOrigin::TopEdge: return c.Y;
        case ShotOrigin::OneCellDown: return c.Y + cellSize;
        case ShotOrigin::LowerThird: return c.Y + c.Height / 1.5;
    }
    return c.Y + c.EyeOffsetY;
}

void Form1::PerformAttack(Long side, Long index) {
    const bool player = side == 0;
    // Only a monster's index is checked; the player's call ignores index.
    if (!player && (index < 0 || index >= static_cast<Long>(Monsters.size()))) return;
    Creature& c = player ? Player : Monsters[static_cast<size_t>(index)];
    const Long kind = c.SpecialKind;
    if (!KindExistsFor(player, kind)) return;
    // For the player, down counts as held only when no horizontal direction is pressed; a
    // monster's pad needs only Y at 1.
    const bool downHeld = player ? (c.Pad.Y == 1 && c.Pad.X == 0) : c.Pad.Y == 1;
    const AttackRow* row = FindRow(kind, player, downHeld);
    if (row == nullptr) return;
    // With too little SP, nothing happens: no shots, no cost and no cooldown.
    if (static_cast<double>(c.Sp) < c.SpCost) return;

    // Gaze and facing are read once, so the shots and the self-move all use the same values.
    const AttackCall call{side, index, &c, c.GazeAngle, c.Facing, downHeld};
    // A row may have both a shot routine and a single row shot, and then both spawn.
    if (row->shots != nullptr) row->shots(*this, call);
    if (row->shot != nullptr) SpawnRowShot(*this, *row->shot, call);
    ApplySelfMove(*this, c, row->move, call.gaze);
    // The cost is subtracted as a double and stored back as a Single.
    c.Sp = ToSingle(static_cast<double>(c.Sp) - c.SpCost);
    c.AttackCooldown = row->cooldown;
    // Empty entries in the sound list are skipped.
    for (const char* name : row->sounds) {
        if (name != nullptr) PlaySound(name);
    }
}

}  // namespace vemi
