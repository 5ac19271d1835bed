// Every species' special attack, fired again and again by the headless
// driver on a generated floor: running, jumping, holding down and up. A
// sanitizer report ends the driver with a failing status.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/run_program.h"

namespace vemi::testing {
namespace {

namespace fs = std::filesystem;

// The parameter is the species number passed to the driver.
class SpeciesAttackTest : public ::testing::TestWithParam<int> {};

TEST_P(SpeciesAttackTest, RunsThreeHundredFramesCleanly) {
    const int species = GetParam();
    // The species and the process id in the name keep concurrent instances and processes from
    // sharing a folder.
    const fs::path dir = fs::temp_directory_path() /
                         ("vemi-species-" + std::to_string(species) + "-" + std::to_string(getpid()));
    // This clears anything left behind by an earlier run that used the same name.
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy_file(std::string(VEMI_PROGRAM_DIR) + "/itable.dat", dir / "itable.dat");
    fs::copy_file(std::string(VEMI_PROGRAM_DIR) + "/etable.dat", dir / "etable.dat");
    // The driver needs the built tables and sounds in its own folder, so they are copied from the
    // program folder.
    fs::copy(std::string(VEMI_PROGRAM_DIR) + "/sound", dir / "sound", fs::copy_options::recursive);
    const fs::path state = dir / "state.txt";
    const std::string script = std::string(VEMI_SOURCE_DIR) + "/tests/scripts/species_attacks.txt";
    std::vector<std::string> argv = {std::string(VEMI_PROGRAM_DIR) + "/vemi-headless", "--dir", dir.string()};
    // Fixed seed, floor and 300 frames, with scripted input and a state dump written to state.txt.
    argv.insert(argv.end(), {"--seed", "5", "--species", std::to_string(species), "--floor", "3", "--frames", "300",
                             "--input", script, "--state", state.string()});
    // A non-zero status fails the instance, and the full command line is printed so the run can be
    // repeated.
    EXPECT_EQ(RunProgram(argv), 0) << CommandLine(argv);
    std::ifstream in(state, std::ios::binary);
    std::stringstream dump;
    // The dump is read into memory before the folder, state.txt included, is removed.
    dump << in.rdbuf();
    fs::remove_all(dir);
    // The frame count proves the run reached all 300 frames. GameState 10 is the state it must end
    // in.
    EXPECT_NE(dump.str().find("FrameCounter 300\n"), std::string::npos) << dump.str();
    EXPECT_NE(dump.str().find("GameState 10\n"), std::string::npos) << dump.str();
}

// Range is half-open, so species 0 to 64 each get one instance.
INSTANTIATE_TEST_SUITE_P(EverySpecies, SpeciesAttackTest, ::testing::Range(0, 65));

}  // namespace
}  // namespace vemi::testing
