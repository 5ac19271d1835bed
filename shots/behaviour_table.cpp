// The behaviour table: the families' rows gathered once into an index by
// code, so a walk finds a shot's step in constant time.
#include <array>
#include <vector>

#include "shots/behaviour_table.h"

namespace vemi {

namespace {

using FamilyRows = std::span<const ShotBehaviourRow> (*)();

// Every family with rows, in the order of their codes' first appearance.
constexpr FamilyRows kFamilies[] = {
    SimpleProjectileRows,
    ClawAndWebRows,
    PiercingShotRows,
    EmitterTurretRows,
    CurvingDartRows,
    MissileAndOrbRows,
    SplitTurretRows,
    ParticleRows,
    CloudRows,
    BombRows,
    SplitRockRows,
    HeatSporeAndFangRows,
    TimeBombAndZoneRows,
    PhantomAndStrikeRows,
    SuctionColdAndWindRows,
    BladeAndLaserRows,
    TrapRows,
};

constexpr size_t kCodes = static_cast<size_t>(kShotBehaviourLast) + 1;

struct StepIndex {
    std::vector<ShotBehaviourRow> rows;
    std::array<ShotStep, kCodes> player{};
    std::array<ShotStep, kCodes> hostile{};
};

const StepIndex& Index() {
    static const StepIndex index = [] {
        StepIndex built;
        for (FamilyRows family : kFamilies) {
            for (const ShotBehaviourRow& row : family()) {
                built.rows.push_back(row);
                if (row.behaviour < 0 || row.behaviour > kShotBehaviourLast) continue;
                const size_t code = static_cast<size_t>(row.behaviour);
                built.player[code] = row.player;
                built.hostile[code] = row.hostile;
            }
        }
        return built;
    }();
    return index;
}

}  // namespace

ShotStep FindShotStep(ShotPool pool, Long behaviour) {
    if (behaviour < 0 || behaviour > kShotBehaviourLast) return nullptr;
    const StepIndex& index = Index();
    const size_t code = static_cast<size_t>(behaviour);
    return pool == ShotPool::Player ? index.player[code] : index.hostile[code];
}

std::span<const ShotBehaviourRow> AllShotBehaviourRows() { return Index().rows; }

}  // namespace vemi
