// The one UTF-8 <-> CP932 codec of the program. Files hold CP932 (the
// Japanese ANSI code page, a superset of Shift_JIS: "ＱＢＧⅡ" needs it);
// memory holds UTF-8.
#pragma once
#include <string>

namespace vemi {

// False when some character has no CP932 form (out then holds the rest,
// with "?" in place of each such character).
bool Utf8ToCp932(const std::string& utf8, std::string& out);

// Invalid CP932 sequences decode to "？"; ok (when given) reports whether
// the whole input was valid.
std::string Cp932ToUtf8(const std::string& cp932, bool* ok = nullptr);

}  // namespace vemi
