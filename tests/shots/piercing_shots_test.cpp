// The piercing bolt, the eraser wave, the growing orb and the web fang in
// both pools: flight, walls, hits that do not spend them (but the fang),
// and the wave erasing the other pool's shots.
#include <gtest/gtest.h>

#include "tests/shots/pool_shot_fixture.h"

namespace vemi::testing {
namespace {

class PiercingShotTest : public PoolShotTest {
protected:
    // A wall block of cells 19..21 x 9..11 (x 304..351, y 144..191).
    void WallBlock() {
        for (Long x = 19; x <= 21; ++x)
            for (Long y = 9; y <= 11; ++y) game->Map.Set(0, x, y, MapTile::Wall);
    }
};

constexpr Long kSides[] = {SidePlayer, SideHostile};

const char* Name(Long behaviour) {
    switch (behaviour) {
        case kShotPiercingBolt: return "PiercingBolt";
        case kShotEraserWave: return "EraserWave";
        case kShotGrowingOrb: return "GrowingOrb";
        default: return "WebFang";
    }
}

// Each moves by the speed it had, then (but the fang) accelerates; the
// values are those their creators give.
TEST_F(PiercingShotTest, Flight) {
    struct Case {
        Long behaviour;
        Single speed, maxSpeed, accel;
        std::vector<double> xs;  // after frames 1, 2, 3
        Single finalSpeed;
    };
    const Case cases[] = {
        {kShotPiercingBolt, -1, 5, 0.3f, {291, 291 - 0.7, 291 - 0.7 - 0.4}, -0.1f},
        {kShotEraserWave, -5, 0, 0.4f, {287, 287 - 4.6, 287 - 4.6 - 4.2}, -3.8f},
        {kShotGrowingOrb, 1, 3, 0.1f, {293, 294.1, 295.3}, 1.3f},
        {kShotWebFang, 0.3f, 1, 0, {292.3, 292.6, 292.9}, 0.3f},
    };
    for (const Long side : kSides) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << Name(c.behaviour) << " " << SideName(side));
            Fresh();
            Shot& s = Active(side, {.centreX = 300,
                                    .centreY = 200,
                                    .behaviour = c.behaviour,
                                    .blockHalf = 4,
                                    .size = 16,
                                    .heading = 0,
                                    .damage = 5,
                                    .speed = c.speed,
                                    .maxSpeed = c.maxSpeed,
                                    .accel = c.accel,
                                    .life = 50,
                                    .hitHalf = 5,
                                    .kind = 0});
            for (size_t f = 0; f < c.xs.size(); ++f) {
                Frame();
                EXPECT_NEAR(s.X, c.xs[f], 1e-5) << "frame " << f + 1;
                EXPECT_EQ(s.Y, 192);
                // Each casts its shadow in open space.
                EXPECT_EQ(UsedSegments().size(), 1u);
                game->Segments.assign(game->Segments.size(), Segment{});
            }
            EXPECT_NEAR(s.Speed, c.finalSpeed, 1e-6);
            EXPECT_EQ(s.Life, 47);
            EXPECT_EQ(s.State, ShotActive);
        }
    }
}

// Inside a wall: the bolt halves its speed, loses a second Life and casts
// no shadow; the wave goes on untouched but casts none either; the orb
// stops, loses a Life and casts its shadow; the fang does not look.
TEST_F(PiercingShotTest, Walls) {
    struct Case {
        Long behaviour;
        Single wantSpeed;
        Long wantLife;
        size_t segments;
    };
    const Case cases[] = {
        {kShotPiercingBolt, 1, 48, 0},
        {kShotEraserWave, 2, 49, 0},
        {kShotGrowingOrb, 0, 48, 1},
        {kShotWebFang, 2, 49, 1},
    };
    for (const Long side : kSides) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << Name(c.behaviour) << " " << SideName(side));
            Fresh();
            WallBlock();
            Shot& s = Active(side, {.centreX = 326,
                                    .centreY = 168,
                                    .behaviour = c.behaviour,
                                    .blockHalf = 4,
                                    .size = 8,
                                    .heading = 0,
                                    .damage = 5,
                                    .speed = 2,
                                    .maxSpeed = 2,
                                    .life = 50,
                                    .hitHalf = 4,
                                    .kind = 0});
            Frame();
            EXPECT_EQ(s.X, 324);
            EXPECT_EQ(s.Speed, c.wantSpeed);
            EXPECT_EQ(s.Life, c.wantLife);
            EXPECT_EQ(UsedSegments().size(), c.segments);
            EXPECT_EQ(s.State, ShotActive);
        }
    }
}

