#include <gtest/gtest.h>

#include "screens/home_text.h"
#include "tests/screens/home_fixture.h"

namespace vemi::testing {
namespace {

class BonusPointsTest : public HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        game->CreatePlayer(1, 0);
        game->Home.Screen = 2;
        game->Home.Cursor[3] = 0;
        game->Home.Cursor[2] = 0;
        Give(1000000);
    }
    void Give(Long total) {
        game->Bonus.Points.fill(0);
        game->BonusTotal = total;
        game->BonusAvailable = total;
        game->BonusSpent = 0;
    }
    // One frame with a horizontal step on row.
    void Step(Long row, Long x) {
        game->Home.Cursor[2] = row;
        SetPad({}, x, 0);
        Frame();
    }
    Species& Played() { return game->SpeciesTable[1]; }
    Long& Points(int stat) { return game->Bonus.Points[static_cast<size_t>(stat)]; }
};

// Rows in screen order: their BonusStat, the price of the first and second
// point.
struct RowCase {
    int stat;
    Long first;
    Long second;
};
const RowCase kRowCases[13] = {{0, 17, 23},    {1, 10, 28},    {2, 45, 47},  {3, 12, 28},  {4, 10, 24},
                               {7, 550, 2050}, {8, 250, 1300}, {5, 25, 231}, {6, 40, 297}, {9, 45, 90},
                               {10, 60, 124},  {11, 300, 450}, {12, 30, 149}};

TEST_F(BonusPointsTest, PricesFollowTheTableInDoubleArithmetic) {
    for (Long row = 0; row < 13; ++row) {
        EXPECT_EQ(game->BonusPointCost(row, 0), kRowCases[row].first) << row;
        EXPECT_EQ(game->BonusPointCost(row, 1), kRowCases[row].second) << row;
    }
    EXPECT_EQ(game->BonusPointCost(3, 31), 1281);   // 攻撃, the 32nd point
    EXPECT_EQ(game->BonusPointCost(10, 31), 3209);  // 視線回転速度, the 32nd point
}

TEST_F(BonusPointsTest, BuyingAndTakingBackAreSymmetricOnEveryRow) {
    Give(2000000000);  // the 99th point of some rows costs hundreds of millions
    for (Long row = 0; row < 13; ++row) {
        for (Long held : {0, 40, 98}) {
            Points(kRowCases[row].stat) = held;
            const Long before = game->BonusAvailable;
            Step(row, 1);
            EXPECT_EQ(Points(kRowCases[row].stat), held + 1) << row;
            EXPECT_EQ(game->BonusAvailable, before - game->BonusPointCost(row, held)) << row;
            EXPECT_EQ(game->BonusSpent, game->BonusTotal - game->BonusAvailable);
            Step(row, -1);
            EXPECT_EQ(Points(kRowCases[row].stat), held) << row;
            EXPECT_EQ(game->BonusAvailable, before) << row;
            EXPECT_EQ(game->BonusSpent, game->BonusTotal - game->BonusAvailable);
        }
        Points(kRowCases[row].stat) = 0;
    }
}

TEST_F(BonusPointsTest, APointIsBoughtOnlyWhenAffordableAndBelow99) {
    Give(10);  // exactly the first ＨＰ point
    Step(1, 1);
    EXPECT_EQ(Points(1), 1);
    EXPECT_EQ(game->BonusAvailable, 0);
    hp->audio.events.clear();
    Step(1, 1);  // the next one costs 28
    EXPECT_EQ(Points(1), 1);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"select"}));
    Step(1, -1);
    Step(1, -1);  // nothing left to take back
    EXPECT_EQ(Points(1), 0);
    EXPECT_EQ(game->BonusAvailable, 10);

    Give(1000000);
    Points(1) = 99;
    Step(1, 1);
    EXPECT_EQ(Points(1), 99);
    EXPECT_EQ(game->BonusAvailable, 1000000);
}

// A profile may hold points its spent total does not pay for. Taking them
// back gives back no more than was spent: the spent total never falls below
// 0, where the loader would set the profile aside, and what is left to
// spend cannot run past 32 bits.
TEST_F(BonusPointsTest, PointsNeverPaidForGiveBackOnlyWhatWasSpent) {
    Give(1000);
    Step(1, 1);       // 10 spent on the first ＨＰ point
    Points(12) = 99;  // the 99th 状態異常耐性 point alone costs 240 million
    Step(12, -1);
    EXPECT_EQ(Points(12), 98);
    EXPECT_EQ(game->BonusAvailable, 1000);
    EXPECT_EQ(game->BonusSpent, 0);
    Step(12, -1);  // nothing spent is left to give back
    EXPECT_EQ(Points(12), 97);
    EXPECT_EQ(game->BonusAvailable, 1000);
    EXPECT_EQ(game->BonusSpent, 0);
}

TEST_F(BonusPointsTest, RowsShowPointsTimesTheirUnitAndTheNextPrice) {
    Idle();
    EXPECT_EQ(text.At(445, 135, kWhite), (std::vector<std::string>{"+     0     10"}));
    EXPECT_EQ(text.At(375, 55, kWhite), (std::vector<std::string>{"1000000 / 1000000"}));
    Points(1) = 1;
    Points(9) = 1;
    Points(12) = 1;
    const std::string sightBefore = text.At(55, 255, kWhite).at(0);
    Idle();
    EXPECT_EQ(text.At(445, 135, kWhite), (std::vector<std::string>{"+    10     28"}));
    EXPECT_EQ(text.At(445, 255, kWhite), (std::vector<std::string>{"+     2     90"}));  // 視界
    EXPECT_EQ(text.At(445, 300, kWhite), (std::vector<std::string>{"+    10    149"}));  // 状態異常耐性
    const Long sight = FloorToLong(Played().Sight);
    EXPECT_EQ(text.At(55, 255, kWhite).at(0).substr(0, 13), "Sight   " + RightAligned(sight + 1, 5));
    EXPECT_NE(text.At(55, 255, kWhite).at(0), sightBefore);
    // Every text has its black copy one pixel down-right.
    EXPECT_EQ(text.At(446, 136, 0), (std::vector<std::string>{"+    10     28"}));
    // A negative balance is shown in red over the white figure.
    game->BonusAvailable = -7;
    Idle();
    EXPECT_EQ(text.At(375, 55, kRed), (std::vector<std::string>{"    -7"}));
}

