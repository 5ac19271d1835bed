// A started game on an empty map (a floor row under the player), empty
// pools, the real species and item texts, and helpers to lay items down and
// run the floor-item update.
#pragma once
#include <string>
#include <vector>

#include "tests/support/game_fixture.h"

namespace vemi::testing {

class ItemsTest : public GameTest {
protected:
    static constexpr Long kFloorRow = 30;  // its top is at y = 480

    void SetUp() override {
        Start();
        Reset();
    }

    // Everything but the tables back to the fixture's start.
    void Reset() {
        game->Map = MapGrid{};
        for (Long x = 0; x < 256; ++x) game->Map.Set(0, x, kFloorRow, MapTile::Wall);
        game->MapWidth.fill(100);
        game->MapHeight.fill(100);
        game->FloorNo = 1;
        game->FloorItems.assign(kFloorItemPoolSize, FloorItem{});
        game->FloorItemFirst = game->FloorItemLast = 0;
        game->Monsters.assign(200, Creature{});
        game->MonsterFirst = game->MonsterLast = 0;
        game->PlayerShots.assign(kShotPoolSize, Shot{});
        game->HostileShots.assign(kShotPoolSize, Shot{});
        game->PlayerShotFirst = game->PlayerShotLast = 0;
        game->HostileShotFirst = game->HostileShotLast = 0;
        game->RandomTable.assign(100000, 0.5);
        game->RandomIndex = 0;
        game->CameraX = 0;
        game->CameraY = 0;
        game->Popups = {};
        game->PopupFirst = game->PopupLast = 0;
        game->Segments.assign(kSegmentListSize, Segment{});
        game->SegmentFirst = game->SegmentLast = 0;
        game->Bonus = {};
        game->ItemSeen.fill(0);
        game->MonsterFlags.fill(0);
        Creature& p = game->Player;
        p = Creature{};
        p.SpeciesId = 1;
        p.X = 300;
        p.Y = 480 - 24;
        p.Width = 16;
        p.Height = 24;
        p.Hp = 100;
        p.HpMax = 100;
        p.ItemCapacity = 10;
        p.EquippedSlot = {-1, -1, -1};
        game->LogBuffer.clear();
        game->LastSoundName.clear();
        hp->audio.events.clear();
    }

    // A floor item straight into slot k, without the spawner's settling.
    FloorItem& Lay(size_t k, double x, double y, Long state, Long code = 1, Long level = 0, Long identified = 1,
                   const std::string& name = "item") {
        FloorItem& f = game->FloorItems[k];
        f = FloorItem{};
        f.State = state;
        f.X = x;
        f.Y = y;
        f.Code = code;
        f.Level = level;
        f.Identified = identified;
        f.Name = name;
        f.Size = 15;
        f.BlockHalf = 2.0f;
        game->UpdateFloorItemRange();
        return f;
    }

    // A live monster of species at (x, y) with a 16 x 16 box.
    Creature& PutMonster(size_t k, Long species, double x, double y) {
        Creature& m = game->Monsters[k];
        m = Creature{};
        m.Alive = 1;
        m.SpeciesId = species;
        m.X = x;
        m.Y = y;
        m.Width = 16;
        m.Height = 16;
        m.Hp = 1000;
        m.HpMax = 1000;
        game->UpdateMonsterRange();
        return m;
    }

    // The frame's floor-item update with the sound guard cleared as the main loop does.
    void Frame() {
        game->LastSoundName.clear();
        game->UpdateFloorItems();
    }

    void HoldL(bool now, bool before = false) {
        game->Player.Pad.Buttons[PadL] = now ? 1 : 0;
        game->Player.Pad.PrevButtons[PadL] = before ? 1 : 0;
    }

    // The log's lines without their time stamps.
    std::vector<std::string> LogLines() const { return LogMessages(game->LogBuffer); }

    std::vector<std::string> SoundsPlayed() const {
        std::vector<std::string> names;
        for (const auto& e : hp->audio.events) {
            if (e.op != "play" || e.slot >= 200) continue;
            const size_t slash = e.path.find_last_of("/\\");
            std::string n = e.path.substr(slash + 1);
            names.push_back(n.substr(0, n.size() - 4));
        }
        return names;
    }

    long ActiveFloorItems() const {
        long n = 0;
        for (const FloorItem& f : game->FloorItems) n += f.State > 0 ? 1 : 0;
        return n;
    }
};

}  // namespace vemi::testing
