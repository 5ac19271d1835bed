// Reads assets/art/species.txt. One species per line:
//   id family size ox,oy,w,h dir last rise,fall,attackGround,attackAir name key=value ...
// The layout fields repeat the species table (sprite cell size, sprite
// offset and hit box, facing rows, last walking column and pose columns); the
// key=value pairs describe the look.
#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "tools/art/art.h"

namespace art {

// The sheet is one cell wider than the highest column any pose uses, and poses may share a column.
// For example, last 3, rise 4, fall 5 and both attacks at 6 give 7 columns.
int SpeciesArt::Columns() const { return std::max({last, rise, fall, atkGround, atkAir}) + 1; }

bool SpeciesArt::Has(const std::string& key) const { return look.count(key) != 0; }

// Looks the key up once and hands back the stored text, or the fallback when the key is absent.
std::string SpeciesArt::Text(const std::string& key, const std::string& fallback) const {
    auto it = look.find(key);
    return it == look.end() ? fallback : it->second;
}

// The fallback also goes through Hex, so callers must give it as colour text in the same form as
// the stored values.
Px SpeciesArt::Colour(const std::string& key, const std::string& fallback) const { return Hex(Text(key, fallback)); }

namespace {
// Splits a comma list and converts each piece with std::stoi, which throws on a piece that is not
// a number. A wrong count, such as three numbers where four are needed, throws with the whole line
// in the message.
std::vector<int> Ints(const std::string& text, size_t count, const std::string& where) {
    std::vector<int> v;
    std::stringstream ss(text);
    std::string part;
    while (std::getline(ss, part, ',')) v.push_back(std::stoi(part));
    if (v.size() != count) throw std::runtime_error("species.txt: bad field '" + text + "' in " + where);
    return v;
}
}  // namespace

std::vector<SpeciesArt> LoadSpecies(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::vector<SpeciesArt> out;
    std::string line;
    while (std::getline(in, line)) {
        const size_t hash = line.find('#');
        // A '#' starts a comment only at the start of the line or after a space, so a '#' glued to
        // a token, as in key=#..., stays part of the value.
        if (hash != std::string::npos && (hash == 0 || line[hash - 1] == ' ')) line.resize(hash);
        std::stringstream ss(line);
        std::vector<std::string> f;
        std::string tok;
        while (ss >> tok) f.push_back(tok);
        if (f.empty()) continue;
        // The eight fixed layout fields come first; any tokens after them are look entries.
        if (f.size() < 8) throw std::runtime_error("species.txt: short line: " + line);
        SpeciesArt s;
        s.id = std::stoi(f[0]);
        s.family = f[1];
        s.size = std::stoi(f[2]);
        auto box = Ints(f[3], 4, line);
        s.ox = box[0], s.oy = box[1], s.w = box[2], s.h = box[3];
        s.dir = std::stoi(f[4]);
        s.last = std::stoi(f[5]);
        auto cols = Ints(f[6], 4, line);
        s.rise = cols[0], s.fall = cols[1], s.atkGround = cols[2], s.atkAir = cols[3];
        s.name = f[7];
        for (size_t i = 8; i < f.size(); ++i) {
            const std::string_view token = f[i];
            const size_t eq = token.find('=');
            // A bare key is stored as the text "1". Both this branch and the next overwrite, so
            // when a key repeats on a line the last entry wins.
            if (eq == std::string_view::npos) s.look.insert_or_assign(f[i], std::string(1, '1'));
            else s.look[std::string(token.substr(0, eq))] = std::string(token.substr(eq + 1));
        }
        out.push_back(std::move(s));
    }
    // std::sort is not stable, so species sharing an id end up in no fixed order.
    std::sort(out.begin(), out.end(), [](const SpeciesArt& a, const SpeciesArt& b) { return a.id < b.id; });
    return out;
}

}  // namespace art
