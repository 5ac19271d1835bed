// How the tests start the programs they check (tests/support/run_program.h):
// every word arrives as given, whatever it holds; the status tells an exit
// from a signal from a program that never started; the output is kept
// whole, however much arrives on both streams; and the command line shown
// on a failure runs the same program again when pasted into a shell.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/run_program.h"

namespace vemi::testing {
namespace {

namespace fs = std::filesystem;

// Words a shell would split, expand or unquote, and letters beyond ASCII.
const std::vector<std::string> kAwkwardWords = {
    "two words", "ゲーム", "it's", "\"quoted\"", "$HOME", "*", "a\\b", "", "-n", "tab\there", "new\nline", "x=1",
};

// A sh script that prints each of its arguments on a line of its own.
std::vector<std::string> PrintEach(const std::vector<std::string>& words) {
    std::vector<std::string> argv = {"/bin/sh", "-c", "printf '%s\\n' \"$@\"", "sh"};
    argv.insert(argv.end(), words.begin(), words.end());
    return argv;
}

std::string Lines(const std::vector<std::string>& words) {
    std::string lines;
    for (const std::string& w : words) lines += w + "\n";
    return lines;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(RunProgramTest, EachWordArrivesAsGiven) {
    const ProgramOutput run = RunProgramCapturing(PrintEach(kAwkwardWords));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, Lines(kAwkwardWords));
    EXPECT_EQ(run.err, "");
}

TEST(RunProgramTest, TheStatusTellsAnExitFromASignalFromNoStart) {
    const struct {
        const char* script;
        int status;
    } cases[] = {
        {"exit 0", 0}, {"exit 3", 3}, {"exit 255", 255}, {"kill -TERM $$", -15}, {"kill -SEGV $$", -11},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RunProgram({"/bin/sh", "-c", c.script}), c.status) << c.script;
        EXPECT_EQ(RunProgramCapturing({"/bin/sh", "-c", c.script}).status, c.status) << c.script;
    }
    const std::string missing = "/nonexistent folder/ゲーム";
    EXPECT_EQ(RunProgram({missing}), kNotStarted);
    EXPECT_EQ(RunProgramCapturing({missing}).status, kNotStarted);
    EXPECT_EQ(RunProgram({}), kNotStarted);
}

// More than a pipe holds on each stream, stderr first: a reader that waited
// for one stream's end before reading the other would wait for ever.
TEST(RunProgramTest, BothStreamsAreKeptWholeHoweverFull) {
    const ProgramOutput run = RunProgramCapturing(
        {"/bin/sh", "-c", "head -c 300000 /dev/zero | tr '\\0' e >&2; head -c 200000 /dev/zero | tr '\\0' o"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, std::string(200000, 'o'));
    EXPECT_EQ(run.err, std::string(300000, 'e'));
}

TEST(RunProgramTest, StreamsGoIntoTheFilesNamed) {
    const fs::path dir = fs::temp_directory_path() / ("vemi run's ゲーム " + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const OutputFiles files{.out = dir / "out put.txt", .err = dir / "エラー.txt"};
    std::ofstream(files.out) << "left over from before, and longer than what comes\n";
    EXPECT_EQ(RunProgram({"/bin/sh", "-c", "echo out; echo err >&2"}, files), 0);
    EXPECT_EQ(ReadFile(files.out), "out\n");
    EXPECT_EQ(ReadFile(files.err), "err\n");
    // Only the stream named goes to a file.
    EXPECT_EQ(RunProgram({"/bin/sh", "-c", "echo again >&2"}, {.out = {}, .err = files.err}), 0);
    EXPECT_EQ(ReadFile(files.out), "out\n");
    EXPECT_EQ(ReadFile(files.err), "again\n");
    fs::remove_all(dir);
}

// What a reader pastes into a shell runs the same words, into the same files.
TEST(RunProgramTest, TheCommandLineRunsTheSameInAShell) {
    const fs::path dir = fs::temp_directory_path() / ("vemi run's ゲーム " + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const OutputFiles files{.out = dir / "it's out.txt", .err = dir / "err $x.txt"};
    const std::string line = CommandLine(PrintEach(kAwkwardWords), files);
    EXPECT_EQ(RunProgram({"/bin/sh", "-c", line}), 0) << line;
    EXPECT_EQ(ReadFile(files.out), Lines(kAwkwardWords)) << line;
    EXPECT_TRUE(fs::exists(files.err)) << line;
    // Plain words stay as they are, for a short line.
    EXPECT_EQ(CommandLine({"/usr/bin/vemi-headless", "--seed", "7", "--dir", "/tmp/a_b-c.d"}),
              "/usr/bin/vemi-headless --seed 7 --dir /tmp/a_b-c.d");
    fs::remove_all(dir);
}

}  // namespace
}  // namespace vemi::testing
