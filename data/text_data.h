// Readers of the built-in text files (data/text/). They are pure functions so
// the shipped files can be checked by tests the same way the game reads them.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "base/numeric.h"

namespace vemi {

struct ItemTextEntry {
    Long code = 0;
    std::string name;
    std::vector<std::string> lines;  // description lines 1, 2, ..
};

// "item_texts.txt": one item per line, "code|name|line 1|line 2..". Blank
// lines and lines starting with "#" are skipped. Returns false with a
// message naming the line at the first malformed line or repeated code;
// entries read before it are kept.
bool ParseItemTexts(std::string_view text, std::vector<ItemTextEntry>& out, std::string& error);

// "dialogue.txt": before the first header, lines starting with "#" are
// comments; then for each filled cell block a header "== page conversation"
// (page 0..63, conversation 0..3) followed by exactly four lines, lines
// 0..3 of that conversation; a line holding only "-" is an empty text.
// Blank lines may separate blocks. cells must hold 1600 strings, indexed
// page + 100 x conversation + 400 x line. Returns false with a message at
// the first malformed block, a repeated block, or a missing block (every
// page 0..63 needs its four conversations); blocks read before the fault
// are kept in cells.
bool ParseDialogue(std::string_view text, std::vector<std::string>& cells, std::string& error);

constexpr Long kDialoguePages = 64;  // book positions 0..63 carry dialogue

}  // namespace vemi
