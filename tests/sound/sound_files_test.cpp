// The wave files in sound/ of the program's folder: every name the game
// plays has one, each is a well-formed wave (that SDL's loader takes them is
// checked in tests/platform_sdl), the stage music leaves the profile exactly
// where the save code puts it, and the music tracks loop without a click.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/disk_files.h"
#include "tests/sound/wave_reader.h"
#include "tests/support/file_bytes.h"

namespace vemi::testing {
namespace {

namespace fs = std::filesystem;

constexpr size_t kStageWavImageSize = 3370850;

// The effect names the game plays, in every spelling it uses; some are
// built at run time ("dam1-" and a digit) or picked from tables, so a scan
// of the sources alone would miss them.
const char* const kEffectNames[] = {"bomb",   "cancel", "caution", "Caution", "dam0",   "dam1",   "dam1-1",
                                    "dam1-2", "dam1-3", "dam2",    "dam3",    "decide", "defeat", "fang",
                                    "fire",   "get",    "happen",  "housi",   "Iok",    "jump",   "land",
                                    "laser",  "lvup",   "Lvup",    "LVup",    "LVUP",   "menu",   "recover",
                                    "ref",    "select", "shoot1",  "Shoot1",  "sword",  "wing"};
const char* const kMusicNames[] = {"StageBGM", "MenuBGM", "deadBGM"};

std::string SoundDir() { return std::string(VEMI_PROGRAM_DIR) + "/sound"; }

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// --- Sound names in the sources -----------------------------------------

// Every string literal passed straight to PlaySound.
std::set<std::string> PlaySoundLiterals(const std::string& text) {
    std::set<std::string> names;
    const std::string call = "PlaySound";
    for (size_t at = text.find(call); at != std::string::npos; at = text.find(call, at + 1)) {
        size_t i = at + call.size();
        auto skipSpace = [&] {
            while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        };
        skipSpace();
        if (i >= text.size() || text[i] != '(') continue;
        ++i;
        skipSpace();
        if (i >= text.size() || text[i] != '"') continue;
        std::string name;
        for (++i; i < text.size() && text[i] != '"'; ++i) {
            if (text[i] == '\\' && i + 1 < text.size()) ++i;
            name += text[i];
        }
        if (i < text.size()) names.insert(name);
    }
    return names;
}

std::map<std::string, std::string> SourceSoundNames() {  // name -> first file using it
    std::map<std::string, std::string> found;
    const fs::path root(VEMI_SOURCE_DIR);
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = it->path().filename().string();
        if (it->is_directory()) {
            // Build trees, the tests' own made-up names and version control.
            if (name.rfind("build", 0) == 0 || name == "tests" || name[0] == '.') it.disable_recursion_pending();
            continue;
        }
        const std::string ext = it->path().extension().string();
        if (ext != ".cpp" && ext != ".h" && ext != ".inc") continue;
        const std::vector<uint8_t> bytes = ReadFileBytes(it->path());
        for (const std::string& sound : PlaySoundLiterals(std::string(bytes.begin(), bytes.end())))
            found.emplace(sound, fs::relative(it->path(), root).string());
    }
    return found;
}

TEST(SoundNameScan, FindsLiteralsPassedToPlaySound) {
    const std::string text =
        "PlaySound(\"select\"); PlaySound ( \"Lvup\" );\n"
        "void PlaySound(const std::string& name);\n"  // a declaration, no name
        "PlaySound(name); PlaySound(\"dam1-\" + digit);\n"
        "PlaySound(\"a\\\"b\"); // PlaySound(\"";  // an escape; a literal cut off at the end
    EXPECT_EQ(PlaySoundLiterals(text), (std::set<std::string>{"select", "Lvup", "dam1-", "a\"b"}));
}

// --- The files -----------------------------------------------------------

TEST(SoundFiles, EveryNameTheGamePlaysHasAFile) {
    DiskFiles files(VEMI_PROGRAM_DIR);
    std::vector<std::string> names(std::begin(kEffectNames), std::end(kEffectNames));
    names.insert(names.end(), std::begin(kMusicNames), std::end(kMusicNames));
    for (const auto& [name, where] : SourceSoundNames()) {
        // "dam1-" + digit: the three numbered files are checked above.
        if (name == "dam1-") continue;
        names.push_back(name);
        SCOPED_TRACE(where);
    }
    for (const std::string& name : names)
        EXPECT_TRUE(files.Exists("sound\\" + name + ".wav")) << "no sound file for \"" << name << "\"";
}

TEST(SoundFiles, NoTwoFilesDifferOnlyInCase) {
    std::map<std::string, std::string> seen;
    for (const auto& entry : fs::directory_iterator(SoundDir())) {
        const std::string name = entry.path().filename().string();
        const auto [it, fresh] = seen.emplace(Lower(name), name);
        EXPECT_TRUE(fresh) << name << " and " << it->second << " name the same sound";
    }
}

struct Loaded {
    std::string name;
    std::vector<uint8_t> bytes;
    WaveInfo wave;
};

std::vector<Loaded> LoadAll() {
    std::vector<Loaded> all;
    for (const auto& entry : fs::directory_iterator(SoundDir())) {
        if (Lower(entry.path().extension().string()) != ".wav") continue;
        Loaded l{entry.path().stem().string(), ReadFileBytes(entry.path()), {}};
        l.wave = ParseWave(l.bytes);
        all.push_back(std::move(l));
    }
    std::sort(all.begin(), all.end(), [](const Loaded& a, const Loaded& b) { return a.name < b.name; });
    return all;
}

bool IsMusic(const std::string& name) {
    return std::any_of(std::begin(kMusicNames), std::end(kMusicNames),
                       [&](const char* m) { return Lower(m) == Lower(name); });
}

double Dbfs(double level) { return 20.0 * std::log10(std::max(level, 1.0) / 32768.0); }

TEST(SoundFiles, EveryWaveIsWellFormed) {
    const std::vector<Loaded> all = LoadAll();
    ASSERT_GE(all.size(), 32u);
    for (const Loaded& l : all) {
        SCOPED_TRACE(l.name);
        ASSERT_EQ(l.wave.error, "");
        EXPECT_EQ(l.wave.channels, 1);
        EXPECT_EQ(l.wave.bits, 16);
        EXPECT_GT(l.wave.dataSize, 0u);
        // Only the stage music may carry bytes (the profile) behind its image.
        if (Lower(l.name) != "stagebgm") {
            EXPECT_EQ(l.wave.riffEnd, l.bytes.size());
        }
    }
}

TEST(SoundFiles, EffectsAreShortCleanAndDistinct) {
    std::map<std::vector<int16_t>, std::string> bySamples;
    for (const Loaded& l : LoadAll()) {
        if (IsMusic(l.name) || !l.wave.error.empty()) continue;
        SCOPED_TRACE(l.name);
        const std::vector<int16_t>& s = l.wave.samples;
        ASSERT_FALSE(s.empty());
        EXPECT_LE(s.size(), static_cast<size_t>(l.wave.rate) * 2) << "longer than two seconds";
        // Starting or stopping away from zero would click.
        EXPECT_LE(std::abs(s.front()), 64);
        EXPECT_LE(std::abs(s.back()), 64);
        int peak = 0;
        for (int16_t x : s) peak = std::max(peak, std::abs(static_cast<int>(x)));
        EXPECT_LE(Dbfs(peak), -3.0) << "too close to clipping";
        EXPECT_GE(Dbfs(peak), -20.0) << "too quiet";
        const auto [it, fresh] = bySamples.emplace(s, l.name);
        EXPECT_TRUE(fresh) << "sounds exactly like " << it->second;
    }
}

TEST(SoundFiles, StageMusicImageKeepsTheProfileOffsets) {
    DiskFiles files(VEMI_PROGRAM_DIR);
    const std::vector<uint8_t> bytes = ReadFileBytes(files.Resolve("sound\\stageBgm.wav"));
    const WaveInfo wave = ParseWave(bytes);
    ASSERT_EQ(wave.error, "");
    // The profile is written behind exactly this many bytes; a saved profile
    // may already follow them.
    EXPECT_EQ(wave.riffEnd, kStageWavImageSize);
    EXPECT_GE(bytes.size(), kStageWavImageSize);
    EXPECT_TRUE(wave.dataLast);
    EXPECT_EQ(wave.dataOffset + wave.dataSize, kStageWavImageSize);
}

TEST(SoundFiles, MusicLoopsWithoutAClick) {
    DiskFiles files(VEMI_PROGRAM_DIR);
    for (const char* name : kMusicNames) {
        SCOPED_TRACE(name);
        const WaveInfo wave = ParseWave(ReadFileBytes(files.Resolve(std::string("sound\\") + name + ".wav")));
        ASSERT_EQ(wave.error, "");
        const std::vector<int16_t>& s = wave.samples;
        ASSERT_GE(s.size(), static_cast<size_t>(wave.rate) * 10) << "a loop of under ten seconds";
        int peak = 0;
        double sum = 0;
        for (int16_t x : s) {
            peak = std::max(peak, std::abs(static_cast<int>(x)));
            sum += x;
        }
        EXPECT_LE(Dbfs(peak), -3.0);
        EXPECT_GE(Dbfs(peak), -12.0);
        EXPECT_LE(std::fabs(sum / static_cast<double>(s.size())), 64.0) << "DC offset";
        // The step from the last sample back to the first must look like
        // the steps around it: a jump larger than any nearby one is a click.
        const auto step = [&](size_t i) { return std::abs(s[i] - s[i - 1]); };
        int nearby = 0;
        for (size_t k = 1; k < 512; ++k) nearby = std::max({nearby, step(k), step(s.size() - k)});
        const int seam = std::abs(s.front() - s.back());
        EXPECT_LE(seam, nearby + 16) << "the seam jumps by " << seam << ", the steps near it by at most " << nearby;
    }
}

}  // namespace
}  // namespace vemi::testing
