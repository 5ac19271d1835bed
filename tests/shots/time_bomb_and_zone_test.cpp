// The time bomb and its shards, the power zone with its markers and the
// flash bang: the countdown and its burst of 60 shards with their 180
// draws, touches of monsters and the player also after the bomb freed its
// slot, sparks at rock, the zone's experience and boosts.
#include <gtest/gtest.h>

#include <string>

#include "tests/shots/pool_shot_fixture.h"

namespace vemi::testing {
namespace {

class TimeBombZoneTest : public PoolShotTest {
protected:
    Shot& Bomb(double x, double y, Long damage, Long life = 91) {
        return Active(SidePlayer, {.centreX = x,
                                   .centreY = y,
                                   .behaviour = kShotTimeBomb,
                                   .blockHalf = 14,
                                   .size = 32,
                                   .damage = damage,
                                   .life = life,
                                   .frameDelay = 1,
                                   .lastFrame = 2,
                                   .hitHalf = 16,
                                   .kind = 6});
    }
    Shot& Shard(double x, double y, double heading, Single speed, Long damage, Long life) {
        return Active(SidePlayerPlain, {.centreX = x,
                                        .centreY = y,
                                        .behaviour = kShotBombShard,
                                        .blockHalf = 7,
                                        .size = 16,
                                        .heading = heading,
                                        .damage = damage,
                                        .speed = speed,
                                        .maxSpeed = ToSingle(speed + 4),
                                        .accel = 1,
                                        .life = life,
                                        .frameDelay = 1,
                                        .lastFrame = 2,
                                        .hitHalf = 7,
                                        .kind = 5});
    }
    Shot& Zone(double x, double y, Long life) {
        return Active(SidePlayer, {.centreX = x,
                                   .centreY = y,
                                   .behaviour = kShotPowerZone,
                                   .blockHalf = 5,
                                   .size = 8,
                                   .life = life,
                                   .hitHalf = 40,
                                   .kind = 28});
    }
    std::vector<const Shot*> Shards() const {
        std::vector<const Shot*> out;
        for (const Shot* s : InUse(game->PlayerShots))
            if (s->Behaviour == kShotBombShard) out.push_back(s);
        return out;
    }
    std::vector<const Popup*> PopupsInUse() const {
        std::vector<const Popup*> out;
        for (const Popup& p : game->Popups)
            if (p.Mode != 0) out.push_back(&p);
        return out;
    }
    void RockFromColumn20() {
        for (Long x = 20; x < kMapWidth; ++x)
            for (Long y = 1; y < kMapHeight; ++y) game->Map.Set(0, x, y, MapTile::Wall);
    }
};

// Life 91 shows 3, 2 and 1 with "select" at Life 90, 60 and 30, then 0
// with "bomb" and the burst: 60 shards from the bomb's centre, the first in
// the bomb's own slot, 180 draws in heading, speed, damage order.
TEST_F(TimeBombZoneTest, BombCountsDownAndBurstsIntoSixtyShards) {
    Bomb(300, 300, 30);
    std::vector<Long> countdownFrames;
    for (int f = 1; f <= 90; ++f) {
        trace.clear();
        Frame();
        if (!Lines("PlaySound select").empty()) countdownFrames.push_back(f);
        ASSERT_TRUE(Lines("SpawnShot").empty()) << f;
    }
    EXPECT_EQ(countdownFrames, (std::vector<Long>{1, 31, 61}));
    ScriptDraws({0.25, 0.5, 0.5, 0.75, 0.2, 0.25});
    const Long before = game->RandomIndex;
    trace.clear();
    Frame();
    EXPECT_EQ(DrawsSince(before), 180);
    EXPECT_EQ(Lines("PlaySound"), std::vector<std::string>{"PlaySound bomb"});
    EXPECT_EQ(Lines("SpawnShot 2 1111").size(), 60u);

    const auto shards = Shards();
    ASSERT_EQ(shards.size(), 60u);
    EXPECT_EQ(shards[0], &PlayerShot(0));
    for (const Shot* s : shards) {
        EXPECT_EQ(s->X, 292);
        EXPECT_EQ(s->Y, 292);
        EXPECT_GE(s->Damage, 15);
        EXPECT_LE(s->Damage, 45);
        EXPECT_GT(s->Speed, -12);
        EXPECT_LE(s->Speed, -7);
        EXPECT_FLOAT_EQ(s->MaxSpeed, s->Speed + 4);
    }
    EXPECT_EQ(shards[0]->Heading, 90);
    EXPECT_EQ(shards[0]->Speed, -9.5f);
    EXPECT_EQ(shards[0]->Damage, 30);
    EXPECT_EQ(shards[1]->Heading, 270);
    EXPECT_EQ(shards[1]->Speed, -8);
    EXPECT_EQ(shards[1]->Damage, 22);  // nearest(0.75 x 30), half to even
    EXPECT_EQ(shards[1]->Life, 150);
    EXPECT_EQ(shards[1]->Kind, 5);

    const auto popups = PopupsInUse();
    ASSERT_EQ(popups.size(), 4u);
    const char* texts[] = {"3", "2", "1", "0"};
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(popups[k]->Text, texts[k]);
        EXPECT_EQ(popups[k]->Colour, static_cast<Long>(Rgb(255, 0, 0)));
        EXPECT_EQ(popups[k]->Size, 30);
        EXPECT_EQ(popups[k]->X, 284 - 20);
        EXPECT_EQ(popups[k]->Y, 284 - 20 + 16);
    }
}

// The bomb's touch does 1 damage with 5 frames to monsters (with its kind)
// and to the player (no ailment), also in the frame of the burst, when
// its square is still the bomb's although a shard took its slot.
TEST_F(TimeBombZoneTest, BombTouchesWithOneDamageAlsoWhenBursting) {
    for (const Long life : {50, 1}) {
        SCOPED_TRACE(::testing::Message() << "life " << life);
        Fresh();
        Bomb(300, 300, 30, life);
        // Inside the bomb's square 284..316, outside a shard's 293..307.
        const Long m = PlaceMonster(312, 300);
        game->Player.X = 270;
        game->Player.Y = 270;
        Frame();
        const std::string sm = std::to_string(m);
        EXPECT_EQ(Lines("DamageMonster"), std::vector<std::string>{"DamageMonster " + sm + " 1 5"});
        EXPECT_EQ(Lines("InflictMonsterStatus"), std::vector<std::string>{"InflictMonsterStatus " + sm + " 6"});
        EXPECT_EQ(Lines("DamagePlayer"), std::vector<std::string>{"DamagePlayer 1 5"});
        EXPECT_TRUE(Lines("InflictPlayerStatus").empty());
        EXPECT_EQ(Shards().size(), life == 1 ? 60u : 0u);
    }
}

// A shard flies backwards along its heading, speeding up by 1 to its limit
// after four frames.
TEST_F(TimeBombZoneTest, ShardFliesBackwardsAndReachesItsLimit) {
    Shot& s = Shard(200, 200, 0, -10, 20, 150);
    const double x = s.X;
    std::vector<Single> speeds;
    for (int f = 0; f < 5; ++f) {
        Frame();
        speeds.push_back(s.Speed);
    }
    EXPECT_EQ(speeds, (std::vector<Single>{-9, -8, -7, -6, -6}));
    EXPECT_EQ(s.X, x - 10 - 9 - 8 - 7 - 6);
}

// At rock a shard is freed; within its first 99 frames (Life above 50) it
// leaves three 3-frame sparks from its centre, the first in its own slot;
// a spark never sparks.
TEST_F(TimeBombZoneTest, ShardAtRockSparksOnlyWhileYoung) {
    struct Case {
        const char* name;
        Long life;  // after the walk's ageing
        Long draws;
    };
    const Case cases[] = {{"young", 51, 9}, {"old", 50, 0}, {"spark", 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        RockFromColumn20();
        // The corner (300, 192) moves back to 311: its right probe is in rock.
        Shot& s = Shard(308, 200, 180, -11, 20, c.life + 1);
        ScriptDraws({0.5, 0.5, 0.5});
        const Long before = game->RandomIndex;
        Frame();
        EXPECT_EQ(DrawsSince(before), c.draws);
        EXPECT_TRUE(UsedSegments().empty());
        if (c.draws == 0) {
            EXPECT_EQ(s.State, ShotFree);
            continue;
        }
        const auto sparks = Shards();
        ASSERT_EQ(sparks.size(), 3u);
        EXPECT_EQ(sparks[0], &s);
        EXPECT_EQ(sparks[0]->Life, 3);
        EXPECT_EQ(sparks[0]->X, 311);
        EXPECT_EQ(sparks[0]->Heading, 180);
        EXPECT_EQ(sparks[0]->Speed, -6.5f);
        EXPECT_EQ(sparks[0]->MaxSpeed, -3.5f);
        EXPECT_EQ(sparks[0]->Accel, 0.5f);
        EXPECT_EQ(sparks[0]->Damage, 20);
    }
}

// A shard freed by rock still hits in that frame, as itself: the spark now
// in its slot, with damage nearest(1.4 x 20), is not the one that hits.
TEST_F(TimeBombZoneTest, ShardFreedByRockStillHitsAsItself) {
    RockFromColumn20();
    Shot& s = Shard(308, 200, 180, -11, 20, 100);
    const Long m = PlaceMonster(310, 195);
    ScriptDraws({0.5, 0.5, 0.9});
    Frame();
    EXPECT_EQ(s.Behaviour, kShotBombShard);
    EXPECT_EQ(s.Damage, 28);
    EXPECT_EQ(Lines("DamageMonster"), std::vector<std::string>{"DamageMonster " + std::to_string(m) + " 20 1"});
    EXPECT_EQ(Lines("InflictMonsterStatus"),
              std::vector<std::string>{"InflictMonsterStatus " + std::to_string(m) + " 5"});
}

// A shard hurts the player with its full damage and 1 frame, then the
// ailment of its kind.
TEST_F(TimeBombZoneTest, ShardHurtsThePlayer) {
    Shard(300, 300, 0, 0, 17, 150);
    game->Player.X = 292;
    game->Player.Y = 292;
    Frame();
    std::vector<std::string> effects;
    for (const std::string& line : trace)
        if (line.find("Player") != std::string::npos) effects.push_back(line);
    EXPECT_EQ(effects, (std::vector<std::string>{"DamagePlayer 17 1", "InflictPlayerStatus 5"}));
}

// A player in the zone with HurtTimer 0 gains 50 experience at every Life
// multiple of 10, then maybe a boost; his boosts are topped up by 5 every
// frame, and a hurt player gets nothing.
TEST_F(TimeBombZoneTest, ZoneFeedsThePlayer) {
    struct Case {
        const char* name;
        Long life;  // after the walk's ageing
        Long hurt;
        std::initializer_list<double> draws;
        Long wantDraws;
        Long wantAttack;
        Long wantGuard;
        Long wantExp;
    };
    const Case cases[] = {
        {"no boost", 40, 0, {0.3}, 1, 2, 0, 150},    {"attack", 40, 0, {0.29, 0.49}, 2, 3, 0, 150},
        {"guard", 40, 0, {0.29, 0.5}, 2, 2, 1, 150}, {"between", 41, 0, {0.1, 0.1}, 0, 2, 0, 100},
        {"hurt", 40, 1, {0.1, 0.1}, 0, 2, 0, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Creature& p = game->Player;
        p.Exp = 100;
        p.HurtTimer = c.hurt;
        p.Status.Level[AttackMod] = 2;
        p.Status.Timer[AttackMod] = 4996;
        p.Status.Timer[GuardMod] = 30;
        Zone(p.X + 8, p.Y + 8, c.life + 1);
        NextDraws(c.draws);
        const Long before = game->RandomIndex;
        Frame();
        EXPECT_EQ(DrawsSince(before), c.wantDraws);
        EXPECT_EQ(p.Exp, c.wantExp);
        EXPECT_EQ(p.Status.Level[AttackMod], c.wantAttack);
        EXPECT_EQ(p.Status.Level[GuardMod], c.wantGuard);
        EXPECT_EQ(p.Status.Timer[AttackMod], c.hurt == 0 ? 4999 : 4996);
        EXPECT_EQ(p.Status.Timer[GuardMod], c.wantGuard > 0 ? 35 : 30);
        std::vector<const Popup*> popups;
        for (const Popup& q : game->Popups)
            if (q.Mode != 0) popups.push_back(&q);
        ASSERT_EQ(popups.size(), c.wantExp > 100 ? 1u : 0u);
        if (!popups.empty()) {
            EXPECT_EQ(popups[0]->Text, "50");
            EXPECT_EQ(popups[0]->Colour, static_cast<Long>(Rgb(250, 180, 50)));
            EXPECT_EQ(popups[0]->Size, 15);
            EXPECT_EQ(popups[0]->Group, PopupExpGain);
        }
    }
}

// Experience past 999 levels the player up at once.
TEST_F(TimeBombZoneTest, ZoneExperienceLevelsUp) {
    Creature& p = game->Player;
    p.Exp = 960;
    const Long level = p.Level;
    Zone(p.X + 8, p.Y + 8, 21);
    Frame();
    EXPECT_EQ(p.Level, level + 1);
    EXPECT_EQ(p.Exp, 10);
}

// A monster in the zone gains both boosts at every Life multiple of 30, up
// to 9 (a lowered one rises to 0 at once), and keeps them topped up; a hurt
// one gets nothing.
TEST_F(TimeBombZoneTest, ZoneBoostsMonstersUpToNine) {
    Zone(300, 300, 31);
    const Long a = PlaceMonster(292, 292);
    const Long b = PlaceMonster(320, 320);
    const Long hurt = PlaceMonster(300, 280);
    Monster(b).Status.Level[AttackMod] = 9;
    Monster(b).Status.Level[GuardMod] = -2;
    Monster(hurt).HurtTimer = 3;
    Frame();  // Life 30
    EXPECT_EQ(Monster(a).Status.Level[AttackMod], 1);
    EXPECT_EQ(Monster(a).Status.Level[GuardMod], 1);
    EXPECT_EQ(Monster(a).Status.Timer[AttackMod], 5);
    EXPECT_EQ(Monster(b).Status.Level[AttackMod], 9);
    EXPECT_EQ(Monster(b).Status.Level[GuardMod], 0);
    EXPECT_EQ(Monster(b).Status.Timer[GuardMod], 0);
    EXPECT_EQ(Monster(hurt).Status.Level[AttackMod], 0);
    Frame();  // Life 29: only the top-up
    EXPECT_EQ(Monster(a).Status.Level[AttackMod], 1);
    EXPECT_EQ(Monster(a).Status.Timer[GuardMod], 10);
    EXPECT_EQ(Monster(b).Status.Timer[AttackMod], 10);
    EXPECT_TRUE(Lines("DamageMonster").empty());
    EXPECT_EQ(DrawsSince(0), 0);
}

// A marker flies out backwards to a standstill while turning toward its
// target heading, creeps at 1 px per frame from Life 10 and never hits.
TEST_F(TimeBombZoneTest, ZoneMarkerSpreadsStopsAndCreeps) {
    Shot& s = Active(SidePlayer, {.centreX = 300,
                                  .centreY = 300,
                                  .behaviour = kShotZoneMarker,
                                  .blockHalf = 5,
                                  .size = 16,
                                  .heading = 0,
                                  .turnStep = 10,
                                  .targetHeading = 90,
                                  .speed = -10,
                                  .accel = 1,
                                  .life = 21,
                                  .drawMode = 3,
                                  .hitHalf = 1,
                                  .kind = 19});
    PlaceMonster(292, 292);
    Frame();
    EXPECT_EQ(s.X, 282);
    EXPECT_EQ(s.Speed, -9);
    EXPECT_EQ(s.Heading, 10);
    Frames(10);  // Life 10
    EXPECT_EQ(s.Speed, 0);
    EXPECT_EQ(s.MaxSpeed, 1);
    EXPECT_EQ(s.Heading, 90);
    Frames(3);
    EXPECT_EQ(s.Speed, 1);
    EXPECT_TRUE(Lines("DamageMonster").empty());
}

// A flash bang of Life 3 lives three walks unmoved and unseen by the sight
// pass, and the fourth frees it.
TEST_F(TimeBombZoneTest, FlashBangOnlyLivesItsLife) {
    Shot& s = Active(SidePlayer, {.behaviour = kShotFlashBang, .blockHalf = 5, .size = 8, .speed = 3, .life = 3});
    for (int f = 0; f < 3; ++f) {
        Frame();
        EXPECT_EQ(s.State, ShotActive);
    }
    EXPECT_EQ(s.X, 0);
    EXPECT_TRUE(UsedSegments().empty());
    Frame();
    EXPECT_EQ(s.State, ShotFree);
}

}  // namespace
}  // namespace vemi::testing
