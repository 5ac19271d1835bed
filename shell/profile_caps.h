// The caps of what a saved profile may hold, where the game sets no limit
// of its own. The loader refuses a profile past them, so play stops every
// value it raises at its cap: each profile the game writes loads again.
// A cap stands far above anything play reaches, and low enough that the
// arithmetic on the value stays inside 32 bits.
#pragma once
#include <cstdint>
#include <limits>

#include "base/numeric.h"

namespace vemi::profile_caps {

// One floor per next-floor switch: no run comes near this.
constexpr Long kMaxFloor = 99999;
// The player's level follows the monsters', about one a floor. At this cap
// the growth rule gives at most 2.5e7 hit points, well inside kMaxPoints.
constexpr Long kMaxLevel = 1000000;
// Experience is 0..999 between awards, but kills by shots still flying
// after the player died add to it (the level-up waits for a living player)
// until the death notice saves. A kill is worth at most 100 x (2 x the
// monster's level + 1): tens of thousands to a low-level player deep down.
// A level-up from the cap adds 100,000 levels.
constexpr Long kMaxExp = 100000000;
// Attack, guard, special power and skill cost. A shot's damage multiplies
// them by up to 60 (a raised attack 5.5 times, glove 317 at level 99 10.9
// times) and keeps it in 32 bits; a dash adds special power to FallFrames.
// At kMaxLevel the growth rule gives at most 9.1e6 special power.
constexpr Long kMaxStat = 10000000;
// Hit and skill point maxima and the skill-point bonus that full-SP potions
// raise: healing adds up to a maximum to the points, which must still fit.
constexpr Long kMaxPoints = 100000000;
// What one worn item adds to attack, guard and the maxima: the equipment
// table gives at most 9,806 (clothes 415 at level 99).
constexpr Long kMaxWornStat = 1000000;
// Speeds, jump strength and rise, sight and gaze turning of the species
// with the bought points and three worn items: a few hundred at most.
constexpr Long kMaxMotion = 100000;
// Frame counters (cooldowns, hurt, charge and animation frames): the game
// sets a few thousand frames at most; a million is thirteen hours of play.
constexpr Long kMaxFrames = 1000000;
// The pad reader stops counting held frames here.
constexpr Long kMaxHeldFrames = 10000;
// Every effect keeps an item's level within 0..99, except a core's: the
// level potions and switches raise it by 1 or 3 a use, and nothing
// computes with it.
constexpr Long kMaxItemLevel = 99;
constexpr Long kMaxCoreLevel = 9999;
// Infliction keeps status timers within 0..4999, but the devil's potion
// sets poison, attack and guard for up to 9999 frames, and a save can
// follow it (a suspend, or the death notice).
constexpr Long kMaxStatusTimer = 9999;
// The encyclopedia earns at most 148,440 points to spend.
constexpr Long kMaxBonusSpent = 1000000;
// The inventory slots of the player's record.
constexpr Long kSlots = 100;

// value + change, stopped at hi (and at lo): the sum is taken wide, so no
// change can overflow it on the way.
constexpr Long AddWithin(Long value, int64_t change, Long hi, Long lo = std::numeric_limits<Long>::min()) {
    const int64_t sum = int64_t{value} + change;
    return static_cast<Long>(sum > hi ? hi : sum < lo ? lo : sum);
}

// The highest level an item may hold: a core's cap or every other item's.
constexpr Long ItemLevelCap(bool isCore) { return isCore ? kMaxCoreLevel : kMaxItemLevel; }

}  // namespace vemi::profile_caps
