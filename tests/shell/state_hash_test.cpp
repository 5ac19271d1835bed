// The state hash the headless driver prints every frame, whole and in parts
// (the recorded runs that use it are in recorded_run_test.cpp).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/game_fixture.h"

namespace vemi::testing {
namespace {

// The hash must see every part of the state: a change to any one field
// changes it, and of its parts exactly the one the field belongs to, so a
// recorded run that stops matching names the right part.
TEST_F(GameTest, StateHashSeesEveryPartOfTheState) {
    // apply changes one field on a fresh game; part names the single section whose hash must then
    // differ.
    struct Mutation {
        const char* what;
        const char* part;
        void (*apply)(Form1& g);
    };
    // Most mutations touch the last element of an array (99999, 199, 999 and so on), so the hash
    // has to read each array to its end. -0.0 equals 0.0 under ==, so if Vx starts at zero only
    // the value's bits tell them apart.
    const Mutation mutations[] = {
        {"random index", "random", [](Form1& g) { g.RandomIndex += 1; }},
        {"random table", "random", [](Form1& g) { g.RandomTable[99999] = 0.5; }},
        {"frame counter", "shell", [](Form1& g) { g.FrameCounter += 1; }},
        {"warned sound", "shell", [](Form1& g) { g.WarnedSounds.insert("x.wav"); }},
        {"screen pixel", "screen", [](Form1& g) { g.PicZ.At(639, 479) ^= 1; }},
        {"log line", "log", [](Form1& g) { g.LogBuffer += "x"; }},
        {"title spark", "title", [](Form1& g) { g.TitleSparks.back().Life = 3; }},
        {"floor number", "floor", [](Form1& g) { g.FloorNo += 1; }},
        {"trap limit", "floor", [](Form1& g) { g.TrapLimit += 1; }},
        {"map cell", "map", [](Form1& g) { g.Map.Set(4, 255, 255, 3); }},
        {"edge flag", "map", [](Form1& g) { g.EdgeGrid.Set(255, 255, 1); }},
        {"explored mask", "map", [](Form1& g) { g.ExploredMask.Resize(1, 1); }},
        {"camera", "camera", [](Form1& g) { g.CameraX += 0.25; }},
        {"wall segment", "segments", [](Form1& g) { g.WallSegments[4][4999].Life = 7; }},
        {"player gaze", "player", [](Form1& g) { g.Player.GazeAngle += 0.5; }},
        {"player item name", "player", [](Form1& g) { g.Player.ItemNames[99] = "x"; }},
        {"sortie snapshot", "snapshot", [](Form1& g) { g.SortieSnapshot.Hp = 9; }},
        {"last monster", "monsters", [](Form1& g) { g.Monsters[199].Y += 1; }},
        {"last player shot", "player_shots", [](Form1& g) { g.PlayerShots.back().Life = 1; }},
        {"player shot range", "player_shots", [](Form1& g) { g.PlayerShotLast += 1; }},
        {"last hostile shot", "hostile_shots", [](Form1& g) { g.HostileShots[999].Kind = 1; }},
        {"hostile shot range", "hostile_shots", [](Form1& g) { g.HostileShotFirst += 1; }},
        {"last floor item", "floor_items", [](Form1& g) { g.FloorItems[999].Vx = -0.0; }},
        {"equipment effect", "equipment", [](Form1& g) { g.EquipEffects[2].Guard = 4; }},
        {"storage", "home", [](Form1& g) { g.Home.StorageLevels[999] = 1; }},
        {"last popup", "popups", [](Form1& g) { g.Popups[99].Text = "1"; }},
        {"encyclopedia", "book", [](Form1& g) { g.ItemSeen[1199] = 1; }},
        {"suspend mark", "book", [](Form1& g) { g.Resumable = 1; }},
    };
    const uint64_t pristine = game->StateHash();
    // A second fresh game must hash the same, so the hash depends only on the state built at
    // construction.
    EXPECT_EQ(Form1(hp->platform).StateHash(), pristine);
    uint64_t whole = 0;
    // Given a pointer, StateHashSections also reports the combined hash, which must equal
    // StateHash.
    const std::vector<Form1::StateSection> parts = Form1(hp->platform).StateHashSections(&whole);
    EXPECT_EQ(whole, pristine);
    ASSERT_FALSE(parts.empty());
    for (const Mutation& m : mutations) {
        Form1 changed(hp->platform);
        m.apply(changed);
        EXPECT_NE(changed.StateHash(), pristine) << m.what;
        const std::vector<Form1::StateSection> changedParts = changed.StateHashSections();
        // The sections are fixed in number and order, so the comparison below can go index by
        // index.
        ASSERT_EQ(changedParts.size(), parts.size()) << m.what;
        std::string differing;
        for (size_t k = 0; k < parts.size(); ++k) {
            EXPECT_EQ(changedParts[k].name, parts[k].name);
            // The names of the changed sections are collected, separated by spaces; exactly one
            // name, the expected part, must result.
            if (changedParts[k].hash != parts[k].hash) differing += (differing.empty() ? "" : " ") + parts[k].name;
        }
        EXPECT_EQ(differing, m.part) << m.what;
    }
}

}  // namespace
}  // namespace vemi::testing
