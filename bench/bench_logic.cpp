// The play frame's logic without its drawing, at full pools, and start-up
// to the title; both against the full-screen copy (see bench_helpers.h).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "bench/bench_helpers.h"
#include "platform/headless_platform.h"
#include "shell/form1.h"
#include "shots/shot_kinds.h"
#include "tests/support/lcg.h"

namespace {

using vemi::Long;
using vemi::bench::CountLive;
using vemi::bench::MeasureEach;

// Sounds cost the machine, not the game: they are accepted and dropped, and
// their names are not looked up on disk.
class SilentAudio : public vemi::IAudio {
public:
    bool PlayWave(int, const std::string&, bool) override { return true; }
    void Stop(int) override {}
};

class SoundBlindFiles : public vemi::DiskFiles {
public:
    using DiskFiles::DiskFiles;
    std::string Resolve(const std::string& name) override {
        return name.rfind("sound\\", 0) == 0 ? name : DiskFiles::Resolve(name);
    }
};

struct Cell {
    Long x;
    Long y;
};

// What one logic frame can change, copied back before every timed frame.
// Whether the copy is complete is checked against the whole state's hash.
struct PlaySnapshot {
    explicit PlaySnapshot(const vemi::Form1& g)
        : randomIndex(g.RandomIndex),
          soundRing(g.SoundRing),
          lastSound(g.LastSoundName),
          bgm(g.CurrentBgm),
          gameState(g.GameState),
          log(g.LogBuffer),
          map(g.Map),
          edges(g.EdgeGrid),
          cameraX(g.CameraX),
          cameraY(g.CameraY),
          cameraTargetX(g.CameraTargetX),
          cameraTargetY(g.CameraTargetY),
          segments(g.Segments),
          segmentFirst(g.SegmentFirst),
          segmentLast(g.SegmentLast),
          segmentsDropped(g.SegmentsDropped),
          explored(g.ExploredMask),
          player(g.Player),
          monsters(g.Monsters),
          monsterFirst(g.MonsterFirst),
          monsterLast(g.MonsterLast),
          playerShots(g.PlayerShots),
          hostileShots(g.HostileShots),
          playerShotFirst(g.PlayerShotFirst),
          playerShotLast(g.PlayerShotLast),
          hostileShotFirst(g.HostileShotFirst),
          hostileShotLast(g.HostileShotLast),
          floorItems(g.FloorItems),
          floorItemFirst(g.FloorItemFirst),
          floorItemLast(g.FloorItemLast),
          equipEffects(g.EquipEffects),
          popups(g.Popups),
          popupFirst(g.PopupFirst),
          popupLast(g.PopupLast),
          monsterFlags(g.MonsterFlags),
          itemSeen(g.ItemSeen),
          encyclopediaUpdated(g.EncyclopediaUpdated) {}

    void RestoreInto(vemi::Form1& g) const {
        g.RandomIndex = randomIndex;
        g.SoundRing = soundRing;
        g.LastSoundName = lastSound;
        g.CurrentBgm = bgm;
        g.GameState = gameState;
        g.LogBuffer = log;
        g.Map = map;
        g.EdgeGrid = edges;
        g.CameraX = cameraX;
        g.CameraY = cameraY;
        g.CameraTargetX = cameraTargetX;
        g.CameraTargetY = cameraTargetY;
        g.Segments = segments;
        g.SegmentFirst = segmentFirst;
        g.SegmentLast = segmentLast;
        g.SegmentsDropped = segmentsDropped;
        g.ExploredMask = explored;
        g.Player = player;
        g.Monsters = monsters;
        g.MonsterFirst = monsterFirst;
        g.MonsterLast = monsterLast;
        g.PlayerShots = playerShots;
        g.HostileShots = hostileShots;
        g.PlayerShotFirst = playerShotFirst;
        g.PlayerShotLast = playerShotLast;
        g.HostileShotFirst = hostileShotFirst;
        g.HostileShotLast = hostileShotLast;
        g.FloorItems = floorItems;
        g.FloorItemFirst = floorItemFirst;
        g.FloorItemLast = floorItemLast;
        g.EquipEffects = equipEffects;
        g.Popups = popups;
        g.PopupFirst = popupFirst;
        g.PopupLast = popupLast;
        g.MonsterFlags = monsterFlags;
        g.ItemSeen = itemSeen;
        g.EncyclopediaUpdated = encyclopediaUpdated;
    }

