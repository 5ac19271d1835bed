/*
 * Checks three behaviours of UseItem that hold for any item code. The level argument is raised by
 * Bonus.Points[11], clamped to 0..99 and written back. A code with no effect does nothing when
 * used but hits the monster lightly when thrown. Every use clears the phantom hostile shots once
 * the player's hallucination level is exactly 0. The fixture's Use helper passes monster and floor
 * item 0, checks UseItem leaves both at 0, and returns the written-back level.
 */
#include <gtest/gtest.h>

#include "data/item_codes.h"
#include "shots/shot_kinds.h"
#include "tests/items/items_fixture.h"

namespace vemi::testing {
namespace {

class ItemUseTest : public ItemsTest {
protected:
    // UseItem as the item menu calls it (mode 0) or a thrown hit (mode 1, monster 0).
    Long Use(Long code, Long mode, Long level) {
        // UseItem takes these by reference, so locals let the test see what it writes back.
        Long monster = 0;
        Long floorItem = 0;
        game->UseItem(code, mode, monster, level, floorItem);
        EXPECT_EQ(monster, 0);
        EXPECT_EQ(floorItem, 0);
        return level;
    }
};

TEST_F(ItemUseTest, TheLevelIsRaisedByTheBonusPointsClampedAndWrittenBack) {
    struct Case {
        Long level, boost, raised;
    };
    // The boost is added before the clamp: 98 + 3 = 101 gives 99, and -4 + 6 = 2, while -4 alone
    // clamps up to 0.
    const Case cases[] = {{5, 0, 5}, {5, 3, 8}, {98, 3, 99}, {0, 99, 99}, {150, 0, 99}, {-4, 0, 0}, {-4, 6, 2}};
    for (const Case& c : cases) {
        game->Bonus.Points[11] = c.boost;
        EXPECT_EQ(Use(600, 0, c.level), c.raised) << c.level << " + " << c.boost;
    }
}

TEST_F(ItemUseTest, ACodeWithoutAnEffectDoesNothingUsedAndHitsLightlyThrown) {
    struct Case {
        Long code;
        double draw;
        Long damage;
    };
    // Int(r x 8) + 3: 3..10.
    const Case cases[] = {{ItemCode::CoreBase, 0.0, 3}, {300, 0.999, 10}, {0, 0.5, 7}, {37, 0.3, 5}};
    for (const Case& c : cases) {
        Reset();
        Creature& m = PutMonster(0, 2, 500, 200);
        // With the table reset to 0.5 elsewhere, only this entry decides the thrown hit; 0.999
        // gives Int(7.992) + 3 = 10.
        game->RandomTable[1] = c.draw;
        Use(c.code, 0, 1);
        EXPECT_EQ(game->RandomIndex, 0) << c.code;  // used: nothing, not even a draw
        EXPECT_EQ(m.Hp, 1000);
        EXPECT_TRUE(game->LogBuffer.empty());

        // The same monster from the used case still has 1000 hit points, so the thrown damage is
        // exact.
        Use(c.code, 1, 1);
        EXPECT_EQ(m.Hp, 1000 - c.damage) << c.code;
        EXPECT_EQ(m.HurtTimer, 0) << c.code;  // no stun
        EXPECT_EQ(LogLines().front(),
                  game->SpeciesTable[2].Name + "に" + std::to_string(c.damage) + "のダメージを与えた");
    }
}

TEST_F(ItemUseTest, EveryUseClearsThePhantomsOnceThePlayerNoLongerHallucinates) {
    struct Case {
        Long hallucination;
        bool cleared;
    };
    const Case cases[] = {{0, true}, {2, false}, {-1, false}};
    for (const Case& c : cases) {
        Reset();
        game->Player.Status.Level[Hallucination] = c.hallucination;
        // The mine is not a phantom and must stay live even when the phantoms are cleared.
        const Long behaviours[] = {kShotPhantomOrbit, kTrapMine, kShotPhantomDrift, kShotPhantomWander};
        for (size_t k = 0; k < 4; ++k) {
            game->HostileShots[k + 3].State = 1;
            game->HostileShots[k + 3].Behaviour = behaviours[k];
        }
        game->UpdateHostileShotRange();
        Use(600, 0, 0);
        for (size_t k = 0; k < 4; ++k) {
            const bool phantom = behaviours[k] != kTrapMine;
            EXPECT_EQ(game->HostileShots[k + 3].State, phantom && c.cleared ? 0 : 1) << c.hallucination << " " << k;
        }
        // Once cleared, only the mine in slot 4 is live, so the range narrows to 4..4; a level of
        // 2 or -1 leaves 3..6.
        EXPECT_EQ(game->HostileShotFirst, c.cleared ? 4 : 3) << c.hallucination;
        EXPECT_EQ(game->HostileShotLast, c.cleared ? 4 : 6) << c.hallucination;
    }
}

}  // namespace
}  // namespace vemi::testing
