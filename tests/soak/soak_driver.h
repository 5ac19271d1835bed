// The soak: the real game loop, headless, driven by seeded random presses
// of every button (menus included) across many runs and floors, with the
// records checked after every frame. Everything follows from the seed.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/headless_platform.h"
#include "shell/form1.h"

namespace vemi::soak {

// splitmix64: the soak's own draws, apart from the game's random table.
class SoakRandom {
public:
    explicit SoakRandom(uint64_t seed) : state_(seed) {}
    uint64_t Next();
    // A whole number in lo..hi.
    long Range(long lo, long hi) { return lo + static_cast<long>(Next() % static_cast<uint64_t>(hi - lo + 1)); }
    bool Chance(double p) { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0) < p; }

private:
    uint64_t state_;
};

// Input that presses and releases the pad's keys at random at every pad
// read, in calm and busy spells, and now and then delivers a key event
// (Enter, Tab, Z, rarely Space). Never Esc and never a close request: the
// soak must not be able to end the program.
class RandomPad : public IInput {
public:
    explicit RandomPad(uint64_t seed) : random_(seed) {}
    void SamplePad() override;
    bool KeyHeld(int virtualKey) override;
    void PumpEvents(std::vector<int>& keyDowns, bool& closeRequested) override;
    int JoystickCount() override { return 0; }
    bool QueryJoystick(int, JoyReading&) override { return false; }

    // The keys the pad reads: arrows, Z, X, C, S, D.
    static constexpr int kKeys[9] = {37, 38, 39, 40, 90, 88, 67, 83, 68};
    long reads = 0;
    // Pad reads since the soak last cleared it (once per turn): a modal
    // loop that never returns shows here.
    long readsThisTurn = 0;
    long readLimit = 100000;

private:
    SoakRandom random_;
    bool held_[9] = {};
    bool busy_ = true;
};

// Thrown from a pad read when one turn of the main loop has read the pad
// more than readLimit times.
struct PadReadLimit {};

// The first record that breaks what must hold after every frame, as
// "what: value", or "" when all hold: Hp and Sp within their maxima,
// counts within capacities, indices inside their pools, positions inside
// the map (in play).
std::string CheckRecords(const Form1& game);

struct SoakOptions {
    uint64_t seed = 1;
    long frames = 20000;
    // A run ends after a random number of frames up to this.
    long maxRunFrames = 8000;
    // No pad read for this long aborts the process, naming seed and frame.
    int hangSeconds = 120;
    // Progress to standard error every this many frames (0: none).
    long progressEvery = 0;
    // Called before every turn with the game, the run and the run's frame:
    // to trace what leads to a breach the soak reported.
    std::function<void(Form1&, long run, long runFrame)> beforeTurn;
};

struct SoakResult {
    long frames = 0;
    long padReads = 0;
    long runs = 0;
    long fixtureRuns = 0;
    // Players killed, and returns from play to the home screen (death,
    // escape, giving up): runs of the game within one soak run.
    long deaths = 0;
    long homecomings = 0;
    // Soak runs ended by the program's end (the title's quit, a suspend), by
    // a player lying dead and by a screen the input did not leave.
    long quits = 0;
    long deadEnds = 0;
    long stuckEnds = 0;
    Long deepestFloor = 0;
    std::set<Long> floorsPlayed;
    std::map<Long, long> framesPerState;
    std::set<Long> speciesPlayed;
    // The first fault, naming seed, run and frame; "" when none.
    std::string breach;
};

SoakResult RunSoak(const SoakOptions& options);

}  // namespace vemi::soak
