#include <gtest/gtest.h>

#include "tests/screens/home_fixture.h"

namespace vemi::testing {
namespace {

class CharacterSelectTest : public HomeTest {
protected:
    // Cores of species 1..n in book order.
    void OwnCores(Long n) {
        HomeState& h = game->Home;
        for (Long j = 0; j < n; ++j) {
            h.CoreCodes[static_cast<size_t>(j)] = 601 + j;
            h.CoreLevels[static_cast<size_t>(j)] = 0;
        }
        h.CoreCount = n;
    }
    // The species names drawn in the list (the coloured copies), top first.
    std::vector<std::string> ListedNames() const {
        std::vector<std::string> out;
        for (const TextDraw& d : text.draws)
            if (d.x == 365 && d.colour == kWhite) out.push_back(d.text);
        return out;
    }
    std::string Name(Long species) const { return game->SpeciesTable[static_cast<size_t>(species)].Name; }
};

TEST_F(CharacterSelectTest, TheListShowsTwentyFiveRowsAroundTheSelection) {
    OwnCores(30);
    struct Case {
        Long row;
        Long top;
    };
    for (Case c : {Case{27, 3}, Case{10, 0}, Case{24, 0}, Case{29, 5}}) {
        game->Home.Cursor[0] = c.row;
        Idle();
        const auto names = ListedNames();
        ASSERT_EQ(names.size(), 25u) << c.row;
        EXPECT_EQ(names.front(), Name(1 + c.top)) << c.row;
        EXPECT_EQ(names.back(), Name(1 + c.top + 24)) << c.row;
        // The marker's upright stands beside the selected row.
        const int markerY = 15 * (c.row - c.top) + 62;
        EXPECT_EQ(game->PicZ.At(335, markerY), kYellow) << c.row;
        // The stats are those of the selected species at its core's level.
        const Species& s = game->SpeciesTable[static_cast<size_t>(1 + c.row)];
        EXPECT_EQ(text.At(55, 135, kWhite),
                  (std::vector<std::string>{"HP      " + std::string(5 - std::to_string(s.HpBase).size(), ' ') +
                                            std::to_string(s.HpBase)}))
            << c.row;
    }
}

TEST_F(CharacterSelectTest, BestFloorsAndMedalsByTheBookOrderEntry) {
    OwnCores(5);
    SolidIcon(PictureControl::PicState, 16, Rgb(10, 0, 0));
    SolidIcon(PictureControl::PicState, 17, Rgb(0, 20, 0));
    SolidIcon(PictureControl::PicState, 18, Rgb(0, 0, 30));
    // Species t keeps its best floor under BestFloor(SpeciesOrder(t)); here
    // SpeciesOrder(t) = t + 1.
    const Long best[5] = {0, 9, 10, 30, 100};
    for (Long t = 1; t <= 5; ++t) game->BestFloor[static_cast<size_t>(t + 1)] = best[t - 1];
    Idle();
    for (Long row = 0; row < 5; ++row) {
        const int y = 55 + 15 * row;
        const Long b = best[row];
        const auto label = text.At(505, y, kWhite);
        if (b > 0) {
            EXPECT_EQ(label, (std::vector<std::string>{"Max B " + std::to_string(b) + " F"})) << row;
        } else {
            EXPECT_TRUE(label.empty()) << row;
        }
        const Surface& z = game->PicZ;
        EXPECT_EQ(z.At(491, y + 10) == Rgb(10, 0, 0), b >= 10) << row;
        EXPECT_EQ(z.At(510, y + 10) == Rgb(0, 20, 0), b >= 30) << row;
        EXPECT_EQ(z.At(500, y - 2) == Rgb(0, 0, 30), b >= 100) << row;
    }
}

TEST_F(CharacterSelectTest, RowsStepWithRepeatAndFiveAtATimeWithL) {
    OwnCores(12);
    struct Case {
        Long from;
        Long y;
        bool l;
        Long prevY;
        Long repeat;
        Long to;
        size_t selects;
    };
    const Case cases[] = {
        {3, 1, false, 0, 0, 4, 1},   // a press
        {3, 1, false, 1, 5, 3, 0},   // held, not yet repeating
        {3, 1, false, 1, 6, 4, 1},   // held and repeating
        {3, 1, true, 0, 0, 8, 5},    // L: five steps
        {9, 1, true, 0, 0, 0, 3},    // 10, 11, then the wrap ends the tries
        {0, -1, true, 0, 0, 11, 1},  // up from row 0 wraps and stops
        {0, -1, false, 0, 0, 11, 1},
    };
    for (const Case& c : cases) {
        game->Home.Cursor[0] = c.from;
        hp->audio.events.clear();
        SetPad(c.l ? std::vector<int>{PadL} : std::vector<int>{}, 0, c.y,
               c.l ? std::vector<int>{PadL} : std::vector<int>{}, 0, c.prevY, c.repeat);
        Frame();
        EXPECT_EQ(game->Home.Cursor[0], c.to) << c.from << " " << c.y;
        // One sound per frame: the guard keeps repeats of a name silent.
        EXPECT_EQ(Sounds().size(), c.selects > 0 ? 1u : 0u) << c.from;
    }
    // With one core every step lands on row 0 and still sounds.
    OwnCores(1);
    hp->audio.events.clear();
    SetPad({}, 0, 1);
    Frame();
    EXPECT_EQ(game->Home.Cursor[0], 0);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"select"}));
}

