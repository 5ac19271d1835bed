// The SDL2_mixer sound device: the voices it allocates and what it decodes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/sdl/mixer_audio.h"
#include "tests/platform/wave_builder.h"

namespace vemi::testing {
namespace {

class MixerTest : public ::testing::Test {
protected:
    // One folder per test process: ctest runs the tests side by side.
    std::string dir = ::testing::TempDir() + "vemi-mixer-test-" + std::to_string(getpid()) + "-" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name();
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(MixerTest, DecodesOnlyTheDataChunkAndCatchesSlotsBeyondTheVoices) {
    MixerAudio audio;
    if (!audio.DeviceOpen()) GTEST_SKIP() << "no audio device, not even the dummy one";
    EXPECT_EQ(audio.VoicesAllocated(), 201);
    const std::vector<uint8_t> samples = Samples(8000);
    WriteFile(dir + "/stage.wav", Wave(samples, 30000));
    ASSERT_TRUE(audio.PlayWave(200, dir + "/stage.wav", true));
    EXPECT_EQ(audio.LoadedBytes(200), samples.size());
    ASSERT_TRUE(audio.PlayWave(0, dir + "/stage.wav", false));
    EXPECT_EQ(audio.LoadedBytes(0), samples.size());
    audio.Stop(0);
    EXPECT_EQ(audio.LoadedBytes(0), 0u);

    // A slot the mixer never allocated is caught and dropped with a note.
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(audio.PlayWave(201, dir + "/stage.wav", false));
    EXPECT_TRUE(audio.PlayWave(201, dir + "/stage.wav", false));
    EXPECT_TRUE(audio.PlayWave(-1, dir + "/stage.wav", false));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("no sound voice 201"), std::string::npos) << err;
    EXPECT_EQ(err.find("voice 201", err.find("voice 201") + 1), std::string::npos) << "reported once: " << err;
    EXPECT_EQ(audio.LoadedBytes(201), 0u);

    // Missing and unreadable files are reported to the caller.
    EXPECT_FALSE(audio.PlayWave(1, dir + "/none.wav", false));
    WriteFile(dir + "/junk.wav", {'n', 'o', 'p', 'e'});
    EXPECT_FALSE(audio.PlayWave(1, dir + "/junk.wav", false));
    EXPECT_EQ(audio.LoadedBytes(1), 0u);
}

}  // namespace
}  // namespace vemi::testing
