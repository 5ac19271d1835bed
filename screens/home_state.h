// The home screen's lists and position, saved in the profile.
#pragma once
#include <array>

#include "base/numeric.h"

namespace vemi {

struct HomeState {
    std::array<Long, 1000> StorageCodes{};
    std::array<Long, 1000> StorageLevels{};
    std::array<Long, 1000> CoreCodes{};
    std::array<Long, 1000> CoreLevels{};
    Long StorageCount = 0;
    Long CoreCount = 0;
    std::array<Long, 10> Cursor{};
    std::array<Long, 10> ListSide{};
    Long Screen = 0;
};

}  // namespace vemi
