/*
 * Checks that ParseWave keeps a wave's format and data chunks whatever else the file holds,
 * refuses files without a RIFF header or a format chunk or cut inside the header, and keeps
 * whatever data a short file still has; BuildWave writes only those two chunks back.
 * RecordingAudio logs one event per PlayWave call, with the byte count and hash of the samples it
 * read.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/core_wave.h"
#include "platform/headless_platform.h"
#include "tests/platform/wave_builder.h"

namespace vemi::testing {
namespace {

TEST(WaveTest, OnlyTheWavesOwnDataChunkIsTaken) {
    const std::vector<uint8_t> samples = Samples(4000);
    for (bool list : {false, true}) {
        const auto wave = ParseWave(Wave(samples, 30000, list));
        ASSERT_TRUE(wave.has_value());
        EXPECT_EQ(wave->samples, samples);
        EXPECT_EQ(wave->format.size(), 16u);
        // The rebuilt file holds exactly the two chunks.
        const std::vector<uint8_t> clean = BuildWave(*wave);
        // 44 bytes: the 12-byte RIFF header, the 8-byte format chunk header with its 16 bytes, and
        // the 8-byte data chunk header.
        EXPECT_EQ(clean.size(), 44u + samples.size());
        EXPECT_EQ(ParseWave(clean)->samples, samples);
    }
}

TEST(WaveTest, BrokenFilesAreRefused) {
    const std::vector<uint8_t> good = Wave(Samples(100));
    std::vector<uint8_t> notRiff = good;
    notRiff[0] = 'X';
    std::vector<uint8_t> noFormat;
    PutId(noFormat, "RIFF");
    Put32(noFormat, 112);
    PutId(noFormat, "WAVE");
    PutId(noFormat, "data");
    Put32(noFormat, 100);
    noFormat.resize(noFormat.size() + 100);
    const std::vector<uint8_t> cutInHeader(good.begin(), good.begin() + 30);
    EXPECT_FALSE(ParseWave(notRiff));
    EXPECT_FALSE(ParseWave(noFormat));
    EXPECT_FALSE(ParseWave(cutInHeader));
    EXPECT_FALSE(ParseWave({}));
    // Data cut short keeps what is there.
    const std::vector<uint8_t> cutInData(good.begin(), good.end() - 40);
    ASSERT_TRUE(ParseWave(cutInData));
    // The 100 sample bytes lose their last 40, so 60 remain.
    EXPECT_EQ(ParseWave(cutInData)->samples.size(), 60u);
}

class RecordingAudioTest : public ::testing::Test {
protected:
    // One folder per test process: ctest runs the tests side by side.
    std::string dir = ::testing::TempDir() + "vemi-recording-test-" + std::to_string(getpid()) + "-" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Each test gets its folder made before it runs and removed, with all it holds, afterwards.
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(RecordingAudioTest, SeesTheSameSamples) {
    const std::vector<uint8_t> samples = Samples(1234);
    WriteFile(dir + "/a.wav", Wave(samples, 30000, true));
    RecordingAudio audio;
    EXPECT_TRUE(audio.PlayWave(3, dir + "/a.wav", false));
    EXPECT_FALSE(audio.PlayWave(4, dir + "/missing.wav", false));
    ASSERT_EQ(audio.events.size(), 2u);
    EXPECT_EQ(audio.events[0].sampleBytes, samples.size());
    EXPECT_EQ(audio.events[0].sampleHash, HashSampleBytes(samples));
    // A missing file still logs an event, holding no sample bytes.
    EXPECT_EQ(audio.events[1].sampleBytes, 0u);
}

}  // namespace
}  // namespace vemi::testing
