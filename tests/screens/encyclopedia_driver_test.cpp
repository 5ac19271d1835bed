// The encyclopedia from the title through the headless driver, with
// tests/scripts/encyclopedia.txt: "図鑑" opens the book, X closes it, and
// the title goes on to "開始".
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "platform/surface.h"
#include "tests/platform/bmp_reader.h"
#include "tests/support/run_program.h"

namespace vemi::testing {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The driver over the script for a number of main-loop turns, in a fresh
// program folder with the built tables and sounds.
struct DriverRun {
    explicit DriverRun(long frames)
        : dir(fs::temp_directory_path() / ("vemi-book-" + std::to_string(frames) + "-" + std::to_string(getpid()))) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy_file(std::string(VEMI_PROGRAM_DIR) + "/itable.dat", dir / "itable.dat");
        fs::copy_file(std::string(VEMI_PROGRAM_DIR) + "/etable.dat", dir / "etable.dat");
        fs::copy(std::string(VEMI_PROGRAM_DIR) + "/sound", dir / "sound", fs::copy_options::recursive);
        const fs::path shot = dir / "shot.bmp";
        const fs::path stateFile = dir / "state.txt";
        std::vector<std::string> argv = {std::string(VEMI_PROGRAM_DIR) + "/vemi-headless", "--dir", dir.string()};
        argv.insert(argv.end(), {"--seed", "3", "--window", "yes", "--frames", std::to_string(frames), "--input",
                                 std::string(VEMI_SOURCE_DIR) + "/tests/scripts/encyclopedia.txt", "--screenshot",
                                 shot.string(), "--state", stateFile.string()});
        status = RunProgram(argv);
        command = CommandLine(argv);
        state = ReadText(stateFile);
        const std::string bmp = ReadText(shot);
        if (auto s = DecodeBmp24(std::vector<uint8_t>(bmp.begin(), bmp.end()))) picture = *s;
    }
    ~DriverRun() { fs::remove_all(dir); }
    DriverRun(const DriverRun&) = delete;
    DriverRun& operator=(const DriverRun&) = delete;
    bool Has(const std::string& line) const { return state.find(line + "\n") != std::string::npos; }

    fs::path dir;
    int status = -1;
    std::string command;  // the run as a shell command line
    std::string state;
    Surface picture;
};

TEST(EncyclopediaDriverTest, TheTitlesBookOpensAndXReturnsToTheTitle) {
    // Turn 5 presses Z on "図鑑"; the book's ten pad reads all fall inside
    // that turn, and what it drew last is still on the screen.
    DriverRun open(5);
    ASSERT_EQ(open.status, 0) << open.command;
    EXPECT_TRUE(open.Has("GameState 1")) << open.state;
    EXPECT_TRUE(open.Has("PlayTime 5")) << open.state;
    ASSERT_EQ(open.picture.Width(), 640);
    EXPECT_EQ(open.picture.At(20, 20), Rgb(200, 200, 200));
    EXPECT_EQ(open.picture.At(30, 450), Rgb(100, 100, 100));
    EXPECT_EQ(open.picture.At(255, 450), Rgb(200, 200, 200));  // the item book's divider

    // Back on the title the script's next lines move its cursor up to
    // "開始" and go home; the book's turns advanced neither the frame
    // counter nor the play time.
    DriverRun home(10);
    ASSERT_EQ(home.status, 0) << home.command;
    EXPECT_TRUE(home.Has("GameState 100")) << home.state;
    EXPECT_TRUE(home.Has("FrameCounter 10")) << home.state;
    EXPECT_TRUE(home.Has("PlayTime 9")) << home.state;
}

}  // namespace
}  // namespace vemi::testing
