// The build-time sound renderer: wave images of an exact size, a rebuild
// that keeps the profile saved behind the stage music, and notes that
// start and end in silence.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/sound/wave_reader.h"
#include "tools/sound/synth.h"
#include "tools/sound/wave_writer.h"
#include "tests/support/file_bytes.h"

namespace vemi::testing {
namespace {

namespace fs = std::filesystem;

// With no size asked, the image is the 44-byte header plus the samples at two bytes each: six
// samples give 44 + 12 = 56, the figure every case below is measured against.
TEST(SoundTool, WaveImageHasTheAskedSizeWithDataLast) {
    const std::vector<int16_t> samples = {0, 1000, -1000, 32767, -32767, 0};
    struct Case {
        size_t imageSize;
        bool ok;
    };
    const Case cases[] = {
        {0, true},          // natural size: 44 + 12
        {56, true},         // exactly the natural size
        {56 + 8, true},     // an empty padding chunk
        {56 + 1000, true},  // padding with a body
        {55, false},        // the samples do not fit
        {56 + 4, false},    // too little room for a chunk header
        {56 + 9, false},    // an odd pad would misalign the data chunk
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.imageSize);
        std::vector<uint8_t> image;
        std::string error;
        // MakeWave reports success by its return and fills error otherwise; a rejected size must
        // fail rather than truncate or grow the image.
        ASSERT_EQ(sound::MakeWave(samples, 22050, c.imageSize, image, error), c.ok) << error;
        if (!c.ok) continue;
        const WaveInfo wave = ParseWave(image);
        ASSERT_EQ(wave.error, "");
        // Asked size 0 means the natural 56; any other accepted size is met exactly, and the data
        // chunk stays last so its samples end the RIFF.
        EXPECT_EQ(image.size(), c.imageSize == 0 ? 56u : c.imageSize);
        EXPECT_EQ(wave.riffEnd, image.size());
        EXPECT_TRUE(wave.dataLast);
        EXPECT_EQ(wave.rate, 22050);
        EXPECT_EQ(wave.samples, samples);
    }
}

TEST(SoundTool, RebuildKeepsTheBytesBehindTheImageOnlyWhenAsked) {
    // The process id in the folder name keeps parallel test runs from sharing one file.
    const fs::path dir = fs::temp_directory_path() / ("vemi_sound_tool_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string path = (dir / "stageBgm.wav").string();
    std::vector<uint8_t> image, old;
    std::string error;
    ASSERT_TRUE(sound::MakeWave(std::vector<int16_t>(100, 7), 22050, 400, image, error));
    // Both images are 400 bytes, so the bytes saved behind the old one sit exactly where the new
    // one ends.
    ASSERT_TRUE(sound::MakeWave(std::vector<int16_t>(100, -9), 22050, 400, old, error));
    const std::vector<uint8_t> profile = {1, 2, 3, 4, 5, 6, 7, 8, 9};

    // The file on disk as a saved game leaves it: the old image followed by the profile.
    std::vector<uint8_t> saved = old;
    saved.insert(saved.end(), profile.begin(), profile.end());
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(saved.data()), static_cast<std::streamsize>(saved.size()));
    }
    // Keeping what follows: only the first 400 bytes change, and the nine profile bytes survive
    // unchanged behind the new image.
    ASSERT_TRUE(sound::WriteWave(path, image, true, error)) << error;
    std::vector<uint8_t> expected = image;
    expected.insert(expected.end(), profile.begin(), profile.end());
    EXPECT_EQ(ReadFileBytes(path), expected);

    // Without keeping, the file holds the image alone, and no .tmp file may remain beside it.
    ASSERT_TRUE(sound::WriteWave(path, image, false, error)) << error;
    EXPECT_EQ(ReadFileBytes(path), image);
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    fs::remove_all(dir);
}

TEST(SoundTool, NotesStartAndEndInSilence) {
    for (const char* wave : {"sine", "square", "triangle", "saw", "noise"}) {
        SCOPED_TRACE(wave);
        sound::Voice v;
        ASSERT_TRUE(sound::ParseWave(wave, v.wave));
        v.sustain = 0.8;
        v.release = 0.05;
        const std::vector<double> note = sound::RenderNote(v, 440, 0.1);
        // A note held 0.1 s with a 0.05 s release lasts 0.15 s, so about 0.15 × kRate samples,
        // within two.
        EXPECT_NEAR(static_cast<double>(note.size()), 0.15 * sound::kRate, 2.0);
        // The first sample is exactly zero and the last within 1e-12, so every wave shape starts
        // and stops without a click.
        EXPECT_EQ(note.front(), 0.0);
        EXPECT_NEAR(note.back(), 0.0, 1e-12);
        double peak = 0;
        for (double x : note) peak = std::max(peak, std::fabs(x));
        EXPECT_GT(peak, 0.5);
        EXPECT_LE(peak, 1.2);  // band-limiting may overshoot a little, never much
    }
}

// A4 is 440 Hz and others follow equal temperament, C4 = 440 × 2^(-9/12) ≈ 261.6256; unknown
// letters, lowercase, a missing or two-digit octave and C9 are refused.
TEST(SoundTool, NoteNames) {
    struct Case {
        const char* text;
        bool ok;
        double hz;
    };
    const Case cases[] = {{"A4", true, 440.0},     {"C4", true, 261.6256},  {"C#5", true, 554.3653},
                          {"Bb2", true, 116.5409}, {"G#3", true, 207.6523}, {"H4", false, 0},
                          {"C9", false, 0},        {"C#", false, 0},        {"a4", false, 0},
                          {"C44", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        double hz = 0;
        ASSERT_EQ(sound::NoteFrequency(c.text, hz), c.ok);
        if (c.ok) {
            EXPECT_NEAR(hz, c.hz, 1e-3);
        }
    }
}

}  // namespace
}  // namespace vemi::testing
