// The fuzz targets' in-memory files hold the wave image once: what is read
// back must still be every byte that was put, written or appended, or the
// profile targets would load something other than their input.
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "fuzz/fuzz_support.h"

namespace vemi::testing {
namespace {

using vemi::fuzz::MemoryFiles;
using vemi::fuzz::WaveImage;

std::vector<uint8_t> ImageThen(const std::vector<uint8_t>& tail) {
    std::vector<uint8_t> bytes = WaveImage();
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    return bytes;
}

// Compared with == so that a failure does not print megabytes.
bool Holds(MemoryFiles& files, const std::string& name, const std::vector<uint8_t>& bytes) {
    return files.ReadAll(name) == std::optional<std::vector<uint8_t>>(bytes);
}

TEST(MemoryFilesTest, EveryFileReadsBackWholeAndOnlyOneBeginningWithTheImageSharesIt) {
    std::vector<uint8_t> lastByteChanged = ImageThen({7});
    lastByteChanged[WaveImage().size() - 1] = 1;
    const std::vector<uint8_t> oneByteShort(WaveImage().begin(), WaveImage().end() - 1);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool shared;
    };
    const Case cases[] = {
        {"the image alone", ImageThen({}), true},
        {"the image and a profile", ImageThen({1, 2, 3}), true},
        {"longer than the image, its last byte changed", lastByteChanged, false},
        {"one byte short of the image", oneByteShort, false},
        {"a small file", {4, 5}, false},
        {"an empty file", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryFiles files;
        files.WriteAll("sound\\StageBgm.wav", c.bytes);
        EXPECT_EQ(files.files.at("sound/stagebgm.wav").behindImage, c.shared);
        EXPECT_TRUE(Holds(files, "sound/stageBgm.wav", c.bytes));
        files.Put("copy", c.bytes);
        EXPECT_EQ(files.files.at("copy").behindImage, c.shared);
        files.Append("copy", {9});
        std::vector<uint8_t> appended = c.bytes;
        appended.push_back(9);
        EXPECT_TRUE(Holds(files, "copy", appended));
    }
}

TEST(MemoryFilesTest, AProfilePutBehindTheImageReadsAsTheWholeFile) {
    MemoryFiles files;
    const std::vector<uint8_t> profile = {1, 0, 2};
    files.PutBehindImage("sound/stageBgm.wav", profile.data(), profile.size());
    EXPECT_TRUE(Holds(files, "SOUND/stagebgm.wav", ImageThen(profile)));
    files.PutBehindImage("sound/stageBgm.wav", nullptr, 0);
    EXPECT_TRUE(Holds(files, "sound/stageBgm.wav", WaveImage()));
    EXPECT_FALSE(files.ReadAll("sound/stageBgm.wav.bad").has_value());
}

}  // namespace
}  // namespace vemi::testing
