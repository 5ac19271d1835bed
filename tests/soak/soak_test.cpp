// The soak and its parts: the record check catches each kind of broken
// record, the random pad never quits the program and presses every key,
// and a short soak (VEMI_SOAK_FRAMES, VEMI_SOAK_SEED for a longer one) runs
// the whole game under random input with every frame's records intact.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/soak/soak_driver.h"
#include "tests/support/game_fixture.h"

namespace vemi::soak {
namespace {

long EnvLong(const char* name, long fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

// A game in play on floor 3 after some frames of running about.
struct GameInPlay {
    GameInPlay() {
        vemi::testing::WriteSmallTables(hp.dir);
        game.Form_Load();
        game.StartFixtureRun(1, 3);
        hp.input.script = ScriptedInput::Parse("-\n-\n39 88\n39 90\n39\n39 88\n");
        for (int f = 0; f < 6; ++f) game.RunTurn();
    }
    HeadlessPlatform hp;
    Form1 game{hp.platform};
};

TEST(RecordCheckTest, AGameInPlayPassesAndEachKindOfBrokenRecordIsNamed) {
    {
        GameInPlay fresh;
        ASSERT_EQ(fresh.game.GameState, Play);
        ASSERT_EQ(CheckRecords(fresh.game), "");
    }
    const struct {
        const char* named;
        std::function<void(Form1&)> breakIt;
    } cases[] = {
        {"player Hp", [](Form1& g) { g.Player.Hp = g.Player.HpMax + 1; }},
        {"player Hp", [](Form1& g) { g.Player.Hp = -1; }},
        {"player Sp", [](Form1& g) { g.Player.Sp = static_cast<Single>(g.Player.SpMax) + 0.5f; }},
        {"player item count", [](Form1& g) { g.Player.ItemCount = g.Player.ItemCapacity + 1; }},
        {"player item capacity", [](Form1& g) { g.Player.ItemCapacity = 101; }},
        {"player worn slot", [](Form1& g) { g.Player.EquippedSlot[1] = 100; }},
        {"ailment 3 level", [](Form1& g) { g.Player.Status.Level[3] = 10; }},
        {"outside the map", [](Form1& g) { g.Player.X = -1; }},
        {"outside the map", [](Form1& g) { g.Player.Y = g.MapHeight[0] * 16.0 + 16; }},
        {"not finite", [](Form1& g) { g.Player.VX = std::nan(""); }},
        {"MonsterLast", [](Form1& g) { g.MonsterLast = 200; }},
        {"PlayerShotFirst", [](Form1& g) { g.PlayerShotFirst = -1; }},
        {"FloorItemLast", [](Form1& g) { g.FloorItemLast = kFloorItemPoolSize; }},
        {"PopupFirst", [](Form1& g) { g.PopupFirst = kPopupPoolSize; }},
        {"RandomIndex", [](Form1& g) { g.RandomIndex = 100000; }},
        {"storage count", [](Form1& g) { g.Home.StorageCount = 1000; }},
        {"storage entry 0 code", [](Form1& g) { g.Home.StorageCodes[0] = 0; }},
        {"inventory slot 0 code",
         [](Form1& g) {
             g.Player.ItemCount = 1;
             g.Player.Items[0] = 999;
         }},
        {"GameState", [](Form1& g) { g.GameState = 5; }},
        {"floor item",
         [](Form1& g) {
             FloorItem& f = g.FloorItems[7];
             f.State = ItemResting;
             f.Code = 1;
             f.X = -50;
         }},
        {"hostile shot 3 position",
         [](Form1& g) {
             g.HostileShots[3].State = ShotActive;
             g.HostileShots[3].Y = std::numeric_limits<double>::infinity();
         }},
        {"monster slot 199 (species ",
         [](Form1& g) {
             g.Monsters[199] = g.Monsters[static_cast<size_t>(g.MonsterFirst)];
             g.MonsterLast = 198;
         }},
        {"in use outside the walk 1..1",
         [](Form1& g) {
             g.Popups[0].Mode = PopupHalfWidth;
             g.PopupFirst = 1;
             g.PopupLast = 1;
         }},
    };
    for (const auto& c : cases) {
        GameInPlay fresh;
        c.breakIt(fresh.game);
        const std::string found = CheckRecords(fresh.game);
        EXPECT_NE(found.find(c.named), std::string::npos) << "expected \"" << c.named << "\", got \"" << found << "\"";
    }
    // A live monster is checked as the player is; a free slot is not.
    GameInPlay fresh;
    std::vector<Creature>& monsters = fresh.game.Monsters;
    size_t live = 0;
    while (live < monsters.size() && monsters[live].Alive <= 0) ++live;
    ASSERT_LT(live, monsters.size());
    monsters[live].Hp = monsters[live].HpMax + 5;
    EXPECT_NE(CheckRecords(fresh.game).find("monster " + std::to_string(live) + " Hp"), std::string::npos);
    monsters[live].Alive = 0;
    EXPECT_EQ(CheckRecords(fresh.game), "");
}

TEST(RandomPadTest, FollowsItsSeedPressesEveryKeyAndNeverAsksToQuit) {
    RandomPad a(5), b(5);
    std::set<int> pressed;
    std::set<int> events;
    bool idle = false;
    for (int i = 0; i < 20000; ++i) {
        a.SamplePad();
        b.SamplePad();
        bool any = false;
        for (int key : RandomPad::kKeys) {
            ASSERT_EQ(a.KeyHeld(key), b.KeyHeld(key));
            if (a.KeyHeld(key)) pressed.insert(key);
            any = any || a.KeyHeld(key);
        }
        idle = idle || !any;
        EXPECT_FALSE(a.KeyHeld(27));
        std::vector<int> keysA, keysB;
        bool closeA = true, closeB = true;
        a.PumpEvents(keysA, closeA);
        b.PumpEvents(keysB, closeB);
        ASSERT_EQ(keysA, keysB);
        EXPECT_FALSE(closeA);
        events.insert(keysA.begin(), keysA.end());
    }
    EXPECT_EQ(pressed.size(), 9u);
    EXPECT_TRUE(idle);
    EXPECT_EQ(events, (std::set<int>{9, 13, 32, 90}));
}

TEST(RandomPadTest, AFrameThatNeverStopsReadingThePadIsStopped) {
    RandomPad pad(1);
    pad.readLimit = 50;
    for (int i = 0; i < 50; ++i) pad.SamplePad();
    EXPECT_THROW(pad.SamplePad(), PadReadLimit);
}

// The short soak CI runs; a long one is the same test with more frames:
//   VEMI_SOAK_FRAMES=250000 VEMI_SOAK_SEED=7 build-asan/vemi_tests_soak --gtest_filter='Soak.*'
TEST(Soak, RandomInputAcrossRunsAndFloorsKeepsEveryRecordIntact) {
    SoakOptions options;
    options.seed = static_cast<uint64_t>(EnvLong("VEMI_SOAK_SEED", 1));
    options.frames = EnvLong("VEMI_SOAK_FRAMES", 16000);
    options.progressEvery = EnvLong("VEMI_SOAK_PROGRESS", options.frames >= 100000 ? 20000 : 0);
    const SoakResult r = RunSoak(options);
    std::printf(
        "soak: seed %llu: %ld frames (%ld pad reads), %ld runs (%ld in a fixture), %zu floors (deepest %d), "
        "%zu species; %ld deaths, %ld homecomings; runs ended by the program %ld, a dead player %ld, a "
        "screen not left %ld\n",
        static_cast<unsigned long long>(options.seed), r.frames, r.padReads, r.runs, r.fixtureRuns,
        r.floorsPlayed.size(), static_cast<int>(r.deepestFloor), r.speciesPlayed.size(), r.deaths, r.homecomings,
        r.quits, r.deadEnds, r.stuckEnds);
    for (const auto& [state, frames] : r.framesPerState) std::printf("soak:   state %d: %ld frames\n", state, frames);
    EXPECT_EQ(r.breach, "");
    EXPECT_EQ(r.frames, options.frames);
    EXPECT_GE(r.runs, 2);
    EXPECT_GE(r.floorsPlayed.size(), 2u);
    EXPECT_GT(r.framesPerState.count(Play), 0u);
}

// The pair walks and the shots' loops that skip what their bins rule out,
// and the free-slot searches that start from the watch's bounds, must leave
// the state the plain walks and searches leave: the same soak played twice,
// once with the plain ones, gives the same state hash before every frame. CI plays a
// short stretch; VEMI_LOCKSTEP_FRAMES (and VEMI_SOAK_SEED) a longer one.
TEST(SoakLockstep, BinnedPairWalksLeaveThePlainWalksStateEveryFrame) {
    SoakOptions options;
    options.seed = static_cast<uint64_t>(EnvLong("VEMI_SOAK_SEED", 1));
    options.frames = EnvLong("VEMI_LOCKSTEP_FRAMES", 1500);
    std::vector<uint64_t> binned;
    std::vector<uint64_t> plain;
    options.beforeTurn = [&](Form1& game, long, long) { binned.push_back(game.StateHash()); };
    const SoakResult a = RunSoak(options);
    options.beforeTurn = [&](Form1& game, long, long) {
        game.PlainPairWalks = true;
        plain.push_back(game.StateHash());
    };
    const SoakResult b = RunSoak(options);
    EXPECT_EQ(a.breach, "");
    EXPECT_EQ(b.breach, "");
    // The first turn that differs; runs of other lengths differ before they end.
    for (size_t i = 0; i < std::min(binned.size(), plain.size()); ++i) ASSERT_EQ(binned[i], plain[i]) << "turn " << i;
    EXPECT_EQ(binned.size(), plain.size());
    EXPECT_GT(a.framesPerState.count(Play), 0u);
}

}  // namespace
}  // namespace vemi::soak
