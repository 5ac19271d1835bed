// Text data built into the program at build time (the files of data/text/).
#pragma once
#include <optional>
#include <string_view>

namespace vemi {

// The bytes of the built-in file of that name ("dialogue.txt"), or nothing
// when the program was built without it.
std::optional<std::string_view> EmbeddedText(std::string_view name);

}  // namespace vemi
