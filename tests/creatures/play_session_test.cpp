// The real main loop on the headless backend, on a generated floor, driven
// by a scripted keyboard: the player runs, jumps and lands inside the map,
// and a run follows exactly from the seed and the script.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/game_fixture.h"

namespace vemi::testing {
namespace {

constexpr int kLeft = 37;
constexpr int kRight = 39;
constexpr int kZ = 90;  // attack
constexpr int kX = 88;  // jump

struct FrameState {
    double x, y, vx, vy, eyeX, eyeY;
    Long moveState;
    bool operator==(const FrameState&) const = default;
};

struct Session {
    std::vector<FrameState> frames;
    std::vector<std::string> sounds;
    std::string dump;
    Long width = 0;
    Long height = 0;
    bool insideMap = true;
    bool eyeAsDrawn = true;
};

std::string Lines(int count, const std::string& keys) {
    std::string s;
    for (int i = 0; i < count; ++i) s += keys + "\n";
    return s;
}

std::string Keys(std::initializer_list<int> codes) {
    std::string s;
    for (int c : codes) {
        if (!s.empty()) s += ' ';
        s += std::to_string(c);
    }
    return s.empty() ? "-" : s;
}

// Starts the program, then enters play the way choosing a character does
// (new random table, floor 1, the player created, no equipment), and runs
// the script one main-loop turn per line. Without monsters the player runs
// alone (the monsters' own jumps and landings would sound too).
Session RunSession(uint64_t seed, const std::string& script, int turns, bool monsters = true) {
    HeadlessPlatform hp;
    WriteSmallTables(hp.dir);
    hp.system.seed = seed;
    hp.display.answer = true;
    Form1 game(hp.platform);
    game.Form_Load();

    game.FloorNo = 0;
    hp.platform.system.SeedRandomFromClock();
    game.FillRandomTable(100000);
    game.RandomIndex = 0;
    game.GenerateNextFloor();
    if (!monsters) {
        for (Creature& m : game.Monsters) m.Alive = 0;
    }
    game.CreatePlayer(1, 0);
    for (Long k = 0; k < 3; ++k) game.ClearEquipEffect(k);
    game.GameState = Play;
    hp.input.script = ScriptedInput::Parse(script);
    hp.input.position = 0;

    Session s;
    const Creature& p = game.Player;
    s.width = p.Width;
    s.height = p.Height;
    for (int t = 0; t < turns; ++t) {
        game.RunTurn();
        s.frames.push_back({p.X, p.Y, p.VX, p.VY, p.EyeX, p.EyeY, p.MoveState});
        // The box never enters a wall and stays inside the map.
        const Long layer = game.ActiveLayer;
        const Long c0 = IntDiv(ToLong(p.X), 16), c1 = IntDiv(ToLong(p.X + p.Width - 1), 16);
        const Long r0 = IntDiv(ToLong(p.Y), 16), r1 = IntDiv(ToLong(p.Y + p.Height - 1), 16);
        for (Long c = c0; c <= c1; ++c) {
            for (Long r = r0; r <= r1; ++r) s.insideMap = s.insideMap && !game.Map.Solid(layer, c, r);
        }
        s.insideMap = s.insideMap && p.X >= 0 && p.Y >= 0 &&
                      p.X + p.Width <= game.MapWidth[static_cast<size_t>(layer)] * 16.0 + 16 &&
                      p.Y + p.Height <= game.MapHeight[static_cast<size_t>(layer)] * 16.0 + 16;
        // The eye point is computed where the frame is drawn, from the player as moved.
        const double eyeX = (p.Directional == 1 && p.Facing != 1) ? p.X + p.Width - p.EyeOffsetX : p.X + p.EyeOffsetX;
        s.eyeAsDrawn = s.eyeAsDrawn && p.EyeX == eyeX && p.EyeY == p.Y + p.EyeOffsetY;
    }
    for (const auto& e : hp.audio.events) {
        if (e.op != "play" || e.slot >= 200) continue;
        const size_t slash = e.path.find_last_of("/\\");
        const std::string n = e.path.substr(slash + 1);
        s.sounds.push_back(n.substr(0, n.size() - 4));
    }
    EXPECT_EQ(game.GameState, Play);
    s.dump = game.StateDump();
    return s;
}

std::string Script() {
    return Lines(12, "-") + Lines(20, Keys({kRight})) + Lines(8, Keys({kRight, kX})) + Lines(22, Keys({kRight})) +
           Lines(2, Keys({kZ})) + Lines(20, Keys({kLeft})) + Lines(4, Keys({kLeft, kX})) + Lines(30, "-");
}

TEST(PlaySessionTest, PlayerRunsJumpsLandsAndStaysInsideTheMap) {
    const std::string script = Script();
    const Session s = RunSession(11, script, 118, false);
    ASSERT_EQ(s.frames.size(), 118u);
    EXPECT_TRUE(s.insideMap);
    EXPECT_TRUE(s.eyeAsDrawn);

    // Dropped in at the floor start and settled before running.
    EXPECT_EQ(s.frames[0].moveState, Falling);
    EXPECT_EQ(s.frames[11].moveState, Ground);
    // Running right: speeding up, moving right.
    double topSpeed = 0;
    for (int f = 12; f < 32; ++f) topSpeed = std::max(topSpeed, s.frames[static_cast<size_t>(f)].vx);
    EXPECT_GE(topSpeed, 2);
    EXPECT_GT(s.frames[31].x, s.frames[11].x);
    // The jump: rising while held, then falling, then a landing.
    int rose = -1, fell = -1, landed = -1;
    for (int f = 32; f < 118; ++f) {
        const Long m = s.frames[static_cast<size_t>(f)].moveState;
        if (rose < 0 && m == Rising) rose = f;
        if (rose >= 0 && fell < 0 && m == Falling) fell = f;
        if (fell >= 0 && landed < 0 && m == Ground) landed = f;
    }
    EXPECT_EQ(rose, 32);
    EXPECT_GT(fell, rose);
    EXPECT_GT(landed, fell);
    EXPECT_LT(s.frames[36].y, s.frames[31].y);
    EXPECT_EQ(s.frames[landed].y, s.frames[31].y);
    int jumps = 0, lands = 0;
    for (const std::string& n : s.sounds) {
        jumps += n == "jump";
        lands += n == "land";
    }
    EXPECT_EQ(jumps, 2);
    EXPECT_GE(lands, 3);
    // Running left afterwards, and at rest at the end.
    EXPECT_LT(s.frames[83].x, s.frames[63].x);
    EXPECT_EQ(s.frames[117].moveState, Ground);
    EXPECT_EQ(s.frames[117].vx, 0);
}

TEST(PlaySessionTest, OneSeedGivesTheSameRun) {
    const std::string script = Script();
    const Session a = RunSession(5, script, 118);
    const Session b = RunSession(5, script, 118);
    EXPECT_EQ(a.dump, b.dump);
    EXPECT_TRUE(a.frames == b.frames);
    EXPECT_EQ(a.sounds, b.sounds);
    // The dump does tell runs apart: another seed builds another floor.
    EXPECT_NE(RunSession(6, script, 118).dump, a.dump);
}

}  // namespace
}  // namespace vemi::testing
