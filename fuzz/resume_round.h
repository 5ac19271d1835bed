// The round of the resumed-profile target, kept apart so that a test can
// play it again and again on what the game saved: the start-up's loading,
// the title frames with the loaded player, the suspended run of a living
// player resumed one floor deeper, its menus and item list, a few frames of play, the popups
// and stat changes of a kill, a hit, healing and a level-up, drawn, and last
// a save.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_support.h"

namespace vemi::fuzz {

// Plays the round on profile, the bytes behind the wave image, from the
// same start every time. False when the loader set the profile aside and
// nothing was played; else the round's save is in fg.files.
bool PlayResumedRound(FuzzGame& fg, const uint8_t* profile, size_t size);

// Removes the files of a round but the table files, which play only reads
// and the next round keeps, and the messages it showed. The fuzz target
// calls it after each round: an input that frees what it allocated is not
// played again by the fuzzer's leak check.
void ClearRound(FuzzGame& fg);

// What the last save wrote behind the wave image.
std::vector<uint8_t> SavedProfile(FuzzGame& fg);

}  // namespace vemi::fuzz
