// The programs the tests start (the headless driver, the floor dump) run
// without a shell: each argument reaches the program as one word, whatever
// spaces, quotes or other letters the paths in it hold.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vemi::testing {

// Where a program's stdout and stderr go: an empty path leaves the stream
// the test's own; a path sends it into that file, created or emptied
// ("/dev/null" drops it).
struct OutputFiles {
    std::filesystem::path out;
    std::filesystem::path err;
};

// The status of a program that could not be started at all (the reason
// goes to the test's stderr); a program a signal ended gives minus that
// signal's number, one that exited its exit code, 0 to 255.
inline constexpr int kNotStarted = -1000;

// Runs argv[0] (a path; PATH is not searched) with the arguments after it
// and waits for it to end; answers its status as above.
int RunProgram(const std::vector<std::string>& argv, const OutputFiles& files = {});

struct ProgramOutput {
    int status = kNotStarted;
    std::string out;
    std::string err;
};

// Runs the program as RunProgram does, keeping all it writes to stdout and
// to stderr.
ProgramOutput RunProgramCapturing(const std::vector<std::string>& argv);

// The run as a shell command line, for failure messages: a reader can paste
// it into a shell to run the program again.
std::string CommandLine(const std::vector<std::string>& argv, const OutputFiles& files = {});

}  // namespace vemi::testing
