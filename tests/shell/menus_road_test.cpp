// The play menus through the headless driver, from the main road
// (tests/scripts/main_road.txt, in play on floor 1 carrying the escape
// switch from frame 17 on) with more input after it: the pause menu and the
// item list, giving up, a script that ends inside the give-up question, and
// a player killed on a deeper floor. The item list is compared with
// tests/golden/main_road/item_list.bmp (VEMI_UPDATE_GOLDEN=1 rewrites it).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "data/item_codes.h"
#include "tests/platform/bmp_reader.h"
#include "tests/shell/road_fixture.h"
#include "tests/support/game_fixture.h"
#include "tests/support/golden.h"
#include "tests/support/run_program.h"

namespace vemi::testing {
namespace {

namespace fs = std::filesystem;

// The driver in a fresh program folder with the built table files and
// sounds, from the given input script.
class DriverRun {
public:
    DriverRun(const std::string& name, const std::string& script, const std::vector<std::string>& args)
        : dir(MakeProgramFolder("vemi-menus", name)) {
        std::ofstream(dir / "input.txt", std::ios::binary) << script;
        std::vector<std::string> argv = {std::string(VEMI_PROGRAM_DIR) + "/vemi-headless", "--dir", dir.string()};
        argv.insert(argv.end(), args.begin(), args.end());
        argv.insert(argv.end(), {"--input", (dir / "input.txt").string(), "--screenshot", (dir / "shot.bmp").string(),
                                 "--state", (dir / "state.txt").string(), "--hash", (dir / "hashes.txt").string()});
        const OutputFiles files{.out = {}, .err = dir / "stderr.txt"};
        status = RunProgram(argv, files);
        command = CommandLine(argv, files);
        state = ReadText(dir / "state.txt");
        errors = ReadText(dir / "stderr.txt");
        const std::string bmp = ReadText(dir / "shot.bmp");
        const auto shot = DecodeBmp24(std::vector<uint8_t>(bmp.begin(), bmp.end()));
        if (shot) picture = *shot;
    }
    ~DriverRun() { fs::remove_all(dir); }
    DriverRun(const DriverRun&) = delete;
    DriverRun& operator=(const DriverRun&) = delete;

    bool Has(const std::string& line) const { return state.find(line + "\n") != std::string::npos; }
    long HashLines() const {
        const std::string h = ReadText(dir / "hashes.txt");
        long n = 0;
        for (char c : h) n += c == '\n';
        return n;
    }
    bool Saved() const { return fs::exists(dir / "save.dat"); }