// A bolt overlapping two monsters hits both in one frame and leaves with
// its speed divided by 9; the player's hit divides it by 3. It flies on.
TEST_F(PiercingShotTest, PiercingBoltHitsEverythingItMeets) {
    PlaceMonster(300, 200);
    PlaceMonster(306, 204);
    Shot& s = Active(SidePlayer, {.centreX = 306,
                                  .centreY = 208,
                                  .behaviour = kShotPiercingBolt,
                                  .size = 16,
                                  .heading = 0,
                                  .damage = 9,
                                  .speed = 9,
                                  .maxSpeed = 9,
                                  .life = 50,
                                  .hitHalf = 5,
                                  .kind = 0});
    Frame();
    EXPECT_EQ(Lines("DamageMonster"), (std::vector<std::string>{"DamageMonster 0 9 4", "DamageMonster 1 9 4"}));
    EXPECT_EQ(s.Speed, ToSingle(ToSingle(9 / 3.0) / 3.0));
    EXPECT_EQ(s.State, ShotActive);

    Fresh();
    TargetAt(SideHostile, 300, 200);
    Shot& h = Active(SideHostile, {.centreX = 306,
                                   .centreY = 208,
                                   .behaviour = kShotPiercingBolt,
                                   .size = 16,
                                   .heading = 0,
                                   .damage = 9,
                                   .speed = 9,
                                   .maxSpeed = 9,
                                   .life = 50,
                                   .hitHalf = 5,
                                   .kind = 5});
    Frame();
    EXPECT_EQ(trace.front(), "DamagePlayer 9 4");
    EXPECT_EQ(Lines("InflictPlayerStatus"), std::vector<std::string>{"InflictPlayerStatus 5"});
    EXPECT_EQ(game->Player.HurtTimer, 4);
    EXPECT_EQ(h.Speed, 3);
    EXPECT_EQ(h.State, ShotActive);
}

// The wave's hit: damage with 4 frames, ailment, a knock-back of 10 against
// its heading held to 12, and a fall even from the ground.
TEST_F(PiercingShotTest, EraserWaveKnocksBack) {
    struct Case {
        double heading, vx, vy;
        double wantVX, wantVY;
    };
    const Case cases[] = {{0, -5, 0, -12, 0}, {0, 3, 2, -7, 2}, {90, 0, 8, 0, -2}, {180, 4, 0, 12, 0}};
    for (const Long side : kSides) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << SideName(side) << " heading " << c.heading << " vx " << c.vx);
            Fresh();
            Creature& target = TargetAt(side, 300, 200);
            target.VX = c.vx;
            target.VY = c.vy;
            target.MoveState = Ground;
            Active(side, {.centreX = 308,
                          .centreY = 208,
                          .behaviour = kShotEraserWave,
                          .size = 32,
                          .heading = c.heading,
                          .damage = 7,
                          .life = 10,
                          .hitHalf = 16,
                          .kind = 13});
            Frame();
            const bool hostile = side == SideHostile;
            EXPECT_EQ(trace.front(), hostile ? "DamagePlayer 7 4" : "DamageMonster 0 7 4");
            EXPECT_EQ(Lines(hostile ? "InflictPlayerStatus" : "InflictMonsterStatus").size(), 1u);
            EXPECT_NEAR(target.VX, c.wantVX, 1e-12);
            EXPECT_NEAR(target.VY, c.wantVY, 1e-12);
            EXPECT_EQ(target.MoveState, Falling);
            EXPECT_EQ(target.HurtTimer, 4);
        }
    }
}

