// The floor dump tool against the committed golden dumps. To accept new
// dumps after an intended change, run the tests with VEMI_UPDATE_GOLDEN=1:
// the dumps are then rewritten under tests/golden/floors/ instead of compared.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "base/little_endian.h"
#include "base/text_util.h"
#include "tests/support/run_program.h"

namespace vemi::testing {
namespace {

const std::string kTool = std::string(VEMI_PROGRAM_DIR) + "/vemi-floordump";
const std::string kGoldenDir = std::string(VEMI_SOURCE_DIR) + "/tests/golden/floors";

using Args = std::vector<std::string>;

// The words of a line of arguments that holds no path.
Args Words(const std::string& line) {
    std::istringstream in(line);
    Args words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Runs the dump program at tool on the table files of dir.
ProgramOutput RunToolIn(const std::string& tool, const std::string& dir, const Args& args) {
    Args argv = {tool, "--dir", dir};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunProgramCapturing(argv);
}

// Runs the tool on the table files of dir; returns its output and exit status.
std::string RunDumpIn(const std::string& dir, const Args& args, int* status = nullptr) {
    const ProgramOutput run = RunToolIn(kTool, dir, args);
    if (status) *status = run.status;
    return run.out;
}

// Runs the tool on the build's own table files; returns its output and exit status.
std::string RunDump(const Args& args, int* status = nullptr) { return RunDumpIn(VEMI_PROGRAM_DIR, args, status); }

// The same for the dump program at tool, returning what it says on stderr instead.
std::string DumpMessageIn(const std::string& tool, const std::string& dir, const Args& args, int* status) {
    const ProgramOutput run = RunToolIn(tool, dir, args);
    *status = run.status;
    return run.err;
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
        Args args;
    };
    const std::vector<Case> cases = {
        {"zero_floor1", {"--table", zero.path, "--floor", "1"}},
        {"seed1_floor1", {"--seed", "1", "--floor", "1"}},
        {"seed2_floor7", {"--seed", "2", "--floor", "7"}},
        {"seed3_floor31", {"--seed", "3", "--floor", "31"}},
        {"seed4_floor150", {"--seed", "4", "--floor", "150"}},
        {"seed5_floor300", {"--seed", "5", "--floor", "300"}},
        {"seed6_index54321_species14_floor61", {"--seed", "6", "--index", "54321", "--species", "14", "--floor", "61"}},
        {"seed7_floors1to3", {"--seed", "7", "--floors", "3"}},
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
    const std::string dump = RunDump({"--table", zero.path, "--floor", "1"});
    for (const char* line : {"W 45\n", "H 55\n", "rooms 7\n", "start 10 10\n", "items 1\n",
                             "item 200 9 96 736 1 次の階層に進めるスイッチ\n", "monsters 0\n", "traps 0\n",
                             "index 559\n", "draws 559\n"}) {
        EXPECT_NE(dump.find(line), std::string::npos) << line;
    }
}

// "W" and "H" are the last column's and row's index: the map has one more
// of each, on every floor of a run too.
TEST(FloorDumpTest, MapIsOneWiderAndTallerThanWAndH) {
    const struct {
        const char* args;
        int floors;
    } cases[] = {{"--seed 1 --floor 1", 1}, {"--seed 5 --floor 300", 1}, {"--seed 7 --floors 3", 3}};
    for (const auto& [args, expectedFloors] : cases) {
        std::istringstream dump(RunDump(Words(args)));
        int floors = 0;
        std::string line;
        while (std::getline(dump, line)) {
            if (line.rfind("floor ", 0) != 0) continue;
            ++floors;
            std::string key;
            long w = -1, h = -1;
            dump >> key >> w >> key >> h;
            while (std::getline(dump, line) && line != "map") {
            }
            long rows = 0;
            while (std::getline(dump, line) && line.rfind("items ", 0) != 0) {
                ++rows;
                EXPECT_EQ(static_cast<long>(line.size()), w + 1) << args << ", floor " << floors << ", row " << rows;
            }
            EXPECT_EQ(rows, h + 1) << args << ", floor " << floors;
        }
        EXPECT_EQ(floors, expectedFloors) << args;
    }
}

// A scratch folder, named per process, removed when the test is done.
struct ScratchFolder {
    explicit ScratchFolder(const std::string& name)
        : path(std::filesystem::path(::testing::TempDir()) / (name + std::to_string(::getpid()))) {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
        std::filesystem::create_directories(path);
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path path;
};

// A table file missing or damaged in the folder read: the message names that
// folder, not the game's ./play.sh (which builds build/), and its last line
// is a command that, run in the source folder, makes the tables there, so
// that the dump then reads them and prints what it prints from the build's.
// The command runs in a scratch folder holding a copy of data/tables, never
// in the source folder, where a word the shell splits would leave folders.
// Both paths it names need quoting: the folder read, and the table maker
// beside a copy of the dump in a folder named with a space and a quote.
TEST(FloorDumpTest, TableMessageMakesTheTablesInTheFolderRead) {
    namespace fs = std::filesystem;
    const ScratchFolder scratch("vemi_dump_remedy_");
    fs::create_directories(scratch.path / "data");
    fs::copy(fs::path(VEMI_SOURCE_DIR) / "data" / "tables", scratch.path / "data" / "tables",
             fs::copy_options::recursive);
    const fs::path programs = scratch.path / "dump's programs";
    fs::create_directories(programs);
    for (const char* program : {"vemi-floordump", "vemi-make-tables"}) {
        fs::copy_file(fs::path(VEMI_PROGRAM_DIR) / program, programs / program);
    }
    const std::string tool = (programs / "vemi-floordump").string();
    const std::string maker = fs::weakly_canonical(programs / "vemi-make-tables").string();
    const fs::path folder = scratch.path / "vemi dump's tables";
    const std::string dir = folder.string();
    const std::string expected = RunDump({"--seed", "1", "--floor", "1"});
    ASSERT_FALSE(expected.empty());
    struct Case {
        const char* name;
        void (*damage)(const std::filesystem::path&);
        const char* problem;
    };
    const Case cases[] = {
        {"no folder", [](const std::filesystem::path&) {}, "\"itable.dat\" が見つかりません"},
        {"both tables missing",
         [](const std::filesystem::path& p) {
             std::filesystem::remove(p / "itable.dat");
             std::filesystem::remove(p / "etable.dat");
         },
         "\"itable.dat\" が見つかりません"},
        {"etable.dat missing", [](const std::filesystem::path& p) { std::filesystem::remove(p / "etable.dat"); },
         "\"etable.dat\" が見つかりません"},
        {"etable.dat cut short",
         [](const std::filesystem::path& p) { std::filesystem::resize_file(p / "etable.dat", 40000); },
         "\"etable.dat\" の大きさが違います"},
    };
    // Each case starts from the folder the one before left (tables made by
    // the previous message's command).
    for (const Case& c : cases) {
        c.damage(folder);
        int status = 0;
        const std::string message = DumpMessageIn(tool, dir, {"--seed", "1", "--floor", "1"}, &status);
        EXPECT_EQ(status, 1) << c.name;
        const std::string shown = fs::weakly_canonical(folder).string();
        EXPECT_NE(message.find(c.problem), std::string::npos) << c.name << ":\n" << message;
        EXPECT_NE(message.find("（" + shown + "）"), std::string::npos) << c.name << ":\n" << message;
        EXPECT_EQ(message.find("play.sh"), std::string::npos) << c.name << ":\n" << message;
        const std::string last = message.substr(message.rfind('\n', message.size() - 2) + 1);
        ASSERT_EQ(last.rfind("  ", 0), 0U) << c.name << ":\n" << message;
        EXPECT_TRUE(last.ends_with(ShellWord(maker) + " data/tables " + ShellWord(shown) + "\n"))
            << c.name << ": " << last;
        // Through a shell, as the user pastes it.
        ASSERT_EQ(std::system(("cd " + ShellWord(scratch.path.string()) + " && " + last).c_str()), 0)
            << c.name << ": " << last;
        EXPECT_EQ(RunDumpIn(dir, {"--seed", "1", "--floor", "1"}), expected) << c.name;
    }
}

TEST(FloorDumpTest, SameSeedSameFloor) {
    const std::string a = RunDump({"--seed", "99", "--floor", "42"});
    const std::string b = RunDump({"--seed", "99", "--floor", "42"});
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, RunDump({"--seed", "100", "--floor", "42"}));
    // The first floor of a run is the floor built alone from the same table.
    const std::string run = RunDump({"--seed", "99", "--floors", "2"});
    ASSERT_NE(run.find("\n\n"), std::string::npos);
    EXPECT_EQ(run.substr(0, run.find("\n\n") + 1), RunDump({"--seed", "99", "--floor", "1"}));
}

TEST(FloorDumpTest, RejectsBadArguments) {
    for (const char* args : {"--floor 1", "--seed 1", "--seed 1 --table x --floor 1", "--seed 1 --floor 0",
                             "--seed 1 --floor 1 --floors 2", "--seed 1 --floor 1 --species 65",
                             "--seed 1 --floor 1 --index 100000", "--table /nonexistent --floor 1"}) {
        int status = 0;
        RunDump(Words(args), &status);
        EXPECT_NE(status, 0) << args;
    }
}

}  // namespace
}  // namespace vemi::testing
