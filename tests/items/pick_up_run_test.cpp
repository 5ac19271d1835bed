// The main road on the headless backend with the built tables: start-up,
// title, home, sortie and play on floor 1, then the player walks right onto
// an item lying on the floor and takes it.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/game_fixture.h"

namespace vemi::testing {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool HasLine(const std::string& dump, const std::string& start) {
    std::istringstream in(dump);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(start, 0) == 0) return true;
    }
    return false;
}

TEST(PickUpRunTest, ThePlayerWalksOntoAFloorItemAndTakesIt) {
    HeadlessPlatform hp;
    fs::copy_file(std::string(VEMI_PROGRAM_DIR) + "/itable.dat", fs::path(hp.dir) / "itable.dat");
    fs::copy_file(std::string(VEMI_PROGRAM_DIR) + "/etable.dat", fs::path(hp.dir) / "etable.dat");
    fs::copy(std::string(VEMI_PROGRAM_DIR) + "/sound", fs::path(hp.dir) / "sound", fs::copy_options::recursive);
    // On this seed's first floor an item lies a few steps right of the start.
    hp.system.seed = 4;
    hp.display.answer = true;
    std::string script = ReadText(std::string(VEMI_SOURCE_DIR) + "/tests/scripts/main_road.txt");
    for (int i = 0; i < 80; ++i) script += "39\n";
    hp.input.script = ScriptedInput::Parse(script);
    Form1 game(hp.platform);
    game.Form_Load();

    const Creature& p = game.Player;
    for (int turn = 0; turn < 40 && game.GameState != Play; ++turn) game.RunTurn();
    ASSERT_EQ(game.GameState, Play);
    ASSERT_EQ(p.ItemCount, 1);  // the escape switch packed on the way

    bool taken = false;
    for (int turn = 0; turn < 80 && !taken; ++turn) {
        const std::vector<FloorItem> before = game.FloorItems;
        const std::string dumpBefore = game.StateDump();
        game.RunTurn();
        if (p.ItemCount == 1) continue;
        taken = true;
        ASSERT_EQ(p.ItemCount, 2);
        const Long code = p.Items[1];

        // Exactly one item left the floor: the one now carried.
        std::vector<size_t> gone;
        for (size_t k = 0; k < before.size(); ++k) {
            if (before[k].State > 0 && game.FloorItems[k].State == ItemFree) gone.push_back(k);
        }
        ASSERT_EQ(gone.size(), 1u);
        const FloorItem& item = before[gone[0]];
        EXPECT_EQ(item.Code, code);
        EXPECT_EQ(p.ItemLevels[1], item.Level);
        // Lying on the floor until the player touched it: drawn in and taken at once.
        EXPECT_EQ(item.State, ItemResting);
        EXPECT_EQ(item.OnGround, 1);
        const std::string slotLine = "FloorItem " + std::to_string(gone[0]) + " code " + std::to_string(code) + " ";
        EXPECT_TRUE(HasLine(dumpBefore, slotLine)) << dumpBefore;
        const std::string dump = game.StateDump();
        EXPECT_FALSE(HasLine(dump, slotLine)) << dump;
        EXPECT_TRUE(HasLine(dump, "PlayerItemCount 2")) << dump;

        // Registered in the item book and logged under its shown name.
        ASSERT_EQ(item.Identified, 1);
        EXPECT_EQ(game.ItemSeenAt(code / 100, code % 100, 0), 1);
        EXPECT_EQ(p.ItemNames[1], item.Name);
        const std::string line = item.Name + "を手に入れた\r\n";
        const std::string& log = game.LogBuffer;
        ASSERT_GE(log.size(), line.size());
        EXPECT_EQ(log.substr(log.size() - line.size()), line);
    }
    EXPECT_TRUE(taken);
}

}  // namespace
}  // namespace vemi::testing
