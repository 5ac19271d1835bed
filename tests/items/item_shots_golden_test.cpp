// Every shot that weapons (used and thrown) and thrown equipment spawn, with
// all its arguments, at levels 0 and 9 on floors 0, 15 and 100, against the
// table in tests/golden/items/item_shots.txt. Each case also lists the draws
// it made, its sounds and the player-shot range it left. After a deliberate
// change rewrite the table with VEMI_UPDATE_GOLDEN=1 and review its diff.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/items/items_fixture.h"

namespace vemi::testing {
namespace {

const std::filesystem::path kGolden = std::filesystem::path(VEMI_SOURCE_DIR) / "tests/golden/items/item_shots.txt";

template <typename T>
std::string Shortest(T v) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

bool Updating() {
    const char* v = std::getenv("VEMI_UPDATE_GOLDEN");
    return v != nullptr && std::string(v) == "1";
}

class ItemShotsGoldenTest : public ItemsTest {
protected:
    static constexpr size_t kItemSlot = 5;

    // The player with a gaze whose whole-degree sums fall on halves; a
    // monster of a species no equipment changes; the thrown item's place and
    // flight in a free slot; a table of uneven draws.
    void Arrange(Long floor) {
        Reset();
        game->FloorNo = floor;
        Creature& p = game->Player;
        p.EyeOffsetY = 5;
        p.GazeAngle = 202.5;
        PutMonster(0, 6, 500, 200);
        FloorItem& f = game->FloorItems[kItemSlot];
        f = FloorItem{};
        f.X = 203.25;
        f.Y = 150.5;
        f.Vx = -3.5;
        f.Vy = 2.25;
        f.Size = 15;
        for (size_t k = 0; k < game->RandomTable.size(); ++k) {
            game->RandomTable[k] = static_cast<double>((k * 389) % 997) / 997.0;
        }
    }

    std::string Case(Long code, Long mode, Long level, Long floor) {
        Arrange(floor);
        Long monster = 0;
        Long slot = mode == 0 ? 0 : static_cast<Long>(kItemSlot);
        Long lv = level;
        game->UseItem(code, mode, monster, lv, slot);
        std::ostringstream out;
        out << "case " << code << " " << (mode == 0 ? "used" : "thrown") << " level " << level << " floor " << floor
            << ": draws " << game->RandomIndex << ", sounds";
        for (const std::string& s : SoundsPlayed()) out << " " << s;
        out << ", range " << game->PlayerShotFirst << ".." << game->PlayerShotLast << "\n";
        for (size_t k = 0; k < game->PlayerShots.size(); ++k) {
            const Shot& s = game->PlayerShots[k];
            if (s.State == ShotFree) continue;
            out << k << " " << s.State << " " << s.Behaviour << " " << s.Kind << " " << s.Size << " "
                << Shortest(s.X + s.Size / 2.0) << " " << Shortest(s.Y + s.Size / 2.0) << " " << Shortest(s.BlockHalf)
                << " " << Shortest(s.HitHalf) << " " << Shortest(s.Heading) << " " << Shortest(s.TurnStep) << " "
                << Shortest(s.TargetHeading) << " " << s.Damage << " " << Shortest(s.Speed) << " "
                << Shortest(s.MaxSpeed) << " " << Shortest(s.Accel) << " " << s.Life << " " << s.FrameDelay << " "
                << s.LastFrame << " " << s.DrawMode << " " << s.Facing << "\n";
        }
        return out.str();
    }
};

TEST_F(ItemShotsGoldenTest, WeaponsAndThrownEquipmentSpawnTheTabledShots) {
    std::string table =
        "# slot state behaviour kind size centreX centreY blockHalf hitHalf heading turnStep targetHeading damage "
        "speed maxSpeed accel life frameDelay lastFrame drawMode facing\n";
    const Long levels[] = {0, 9};
    const Long floors[] = {0, 15, 100};
    for (Long code = 100; code <= 115; ++code) {
        for (Long mode = 0; mode <= 1; ++mode) {
            for (Long level : levels) {
                for (Long floor : floors) table += Case(code, mode, level, floor);
            }
        }
    }
    const Long equipment[] = {304, 305, 306, 307, 308, 309, 311, 313, 319, 322, 324, 325, 327, 329, 402,
                              405, 408, 417, 418, 502, 504, 507, 510, 513, 517, 520, 521, 523, 524};
    for (Long code : equipment) {
        for (Long level : levels) {
            for (Long floor : floors) table += Case(code, 1, level, floor);
        }
    }

    if (Updating()) {
        std::filesystem::create_directories(kGolden.parent_path());
        std::ofstream(kGolden, std::ios::binary) << table;
        GTEST_SKIP() << "rewrote " << kGolden;
    }
    std::ifstream in(kGolden, std::ios::binary);
    ASSERT_TRUE(in) << "missing golden " << kGolden << " (VEMI_UPDATE_GOLDEN=1 writes it)";
    std::stringstream want;
    want << in.rdbuf();
    // Name the first line that differs.
    std::istringstream got(table);
    std::istringstream golden(want.str());
    std::string a;
    std::string b;
    for (int line = 1;; ++line) {
        const bool moreGot = static_cast<bool>(std::getline(got, a));
        const bool moreWant = static_cast<bool>(std::getline(golden, b));
        if (!moreGot && !moreWant) break;
        if (!moreGot) a = "(end)";
        if (!moreWant) b = "(end)";
        ASSERT_EQ(a, b) << "line " << line << " of " << kGolden;
    }
}

}  // namespace
}  // namespace vemi::testing
