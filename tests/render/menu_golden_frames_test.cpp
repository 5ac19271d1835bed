// Whole play frames with the menus and the status line, drawn with the
// built-in pictures and fonts and compared pixel for pixel with the
// pictures in tests/golden/render/. After a deliberate change rewrite them
// with
//   VEMI_UPDATE_GOLDEN=1 build/vemi_tests_render --gtest_filter='GoldenFramesMenus*'
// and look at the new pictures before committing them.
#include <gtest/gtest.h>

#include "data/item_codes.h"
#include "render/pictures.h"
#include "tests/render/play_room_fixture.h"
#include "tests/support/golden.h"

namespace vemi::testing {
namespace {

// A room with a ledge, the mushroom player carrying a handful of items
// (worn gloves, an unidentified medicine, a playable species' core), a
// monster, floor items and a few popups, with part of the floor explored.
class GoldenFramesMenusTest : public GameTest {
protected:
    void SetUp() override {
        Start();
        Form1& g = *game;
        g.FloorNo = 7;
        // A shaft runs down from the room's floor.
        MakePlayRoom(g, [](Long x, Long y) { return InPlayRoom(x, y) || (x >= 40 && x <= 44 && y >= 30); });
        for (Long x = 20; x <= 28; ++x) g.Map.Set(0, x, 22, MapTile::Wall);
        g.BuildEdgeGrid();
        g.MapPicture.Resize(60, 40, 0);
        g.ExploredMask.Resize(60, 40, 0);
        g.PaintMapPictures();

        Creature& p = StandPlayerInRoom(g, 15, 20);
        g.MarkExplored();
        p.X = 30 * 16;
        g.MarkExplored();
        p.X = 15 * 16;

        Carry(300, 3, "");  // worn gloves
        Carry(1, 0, "青白く光る");
        Carry(ItemCode::EscapeSwitch, 0, "");
        Carry(ItemCode::CoreBase + 1, 4, "");
        Carry(ItemCode::StoneArmour, 12, "");
        p.EquippedSlot[0] = 0;
        g.RecomputePlayerStats(300, 0);

        const Long slot = g.SpawnMonster(22, 27, 2, 1);
        g.Monsters[static_cast<size_t>(slot)].Near = 1;
        FloorItem& item = g.FloorItems[0];
        item.State = ItemResting;
        item.Code = 101;
        item.Size = 15;
        item.X = 34 * 16;
        item.Y = 31 * 16 - 16;
        g.FloorItemFirst = g.FloorItemLast = 0;

        g.AddPopup(300, 420, static_cast<Long>(Rgb(255, 255, 255)), "128", 0, 0, 0, 0, 20, 16, PopupHalfWidth, 0);
        g.AddPopup(200, 400, static_cast<Long>(Rgb(255, 50, 50)), "7", 0, 0, 0, 0, 20, 10, PopupHalfWidth,
                   PopupPlayerDamage);
        g.AddPopup(380, 380, static_cast<Long>(Rgb(255, 255, 0)), "ワナを踏んだ", 0, 0, 0, 0, 30, 16, PopupFullWidth,
                   PopupNone);
    }

    void Carry(Long code, Long level, const std::string& adjective) {
        Form1& g = *game;
        Long l = level;
        g.AddInventoryItem(code, l, adjective.empty() ? g.ItemTexts[static_cast<size_t>(code)].Name : adjective,
                           adjective.empty() ? 1 : 0);
    }

    void Frame(Long state, const std::string& golden) {
        game->GameState = state;
        game->DrawPlayScreen();
        ExpectMatchesGolden(hp->display.lastFrame, golden);
    }
};

TEST_F(GoldenFramesMenusTest, ItemList) {
    game->Player.ItemCursor = 1;
    Frame(ItemList, "render/menu_item_list.bmp");
}

TEST_F(GoldenFramesMenusTest, ItemActionOfAWornItem) {
    game->Player.ItemCursor = 0;
    game->Player.MenuCursor = 1;
    game->Player.ItemCooldown = 30;
    Frame(ItemAction, "render/menu_item_action.bmp");
}

TEST_F(GoldenFramesMenusTest, TargetChoice) {
    game->Player.ItemCursor = 3;
    game->Player.ItemCooldown = 30;
    Frame(ItemTarget, "render/menu_target.bmp");
}

TEST_F(GoldenFramesMenusTest, PauseMenu) {
    game->Player.ItemCursor = 0;
    game->Player.MenuCursor = 2;
    game->Player.ItemCooldown = 12;
    game->EncyclopediaUpdated = 1;
    Frame(Pause, "render/menu_pause.bmp");
}

// In play: a third of the hit points, an item cooldown, a full inventory
// and every kind of ailment and modifier running.
TEST_F(GoldenFramesMenusTest, StatusLine) {
    Creature& p = game->Player;
    p.Hp = p.HpMax / 3;
    p.ItemCooldown = 30;
    p.ItemCapacity = p.ItemCount;
    const Long levels[8] = {2, 1, 3, -2, 1, -1, 4, 1};
    const Long timers[8] = {300, 40, 900, 5000, 120, 60, 700, 200};
    for (size_t k = 0; k < 8; ++k) {
        p.Status.Level[k] = levels[k];
        p.Status.Timer[k] = timers[k];
    }
    Frame(Play, "render/status_line.bmp");
}

}  // namespace
}  // namespace vemi::testing
