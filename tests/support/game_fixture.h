// A game object on the headless backend with a temporary program folder
// holding small valid table files.
#pragma once
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/headless_platform.h"
#include "shell/form1.h"

namespace vemi::testing {

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<uint8_t> LongsToBytes(const std::vector<int32_t>& values) {
    std::vector<uint8_t> out;
    for (int32_t v : values) {
        const uint32_t u = static_cast<uint32_t>(v);
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(u >> (8 * i)));
    }
    return out;
}

// Minimal table files: the escape switch in every band, species 1 in every
// band, species order 1..64.
inline void WriteSmallTables(const std::string& dir) {
    std::vector<int32_t> items(100000, 201);
    std::vector<int32_t> enemies(10100, 1);
    for (int p = 0; p < 100; ++p) enemies[static_cast<size_t>(10000 + p)] = p < 64 ? p + 1 : 0;
    WriteBytes(dir + "/itable.dat", LongsToBytes(items));
    WriteBytes(dir + "/etable.dat", LongsToBytes(enemies));
}

class GameTest : public ::testing::Test {
protected:
    GameTest() : hp(std::make_unique<HeadlessPlatform>()) {
        WriteSmallTables(hp->dir);
        game = std::make_unique<Form1>(hp->platform);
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
