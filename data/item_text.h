// The name and description lines of one item code.
#pragma once
#include <array>
#include <string>

namespace vemi {

struct ItemText {
    std::string Name;  // UTF-8; empty for a code that is no item
    // Description lines 1..5, numbered as the item book shows them; entry 0
    // is never set. No item sets line 5.
    std::array<std::string, 6> Lines{};

    bool operator==(const ItemText&) const = default;
};

}  // namespace vemi
