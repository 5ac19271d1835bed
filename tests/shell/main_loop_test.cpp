/*
 * Drives Form1's startup and its per-frame RunTurn against the headless platform, whose fake
 * clock, display, input and files the tests both set and read. MainLoopTest steps turns and checks
 * the pacing sleeps, the frame and play-time counters, hot keys, the moves out of key setup and
 * sortie wait, and the music chosen in play. The StartupTest cases build their own platform with
 * small tables. They check that bad table files stop startup before any window or file appears,
 * and how the values in key.dat are read.
 */
#include <array>
#include <filesystem>
#include <numeric>

#include <gtest/gtest.h>

#include "tests/support/game_fixture.h"
#include "base/little_endian.h"

namespace vemi::testing {
namespace {

namespace fs = std::filesystem;

class MainLoopTest : public GameTest {
protected:
    void SetUp() override { Start(); }
};

TEST_F(MainLoopTest, StartsInKeySetupWithoutAJoystickConfiguration) {
    EXPECT_EQ(game->GameState, KeySetup);
    EXPECT_EQ(game->CellSize, 16);
    EXPECT_EQ(game->CurrentBgm, -1);
    EXPECT_EQ(game->KeyConfigStep, -1);
    for (Long b : game->JoyButtonMap) EXPECT_EQ(b, -1);
    EXPECT_TRUE(hp->display.opened);
    EXPECT_EQ(hp->display.caption, "Vemi体験版");
    EXPECT_EQ(hp->display.lastQuestion, "ウィンドウモードで起動しますか？");
    EXPECT_TRUE(fs::exists(Path("key.dat")));  // created empty
}

TEST_F(MainLoopTest, PacingSleepsAfterTheFirstWindowWrap) {
    // Reach the first wrap: the first 20 frames all count as late.
    while (game->FrameInSecond != 20) game->RunTurn();
    hp->clock.sleeps.clear();
    for (int i = 0; i < 21; ++i) game->RunTurn();
    // The sleeps spread 1000 ms over 21 turns at 47 or 48 ms each, since 1000 / 21 is about 47.6.
    const std::vector<int32_t> expected = {48, 47, 48, 47, 48, 48, 47, 48, 48, 47, 48,
                                           47, 48, 48, 47, 48, 48, 47, 48, 47, 48};
    EXPECT_EQ(hp->clock.sleeps, expected);
    EXPECT_EQ(std::accumulate(expected.begin(), expected.end(), 0), 1000);
}

TEST_F(MainLoopTest, ALateTurnSleeps47AndCountsItIdle) {
    while (game->FrameInSecond != 20) game->RunTurn();
    game->RunTurn();  // window starts here
    const int64_t idleBefore = game->IdleMs;
    hp->clock.sleeps.clear();
    // Moving the fake clock on by 100 ms makes this turn's work overrun its slot.
    hp->clock.now += 100;  // this turn's work took 100 ms
    game->RunTurn();
    ASSERT_EQ(hp->clock.sleeps.size(), 1u);
    EXPECT_EQ(hp->clock.sleeps[0], 47);
    EXPECT_EQ(game->IdleMs, idleBefore + 47);
}

TEST_F(MainLoopTest, FastForwardNeverSleepsAndDrawsEveryFifthPlayFrame) {
    // In fast forward, each turn leaves FrameInSecond at 0 and BusyMs at 1000 ms ahead of the time
    // since FrameStart. The 20 play turns present only 4 frames.
    game->FastForward = 1;
    game->GameState = Play;
    game->Player.Hp = 10;
    hp->clock.sleeps.clear();
    const long before = hp->display.presents;
    for (int i = 0; i < 20; ++i) {
        game->RunTurn();
        EXPECT_EQ(game->FrameInSecond, 0);
        EXPECT_EQ(game->BusyMs - (hp->clock.now - game->FrameStart), 1000);
    }
    EXPECT_TRUE(hp->clock.sleeps.empty());
    EXPECT_EQ(hp->display.presents - before, 4);
}

TEST_F(MainLoopTest, FrameCounterWrapsAndPlayTimeStops) {
    // Three turns from the wrap: the counter runs 99998 and 99999, then 0, never reaching 100000.
    game->FrameCounter = 99997;
    std::vector<Long> seen;
    for (int i = 0; i < 4; ++i) {
        game->RunTurn();
        seen.push_back(game->FrameCounter);
    }
    EXPECT_EQ(seen, (std::vector<Long>{99998, 99999, 0, 1}));

    // The first turn moves PlayTime to 1000000 and the second holds it there.
    game->PlayTime = 999999;
    game->RunTurn();
    game->RunTurn();
    EXPECT_EQ(game->PlayTime, 1000000);

    game->GameState = GameStateId::Home;
    game->PlayTime = 5;
    game->RunTurn();
    EXPECT_EQ(game->PlayTime, 5);
}

TEST_F(MainLoopTest, AnUnknownStateRunsOnlyClocksPadAndPacing) {
    // State 0 matches no screen. The turn still counts the frame and reads the pad (key 39 gives X
    // = 1) but presents nothing and keeps the state.
    game->GameState = 0;
    const long presents = hp->display.presents;
    const Long frame = game->FrameCounter;
    // With the script off, input reads held_ directly.
    hp->input.useScript = false;
    hp->input.held_ = {39};
    game->RunTurn();
    EXPECT_EQ(game->FrameCounter, frame + 1);
    EXPECT_EQ(game->Player.Pad.X, 1);
    EXPECT_EQ(hp->display.presents, presents);
    EXPECT_EQ(game->GameState, 0);
}

TEST_F(MainLoopTest, EnterInKeySetupWritesTheKeyFileAndGoesToTitle) {
    // Key 13 queued as a key-down during key setup writes key.dat and moves to Title.
    hp->input.pendingKeys.push_back(13);
    game->RunTurn();
    EXPECT_EQ(game->GameState, Title);
    auto bytes = hp->files->ReadAll("key.dat");
    ASSERT_TRUE(bytes);
    // key.dat holds twelve little-endian 32-bit values. Choosing the keyboard writes 0, then five
    // -1 entries, then six zeros.
    ASSERT_EQ(bytes->size(), 48u);
    std::vector<int32_t> values;
    for (size_t i = 0; i < 12; ++i) values.push_back(ReadLongLE(*bytes, i * 4));
    EXPECT_EQ(values, (std::vector<int32_t>{0, -1, -1, -1, -1, -1, 0, 0, 0, 0, 0, 0}));

    // Elsewhere Enter does nothing.
    fs::remove(Path("key.dat"));
    hp->input.pendingKeys.push_back(13);
    game->RunTurn();
    EXPECT_EQ(game->GameState, Title);
    EXPECT_FALSE(fs::exists(Path("key.dat")));
}

TEST_F(MainLoopTest, HotKeysTabSpaceAndEsc) {
    // Each Tab (9) toggles FastForward, first on and then off. Space (32) saves a 24-bit BMP: a
    // 54-byte header plus 640 × 480 pixels at 3 bytes each.
    hp->input.pendingKeys = {9};
    game->RunTurn();
    EXPECT_EQ(game->FastForward, 1);
    hp->input.pendingKeys = {9, 32};
    game->RunTurn();
    EXPECT_EQ(game->FastForward, 0);
    EXPECT_TRUE(fs::exists(Path("sample2026-12-14-8-05-09.bmp")));
    auto shot = hp->files->ReadAll("sample2026-12-14-8-05-09.bmp");
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->size(), 54u + 640u * 480u * 3u);