TEST_F(BonusPointsTest, RowsStepWithLAndADownAndARightStepBuyOnTheNewRow) {
    struct Case {
        Long from;
        Long y;
        Long to;
    };
    for (Case c : {Case{3, 1, 8}, Case{10, 1, 0}, Case{0, -1, 12}}) {
        game->Home.Cursor[2] = c.from;
        SetPad({PadL}, 0, c.y, {PadL});
        Frame();
        EXPECT_EQ(game->Home.Cursor[2], c.to) << c.from;
    }
    game->Home.Cursor[2] = 0;
    SetPad({}, 1, 1);
    Frame();
    EXPECT_EQ(game->Home.Cursor[2], 1);
    EXPECT_EQ(Points(1), 1);
    EXPECT_EQ(Points(0), 0);
}

TEST_F(BonusPointsTest, ConfirmationChecksTheLimitsInOrder) {
    Species& s = Played();
    s.JumpSpeed = 10;
    s.RunSpeed = 11.0;
    s.ItemCapacity = 15;
    struct Case {
        Long jump, move, items, available;
        const char* message;  // nullptr: the confirmation question
        bool jumpRed;
    };
    const Case cases[] = {
        {2, 1, 1, 0, nullptr, false},
        {3, 0, 0, 0, "ジャンプ速度オーバーです", true},
        {3, 0, 2, 0, "ジャンプ速度オーバーです", true},
        {0, 2, 0, 0, "移動速度オーバーです", false},
        {0, 0, 2, 0, "アイテム数オーバーです", false},
        {0, 0, 0, -1, "ポイントオーバーです", false},
    };
    for (const Case& c : cases) {
        Points(5) = c.jump;
        Points(8) = c.move;
        Points(7) = c.items;
        game->BonusTotal = 100;
        game->BonusAvailable = c.available;
        hp->audio.events.clear();
        DialogInput("-\n88\n");  // leave whichever box opens
        Press({DecideAttack});
        const char* shown = c.message != nullptr ? c.message : "確定しますか？";
        EXPECT_FALSE(text.Of(shown).empty()) << shown;
        for (const char* other : {"ジャンプ速度オーバーです", "移動速度オーバーです", "アイテム数オーバーです",
                                  "ポイントオーバーです", "確定しますか？"}) {
            if (std::string(other) != shown) {
                EXPECT_TRUE(text.Of(other).empty()) << shown << " / " << other;
            }
        }
        EXPECT_EQ(Sounds().front(), c.message != nullptr ? "caution" : "decide");
        EXPECT_EQ(!text.At(55, 240, kRed).empty(), c.jumpRed) << shown;
        EXPECT_EQ(game->Home.Screen, 2);
    }
    // Run speed 11.5 with one point is over the limit.
    s.RunSpeed = 11.5;
    Points(5) = 0;
    Points(8) = 1;
    Points(7) = 0;
    DialogInput("-\n88\n");
    Press({DecideAttack});
    EXPECT_FALSE(text.Of("移動速度オーバーです").empty());
    EXPECT_EQ(text.At(55, 225, kRed).size(), 1u);
}

TEST_F(BonusPointsTest, YesRebuildsThePlayerAtTheStartLevelAndOpensTheLoadout) {
    Points(0) = 5;
    game->Home.ListSide[1] = 1;
    game->EquipEffects[0].Attack = 3;
    Idle();
    EXPECT_EQ(text.At(55, 120, kWhite), (std::vector<std::string>{"Lv  6"}));
    DialogInput("-\n90\n");
    Press({DecideAttack});
    EXPECT_EQ(game->Home.Screen, 1);
    EXPECT_EQ(game->Home.ListSide[1], 0);
    EXPECT_EQ(game->Player.Level, 5);
    EXPECT_EQ(game->Player.SpeciesId, 1);
    EXPECT_EQ(game->EquipEffects[0].Attack, 0);
}

TEST_F(BonusPointsTest, ResetOnYesOnlyAndCancelGoesBack) {
    Step(1, 1);
    Step(3, 1);
    const Long available = game->BonusAvailable;
    for (const char* no : {"-\n40\n-\n90\n", "-\n88\n", "-\n67\n"}) {
        DialogInput(no);
        Press({PauseMenu});
        EXPECT_EQ(game->BonusAvailable, available) << no;
        EXPECT_EQ(Points(1), 1) << no;
    }
    hp->audio.events.clear();
    DialogInput("-\n90\n");
    Press({PauseMenu});
    EXPECT_EQ(Sounds().front(), "cancel");
    EXPECT_EQ(game->BonusAvailable, game->BonusTotal);
    EXPECT_EQ(game->BonusSpent, 0);
    for (Long p : game->Bonus.Points) EXPECT_EQ(p, 0);
    Idle();
    EXPECT_EQ(text.At(445, 165, kWhite), (std::vector<std::string>{"+     0     12"}));  // 攻撃

    Press({CancelJump});
    EXPECT_EQ(game->Home.Screen, 0);
    EXPECT_EQ(game->GameState, GameStateId::Home);
}

}  // namespace
}  // namespace vemi::testing
