// The switches from the main road through the headless driver: the escape
// switch and the escape switch EX used from the item menu end the run at
// home with the profile saved; the next-floor switch suspends the run, and
// a second start of the driver on the same folder resumes it from the
// title with the same player, on the floor the switch led to.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <unistd.h>

#include "data/item_codes.h"
#include "tests/shell/road_fixture.h"
#include "tests/support/game_fixture.h"
#include "tests/support/inventory.h"
#include "tests/support/run_program.h"

namespace vemi::testing {
namespace {

namespace fs = std::filesystem;

const std::string kDriver = std::string(VEMI_PROGRAM_DIR) + "/vemi-headless";

// The main road packing one more item: down to storage row 1 and Z, after
// the escape switch from row 0.
std::string MainRoadPackingRowOne() {
    std::string road = MainRoad();
    const size_t sortie = road.find("# C asks");
    road.insert(sortie, "40\n-\n90\n-\n");
    return road;
}

// A program folder with the built table files and sounds, kept for several
// runs of the driver.
class Folder {
public:
    explicit Folder(const std::string& name) : dir(MakeProgramFolder("vemi-switches", name)) {}
    ~Folder() { fs::remove_all(dir); }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    // A profile whose storage holds these items too, as if taken home
    // before: a run has made a player, as before every save the game makes.
    void Store(std::initializer_list<Long> codes) const {
        HeadlessPlatform platform(dir.string());
        Form1 game(platform.platform);
        game.Form_Load();
        game.CreatePlayer(1, 0);
        for (const Long code : codes) game.StoreItem(code, 0);
        ASSERT_TRUE(game.SaveProfile());
    }

    // One run of the driver; answers its exit status, and keeps the run as
    // a shell command line in command.
    int Run(const std::string& script, long frames) {
        const fs::path input = dir / "input.txt";
        const fs::path stateFile = dir / "state.txt";
        std::ofstream(input, std::ios::binary) << script;
        std::vector<std::string> argv = {kDriver, "--dir", dir.string(), "--seed", "11", "--window", "yes"};
        argv.insert(argv.end(),
                    {"--frames", std::to_string(frames), "--input", input.string(), "--state", stateFile.string()});
        const OutputFiles files{.out = {}, .err = dir / "stderr.txt"};
        const int status = RunProgram(argv, files);
        command = CommandLine(argv, files);
        state = ReadText(stateFile);
        errors = ReadText(files.err);
        return status;
    }

    bool Has(const std::string& line) const { return state.find(line + "\n") != std::string::npos; }

    // The profile as the next start-up loads it.
    std::unique_ptr<Form1> Saved() {
        hp = std::make_unique<HeadlessPlatform>(dir.string());
        auto game = std::make_unique<Form1>(hp->platform);
        EXPECT_TRUE(game->LoadProfile());
        return game;
    }

