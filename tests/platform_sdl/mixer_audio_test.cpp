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

// The game's own sounds are 22.05 kHz mono: the mixer holds them converted
// to its 44.1 kHz stereo, four times the bytes to the last frame, the profile behind the
// stage music left out; a wave at the mixer's rate is held as it is.
TEST_F(MixerTest, HoldsTheGamesWavesConvertedToItsOwnFormat) {
    MixerAudio audio;
    if (!audio.DeviceOpen()) GTEST_SKIP() << "no audio device, not even the dummy one";
    std::vector<uint8_t> w;
    const uint32_t frames = 22050;
    PutId(w, "RIFF");
    Put32(w, 36 + frames * 2);
    PutId(w, "WAVE");
    PutId(w, "fmt ");
    Put32(w, 16);
    Put16(w, 1);
    Put16(w, 1);
    Put32(w, 22050);
    Put32(w, 44100);
    Put16(w, 2);
    Put16(w, 16);
    PutId(w, "data");
    Put32(w, frames * 2);
    for (uint32_t i = 0; i < frames; ++i) Put16(w, static_cast<uint16_t>((i * 97) % 20000));
    for (int i = 0; i < 5000; ++i) w.push_back(static_cast<uint8_t>(i));  // a profile
    WriteFile(dir + "/game.wav", w);
    ASSERT_TRUE(audio.PlayWave(200, dir + "/game.wav", true));
    const uint32_t held = audio.LoadedBytes(200);
    EXPECT_EQ(held, frames * 2 * 4);
    // Replaced by the next sound of the voice.
    const std::vector<uint8_t> samples = Samples(4000);
    WriteFile(dir + "/plain.wav", Wave(samples));
    ASSERT_TRUE(audio.PlayWave(200, dir + "/plain.wav", false));
    EXPECT_EQ(audio.LoadedBytes(200), samples.size());
}

}  // namespace
}  // namespace vemi::testing
