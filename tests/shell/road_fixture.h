// The main road (tests/scripts/main_road.txt) and program folders for runs
// of the headless driver on it.
#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace vemi::testing {

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::string MainRoad() { return ReadText(std::string(VEMI_SOURCE_DIR) + "/tests/scripts/main_road.txt"); }

// A fresh program folder <temp>/<prefix>-<name>-<pid> holding the built
// table files and sounds; the caller removes it.
inline std::filesystem::path MakeProgramFolder(const std::string& prefix, const std::string& name) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / (prefix + "-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy_file(std::string(VEMI_PROGRAM_DIR) + "/itable.dat", dir / "itable.dat");
    fs::copy_file(std::string(VEMI_PROGRAM_DIR) + "/etable.dat", dir / "etable.dat");
    fs::copy(std::string(VEMI_PROGRAM_DIR) + "/sound", dir / "sound", fs::copy_options::recursive);
    return dir;
}

}  // namespace vemi::testing
