// Steps of the bombs that other bursting shots share.
#pragma once
#include "shell/form1.h"
#include "shots/behaviour_table.h"
#include "shots/parent_record.h"

namespace vemi {

// Whether a hostile burst refreshes the hostile range after its last cloud
// or leaves it to its caller.
enum class BurstRange : uint8_t { AfterClouds, ByCaller };

// count blast clouds at the bomb's centre into its own pool, their damage
// 3 up to the bomb's Damage / divisor + 3, then "bomb". The bomb is read
// anew for every cloud, from its copy once it has freed its slot.
void BombBurst(Form1& game, const ShotContext& ctx, const ParentRecord& bomb, Long count, double divisor,
               BurstRange range);

// Throws the target away from the bomb's centre at 16 px per frame, keeping
// half its own velocity, limited to -12..12.
void BombKnockBack(Form1& game, const Shot& bomb, Creature& target);

}  // namespace vemi
