#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core_raster.h"
#include "tests/platform/bmp_reader.h"
#include "tests/support/file_bytes.h"
#include "tests/support/game_fixture.h"

namespace vemi::testing {
namespace {

class ChoiceDialogTest : public GameTest {
protected:
    void SetUp() override {
        Start();
        hp->audio.events.clear();
        hp->clock.sleeps.clear();
    }
    // One line per turn of the dialog: the keys held ("40 90", "-"). A
    // dialog still open after the script ends is closed by Esc, which ends
    // the program (the test then fails instead of hanging).
    void Script(const std::string& text) {
        hp->input.script = ScriptedInput::Parse(text + "-\nkey 27\n");
        hp->input.position = 0;
    }
    Long Ask(Long count, Long cancelValue, Long& cursor) {
        return game->ShowChoiceDialog(250, 200, 210, 80, count, "本当にギブアップしますか？", "はい", "いいえ",
                                      count > 2 ? "三" : "", "", "", cancelValue, cursor);
    }
    std::vector<std::string> Sounds() const {
        std::vector<std::string> out;
        for (const auto& e : hp->audio.events)
            if (e.op == "play" && e.slot < 200) out.push_back(std::filesystem::path(e.path).stem().string());
        return out;
    }
};

TEST_F(ChoiceDialogTest, OneChoiceIgnoresTheAxes) {
    Script("40\n-\n38\n-\n90\n");
    Long cursor = 0;
    EXPECT_EQ(Ask(1, 5, cursor), 0);
    EXPECT_EQ(cursor, 0);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"decide"}));
}

TEST_F(ChoiceDialogTest, CancelWinsOverDecideAndTheAxesInTheSameTurn) {
    for (const char* script : {"90 88\n", "90 67\n", "40 90 88\n", "38 67 90\n"}) {
        Script(script);
        hp->audio.events.clear();
        game->Player.Pad = vemi::Pad{};
        Long cursor = 1;
        EXPECT_EQ(Ask(2, 7, cursor), 7) << script;
        EXPECT_EQ(cursor, 1) << script;
        EXPECT_EQ(Sounds(), (std::vector<std::string>{"cancel"})) << script;
    }
}

TEST_F(ChoiceDialogTest, CursorMovesOnPressesOnlyAndWraps) {
    // Down (press), held twice (no repeat), release, down past the end,
    // release, up past the start, release, then up and decide together:
    // the axis step comes before the decision.
    Script("40\n40\n40\n-\n40\n-\n38\n-\n38 90\n");
    Long cursor = 1;
    EXPECT_EQ(Ask(3, 9, cursor), 1);  // 1 -> 2 -> 0 -> 2 -> 1
    EXPECT_EQ(cursor, 1);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"select", "select", "select", "select", "decide"}));

    // A cursor outside the choices is kept until a press wraps it.
    Script("-\n90\n");
    Long outside = 7;
    EXPECT_EQ(Ask(2, 9, outside), 7);
    Script("38\n-\n90\n");
    outside = 7;
    EXPECT_EQ(Ask(2, 9, outside), 6);  // up from 7 does not wrap
    Script("40\n-\n90\n");
    outside = 7;
    EXPECT_EQ(Ask(2, 9, outside), 0);  // down past the last wraps to 0
}