    Long randomIndex;
    Long soundRing;
    std::string lastSound;
    Long bgm;
    Long gameState;
    decltype(vemi::Form1::LogBuffer) log;
    vemi::MapGrid map;
    vemi::EdgeFlags edges;
    double cameraX, cameraY, cameraTargetX, cameraTargetY;
    std::vector<vemi::Segment> segments;
    Long segmentFirst, segmentLast, segmentsDropped;
    vemi::Surface explored;
    vemi::Creature player;
    std::vector<vemi::Creature> monsters;
    Long monsterFirst, monsterLast;
    std::vector<vemi::Shot> playerShots, hostileShots;
    Long playerShotFirst, playerShotLast, hostileShotFirst, hostileShotLast;
    std::vector<vemi::FloorItem> floorItems;
    Long floorItemFirst, floorItemLast;
    decltype(vemi::Form1::EquipEffects) equipEffects;
    decltype(vemi::Form1::Popups) popups;
    Long popupFirst, popupLast;
    decltype(vemi::Form1::MonsterFlags) monsterFlags;
    decltype(vemi::Form1::ItemSeen) itemSeen;
    decltype(vemi::Form1::EncyclopediaUpdated) encyclopediaUpdated;
};

// Open cells with rock below: within a view's reach of the player, or all
// over the floor.
std::vector<Cell> StandingCells(const vemi::Form1& g, bool nearPlayer) {
    std::vector<Cell> cells;
    const Long px = static_cast<Long>(g.Player.X) / g.CellSize;
    const Long py = static_cast<Long>(g.Player.Y) / g.CellSize;
    const Long x0 = nearPlayer ? px - 38 : 0, x1 = nearPlayer ? px + 38 : g.MapWidth[0];
    const Long y0 = nearPlayer ? py - 28 : 0, y1 = nearPlayer ? py + 28 : g.MapHeight[0];
    for (Long x = x0; x <= x1; ++x)
        for (Long y = y0; y <= y1; ++y)
            if (g.Map.Get(0, x, y) == vemi::MapTile::Open && g.Map.Get(0, x, y + 1) == vemi::MapTile::Wall)
                cells.push_back({x, y});
    return cells;
}

// Floor 30 as a run builds it, from the build's table files; then every pool
// is filled: 200 monsters of every species, the hostile pool from the
// monsters' own attacks, the player pool from every attack kind fired from
// cells round the player, and 1000 floor items resting, some thrown. The
// monsters and the items stand round the player (inView) or all over the
// floor. A few frames are played and the pools filled again, so that the
// snapshot is mid-fight. False, with the benchmark stopped with an error,
// when the table files do not load.
bool FillCrowdedPlay(vemi::Form1& game, bool inView, benchmark::State& state) {
    if (!vemi::bench::LoadBuiltTables(game, state)) return false;
    game.CreatePlayer(1, 30);
    game.FloorNo = 29;
    game.GenerateNextFloor();
    game.PlacePlayerAtFloorStart();
    game.UpdateSegmentRange();
    game.UpdateSegmentVisibility();
    game.GameState = vemi::Play;
    // Only the logic: with fast-forward on, frames whose counter is not a
    // multiple of 5 are not drawn, and the counter moves in the main loop only.
    game.FastForward = 1;
    game.FrameCounter = 1;
    for (int i = 0; i < 10; ++i) game.RunPlayFrame();
    // Sturdy enough to stand a few frames among it all.
    game.Player.HpMax = 30000;
    game.Player.Hp = 30000;

    // The sequence's start is arbitrary but fixed: the scene depends on it.
    auto lcg = vemi::testing::Lcg::FromState(20240601);
    const std::vector<Cell> near = StandingCells(game, true);
    const std::vector<Cell> spread = inView ? near : StandingCells(game, false);
    std::vector<Long> itemCodes;
    for (size_t c = 1; c < game.ItemTexts.size(); ++c)
        if (!game.ItemTexts[c].Name.empty()) itemCodes.push_back(static_cast<Long>(c));

    auto fill = [&] {
        for (Long species = 1; species <= 64; ++species) {
            for (int k = 0; k < 4; ++k) {
                const Cell c = spread[lcg.Next(static_cast<uint32_t>(spread.size()))];
                game.SpawnMonster(c.x, c.y - 1, 1 + (species * 7 + k) % 64, 30);
            }
        }
        game.UpdateMonsterRange();
        for (int round = 0; round < 40; ++round) {
            for (size_t i = 0; i < game.Monsters.size(); ++i) {
                vemi::Creature& m = game.Monsters[i];
                if (m.Alive <= 0) continue;
                m.Sp = static_cast<vemi::Single>(m.SpMax);
                m.GazeAngle = static_cast<Long>(lcg.Next(360));
                game.PerformAttack(1, static_cast<Long>(i));
            }
        }
        const vemi::Creature player = game.Player;
        for (int round = 0; round < 60; ++round) {
            for (Long kind : {1,  2,  3,  4,  5,  6,   7,   8,   9,   10,  11,  12,  13,  14,  15,  16,  17,  18,
                              19, 20, 21, 22, 23, 24,  25,  26,  27,  28,  29,  30,  31,  32,  33,  34,  35,  36,
                              37, 38, 39, 40, 41, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 212, 213, 214}) {
                const Cell c = near[lcg.Next(static_cast<uint32_t>(near.size()))];
                game.Player.X = static_cast<double>(c.x) * game.CellSize;
                game.Player.Y = static_cast<double>(c.y) * game.CellSize;
                game.Player.SpecialKind = kind;
                game.Player.Sp = static_cast<vemi::Single>(game.Player.SpMax);
                game.Player.GazeAngle = static_cast<Long>(lcg.Next(360));
                game.PerformAttack(0, 0);
            }
        }
        game.Player = player;
        // What the attacks left free: spores and bolts.
        for (int i = 0; i < vemi::kShotPoolSize; ++i) {
            const Cell c = near[lcg.Next(static_cast<uint32_t>(near.size()))];
            const bool hostile = i % 2 == 0;
            game.SpawnShot({.side = hostile ? vemi::SideHostile : vemi::SidePlayer,
                            .centreX = static_cast<double>(c.x) * game.CellSize + 8,
                            .centreY = static_cast<double>(c.y) * game.CellSize,
                            .behaviour = hostile ? vemi::kShotSpore : vemi::kShotBolt,
                            .size = 16,
                            .heading = static_cast<double>(lcg.Next(360)),
                            .damage = 10,
                            .speed = 4,
                            .maxSpeed = 8,
                            .accel = 0.5f,
                            .life = 300,
                            .lastFrame = 3,
                            .hitHalf = 6,
                            .kind = 1});
        }
        for (int i = 0; i < vemi::kFloorItemPoolSize; ++i) {
            const Cell c = spread[lcg.Next(static_cast<uint32_t>(spread.size()))];
            const Long code = itemCodes[lcg.Next(static_cast<uint32_t>(itemCodes.size()))];
            const bool thrown = i % 10 == 0;
            game.SpawnFloorItem(static_cast<double>(c.x) * game.CellSize, static_cast<double>(c.y) * game.CellSize,
                                code, static_cast<Long>(lcg.Next(10)), thrown ? 6.0f : 0.0f, thrown ? -4.0f : 0.0f,
                                thrown ? vemi::ItemFlying : vemi::ItemResting, 1,
                                game.ItemTexts[static_cast<size_t>(code)].Name);
        }
        game.UpdateMonsterRange();
        game.UpdatePlayerShotRange();
        game.UpdateHostileShotRange();
        game.UpdateFloorItemRange();
    };
    fill();
    for (int i = 0; i < 3; ++i) game.RunPlayFrame();
    fill();
    // Mid-fight, every hostile shot has waited out the frame it was made in
    // (as the hostile walk leaves the shots made during it), so it moves.
    for (vemi::Shot& s : game.HostileShots)
        if (s.State == vemi::ShotNew) s.State = vemi::ShotActive;
    return true;
}

// What one frame did to the snapshot's shots and live monsters: moved their
// corner, or (shots only) spent them where they stood, erased or burnt.
struct FrameMoves {
    double shots = 0;
    double shotsSpent = 0;
    double monsters = 0;
};

FrameMoves CountMoves(const PlaySnapshot& start, const vemi::Form1& after) {
    FrameMoves moves;
    auto moved = [](const auto& was, const auto& now) { return was.X != now.X || was.Y != now.Y; };
    auto count = [&](const std::vector<vemi::Shot>& was, const std::vector<vemi::Shot>& now) {
        for (size_t i = 0; i < was.size() && i < now.size(); ++i) {
            if (was[i].State <= 0) continue;
            if (moved(was[i], now[i])) {
                ++moves.shots;
            } else if (now[i].State == vemi::ShotFree) {
                ++moves.shotsSpent;
            }
        }
    };
    count(start.playerShots, after.PlayerShots);
    count(start.hostileShots, after.HostileShots);
    for (size_t i = 0; i < start.monsters.size() && i < after.Monsters.size(); ++i) {
        if (start.monsters[i].Alive > 0 && moved(start.monsters[i], after.Monsters[i])) ++moves.monsters;
    }
    return moves;
}

// One play frame's logic at full pools: the player, the monsters, both shot
// walks, the popups, the floor items and the sight segments; nothing drawn.
// Each timed frame starts from the same snapshot, copied back untimed.
// Arg 1: the monsters and the floor items crowd round the player; arg 0:
// they are spread over the floor (the shots fly round the player in both).
// Besides the pools' counts it reports what the timed frame did, counted
// from the state before and after it: shots_moved, shots_spent (freed where
// they stood) and monsters_moved; it fails when the pools are not full or
// fewer than 95% of the shots moved or were spent.
void BM_PlayLogicCrowded(benchmark::State& state) {
    vemi::HeadlessPlatform hp;
    SilentAudio silent;
    SoundBlindFiles files(hp.dir);
    vemi::Platform platform{hp.clock, hp.input, hp.display, silent, files, hp.system, hp.text};
    vemi::Form1 game(platform);
    if (!FillCrowdedPlay(game, state.range(0) != 0, state)) return;
    const PlaySnapshot start(game);
    state.counters["monsters"] = static_cast<double>(
        CountLive(game.Monsters, [](const vemi::Creature& m) { return m.Alive > 0; }));
    state.counters["player_shots"] = static_cast<double>(
        CountLive(game.PlayerShots, [](const vemi::Shot& s) { return s.State > 0; }));
    state.counters["hostile_shots"] = static_cast<double>(
        CountLive(game.HostileShots, [](const vemi::Shot& s) { return s.State > 0; }));
    state.counters["floor_items"] = static_cast<double>(
        CountLive(game.FloorItems, [](const vemi::FloorItem& f) { return f.State > 0; }));

    // The copy back must leave nothing of the frame behind. Every timed frame
    // plays from the same state, so this frame does what each of them does.
    const uint64_t before = game.StateHash();
    game.RunPlayFrame();
    const uint64_t after = game.StateHash();
    const FrameMoves moves = CountMoves(start, game);
    start.RestoreInto(game);
    if (game.StateHash() != before || after == before) {
        state.SkipWithError("the snapshot does not restore the whole state a frame changes");
        return;
    }
    state.counters["shots_moved"] = moves.shots;
    state.counters["shots_spent"] = moves.shotsSpent;
    state.counters["monsters_moved"] = moves.monsters;
    // The scene its name claims: full pools, 200 monsters, and shots that
    // fly (a few kinds stand still by nature: turrets, melee boxes, webs).
    const double shots = state.counters["player_shots"] + state.counters["hostile_shots"];
    if (state.counters["monsters"] < 200 || shots < 2 * vemi::kShotPoolSize ||
        state.counters["floor_items"] < vemi::kFloorItemPoolSize) {
        state.SkipWithError("the pools are not full");
        return;
    }
    if (moves.shots + moves.shotsSpent < 0.95 * shots) {
        state.SkipWithError("fewer than 95% of the shots moved or were spent in the frame");
        return;
    }
    MeasureEach(
        state,
        [&] {
            game.RunPlayFrame();
            benchmark::DoNotOptimize(game.RandomIndex);
        },
        [&] { start.RestoreInto(game); });
}
BENCHMARK(BM_PlayLogicCrowded)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Start-up to the title, as the headless driver runs it: the platform (the
// fonts), the game object, the start-up procedure with the window question
// answered, the key-configuration frame left with Enter and the first title
// frame. The program folder holds the table files, the stage music and a
// profile, made once before the timing.
void BM_StartupToTitle(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path programDir = fs::read_symlink("/proc/self/exe").parent_path();
    const fs::path dir = fs::temp_directory_path() / ("vemi-bench-startup-" + std::to_string(getpid()));
    fs::create_directories(dir / "sound");
    for (const char* name : {"itable.dat", "etable.dat"})
        fs::copy_file(programDir / name, dir / name, fs::copy_options::overwrite_existing);
    fs::copy_file(programDir / "sound" / "stageBgm.wav", dir / "sound" / "stageBgm.wav",
                  fs::copy_options::overwrite_existing);
    bool ok = true;
    auto startUp = [&] {
        vemi::HeadlessPlatform hp(dir.string());
        hp.input.script = vemi::ScriptedInput::Parse("-\nkey 13\n-\n");
        vemi::Form1 game(hp.platform);
        bool windowed = true;
        game.Form_Load(&windowed);
        game.RunTurn();
        game.RunTurn();
        ok = ok && game.GameState == vemi::Title && hp.display.presents > 0;
        benchmark::DoNotOptimize(game.RandomIndex);
    };
    startUp();  // writes the profile and the key file
    MeasureEach(state, startUp);
    if (!ok) state.SkipWithError("start-up did not reach the title");
    fs::remove_all(dir);
}
BENCHMARK(BM_StartupToTitle)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
