#include "fuzz/fuzz_support.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "platform/core_wave.h"

namespace vemi::fuzz {

std::string MemoryFiles::Key(const std::string& name) {
    std::string key;
    for (char c : name) {
        key += c == '\\' ? '/' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return key;
}

std::optional<std::vector<uint8_t>> MemoryFiles::ReadAll(const std::string& name) {
    const auto it = files.find(Key(name));
    if (it == files.end()) return std::nullopt;
    return it->second;
}

bool MemoryFiles::WriteAll(const std::string& name, const std::vector<uint8_t>& bytes) {
    files[Key(name)] = bytes;
    return true;
}

bool MemoryFiles::Append(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t>& file = files[Key(name)];
    file.insert(file.end(), bytes.begin(), bytes.end());
    return true;
}

FuzzGame::FuzzGame() : game(std::make_unique<Form1>(platform)) {}

void FuzzGame::Start() {
    files.Put("itable.dat", ProgramFile("itable.dat"));
    files.Put("etable.dat", ProgramFile("etable.dat"));
    files.Put("sound/stageBgm.wav", ProgramFile("sound/stageBgm.wav"));
    display.answer = true;
    game->Form_Load();
}

const std::vector<uint8_t>& ProgramFile(const std::string& name) {
    static std::map<std::string, std::vector<uint8_t>> cache;
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    const std::string path = std::string(VEMI_PROGRAM_DIR) + "/" + name;
    auto bytes = ReadWholeFile(path);
    if (!bytes || bytes->empty()) {
        std::fprintf(stderr, "fuzz: cannot read %s (build the program files first)\n", path.c_str());
        std::abort();
    }
    return cache.emplace(name, std::move(*bytes)).first->second;
}

void Require(bool ok, const std::string& what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz: property broken: %s\n", what.c_str());
    std::abort();
}

}  // namespace vemi::fuzz
