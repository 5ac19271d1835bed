// Files in the program folder: whole reads of any size, names under sound/
// matched whatever their case, nothing for a missing file, removal, and the
// claim on the folder itself.
#include <filesystem>
#include <iterator>
#include <memory>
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

// One holder of a folder at a time, in this process as in another (the
// lock belongs to the open folder, not to the process): claiming again
// keeps it, the same folder by another path is the same claim, another
// folder is free, and the folder is free again once its holder is gone.
TEST(DiskFilesTest, AFolderIsClaimedByOneHolderAtATime) {
    const std::string dir = ::testing::TempDir() + "vemi-disk-claim-" + std::to_string(getpid());
    std::filesystem::create_directories(dir + "/a/sub");
    std::filesystem::create_directories(dir + "/b");
    using Claim = IFiles::Claim;
    std::string problem;
    auto first = std::make_unique<DiskFiles>(dir + "/a");
    EXPECT_EQ(first->ClaimFolder(problem), Claim::Taken);
    EXPECT_EQ(first->ClaimFolder(problem), Claim::Taken);
    DiskFiles second(dir + "/a");
    DiskFiles roundabout(dir + "/a/sub/..");
    DiskFiles other(dir + "/b");
    EXPECT_EQ(second.ClaimFolder(problem), Claim::Busy);
    EXPECT_EQ(roundabout.ClaimFolder(problem), Claim::Busy);
    EXPECT_EQ(other.ClaimFolder(problem), Claim::Taken);
    first.reset();
    EXPECT_EQ(second.ClaimFolder(problem), Claim::Taken);
    EXPECT_EQ(problem, "");
    // Nothing was made in the folder for it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir + "/a"), std::filesystem::directory_iterator()), 1);
    std::filesystem::remove_all(dir);
}

// A folder that cannot be opened is not claimed, and says why; starting on
// will fail over its files anyway.
TEST(DiskFilesTest, AFolderThatCannotBeOpenedIsLeftUnclaimed) {
    const std::string dir = ::testing::TempDir() + "vemi-disk-claim-none-" + std::to_string(getpid());
    std::filesystem::create_directories(dir);
    WriteFile(dir + "/file", std::vector<uint8_t>(4));
    std::string problem;
    DiskFiles missing(dir + "/none");
    EXPECT_EQ(missing.ClaimFolder(problem), IFiles::Claim::Unclaimed);
    EXPECT_EQ(problem,
              "cannot open the program folder " + ShownRealPath(dir) + "/none to lock it: No such file or directory");
    DiskFiles notAFolder(dir + "/file");
    EXPECT_EQ(notAFolder.ClaimFolder(problem), IFiles::Claim::Unclaimed);
    EXPECT_EQ(problem, "cannot open the program folder " + ShownRealPath(dir) + "/file to lock it: Not a directory");
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vemi::testing
