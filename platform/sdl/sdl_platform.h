// The SDL2 backend of the real game.
#pragma once
#include <memory>
#include <string>

#include "platform/disk_files.h"
#include "platform/platform.h"

namespace vemi {

class SdlPlatform {
public:
    // Initialises SDL; throws std::runtime_error when no display is usable,
    // or when the one SDL fell back to would show nothing (see no_display.h).
    explicit SdlPlatform(const std::string& programDir);
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    Platform& platform() { return *platform_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::unique_ptr<Platform> platform_;
};

// The program's folder: where the executable lives.
std::string ExecutableDir();

}  // namespace vemi
