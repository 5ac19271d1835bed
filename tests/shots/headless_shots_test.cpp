// The shots in whole runs of the headless driver: the attack kinds built so
// far fire shots that fly (or, without a behaviour yet, stay) and vanish,
// and bolts hurt the standing monsters they meet.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shots/shot_kinds.h"
#include "tests/support/game_fixture.h"
#include "tests/support/run_program.h"

namespace vemi::testing {
namespace {

namespace fs = std::filesystem;

// A script of tests/scripts/.
std::string Script(const std::string& name) { return std::string(VEMI_SOURCE_DIR) + "/tests/scripts/" + name; }

// Runs the driver in a fresh program folder with the built table files and
// sounds; answers its state dump.
std::string RunDriver(const std::string& name, const std::vector<std::string>& args) {
    const fs::path dir = fs::temp_directory_path() / ("vemi-shots-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy_file(std::string(VEMI_PROGRAM_DIR) + "/itable.dat", dir / "itable.dat");
    fs::copy_file(std::string(VEMI_PROGRAM_DIR) + "/etable.dat", dir / "etable.dat");
    fs::copy(std::string(VEMI_PROGRAM_DIR) + "/sound", dir / "sound", fs::copy_options::recursive);
    const fs::path state = dir / "state.txt";
    std::vector<std::string> argv = {std::string(VEMI_PROGRAM_DIR) + "/vemi-headless", "--dir", dir.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    argv.insert(argv.end(), {"--state", state.string()});
    const OutputFiles files{.out = {}, .err = "/dev/null"};
    EXPECT_EQ(RunProgram(argv, files), 0) << CommandLine(argv, files);
    std::ifstream in(state, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    fs::remove_all(dir);
    return text.str();
}

// Runs the driver as RunDriver does, also asking for the per-frame state
// hashes; answers the hash lines.
std::vector<std::string> RunDriverHashes(const std::string& name, std::vector<std::string> args) {
    const fs::path hashes = fs::temp_directory_path() /
                            ("vemi-shots-" + name + "-" + std::to_string(getpid()) + ".txt");
    fs::remove(hashes);
    args.insert(args.end(), {"--hash", hashes.string()});
    RunDriver(name, args);
    std::ifstream in(hashes, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    fs::remove(hashes);
    return lines;
}

// The value after "key " on the dump line that starts with prefix; with no
// key, the value right after the prefix.
double Field(const std::string& dump, const std::string& prefix, const std::string& key = "") {
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(prefix, 0) != 0) continue;
        std::istringstream words(line.substr(prefix.size()));
        if (key.empty()) {
            double value = 0;
            if (words >> value) return value;
        }
        for (std::string word; words >> word;) {
            double value = 0;
            if (word == key && words >> value) return value;
        }
    }
    ADD_FAILURE() << "no \"" << key << "\" on a line starting \"" << prefix << "\"";
    return 0;
}

// Monster slot -> hp.
std::map<int, long> MonsterHps(const std::string& dump) {
    std::map<int, long> hps;
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("Monster ", 0) != 0) continue;
        const int slot = std::stoi(line.substr(8));
        hps[slot] = static_cast<long>(Field(line, "Monster ", "hp"));
    }
    return hps;
}

// Each fixture fires its kind from frame 5 on; its first shot sits in
// player slot 0 from frame 12 on, until the later frame a case gives (a
// blast cloud lives a dozen frames at most).
TEST(HeadlessShots, EveryBuiltAttackFiresShotsThatVanish) {
    struct Case {
        int species;
        Long behaviour;
        bool flies;
        int later;      // the frame compared with frame 12
        Long lifeLost;  // in frames 13..later
    };
    // The bolt reaches a wall: there it loses a second Life a frame. The
    // ring orb flies into one: there its Life halves every frame.
    const Case cases[] = {{16, kShotPiercingBolt, true, 20, 8},
                          {21, kShotBolt, true, 20, 16},
                          {22, kShotBlastCloud, true, 13, 1},
                          {62, kShotRingOrb, true, 14, 190 - 46}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.species);
        const auto args = [&](int frames) {
            return std::vector<std::string>{"--seed",    "3",
                                            "--species", std::to_string(c.species),
                                            "--floor",   "2",
                                            "--input",   Script("attacks.txt"),
                                            "--frames",  std::to_string(frames)};
        };
        const std::string early = RunDriver("early", args(12));
        const std::string later = RunDriver("later", args(c.later));
        EXPECT_EQ(Field(early, "Shot player 0 ", "behaviour"), c.behaviour);
        EXPECT_EQ(Field(later, "Shot player 0 ", "life"), Field(early, "Shot player 0 ", "life") - c.lifeLost);
        EXPECT_EQ(Field(later, "Shot player 0 ", "x") != Field(early, "Shot player 0 ", "x"), c.flies);
        // The script ends at frame 130; every shot of the player's has run
        // out by 340 (the monsters keep firing their own).
        EXPECT_EQ(RunDriver("end", args(340)).find("Shot player "), std::string::npos);
    }
}

// Running down-right and firing, species 21 hurts the monsters it meets
// (a bolt, or a stomp on the way: the monsters move too), and the bolt is
// spent.
TEST(HeadlessShots, BoltsHurtTheMonstersTheyMeet) {
    const std::map<int, long> before = MonsterHps(
        RunDriver("start", {"--seed", "20", "--species", "21", "--floor", "2", "--frames", "0"}));
    const std::string dump = RunDriver("bolts", {"--seed", "20", "--species", "21", "--floor", "2", "--frames", "170",
                                                 "--input", Script("bolt_hits.txt")});
    const std::map<int, long> after = MonsterHps(dump);
    ASSERT_EQ(after.size(), before.size());
    int hurt = 0;
    for (const auto& [slot, hp] : before) {
        ASSERT_TRUE(after.count(slot)) << slot;
        EXPECT_LE(after.at(slot), hp) << slot;
        hurt += after.at(slot) < hp ? 1 : 0;
    }
    EXPECT_GE(hurt, 1);
    EXPECT_EQ(dump.find("Shot player "), std::string::npos);
}

// The player of every species whose attack fires claws, webs, piercing
// shots, emitters or ring orbs, fighting on a generated floor (a few
// thousand frames over all of them): a sanitizer report would fail the
// driver, and two runs of one seed give the same state every frame.
class SpeciesShotsTest : public ::testing::TestWithParam<int> {};

TEST_P(SpeciesShotsTest, TwoRunsOfOneSeedAgree) {
    const int species = GetParam();
    const std::vector<std::string> args = {
        "--seed",   "7",   "--species", std::to_string(species),      "--floor", std::to_string(2 + species % 4),
        "--frames", "160", "--input",   Script("species_attacks.txt")};
    const std::vector<std::string> first = RunDriverHashes("first", args);
    const std::vector<std::string> second = RunDriverHashes("second", args);
    ASSERT_EQ(first.size(), 160u);
    EXPECT_EQ(first, second);
}

// Claws 12, 14 (its SP never pays for the flurry), 15; webs 13, 23, 24, 50,
// 51; piercing bolts 16; eraser waves 25; the growing orb 38; turrets 41,
// 52; the ring orb 62.
INSTANTIATE_TEST_SUITE_P(ShotFamilies, SpeciesShotsTest,
                         ::testing::Values(12, 13, 14, 15, 16, 23, 24, 25, 38, 41, 50, 51, 52, 62));

}  // namespace
}  // namespace vemi::testing
