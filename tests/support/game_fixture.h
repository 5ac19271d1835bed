// A game object on the headless backend with a temporary program folder
// holding small valid table files.
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/table_rules.h"
#include "platform/headless_platform.h"
#include "shell/form1.h"

namespace vemi::testing {

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The play log's messages without their time stamps: each line is the time,
// two spaces and the message, ended by CR LF.
inline std::vector<std::string> LogMessages(const std::string& log) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = log.find("\r\n", start)) != std::string::npos; start = end + 2) {
        const std::string line = log.substr(start, end - start);
        const size_t sep = line.find("  ");
        lines.push_back(sep == std::string::npos ? line : line.substr(sep + 2));
    }
    return lines;
}

inline std::vector<uint8_t> LongsToBytes(const std::vector<int32_t>& values) {
    std::vector<uint8_t> out;
    for (int32_t v : values) {
        const uint32_t u = static_cast<uint32_t>(v);
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(u >> (8 * i)));
    }
    return out;
}

// A stand-in for the stage music: a valid 16-bit mono wave of exactly the
// size the profile sits behind, with a byte pattern so copies can be checked.
inline std::vector<uint8_t> SyntheticStageWave() {
    constexpr uint32_t kTotal = 3370850;
    constexpr uint32_t kData = kTotal - 44;
    std::vector<uint8_t> w;
    w.reserve(kTotal);
    auto text = [&](const char* t) { w.insert(w.end(), t, t + 4); };
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) w.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        for (int i = 0; i < 2; ++i) w.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    text("RIFF");
    u32(kTotal - 8);
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(22050);
    u32(44100);
    u16(2);
    u16(16);
    text("data");
    u32(kData);
    for (uint32_t i = 0; i < kData; ++i) w.push_back(static_cast<uint8_t>((i * 7u + (i >> 9)) & 0xFF));
    return w;
}

inline void WriteStageWave(const std::string& dir) {
    std::filesystem::create_directories(dir + "/sound");
    static const std::vector<uint8_t> wave = SyntheticStageWave();
    WriteBytes(dir + "/sound/stageBgm.wav", wave);
}

// Minimal table files: the escape switch in every band, species 1 in every
// band, species order 1..64; and the stage music, without which no start
// succeeds.
inline void WriteSmallTables(const std::string& dir) {
    WriteStageWave(dir);
    std::vector<int32_t> items(100000, 201);
    std::vector<int32_t> enemies(10100, 1);
    // The start-up check also wants every item no monster drops and every
    // species 2..64 somewhere: they sit in the deepest read bands (item
    // band 9, monster band 19), away from the shallow floors tests use.
    const std::vector<Long> rare = table_rules::CodesNoSpeciesDrops();
    for (size_t i = 0; i < rare.size(); ++i) items[9000 + i] = rare[i];
    for (int s = 2; s <= 64; ++s) enemies[static_cast<size_t>(1900 + s - 2)] = s;
    for (int p = 0; p < 100; ++p) enemies[static_cast<size_t>(10000 + p)] = p < 64 ? p + 1 : 0;
    WriteBytes(dir + "/itable.dat", LongsToBytes(items));
    WriteBytes(dir + "/etable.dat", LongsToBytes(enemies));
}

class GameTest : public ::testing::Test {
protected:
    GameTest() : hp(std::make_unique<HeadlessPlatform>()) {
        WriteSmallTables(hp->dir);
        game = std::make_unique<Form1>(hp->platform);
        // The tables start-up builds, for the tests that never run it.
        game->BuildTrigTables();
    }
    // Runs the real start-up with the window answer given.
    void Start(bool windowed = true) {
        hp->display.answer = windowed;
        game->Form_Load();
    }
    std::string Path(const std::string& name) const { return hp->dir + "/" + name; }

    std::unique_ptr<HeadlessPlatform> hp;
    std::unique_ptr<Form1> game;
};

}  // namespace vemi::testing
