// Recorded runs: the headless driver from a seed and a pad script, and the
// state hash it must give after every frame. A change meant to leave every
// result as it was must reproduce them bit for bit.
//
// Two kinds share one check. The short runs of tests/golden/hashes/ (the
// main road, the first attack kinds fired again and again) are listed
// below. The replays of tests/replays/<name>/ are whole runs: replay.txt
// holds one "run <driver arguments>" line per start of the driver on one
// program folder (a second start finds the first one's profile) and what
// each start must reach:
//
//   state <line>           a line of the driver's state dump
//   profile <name> <value> a value of the profile saved in the folder
//   stderr <text>          a text the driver writes to stderr
//   file <name>            a file the run leaves in the folder
//
// Beside each recording lies a breakdown of the hash into parts (player,
// monsters, screen...), so a mismatch names the first frame that differs
// and what differs there. After a deliberate change of a rule, rewrite them
// all (and say so in the commit):
//
//   VEMI_UPDATE_GOLDEN=1 build-asan/vemi_tests_shell --gtest_filter='*RecordedRun*'
//
// VEMI_HEADLESS=<driver> checks with another build of the driver (CI runs a
// replay with the release build's).
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/game_fixture.h"
#include "tests/support/golden.h"
#include "tests/support/run_program.h"

namespace vemi::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = VEMI_SOURCE_DIR;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// One start of the driver and what it must reach.
struct Leg {
    std::vector<std::string> args;
    std::vector<std::string> state;
    std::vector<std::pair<std::string, std::string>> profile;
    std::vector<std::string> errors;
    std::vector<std::string> files;
};

struct Recording {
    std::string name;
    fs::path hashes;
    fs::path sections;
    std::vector<Leg> legs;
    std::vector<std::string> problems;  // lines of replay.txt not understood
};

// Test names and failures show a recording by its name.
void PrintTo(const Recording& r, std::ostream* out) { *out << r.name; }

// A script named after --input is found beside the replay, or under
// tests/scripts/ when written TESTS/name.
std::vector<std::string> ExpandInputs(const std::string& args, const fs::path& replayDir) {
    std::vector<std::string> words = Words(args);
    for (size_t k = 1; k < words.size(); ++k) {
        std::string& w = words[k];
        if (words[k - 1] == "--input" && w.front() != '/') {
            w = w.rfind("TESTS/", 0) == 0 ? (kSource / "tests/scripts" / w.substr(6)).string()
                                          : (replayDir / w).string();
        }
    }
    return words;
}

Recording ShortRun(const std::string& name, const std::string& args) {
    const fs::path golden = kSource / "tests/golden/hashes";
    Recording r;
    r.name = name;
    r.hashes = golden / (name + ".txt");
    r.sections = golden / (name + ".sections.txt");
    r.legs.emplace_back().args = ExpandInputs(args, {});
    return r;
}

Recording Replay(const std::string& name) {
    const fs::path dir = kSource / "tests/replays" / name;
    Recording r;
    r.name = name;
    r.hashes = dir / "hashes.txt";
    r.sections = dir / "sections.txt";
    for (const std::string& line : SplitLines(ReadText(dir / "replay.txt"))) {
        const size_t space = line.find(' ');
        const std::string word = line.substr(0, space);
        const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
        if (word.empty() || word[0] == '#') continue;
        if (word == "run") {
            r.legs.emplace_back().args = ExpandInputs(rest, dir);
            continue;
        }
        if (r.legs.empty()) {
            r.problems.push_back("before any run: " + line);
            continue;
        }
        Leg& leg = r.legs.back();
        if (word == "state") {
            leg.state.push_back(rest);
        } else if (word == "profile") {
            const std::vector<std::string> w = Words(rest);
            if (w.size() == 2) leg.profile.emplace_back(w[0], w[1]);
            else r.problems.push_back(line);
        } else if (word == "stderr") {
            leg.errors.push_back(rest);
        } else if (word == "file") {
            leg.files.push_back(rest);
        } else {
            r.problems.push_back("unknown: " + line);
        }
    }
    return r;
}

// The driver under test: this build's, or the one VEMI_HEADLESS names. Its
// folder holds the table files and sounds a program folder needs.
fs::path Driver() {
    const char* other = std::getenv("VEMI_HEADLESS");
    return other != nullptr && *other != '\0' ? fs::absolute(other) : fs::path(VEMI_PROGRAM_DIR) / "vemi-headless";
}