// A wave frees every shot of the other pool its hit square touches, traps
// and hostile shots still waiting for their first frame included, and
// never one of its own pool; a shot outside the square stays.
TEST_F(PiercingShotTest, EraserWaveErasesTheOtherPool) {
    for (const Long side : kSides) {
        SCOPED_TRACE(SideName(side));
        Fresh();
        const bool hostile = side == SideHostile;
        std::vector<Shot>& own = hostile ? game->HostileShots : game->PlayerShots;
        std::vector<Shot>& other = hostile ? game->PlayerShots : game->HostileShots;
        Shot& wave = Active(side, {.centreX = 300,
                                   .centreY = 200,
                                   .behaviour = kShotEraserWave,
                                   .size = 32,
                                   .heading = 0,
                                   .life = 10,
                                   .hitHalf = 16});
        // Wave square after its still frame: 284..316 x 184..216.
        Shot& mate = Put(own, 1,
                         {.State = ShotActive, .Size = 8, .Behaviour = kTrapInert, .X = 296, .Y = 196, .Life = 99});
        Shot& trap = Put(other, 2,
                         {.State = ShotActive, .Size = 8, .Behaviour = kTrapMine, .X = 310, .Y = 210, .Life = 99});
        // A hostile shot still waiting for its first frame goes too.
        Shot& waiting = Put(other, 3,
                            {.State = hostile ? ShotActive : ShotNew,
                             .Size = 8,
                             .Behaviour = kTrapInert,
                             .X = 277,
                             .Y = 177,
                             .Life = 99});
        Shot& edge = Put(other, 4,
                         {.State = ShotActive, .Size = 8, .Behaviour = kTrapInert, .X = 316, .Y = 200, .Life = 99});
        Shot& beyond = Put(other, 5,
                           {.State = ShotActive, .Size = 8, .Behaviour = kTrapInert, .X = 276, .Y = 200, .Life = 99});
        game->PlayerShotFirst = 0;
        game->PlayerShotLast = 5;
        game->HostileShotFirst = 0;
        game->HostileShotLast = 5;
        if (hostile) {
            game->UpdateHostileShots();
        } else {
            game->UpdatePlayerShots();
        }
        EXPECT_EQ(wave.State, ShotActive);
        EXPECT_EQ(mate.State, ShotActive);
        EXPECT_EQ(trap.State, ShotFree);
        EXPECT_EQ(waiting.State, ShotFree);
        EXPECT_GT(edge.State, 0);    // 316 > 316 fails
        EXPECT_GT(beyond.State, 0);  // 276 + 8 > 284 fails
        EXPECT_TRUE(Lines("Damage").empty());
    }
}

// The player walk runs first: a player wave frees a hostile wave before it
// can act in that frame.
TEST_F(PiercingShotTest, PlayerWaveErasesAHostileWaveBeforeItActs) {
    TargetAt(SideHostile, 300, 200);
    Active(SidePlayer, {.centreX = 308,
                        .centreY = 208,
                        .behaviour = kShotEraserWave,
                        .size = 32,
                        .heading = 0,
                        .life = 10,
                        .hitHalf = 16});
    Shot& hostile = Active(SideHostile, {.centreX = 308,
                                         .centreY = 208,
                                         .behaviour = kShotEraserWave,
                                         .size = 32,
                                         .heading = 0,
                                         .damage = 7,
                                         .life = 10,
                                         .hitHalf = 16});
    Frame();
    EXPECT_EQ(hostile.State, ShotFree);
    EXPECT_EQ(game->Player.Hp, 100);
}

