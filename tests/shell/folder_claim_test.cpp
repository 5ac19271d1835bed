// One copy of the game per program folder. A first copy, started in a child
// process as the game starts, holds its folder; the headless driver, which
// claims its folder as the game does, is the second copy. The second is
// refused before it reads or writes anything there, a first copy killed
// outright leaves the folder free, and copies in two folders go ahead side
// by side. Every step waits for what a process reports, never for a time.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/shell/road_fixture.h"
#include "tests/support/file_bytes.h"
#include "tests/support/game_fixture.h"
#include "tests/support/run_program.h"

namespace vemi::testing {
namespace {

namespace fs = std::filesystem;

// A first copy of the game in a child process: it starts in the folder as
// the game does, tells the test whether it did, and then holds the folder
// until it is killed or the test is gone (its end of the pipe closes).
class FirstCopy {
public:
    explicit FirstCopy(const fs::path& dir) {
        std::array<int, 2> ready{};
        std::array<int, 2> hold{};
        if (pipe2(ready.data(), O_CLOEXEC) != 0 || pipe2(hold.data(), O_CLOEXEC) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            close(hold[1]);
            char said = 'F';
            {
                HeadlessPlatform hp(dir.string());
                hp.files->claimsFolder = true;
                Form1 game(hp.platform);
                try {
                    game.Form_Load();
                    said = 'T';
                } catch (const StartupError&) {
                }
                if (write(ready[1], &said, 1) == 1) {
                    char c = 0;
                    while (read(hold[0], &c, 1) < 0 && errno == EINTR) {
                    }
                }
            }
            _exit(0);
        }
        close(ready[1]);
        close(hold[0]);
        hold_ = hold[1];
        char said = 0;
        ssize_t n = 0;
        while ((n = read(ready[0], &said, 1)) < 0 && errno == EINTR) {
        }
        close(ready[0]);
        started_ = pid_ > 0 && n == 1 && said == 'T';
    }
    ~FirstCopy() {
        if (pid_ > 0) KillOutright();
        if (hold_ >= 0) close(hold_);
    }
    FirstCopy(const FirstCopy&) = delete;
    FirstCopy& operator=(const FirstCopy&) = delete;

    bool Started() const { return started_; }
    // SIGKILL, as a crash or a power cut ends a game: nothing of its own
    // runs. Answers the signal that ended it, 0 if none did.
    int KillOutright() {
        kill(pid_, SIGKILL);
        int raw = 0;
        while (waitpid(pid_, &raw, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
        return WIFSIGNALED(raw) ? WTERMSIG(raw) : 0;
    }

private:
    pid_t pid_ = -1;
    int hold_ = -1;
    bool started_ = false;
};

// A folder that any start which read or wrote in it would change: no
// "key.dat" (a start makes an empty one) and a damaged profile that
// "save.dat" says exists (a start sets it aside as a .bad copy and removes
// "save.dat").
void Spoil(const fs::path& dir) {
    fs::remove(dir / "key.dat");
    WriteBytes((dir / "save.dat").string(), std::vector<uint8_t>(800, 0));
    std::vector<uint8_t> wav = ReadFileBytes(dir / "sound/stageBgm.wav");
    wav.resize(3370850 + 100, 0xEE);
    WriteBytes((dir / "sound/stageBgm.wav").string(), wav);
}

// Every file under the folder, by its path there, with its bytes and the
// time it was last written.
struct FileState {
    std::vector<uint8_t> bytes;
    fs::file_time_type written;
    bool operator==(const FileState&) const = default;
};
std::map<std::string, FileState> Contents(const fs::path& dir) {
    std::map<std::string, FileState> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        const std::string name = fs::relative(entry.path(), dir).string();
        files[name] = {entry.is_regular_file() ? ReadFileBytes(entry.path()) : std::vector<uint8_t>{},
                       entry.last_write_time()};
    }
    return files;
}
std::string Names(const std::map<std::string, FileState>& files) {
    std::string names;
    for (const auto& [name, state] : files) names += name + " (" + std::to_string(state.bytes.size()) + " bytes)\n";
    return names;
}

std::vector<std::string> Driver(const fs::path& dir) {
    return {std::string(VEMI_PROGRAM_DIR) + "/vemi-headless", "--dir", dir.string(), "--seed", "1", "--frames", "1"};
}

const std::string kHeldLine = "vemi-headless: このフォルダのゲームはすでに起動しています。\n場所: ";

TEST(FolderClaimTest, ASecondCopyIsRefusedAndTouchesNothingWhileAnotherFolderPlays) {
    const fs::path dir = MakeProgramFolder("vemi-claim", "held");
    const fs::path other = MakeProgramFolder("vemi-claim", "other");
    {
        FirstCopy first(dir);
        ASSERT_TRUE(first.Started());
        Spoil(dir);
        const auto before = Contents(dir);
        const ProgramOutput second = RunProgramCapturing(Driver(dir));
        EXPECT_EQ(second.status, 1) << CommandLine(Driver(dir)) << "\n" << second.err;
        EXPECT_EQ(second.err.rfind(kHeldLine + fs::canonical(dir).string() + "\n", 0), 0u) << second.err;
        EXPECT_EQ(second.out, "");
        const auto after = Contents(dir);
        EXPECT_TRUE(after == before) << "before:\n" << Names(before) << "after:\n" << Names(after);

        // A copy in another folder goes ahead meanwhile.
        const ProgramOutput elsewhere = RunProgramCapturing(Driver(other));
        EXPECT_EQ(elsewhere.status, 0) << CommandLine(Driver(other)) << "\n" << elsewhere.err;
        EXPECT_NE(elsewhere.out.find("FrameCounter 1\n"), std::string::npos) << elsewhere.out;
    }
    fs::remove_all(dir);
    fs::remove_all(other);
}

// Nothing of the first copy's claim stays behind when it is killed outright:
// the next start goes ahead, and reads the folder the refused one left alone.
TEST(FolderClaimTest, ACopyKilledOutrightLeavesTheFolderFree) {
    const fs::path dir = MakeProgramFolder("vemi-claim", "killed");
    {
        FirstCopy first(dir);
        ASSERT_TRUE(first.Started());
        Spoil(dir);
        const ProgramOutput refused = RunProgramCapturing(Driver(dir));
        EXPECT_EQ(refused.status, 1) << refused.err;
        EXPECT_EQ(first.KillOutright(), SIGKILL);
        const ProgramOutput next = RunProgramCapturing(Driver(dir));
        EXPECT_EQ(next.status, 0) << CommandLine(Driver(dir)) << "\n" << next.err;
        EXPECT_NE(next.out.find("FrameCounter 1\n"), std::string::npos) << next.out;
        EXPECT_TRUE(fs::exists(dir / "key.dat"));
        EXPECT_FALSE(fs::exists(dir / "save.dat"));
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace vemi::testing
