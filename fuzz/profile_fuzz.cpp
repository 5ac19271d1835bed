// The profile stored behind the stage music in "sound\stageBgm.wav": the
// input is what follows the wave image. Any bytes either load or are set
// aside whole; a profile that loads, saved again, loads back and saves the
// same bytes.
#include "fuzz/fuzz_support.h"

using namespace vemi;
using namespace vemi::fuzz;

namespace {

// Frees what an input left in memory, so that every input frees what it
// allocates and the fuzzer's leak check stays quiet unless something leaks.
// The game's copy of the wave image stays: each load copies the image over
// it, where a freed one would be made anew, megabytes of fresh memory, for
// every input.
struct Settle {
    FuzzGame& fg;
    ~Settle() {
        fg.files.files.clear();
        fg.game->Player = Creature{};
        std::vector<std::string>().swap(fg.display.messages);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzGame* fg = new FuzzGame();
    Form1& g = *fg->game;
    const Settle settle{*fg};
    fg->files.PutBehindImage("sound/stageBgm.wav", data, size);
    if (!g.LoadProfile()) {
        // The copy holds the whole file: the image, then the input.
        bool setAside = false;
        for (const auto& [name, file] : fg->files.files) {
            setAside = setAside || (name.rfind("sound/stagebgm.wav.bad", 0) == 0 && file.behindImage &&
                                    file.bytes == Bytes(data, size));
        }
        Require(setAside, "a profile refused without a copy set aside");
        return 0;
    }
    const std::vector<uint8_t> saved = g.EncodeProfile();
    fg->files.PutBehindImage("sound/stageBgm.wav", saved.data(), saved.size());
    Require(g.LoadProfile(), "a profile the game saved does not load back");
    Require(g.EncodeProfile() == saved, "a profile saved, loaded and saved again differs");
    return 0;
}
