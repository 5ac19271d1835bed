// SDL's wave loader, through which SDL2_mixer decodes every sound, takes
// each generated wave as it is, and a profile behind the stage music's
// image changes nothing it plays.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/disk_files.h"
#include "platform/sdl/sdl_wave.h"
#include "tests/sound/wave_reader.h"
#include "tests/support/file_bytes.h"

namespace vemi::testing {
namespace {

namespace fs = std::filesystem;

TEST(SdlWaveLoader, TakesEveryGeneratedWaveAsItIs) {
    size_t waves = 0;
    for (const auto& entry : fs::directory_iterator(std::string(VEMI_PROGRAM_DIR) + "/sound")) {
        std::string ext = entry.path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        if (ext != ".wav") continue;
        ++waves;
        SCOPED_TRACE(entry.path().filename().string());
        const std::vector<uint8_t> bytes = ReadFileBytes(entry.path());
        const WaveInfo wave = ParseWave(bytes);
        ASSERT_EQ(wave.error, "");
        const SdlDecodedWave d = DecodeWaveWithSdl(bytes);
        ASSERT_TRUE(d.ok) << d.error;
        EXPECT_EQ(d.samples.size(), wave.dataSize);
        EXPECT_EQ(d.rate, wave.rate);
        EXPECT_EQ(d.channels, 1);
    }
    EXPECT_GE(waves, 32u);
}

TEST(SdlWaveLoader, AProfileBehindTheStageMusicChangesNothingItPlays) {
    DiskFiles files(VEMI_PROGRAM_DIR);
    const std::vector<uint8_t> bytes = ReadFileBytes(files.Resolve("sound\\stageBgm.wav"));
    const WaveInfo wave = ParseWave(bytes);
    ASSERT_EQ(wave.error, "");
    // The image alone, then as a saved profile leaves it: bytes behind it.
    std::vector<uint8_t> saved(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(wave.riffEnd));
    for (int i = 0; i < 27000; ++i) saved.push_back(static_cast<uint8_t>(i * 37 + 11));
    const SdlDecodedWave d = DecodeWaveWithSdl(saved);
    ASSERT_TRUE(d.ok) << d.error;
    ASSERT_EQ(d.samples.size(), wave.dataSize);
    EXPECT_TRUE(
        std::equal(d.samples.begin(), d.samples.end(), saved.begin() + static_cast<std::ptrdiff_t>(wave.dataOffset)));
}

}  // namespace
}  // namespace vemi::testing
