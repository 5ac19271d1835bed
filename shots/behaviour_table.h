// The behaviour table: per Shot::Behaviour code, the step each pool's walk
// runs for it. A code may have a step in one pool only, in both, or in none
// (then the walks only age, clamp and let it burn webs).
//
// A behaviour is one row and its step functions in the file of its family
// (shots/behaviours/<family>.cpp); the walks never change for it. A new
// family also adds its rows function below and to the family list in
// shots/behaviour_table.cpp.
#pragma once
#include <cstdint>
#include <span>

#include "base/numeric.h"
#include "shots/shot.h"
#include "shots/shot_kinds.h"

namespace vemi {

class Form1;

enum class ShotPool : uint8_t { Player, Hostile };

// What a step gets besides the game: the walked shot and where it started
// this frame.
struct ShotContext {
    ShotPool pool;
    Long index;  // the slot in its pool
    // The slot itself: when the step frees it and a spawn takes it, this
    // shows the new shot.
    Shot& shot;
    // X and Y after the walk's map clamp, before the step moved the shot.
    double startX;
    double startY;

    bool Hostile() const { return pool == ShotPool::Hostile; }
};

using ShotStep = void (*)(Form1& game, ShotContext& ctx);

struct ShotBehaviourRow {
    Long behaviour;
    ShotStep player;   // nullptr: no case in the player walk
    ShotStep hostile;  // nullptr: no case in the hostile walk
};

// Codes run from 0 (negative codes have no row) up to the last trap.
inline constexpr Long kShotBehaviourLast = kTrapLast;

// The player walk hands every code up to this one, negative codes too, to
// StepBasicPlayerShot.
inline constexpr Long kBasicPlayerShotLast = kShotWeb;

// The step of a code in a pool, or nullptr. The player pool's codes up to
// kBasicPlayerShotLast are reached only through StepBasicPlayerShot.
ShotStep FindShotStep(ShotPool pool, Long behaviour);

// Every row of every family, in family order (for checks of the table).
std::span<const ShotBehaviourRow> AllShotBehaviourRows();

// The rows of each family.
std::span<const ShotBehaviourRow> SimpleProjectileRows();    // 0..6
std::span<const ShotBehaviourRow> ClawAndWebRows();          // 7, 8
std::span<const ShotBehaviourRow> PiercingShotRows();        // 9, 11, 14, 1008
std::span<const ShotBehaviourRow> CurvingDartRows();         // 191
std::span<const ShotBehaviourRow> EmitterTurretRows();       // 16..20
std::span<const ShotBehaviourRow> SplitTurretRows();         // 21..24
std::span<const ShotBehaviourRow> MissileAndOrbRows();       // 25, 30
std::span<const ShotBehaviourRow> ParticleRows();            // 12, 13
std::span<const ShotBehaviourRow> CloudRows();               // 200, 201
std::span<const ShotBehaviourRow> BombRows();                // 10, 15, 31, 120
std::span<const ShotBehaviourRow> SplitRockRows();           // 112
std::span<const ShotBehaviourRow> HeatSporeAndFangRows();    // 107, 108, 109, 1092, 110
std::span<const ShotBehaviourRow> TimeBombAndZoneRows();     // 111, 1111, 113, 1113, 121
std::span<const ShotBehaviourRow> PhantomAndStrikeRows();    // 26..29
std::span<const ShotBehaviourRow> SuctionColdAndWindRows();  // 114..119
std::span<const ShotBehaviourRow> BladeAndLaserRows();       // 122, 202
std::span<const ShotBehaviourRow> TrapRows();                // 5000..5017 but the inert 5004

}  // namespace vemi
