// Builds "itable.dat" and "etable.dat" into the program's folder from the
// readable sources in data/tables/:
//   item_bands.csv     code,name,first_band,last_band,weight_first,weight_last
//   monster_bands.csv  species,name,first_band,last_band,weight_first,weight_last
//   species_order.csv  position,species,name
// A row's weight runs linearly from weight_first at its first band to
// weight_last at its last; each band's draws are shared out in proportion,
// every row with a weight getting at least one draw. Bands the floor
// generator never reads repeat the read ones. The result must pass the same
// rules the game checks at start-up, or nothing is written.
// usage: vemi-make-tables SOURCE_DIR OUTPUT_DIR
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "data/species_values.h"
#include "data/table_rules.h"

namespace {

using vemi::Long;
namespace rules = vemi::table_rules;

struct BandRow {
    Long code = 0;
    Long first = 0;
    Long last = 0;
    double weightFirst = 0;
    double weightLast = 0;
};

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "vemi-make-tables: %s\n", message.c_str());
    std::exit(1);
}

// The data rows of a CSV file: "#" comments, blank lines and the header
// row are skipped.
std::vector<std::vector<std::string>> ReadCsv(const std::string& path, size_t columns) {
    std::ifstream in(path);
    if (!in) Fail("cannot read " + path);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    bool header = true;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        if (header) {
            header = false;
            continue;
        }
        std::vector<std::string> fields;
        std::stringstream ss(line);
        std::string field;
        while (std::getline(ss, field, ',')) fields.push_back(field);
        if (fields.size() != columns) {
            Fail(path + ":" + std::to_string(number) + ": " + std::to_string(columns) + " fields expected");
        }
        rows.push_back(fields);
    }
    return rows;
}

double Number(const std::string& text, const std::string& where) {
    size_t used = 0;
    double v = 0;
    try {
        v = std::stod(text, &used);
    } catch (...) {
        used = 0;
    }
    if (used == 0 || used != text.size()) Fail(where + ": \"" + text + "\" is not a number");
    return v;
}

std::vector<BandRow> ReadBands(const std::string& path, Long bands) {
    std::vector<BandRow> rows;
    int n = 0;
    for (const auto& f : ReadCsv(path, 6)) {
        const std::string where = path + " row " + std::to_string(++n);
        BandRow r;
        r.code = static_cast<Long>(Number(f[0], where));
        r.first = static_cast<Long>(Number(f[2], where));
        r.last = static_cast<Long>(Number(f[3], where));
        r.weightFirst = Number(f[4], where);
        r.weightLast = Number(f[5], where);
        if (r.first < 0 || r.last >= bands || r.first > r.last) Fail(where + ": bands out of range");
        if (r.weightFirst < 0 || r.weightLast < 0) Fail(where + ": negative weight");
        rows.push_back(r);
    }
    return rows;
}

// Shares `draws` draws of one band among the codes by weight (largest
// remainder; every code with a weight gets at least one), ascending by code.
std::vector<Long> FillBand(const std::vector<BandRow>& rows, Long band, Long draws, const std::string& what) {
    std::map<Long, double> weights;
    for (const BandRow& r : rows) {
        if (band < r.first || band > r.last) continue;
        const double t = r.last == r.first ? 0.0 : double(band - r.first) / double(r.last - r.first);
        const double w = r.weightFirst + (r.weightLast - r.weightFirst) * t;
        if (w > 0) weights[r.code] += w;
    }
    if (weights.empty() || static_cast<Long>(weights.size()) > draws) {
        Fail(what + " band " + std::to_string(band) + ": needs 1.." + std::to_string(draws) + " codes");
    }
    double total = 0;
    for (const auto& [code, w] : weights) total += w;
    std::map<Long, Long> count;
    std::map<Long, double> quota;
    Long used = 0;
    for (const auto& [code, w] : weights) {
        quota[code] = draws * w / total;
        count[code] = std::max<Long>(1, static_cast<Long>(std::floor(quota[code])));
        used += count[code];
    }
    // Give or take single draws where the share is furthest from its quota.
    while (used != draws) {
        Long best = -1;
        double bestGap = 0;
        for (const auto& [code, q] : quota) {
            const double gap = used < draws ? q - count[code] : count[code] - q;
            if (used > draws && count[code] <= 1) continue;
            if (best < 0 || gap > bestGap) {
                best = code;
                bestGap = gap;
            }
        }
        count[best] += used < draws ? 1 : -1;
        used += used < draws ? 1 : -1;
    }
    std::vector<Long> out;
    for (const auto& [code, c] : count) out.insert(out.end(), static_cast<size_t>(c), code);
    return out;
}

