#include "tests/support/run_program.h"

#include "base/text_util.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <iostream>

extern char** environ;

namespace vemi::testing {
namespace {

// posix_spawn's list of what the child does to its descriptors before the
// program starts, freed however the run ends.
class FileActions {
public:
    FileActions() { posix_spawn_file_actions_init(&actions_); }
    ~FileActions() { posix_spawn_file_actions_destroy(&actions_); }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;

    void WriteInto(int fd, const std::filesystem::path& file) {
        if (!file.empty()) {
            posix_spawn_file_actions_addopen(&actions_, fd, file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        }
    }
    void Duplicate(int from, int to) { posix_spawn_file_actions_adddup2(&actions_, from, to); }
    const posix_spawn_file_actions_t* Get() const { return &actions_; }

private:
    posix_spawn_file_actions_t actions_{};
};

// Starts the program; answers its process id, or -1 after saying on stderr
// why it could not be started.
pid_t Start(const std::vector<std::string>& argv, const FileActions& actions) {
    if (argv.empty()) {
        std::cerr << "RunProgram: no program named\n";
        return -1;
    }
    // posix_spawn takes the words as char*: copies it may write to.
    std::vector<std::string> copies = argv;
    std::vector<char*> words;
    words.reserve(copies.size() + 1);
    for (std::string& word : copies) words.push_back(word.data());
    words.push_back(nullptr);
    pid_t pid = -1;
    const int error = posix_spawn(&pid, copies[0].c_str(), actions.Get(), nullptr, words.data(), environ);
    if (error != 0) {
        std::cerr << "cannot start " << ShellWord(argv[0]) << ": " << std::strerror(error) << "\n";
        return -1;
    }
    return pid;
}

int Wait(pid_t pid) {
    int raw = 0;
    while (waitpid(pid, &raw, 0) < 0) {
        if (errno != EINTR) {
            std::cerr << "RunProgram: waiting for process " << pid << ": " << std::strerror(errno) << "\n";
            return kNotStarted;
        }
    }
    if (WIFEXITED(raw)) return WEXITSTATUS(raw);
    return WIFSIGNALED(raw) ? -WTERMSIG(raw) : kNotStarted;
}

// Reads both pipes to their ends, whichever the program fills first: one
// left full would stop the program while the other is waited on.
void ReadBoth(int outFd, int errFd, std::string& out, std::string& err) {
    std::array<pollfd, 2> fds = {pollfd{outFd, POLLIN, 0}, pollfd{errFd, POLLIN, 0}};
    std::array<std::string*, 2> into = {&out, &err};
    std::array<char, 65536> buffer{};
    int open = 2;
    while (open > 0) {
        if (poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        for (size_t k = 0; k < fds.size(); ++k) {
            if (fds[k].fd < 0 || fds[k].revents == 0) continue;
            const ssize_t n = read(fds[k].fd, buffer.data(), buffer.size());
            if (n > 0) {
                into[k]->append(buffer.data(), static_cast<size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                fds[k].fd = -1;  // poll skips it from now on
                --open;
            }
        }
    }
}

}  // namespace

int RunProgram(const std::vector<std::string>& argv, const OutputFiles& files) {
    FileActions actions;
    actions.WriteInto(STDOUT_FILENO, files.out);
    actions.WriteInto(STDERR_FILENO, files.err);
    const pid_t pid = Start(argv, actions);
    return pid < 0 ? kNotStarted : Wait(pid);
}

ProgramOutput RunProgramCapturing(const std::vector<std::string>& argv) {
    ProgramOutput result;
    // Close-on-exec: the program keeps only the copies it writes into, so
    // the pipes end when it does.
    std::array<int, 2> out{};
    std::array<int, 2> err{};
    if (pipe2(out.data(), O_CLOEXEC) != 0) {
        std::cerr << "RunProgram: no pipe: " << std::strerror(errno) << "\n";
        return result;
    }
    if (pipe2(err.data(), O_CLOEXEC) != 0) {
        std::cerr << "RunProgram: no pipe: " << std::strerror(errno) << "\n";
        close(out[0]);
        close(out[1]);
        return result;
    }
    FileActions actions;
    actions.Duplicate(out[1], STDOUT_FILENO);
    actions.Duplicate(err[1], STDERR_FILENO);
    const pid_t pid = Start(argv, actions);
    close(out[1]);
    close(err[1]);
    if (pid >= 0) ReadBoth(out[0], err[0], result.out, result.err);
    close(out[0]);
    close(err[0]);
    if (pid >= 0) result.status = Wait(pid);
    return result;
}

std::string CommandLine(const std::vector<std::string>& argv, const OutputFiles& files) {
    std::string line;
    for (const std::string& word : argv) line += (line.empty() ? "" : " ") + ShellWord(word);
    if (!files.out.empty()) line += " >" + ShellWord(files.out.string());
    if (!files.err.empty()) line += " 2>" + ShellWord(files.err.string());
    return line;
}

}  // namespace vemi::testing
