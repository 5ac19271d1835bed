/*
 * Keeps the fuzz targets' files in memory, each under a name key, and stores a file that starts
 * with the all-zero wave image as only the bytes after it. ReadAll puts the image back in front,
 * so a caller always sees the whole file while the map holds the image only once. WriteAll and Put
 * look for the image prefix and strip it, PutBehindImage marks a file that way directly, and
 * Append adds to the stored bytes. FuzzGame::Start fills in the table files and stage music from
 * ProgramFile's cache before the game's Form_Load runs. ProgramFile and Require stop the process
 * with abort when they fail.
 */
#include "fuzz/fuzz_support.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/core_wave.h"

namespace vemi::fuzz {

// Each byte is lowered on its own and backslashes become slashes, so "Sound\StageBgm.WAV" and
// "sound/stagebgm.wav" share the key "sound/stagebgm.wav".
std::string MemoryFiles::Key(const std::string& name) {
    std::string key;
    for (char c : name) {
        key += c == '\\' ? '/' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return key;
}

namespace {

// An input shorter than the image never matches; a longer one matches when its first image-size
// bytes equal the image.
bool BeginsWithImage(const std::vector<uint8_t>& bytes) {
    const std::vector<uint8_t>& image = WaveImage();
    return bytes.size() >= image.size() && std::memcmp(bytes.data(), image.data(), image.size()) == 0;
}

}  // namespace

const std::vector<uint8_t>& WaveImage() {
    // Built on the first call and kept for the rest of the process, so every caller compares
    // against the same buffer.
    static const std::vector<uint8_t> image(Form1::kStageWavBytes, 0);
    return image;
}

std::optional<std::vector<uint8_t>> MemoryFiles::ReadAll(const std::string& name) {
    const auto it = files.find(Key(name));
    if (it == files.end()) return std::nullopt;
    const File& file = it->second;
    // A plain file comes back as its stored bytes, with no image added.
    if (!file.behindImage) return file.bytes;
    const std::vector<uint8_t>& image = WaveImage();
    std::vector<uint8_t> bytes;
    bytes.reserve(image.size() + file.bytes.size());
    bytes.insert(bytes.end(), image.begin(), image.end());
    bytes.insert(bytes.end(), file.bytes.begin(), file.bytes.end());
    return bytes;
}

bool MemoryFiles::WriteAll(const std::string& name, const std::vector<uint8_t>& bytes) {
    File& file = files[Key(name)];
    // A file shorter than the image, or differing anywhere in it, is kept whole with the flag
    // cleared.
    file.behindImage = BeginsWithImage(bytes);
    const auto from = bytes.begin() + static_cast<std::ptrdiff_t>(file.behindImage ? WaveImage().size() : 0);
    file.bytes.assign(from, bytes.end());
    return true;
}

bool MemoryFiles::Append(const std::string& name, const std::vector<uint8_t>& bytes) {
    // A missing file is created; the behindImage flag is left as it was, so appended bytes land
    // after any image.
    std::vector<uint8_t>& file = files[Key(name)].bytes;
    file.insert(file.end(), bytes.begin(), bytes.end());
    return true;
}

void MemoryFiles::Put(const std::string& name, std::vector<uint8_t> bytes) {
    if (BeginsWithImage(bytes)) {
        WriteAll(name, bytes);
    } else {
        files[Key(name)] = File{false, std::move(bytes)};
    }
}

void MemoryFiles::PutBehindImage(const std::string& name, const uint8_t* profile, size_t size) {
    files[Key(name)] = File{true, std::vector<uint8_t>(profile, profile + size)};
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
    // The map's nodes never move, so a returned reference stays valid for the rest of the run.
    static std::map<std::string, std::vector<uint8_t>> cache;
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    const std::string path = std::string(VEMI_PROGRAM_DIR) + "/" + name;
    auto bytes = ReadWholeFile(path);
    // An empty file counts as missing as well.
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
