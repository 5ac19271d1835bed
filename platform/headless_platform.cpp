/*
 * Runs the headless backend. A parsed script feeds pad reads and key-down events. A sound device
 * records each request with a hash of the samples it would play. A random source is reseeded only
 * from the driver's seed, and a file service can cut writes short. HeadlessPlatform builds that
 * file service on a given folder or a fresh temporary one, and hands every service to the game as
 * one Platform.
 */
#include "platform/headless_platform.h"

#include "platform/core_wave.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace vemi {

namespace fs = std::filesystem;

// Each remaining line makes one Step, except "key N", which appends to the last Step and creates
// an empty one if none exists yet; e.g. "37 90" then "key 13" gives held {37, 90} with key-down
// 13.
std::vector<ScriptedInput::Step> ScriptedInput::Parse(const std::string& text) {
    std::vector<Step> steps;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream words(line.substr(first));
        std::string word;
        words >> word;
        if (word == "key") {
            int code = 0;
            if (words >> code) {
                if (steps.empty()) steps.push_back(Step{});
                steps.back().keyDowns.push_back(code);
            }
            continue;
        }
        Step s;
        // Integers are read until the first that fails, so "-" or a line starting with any other
        // word holds nothing.
        if (word != "-") {
            std::istringstream all(line.substr(first));
            int code = 0;
            while (all >> code) s.held.push_back(code);
        }
        steps.push_back(s);
    }
    return steps;
}

void ScriptedInput::SamplePad() {
    if (!useScript) return;
    // Cleared at each scripted read, so past the script's end nothing is held; with useScript off,
    // held_ stays as a test set it.
    held_.clear();
    if (position < script.size()) {
        const Step& s = script[position++];
        held_.insert(s.held.begin(), s.held.end());
        // These key-downs wait for the next PumpEvents, which hands them over in script order.
        pendingKeys.insert(pendingKeys.end(), s.keyDowns.begin(), s.keyDowns.end());
    } else if (onReadPastScript) {
        onReadPastScript();
    }
}

void ScriptedInput::PumpEvents(std::vector<int>& keyDowns, bool& close) {
    while (!pendingKeys.empty()) {
        keyDowns.push_back(pendingKeys.front());
        pendingKeys.pop_front();
    }
    close = closeRequested;
}

bool ScriptedInput::QueryJoystick(int id, JoyReading& out) {
    if (id < 0 || id >= joystickCount || !joystickOk) return false;
    out = joystick;
    return true;
}

uint64_t HashSampleBytes(const std::vector<uint8_t>& bytes) {
    uint64_t h = 0xcbf29ce484222325ull;
    // FNV-1a: xor the byte in, then multiply, wrapping modulo 2^64.
    for (uint8_t b : bytes) h = (h ^ b) * 0x100000001b3ull;
    return h;
}

bool RecordingAudio::PlayWave(int slot, const std::string& path, bool loop) {
    Event e{"play", slot, path, loop, 0, 0};
    std::optional<WaveData> wave;
    std::error_code ec;
    // An event is recorded even for a missing or unparsable file, with zero count and hash; the
    // result tells only whether the wave parsed.
    if (fs::is_regular_file(path, ec)) {
        if (auto bytes = ReadWholeFile(path)) wave = ParseWave(*bytes);
    }
    if (wave) {
        e.sampleBytes = wave->samples.size();
        e.sampleHash = HashSampleBytes(wave->samples);
    }
    events.push_back(std::move(e));
    return wave.has_value();
}

void HeadlessSystem::SeedRandomFromClock() {
    // Every reseed follows from the driver's seed, so runs are repeatable.
    random.Seed(seed * 0x100000001B3ull + reseeds * 0x9E3779B97F4A7C15ull);
    // Counting reseeds gives each successive reseed in a run a different starting state.
    ++reseeds;
}

bool HeadlessFiles::WriteAll(const std::string& name, const std::vector<uint8_t>& bytes) {
    if (failAfterBytes < 0) return DiskFiles::WriteAll(name, bytes);
    // At most failAfterBytes bytes reach the temporary file, and it is never renamed, so the named
    // file keeps its old contents.
    const size_t keep = std::min(bytes.size(), static_cast<size_t>(failAfterBytes));
    std::ofstream out(Resolve(name) + ".tmp", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(keep));
    return false;
}

HeadlessFiles* HeadlessPlatform::MakeFiles(const std::string& d, bool& owns, std::string& resolved) {
    if (!d.empty()) {
        resolved = d;
        owns = false;
    } else {
        // mkdtemp replaces the trailing XXXXXX in place, so it needs a writable, NUL-terminated
        // buffer; if it fails, a fixed folder is created instead, and either is removed on
        // destruction.
        std::string tmpl = (fs::temp_directory_path() / "vemi-XXXXXX").string();
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        const char* made = mkdtemp(buf.data());
        resolved = made ? std::string(made) : (fs::temp_directory_path() / "vemi-tmp").string();
        if (!made) fs::create_directories(resolved);
        owns = true;
    }
    return new HeadlessFiles(resolved);
}

HeadlessPlatform::HeadlessPlatform(const std::string& d)
    : files(MakeFiles(d, ownsDir, dir)), platform{clock, input, display, audio, *files, system, text} {}

HeadlessPlatform::~HeadlessPlatform() {
    if (ownsDir) {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
}

}  // namespace vemi
