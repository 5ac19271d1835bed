// Golden pictures under tests/golden/, compared pixel for pixel. After a
// deliberate change run the tests with VEMI_UPDATE_GOLDEN=1 to rewrite them
// (and look at the new pictures before committing). A mismatch leaves the
// drawn picture as <name>.actual.bmp in the build folder.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/surface.h"
#include "tests/platform/bmp_reader.h"
#include "tests/support/file_bytes.h"

namespace vemi::testing {

inline bool UpdateGoldens() {
    const char* v = std::getenv("VEMI_UPDATE_GOLDEN");
    return v != nullptr && std::string(v) == "1";
}

inline void WriteBmpFile(const std::filesystem::path& path, const Surface& s) {
    const std::vector<uint8_t> bmp = EncodeBmp24(s);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bmp.data()), static_cast<std::streamsize>(bmp.size()));
}

// relPath is relative to tests/golden/, e.g. "render/play_frame.bmp".
inline void ExpectMatchesGolden(const Surface& s, const std::string& relPath) {
    const std::filesystem::path path = std::filesystem::path(VEMI_SOURCE_DIR) / "tests/golden" / relPath;
    if (UpdateGoldens()) {
        std::filesystem::create_directories(path.parent_path());
        WriteBmpFile(path, s);
        GTEST_SKIP() << "rewrote " << path;
    }
    ASSERT_TRUE(std::filesystem::is_regular_file(path))
        << "missing golden " << path << " (VEMI_UPDATE_GOLDEN=1 writes it)";
    const auto golden = DecodeBmp24(ReadFileBytes(path));
    ASSERT_TRUE(golden.has_value()) << path;
    ASSERT_EQ(golden->Width(), s.Width()) << relPath;
    ASSERT_EQ(golden->Height(), s.Height()) << relPath;
    long differing = 0;
    int firstX = -1, firstY = -1;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            if (golden->At(x, y) != s.At(x, y) && differing++ == 0) {
                firstX = x;
                firstY = y;
            }
    if (differing != 0) {
        WriteBmpFile(std::filesystem::path(VEMI_PROGRAM_DIR) / (path.filename().string() + ".actual.bmp"), s);
    }
    EXPECT_EQ(differing, 0) << "first difference at " << firstX << "," << firstY << " in " << relPath;
}

}  // namespace vemi::testing
