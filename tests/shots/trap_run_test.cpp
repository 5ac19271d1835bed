// Long runs of the real main loop on the headless backend, as the driver
// starts them in play on a floor deep enough to hold traps: the player
// runs right and left with jumps and the dash attack for thousands of
// frames, carrying a few items, and springs traps on the way. Two games of
// one seed keep identical state hashes all along. The games run in this
// process so the hash can be compared every 50 frames: the driver's hash
// of every frame would triple the time under the sanitizers.
#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "shots/shot_kinds.h"
#include "tests/support/game_fixture.h"

namespace vemi::testing {
namespace {

namespace fs = std::filesystem;

// The pad script: idle frames to pass the sortie wait, then runs of 300
// frames right and left with a jump every 45 frames and Z every 100.
std::string RunScript(int frames) {
    std::string script = "-\n-\n-\n";
    for (int f = 0; f < frames; ++f) {
        script += (f % 600 < 300) ? "39" : "37";
        if (f % 45 < 12) script += " 88";
        if (f % 100 == 50) script += " 90";
        script += "\n";
    }
    return script;
}

// A game started in play as the headless driver starts it, with the built
// table files and sounds, carrying a core, a weapon and worn gloves so
// that the inventory traps have something to act on.
class TrapRun {
public:
    TrapRun(uint64_t seed, Long species, Long floor, int frames) {
        for (const char* name : {"itable.dat", "etable.dat"}) {
            fs::copy_file(std::string(VEMI_PROGRAM_DIR) + "/" + name, hp.dir + "/" + name,
                          fs::copy_options::overwrite_existing);
        }
        fs::copy(std::string(VEMI_PROGRAM_DIR) + "/sound", hp.dir + "/sound",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        hp.system.seed = seed;
        hp.display.answer = true;
        game = std::make_unique<Form1>(hp.platform);
        game->Form_Load();
        game->StartFixtureRun(species, floor);
        // The floor's monsters would decide where the player gets to (and
        // may kill him first): these runs are about the traps.
        for (Creature& m : game->Monsters) m.Alive = 0;
        const Long carried[] = {612, 101, 305, 1};
        for (const Long code : carried) {
            Long level = 1;
            game->AddInventoryItem(code, level, game->ItemTexts[static_cast<size_t>(code)].Name, 1);
        }
        game->Player.EquippedSlot[0] = 2;
        game->RecomputePlayerStats(305, 0);
        hp.input.script = ScriptedInput::Parse(RunScript(frames));
        hp.input.position = 0;
    }

    // The live traps by slot, as (slot, code).
    std::set<std::pair<Long, Long>> Traps() const {
        std::set<std::pair<Long, Long>> traps;
        for (size_t k = 0; k < game->HostileShots.size(); ++k) {
            const Shot& s = game->HostileShots[k];
            if (s.State > 0 && s.Behaviour >= kTrapFirst) traps.insert({static_cast<Long>(k), s.Behaviour});
        }
        return traps;
    }

    HeadlessPlatform hp;
    std::unique_ptr<Form1> game;
};

struct TrapRunCase {
    const char* name;
    uint64_t seed;
    Long floor;
    int frames;
    int floorsDown;  // next-floor traps sprung on the way
};

class TrapRunTest : public ::testing::TestWithParam<TrapRunCase> {};

// The dash species 22 (its blast clouds fly too) on floors 30 and 101,
// without the floor's monsters. The seeds are chosen so the run meets traps
// early: a change to how the player moves may call for other seeds.
TEST_P(TrapRunTest, ThePlayerRunsOverTrapsAndOneSeedGivesOneRun) {
    const TrapRunCase& c = GetParam();
    TrapRun a(c.seed, 22, c.floor, c.frames);
    TrapRun b(c.seed, 22, c.floor, c.frames);
    ASSERT_EQ(a.game->StateHash(), b.game->StateHash());
    ASSERT_FALSE(a.Traps().empty());

    // A trap that leaves the pool while the floor stays has sprung (the big
    // room takes every trap with it).
    std::set<Long> sprung;
    int floorsDown = 0;
    for (int f = 1; f <= c.frames; ++f) {
        const auto before = a.Traps();
        const Long floorBefore = a.game->FloorNo;
        a.game->RunTurn();
        b.game->RunTurn();
        if (a.game->FloorNo != floorBefore) {
            ++floorsDown;
            for (Creature& m : a.game->Monsters) m.Alive = 0;
            for (Creature& m : b.game->Monsters) m.Alive = 0;
        } else {
            const auto after = a.Traps();
            for (const auto& trap : before) {
                if (!after.count(trap)) sprung.insert(trap.second);
            }
        }
        // The hash reads every byte of the state: checked every 50 frames
        // to keep the run short under the sanitizers.
        if (f % 50 == 0 || f == c.frames) {
            ASSERT_EQ(a.game->StateHash(), b.game->StateHash()) << "frame " << f;
        }
    }
    std::string codes;
    for (const Long code : sprung) codes += " " + std::to_string(code);
    EXPECT_EQ(a.game->GameState, Play);
    EXPECT_GE(sprung.size(), 2u) << "sprung:" << codes;
    EXPECT_EQ(floorsDown, c.floorsDown) << "sprung:" << codes;
}

// Seed 73 on floor 101 meets a trap, then a next-floor trap, then one more
// on floor 102; seed 24 on floor 30 meets the guard-down, jump-down and
// core-revival traps.
INSTANTIATE_TEST_SUITE_P(Runs, TrapRunTest,
                         ::testing::Values(TrapRunCase{"seed73_floor101", 73, 101, 1700, 1},
                                           TrapRunCase{"seed24_floor30", 24, 30, 1300, 0}),
                         [](const ::testing::TestParamInfo<TrapRunCase>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
}  // namespace vemi::testing