TEST_F(ChoiceDialogTest, EachTurnClearsTheGuardAdvancesPlayTimeAndSleepsUnlessTurbo) {
    Script("40\n-\n40\n-\n90\n");
    game->PlayTime = 100;
    Long cursor = 0;
    Ask(2, 9, cursor);
    EXPECT_EQ(game->PlayTime, 105);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"select", "select", "decide"}));  // "select" twice
    EXPECT_EQ(hp->clock.sleeps, (std::vector<int32_t>{10, 10, 10, 10}));

    // PlayTime stops at 1,000,000 and does not run on the home screen.
    game->PlayTime = 999999;
    Script("-\n-\n90\n");
    Ask(2, 9, cursor);
    EXPECT_EQ(game->PlayTime, 1000000);
    game->GameState = GameStateId::Home;
    game->PlayTime = 5;
    Script("-\n90\n");
    Ask(2, 9, cursor);
    EXPECT_EQ(game->PlayTime, 5);

    // L + R held: turbo from the sixth turn, which then does not sleep.
    hp->clock.sleeps.clear();
    Script("83 68\n83 68\n83 68\n83 68\n83 68\n83 68\n83 68\n83 68 90\n");
    Ask(2, 9, cursor);
    EXPECT_EQ(hp->clock.sleeps, (std::vector<int32_t>{10, 10, 10, 10, 10}));
}

TEST_F(ChoiceDialogTest, TheGiveUpBoxIsDrawnAsSpecified) {
    // Draw the expected picture independently: box, outline, texts at their
    // rounded places, and the arrow at choice 2.
    Surface expected(640, 480, Rgb(30, 60, 90));
    game->PicZ.Fill(Rgb(30, 60, 90));
    FillBox(expected, 250, 200, 460, 280, Rgb(100, 100, 100));
    DrawBox(expected, 250, 200, 460, 280, Rgb(200, 200, 200));
    hp->text.DrawText(expected, 270, 210, "本当にギブアップしますか？", 10, 0xFFFFFF, FontFace::Gothic);
    hp->text.DrawText(expected, 290, 235, "はい", 10, 0xFFFFFF, FontFace::Gothic);
    hp->text.DrawText(expected, 290, 250, "いいえ", 10, 0xFFFFFF, FontFace::Gothic);
    DrawLine(expected, 270, 255, 280, 258, Rgb(255, 255, 0));
    DrawLine(expected, 270, 261, 280, 258, Rgb(255, 255, 0));
    DrawLine(expected, 270, 255, 270, 261, Rgb(255, 255, 0));

    Script("90\n");
    const long presents = hp->display.presents;
    Long cursor = 1;
    EXPECT_EQ(Ask(2, 1, cursor), 1);
    EXPECT_EQ(hp->display.presents, presents + 1);
    EXPECT_EQ(hp->display.lastFrame.Pixels(), expected.Pixels());
    EXPECT_EQ(game->PicZ.At(250, 200), Rgb(200, 200, 200));
    EXPECT_EQ(game->PicZ.At(460, 280), Rgb(200, 200, 200));
    EXPECT_EQ(game->PicZ.At(255, 275), Rgb(100, 100, 100));
    EXPECT_EQ(game->PicZ.At(461, 281), Rgb(30, 60, 90));
    EXPECT_EQ(game->PicZ.At(270, 258), Rgb(255, 255, 0));

    // A fractional box is placed by rounding halves to even.
    game->PicZ.Fill(0);
    Script("-\n90\n");
    game->ShowChoiceDialog(10.5f, 20.5f, 30, 20, 1, "", "", "", "", "", "", 0, cursor);
    EXPECT_EQ(game->PicZ.At(10, 20), Rgb(200, 200, 200));
    EXPECT_EQ(game->PicZ.At(9, 20), 0u);
}

TEST_F(ChoiceDialogTest, HotKeysWorkInsideTheDialog) {
    // Space saves a screenshot with the box on it; Esc ends the program.
    Script("-\nkey 32\n-\nkey 27\n-\n");
    Long cursor = 0;
    EXPECT_THROW(Ask(2, 1, cursor), ShutdownSignal);
    std::string shot;
    for (const auto& entry : std::filesystem::directory_iterator(hp->dir))
        if (entry.path().extension() == ".bmp") shot = entry.path().string();
    ASSERT_FALSE(shot.empty());
    const auto picture = DecodeBmp24(ReadFileBytes(shot));
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->Width(), 640);
    EXPECT_EQ(picture->At(255, 275), Rgb(100, 100, 100));
}

}  // namespace
}  // namespace vemi::testing
