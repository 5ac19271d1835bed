// Whole runs with the monsters stepping: the real main loop on generated
// floors with the built table files, in process so that every frame can be
// checked. A run follows from its seed and script; the records stay in
// range every frame; on floor 1 the monsters move and attack; a player who
// keeps still on a deep floor dies with the ten cores and the death notice.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/game_fixture.h"

namespace vemi::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kLeft = 37;
constexpr int kUp = 38;
constexpr int kRight = 39;
constexpr int kZ = 90;  // attack
constexpr int kX = 88;  // jump

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A program folder holding the built table files and sounds.
void CopyProgramFiles(const std::string& dir) {
    fs::copy_file(std::string(VEMI_PROGRAM_DIR) + "/itable.dat", fs::path(dir) / "itable.dat",
                  fs::copy_options::overwrite_existing);
    fs::copy_file(std::string(VEMI_PROGRAM_DIR) + "/etable.dat", fs::path(dir) / "etable.dat",
                  fs::copy_options::overwrite_existing);
    fs::copy(std::string(VEMI_PROGRAM_DIR) + "/sound", fs::path(dir) / "sound",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

// What must hold of every record after every frame; the first breach is kept.
struct Invariants {
    std::string breach;

    void Check(const Form1& g, int frame) {
        if (!breach.empty()) return;
        const Long layer = g.ActiveLayer;
        const double right = g.MapWidth[static_cast<size_t>(layer)] * 16.0 + 16;
        const double bottom = g.MapHeight[static_cast<size_t>(layer)] * 16.0 + 16;
        auto fail = [&](const std::string& who, const std::string& what) {
            if (breach.empty()) breach = "frame " + std::to_string(frame) + ", " + who + ": " + what;
        };
        auto creature = [&](const Creature& c, const std::string& who) {
            if (c.Hp < 0 || c.Hp > c.HpMax) fail(who, "Hp " + std::to_string(c.Hp));
            if (c.Sp < 0 || c.Sp > static_cast<Single>(c.SpMax)) fail(who, "Sp " + std::to_string(c.Sp));
            for (size_t k = 0; k < 8; ++k) {
                if (c.Status.Level[k] < -9 || c.Status.Level[k] > 9) fail(who, "ailment level");
                if (c.Status.Timer[k] < 0 || c.Status.Timer[k] > 4999) fail(who, "ailment timer");
            }
            if (!(c.X >= 0 && c.Y >= 0 && c.X + c.Width <= right && c.Y + c.Height <= bottom)) {
                fail(who, "outside the map at " + std::to_string(c.X) + "," + std::to_string(c.Y));
            }
            if (std::isnan(c.VX) || std::isnan(c.VY)) fail(who, "velocity");
        };
        creature(g.Player, "player");
        for (size_t i = 0; i < g.Monsters.size(); ++i) {
            if (g.Monsters[i].Alive > 0) creature(g.Monsters[i], "monster " + std::to_string(i));
        }
    }
};

struct PlayedRun {
    std::vector<uint64_t> hashes;
    std::set<Long> patterns;
    long monstersMoved = 0;
    std::string breach;
};

std::string Keys(std::initializer_list<int> codes) {
    std::string s;
    for (int c : codes) s += (s.empty() ? "" : " ") + std::to_string(c);
    return s + "\n";
}

// Runs about in both directions, jumping and firing now and then.
std::string ScenarioScript() {
    std::string s;
    for (int i = 0; i < 10; ++i) s += "-\n";
    for (int round = 0; round < 8; ++round) {
        for (int i = 0; i < 25; ++i) s += Keys({kRight});
        for (int i = 0; i < 6; ++i) s += Keys({kRight, kX});
        s += Keys({kZ});
        s += "-\n";
        for (int i = 0; i < 25; ++i) s += Keys({kLeft});
        for (int i = 0; i < 4; ++i) s += Keys({kLeft, kX, kUp});
        s += Keys({kZ});
        for (int i = 0; i < 8; ++i) s += "-\n";
    }
    return s;
}

PlayedRun PlayFixture(uint64_t seed, Long species, Long floor, int frames) {
    HeadlessPlatform hp;
    CopyProgramFiles(hp.dir);
    hp.system.seed = seed;
    hp.display.answer = true;
    hp.input.script = ScriptedInput::Parse(ScenarioScript());
    Form1 game(hp.platform);
    game.Form_Load();
    game.StartFixtureRun(species, floor);

    PlayedRun run;
    std::vector<double> startX;
    for (const Creature& m : game.Monsters) {
        startX.push_back(m.X);
        if (m.Alive > 0) run.patterns.insert(m.AiPattern);
    }
    Invariants inv;
    for (int f = 1; f <= frames; ++f) {
        game.RunTurn();
        run.hashes.push_back(game.StateHash());
        inv.Check(game, f);
    }
    for (size_t i = 0; i < game.Monsters.size(); ++i) {
        if (game.Monsters[i].Alive > 0 && game.Monsters[i].X != startX[i]) ++run.monstersMoved;
    }
    run.breach = inv.breach;
    return run;
}

TEST(MonsterPlayTest, ARunWithMonstersOfSeveralPatternsFollowsFromItsSeedAndStaysInRange) {
    const PlayedRun a = PlayFixture(3, 1, 2, 600);
    EXPECT_GE(a.patterns.size(), 3u);
    EXPECT_EQ(a.breach, "");
    EXPECT_GT(a.monstersMoved, 0);
    const PlayedRun b = PlayFixture(3, 1, 2, 600);
    EXPECT_TRUE(a.hashes == b.hashes);
    EXPECT_EQ(b.breach, "");
}

// The main road into floor 1 (start-up, title, home, sortie), then the
// player standing at the start while the monsters near it think, walk,
// wind up and fire.
TEST(MonsterPlayTest, OnFloorOneFromTheMainRoadTheMonstersMoveAndAttack) {
    HeadlessPlatform hp;
    CopyProgramFiles(hp.dir);
    hp.system.seed = 2;  // a floor whose start has monsters in sight
    hp.display.answer = true;
    hp.input.script = ScriptedInput::Parse(ReadText(std::string(VEMI_SOURCE_DIR) + "/tests/scripts/main_road.txt"));
    Form1 game(hp.platform);
    game.Form_Load();
    int frame = 0;
    while (game.GameState != Play && frame < 100) {
        game.RunTurn();
        ++frame;
    }
    ASSERT_EQ(game.GameState, Play);
    ASSERT_EQ(game.FloorNo, 1);
    std::vector<std::pair<double, double>> start;
    for (const Creature& m : game.Monsters) start.emplace_back(m.X, m.Y);

    Invariants inv;
    long hostileShotFrames = 0;
    long windUps = 0;
    for (int f = 1; f <= 600; ++f) {
        game.RunTurn();
        inv.Check(game, f);
        bool hostile = false;
        for (const Shot& s : game.HostileShots) hostile = hostile || s.State != ShotFree;
        hostileShotFrames += hostile ? 1 : 0;
        for (const Creature& m : game.Monsters) windUps += m.Alive > 0 && m.Charge > 0 ? 1 : 0;
    }
    EXPECT_EQ(inv.breach, "");
    long moved = 0;
    for (size_t i = 0; i < game.Monsters.size(); ++i) {
        const Creature& m = game.Monsters[i];
        if (m.Alive > 0 && (m.X != start[i].first || m.Y != start[i].second)) ++moved;
    }
    EXPECT_GT(moved, 0);
    EXPECT_GT(windUps, 0);
    EXPECT_GT(hostileShotFrames, 0);
}

TEST(MonsterPlayTest, APlayerWhoKeepsStillOnADeepFloorDiesWithTheCoresDropped) {
    HeadlessPlatform hp;
    CopyProgramFiles(hp.dir);
    hp.system.seed = 4;
    hp.display.answer = true;
    Form1 game(hp.platform);
    game.Form_Load();
    const Long species = 1;
    game.StartFixtureRun(species, 60);
    Invariants inv;
    int frame = 0;
    // Slots that hold the species' core, in use or not: a freed slot keeps
    // its code, so a dropped core that flies into a monster in the frame of
    // the death and is used up still counts.
    const auto coreSlots = [&] {
        long n = 0;
        for (const FloorItem& f : game.FloorItems) n += f.Code == 600 + species ? 1 : 0;
        return n;
    };
    long coresBefore = 0;
    while (game.Player.Hp > 0 && frame < 2500) {
        coresBefore = coreSlots();
        game.RunTurn();
        inv.Check(game, ++frame);
    }
    ASSERT_EQ(game.Player.Hp, 0) << "still alive after " << frame << " frames";
    EXPECT_EQ(inv.breach, "");
    EXPECT_EQ(coreSlots() - coresBefore, 10);
    bool notice = false;
    for (const Popup& p : game.Popups) notice = notice || (p.Mode != 0 && p.Group == PopupGameOver);
    EXPECT_TRUE(notice);
    EXPECT_NE(game.LogBuffer.find("死んでしまった"), std::string::npos);
    // The monsters go on around the body.
    for (int f = 0; f < 20; ++f) game.RunTurn();
    EXPECT_EQ(game.Player.Hp, 0);
}

}  // namespace
}  // namespace vemi::testing
