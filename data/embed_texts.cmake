# Script mode: writes OUTPUT, a C++ source holding every TEXT_DIR/*.txt as a
# byte array, looked up by file name through EmbeddedText.
file(GLOB inputs "${TEXT_DIR}/*.txt")
list(SORT inputs)
set(body "")
set(index "")
set(n 0)
foreach(path IN LISTS inputs)
  get_filename_component(name "${path}" NAME)
  file(READ "${path}" hex HEX)
  string(LENGTH "${hex}" hexLength)
  math(EXPR size "${hexLength} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
  string(APPEND body "const unsigned char kText${n}[] = {\n${bytes}0};\n")
  string(APPEND index "    {\"${name}\", kText${n}, ${size}},\n")
  math(EXPR n "${n} + 1")
endforeach()
set(source "// Generated from data/text/ at build time. Do not edit.
#include \"data/embedded_text.h\"

#include <cstddef>

namespace vemi {

namespace {

${body}
struct Entry {
    const char* name;
    const unsigned char* bytes;
    std::size_t size;
};

const Entry kEntries[] = {
${index}    {nullptr, nullptr, 0},
};

}  // namespace

std::optional<std::string_view> EmbeddedText(std::string_view name) {
    for (const Entry* e = kEntries; e->name != nullptr; ++e) {
        if (name == e->name) return std::string_view(reinterpret_cast<const char*>(e->bytes), e->size);
    }
    return std::nullopt;
}

}  // namespace vemi
")
# Rewrite only on change, so an unchanged text does not rebuild the game.
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
  if(old STREQUAL source)
    return()
  endif()
endif()
file(WRITE "${OUTPUT}" "${source}")