// A value of the profile a fresh start loads from the folder, by name
// ("StorageCode1" is the code in storage row 1); none for an unknown name.
std::optional<Long> ProfileValue(const Form1& g, const std::string& name) {
    static const std::map<std::string, std::function<Long(const Form1&)>> values = {
        {"StorageCount", [](const Form1& f) { return f.Home.StorageCount; }},
        {"CoreCount", [](const Form1& f) { return f.Home.CoreCount; }},
        {"Resumable", [](const Form1& f) { return f.Resumable; }},
        {"FloorNo", [](const Form1& f) { return f.FloorNo; }},
        {"PlayerItemCount", [](const Form1& f) { return f.Player.ItemCount; }},
        {"PlayerHp", [](const Form1& f) { return f.Player.Hp; }},
        {"PlayerSpecies", [](const Form1& f) { return f.Player.SpeciesId; }},
    };
    if (const auto found = values.find(name); found != values.end()) return found->second(g);
    const std::string row = "StorageCode";
    if (name.rfind(row, 0) == 0 && name.size() > row.size()) {
        const int k = std::atoi(name.c_str() + row.size());
        if (k >= 0 && k < static_cast<int>(g.Home.StorageCodes.size()))
            return g.Home.StorageCodes[static_cast<size_t>(k)];
    }
    return std::nullopt;
}

// What the driver wrote over all legs, joined as the recordings keep it:
// the lines of the first start, then "run 2" and those of the second...
struct Output {
    std::string hashes;
    std::string sections;
};

class ProgramFolder {
public:
    explicit ProgramFolder(const std::string& name)
        : dir(fs::temp_directory_path() / ("vemi-recorded-" + name + "-" + std::to_string(getpid()))) {
        const fs::path from = Driver().parent_path();
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy_file(from / "itable.dat", dir / "itable.dat");
        fs::copy_file(from / "etable.dat", dir / "etable.dat");
        fs::copy(from / "sound", dir / "sound", fs::copy_options::recursive);
    }
    ~ProgramFolder() { fs::remove_all(dir); }
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    const fs::path dir;
};

void CheckLeg(const ProgramFolder& folder, const Leg& leg, const std::string& what) {
    const std::string state = ReadText(folder.dir / "state.txt");
    for (const std::string& line : leg.state) {
        EXPECT_NE(("\n" + state).find("\n" + line + "\n"), std::string::npos) << what << ": no \"" << line << "\" in\n"
                                                                              << state;
    }
    const std::string errors = ReadText(folder.dir / "stderr.txt");
    for (const std::string& text : leg.errors) {
        EXPECT_NE(errors.find(text), std::string::npos) << what << ": stderr lacks \"" << text << "\": " << errors;
    }
    for (const std::string& file : leg.files) EXPECT_TRUE(fs::exists(folder.dir / file)) << what << ": no " << file;
    if (leg.profile.empty()) return;
    HeadlessPlatform hp(folder.dir.string());
    Form1 game(hp.platform);
    game.Form_Load();
    EXPECT_TRUE(hp.display.messages.empty()) << what << ": the saved profile did not load";
    for (const auto& [name, value] : leg.profile) {
        const std::optional<Long> found = ProfileValue(game, name);
        if (!found) {
            ADD_FAILURE() << what << ": no profile value " << name;
            continue;
        }
        EXPECT_EQ(std::to_string(*found), value) << what << ": profile " << name;
    }
}

Output RunLegs(const Recording& r) {
    ProgramFolder folder(r.name);
    Output out;
    for (size_t k = 0; k < r.legs.size(); ++k) {
        const Leg& leg = r.legs[k];
        const std::string what = r.name + " run " + std::to_string(k + 1);
        for (const char* file : {"hashes.txt", "sections.txt", "state.txt", "stderr.txt"})
            fs::remove(folder.dir / file);
        std::vector<std::string> argv = {Driver().string(), "--dir", folder.dir.string()};
        argv.insert(argv.end(), leg.args.begin(), leg.args.end());
        argv.insert(argv.end(),
                    {"--hash", (folder.dir / "hashes.txt").string(), "--sections",
                     (folder.dir / "sections.txt").string(), "--state", (folder.dir / "state.txt").string()});
        const OutputFiles files{.out = {}, .err = folder.dir / "stderr.txt"};
        EXPECT_EQ(RunProgram(argv, files), 0) << CommandLine(argv, files) << "\n" << ReadText(files.err);
        if (k > 0) {
            out.hashes += "run " + std::to_string(k + 1) + "\n";
            out.sections += "run " + std::to_string(k + 1) + "\n";
        }
        out.hashes += ReadText(folder.dir / "hashes.txt");
        out.sections += ReadText(folder.dir / "sections.txt");
        CheckLeg(folder, leg, what);
    }
    return out;
}

