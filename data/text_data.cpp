/*
 * Reads the two built-in text formats into plain tables, using a shared line splitter, a strict
 * whole-number reader and a "line N: " prefix for messages. ParseItemTexts splits each non-comment
 * line at "|" into code, name and description lines and rejects repeated codes through a set.
 * ParseDialogue walks header-plus-four-line blocks into a flat vector of cells and marks each page
 * and conversation it fills in a flag array, then requires every pair for pages 0..63. Both stop
 * at the first fault, leave its message in error and keep what they read before it.
 */
#include "data/text_data.h"

#include <array>
#include <charconv>
#include <set>

namespace vemi {

namespace {

// Splits text into lines without their "\n" (and a "\r" before it).
std::vector<std::string_view> SplitLines(std::string_view text) {
    // A final "\n" adds no empty last line, because the loop ends once start reaches the end;
    // "a\n\nb" gives "a", "", "b", and an empty text gives no lines.
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// The whole view must be used: "12a" and " 12" fail, while "-3" reads as -3. A number too large
// for Long also fails, because from_chars then reports an error.
bool ParseWhole(std::string_view s, Long& value) {
    if (s.empty()) return false;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), value);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

std::string At(size_t lineIndex) { return "line " + std::to_string(lineIndex + 1) + ": "; }

}  // namespace

bool ParseItemTexts(std::string_view text, std::vector<ItemTextEntry>& out, std::string& error) {
    out.clear();
    error.clear();
    std::set<Long> seen;
    const auto lines = SplitLines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (line.empty() || line.front() == '#') continue;
        std::vector<std::string_view> fields;
        size_t start = 0;
        // "5|Cure|a|b" gives "5", "Cure", "a", "b". A line with no bar gives one field and is
        // rejected below. A trailing bar leaves an empty last field, which fails as an empty
        // description line.
        for (;;) {
            const size_t bar = line.find('|', start);
            fields.push_back(line.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
            if (bar == std::string_view::npos) break;
            start = bar + 1;
        }
        ItemTextEntry entry;
        if (fields.size() < 2 || !ParseWhole(fields[0], entry.code) || entry.code < 0 || entry.code > 999) {
            error = At(i) + "expected \"code|name|line..\"";
            return false;
        }
        if (fields[1].empty()) {
            error = At(i) + "empty name";
            return false;
        }
        // fields.size() is at least 2 here, so the subtraction cannot wrap.
        if (fields.size() - 2 > 4) {
            error = At(i) + "more than four description lines";
            return false;
        }
        if (!seen.insert(entry.code).second) {
            error = At(i) + "code " + std::to_string(entry.code) + " given twice";
            return false;
        }
        entry.name = std::string(fields[1]);
        for (size_t f = 2; f < fields.size(); ++f) {
            if (fields[f].empty()) {
                error = At(i) + "empty description line";
                return false;
            }
            entry.lines.emplace_back(fields[f]);
        }
        out.push_back(std::move(entry));
    }
    return true;
}

bool ParseDialogue(std::string_view text, std::vector<std::string>& cells, std::string& error) {
    error.clear();
    // A vector that already holds 1600 strings is not cleared, so any cell that no block writes
    // keeps its earlier text.
    if (cells.size() != 1600) cells.assign(1600, std::string());
    // Indexed page x 4 + conversation; room is kept for 100 pages though only pages 0..63 pass the
    // header check.
    std::array<bool, 100 * 4> filled{};
    const auto lines = SplitLines(text);
    bool inBlocks = false;
    size_t i = 0;
    while (i < lines.size()) {
        const std::string_view line = lines[i];
        if (line.empty()) {
            ++i;
            continue;
        }
        // After the first header, a "#" line is no longer skipped and fails as a malformed header.
        if (!inBlocks && line.front() == '#') {
            ++i;
            continue;
        }
        Long page = -1;
        Long conversation = -1;
        // Looks for the space after the page number: "== 12 3" has its space at 5, so the page is
        // "12" and the conversation "3". A double space leaves " 3", which fails ParseWhole.
        const size_t space = line.size() > 3 ? line.find(' ', 3) : std::string_view::npos;
        if (line.substr(0, 3) != "== " || space == std::string_view::npos ||
            !ParseWhole(line.substr(3, space - 3), page) || !ParseWhole(line.substr(space + 1), conversation) ||
            page < 0 || page >= kDialoguePages || conversation < 0 || conversation > 3) {
            error = At(i) + "expected a header \"== page conversation\" (page 0..63, conversation 0..3)";
            return false;
        }
        inBlocks = true;
        bool& done = filled[static_cast<size_t>(page * 4 + conversation)];
        if (done) {
            error = At(i) + "page " + std::to_string(page) + " conversation " + std::to_string(conversation) +
                    " given twice";
            return false;
        }
        // A header at i needs lines i+1..i+4, so i + 4 must still be a valid index.
        if (i + 4 >= lines.size()) {
            error = At(i) + "a block needs four lines after its header";
            return false;
        }
        for (Long l = 0; l < 4; ++l) {
            const std::string_view cell = lines[i + 1 + static_cast<size_t>(l)];
            // A cell that starts with "== " is taken as the next header arriving early. Blank
            // cells are refused, so "-" is the only way to write an empty text.
            if (cell.empty() || cell.substr(0, 3) == "== ") {
                error = At(i + 1 + static_cast<size_t>(l)) +
                        "a block needs four lines after its header (\"-\" for an empty one)";
                return false;
            }
            cells[static_cast<size_t>(page + 100 * conversation + 400 * l)] = cell == "-" ? std::string()
                                                                                          : std::string(cell);
        }
        done = true;
        i += 5;
    }
    // Runs only after every block has been read, so the gap it reports is the lowest page first,
    // then the lowest conversation.
    for (Long p = 0; p < kDialoguePages; ++p) {
        for (Long v = 0; v < 4; ++v) {
            if (!filled[static_cast<size_t>(p * 4 + v)]) {
                error = "page " + std::to_string(p) + " conversation " + std::to_string(v) + " is missing";
                return false;
            }
        }
    }
    return true;
}

}  // namespace vemi
