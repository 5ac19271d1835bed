// Compares what a player carries, so an action that must leave the
// inventory as it was shows which part it changed.
#pragma once
#include <gtest/gtest.h>

#include "creatures/creature.h"

namespace vemi::testing {

inline void ExpectSameInventory(const Creature& got, const Creature& want) {
    EXPECT_EQ(got.ItemCount, want.ItemCount);
    EXPECT_EQ(got.Items, want.Items);
    EXPECT_EQ(got.ItemLevels, want.ItemLevels);
    EXPECT_EQ(got.ItemNames, want.ItemNames);
    EXPECT_EQ(got.ItemKnown, want.ItemKnown);
    EXPECT_EQ(got.EquippedSlot, want.EquippedSlot);
}

}  // namespace vemi::testing
