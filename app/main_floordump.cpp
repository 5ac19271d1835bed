// Generates floors with the real generator on the headless platform and
// prints them as text: the last column's and row's index, rooms, start cell,
// the map, the floor items, monsters and traps, and the random table position.
//
//   vemi-floordump [--dir DIR] (--seed S | --table FILE) [--index I]
//                  [--species S] (--floor N | --floors K)
//
// --floor N builds floor N alone (entered from FloorNo = N - 1); --floors K
// builds floors 1..K one after another, carrying the state as a run does.
// --seed fills the random table from the platform generator seeded with S;
// --table reads it from a file of 100,000 little-endian doubles.
// The table files are read from --dir, by default the program's own folder;
// when they are missing or wrong it says how to make them in that folder.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "platform/disk_files.h"
#include "platform/headless_platform.h"
#include "shell/form1.h"
#include "base/little_endian.h"
#include "base/text_util.h"

namespace {

using vemi::Long;

int Usage() {
    std::fprintf(stderr,
                 "usage: vemi-floordump [--dir DIR] (--seed S | --table FILE) [--index I] [--species S]\n"
                 "                      (--floor N | --floors K)\n");
    return 2;
}

bool ParseLong(const char* text, Long lo, Long hi, Long& out) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || v < lo || v > hi) return false;
    out = static_cast<Long>(v);
    return true;
}

