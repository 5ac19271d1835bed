#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/recording_text.h"

namespace vemi::testing {
namespace {

class TitleTest : public RecordedGameTest {
protected:
    void SetUp() override {
        Start();
        game->GameState = Title;
        game->Player.Pad = vemi::Pad{};
        hp->audio.events.clear();
        text.draws.clear();
    }
    // Real main-loop turns over scripted input, one line per turn.
    void Turns(const std::string& lines) {
        hp->input.script = ScriptedInput::Parse(lines);
        hp->input.position = 0;
        for (size_t i = 0; i < hp->input.script.size(); ++i) game->RunTurn();
    }
    double TitleCos(Long d) const { return game->TitleCos(d); }
    double TitleSin(Long d) const { return game->TitleSin(d); }
};

TEST_F(TitleTest, OneFrameDrawsTheWordsInTheirPulsingGreysAndTheStar) {
    for (Long resumable : {0, 1}) {
        text.draws.clear();
        game->Resumable = resumable;
        game->FrameCounter = 37;
        game->Player.MenuCursor = 1;
        game->DrawTitleScreen();
        const char* first = resumable != 0 ? "再開" : "開始";
        const char* words[4] = {first, "図鑑", "設定", "終了"};
        const int greys[4] = {78, 72, 92, 112};  // |((37 + 20k) Mod 100) - 50| + 65
        std::vector<TextDraw> want;
        for (int k = 0; k < 4; ++k) {
            const int y = 350 + 30 * k;
            const uint32_t g = Rgb(greys[k], greys[k], greys[k]);
            want.push_back({481, y, words[k], 20, g});
            want.push_back({480, y + 1, words[k], 20, g});
            want.push_back({480, y, words[k], 20, Rgb(180, 180, 180)});
        }
        EXPECT_EQ(text.draws, want) << "resumable " << resumable;
        EXPECT_TRUE(text.Of(resumable != 0 ? "開始" : "再開").empty());
    }
    // The outer ring (grey 145) meets itself at the star's tips; the star
    // stands on cursor 1 and has turned 37 x 11 Mod 360 = 47 degrees.
    const Surface& z = game->PicZ;
    for (Long j = 0; j < 5; ++j) {
        const Long a = 47 + 72 * j;
        const Long x = ToLong(455 - 17.6 * TitleCos(a));
        const Long y = ToLong(390 - 17.6 * TitleSin(a));
        EXPECT_EQ(z.At(x, y), Rgb(145, 145, 145)) << "tip " << j;
    }
    EXPECT_EQ(hp->display.lastFrame.Pixels(), z.Pixels());
}

TEST_F(TitleTest, SparksMoveFadeAndAreBornSixAFrameWithSixDrawsAlways) {
    auto& sparks = game->TitleSparks;
    for (auto& s : sparks) s = {};
    sparks[0] = {100, 100, -4, 1, 255};
    game->FrameCounter = 123;
    game->Player.MenuCursor = 0;
    game->RandomIndex = 500;
    game->DrawTitleScreen();
    EXPECT_EQ(game->RandomIndex, 506);
    // Position moves by the old speed, then the speed changes.
    EXPECT_DOUBLE_EQ(sparks[0].X, 96);
    EXPECT_DOUBLE_EQ(sparks[0].Y, 101);
    EXPECT_DOUBLE_EQ(sparks[0].Vx, -4 * 0.98);
    EXPECT_DOUBLE_EQ(sparks[0].Vy, 1.05);
    EXPECT_EQ(sparks[0].Life, 250);
    EXPECT_EQ(game->PicZ.At(96, 101), Rgb(5, 5, 5));
    // Six new sparks in the first free slots, on the outer ring at the tip
    // of their slot number; vx = -3 - |25 - (123 \ 10 Mod 50)| / 10.
    const Long turn = (123 * 11) % 360;
    for (size_t n = 1; n <= 6; ++n) {
        EXPECT_EQ(sparks[n].Life, 255) << n;
        const Long a = turn + 72 * static_cast<Long>(n % 5);
        EXPECT_DOUBLE_EQ(sparks[n].X, 455 - 17.6 * TitleCos(a)) << n;
        EXPECT_DOUBLE_EQ(sparks[n].Y, 360 - 17.6 * TitleSin(a)) << n;
        EXPECT_DOUBLE_EQ(sparks[n].Vx, -4.3) << n;
        EXPECT_DOUBLE_EQ(sparks[n].Vy, 1) << n;
    }
    EXPECT_EQ(sparks[7].Life, 0);

    // With every spark alive none is born, and the six draws still happen.
    for (auto& s : sparks) s = {0, 0, 0, 0, 255};
    game->RandomIndex = 99998;
    game->DrawTitleScreen();
    EXPECT_EQ(game->RandomIndex, 4);  // 99998 + 6, wrapping after 99999
    for (const auto& s : sparks) ASSERT_EQ(s.Life, 250);
}

TEST_F(TitleTest, HeldDownMovesEveryFrameFromTheSeventhAndWraps) {
    game->Player.MenuCursor = 0;
    std::vector<Long> seen;
    hp->input.script = ScriptedInput::Parse("40\n40\n40\n40\n40\n40\n40\n40\n40\n-\n38\n");
    hp->input.position = 0;
    for (int i = 0; i < 11; ++i) {
        game->RunTurn();
        seen.push_back(game->Player.MenuCursor);
    }
    EXPECT_EQ(seen, (std::vector<Long>{1, 1, 1, 1, 1, 1, 2, 3, 0, 0, 3}));
    EXPECT_EQ(Sounds(), (std::vector<std::string>(5, "select")));
}

TEST_F(TitleTest, StartGoesHomeAndEndShutsDown) {
    game->Player.MenuCursor = 0;
    Turns("-\n90\n");
    EXPECT_EQ(game->GameState, GameStateId::Home);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"decide"}));

    game->GameState = Title;
    game->Player.MenuCursor = 3;
    hp->input.script = ScriptedInput::Parse("-\n90\n");
    hp->input.position = 0;
    game->RunTurn();
    EXPECT_THROW(game->RunTurn(), ShutdownSignal);
}