    // Esc ends the program at once: the key after it is never handled.
    hp->input.pendingKeys = {27, 9};
    // RunTurn reports the end by throwing ShutdownSignal.
    EXPECT_THROW(game->RunTurn(), ShutdownSignal);
    EXPECT_EQ(game->FastForward, 0);
}

TEST_F(MainLoopTest, ClosingTheWindowEndsTheProgram) {
    // Closing the window ends the turn with the same ShutdownSignal as Esc.
    hp->input.closeRequested = true;
    EXPECT_THROW(game->RunTurn(), ShutdownSignal);
}

TEST_F(MainLoopTest, SortieWaitStartsPlayOnlyWithAnIdlePad) {
    game->GameState = SortieWait;
    hp->input.useScript = false;
    // Holding decide keeps the game waiting. Play starts only on the third turn, when neither the
    // held nor the previous buttons show a press, and that turn resets PlayTime and starts the
    // stage music.
    hp->input.held_ = {90};
    game->RunTurn();
    EXPECT_EQ(game->GameState, SortieWait);
    hp->input.held_.clear();
    game->RunTurn();  // released this frame: the previous buttons still show it
    EXPECT_EQ(game->GameState, SortieWait);
    game->PlayTime = 50;
    game->RunTurn();
    EXPECT_EQ(game->GameState, Play);
    EXPECT_EQ(game->PlayTime, 0);
    EXPECT_EQ(game->CurrentBgm, BgmStage);
}

TEST_F(MainLoopTest, PlayFrameChoosesMusicByHitPoints) {
    game->GameState = Play;
    // Zero HP picks the death music, and any positive HP (here 3) returns to the stage music on
    // the next turn.
    game->Player.Hp = 0;
    game->RunTurn();
    EXPECT_EQ(game->CurrentBgm, BgmDead);
    game->Player.Hp = 3;
    game->RunTurn();
    EXPECT_EQ(game->CurrentBgm, BgmStage);
}

TEST(StartupTest, BadTableFilesStopStartupAndCreateNothing) {
    struct Case {
        const char* name;
        size_t size;
    };
    // Each case either removes one table file (size 0) or gives it a size just off the one the
    // error must state: 400000 for itable.dat and 40400 for etable.dat.
    const Case cases[] = {{"itable.dat", 0}, {"etable.dat", 0}, {"itable.dat", 399996}, {"etable.dat", 40401}};
    for (const Case& c : cases) {
        HeadlessPlatform hp;
        WriteSmallTables(hp.dir);
        if (c.size == 0) {
            fs::remove(hp.dir + "/" + c.name);
        } else {
            fs::resize_file(hp.dir + "/" + c.name, c.size);
        }
        Form1 game(hp.platform);
        try {
            game.Form_Load();
            // Form_Load returning normally is the failure.
            ADD_FAILURE() << c.name << " accepted";
        } catch (const StartupError& e) {
            EXPECT_NE(e.message.find(c.name), std::string::npos) << e.message;
            if (c.size != 0) {
                EXPECT_NE(e.message.find(c.name[0] == 'i' ? "400000" : "40400"), std::string::npos) << e.message;
            }
            // Shown before the window question, which is never asked.
            EXPECT_EQ(hp.display.messages, std::vector<std::string>{e.message});
        }
        // Startup stopped before its later steps: no window opened, no question was asked, no
        // key.dat was made, and a removed table stays removed.
        EXPECT_FALSE(hp.display.opened);
        EXPECT_EQ(hp.display.lastQuestion, "");
        if (c.size == 0) {
            EXPECT_FALSE(fs::exists(hp.dir + "/" + c.name));
        }
        EXPECT_FALSE(fs::exists(hp.dir + "/key.dat"));
    }
}

TEST(StartupTest, KeyFileValuesOutOfRangeReadAsNone) {
    HeadlessPlatform hp;
    WriteSmallTables(hp.dir);
    // The expectations below show the layout: use-joystick flag, five button map entries, five
    // assigned flags and the joystick id. Map values 9 and -5 read as -1, and the assigned value 7
    // reads as 0.
    WriteBytes(hp.dir + "/key.dat", LongsToBytes({1, 0, 9, -5, 3, 2, 1, 1, 7, 1, 0, 0}));
    hp.input.joystickCount = 1;
    Form1 game(hp.platform);
    game.Form_Load();
    EXPECT_EQ(game.UseJoystick, 1);
    EXPECT_EQ(game.GameState, Title);
    EXPECT_EQ(game.JoyButtonMap, (std::array<Long, 5>{0, -1, -1, 3, 2}));
    EXPECT_EQ(game.JoyButtonAssigned, (std::array<Long, 5>{1, 1, 0, 1, 0}));

    HeadlessPlatform hp2;
    WriteSmallTables(hp2.dir);
    WriteBytes(hp2.dir + "/key.dat", LongsToBytes({1, 4}));  // short: the rest reads as zeros
    hp2.input.joystickCount = 1;
    Form1 game2(hp2.platform);
    game2.Form_Load();
    EXPECT_EQ(game2.JoyButtonMap, (std::array<Long, 5>{4, 0, 0, 0, 0}));
}

// A joystick configured in "key.dat" but not there at start: the key
// configuration opens as without the file, and the keyboard plays. The
// file is left as it was until the configuration writes it.
TEST(StartupTest, AConfiguredJoystickThatIsNotConnectedStartsInTheKeyConfiguration) {
    struct Case {
        const char* what;
        int count;
        bool answers;
        Long id;
        Long state;
    };
    // Only two joysticks, a query that answers and id 1 find the configured joystick and reach
    // Title. Each other case falls back to key setup with the keyboard.
    const Case cases[] = {
        {"no joystick", 0, true, 0, KeySetup},
        {"its query fails", 1, false, 0, KeySetup},
        {"another number than the configured one", 1, true, 1, KeySetup},
        {"connected", 2, true, 1, Title},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessPlatform hp;
        WriteSmallTables(hp.dir);
        const std::vector<uint8_t> keys = LongsToBytes({1, 0, 1, 2, 3, 4, 1, 1, 1, 1, 1, static_cast<int32_t>(c.id)});
        WriteBytes(hp.dir + "/key.dat", keys);
        hp.input.joystickCount = c.count;
        hp.input.joystickOk = c.answers;
        Form1 game(hp.platform);
        game.Form_Load();
        EXPECT_EQ(game.GameState, c.state);
        // Startup leaves key.dat exactly as written in every case.
        EXPECT_EQ(hp.files->ReadAll("key.dat"), keys);
        if (c.state == Title) {
            EXPECT_EQ(game.UseJoystick, 1);
            EXPECT_EQ(game.JoyButtonMap, (std::array<Long, 5>{0, 1, 2, 3, 4}));
            EXPECT_EQ(game.JoystickId, c.id);
            continue;
        }
        EXPECT_EQ(game.UseJoystick, 0);
        EXPECT_EQ(game.JoyButtonMap, (std::array<Long, 5>{-1, -1, -1, -1, -1}));
        EXPECT_EQ(game.JoyButtonAssigned, (std::array<Long, 5>{}));
        EXPECT_EQ(game.JoystickId, 0);
        // The keyboard is read; Enter chooses it and writes the file.
        hp.input.useScript = false;
        // The pad moves on key 39, so the keyboard is being read although key.dat asks for a
        // joystick.
        hp.input.held_ = {39};
        game.RunTurn();
        EXPECT_EQ(game.Player.Pad.X, 1);
        EXPECT_EQ(hp.files->ReadAll("key.dat"), keys);
        // Enter then writes the keyboard configuration over the file.
        hp.input.pendingKeys.push_back(13);
        game.RunTurn();
        EXPECT_EQ(game.GameState, Title);
        EXPECT_EQ(hp.files->ReadAll("key.dat"), LongsToBytes({0, -1, -1, -1, -1, -1, 0, 0, 0, 0, 0, 0}));
    }
}

}  // namespace
}  // namespace vemi::testing
