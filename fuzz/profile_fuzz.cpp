// The profile stored behind the stage music in "sound\stageBgm.wav": the
// input is what follows the wave image. Any bytes either load or are set
// aside whole; a profile that loads, saved again, loads back and saves the
// same bytes.
#include "fuzz/fuzz_support.h"

using namespace vemi;
using namespace vemi::fuzz;

namespace {

std::vector<uint8_t> StageFile(const uint8_t* data, size_t size) {
    std::vector<uint8_t> file(Form1::kStageWavBytes, 0);
    file.insert(file.end(), data, data + size);
    return file;
}

// Frees what an input left in memory, so that every input frees what it
// allocates and the fuzzer's leak check stays quiet unless something leaks.
struct Settle {
    FuzzGame& fg;
    ~Settle() {
        fg.files.files.clear();
        std::vector<uint8_t>().swap(fg.game->StageWavImage);
        fg.game->Player = Creature{};
        std::vector<std::string>().swap(fg.display.messages);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzGame* fg = new FuzzGame();
    Form1& g = *fg->game;
    const Settle settle{*fg};
    const std::vector<uint8_t> file = StageFile(data, size);
    fg->files.Put("sound/stageBgm.wav", file);
    if (!g.LoadProfile()) {
        bool setAside = false;
        for (const auto& [name, bytes] : fg->files.files) {
            setAside = setAside || (name.rfind("sound/stagebgm.wav.bad", 0) == 0 && bytes == file);
        }
        Require(setAside, "a profile refused without a copy set aside");
        return 0;
    }
    const std::vector<uint8_t> saved = g.EncodeProfile();
    fg->files.Put("sound/stageBgm.wav", StageFile(saved.data(), saved.size()));
    Require(g.LoadProfile(), "a profile the game saved does not load back");
    Require(g.EncodeProfile() == saved, "a profile saved, loaded and saved again differs");
    return 0;
}
