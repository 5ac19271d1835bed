// Number texts of the home sub-screens.
#pragma once
#include <string>

#include "shell/numeric.h"

namespace vemi {

// The number padded with blanks on the left to width characters; a longer
// number is shown whole.
inline std::string RightAligned(int64_t value, size_t width) {
    std::string t = std::to_string(value);
    if (t.size() < width) t.insert(0, width - t.size(), ' ');
    return t;
}

}  // namespace vemi
