// Files in the program folder: whole reads of any size, names under sound/
// matched whatever their case, nothing for a missing file, and removal.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/disk_files.h"
#include "tests/platform/wave_builder.h"

namespace vemi::testing {
namespace {

TEST(DiskFilesTest, ReadsWholeFilesOfAnySize) {
    const std::string dir = ::testing::TempDir() + "vemi-disk-files-" + std::to_string(getpid());
    std::filesystem::create_directories(dir + "/sound");
    DiskFiles files(dir);
    for (size_t size : {size_t{0}, size_t{1}, size_t{4095}, size_t{3370850}}) {
        std::vector<uint8_t> bytes(size);
        for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 131 + (i >> 12));
        WriteFile(dir + "/sound/Data.bin", bytes);
        const auto read = files.ReadAll("sound\\data.BIN");
        ASSERT_TRUE(read.has_value()) << size;
        EXPECT_TRUE(*read == bytes) << size;
    }
    EXPECT_FALSE(files.ReadAll("none.bin").has_value());
    std::filesystem::remove_all(dir);
}

// Remove answers whether the file is gone: also for one never there, not
// for one it could not remove (a folder stands in its place).
TEST(DiskFilesTest, RemoveSaysWhetherTheFileIsGone) {
    const std::string dir = ::testing::TempDir() + "vemi-disk-remove-" + std::to_string(getpid());
    std::filesystem::create_directories(dir + "/sound/Full/inner");
    DiskFiles files(dir);
    WriteFile(dir + "/save.dat", std::vector<uint8_t>(800));
    WriteFile(dir + "/sound/Old.wav", std::vector<uint8_t>(4));
    EXPECT_TRUE(files.Remove("save.dat"));
    EXPECT_FALSE(files.Exists("save.dat"));
    EXPECT_TRUE(files.Remove("save.dat"));
    EXPECT_TRUE(files.Remove("sound\\OLD.wav"));
    EXPECT_FALSE(std::filesystem::exists(dir + "/sound/Old.wav"));
    EXPECT_FALSE(files.Remove("sound/full"));
    EXPECT_TRUE(std::filesystem::exists(dir + "/sound/Full/inner"));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vemi::testing
