#include "platform/disk_files.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vemi {

namespace fs = std::filesystem;

namespace {

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Splits a name written with '\' or '/' into its parts, dropping empty ones.
std::vector<std::string> SplitName(const std::string& name) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : name) {
        if (c == '\\' || c == '/') {
            if (!cur.empty()) parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) parts.push_back(cur);
    return parts;
}

}  // namespace

std::string DiskFiles::Resolve(const std::string& name) {
    const std::vector<std::string> parts = SplitName(name);
    fs::path p(dir_);
    // Names under sound/ were written for a case-blind file system: match
    // each part ignoring case when the exact spelling does not exist.
    const bool caseBlind = !parts.empty() && Lower(parts[0]) == "sound";
    for (const std::string& part : parts) {
        fs::path exact = p / part;
        std::error_code ec;
        if (!caseBlind || fs::exists(exact, ec)) {
            p = exact;
            continue;
        }
        fs::path found;
        const std::string want = Lower(part);
        for (fs::directory_iterator it(p, ec), end; !ec && it != end; it.increment(ec)) {
            if (Lower(it->path().filename().string()) == want) {
                found = it->path();
                break;
            }
        }
        p = found.empty() ? exact : found;
    }
    return p.string();
}

bool DiskFiles::Exists(const std::string& name) {
    std::error_code ec;
    return fs::is_regular_file(Resolve(name), ec);
}

std::optional<std::vector<uint8_t>> DiskFiles::ReadAll(const std::string& name) {
    const std::string path = Resolve(name);
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // A file of known size in one read (the stage music is megabytes);
    // whatever a file that grew meanwhile holds beyond it follows.
    std::vector<uint8_t> bytes;
    std::error_code ec;
    const uintmax_t size = fs::is_regular_file(path, ec) ? fs::file_size(path, ec) : 0;
    if (!ec && size > 0) {
        bytes.resize(static_cast<size_t>(size));
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
        bytes.resize(static_cast<size_t>(in.gcount()));
        if (in.bad()) return std::nullopt;
        if (!in.eof()) bytes.insert(bytes.end(), std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } else {
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (in.bad()) return std::nullopt;
    return bytes;
}

bool DiskFiles::WriteAll(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string target = Resolve(name);
    const std::string temp = target + ".tmp";
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return false;
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = (std::fflush(f) == 0) && ok;
    ok = (fsync(fileno(f)) == 0) && ok;
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) {
        std::remove(temp.c_str());
        return false;
    }
    std::error_code ec;
    fs::rename(temp, target, ec);
    if (ec) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

bool DiskFiles::Append(const std::string& name, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(Resolve(name).c_str(), "ab");
    if (!f) return false;
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = (std::fclose(f) == 0) && ok;
    return ok;
}

bool DiskFiles::Remove(const std::string& name) {
    std::error_code ec;
    fs::remove(Resolve(name), ec);
    return !ec;
}

DiskFiles::~DiskFiles() {
    if (claimFd_ >= 0) close(claimFd_);
}

IFiles::Claim DiskFiles::ClaimFolder(std::string& problem) {
    if (claimFd_ >= 0) return Claim::Taken;
    // The folder itself, not a file in it: it opens in a read-only folder
    // too, and no save renames it away. The system drops the lock with the
    // last descriptor, so a process that ends in any way (a crash, SIGKILL)
    // leaves nothing stale behind.
    const int fd = open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        problem = "cannot open the program folder " + ShownRealPath(dir_) + " to lock it: " + std::strerror(errno);
        return Claim::Unclaimed;
    }
    int locked = 0;
    do {
        locked = flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked == 0) {
        claimFd_ = fd;
        return Claim::Taken;
    }
    const int error = errno;
    close(fd);
    if (error == EWOULDBLOCK) return Claim::Busy;
    const bool noLocks = error == ENOLCK || error == EOPNOTSUPP || error == ENOTSUP;
    problem = (noLocks ? "the file system of the program folder " + ShownRealPath(dir_) + " takes no locks: "
                       : "cannot lock the program folder " + ShownRealPath(dir_) + ": ") +
              std::strerror(error);
    return Claim::Unclaimed;
}

std::string ShownRealPath(const std::string& path) {
    std::error_code ec;
    fs::path real = fs::absolute(path, ec);
    if (!ec) real = fs::weakly_canonical(real, ec);
    return ec || real.empty() ? path : real.string();
}

std::string RunningExecutableDir() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : exe.parent_path().string();
}

}  // namespace vemi
