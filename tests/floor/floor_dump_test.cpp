// The floor dump tool against the committed golden dumps. To accept new
// dumps after an intended change, run the tests with VEMI_UPDATE_GOLDEN=1:
// the dumps are then rewritten under tests/golden/floors/ instead of compared.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "base/little_endian.h"

namespace vemi::testing {
namespace {

const std::string kTool = std::string(VEMI_PROGRAM_DIR) + "/vemi-floordump";
const std::string kGoldenDir = std::string(VEMI_SOURCE_DIR) + "/tests/golden/floors";

// Runs the tool on the build's own table files; returns its output and exit status.
std::string RunDump(const std::string& args, int* status = nullptr) {
    const std::string command = kTool + " --dir " + VEMI_PROGRAM_DIR + " " + args + " 2>/dev/null";
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
    const int rc = pclose(pipe);
    if (status) *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return out;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool Updating() {
    const char* v = std::getenv("VEMI_UPDATE_GOLDEN");
    return v && *v && std::string(v) != "0";
}

// A table of zeros, named per process: other test processes, of this build
// or another, write theirs at the same time, and a shared path would be read
// half-written. Removed when the test is done.
struct ZeroTableFile {
    ZeroTableFile() : path(::testing::TempDir() + "/vemi_zero_table_" + std::to_string(::getpid()) + ".bin") {
        std::vector<uint8_t> bytes;
        for (int k = 0; k < 100000; ++k) PutDoubleLE(bytes, 0.0);
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    ~ZeroTableFile() {
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
    ZeroTableFile(const ZeroTableFile&) = delete;
    ZeroTableFile& operator=(const ZeroTableFile&) = delete;
    const std::string path;
};

TEST(FloorDumpTest, GoldenDumps) {
    const ZeroTableFile zero;
    struct Case {
        const char* name;
        std::string args;
    };
    const std::vector<Case> cases = {
        {"zero_floor1", "--table " + zero.path + " --floor 1"},
        {"seed1_floor1", "--seed 1 --floor 1"},
        {"seed2_floor7", "--seed 2 --floor 7"},
        {"seed3_floor31", "--seed 3 --floor 31"},
        {"seed4_floor150", "--seed 4 --floor 150"},
        {"seed5_floor300", "--seed 5 --floor 300"},
        {"seed6_index54321_species14_floor61", "--seed 6 --index 54321 --species 14 --floor 61"},
        {"seed7_floors1to3", "--seed 7 --floors 3"},
    };
    for (const Case& c : cases) {
        int status = -1;
        const std::string dump = RunDump(c.args, &status);
        ASSERT_EQ(status, 0) << c.name;
        const std::string path = kGoldenDir + "/" + c.name + ".txt";
        if (Updating()) {
            std::filesystem::create_directories(kGoldenDir);
            std::ofstream(path, std::ios::binary) << dump;
            continue;
        }
        ASSERT_TRUE(std::filesystem::exists(path)) << path << " (run with VEMI_UPDATE_GOLDEN=1 to create it)";
        EXPECT_EQ(dump, ReadText(path)) << c.name << " differs from " << path;
    }
}

TEST(FloorDumpTest, ZeroTableFirstFloor) {
    const ZeroTableFile zero;
    const std::string dump = RunDump("--table " + zero.path + " --floor 1");
    for (const char* line : {"W 45\n", "H 55\n", "rooms 7\n", "start 10 10\n", "items 1\n",
                             "item 200 9 96 736 1 次の階層に進めるスイッチ\n", "monsters 0\n", "traps 0\n",
                             "index 559\n", "draws 559\n"}) {
        EXPECT_NE(dump.find(line), std::string::npos) << line;
    }
}

TEST(FloorDumpTest, SameSeedSameFloor) {
    const std::string a = RunDump("--seed 99 --floor 42");
    const std::string b = RunDump("--seed 99 --floor 42");
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, RunDump("--seed 100 --floor 42"));
    // The first floor of a run is the floor built alone from the same table.
    const std::string run = RunDump("--seed 99 --floors 2");
    ASSERT_NE(run.find("\n\n"), std::string::npos);
    EXPECT_EQ(run.substr(0, run.find("\n\n") + 1), RunDump("--seed 99 --floor 1"));
}

TEST(FloorDumpTest, RejectsBadArguments) {
    for (const char* args : {"--floor 1", "--seed 1", "--seed 1 --table x --floor 1", "--seed 1 --floor 0",
                             "--seed 1 --floor 1 --floors 2", "--seed 1 --floor 1 --species 65",
                             "--seed 1 --floor 1 --index 100000", "--table /nonexistent --floor 1"}) {
        int status = 0;
        RunDump(args, &status);
        EXPECT_NE(status, 0) << args;
    }
}

}  // namespace
}  // namespace vemi::testing