// Each hit: damage of the moment with 3 frames, then Damage + 1, Life
// halved (halves to even), a shadow above 1 shrunk by 1.1, and a stop.
TEST_F(PiercingShotTest, GrowingOrbGrowsWithEachHit) {
    struct Case {
        Long life;  // at the hit, after the walk's decrement
        Single blockHalf;
        Long wantLife;
        Single wantBlockHalf;
    };
    const Case cases[] = {
        {3, 7, 2, ToSingle(7 / 1.1)}, {1, 1, 0, 1}, {5, 0.5f, 2, 0.5f}, {100, 2, 50, ToSingle(2 / 1.1)}};
    for (const Long side : kSides) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << SideName(side) << " life " << c.life);
            Fresh();
            const bool hostile = side == SideHostile;
            TargetAt(side, 300, 200);
            Shot& s = Active(side, {.centreX = 308,
                                    .centreY = 208,
                                    .behaviour = kShotGrowingOrb,
                                    .blockHalf = c.blockHalf,
                                    .size = 16,
                                    .heading = 0,
                                    .damage = 6,
                                    .speed = 2,
                                    .maxSpeed = 3,
                                    .accel = 0.1f,
                                    .life = c.life + 1,
                                    .hitHalf = 4,
                                    .kind = 0});
            Frame();
            EXPECT_EQ(trace.front(), hostile ? "DamagePlayer 6 3" : "DamageMonster 0 6 3");
            EXPECT_EQ(s.Damage, 7);
            EXPECT_EQ(s.Life, c.wantLife);
            EXPECT_EQ(s.BlockHalf, c.wantBlockHalf);
            EXPECT_EQ(s.Speed, 0);
            EXPECT_EQ(s.State, ShotActive);
        }
    }
    // Two monsters in one frame: the second takes the grown damage and
    // halves the life again.
    Fresh();
    PlaceMonster(300, 200);
    PlaceMonster(302, 202);
    Shot& s = Active(SidePlayer, {.centreX = 308,
                                  .centreY = 208,
                                  .behaviour = kShotGrowingOrb,
                                  .size = 16,
                                  .damage = 6,
                                  .life = 41,
                                  .hitHalf = 4,
                                  .kind = 0});
    Frame();
    EXPECT_EQ(Lines("DamageMonster"), (std::vector<std::string>{"DamageMonster 0 6 3", "DamageMonster 1 7 3"}));
    EXPECT_EQ(s.Damage, 8);
    EXPECT_EQ(s.Life, 10);
}

// The fang hits with no hurt frames and is spent; a player fang still hits
// every monster it overlaps in that frame.
TEST_F(PiercingShotTest, WebFangIsSpentOnItsFirstHit) {
    PlaceMonster(300, 200);
    PlaceMonster(302, 202);
    Shot& s = Active(SidePlayer, {.centreX = 310,
                                  .centreY = 210,
                                  .behaviour = kShotWebFang,
                                  .blockHalf = 2,
                                  .size = 16,
                                  .damage = 4,
                                  .speed = 0.3f,
                                  .maxSpeed = 1,
                                  .life = 75,
                                  .hitHalf = 1,
                                  .kind = 8});
    Frame();
    EXPECT_EQ(Lines("DamageMonster"), (std::vector<std::string>{"DamageMonster 0 4 0", "DamageMonster 1 4 0"}));
    EXPECT_EQ(Lines("InflictMonsterStatus").size(), 2u);
    EXPECT_EQ(s.State, ShotFree);

    Fresh();
    TargetAt(SideHostile, 300, 200);
    Shot& h = Active(SideHostile, {.centreX = 310,
                                   .centreY = 210,
                                   .behaviour = kShotWebFang,
                                   .size = 16,
                                   .damage = 4,
                                   .speed = 0.3f,
                                   .life = 75,
                                   .hitHalf = 1,
                                   .kind = 8});
    Frame();
    EXPECT_EQ(trace.front(), "DamagePlayer 4 0");
    EXPECT_EQ(Lines("InflictPlayerStatus"), std::vector<std::string>{"InflictPlayerStatus 8"});
    EXPECT_EQ(game->Player.HurtTimer, 0);
    EXPECT_EQ(h.State, ShotFree);
}

// A target still hurt is passed over without any effect on the shot.
TEST_F(PiercingShotTest, HurtTargetsAreIgnored) {
    for (const Long side : kSides) {
        for (const Long behaviour : {kShotPiercingBolt, kShotEraserWave, kShotGrowingOrb, kShotWebFang}) {
            SCOPED_TRACE(::testing::Message() << Name(behaviour) << " " << SideName(side));
            Fresh();
            Creature& target = TargetAt(side, 300, 200);
            target.HurtTimer = 2;
            Shot& s = Active(side, {.centreX = 308,
                                    .centreY = 208,
                                    .behaviour = behaviour,
                                    .size = 16,
                                    .damage = 6,
                                    .speed = 1,
                                    .maxSpeed = 1,
                                    .life = 50,
                                    .hitHalf = 8});
            Frame();
            EXPECT_TRUE(trace.empty());
            EXPECT_EQ(s.State, ShotActive);
            EXPECT_EQ(s.Speed, 1);
            EXPECT_EQ(s.Damage, 6);
            EXPECT_EQ(s.Life, 49);
            EXPECT_EQ(target.VX, 0);
        }
    }
}

}  // namespace
}  // namespace vemi::testing