// Where a line of the joined recording sits: its start of the driver and
// frame.
struct Place {
    int leg = 1;
    std::string frame;
};

std::vector<Place> Places(const std::vector<std::string>& lines) {
    std::vector<Place> places;
    int leg = 1;
    for (const std::string& line : lines) {
        const std::vector<std::string> w = Words(line);
        if (w.size() == 2 && w[0] == "run") leg = std::atoi(w[1].c_str());
        places.push_back(Place{leg, w.empty() ? "" : w[0]});
    }
    return places;
}

// The parts' hashes of one frame, a "." filled in from the frame before;
// none when the frame is not there.
std::map<std::string, std::string> PartsAt(const std::string& sections, const Place& at) {
    std::vector<std::string> names;
    std::vector<std::string> values;
    bool found = false;
    int leg = 1;
    for (const std::string& line : SplitLines(sections)) {
        const std::vector<std::string> w = Words(line);
        if (w.empty()) continue;
        if (w[0] == "run" && w.size() == 2) {
            leg = std::atoi(w[1].c_str());
            values.clear();
            continue;
        }
        if (leg != at.leg) continue;
        if (w[0] == "frame") {
            names.assign(w.begin() + 1, w.end());
            continue;
        }
        values.resize(w.size() - 1);
        for (size_t k = 1; k < w.size(); ++k) {
            if (w[k] != ".") values[k - 1] = w[k];
        }
        if (w[0] == at.frame) {
            found = true;
            break;
        }
    }
    std::map<std::string, std::string> parts;
    if (!found) return parts;
    for (size_t k = 0; k < names.size() && k < values.size(); ++k) parts[names[k]] = values[k];
    return parts;
}

// "first frame that differs: 137 (run 2); parts that differ there:
// monsters, random", or "" when every frame matches.
std::string FirstDifference(const Output& actual, const Output& recorded) {
    const std::vector<std::string> got = SplitLines(actual.hashes);
    const std::vector<std::string> want = SplitLines(recorded.hashes);
    const std::vector<Place> places = Places(want.size() > got.size() ? want : got);
    size_t i = 0;
    while (i < got.size() && i < want.size() && got[i] == want[i]) ++i;
    if (i == got.size() && i == want.size()) return "";
    std::ostringstream o;
    const Place& at = places[i];
    o << "first frame that differs: " << at.frame;
    if (at.leg > 1 || recorded.hashes.find("\nrun ") != std::string::npos) o << " (run " << at.leg << ")";
    if (i >= got.size() || i >= want.size()) {
        o << "; the run gave " << got.size() << " lines, " << want.size() << " are recorded";
        return o.str();
    }
    const std::map<std::string, std::string> now = PartsAt(actual.sections, at);
    const std::map<std::string, std::string> then = PartsAt(recorded.sections, at);
    if (then.empty()) {
        o << "; its parts are not recorded";
        return o.str();
    }
    std::string parts;
    for (const auto& [name, hash] : then) {
        const auto found = now.find(name);
        if (found == now.end() || found->second != hash) parts += (parts.empty() ? "" : ", ") + name;
    }
    o << "; parts that differ there: " << (parts.empty() ? "none of the recorded parts" : parts);
    return o.str();
}

class RecordedRunTest : public ::testing::TestWithParam<Recording> {};

TEST_P(RecordedRunTest, GivesTheRecordedHashEveryFrame) {
    const Recording& r = GetParam();
    ASSERT_FALSE(r.legs.empty()) << r.name;
    for (const std::string& problem : r.problems) ADD_FAILURE() << r.name << "/replay.txt: " << problem;
    const Output actual = RunLegs(r);
    ASSERT_FALSE(actual.hashes.empty());
    if (UpdateGoldens()) {
        fs::create_directories(r.hashes.parent_path());
        std::ofstream(r.hashes, std::ios::binary) << actual.hashes;
        std::ofstream(r.sections, std::ios::binary) << actual.sections;
        GTEST_SKIP() << "rewrote " << r.hashes << " and " << r.sections;
    }
    ASSERT_TRUE(fs::exists(r.hashes)) << "missing " << r.hashes << " (VEMI_UPDATE_GOLDEN=1 writes it)";
    const std::string difference = FirstDifference(actual, Output{ReadText(r.hashes), ReadText(r.sections)});
    EXPECT_TRUE(difference.empty()) << r.name << ": " << difference;
}

