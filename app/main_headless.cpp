// The headless driver: runs the real game loop with no window, sound or
// display, from a seed and an input script, and dumps what happened.
//
//   vemi-headless [--dir DIR] [--seed N] [--window yes|no] [--input FILE]
//                 [--frames N] [--screenshot FILE] [--state FILE]
//                 [--hash FILE] [--sections FILE] [--species S] [--floor F]
//
// --hash writes one line per frame, "frame hash" (the hash of the whole
// game state after that frame, 16 hex digits). --sections writes the same
// hash cut into parts of the state: a first line "frame" and the parts'
// names, then one line per frame with the frame and each part's hash (8 hex
// digits), or "." where the part is as the frame before left it.
// --species and --floor start straight in play: a new player of species S
// on floor F (default 1), skipping the key configuration, title and home
// screens.
//
// A modal loop (a choice dialog, the encyclopedia) that reads the pad after
// the input script has ended would wait for ever: the run ends there as at
// the last of --frames, with the state, the hashes of the frames finished
// and the picture last shown written, and stderr names the frame.
//
// Like the game, it claims its folder at start-up: while another copy of
// the game or of the driver holds it, it says so and ends with status 1.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/disk_files.h"
#include "platform/headless_platform.h"
#include "shell/form1.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: vemi-headless [--dir DIR] [--seed N] [--window yes|no] [--input FILE]\n"
                 "                     [--frames N] [--screenshot FILE] [--state FILE]\n"
                 "                     [--hash FILE] [--sections FILE] [--species S] [--floor F]\n");
    return 2;
}

// Thrown from a modal loop's pad read once the script has ended.
struct InputRanOut {};

// The per-part hashes of one frame: the parts that changed since the
// frame before, "." for the rest.
class SectionWriter {
public:
    void Frame(std::ostream& out, long frame, const std::vector<vemi::Form1::StateSection>& sections) {
        std::vector<uint32_t> now;
        now.reserve(sections.size());
        for (const auto& s : sections) now.push_back(static_cast<uint32_t>(s.hash ^ (s.hash >> 32)));
        if (last_.empty()) {
            out << "frame";
            for (const auto& s : sections) out << ' ' << s.name;
            out << '\n';
        }
        out << frame;
        for (size_t k = 0; k < now.size(); ++k) {
            if (k < last_.size() && last_[k] == now[k]) {
                out << " .";
                continue;
            }
            char word[12];
            std::snprintf(word, sizeof word, " %08x", static_cast<unsigned>(now[k]));
            out << word;
        }
        out << '\n';
        last_ = std::move(now);
    }

private:
    std::vector<uint32_t> last_;
};

bool WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace vemi;
    std::string dir = vemi::RunningExecutableDir();
    std::string inputFile, screenshotFile, stateFile, hashFile, sectionsFile;
    long species = -1;
    long floor = 1;
    uint64_t seed = 0;
    bool windowed = true;
    long frames = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (a == "--dir" && (v = next())) {
            dir = v;
        } else if (a == "--seed" && (v = next())) {
            seed = std::strtoull(v, nullptr, 10);
        } else if (a == "--window" && (v = next())) {
            windowed = std::string(v) != "no";
        } else if (a == "--input" && (v = next())) {
            inputFile = v;
        } else if (a == "--frames" && (v = next())) {
            frames = std::strtol(v, nullptr, 10);
        } else if (a == "--screenshot" && (v = next())) {
            screenshotFile = v;
        } else if (a == "--state" && (v = next())) {
            stateFile = v;
        } else if (a == "--hash" && (v = next())) {
            hashFile = v;
        } else if (a == "--sections" && (v = next())) {
            sectionsFile = v;
        } else if (a == "--species" && (v = next())) {
            species = std::strtol(v, nullptr, 10);
            if (species < 0 || species > 64) return Usage();
        } else if (a == "--floor" && (v = next())) {
            floor = std::strtol(v, nullptr, 10);
            if (floor < 1 || floor > 9999) return Usage();
        } else {
            return Usage();
        }
    }

    HeadlessPlatform hp(dir);
    // It saves a profile into its folder as the game does, so it is refused
    // there as the game is while another copy holds the folder.
    hp.files->claimsFolder = true;
    hp.system.seed = seed;
    hp.display.answer = windowed;
    if (!inputFile.empty()) {
        std::ifstream in(inputFile, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "vemi-headless: cannot read %s\n", inputFile.c_str());
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
        hp.input.script = ScriptedInput::Parse(text.str());
    }

    std::ofstream hashes;
    if (!hashFile.empty()) {
        hashes.open(hashFile, std::ios::binary);
        if (!hashes) {
            std::fprintf(stderr, "vemi-headless: cannot write %s\n", hashFile.c_str());
            return 2;
        }
    }

    std::ofstream sections;
    SectionWriter sectionWriter;
    if (!sectionsFile.empty()) {
        sections.open(sectionsFile, std::ios::binary);
        if (!sections) {
            std::fprintf(stderr, "vemi-headless: cannot write %s\n", sectionsFile.c_str());
            return 2;
        }
    }

    Form1 game(hp.platform);
    hp.input.onReadPastScript = [&game] {
        if (game.PadReadsAreModal) throw InputRanOut{};
    };
    int status = 0;
    long f = 0;
    try {
        game.Form_Load();
        if (species >= 0) game.StartFixtureRun(static_cast<Long>(species), static_cast<Long>(floor));
        for (; f < frames; ++f) {
            game.RunTurn();
            if (hashes.is_open() || sections.is_open()) {
                // One walk of the state gives the whole hash and its parts.
                uint64_t whole = 0;
                if (sections.is_open()) {
                    sectionWriter.Frame(sections, f + 1, game.StateHashSections(&whole));
                } else {
                    whole = game.StateHash();
                }
                if (hashes.is_open()) {
                    char line[40];
                    std::snprintf(line, sizeof line, "%ld %016llx\n", f + 1, static_cast<unsigned long long>(whole));
                    hashes << line;
                }
            }
        }
    } catch (const ShutdownSignal& s) {
        status = s.exitCode;
    } catch (const InputRanOut&) {
        std::fprintf(stderr, "vemi-headless: the input ran out inside a modal loop in frame %ld\n", f + 1);
    } catch (const StartupError& e) {
        // The display has recorded it too.
        std::fprintf(stderr, "vemi-headless: %s\n", e.message.c_str());
        return 1;
    }
    if (hashes.is_open() && !hashes.flush()) return 1;
    if (sections.is_open() && !sections.flush()) return 1;
    if (!screenshotFile.empty()) {
        const std::vector<uint8_t> bmp = EncodeBmp24(game.PicZ);
        if (!WriteFile(screenshotFile, std::string(bmp.begin(), bmp.end()))) return 1;
    }
    const std::string dump = game.StateDump();
    if (!stateFile.empty()) {
        if (!WriteFile(stateFile, dump)) return 1;
    } else {
        std::cout << dump;
    }
    return status;
}