// Whole numbers print as such; other reals in the shortest form that reads back.
std::string Num(double v) {
    if (v == static_cast<double>(static_cast<long long>(v))) return std::to_string(static_cast<long long>(v));
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

void Dump(std::ostream& out, const vemi::Form1& g, Long startIndex) {
    // The game's MapWidth and MapHeight are the last column's and row's
    // index: the map printed below is W + 1 columns by H + 1 rows.
    const Long w = g.MapWidth[0];
    const Long h = g.MapHeight[0];
    out << "floor " << g.FloorNo << "\n";
    out << "W " << w << "\nH " << h << "\n";
    out << "rooms " << g.Rooms.size() << "\n";
    out << "start " << g.StartCellX[0] << " " << g.StartCellY[0] << "\n";
    out << "map\n";
    for (Long y = 0; y <= h; ++y) {
        std::string row;
        for (Long x = 0; x <= w; ++x) row += g.Map.Solid(0, x, y) ? '#' : '.';
        out << row << "\n";
    }
    Long count = 0;
    for (const vemi::FloorItem& f : g.FloorItems) count += f.State > 0 ? 1 : 0;
    out << "items " << count << "\n";
    for (const vemi::FloorItem& f : g.FloorItems) {
        if (f.State == 0) continue;
        out << "item " << f.Code << " " << f.Level << " " << Num(f.X) << " " << Num(f.Y) << " " << f.Identified << " "
            << f.Name << "\n";
    }
    count = 0;
    for (const vemi::Creature& m : g.Monsters) count += m.Alive > 0 ? 1 : 0;
    out << "monsters " << count << "\n";
    for (const vemi::Creature& m : g.Monsters) {
        if (m.Alive == 0) continue;
        out << "monster " << m.SpeciesId << " " << m.Level << " " << Num(m.X) << " " << Num(m.Y) << "\n";
    }
    count = 0;
    for (const vemi::Shot& s : g.HostileShots) count += s.State > 0 ? 1 : 0;
    out << "traps " << count << "\n";
    for (const vemi::Shot& s : g.HostileShots) {
        if (s.State == 0) continue;
        out << "trap " << s.Behaviour << " " << Num(s.X) << " " << Num(s.Y) << " " << s.Damage << "\n";
    }
    out << "index " << g.RandomIndex << "\n";
    out << "draws " << (g.RandomIndex - startIndex + 100000) % 100000 << "\n";
}

// The game's remedy for a missing or damaged table file has ./play.sh
// rebuild build/, the game's folder; the dump may read another folder, so
// its remedy makes the tables in the folder it read, with the table maker
// the build puts beside it (which writes over a damaged file too).
std::string WithTableRemedy(std::string message, const std::string& dir) {
    const std::string programDir = vemi::ShownRealPath(vemi::RunningExecutableDir());
    const std::string tableDir = vemi::ShownRealPath(dir);
    for (const std::string remedy : {vemi::Form1::kRemedyRebuild, vemi::Form1::kRemedyReplace}) {
        if (!message.ends_with(remedy)) continue;
        message.erase(message.size() - remedy.size());
        // The table maker writes into a folder that exists.
        std::error_code ec;
        const std::string makeFolder = std::filesystem::is_directory(tableDir, ec)
                                           ? ""
                                           : "mkdir -p " + vemi::ShellWord(tableDir) + " && ";
        return message + "表のファイル（itable.dat と etable.dat）をこのフォルダ（" + tableDir + "）に" +
               (remedy == vemi::Form1::kRemedyRebuild ? "作る" : "作り直す") +
               "には、ソースのフォルダで次を実行してください。\n  " + makeFolder +
               vemi::ShellWord(programDir + "/vemi-make-tables") + " data/tables " + vemi::ShellWord(tableDir);
    }
    return message;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace vemi;
    std::string dir = vemi::RunningExecutableDir();
    std::string tableFile;
    bool seeded = false;
    uint64_t seed = 0;
    Long index = 0, species = 1, floor = 0, floors = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        if (!v) return Usage();
        ++i;
        bool ok = true;
        if (a == "--dir") {
            dir = v;
        } else if (a == "--seed") {
            char* end = nullptr;
            seed = std::strtoull(v, &end, 10);
            ok = end != v && *end == '\0';
            seeded = true;
        } else if (a == "--table") {
            tableFile = v;
        } else if (a == "--index") {
            ok = ParseLong(v, 0, 99999, index);
        } else if (a == "--species") {
            ok = ParseLong(v, 0, kSpeciesFilled - 1, species);
        } else if (a == "--floor") {
            ok = ParseLong(v, 1, 1000000, floor);
        } else if (a == "--floors") {
            ok = ParseLong(v, 1, 100000, floors);
        } else {
            ok = false;
        }
        if (!ok) return Usage();
    }
    if (seeded == !tableFile.empty()) return Usage();  // exactly one source of randomness
    if ((floor > 0) == (floors > 0)) return Usage();   // exactly one of --floor and --floors

    HeadlessPlatform hp(dir);
    Form1 game(hp.platform);
    try {
        game.BuildTrigTables();
        game.CellSize = 16;
        game.BuildGameTables();
        game.LoadTableFiles();
    } catch (const StartupError& e) {
        std::fprintf(stderr, "vemi-floordump: %s\n", WithTableRemedy(e.message, dir).c_str());
        return 1;
    }

    if (seeded) {
        hp.system.random.Seed(seed);
        game.FillRandomTable(100000);
    } else {
        std::ifstream in(tableFile, std::ios::binary);
        std::vector<uint8_t> bytes;
        if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (!in || bytes.size() != 800000) {
            std::fprintf(stderr, "vemi-floordump: %s must hold 100,000 doubles (800,000 bytes)\n", tableFile.c_str());
            return 1;
        }
        for (size_t k = 0; k < 100000; ++k) game.RandomTable[k] = ReadDoubleLE(bytes, k * 8);
    }
    game.RandomIndex = index;
    game.Player.SpeciesId = species;

    if (floor > 0) {
        game.FloorNo = floor - 1;
        const Long start = game.RandomIndex;
        game.GenerateNextFloor();
        Dump(std::cout, game, start);
        return 0;
    }
    game.FloorNo = 0;
    for (Long f = 1; f <= floors; ++f) {
        const Long start = game.RandomIndex;
        game.GenerateNextFloor();
        // As a run does: the player is made on the first floor and carried on.
        if (f == 1) {
            game.CreatePlayer(species, 0);
        } else {
            game.PlacePlayerAtFloorStart();
            game.UpdateSegmentRange();
        }
        if (f > 1) std::cout << "\n";
        Dump(std::cout, game, start);
    }
    return 0;
}
