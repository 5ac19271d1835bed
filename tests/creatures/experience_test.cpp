/*
 * Checks the experience a kill awards and how LevelUpPlayer spends it, using the fixture's player
 * and a monster in slot 3. Award sets that monster's level and calls AwardKillExperience, which
 * adds a gain based on floor and levels, shows a second popup for a stomp streak and, when the
 * player is alive, raises the level. ExpPopups collects the texts of active experience popups, so
 * each case sees the base award and the streak bonus apart. Level-ups are also checked for several
 * levels at once, for never leaving negative experience, for a dead player, and for how HpMax, Hp
 * and worn items are recomputed.
 */
#include <gtest/gtest.h>

#include "tests/creatures/combat_fixture.h"

namespace vemi::testing {
namespace {

class ExperienceTest : public CombatTest {
protected:
    // A live monster of the given level in slot 3, killed by the award.
    void Award(Long monsterLevel) {
        Creature& m = game->Monsters[3];
        m.Level = monsterLevel;
        game->AwardKillExperience(3);
    }
    std::vector<std::string> ExpPopups() const {
        std::vector<std::string> texts;
        for (const Popup& p : game->Popups) {
            if (p.Mode != 0 && p.Group == PopupExpGain) texts.push_back(p.Text);
        }
        return texts;
    }
};

TEST_F(ExperienceTest, TheKillAwardByFloorLevelsAndStompStreak) {
    struct Case {
        Long floor;
        Long playerLevel;
        Long monsterLevel;
        Long streak;
        Long gain;
        std::vector<std::string> popups;
    };
    const Case cases[] = {
        {1, 4, 2, 0, 75, {"75"}},              // Int(100 / 9 x 5) = 55, plus 20
        {1, 4, 2, 3, 75 + 90, {"75", "90"}},   // streak 3: 10 x 9
        {300, 0, 0, 0, 57, {"57"}},            // f = 37.5
        {50, 0, 0, 0, 120, {"120"}},           // f = 100 down to floor 50
        {200, 0, 0, 0, 70, {"70"}},            // f = 50
        {2000, 0, 0, 0, 40, {"40"}},           // never below 20
        {1, 0, 0, 11, 1120, {"120", "1000"}},  // the streak bonus is capped at 1000
    };
    for (const Case& c : cases) {
        for (Popup& p : game->Popups) p.Mode = 0;
        Creature& p = game->Player;
        p.Level = c.playerLevel;
        p.Exp = 0;
        p.StompCombo = c.streak;
        p.Hp = 0;  // no level-up, so the experience shows the whole award
        game->FloorNo = c.floor;
        Award(c.monsterLevel);
        EXPECT_EQ(p.Exp, c.gain) << c.floor << " " << c.streak;
        EXPECT_EQ(ExpPopups(), c.popups) << c.floor << " " << c.streak;
    }
    const Popup* second = nullptr;
    for (const Popup& p : game->Popups) {
        if (p.Mode != 0 && p.Text == "1000") second = &p;
    }
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Y, 310);  // 10 below the first
    EXPECT_EQ(second->Colour, 0x0032B4FA);
    EXPECT_EQ(second->Size, 10);
    EXPECT_EQ(second->Life, 24);
}

TEST_F(ExperienceTest, ATenStompStreakAloneRaisesTheLevel) {
    Creature& p = game->Player;
    game->FloorNo = 1;
    p.StompCombo = 10;
    p.Exp = 0;
    // 120 base plus a 1000 streak bonus makes 1120, and paying the 1000 that level 0 needs leaves
    // 120.
    Award(0);
    EXPECT_EQ(p.Level, 1);
    EXPECT_EQ(p.Exp, 120);
}

TEST_F(ExperienceTest, SeveralLevelsAtOnce) {
    Creature& p = game->Player;
    game->FloorNo = 1;
    p.Level = 1;
    p.Exp = 980;
    Award(30);  // Int(100 / 3 x 61) = 2033, plus 20: 3033 in all
    EXPECT_EQ(p.Level, 4);
    EXPECT_EQ(p.Exp, 33);
    const std::vector<std::string> log = LogLines();
    ASSERT_EQ(log.size(), 1u);
    // The log names level 5 while Level becomes 4, and one message and one sound cover all three
    // levels.
    EXPECT_EQ(log[0], "レベルが5に上がった");
    EXPECT_NE(FindPopup(PopupNone, "3 Level Up!"), nullptr);
    EXPECT_EQ(SoundsPlayed(), std::vector<std::string>{"Lvup"});
}

TEST_F(ExperienceTest, ALevelRaisingItemNeverLeavesNegativeExperience) {
    Creature& p = game->Player;
    p.Exp = 500;
    // Two levels cost more than the 500 held, and experience stops at 0 instead of going negative.
    game->LevelUpPlayer(2);
    EXPECT_EQ(p.Level, 2);
    EXPECT_EQ(p.Exp, 0);
}

TEST_F(ExperienceTest, ADeadPlayerGainsNoLevelAndKeepsTheExperience) {
    Creature& p = game->Player;
    p.Hp = 0;
    p.Exp = 1500;
    game->LevelUpPlayer(1);
    EXPECT_EQ(p.Level, 0);
    EXPECT_EQ(p.Exp, 1500);
    EXPECT_TRUE(game->LogBuffer.empty());
    // The next award that finds the player alive raises it.
    p.Hp = 50;
    game->FloorNo = 1;
    Award(0);
    EXPECT_EQ(p.Level, 1);
    // 1500 plus the award of 120 makes 1620, and paying 1000 for level 1 leaves 620.
    EXPECT_EQ(p.Exp, 620);
}

TEST_F(ExperienceTest, WithNothingWornHitPointsKeepTheirProportion) {
    Creature& p = game->Player;
    game->SpeciesTable[1].HpBase = 50;
    struct Case {
        Long hp;
        Long wantHp;
    };
    for (const Case& c : {Case{45, 50}, Case{1, 1}, Case{90, 100}}) {
        p.Level = 12;
        game->RecomputePlayerStats(0, 0);
        // With HpBase 50 at level 12 the maximum is 90, and three more levels raise it to 100.
        ASSERT_EQ(p.HpMax, 90);
        p.Hp = c.hp;
        p.Sp = 3;
        game->LevelUpPlayer(3);
        EXPECT_EQ(p.HpMax, 100);
        // Hp keeps its share of the maximum and is floored: 45 of 90 becomes 50, 1 stays 1 instead
        // of rounding up, and a full 90 becomes a full 100.
        EXPECT_EQ(p.Hp, c.wantHp) << c.hp;
        EXPECT_EQ(p.Sp, 3);  // untouched on this path
    }
}

TEST_F(ExperienceTest, WornItemsAreRecomputedOnALevelUp) {
    Creature& p = game->Player;
    Wear(305, 0, 0);  // gloves: SpecialKind 200, SpMax + 20
    Wear(400, 1, 1);  // clothes: HpMax + 23, Guard + 11
    p.Hp = p.HpMax;
    game->LevelUpPlayer(15);
    // HpMax and Guard are rebuilt from the new level plus the clothes' bonuses, and the gloves'
    // SpecialKind survives the recompute.
    EXPECT_EQ(p.HpMax, 200 + 23 + 15);
    EXPECT_EQ(p.Hp, p.HpMax);
    EXPECT_EQ(p.Guard, 45 + 11);
    EXPECT_EQ(p.SpecialKind, 200);
}

}  // namespace
}  // namespace vemi::testing
