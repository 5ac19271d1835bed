// The main road end to end through the headless driver: start-up, the key
// configuration left with Enter, the title, the home screen, きの子 chosen,
// the escape switch packed, the sortie and the first play frame on floor 1.
// The title, home and play pictures are compared with tests/golden/main_road/;
// after a deliberate change to any of those screens (the play frame follows
// the renderer), run the tests with VEMI_UPDATE_GOLDEN=1 to rewrite them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "tests/platform/bmp_reader.h"
#include "tests/support/game_fixture.h"

#include "tests/support/golden.h"
#include "tests/support/file_bytes.h"
#include "tests/support/run_program.h"

namespace vemi::testing {
namespace {

namespace fs = std::filesystem;

const std::string kDriver = std::string(VEMI_PROGRAM_DIR) + "/vemi-headless";
const std::string kScript = std::string(VEMI_SOURCE_DIR) + "/tests/scripts/main_road.txt";

// A fresh program folder with the built table files and sounds; the driver
// runs there for the given number of frames.
class MainRoadRun {
public:
    MainRoadRun(const std::string& name, long frames)
        : dir(fs::temp_directory_path() / ("vemi-road-" + name + "-" + std::to_string(getpid()))) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy_file(std::string(VEMI_PROGRAM_DIR) + "/itable.dat", dir / "itable.dat");
        fs::copy_file(std::string(VEMI_PROGRAM_DIR) + "/etable.dat", dir / "etable.dat");
        fs::copy(std::string(VEMI_PROGRAM_DIR) + "/sound", dir / "sound", fs::copy_options::recursive);
        const fs::path shot = dir / "shot.bmp";
        const fs::path stateFile = dir / "state.txt";
        std::vector<std::string> argv = {kDriver, "--dir", dir.string(), "--seed", "11", "--window", "yes"};
        argv.insert(argv.end(), {"--frames", std::to_string(frames), "--input", kScript, "--screenshot", shot.string(),
                                 "--state", stateFile.string()});
        status = RunProgram(argv);
        command = CommandLine(argv);
        const std::vector<uint8_t> s = ReadFileBytes(stateFile);
        state.assign(s.begin(), s.end());
        const auto bmp = DecodeBmp24(ReadFileBytes(shot));
        if (bmp) picture = *bmp;
    }
    ~MainRoadRun() { fs::remove_all(dir); }
    MainRoadRun(const MainRoadRun&) = delete;
    MainRoadRun& operator=(const MainRoadRun&) = delete;

    fs::path dir;
    int status = -1;
    std::string command;  // the run as a shell command line
    std::string state;
    Surface picture;
};

bool Has(const std::string& state, const std::string& line) { return state.find(line + "\n") != std::string::npos; }

TEST(MainRoadTest, TitleAndHomeScreensOnTheWay) {
    MainRoadRun title("title", 5);
    ASSERT_EQ(title.status, 0) << title.command;
    EXPECT_TRUE(Has(title.state, "GameState 1")) << title.state;
    ExpectMatchesGolden(title.picture, "main_road/title.bmp");

    MainRoadRun home("home", 8);
    ASSERT_EQ(home.status, 0) << home.command;
    EXPECT_TRUE(Has(home.state, "GameState 100")) << home.state;
    EXPECT_TRUE(Has(home.state, "FloorNo 0")) << home.state;
    ExpectMatchesGolden(home.picture, "main_road/home.bmp");
}

TEST(MainRoadTest, FromStartUpIntoPlayOnFloorOneWithTheProfileSaved) {
    MainRoadRun play("play", 17);
    ASSERT_EQ(play.status, 0) << play.command;
    EXPECT_TRUE(Has(play.state, "GameState 10")) << play.state;
    EXPECT_TRUE(Has(play.state, "FloorNo 1")) << play.state;
    EXPECT_TRUE(Has(play.state, "PlayerItemCount 1")) << play.state;
    ExpectMatchesGolden(play.picture, "main_road/play.bmp");

    // The sortie saved the profile behind the stage music.
    const fs::path profile = play.dir / "sound" / "stageBgm.wav";
    EXPECT_GE(fs::file_size(profile), 3397494u);
    EXPECT_TRUE(fs::exists(play.dir / "save.dat"));

    // It loads again: the run's player and the storage, nothing set aside.
    HeadlessPlatform hp(play.dir.string());
    Form1 game(hp.platform);
    game.Form_Load();
    EXPECT_TRUE(hp.display.messages.empty());
    EXPECT_EQ(game.FloorNo, 1);
    EXPECT_EQ(game.Player.ItemCount, 1);
    EXPECT_EQ(game.Player.Items[0], 201);
    EXPECT_EQ(game.Home.StorageCount, 1);
    EXPECT_EQ(game.Home.StorageCodes[0], 201);
    EXPECT_EQ(game.Home.CoreCodes[0], 601);

    // Every reseed follows from the seed: the same run again gives the same
    // dump and the same picture.
    MainRoadRun again("again", 17);
    EXPECT_EQ(again.state, play.state);
    EXPECT_EQ(again.picture.Pixels(), play.picture.Pixels());
}

}  // namespace
}  // namespace vemi::testing
