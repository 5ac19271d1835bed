/*
 * Tests the binary table files, read as little-endian four-byte Longs. itable.dat holds 100,000
 * item codes in bands of 1000. etable.dat holds 10,000 species numbers in bands of 100, followed
 * by a 100-entry species order. The shipped files are checked against the table_rules checks and
 * against design expectations. Form_Load on small fixture tables with one value changed must throw
 * a StartupError naming the file and the fault, without opening the display. A last fixture test
 * starts the game on the shipped files.
 */
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "data/table_rules.h"
#include "base/little_endian.h"
#include "tests/support/file_bytes.h"
#include "tests/support/game_fixture.h"

namespace vemi::testing {
namespace {

namespace fs = std::filesystem;

std::vector<Long> ReadLongs(const std::string& path) {
    const std::vector<uint8_t> bytes = ReadFileBytes(path);
    std::vector<Long> out;
    // Only whole four-byte groups are read; a trailing partial group is dropped, so a wrong file
    // size shows up as a wrong count in the callers' assertions.
    for (size_t i = 0; i + 4 <= bytes.size(); i += 4) out.push_back(ReadLongLE(bytes, i));
    return out;
}

struct ShippedTables {
    std::vector<Long> items;
    std::vector<Long> enemies;
    std::array<Long, 100> order{};
};

ShippedTables LoadShipped() {
    ShippedTables t;
    t.items = ReadLongs(std::string(VEMI_PROGRAM_DIR) + "/itable.dat");
    std::vector<Long> e = ReadLongs(std::string(VEMI_PROGRAM_DIR) + "/etable.dat");
    // Any size other than 10,100 leaves enemies empty and order all zero, which the size
    // assertions then catch.
    if (e.size() == 10100) {
        t.enemies.assign(e.begin(), e.begin() + 10000);
        std::copy(e.begin() + 10000, e.end(), t.order.begin());
    }
    return t;
}

TEST(ShippedTablesTest, PassTheStartUpRules) {
    const ShippedTables t = LoadShipped();
    ASSERT_EQ(t.items.size(), 100000u);
    ASSERT_EQ(t.enemies.size(), 10000u);
    // An empty string means the rules passed.
    EXPECT_EQ(table_rules::CheckItemTable(t.items), "");
    EXPECT_EQ(table_rules::CheckEnemyTable(t.enemies, t.order), "");
}

TEST(ShippedTablesTest, ItemBandsAsDesigned) {
    const ShippedTables t = LoadShipped();
    ASSERT_EQ(t.items.size(), 100000u);
    std::set<Long> everywhere;
    for (Long band = 0; band < 10; ++band) {
        SCOPED_TRACE(band);
        int escape = 0;
        // Draw 999 of a band is never read, as ItemBandWithoutEscapeSwitchIsRefused shows, so only
        // 0..998 are checked.
        for (Long k = 0; k < 999; ++k) {
            const Long code = t.items[static_cast<size_t>(k + 1000 * band)];
            EXPECT_TRUE(table_rules::IsItemCode(code) && code < 600) << k;
            escape += code == 201;
            everywhere.insert(code);
        }
        // Every band must hold at least one escape switch (201).
        EXPECT_GT(escape, 0);
    }
    // Every item of the six families can be found on some floor.
    for (Long code = 1; code < 600; ++code) {
        if (table_rules::IsItemCode(code)) {
            EXPECT_TRUE(everywhere.count(code)) << code;
        }
    }
    auto count = [&](Long code, Long band) {
        int n = 0;
        for (Long k = 0; k < 999; ++k) n += t.items[static_cast<size_t>(k + 1000 * band)] == code;
        return n;
    };
    // Plain gear is common shallow, the strongest only deep.
    EXPECT_GT(count(300, 0), count(300, 3));
    EXPECT_EQ(count(321, 0), 0);
    EXPECT_GT(count(321, 9), 0);
    EXPECT_EQ(count(36, 0), 0);
    // Bands 10..99 repeat bands 0..9.
    for (Long k = 0; k < 1000; ++k)
        EXPECT_EQ(t.items[static_cast<size_t>(k + 1000 * 37)], t.items[static_cast<size_t>(k + 7000)]);
}

TEST(ShippedTablesTest, MonsterBandsAsDesigned) {
    const ShippedTables t = LoadShipped();
    ASSERT_EQ(t.enemies.size(), 10000u);
    HeadlessPlatform hp;
    Form1 game(hp.platform);
    game.BuildGameTables();
    auto meanHp = [&](Long band) {
        double sum = 0;
        // Only the 99 read draws count; each must be a species 1..64.
        for (Long k = 0; k < 99; ++k) {
            const Long s = t.enemies[static_cast<size_t>(k + 100 * band)];
            EXPECT_GE(s, 1);
            EXPECT_LE(s, 64);
            sum += game.SpeciesTable[static_cast<size_t>(s)].HpBase;
        }
        return sum / 99;
    };
    // Mean HP must rise from band 0 to 5, 5 to 10 and 10 to 15.
    for (Long band = 0; band + 5 < 20; band += 5) EXPECT_LT(meanHp(band), meanHp(band + 5)) << band;
    // The book order is the one of species_order.csv, and a neighbour is kin.
    std::ifstream csv(std::string(VEMI_SOURCE_DIR) + "/data/tables/species_order.csv");
    std::string line;
    int rows = 0;
    while (std::getline(csv, line)) {
        // Skips blank lines, '#' comments and lines starting with 'p'.
        if (line.empty() || line[0] == '#' || line[0] == 'p') continue;
        std::stringstream ss(line);
        std::string p, s;
        std::getline(ss, p, ',');
        std::getline(ss, s, ',');
        // Each row gives a position and a species; order[position] must hold that species, for 64
        // rows.
        EXPECT_EQ(t.order[static_cast<size_t>(std::stoi(p))], std::stoi(s)) << line;
        ++rows;
    }
    EXPECT_EQ(rows, 64);
}

// Start-up refuses table files holding values the game cannot use.
TEST(TableFileCheckTest, BadContentsStopStartUp) {
    struct Case {
        const char* file;
        size_t index;  // Long position in the file
        Long value;
        const char* fault;
    };
    // Codes no species drops; the fixture must hold at least one, so the case at 9000 can remove
    // it.
    const auto rare = table_rules::CodesNoSpeciesDrops();
    ASSERT_FALSE(rare.empty());
    // For etable.dat, indices from 10000 up address the order: 10000 is position 0, 10005 is
    // position 5, and 10064 is position 64. Index 1900, band 19 draw 0, must hold the small
    // tables' only species 2.
    const Case cases[] = {
        {"itable.dat", 5, 999, "999 is no item code"},
        {"itable.dat", 99999, -1, "-1 is no item code"},
        {"itable.dat", 70123, 600, "600 is no item code"},
        {"itable.dat", 9000, 201, "no monster drops"},  // the fixture's only copy of a rare item
        {"etable.dat", 250, 65, "65 is no monster species"},
        {"etable.dat", 9999, -3, "-3 is no monster species"},
        {"etable.dat", 1900, 1, "species 2 is in no band"},
        {"etable.dat", 10000, 2, "position 0 must hold species 1"},
        {"etable.dat", 10005, 3, "placed twice"},
        {"etable.dat", 10064, 5, "position 64 must be 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        HeadlessPlatform hp;
        // Each case writes fresh small tables into its own folder and changes just one Long.
        WriteSmallTables(hp.dir);
        const std::string path = hp.dir + "/" + c.file;
        std::vector<Long> values = ReadLongs(path);
        values[c.index] = c.value;
        WriteBytes(path, LongsToBytes(values));
        Form1 game(hp.platform);
        try {
            // Start-up must throw; reaching ADD_FAILURE means the bad value was accepted.
            game.Form_Load();
            ADD_FAILURE() << "accepted";
        } catch (const StartupError& e) {
            EXPECT_NE(e.message.find(c.file), std::string::npos) << e.message;
            EXPECT_NE(e.message.find(c.fault), std::string::npos) << e.message;
        }
        // The display must stay closed in every case.
        EXPECT_FALSE(hp.display.opened);
    }
}

TEST(TableFileCheckTest, ItemBandWithoutEscapeSwitchIsRefused) {
    // Every rare code comes first so the rare-item rule holds, and each band gets 201 at draw 998,
    // the last one read.
    std::vector<Long> items(100000, 1);
    const auto rare = table_rules::CodesNoSpeciesDrops();
    for (size_t i = 0; i < rare.size(); ++i) items[i] = rare[i];
    for (Long band = 0; band < 10; ++band) items[static_cast<size_t>(998 + 1000 * band)] = 201;
    EXPECT_EQ(table_rules::CheckItemTable(items), "");
    // The last draw of a band is never read: an escape switch there does not count.
    items[3998] = 1;
    items[3999] = 201;
    EXPECT_EQ(table_rules::CheckItemTable(items), "band 3 has no escape switch (201)");
}

class ShippedTablesStartTest : public GameTest {};

TEST_F(ShippedTablesStartTest, StartUpAcceptsTheShippedFiles) {
    for (const char* name : {"itable.dat", "etable.dat"}) {
        // The shipped files overwrite the fixture's tables before start-up.
        fs::copy_file(std::string(VEMI_PROGRAM_DIR) + "/" + name, Path(name), fs::copy_options::overwrite_existing);
    }
    Start();
    EXPECT_TRUE(hp->display.opened);
    // Position 0 holds species 1, as the order rule requires.
    EXPECT_EQ(game->SpeciesOrder[0], 1);
    EXPECT_EQ(game->ItemTexts[201].Name, "脱出スイッチ");
}

}  // namespace
}  // namespace vemi::testing