bool WriteLongs(const std::string& path, const std::vector<Long>& values) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    for (Long v : values) {
        const uint32_t u = static_cast<uint32_t>(v);
        const unsigned char b[4] = {static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8),
                                    static_cast<unsigned char>(u >> 16), static_cast<unsigned char>(u >> 24)};
        std::fwrite(b, 1, 4, f);
    }
    return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: vemi-make-tables SOURCE_DIR OUTPUT_DIR\n");
        return 2;
    }
    const std::string src = argv[1];
    const std::string out = argv[2];

    // Item table: 1000 draws x 100 bands; the last draw of a band is never
    // read and stays 0.
    const auto itemRows = ReadBands(src + "/item_bands.csv", rules::kItemBands);
    for (const BandRow& r : itemRows) {
        if (!rules::IsItemCode(r.code)) Fail("item_bands.csv: " + std::to_string(r.code) + " is no item code");
    }
    std::vector<Long> items(100000, 0);
    for (Long band = 0; band < 100; ++band) {
        const auto draws = FillBand(itemRows, band % rules::kItemBands, rules::kItemDraws, "item");
        for (size_t k = 0; k < draws.size(); ++k) items[k + 1000 * static_cast<size_t>(band)] = draws[k];
    }

    // Monster table: 100 draws x 100 bands, then the book order.
    const auto monsterRows = ReadBands(src + "/monster_bands.csv", rules::kEnemyBands);
    for (const BandRow& r : monsterRows) {
        if (r.code < 1 || r.code > rules::kLastPlayableSpecies) {
            Fail("monster_bands.csv: " + std::to_string(r.code) + " is no monster species");
        }
    }
    std::vector<Long> enemies(10000, 0);
    for (Long band = 0; band < 100; ++band) {
        const auto draws = FillBand(monsterRows, band % rules::kEnemyBands, rules::kEnemyDraws, "monster");
        for (size_t k = 0; k < draws.size(); ++k) enemies[k + 100 * static_cast<size_t>(band)] = draws[k];
    }
    std::array<Long, 100> order{};
    std::vector<bool> seen(100, false);
    for (const auto& f : ReadCsv(src + "/species_order.csv", 3)) {
        const Long p = static_cast<Long>(Number(f[0], "species_order.csv"));
        const Long s = static_cast<Long>(Number(f[1], "species_order.csv"));
        if (p < 0 || p >= 100 || seen[static_cast<size_t>(p)]) Fail("species_order.csv: bad position " + f[0]);
        if (s >= 0 && s < 65 && f[2] != vemi::species_data::kStats[static_cast<size_t>(s)].name) {
            Fail("species_order.csv: species " + f[1] + " is not named " + f[2]);
        }
        seen[static_cast<size_t>(p)] = true;
        order[static_cast<size_t>(p)] = s;
    }

    std::string fault = rules::CheckItemTable(items);
    if (!fault.empty()) Fail("itable.dat: " + fault);
    fault = rules::CheckEnemyTable(enemies, order);
    if (!fault.empty()) Fail("etable.dat: " + fault);

    for (Long v : order) enemies.push_back(v);
    if (!WriteLongs(out + "/itable.dat", items) || !WriteLongs(out + "/etable.dat", enemies)) {
        Fail("cannot write into " + out);
    }
    return 0;
}
