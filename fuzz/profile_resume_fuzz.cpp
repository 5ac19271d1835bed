// A loaded profile put to use (the round of fuzz/resume_round.h): slower
// than the plain profile target, it finds values the loader lets through
// that the game cannot handle, and any play from a profile the loader
// accepts that saves one it refuses.
#include "fuzz/resume_round.h"

using namespace vemi;
using namespace vemi::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzGame* fg = [] {
        auto* made = new FuzzGame();
        made->Start();
        return made;
    }();
    const bool played = PlayResumedRound(*fg, data, size);
    Require(!played || fg->game->LoadProfile(), "a profile the game saved after play is set aside");
    ClearRound(*fg);
    return 0;
}
