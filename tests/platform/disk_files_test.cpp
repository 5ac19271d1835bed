// Files in the program folder: whole reads of any size, names under sound/
// matched whatever their case, and nothing for a missing file.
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

}  // namespace
}  // namespace vemi::testing
