// The real main loop on the headless backend: the mushroom started on floor
// 1 as the headless driver starts it, Z pressed once in play.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/game_fixture.h"

namespace vemi::testing {
namespace {

// Collects the base names of the sounds played from event index `from` onward, skipping slots 200
// and up. The directory part is cut at the last slash or backslash (with none, find_last_of gives
// npos and npos + 1 wraps to 0). The last four characters are then dropped, so "se/housi.wav"
// gives "housi".
std::vector<std::string> Played(const HeadlessPlatform& hp, size_t from) {
    std::vector<std::string> names;
    for (size_t i = from; i < hp.audio.events.size(); ++i) {
        const auto& e = hp.audio.events[i];
        if (e.op != "play" || e.slot >= 200) continue;
        const size_t slash = e.path.find_last_of("/\\");
        const std::string n = e.path.substr(slash + 1);
        names.push_back(n.substr(0, n.size() - 4));
    }
    return names;
}

TEST(MushroomAttackTest, ZInPlayFiresThreeSporesSpendsSpAndPlaysHousi) {
    HeadlessPlatform hp;
    WriteSmallTables(hp.dir);
    hp.system.seed = 21;
    hp.display.answer = true;
    Form1 game(hp.platform);
    game.Form_Load();
    game.StartFixtureRun(1, 1);
    ASSERT_EQ(game.Player.SpecialKind, 1);

    std::string idle;
    // Forty lines of "-", one per turn with no key held, so waiting for Play can never run past
    // the script.
    for (int i = 0; i < 40; ++i) idle += "-\n";
    hp.input.script = ScriptedInput::Parse(idle);
    hp.input.position = 0;
    for (int turn = 0; turn < 40 && game.GameState != Play; ++turn) game.RunTurn();
    ASSERT_EQ(game.GameState, Play);
    for (int turn = 0; turn < 5; ++turn) game.RunTurn();  // settled, the skill points full

    Creature& p = game.Player;
    // Live player shots with behaviour 1 are the spores; a copy is taken so later turns do not
    // change what was found.
    const auto spores = [&] {
        std::vector<Shot> found;
        for (const Shot& s : game.PlayerShots) {
            if (s.State > 0 && s.Behaviour == 1) found.push_back(s);
        }
        return found;
    };
    ASSERT_TRUE(spores().empty());
    const double spBefore = p.Sp;
    ASSERT_GE(spBefore, p.SpCost);
    // The draw counter before the press, used below to check that at least nine random table
    // entries are used.
    const Long drawsBefore = game.RandomIndex;
    const size_t soundsBefore = hp.audio.events.size();

    // Z (key code 90) is held for one turn and released on the next line; only the first turn is
    // run here.
    hp.input.script = ScriptedInput::Parse("90\n-\n");
    hp.input.position = 0;
    game.RunTurn();

    const std::vector<Shot> made = spores();
    ASSERT_EQ(made.size(), 3u);
    for (const Shot& s : made) {
        EXPECT_EQ(s.Kind, 1);
        EXPECT_EQ(s.Size, 8);
        EXPECT_GE(s.Heading, 190);  // the upward fan
        EXPECT_LE(s.Heading, 349);
        EXPECT_EQ(s.Damage, p.SpecialPower);
    }
    EXPECT_EQ(p.AttackCooldown, 10);
    // Spent, then the frame's regeneration.
    const double gain = p.SpMax / 500.0 + 1;
    // Sp is single precision, so the cost is subtracted and rounded to float before the
    // regeneration (SpMax / 500 + 1) is added and rounded again.
    EXPECT_EQ(p.Sp, static_cast<float>(static_cast<float>(spBefore - p.SpCost) + gain));
    EXPECT_GE(game.RandomIndex - drawsBefore, 9);
    const std::vector<std::string> sounds = Played(hp, soundsBefore);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "housi"), 1);

    // Held down, the button does not fire again.
    hp.input.script = ScriptedInput::Parse("90\n90\n90\n");
    hp.input.position = 0;
    for (int turn = 0; turn < 3; ++turn) game.RunTurn();
    EXPECT_EQ(spores().size(), 3u);
}

}  // namespace
}  // namespace vemi::testing
