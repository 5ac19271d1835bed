// Status ailments inflicted by hits: one row of rolls per shot kind.
#include "shell/form1.h"

namespace vemi {

namespace {

// Every timer step is clamped to 0..4999.
constexpr Long kTimerMax = 4999;
// Each raise or lower adds this much to the slot's timer.
constexpr Long kAilmentTimerStep = 300;
// The Bonus.Points slot read as the player's ailment resistance.
constexpr int kBonusAilmentResist = 12;

enum class RowEffect { None, Raise, Lower, Numb, AlwaysPoison, ParalysisThenHallucination };

struct AilmentRow {
    RowEffect effect;
    int slot;
    // Compared with r * 100, where r comes from one NextRandom draw.
    double chance;  // percent
};

// A kind that is not listed gets None, and ApplyAilmentRow then returns without drawing any
// number.
AilmentRow RowOf(Long kind) {
    switch (kind) {
        // A 1 per cent paralysis roll, then a separate 2 per cent hallucination roll.
        case 1: return {RowEffect::ParalysisThenHallucination, Paralysis, 1};
        case 2: return {RowEffect::Lower, AttackMod, 10};
        case 4: return {RowEffect::Raise, Poison, 30};
        case 5: return {RowEffect::Lower, AttackMod, 10};
        case 6: return {RowEffect::Lower, AttackMod, 15};
        case 8: return {RowEffect::Raise, Poison, 10};
        case 9: return {RowEffect::Numb, Paralysis, 25};
        case 11: return {RowEffect::Lower, AttackMod, 8};
        case 13: return {RowEffect::Lower, SpeedMod, 20};
        case 14: return {RowEffect::Lower, JumpMod, 15};
        case 15: return {RowEffect::Lower, JumpMod, 10};
        case 17: return {RowEffect::Lower, GuardMod, 20};
        case 20: return {RowEffect::Lower, SightMod, 10};
        case 21: return {RowEffect::Lower, SightMod, 15};
        case 22: return {RowEffect::Lower, SpeedMod, 10};
        case 25: return {RowEffect::Raise, Hallucination, 20};
        case 27: return {RowEffect::Lower, JumpMod, 20};
        case 38: return {RowEffect::AlwaysPoison, Poison, 100};
        default: return {RowEffect::None, 0, 0};
    }
}

}  // namespace

void Form1::ApplyAilmentRow(StatusBlock& block, Long kind) {
    // Every change goes through Clamp and is stored as a whole number.
    auto step = [this](Long& field, double delta, double hi, double lo) {
        double v = field + delta;
        field = ToLong(Clamp(v, hi, lo));
    };
    auto raise = [&](int s) {
        step(block.Level[static_cast<size_t>(s)], 1, 9, 0);
        step(block.Timer[static_cast<size_t>(s)], kAilmentTimerStep, kTimerMax, 0);
    };
    auto lower = [&](int s) {
        // Levels of the lowered slots are signed down to -9: a level of 0 becomes -1, with 300
        // added to its timer, and a level of +1 becomes 0, which clears its timer.
        step(block.Level[static_cast<size_t>(s)], -1, 9, -9);
        step(block.Timer[static_cast<size_t>(s)], kAilmentTimerStep, kTimerMax, 0);
        if (block.Level[static_cast<size_t>(s)] == 0) block.Timer[static_cast<size_t>(s)] = 0;
    };
    auto roll = [this](double chance) {
        const double r = NextRandom();
        return r * 100 < chance;
    };

    const AilmentRow row = RowOf(kind);
    switch (row.effect) {
        // None draws no random number, so other kinds' rolls keep their order.
        case RowEffect::None: return;
        case RowEffect::Raise:
            if (roll(row.chance)) raise(row.slot);
            return;
        case RowEffect::Lower:
            if (roll(row.chance)) lower(row.slot);
            return;
        // Kind 38 raises poison without drawing a number.
        case RowEffect::AlwaysPoison: raise(row.slot); return;
        case RowEffect::ParalysisThenHallucination: {
            // Two independent rolls: both are always drawn.
            if (roll(row.chance)) raise(Paralysis);
            if (roll(2)) raise(Hallucination);
            return;
        }
        case RowEffect::Numb: {
            if (!roll(row.chance)) return;
            Long& level = block.Level[Paralysis];
            Long& timer = block.Timer[Paralysis];
            // The level rises only while it is below 4 and never goes above 4; the timer gains 70
            // only while it is below 70, so 0 becomes 70 and 69 becomes 139.
            if (level < 4) step(level, 1, 4, 0);
            if (timer < 70) step(timer, 70, kTimerMax, 0);
            return;
        }
    }
}

void Form1::InflictPlayerStatus(Long kind) {
    if (EffectTrace) TraceEffect("InflictPlayerStatus", {static_cast<double>(kind)});
    // Deeper floors hit harder: one more attempt per hundred floors.
    const Long attempts = IntDiv(FloorNo, 100) + 1;
    const Long resist = Bonus.Points[kBonusAilmentResist];
    for (Long a = 0; a < attempts; ++a) {
        const double r = NextRandom();
        // The first resisted attempt ends the loop, so no later attempt draws; an attempt that is
        // not resisted also draws whatever its row rolls.
        if (IntFloor(r * 100) < 10.0 * resist) return;
        ApplyAilmentRow(Player.Status, kind);
    }
}

void Form1::InflictMonsterStatus(Long index, Long kind) {
    if (EffectTrace) TraceEffect("InflictMonsterStatus", {static_cast<double>(index), static_cast<double>(kind)});
    // Unlike PerformAttack, which returns on a bad index, this goes through at.
    ApplyAilmentRow(Monsters.at(static_cast<size_t>(index)).Status, kind);
}

}  // namespace vemi
