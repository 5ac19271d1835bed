/*
 * Runs the built vemi-headless program in throwaway folders and compares the state dumps it
 * writes. It also checks how ScriptedInput::Parse turns a script into steps of held keys and
 * key-downs. RunDriver copies the table files and any sound folder into a folder named after the
 * run and the process id, so no two runs share files.
 */
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "tests/support/game_fixture.h"
#include "tests/support/run_program.h"

namespace vemi::testing {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened yields an empty string, which the callers' finds then fail on.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the driver in a fresh program folder holding the built table files.
std::string RunDriver(const std::vector<std::string>& args, const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("vemi-driver-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy_file(std::string(VEMI_PROGRAM_DIR) + "/itable.dat", dir / "itable.dat");
    fs::copy_file(std::string(VEMI_PROGRAM_DIR) + "/etable.dat", dir / "etable.dat");
    if (fs::exists(std::string(VEMI_PROGRAM_DIR) + "/sound")) {
        fs::copy(std::string(VEMI_PROGRAM_DIR) + "/sound", dir / "sound", fs::copy_options::recursive);
    }
    const std::string state = (dir / "state.txt").string();
    std::vector<std::string> argv = {std::string(VEMI_PROGRAM_DIR) + "/vemi-headless", "--dir", dir.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    // --state comes last, after the caller's arguments.
    argv.insert(argv.end(), {"--state", state});
    EXPECT_EQ(RunProgram(argv), 0) << CommandLine(argv);
    std::string text = ReadText(state);
    // The folder is removed before returning, so only the dump text outlives the run.
    fs::remove_all(dir);
    return text;
}

TEST(HeadlessDriverTest, SameSeedAndInputGiveTheSameDump) {
    const std::string script = std::string(VEMI_SOURCE_DIR) + "/tests/scripts/smoke.txt";
    const std::vector<std::string> args = {"--seed", "7", "--window", "yes", "--frames", "300", "--input", script};
    const std::string a = RunDriver(args, "a");
    // Separate folders with the same seed and script must give identical dumps.
    const std::string b = RunDriver(args, "b");
    EXPECT_EQ(a, b);
    EXPECT_NE(a.find("GameState 1\n"), std::string::npos) << a;  // Enter left the key setup
    EXPECT_NE(a.find("FrameCounter 300\n"), std::string::npos) << a;
}

TEST(ScriptParseTest, HeldKeysNoneAndKeyEvents) {
    // Comments and blank lines make no step. A "key" line adds a key-down to the step before it
    // rather than starting a new one, and a trailing \r is dropped, which leaves three steps.
    const auto steps = ScriptedInput::Parse("# comment\n37 90\n-\nkey 13\n\n40\r\n");
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].held, (std::vector<int>{37, 90}));
    EXPECT_TRUE(steps[1].held.empty());
    EXPECT_EQ(steps[1].keyDowns, (std::vector<int>{13}));
    EXPECT_EQ(steps[2].held, (std::vector<int>{40}));
}

}  // namespace
}  // namespace vemi::testing
