/*
 * Drives InflictPlayerStatus and InflictMonsterStatus through queued random draws and checks each
 * status Level and Timer, plus how many draws were spent. QueueDraws sets RandomIndex to 500 and
 * writes the values from table slot 501 on. Draws then measures how far the index has moved since.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/game_fixture.h"

namespace vemi::testing {
namespace {

class AilmentTest : public GameTest {
protected:
    // The next draws return these values, in order.
    void QueueDraws(const std::vector<double>& values) {
        // An empty list only resets the index, which lets a test assert that no draw was taken.
        game->RandomIndex = 500;
        for (size_t i = 0; i < values.size(); ++i) game->RandomTable[501 + i] = values[i];
    }
    Long Draws() const { return game->RandomIndex - 500; }
};

// Here slot is the status index being inspected, resist is written to Bonus.Points[12], and
// wantDraws is the expected number of draws taken.
struct PlayerCase {
    const char* name;
    Long floor;
    Long resist;
    Long kind;
    int slot;
    Long level, timer;  // before
    std::vector<double> draws;
    Long wantLevel, wantTimer;
    Long wantDraws;
};

TEST_F(AilmentTest, PlayerHitsByKindFloorAndResistance) {
    // In the cases the first draw of each attempt meets the resistance and the second the kind's
    // chance. For poison 0.29 lands and 0.30 misses. Floors 100 and 250 give two and three
    // attempts, and a resisted attempt ends the rest. Timers add 300 per level and stop at 4999,
    // levels stop at 9 or -9, and kind 38 skips the chance draw.
    const std::vector<PlayerCase> cases = {
        {"full resistance always resists", 1, 10, 4, Poison, 0, 0, {0.99}, 0, 0, 1},
        {"no resistance, poison roll passes", 1, 0, 4, Poison, 0, 0, {0.0, 0.29}, 1, 300, 2},
        {"no resistance, poison roll fails", 1, 0, 4, Poison, 0, 0, {0.0, 0.30}, 0, 0, 2},
        {"floor 250: three attempts", 250, 0, 4, Poison, 0, 0, {0.5, 0.1, 0.5, 0.1, 0.5, 0.1}, 3, 900, 6},
        {"floor 250: resisted second attempt stops", 250, 3, 4, Poison, 0, 0, {0.5, 0.1, 0.29}, 1, 300, 3},
        {"resistance 3 lets 30 through", 1, 3, 4, Poison, 0, 0, {0.30, 0.0}, 1, 300, 2},
        {"floor 100 makes two attempts", 100, 0, 8, Poison, 0, 0, {0.5, 0.05, 0.5, 0.5}, 1, 300, 4},
        {"kind 9 raises paralysis below 4", 1, 0, 9, Paralysis, 3, 50, {0.5, 0.2}, 4, 120, 2},
        {"kind 9 never above 4, timer kept from 70", 1, 0, 9, Paralysis, 4, 70, {0.5, 0.2}, 4, 70, 2},
        {"kind 9 tops up a low timer only", 1, 0, 9, Paralysis, 4, 69, {0.5, 0.2}, 4, 139, 2},
        {"modifier 1 -> 0 clears its timer", 1, 0, 2, AttackMod, 1, 500, {0.5, 0.05}, 0, 0, 2},
        {"modifier 0 -> -1 gets 300", 1, 0, 2, AttackMod, 0, 0, {0.5, 0.05}, -1, 300, 2},
        {"modifier at -9 stays -9", 1, 0, 17, GuardMod, -9, 4800, {0.5, 0.1}, -9, 4999, 2},
        {"kind 38 always poisons", 1, 0, 38, Poison, 2, 100, {0.5}, 3, 400, 1},
        {"kind 38 limited to 9 and 4999", 1, 0, 38, Poison, 9, 4900, {0.5}, 9, 4999, 1},
        {"kind 3 changes nothing but draws", 1, 0, 3, Poison, 0, 0, {0.5}, 0, 0, 1},
        {"kind 3 on floor 250 spends three draws", 250, 0, 3, Poison, 0, 0, {0.5, 0.5, 0.5}, 0, 0, 3},
        {"kind 25 hallucination", 1, 0, 25, Hallucination, 0, 0, {0.5, 0.19}, 1, 300, 2},
        {"kind 20 sight", 1, 0, 20, SightMod, 0, 0, {0.5, 0.09}, -1, 300, 2},
    };
    for (const PlayerCase& c : cases) {
        // The status block is reset each case so that levels and timers from one case cannot carry
        // into the next.
        game->Player.Status = StatusBlock{};
        game->Player.Status.Level[static_cast<size_t>(c.slot)] = c.level;
        game->Player.Status.Timer[static_cast<size_t>(c.slot)] = c.timer;
        game->FloorNo = c.floor;
        game->Bonus.Points[12] = c.resist;
        QueueDraws(c.draws);
        game->InflictPlayerStatus(c.kind);
        EXPECT_EQ(game->Player.Status.Level[static_cast<size_t>(c.slot)], c.wantLevel) << c.name;
        EXPECT_EQ(game->Player.Status.Timer[static_cast<size_t>(c.slot)], c.wantTimer) << c.name;
        EXPECT_EQ(Draws(), c.wantDraws) << c.name;
    }
}

TEST_F(AilmentTest, KindOneRollsParalysisAndHallucinationIndependently) {
    struct Case {
        double r1, r2;
        Long paralysis, hallucination;
    };
    // r1 is the paralysis roll and r2 the hallucination roll; 0.005 and 0.015 land while 0.5
    // misses.
    const Case cases[] = {{0.005, 0.5, 1, 0}, {0.5, 0.015, 0, 1}, {0.005, 0.015, 1, 1}, {0.5, 0.5, 0, 0}};
    for (const Case& c : cases) {
        game->Player.Status = StatusBlock{};
        game->FloorNo = 1;
        game->Bonus.Points[12] = 0;
        QueueDraws({0.9, c.r1, c.r2});
        game->InflictPlayerStatus(1);
        EXPECT_EQ(game->Player.Status.Level[Paralysis], c.paralysis);
        EXPECT_EQ(game->Player.Status.Level[Hallucination], c.hallucination);
        // Three draws in every case, whether or not either roll lands: one for resistance and one
        // each for the two ailments.
        EXPECT_EQ(Draws(), 3);
    }
}

// Even on floor 250 a monster gets one attempt, as the single draw for kind 4 shows.
TEST_F(AilmentTest, MonsterHitsRollOnceWithoutResistance) {
    game->FloorNo = 250;
    game->Bonus.Points[12] = 10;  // the player's resistance does not protect monsters
    Creature& m = game->Monsters[7];
    QueueDraws({0.1});
    game->InflictMonsterStatus(7, 4);
    EXPECT_EQ(m.Status.Level[Poison], 1);
    EXPECT_EQ(m.Status.Timer[Poison], 300);
    EXPECT_EQ(Draws(), 1);

    QueueDraws({});
    // Kind 38 on a monster takes no draw at all and still raises poison from 1 to 2.
    game->InflictMonsterStatus(7, 38);
    EXPECT_EQ(m.Status.Level[Poison], 2);
    EXPECT_EQ(Draws(), 0);

    QueueDraws({0.5});
    game->InflictMonsterStatus(7, 40);
    EXPECT_EQ(Draws(), 0);

    QueueDraws({0.5, 0.5});
    game->InflictMonsterStatus(7, 1);
    EXPECT_EQ(Draws(), 2);
    // Kind 1 aimed at a monster leaves the player's status untouched.
    EXPECT_EQ(game->Player.Status.Level[Poison], 0);
}

}  // namespace
}  // namespace vemi::testing