    fs::path dir;
    int status = -1;
    std::string command;  // the run as a shell command line
    std::string state;
    std::string errors;
    Surface picture;
};

std::vector<std::string> Road(long frames) {
    return {"--seed", "11", "--window", "yes", "--frames", std::to_string(frames)};
}

// After the main road: C opens the pause menu in frame 21.
const std::string kPause = "67\n-\n";

TEST(MenusRoadTest, PauseOpensTheItemListShowsTheEscapeSwitchAndCancelReturnsToPlay) {
    const std::string script = MainRoad() + kPause + "90\n-\n-\n88\n-\n88\n-\n";
    DriverRun pause("pause", script, Road(22));
    ASSERT_EQ(pause.status, 0) << pause.command;
    EXPECT_TRUE(pause.Has("GameState 21")) << pause.state;

    DriverRun list("list", script, Road(24));
    ASSERT_EQ(list.status, 0) << list.command;
    EXPECT_TRUE(list.Has("GameState 11")) << list.state;
    EXPECT_TRUE(list.Has("PlayerItemCount 1")) << list.state;
    ExpectMatchesGolden(list.picture, "main_road/item_list.bmp");

    DriverRun back("back", script, Road(29));
    ASSERT_EQ(back.status, 0) << back.command;
    EXPECT_TRUE(back.Has("GameState 10")) << back.state;
    EXPECT_TRUE(back.errors.empty()) << back.errors;
}

// Down twice to "ギブアップ", decide, then in the question: release, up
// to "はい", release, decide.
const std::string kGiveUp = "40\n-\n40\n-\n90\n-\n38\n-\n90\n";

TEST(MenusRoadTest, GivingUpWithTheEscapeSwitchAsksForTheItemToTakeHomeAndGoesHomeWithASave) {
    // Giving up is the escape switch used at level 0: it saves, then the
    // player picks the one item that goes home, here the switch itself,
    // which the storage holds already.
    const std::string script = MainRoad() + kPause + kGiveUp + "-\n90\n-\n-\n";
    DriverRun given("given", script, Road(28));
    ASSERT_EQ(given.status, 0) << given.command;
    EXPECT_TRUE(given.Has("GameState 13")) << given.state;
    EXPECT_TRUE(given.Has("PlayerItemCount 1")) << given.state;

    DriverRun home("home", script, Road(32));
    ASSERT_EQ(home.status, 0) << home.command;
    EXPECT_TRUE(home.Has("GameState 100")) << home.state;
    EXPECT_TRUE(home.Has("PlayerItemCount 0")) << home.state;
    EXPECT_TRUE(home.errors.empty()) << home.errors;
    ASSERT_TRUE(home.Saved());

    // The saved profile loads again: the run's items are gone, the storage
    // keeps its escape switch.
    HeadlessPlatform hp(home.dir.string());
    Form1 game(hp.platform);
    game.Form_Load();
    EXPECT_TRUE(hp.display.messages.empty());
    EXPECT_EQ(game.Player.ItemCount, 0);
    EXPECT_EQ(game.Home.StorageCount, 1);
    EXPECT_EQ(game.Home.StorageCodes[0], ItemCode::EscapeSwitch);
}

TEST(MenusRoadTest, GivingUpWithNothingCarriedGoesHomeWithoutASave) {
    // Z on "どうぐ", Z on the switch, down three times to "すてる", Z; then
    // back to the pause menu and give up.
    const std::string discard = "90\n-\n90\n-\n40\n-\n40\n-\n40\n-\n90\n-\n88\n-\n";
    const std::string script = MainRoad() + kPause + discard + kGiveUp + "-\n-\n";
    DriverRun run("empty", script, Road(45));
    ASSERT_EQ(run.status, 0) << run.command;
    EXPECT_TRUE(run.Has("GameState 100")) << run.state;
    EXPECT_TRUE(run.Has("PlayerItemCount 0")) << run.state;
    // Only the sortie saved: the profile loads as it left for floor 1.
    HeadlessPlatform hp(run.dir.string());
    Form1 game(hp.platform);
    game.Form_Load();
    EXPECT_TRUE(hp.display.messages.empty());
    EXPECT_EQ(game.Player.ItemCount, 1);
    EXPECT_EQ(game.Player.Items[0], ItemCode::EscapeSwitch);
    EXPECT_EQ(game.FloorNo, 1);
}

TEST(MenusRoadTest, AScriptEndingInsideTheGiveUpQuestionEndsTheRunWithItsStateAndPicture) {
    // The question reads one line, is drawn and shown, then finds no more input.
    const std::string script = MainRoad() + kPause + "40\n-\n40\n-\n90\n-\n";
    DriverRun run("cut", script, Road(100));
    ASSERT_EQ(run.status, 0) << run.command;
    EXPECT_TRUE(run.Has("GameState 21")) << run.state;
    EXPECT_NE(run.errors.find("in frame 27"), std::string::npos) << run.errors;
    EXPECT_EQ(run.HashLines(), 26);
    ASSERT_EQ(run.picture.Width(), 640);
    EXPECT_EQ(run.picture.At(255, 205), Rgb(100, 100, 100));  // inside the question's box
    EXPECT_EQ(run.picture.At(250, 230), Rgb(200, 200, 200));  // on its outline

    // Outside a modal loop the frames past the script read nothing held.
    DriverRun play("play", MainRoad(), Road(40));
    ASSERT_EQ(play.status, 0) << play.command;
    EXPECT_EQ(play.HashLines(), 40);
    EXPECT_TRUE(play.errors.empty()) << play.errors;
}

TEST(MenusRoadTest, APlayerKilledOnADeeperFloorGoesHomeAfterTheDeathNotice) {
    // Running right and left with jumps on floor 30 until the monsters win
    // (by frame 500), then nothing held while the notice fades and at home.
    std::string script = "-\n-\n-\n";
    for (int f = 0; f < 520; ++f) {
        script += f % 600 < 300 ? "39" : "37";
        script += f % 45 < 12 ? " 88\n" : "\n";
    }
    DriverRun run("dead", script, {"--seed", "5", "--species", "1", "--floor", "30", "--frames", "1000"});
    ASSERT_EQ(run.status, 0) << run.command;
    EXPECT_TRUE(run.Has("GameState 100")) << run.state;
    EXPECT_TRUE(run.Has("PlayerHp 0")) << run.state;
    EXPECT_TRUE(run.Has("PlayerItemCount 0")) << run.state;
    ASSERT_TRUE(run.Saved());
    HeadlessPlatform hp(run.dir.string());
    Form1 game(hp.platform);
    game.Form_Load();
    EXPECT_TRUE(hp.display.messages.empty());
    EXPECT_EQ(game.Player.ItemCount, 0);
    EXPECT_EQ(game.Player.Hp, 0);
}

}  // namespace
}  // namespace vemi::testing
