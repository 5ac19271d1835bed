// Where the game tells the display which scene it presented: the SDL
// display writes the start-up trace's "title" and "play" milestones from
// the first of each, which the smoke and footprint scripts wait for. The
// display is told right after every Present whose picture is the title, or
// play on a floor (with a menu over it too), and after no other Present.
// The main road (seed 11) is played turn by turn into play on floor 1, then
// the pause menu, the item list and back to play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/shell/road_fixture.h"
#include "tests/support/game_fixture.h"

namespace vemi::testing {
namespace {

namespace fs = std::filesystem;

using Scene = IDisplay::Scene;
using Call = HeadlessDisplay::PresentedSceneCall;

// After the main road: C opens the pause menu, Z the item list, X twice
// back to play.
const std::string kMenusAndBack = "67\n-\n90\n-\n-\n88\n-\n88\n-\n";

// One turn of the main loop: the state it began in, which is the screen it
// draws, the presents before it, and the scenes the display was told of.
struct Turn {
    Long state = 0;
    long presentsBefore = 0;
    long presentsAfter = 0;
    std::vector<Call> scenes;
};

// A program folder removed when it goes: declared before the platform that
// writes there, so it goes last.
struct ScratchFolder {
    fs::path path;
    ~ScratchFolder() { fs::remove_all(path); }
};

class PresentedScenesTest : public ::testing::Test {
protected:
    PresentedScenesTest() : folder{MakeProgramFolder("vemi-scenes", "road")}, hp(folder.path.string()) {
        hp.system.seed = 11;
        hp.display.answer = true;
        hp.input.script = ScriptedInput::Parse(MainRoad() + kMenusAndBack);
        game = std::make_unique<Form1>(hp.platform);
        game->Form_Load();
    }

    // Plays every line of the script, one turn each.
    std::vector<Turn> PlayRoad() {
        std::vector<Turn> turns;
        while (hp.input.position < hp.input.script.size()) {
            Turn t;
            t.state = game->GameState;
            t.presentsBefore = hp.display.presents;
            const size_t known = hp.display.scenes.size();
            game->RunTurn();
            t.presentsAfter = hp.display.presents;
            t.scenes.assign(hp.display.scenes.begin() + static_cast<std::ptrdiff_t>(known), hp.display.scenes.end());
            turns.push_back(t);
        }
        return turns;
    }

    ScratchFolder folder;
    HeadlessPlatform hp;
    std::unique_ptr<Form1> game;
};

bool DrawsPlay(Long state) {
    return state == Play || state == Pause || state == ItemList || state == ItemAction || state == ItemTarget;
}

TEST_F(PresentedScenesTest, TheTitleIsToldRightAfterItsPictureAndNotAsPlay) {
    const std::vector<Turn> turns = PlayRoad();
    int titleTurns = 0;
    for (size_t i = 0; i < turns.size(); ++i) {
        const Turn& t = turns[i];
        if (t.state != Title) continue;
        SCOPED_TRACE("turn " + std::to_string(i + 1));
        ++titleTurns;
        // The title's picture is the turn's first Present.
        ASSERT_GT(t.presentsAfter, t.presentsBefore) << "the title turn presented nothing";
        EXPECT_EQ(t.scenes, (std::vector<Call>{{Scene::Title, t.presentsBefore + 1}}));
    }
    EXPECT_GE(titleTurns, 4) << "the road passed the title too soon";
}

TEST_F(PresentedScenesTest, PlayOnAFloorIsToldFromItsFirstFrameOnEveryFrame) {
    const std::vector<Turn> turns = PlayRoad();
    size_t first = turns.size();
    for (size_t i = 0; i < turns.size(); ++i) {
        if (DrawsPlay(turns[i].state)) {
            first = i;
            break;
        }
    }
    ASSERT_LT(first, turns.size()) << "the road never reached play";
    ASSERT_GT(first, 0u);
    EXPECT_EQ(turns[first - 1].state, SortieWait) << "play began other than from the sortie";
    std::vector<Long> states;
    for (size_t i = first; i < turns.size(); ++i) {
        const Turn& t = turns[i];
        SCOPED_TRACE("turn " + std::to_string(i + 1) + " in state " + std::to_string(t.state));
        states.push_back(t.state);
        ASSERT_TRUE(DrawsPlay(t.state));
        // The frame is the turn's last Present, after any modal dialog's.
        EXPECT_EQ(t.scenes, (std::vector<Call>{{Scene::Play, t.presentsAfter}}));
    }
    // The menus over play were on the road too.
    EXPECT_NE(std::find(states.begin(), states.end(), Pause), states.end());
    EXPECT_NE(std::find(states.begin(), states.end(), ItemList), states.end());
    EXPECT_EQ(states.back(), Play);
}

// What the SDL display takes the calls for: the scene of the picture just
// presented. No screen but the title and play tells one (the key
// configuration, the home screen and its dialogs, the sortie's wait), and no
// Present is told twice.
TEST_F(PresentedScenesTest, NoOtherScreenIsToldAndNoPresentTwice) {
    const std::vector<Turn> turns = PlayRoad();
    std::vector<Long> quiet;
    for (size_t i = 0; i < turns.size(); ++i) {
        const Turn& t = turns[i];
        if (t.state == Title || DrawsPlay(t.state)) continue;
        SCOPED_TRACE("turn " + std::to_string(i + 1) + " in state " + std::to_string(t.state));
        quiet.push_back(t.state);
        EXPECT_EQ(t.scenes, std::vector<Call>{});
    }
    for (const Long state : {Long{KeySetup}, Long{GameStateId::Home}, Long{SortieWait}}) {
        EXPECT_NE(std::find(quiet.begin(), quiet.end(), state), quiet.end()) << "no turn in state " << state;
    }
    const std::vector<Call>& all = hp.display.scenes;
    for (size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE("call " + std::to_string(i + 1));
        EXPECT_GT(all[i].present, i == 0 ? 0 : all[i - 1].present) << "told before any Present, or twice";
    }
}

}  // namespace
}  // namespace vemi::testing