TEST_F(CharacterSelectTest, ARowOutsideTheCoreListIsBroughtInside) {
    OwnCores(2);
    game->Home.Cursor[0] = 7;
    Idle();
    EXPECT_EQ(game->Home.Cursor[0], 1);
    EXPECT_EQ(text.At(365, 55, kWhite), (std::vector<std::string>{Name(1)}));
    game->Home.Cursor[0] = -3;
    Idle();
    EXPECT_EQ(game->Home.Cursor[0], 0);
}

TEST_F(CharacterSelectTest, YesPreparesTheRunAndGoesOnAsTheBonusTotalSays) {
    OwnCores(3);
    // A new profile of these tables earns exactly the 60 that every total
    // starts below: nothing to spend, so the loadout comes next.
    game->EquipEffects[1].HpMax = 7;
    const uint64_t reseeds = hp->system.reseeds;
    ChooseRow(2);
    EXPECT_EQ(game->Home.Screen, 1);
    EXPECT_EQ(game->BonusTotal, 0);
    EXPECT_EQ(game->FloorNo, 1);
    EXPECT_EQ(hp->system.reseeds, reseeds + 1);
    EXPECT_EQ(game->Player.SpeciesId, 3);
    EXPECT_EQ(game->Player.Level, 0);
    EXPECT_EQ(game->Home.Cursor[3], 2);
    EXPECT_EQ(game->Home.ListSide[1], 0);
    EXPECT_EQ(game->EquipEffects[1].HpMax, 0);
    EXPECT_EQ(game->GameState, GameStateId::Home);
    EXPECT_FALSE(text.Of("このキャラクターで出撃しますか？").empty());

    // Ten points more (one item seen): the bonus screen, whatever is spent.
    game->ItemSeenAt(1, 15, 0) = 1;
    for (Long spent : {0, 500}) {
        game->BonusSpent = spent;
        ChooseRow(0);
        EXPECT_EQ(game->Home.Screen, 2) << spent;
        EXPECT_EQ(game->BonusTotal, 10) << spent;
        EXPECT_EQ(game->BonusAvailable, 10 - spent) << spent;
    }
    // Less than 60 earned: a negative total, also the bonus screen.
    game->MonsterFlags.fill(0);
    game->ItemSeen.fill(0);
    game->BonusSpent = 0;
    ChooseRow(0);
    EXPECT_EQ(game->Home.Screen, 2);
    EXPECT_EQ(game->BonusTotal, -60);
}

TEST_F(CharacterSelectTest, NoOrCancelInTheQuestionChangesNothing) {
    OwnCores(2);
    for (const char* answer : {"-\n40\n-\n90\n", "-\n88\n", "-\n67\n"}) {
        DialogInput(answer);
        Press({DecideAttack});
        EXPECT_EQ(game->FloorNo, 0) << answer;
        EXPECT_EQ(game->Home.Screen, 0) << answer;
        EXPECT_EQ(game->GameState, GameStateId::Home) << answer;
    }
}

TEST_F(CharacterSelectTest, CancelGoesToTheTitleEvenWhenTheQuestionPreparesARun) {
    OwnCores(1);
    Press({CancelJump});
    EXPECT_EQ(game->GameState, Title);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"cancel"}));

    game->GameState = GameStateId::Home;
    DialogInput("-\n90\n");
    Press({CancelJump, DecideAttack});
    EXPECT_EQ(game->GameState, Title);
    EXPECT_EQ(game->FloorNo, 1);
    EXPECT_EQ(game->Home.Screen, 1);  // the title's start entry comes back here
}

}  // namespace
}  // namespace vemi::testing
