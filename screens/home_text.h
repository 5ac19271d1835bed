// Number texts of the home sub-screens.
#pragma once
#include <string>

#include "platform/surface.h"
#include "base/numeric.h"

namespace vemi {

// The colours the home sub-screens share: texts take a Long colour, boxes
// and lines the surface's.
namespace home_colours {
inline constexpr Long kWhite = static_cast<Long>(Rgb(255, 255, 255));
inline constexpr Long kRed = static_cast<Long>(Rgb(255, 0, 0));
inline constexpr uint32_t kGrey = Rgb(100, 100, 100);
inline constexpr uint32_t kLight = Rgb(200, 200, 200);
inline constexpr uint32_t kYellow = Rgb(255, 255, 0);
}  // namespace home_colours

// The number padded with blanks on the left to width characters; a longer
// number is shown whole.
inline std::string RightAligned(int64_t value, size_t width) {
    std::string t = std::to_string(value);
    if (t.size() < width) t.insert(0, width - t.size(), ' ');
    return t;
}

}  // namespace vemi
