/*
 * Tests how a shot spawn fills a slot of the player or hostile pool. StalePools resets both pools
 * and leaves old values in slot 0, so any field the spawn fails to write still shows. The first
 * test compares every field of the new shot with a wanted one, for each pool. The second test
 * marks the first slots in use and checks the slot that SpawnShot and SpawnShotSlot each report.
 * It also checks that only the first free slot changes.
 */
#include <gtest/gtest.h>

#include "shots/shot_kinds.h"
#include "tests/support/game_fixture.h"
#include "tests/support/shot_fields.h"

namespace vemi::testing {
namespace {

class SpawnShotTest : public GameTest {
protected:
    // Empty pools whose slot 0 holds what a freed shot leaves behind.
    void StalePools() {
        for (auto* pool : {&game->PlayerShots, &game->HostileShots}) {
            // The rest of the pool is default shots, and slot 0's State is left at its default.
            // The spawns below land in slot 0, where they must reset Frame 5 and FrameTick 7 to 0
            // and replace Behaviour and Kind 99.
            pool->assign(kShotPoolSize, Shot{});
            (*pool)[0] = Shot{.Behaviour = 99, .Frame = 5, .FrameTick = 7, .Kind = 99};
        }
    }
    void Occupy(std::vector<Shot>& pool, Long count) {
        // Marks slots 0 to count-1 in use with Kind 99. With count equal to kShotPoolSize the
        // whole pool is full.
        for (Long i = 0; i < count; ++i) pool[static_cast<size_t>(i)] = Shot{.State = ShotActive, .Kind = 99};
    }
};

// Each field gets its own value, so one stored in another's place shows.
TEST_F(SpawnShotTest, EveryFieldLandsInItsPlace) {
    struct Case {
        const char* name;
        ShotSpawn spawn;
        bool playerPool;
        Shot want;
    };
    // Each corner is the centre less half the size. For example, 100 - 8/2 gives 96, 100 - 15/2
    // gives 92.5, and -3.5 - 8/2 gives -7.5. The third case leaves its other fields unset, so it
    // expects those fields at their zero defaults.
    const Case cases[] = {
        {"player",
         {.side = SidePlayer,
          .centreX = 100,
          .centreY = 50,
          .behaviour = kShotBolt,
          .blockHalf = 1.5f,
          .size = 8,
          .heading = 30.25,
          .turnStep = 2.5f,
          .targetHeading = 45.5f,
          .damage = 9,
          .speed = 3.25f,
          .maxSpeed = 6.5f,
          .accel = 0.75f,
          .life = 40,
          .frameDelay = 2,
          .lastFrame = 3,
          .drawMode = 1,
          .facing = -1,
          .hitHalf = 4.5f,
          .kind = 12},
         true,
         {.State = ShotActive,
          .Size = 8,
          .Behaviour = kShotBolt,
          .X = 96,
          .Y = 46,
          .Speed = 3.25f,
          .Heading = 30.25f,
          .TargetHeading = 45.5,
          .TurnStep = 2.5f,
          .Damage = 9,
          .Life = 40,
          .BlockHalf = 1.5f,
          .MaxSpeed = 6.5f,
          .Accel = 0.75f,
          .Facing = -1,
          .DrawMode = 1,
          .Frame = 0,
          .LastFrame = 3,
          .FrameTick = 0,
          .FrameDelay = 2,
          .HitHalf = 4.5f,
          .Kind = 12}},
        // Any side but 0 and 2 is hostile. An odd size puts the corner on a
        // half pixel; the heading is narrowed to Single, the target heading
        // keeps its Single value exactly.
        {"hostile, odd size, narrowed heading",
         {.side = 5,
          .centreX = 100,
          .centreY = 50,
          .behaviour = kShotCurvingClaw,
          .blockHalf = 7.25f,
          .size = 15,
          .heading = 123.456789,
          .turnStep = 0.5f,
          .targetHeading = 0.1f,
          .damage = 33,
          .speed = -2.5f,
          .maxSpeed = 11,
          .accel = 0.125f,
          .life = 77,
          .frameDelay = 4,
          .lastFrame = 6,
          .drawMode = 3,
          .facing = 1,
          .hitHalf = 6.75f,
          .kind = 21},
         false,
         {.State = ShotNew,
          .Size = 15,
          .Behaviour = kShotCurvingClaw,
          .X = 92.5,
          .Y = 42.5,
          .Speed = -2.5f,
          .Heading = static_cast<Single>(123.456789),
          .TargetHeading = static_cast<double>(0.1f),
          .TurnStep = 0.5f,
          .Damage = 33,
          .Life = 77,
          .BlockHalf = 7.25f,
          .MaxSpeed = 11,
          .Accel = 0.125f,
          .Facing = 1,
          .DrawMode = 3,
          .Frame = 0,
          .LastFrame = 6,
          .FrameTick = 0,
          .FrameDelay = 4,
          .HitHalf = 6.75f,
          .Kind = 21}},
        {"player plain, trap-like zeros",
         {.side = SidePlayerPlain,
          .centreX = -3.5,
          .centreY = 1e6,
          .behaviour = kTrapMine,
          .size = 8,
          .damage = 5,
          .life = 2,
          .hitHalf = 4,
          .kind = 28},
         true,
         {.State = ShotActive,
          .Size = 8,
          .Behaviour = kTrapMine,
          .X = -7.5,
          .Y = 1e6 - 4,
          .Damage = 5,
          .Life = 2,
          .HitHalf = 4,
          .Kind = 28}},
    };
    for (const Case& c : cases) {
        StalePools();
        // StalePools leaves slot 0 free, so every case expects slot 0 back.
        EXPECT_EQ(game->SpawnShot(c.spawn), 0) << c.name;
        const auto& pool = c.playerPool ? game->PlayerShots : game->HostileShots;
        const auto& other = c.playerPool ? game->HostileShots : game->PlayerShots;
        ExpectShotFields(pool[0], c.want, c.name);
        // Kind 99 still in the other pool shows that the spawn wrote to one pool only.
        EXPECT_EQ(other[0].Kind, 99) << c.name;
    }
}

TEST_F(SpawnShotTest, SlotAnswersOfBothFunctions) {
    const ShotSpawn spawn{.side = SideHostile, .size = 4, .life = 10, .kind = 3};
    struct Case {
        Long inUse;  // slots 0.. in use before the spawn
        // The answer wanted from SpawnShot: 0 when the pool is full.
        Long spawnShot;
        // The answer wanted from SpawnShotSlot: -1 when the pool is full.
        Long spawnShotSlot;
    };
    // Only a full pool tells the two apart.
    const Case cases[] = {
        {0, 0, 0}, {3, 3, 3}, {kShotPoolSize - 1, kShotPoolSize - 1, kShotPoolSize - 1}, {kShotPoolSize, 0, -1}};
    for (const Case& c : cases) {
        for (bool slotFunction : {false, true}) {
            StalePools();
            Occupy(game->HostileShots, c.inUse);
            // Copied before the spawn, so each untouched slot can be checked against its old Kind.
            const std::vector<Shot> before = game->HostileShots;
            const Long slot = slotFunction ? game->SpawnShotSlot(spawn) : game->SpawnShot(spawn);
            EXPECT_EQ(slot, slotFunction ? c.spawnShotSlot : c.spawnShot) << c.inUse << " " << slotFunction;
            for (Long i = 0; i < kShotPoolSize; ++i) {
                const Shot& s = game->HostileShots[static_cast<size_t>(i)];
                // The new shot is expected in slot inUse, the first free one. With inUse equal to
                // kShotPoolSize no index matches, so every slot must keep its Kind.
                const bool made = i == c.inUse;
                EXPECT_EQ(s.Kind, made ? 3 : before[static_cast<size_t>(i)].Kind) << c.inUse << " slot " << i;
            }
        }
    }
}

}  // namespace
}  // namespace vemi::testing
