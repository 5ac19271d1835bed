// Files in a program folder on disk, shared by both backends.
#pragma once
#include "platform/platform.h"

namespace vemi {

class DiskFiles : public IFiles {
public:
    explicit DiskFiles(std::string dir) : dir_(std::move(dir)) {}
    ~DiskFiles() override;
    DiskFiles(const DiskFiles&) = delete;
    DiskFiles& operator=(const DiskFiles&) = delete;
    std::string ProgramDir() override { return dir_; }
    std::string Resolve(const std::string& name) override;
    bool Exists(const std::string& name) override;
    std::optional<std::vector<uint8_t>> ReadAll(const std::string& name) override;
    bool WriteAll(const std::string& name, const std::vector<uint8_t>& bytes) override;
    bool Append(const std::string& name, const std::vector<uint8_t>& bytes) override;
    bool Remove(const std::string& name) override;
    // An exclusive lock on the folder itself, held as long as this lives.
    Claim ClaimFolder(std::string& problem) override;

private:
    std::string dir_;
    int claimFd_ = -1;
};

// A path made absolute and, as far as it exists, free of links and dots, as
// messages show it to the player; the path itself when that fails.
std::string ShownRealPath(const std::string& path);

// The folder of the running executable (the program's folder of the
// headless tools); "." when it cannot be found.
std::string RunningExecutableDir();

}  // namespace vemi