TEST_F(TitleTest, TheBookEntryRecountsTheBonusPointsAndStaysOnTheTitle) {
    game->Player.MenuCursor = 1;
    game->BonusSpent = 0;
    game->BonusTotal = 12345;
    game->ItemSeenAt(1, 15, 0) = 1;  // ten more than a new profile's zero
    // The book reads the pad in its own loop: a release, then X closes it.
    Turns("-\n90\n-\n88\n");
    EXPECT_EQ(game->BonusTotal, 10);
    EXPECT_EQ(game->GameState, Title);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"decide", "cancel"}));
}

TEST_F(TitleTest, KeyConfigurationOpensOnlyOnAReleaseWithThePadIdle) {
    game->Player.MenuCursor = 2;
    game->UseJoystick = 1;
    game->JoyButtonMap = {0, 1, 2, 3, 4};
    game->JoyButtonAssigned = {1, 1, 1, 1, 1};
    game->UseJoystick = 0;  // read the keyboard in these turns
    // The press does nothing; a release while Left is held does nothing.
    Turns("-\n90\n90 37\n37\n-\n");
    EXPECT_EQ(game->GameState, Title);
    EXPECT_EQ(game->Player.MenuCursor, 2);
    EXPECT_TRUE(Sounds().empty());
    Turns("-\n90\n-\n");
    EXPECT_EQ(game->GameState, KeySetup);
    EXPECT_EQ(game->KeyConfigStep, -1);
    EXPECT_EQ(game->UseJoystick, 0);
    EXPECT_EQ(game->JoyButtonMap, (std::array<Long, 5>{-1, -1, -1, -1, -1}));
    EXPECT_EQ(game->JoyButtonAssigned, (std::array<Long, 5>{0, 0, 0, 0, 0}));
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"decide"}));
}

TEST_F(TitleTest, ResumeGoesOnOneFloorDeeperWithTheSavedPlayerOnThePauseMenu) {
    game->CreatePlayer(1, 3);
    game->FloorNo = 4;
    game->Resumable = 1;
    game->SaveProfile();
    game->Player.MenuCursor = 0;
    game->Home.Screen = 1;
    Turns("-\n90\n");
    EXPECT_EQ(game->GameState, Pause);
    EXPECT_EQ(game->FloorNo, 5);
    EXPECT_EQ(game->Resumable, 0);
    EXPECT_EQ(game->Player.Level, 3);
    EXPECT_EQ(game->Home.Screen, 1);  // the home screen is not passed
    EXPECT_EQ(game->CurrentBgm, BgmStage);
    const size_t layer = 0;
    EXPECT_DOUBLE_EQ(game->Player.X, static_cast<double>(game->StartCellX[layer]) * 16);
    EXPECT_EQ(game->LogFileName, "log2026-12-14-8-05-09.txt");
    // The saved profile no longer offers the resume.
    Form1 again(*platform);
    ASSERT_TRUE(again.LoadProfile());
    EXPECT_EQ(again.Resumable, 0);
    EXPECT_EQ(again.FloorNo, 4);
}

}  // namespace
}  // namespace vemi::testing
