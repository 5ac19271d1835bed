// Recorded runs: the per-frame state hashes of the headless driver along
// the main road and in fights of the first attack kinds. A change meant to
// leave every result as it was must reproduce them bit for bit. After a
// deliberate change of a rule, rewrite them with VEMI_UPDATE_GOLDEN=1 and
// say so in the commit.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/game_fixture.h"
#include "tests/support/golden.h"

namespace vemi::testing {
namespace {

namespace fs = std::filesystem;

const std::string kScripts = std::string(VEMI_SOURCE_DIR) + "/tests/scripts/";

std::vector<std::string> ReadLines(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Runs the driver in a fresh program folder with the built table files and
// sounds; returns the hash lines.
std::vector<std::string> RunHashes(const std::string& name, const std::string& args) {
    const fs::path dir = fs::temp_directory_path() / ("vemi-hash-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy_file(std::string(VEMI_PROGRAM_DIR) + "/itable.dat", dir / "itable.dat");
    fs::copy_file(std::string(VEMI_PROGRAM_DIR) + "/etable.dat", dir / "etable.dat");
    fs::copy(std::string(VEMI_PROGRAM_DIR) + "/sound", dir / "sound", fs::copy_options::recursive);
    const fs::path hashes = dir / "hashes.txt";
    std::string expanded = args;
    for (size_t at; (at = expanded.find("TESTS/")) != std::string::npos;) expanded.replace(at, 6, kScripts);
    const std::string cmd = std::string(VEMI_PROGRAM_DIR) + "/vemi-headless --dir " + dir.string() + " " + expanded +
                            " --hash " + hashes.string() + " --state " + (dir / "state.txt").string();
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::vector<std::string> lines = ReadLines(hashes);
    fs::remove_all(dir);
    return lines;
}

struct RecordedRun {
    const char* name;
    const char* args;
};

class RecordedRunTest : public ::testing::TestWithParam<RecordedRun> {};

TEST_P(RecordedRunTest, GivesTheRecordedHashEveryFrame) {
    const RecordedRun& run = GetParam();
    const std::vector<std::string> actual = RunHashes(run.name, run.args);
    ASSERT_FALSE(actual.empty());
    const fs::path golden = fs::path(VEMI_SOURCE_DIR) / "tests/golden/hashes" / (std::string(run.name) + ".txt");
    if (UpdateGoldens()) {
        fs::create_directories(golden.parent_path());
        std::ofstream out(golden, std::ios::binary);
        for (const std::string& line : actual) out << line << "\n";
        GTEST_SKIP() << "rewrote " << golden;
    }
    const std::vector<std::string> expected = ReadLines(golden);
    ASSERT_FALSE(expected.empty()) << "missing " << golden << " (VEMI_UPDATE_GOLDEN=1 writes it)";
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(actual[i], expected[i]) << "first frame that differs: " << i + 1;
    }
}

// Kinds 10, 15, 16 (its twelve blast clouds) and 40, the first attacks
// built; each fixture fires its kind again and again on floor 2. In
// bolt_hits a bolt of kind 15 hits a monster.
INSTANTIATE_TEST_SUITE_P(
    Runs, RecordedRunTest,
    ::testing::Values(RecordedRun{"main_road", "--seed 1 --window yes --frames 400 --input TESTS/main_road.txt"},
                      RecordedRun{"kind10", "--seed 3 --species 16 --floor 2 --frames 130 --input TESTS/attacks.txt"},
                      RecordedRun{"kind15", "--seed 3 --species 21 --floor 2 --frames 130 --input TESTS/attacks.txt"},
                      RecordedRun{"kind16", "--seed 3 --species 22 --floor 2 --frames 130 --input TESTS/attacks.txt"},
                      RecordedRun{"kind40", "--seed 3 --species 62 --floor 2 --frames 130 --input TESTS/attacks.txt"},
                      RecordedRun{"bolt_hits",
                                  "--seed 20 --species 21 --floor 2 --frames 144 --input TESTS/bolt_hits.txt"}),
    [](const ::testing::TestParamInfo<RecordedRun>& param) { return std::string(param.param.name); });

// The hash must see every part of the state: a change to any one field
// changes it.
TEST_F(GameTest, StateHashSeesEveryPartOfTheState) {
    struct Mutation {
        const char* what;
        void (*apply)(Form1& g);
    };
    const Mutation mutations[] = {
        {"random index", [](Form1& g) { g.RandomIndex += 1; }},
        {"screen pixel", [](Form1& g) { g.PicZ.At(639, 479) ^= 1; }},
        {"map cell", [](Form1& g) { g.Map.Set(4, 255, 255, 3); }},
        {"edge flag", [](Form1& g) { g.EdgeGrid.Set(255, 255, 1); }},
        {"wall segment", [](Form1& g) { g.WallSegments[4][4999].Life = 7; }},
        {"player gaze", [](Form1& g) { g.Player.GazeAngle += 0.5; }},
        {"player item name", [](Form1& g) { g.Player.ItemNames[99] = "x"; }},
        {"last monster", [](Form1& g) { g.Monsters[199].Y += 1; }},
        {"last hostile shot", [](Form1& g) { g.HostileShots[999].Kind = 1; }},
        {"last floor item", [](Form1& g) { g.FloorItems[999].Vx = -0.0; }},
        {"last popup", [](Form1& g) { g.Popups[99].Text = "1"; }},
        {"storage", [](Form1& g) { g.Home.StorageLevels[999] = 1; }},
        {"encyclopedia", [](Form1& g) { g.ItemSeen[1199] = 1; }},
        {"explored mask", [](Form1& g) { g.ExploredMask.Resize(1, 1); }},
    };
    const uint64_t pristine = game->StateHash();
    EXPECT_EQ(Form1(hp->platform).StateHash(), pristine);
    for (const Mutation& m : mutations) {
        Form1 changed(hp->platform);
        m.apply(changed);
        EXPECT_NE(changed.StateHash(), pristine) << m.what;
    }
}

}  // namespace
}  // namespace vemi::testing