TEST(RecordedRunReportTest, NamesTheFirstFrameAndThePartsThatDifferThere) {
    // Two starts of the driver; "." repeats a part's hash of the frame before.
    const Output recorded{"1 aa\n2 bb\nrun 2\n1 cc\n2 dd\n3 ee\n",
                          "frame a b c\n1 01 02 03\n2 . 12 .\nrun 2\nframe a b c\n1 21 22 23\n2 . . 33\n3 41 . .\n"};
    struct Case {
        const char* what;
        Output actual;
        std::string report;
    };
    const Case cases[] = {
        {"every frame matches", recorded, ""},
        {"second start, a part carried over two frames",
         {"1 aa\n2 bb\nrun 2\n1 cc\n2 dd\n3 ff\n",
          "frame a b c\n1 01 02 03\n2 . 12 .\nrun 2\nframe a b c\n1 21 22 23\n2 . . 33\n3 41 99 .\n"},
         "first frame that differs: 3 (run 2); parts that differ there: b"},
        {"first start, two parts",
         {"1 aa\n2 b0\nrun 2\n1 cc\n2 dd\n3 ee\n",
          "frame a b c\n1 01 02 03\n2 77 12 78\nrun 2\nframe a b c\n1 21 22 23\n2 . . 33\n3 41 . .\n"},
         "first frame that differs: 2 (run 1); parts that differ there: a, c"},
        {"a run that stops early",
         {"1 aa\n2 bb\nrun 2\n1 cc\n", recorded.sections},
         "first frame that differs: 2 (run 2); the run gave 4 lines, 6 are recorded"},
        {"a hash changed where no part did",
         {"1 aa\n2 b1\nrun 2\n1 cc\n2 dd\n3 ee\n", recorded.sections},
         "first frame that differs: 2 (run 1); parts that differ there: none of the recorded parts"},
    };
    for (const Case& c : cases) EXPECT_EQ(FirstDifference(c.actual, recorded), c.report) << c.what;
    // Without recorded parts the frame alone is named.
    EXPECT_EQ(FirstDifference({"1 aa\n2 b1\n", ""}, {"1 aa\n2 bb\n", ""}),
              "first frame that differs: 2; its parts are not recorded");
}

// Kinds 10, 15, 16 (its twelve blast clouds) and 40, the first attacks
// built; each fixture fires its kind again and again on floor 2. In
// bolt_hits a bolt of kind 15 hits a monster.
INSTANTIATE_TEST_SUITE_P(
    Runs, RecordedRunTest,
    ::testing::Values(ShortRun("main_road", "--seed 1 --window yes --frames 400 --input TESTS/main_road.txt"),
                      ShortRun("kind10", "--seed 3 --species 16 --floor 2 --frames 130 --input TESTS/attacks.txt"),
                      ShortRun("kind15", "--seed 3 --species 21 --floor 2 --frames 130 --input TESTS/attacks.txt"),
                      ShortRun("kind16", "--seed 3 --species 22 --floor 2 --frames 130 --input TESTS/attacks.txt"),
                      ShortRun("kind40", "--seed 3 --species 62 --floor 2 --frames 130 --input TESTS/attacks.txt"),
                      ShortRun("bolt_hits",
                               "--seed 20 --species 21 --floor 2 --frames 144 --input TESTS/bolt_hits.txt")),
    [](const ::testing::TestParamInfo<Recording>& param) { return param.param.name; });

// Every folder of tests/replays/ is listed here, so a replay lost from the
// list fails rather than going unchecked.
const char* const kReplays[] = {
    "next_floors",       "death_and_home", "suspend_and_resume", "give_up",
    "escape_with_items", "encyclopedia",   "other_species",
};

INSTANTIATE_TEST_SUITE_P(Replays, RecordedRunTest, ::testing::ValuesIn([] {
                             std::vector<Recording> all;
                             for (const char* name : kReplays) all.push_back(Replay(name));
                             return all;
                         }()),
                         [](const ::testing::TestParamInfo<Recording>& param) { return param.param.name; });

TEST(ReplayListTest, EveryReplayFolderIsChecked) {
    std::vector<std::string> listed(std::begin(kReplays), std::end(kReplays));
    for (const auto& entry : fs::directory_iterator(kSource / "tests/replays")) {
        const std::string name = entry.path().filename().string();
        EXPECT_NE(std::find(listed.begin(), listed.end(), name), listed.end()) << name << " is not in kReplays";
        EXPECT_TRUE(fs::exists(entry.path() / "replay.txt")) << name;
    }
}

}  // namespace
}  // namespace vemi::testing