    fs::path dir;
    std::string command;
    std::string state;
    std::string errors;
    std::unique_ptr<HeadlessPlatform> hp;
};

// In play: C opens the pause menu, Z its item entry, Z the action menu on
// the item at the cursor, Z uses it.
const std::string kUseFirstItem = "67\n-\n90\n-\n90\n-\n90\n-\n";

TEST(SwitchesRoadTest, TheEscapeSwitchUsedFromTheItemMenuGoesHomeWithTheProfileSaved) {
    Folder road("escape");
    ASSERT_EQ(road.Run(MainRoad() + kUseFirstItem + "-\n-\n", 27), 0) << road.command;
    EXPECT_TRUE(road.Has("GameState 100")) << road.state;
    EXPECT_TRUE(road.Has("PlayerItemCount 0")) << road.state;
    EXPECT_TRUE(road.errors.empty()) << road.errors;
    auto saved = road.Saved();
    EXPECT_EQ(saved->Player.ItemCount, 0);
    EXPECT_EQ(saved->Resumable, 0);
    EXPECT_EQ(saved->Home.StorageCount, 1);
    EXPECT_EQ(saved->Home.StorageCodes[0], ItemCode::EscapeSwitch);
}

TEST(SwitchesRoadTest, TheEscapeSwitchExUsedFromTheItemMenuTakesTheRestHome) {
    Folder road("escape-ex");
    road.Store({ItemCode::EscapeSwitchEx, 5});
    // Two more items seen are points to spend: the bonus-point screen comes
    // first, Z and "はい" there lead to the loadout. The storage is sorted:
    // row 1 holds the medicine 5, row 2 the switch EX. Packed: the escape
    // switch, row 1, then row 1 again (the switch EX moved up).
    std::string script = MainRoadPackingRowOne();
    script.insert(script.find("# A new profile"), "-\n90\n-\n90\n-\n");
    script.insert(script.find("# C asks"), "90\n-\n");
    // The switch EX is the third item: down twice in the item list.
    const std::string use = "67\n-\n90\n-\n40\n-\n40\n-\n90\n-\n90\n-\n-\n-\n";
    ASSERT_EQ(road.Run(script + use, 60), 0) << road.command;
    EXPECT_TRUE(road.Has("GameState 100")) << road.state;
    EXPECT_TRUE(road.Has("PlayerItemCount 0")) << road.state;
    EXPECT_TRUE(road.errors.empty()) << road.errors;
    auto saved = road.Saved();
    EXPECT_EQ(saved->Player.ItemCount, 0);
    // The escape switch stays the storage's head; the medicine came back.
    ASSERT_EQ(saved->Home.StorageCount, 2);
    EXPECT_EQ(saved->Home.StorageCodes[0], ItemCode::EscapeSwitch);
    EXPECT_EQ(saved->Home.StorageCodes[1], 5);
    EXPECT_EQ(saved->Home.Screen, 0);
}

TEST(SwitchesRoadTest, ASuspendedRunResumesFromTheTitleWithTheSamePlayer) {
    Folder road("suspend");
    road.Store({ItemCode::NextFloorSwitch});
    // The next-floor switch is the second item; in its question up to
    // "はい" and Z: the run is saved for resume and the program ends.
    const std::string suspend = "67\n-\n90\n-\n40\n-\n90\n-\n90\n-\n38\n-\n90\n";
    ASSERT_EQ(road.Run(MainRoadPackingRowOne() + suspend + "-\n", 200), 0) << road.command;
    EXPECT_TRUE(road.errors.empty()) << road.errors;
    EXPECT_TRUE(road.Has("FloorNo 1")) << road.state;
    EXPECT_TRUE(road.Has("PlayerItemCount 1")) << road.state;
    std::unique_ptr<Form1> suspended = road.Saved();
    EXPECT_EQ(suspended->Resumable, 1);
    EXPECT_EQ(suspended->FloorNo, 1);
    const Creature player = suspended->Player;
    EXPECT_EQ(player.ItemCount, 1);
    EXPECT_EQ(player.Items[0], ItemCode::EscapeSwitch);
    EXPECT_EQ(player.Items[1], 0);

    // Started again on the same folder: Enter leaves the key configuration,
    // the title offers "再開" first, and Z resumes the run in the pause
    // menu on the floor the switch led to.
    ASSERT_EQ(road.Run("-\n-\n-\nkey 13\n-\n-\n-\n-\n90\n-\n-\n", 7), 0) << road.command;
    EXPECT_TRUE(road.Has("GameState 21")) << road.state;
    EXPECT_TRUE(road.Has("FloorNo 2")) << road.state;
    EXPECT_TRUE(road.Has("PlayerItemCount 1")) << road.state;
    EXPECT_TRUE(road.Has("PlayerHp " + std::to_string(player.Hp))) << road.state;
    EXPECT_TRUE(road.Has("PlayerLevel " + std::to_string(player.Level))) << road.state;
    auto resumed = road.Saved();
    EXPECT_EQ(resumed->Resumable, 0);
    EXPECT_EQ(resumed->Player.SpeciesId, player.SpeciesId);
    EXPECT_EQ(resumed->Player.Items, player.Items);
    EXPECT_EQ(resumed->Player.HpMax, player.HpMax);
}

// What the play log says of a suspend that could not be saved.
constexpr const char* kNotSuspended = "セーブできなかったため、中断できませんでした";

// In the game's own loop, through the real menus: the suspend's save fails
// (a folder stands where the profile's temporary copy would go). The switch
// stays in its slot, the item list stays open, one message says so and the
// profile on disk is the one saved before. A second try, the folder
// writable again, suspends the run without the switch.
TEST(SwitchesRoadTest, ASuspendThatCannotBeSavedLeavesTheSwitchInItsSlot) {
    Folder road("suspend-fails");
    road.Store({ItemCode::NextFloorSwitch});
    HeadlessPlatform hp(road.dir.string());
    hp.system.seed = 11;
    hp.display.answer = true;
    const std::string suspend = "67\n-\n90\n-\n40\n-\n90\n-\n90\n-\n38\n-\n90\n-\n";
    hp.input.script = ScriptedInput::Parse(MainRoadPackingRowOne() + suspend);
    Form1 game(hp.platform);
    game.Form_Load();
    for (int frame = 0; frame < 100 && game.GameState != Play; ++frame) game.RunTurn();
    ASSERT_EQ(game.GameState, Play);
    const Creature before = game.Player;
    ASSERT_EQ(before.ItemCount, 2);
    ASSERT_EQ(before.Items[1], ItemCode::NextFloorSwitch);
    const std::string wav = ReadText(road.dir / "sound" / "stageBgm.wav");
    const std::string marker = ReadText(road.dir / "save.dat");
    hp.display.messages.clear();

    fs::create_directory(road.dir / "sound" / "stageBgm.wav.tmp");
    EXPECT_NO_THROW({
        while (hp.input.position < hp.input.script.size()) game.RunTurn();
    });
    fs::remove(road.dir / "sound" / "stageBgm.wav.tmp");
    const Creature& p = game.Player;
    EXPECT_EQ(game.GameState, ItemList);
    EXPECT_EQ(game.FloorNo, 1);
    EXPECT_EQ(game.Resumable, 0);
    EXPECT_EQ(p.ItemCount, 2);
    ExpectSameInventory(p, before);
    EXPECT_EQ(p.ItemCursor, 1);
    ASSERT_EQ(hp.display.messages.size(), 1u);
    EXPECT_EQ(hp.display.messages[0].substr(0, hp.display.messages[0].find('\n')),
              "セーブできなかったため、中断できませんでした。冒険はこのまま続きます。");
    EXPECT_EQ(ReadText(road.dir / "sound" / "stageBgm.wav"), wav);
    EXPECT_EQ(ReadText(road.dir / "save.dat"), marker);
    // The log tells what happened, not that a switch still carried was used.
    const std::vector<std::string> failed = LogMessages(game.LogBuffer);
    ASSERT_FALSE(failed.empty());
    EXPECT_EQ(failed.back(), kNotSuspended);
    for (const std::string& line : failed) EXPECT_FALSE(line.ends_with("を使った")) << line;

    // Back to play until the use's cooldown is over, then the same suspend.
    std::string again = "88\n-\n88\n-\n";
    for (int frame = 0; frame < 100; ++frame) again += "-\n";
    hp.input.script = ScriptedInput::Parse(again + suspend);
    hp.input.position = 0;
    EXPECT_THROW(
        {
            while (hp.input.position < hp.input.script.size()) game.RunTurn();
        },
        ShutdownSignal);
    EXPECT_EQ(hp.display.messages.size(), 1u);
    std::unique_ptr<Form1> suspended = road.Saved();
    EXPECT_EQ(suspended->Resumable, 1);
    EXPECT_EQ(suspended->FloorNo, 1);
    EXPECT_EQ(suspended->Player.ItemCount, 1);
    EXPECT_EQ(suspended->Player.Items[0], ItemCode::EscapeSwitch);
    EXPECT_EQ(suspended->Player.Items[1], 0);
    // The run's log: the failed try, then the one use of the switch.
    const std::vector<std::string> log = LogMessages(ReadText(road.dir / game.LogFileName));
    std::vector<std::string> told;
    for (const std::string& line : log) {
        if (line == kNotSuspended || line.ends_with("を使った")) told.push_back(line);
    }
    EXPECT_EQ(told, (std::vector<std::string>{kNotSuspended, "次の階層に進めるスイッチを使った"}));
}

}  // namespace
}  // namespace vemi::testing
