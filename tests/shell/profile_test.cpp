#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "creatures/creature_file.h"
#include "data/table_rules.h"
#include "base/little_endian.h"
#include "tests/support/game_fixture.h"
#include "tests/support/file_bytes.h"

namespace vemi::testing {
namespace {

namespace fs = std::filesystem;

constexpr size_t kWave = 3370850;
constexpr size_t kHome = kWave;
constexpr size_t kTier = 3386942;
constexpr size_t kItemSeen = 3386946;
constexpr size_t kMonsterFlags = 3391746;
constexpr size_t kBestFloor = 3394546;
constexpr size_t kResumable = 3394946;
constexpr size_t kPlayer = 3394950;

std::vector<std::string> FilesStartingWith(const std::string& dir, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.rfind(prefix, 0) == 0) out.push_back(name);
    }
    return out;
}

class ProfileTest : public GameTest {
protected:
    std::string Wav() const { return Path("sound/stageBgm.wav"); }
    std::string Marker() const { return Path("save.dat"); }

    // A second game object started on the same program folder.
    std::unique_ptr<Form1> StartAnother() {
        auto g = std::make_unique<Form1>(hp->platform);
        g->Form_Load();
        return g;
    }

    // Every saved field set to a value a new profile does not have, within
    // what the game can save.
    void FillEveryField(Form1& g) {
        HomeState& h = g.Home;
        // The escape switch heads the storage, then item codes in order;
        // past the count anything, which nothing reads: the count is at
        // least 1, so entry 0, read whatever the count, lies inside it.
        std::vector<Long> codes;
        for (Long code = 1; code < 600; ++code) {
            if (table_rules::IsItemCode(code)) codes.push_back(code);
        }
        for (size_t i = 0; i < 1000; ++i) {
            h.StorageCodes[i] = i == 0 ? 201 : (i < 37 ? codes[2 * i] : static_cast<Long>(i % 600));
            h.StorageLevels[i] = static_cast<Long>(i % 10);
            h.CoreCodes[i] = i < 12 ? 601 + static_cast<Long>(i) : 0;
        }
        h.StorageCount = 37;
        h.CoreCount = 12;
        for (size_t i = 0; i < 10; ++i) {
            h.Cursor[i] = static_cast<Long>(i + 1);
            h.ListSide[i] = static_cast<Long>(i % 2);
        }
        h.Screen = 2;
        // Plane 0 all seen, so registering the storage at start-up changes nothing.
        for (size_t i = 0; i < g.ItemSeen.size(); ++i) g.ItemSeen[i] = i < 600 ? 1 : 0;
        for (size_t i = 0; i < g.MonsterFlags.size(); ++i) g.MonsterFlags[i] = static_cast<Long>((i / 3) % 2);
        for (size_t i = 0; i < 100; ++i) g.BestFloor[i] = static_cast<Long>(i * 7);
        g.Resumable = 1;
        g.CreatePlayer(21, 14);
        Creature& p = g.Player;
        p.Hp = 77;
        p.HpMax = 140;
        p.Sp = 12.5f;
        p.X = 1234.25;
        p.GazeAngle = 271.5;
        p.ItemCount = 2;
        p.ItemCapacity = 8;
        p.ItemCursor = 1;
        p.MenuCursor = 2;
        p.EquippedSlot = {0, -1, 1};
        p.Items[0] = 319;
        p.Items[1] = 517;
        p.ItemLevels[0] = 4;
        p.ItemNames[0] = "ＱＢＧⅡ";
        p.ItemNames[1] = "";
        p.ItemKnown[0] = 1;
        p.Reserved2016[5] = 0xAB;
        p.Exp = 654;
        for (size_t i = 0; i < 13; ++i) g.Bonus.Points[i] = static_cast<Long>(i * 3);
        g.BonusSpent = 145;
        g.BonusAvailable = 20;
        g.BonusTotal = 165;
        g.FloorNo = 42;
        g.EquipEffects[0].SpecialKind = 202;
        g.EquipEffects[0].SpCost = 45;
        g.EquipEffects[0].RunSpeed = 0.5;
        g.EquipEffects[2].ShoeMode = 2;
        g.EquipEffects[2].GazeTurnSpeed = -1.25;
        g.EquipEffects[1].Sight = -25;
        g.EquipEffects[1].StompExp = 1;
    }

    static std::vector<uint8_t> RecordBytes(const Creature& c) {
        std::vector<uint8_t> out;
        AppendCreatureRecord(out, c);
        return out;
    }
};

TEST_F(ProfileTest, ANewProfileSavedHasTheLayoutAndValuesOfTheFile) {
    Start();
    EXPECT_EQ(game->Home.StorageCount, 1);
    EXPECT_EQ(game->Home.CoreCount, 1);
    EXPECT_FALSE(fs::exists(Marker()));  // nothing written before the first save

    ASSERT_TRUE(game->SaveProfile());
    const std::vector<uint8_t> f = ReadFileBytes(Wav());
    ASSERT_EQ(f.size(), 3397494u);
    EXPECT_TRUE(std::equal(f.begin(), f.begin() + kWave, SyntheticStageWave().begin()));
    EXPECT_EQ(ReadLongLE(f, kHome + 0), 201);     // storage 0
    EXPECT_EQ(ReadLongLE(f, kHome + 8000), 601);  // core 0
    EXPECT_EQ(ReadLongLE(f, kHome + 16000), 1);   // storage count
    EXPECT_EQ(ReadLongLE(f, kHome + 16004), 1);   // core count
    EXPECT_EQ(ReadLongLE(f, kTier), 0);
    EXPECT_EQ(ReadLongLE(f, kItemSeen + 4 * (2 + 6 * 1)), 1);  // item 201: family 2, number 1
    for (Long k = 0; k <= 3; ++k) EXPECT_EQ(ReadLongLE(f, kMonsterFlags + 4 * (1 + 100 * k)), 1) << k;
    EXPECT_EQ(ReadLongLE(f, kMonsterFlags + 4 * (1 + 100 * 4)), 0);
    EXPECT_EQ(ReadLongLE(f, kResumable), 0);
    // All 100 names empty: the record takes 2,272 bytes and the bonus block
    // follows at 3,397,222.
    for (size_t k = 0; k < 100; ++k) EXPECT_EQ(f[kPlayer + 504 + 2 * k] | f[kPlayer + 505 + 2 * k], 0);
    EXPECT_EQ(3397222u + 272u, f.size());
    EXPECT_EQ(ReadFileBytes(Marker()).size(), 800u);
}

TEST_F(ProfileTest, EveryFieldSurvivesASaveAndALoad) {
    Start();
    FillEveryField(*game);
    ASSERT_TRUE(game->SaveProfile());

    Form1 other(hp->platform);
    other.StageWavImage.clear();
    ASSERT_TRUE(other.LoadProfile());
    EXPECT_EQ(other.StageWavImage, SyntheticStageWave());
    const HomeState& a = game->Home;
    const HomeState& b = other.Home;
    EXPECT_EQ(a.StorageCodes, b.StorageCodes);
    EXPECT_EQ(a.StorageLevels, b.StorageLevels);
    EXPECT_EQ(a.CoreCodes, b.CoreCodes);
    EXPECT_EQ(a.CoreLevels, b.CoreLevels);
    EXPECT_EQ(a.StorageCount, b.StorageCount);
    EXPECT_EQ(a.CoreCount, b.CoreCount);
    EXPECT_EQ(a.Cursor, b.Cursor);
    EXPECT_EQ(a.ListSide, b.ListSide);
    EXPECT_EQ(a.Screen, b.Screen);
    EXPECT_EQ(other.ProfileTier, 0);
    EXPECT_EQ(other.ItemSeen, game->ItemSeen);
    EXPECT_EQ(other.MonsterFlags, game->MonsterFlags);
    EXPECT_EQ(other.BestFloor, game->BestFloor);
    EXPECT_EQ(other.Resumable, 1);
    EXPECT_EQ(RecordBytes(other.Player), RecordBytes(game->Player));
    EXPECT_EQ(other.Player.ItemNames[0], "ＱＢＧⅡ");
    EXPECT_EQ(other.Player.ItemNames[1], "");
    EXPECT_EQ(other.Player.Reserved2016[5], 0xAB);
    EXPECT_EQ(other.Bonus.Points, game->Bonus.Points);
    EXPECT_EQ(other.BonusSpent, 145);
    EXPECT_EQ(other.BonusAvailable, 20);
    EXPECT_EQ(other.BonusTotal, 165);
    EXPECT_EQ(other.FloorNo, 42);
    EXPECT_EQ(other.EncodeProfile(), game->EncodeProfile());
    EXPECT_EQ(other.EquipEffects[0].RunSpeed, 0.5);
    EXPECT_EQ(other.EquipEffects[2].GazeTurnSpeed, -1.25);
    EXPECT_EQ(other.EquipEffects[1].StompExp, 1);
}

TEST_F(ProfileTest, AFreshGameLoadsTheSavedProfileAtStartUp) {
    Start();
    FillEveryField(*game);
    ASSERT_TRUE(game->SaveProfile());
    const std::vector<uint8_t> saved = game->EncodeProfile();

    auto other = StartAnother();
    EXPECT_EQ(RecordBytes(other->Player), RecordBytes(game->Player));
    EXPECT_EQ(other->FloorNo, 42);
    EXPECT_EQ(other->Resumable, 1);
    // Start-up puts the home screen back at its first page.
    EXPECT_EQ(other->Home.Screen, 0);
    EXPECT_EQ(other->Home.Cursor, (std::array<Long, 10>{}));
    EXPECT_EQ(other->Home.ListSide, (std::array<Long, 10>{}));
    other->Home.Screen = game->Home.Screen;
    other->Home.Cursor = game->Home.Cursor;
    other->Home.ListSide = game->Home.ListSide;
    // Storage entries are registered as seen again; all of them were already.
    EXPECT_EQ(other->EncodeProfile(), saved);
    EXPECT_TRUE(hp->display.messages.empty());
}

// Earlier builds could suspend a run after its player's death (a switch
// thrown before it hit after it). Such a run has ended: it loads as one,
// with the rest of the profile as saved and nothing set aside.
TEST_F(ProfileTest, ASuspendedRunLoadsAsResumableOnlyWithALivingPlayer) {
    struct Case {
        Long resumable;
        Long hp;
        Long loaded;
    };
    const Case cases[] = {{1, 0, 0}, {1, 1, 1}, {0, 0, 0}, {0, 1, 0}};
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE("resumable " + std::to_string(c.resumable) + ", hp " + std::to_string(c.hp));
        FillEveryField(*game);
        game->Resumable = c.resumable;
        game->Player.Hp = c.hp;
        ASSERT_TRUE(game->SaveProfile());
        const std::vector<uint8_t> saved = game->EncodeProfile();
        hp->display.messages.clear();

        auto other = StartAnother();
        EXPECT_EQ(other->Resumable, c.loaded);
        EXPECT_TRUE(hp->display.messages.empty());
        EXPECT_TRUE(FilesStartingWith(Path("sound"), "stageBgm.wav.bad").empty());
        // All else as saved: storage, cores, books, best floors, bonus
        // points, the player and the floor.
        other->Resumable = c.resumable;
        other->Home.Screen = game->Home.Screen;
        other->Home.Cursor = game->Home.Cursor;
        other->Home.ListSide = game->Home.ListSide;
        EXPECT_EQ(other->EncodeProfile(), saved);
    }
}

// From the title: the first word resumes a living player's run on the
// pause menu one floor deeper, and play goes on from there; a dead
// player's run is not resumed, so it leads home and builds no floor.
TEST_F(ProfileTest, FromTheTitleOnlyALivingPlayersRunGoesOn) {
    Start();
    for (const Long playerHp : {0, 1}) {
        SCOPED_TRACE("hp " + std::to_string(playerHp));
        FillEveryField(*game);
        game->Player.Hp = playerHp;
        ASSERT_TRUE(game->SaveProfile());
        auto other = StartAnother();
        other->GameState = Title;
        other->Player.Pad = vemi::Pad{};
        other->Player.MenuCursor = 0;
        const auto turns = [&](const std::string& lines) {
            hp->input.script = ScriptedInput::Parse(lines);
            hp->input.position = 0;
            for (size_t i = 0; i < hp->input.script.size(); ++i) other->RunTurn();
        };
        turns("-\n90\n");
        if (playerHp == 0) {
            EXPECT_EQ(other->GameState, GameStateId::Home);
            EXPECT_EQ(other->FloorNo, 42);
            EXPECT_EQ(other->BestFloor, game->BestFloor);
            continue;
        }
        ASSERT_EQ(other->GameState, Pause);
        EXPECT_EQ(other->FloorNo, 43);
        // X closes the menu; held right, the player's own step turns the
        // gaze from 271.5 degrees toward 0.
        turns("-\n88\n-\n39\n39\n39\n");
        EXPECT_EQ(other->GameState, Play);
        EXPECT_EQ(other->Player.Pad.Direction, 10);
        EXPECT_NE(other->Player.GazeAngle, 271.5);
    }
}

TEST_F(ProfileTest, WithoutTheMarkerANewProfileStartsAndTheOldFileWaitsForTheNextSave) {
    Start();
    FillEveryField(*game);
    ASSERT_TRUE(game->SaveProfile());
    const std::vector<uint8_t> before = ReadFileBytes(Wav());
    fs::remove(Marker());

    auto other = StartAnother();
    EXPECT_EQ(other->Home.StorageCount, 1);
    EXPECT_EQ(other->Home.StorageCodes[0], 201);
    EXPECT_EQ(other->Home.CoreCodes[0], 601);
    EXPECT_EQ(other->Resumable, 0);
    EXPECT_EQ(ReadFileBytes(Wav()), before);
    EXPECT_FALSE(fs::exists(Marker()));

    ASSERT_TRUE(other->SaveProfile());
    const std::vector<uint8_t> after = ReadFileBytes(Wav());
    EXPECT_EQ(after.size(), 3397494u);
    EXPECT_TRUE(std::equal(after.begin(), after.begin() + kWave, before.begin()));
    EXPECT_EQ(ReadLongLE(after, kHome + 16000), 1);
    EXPECT_TRUE(fs::exists(Marker()));
}

TEST_F(ProfileTest, AProfileCutShortIsSetAsideAndANewOneStarts) {
    Start();
    FillEveryField(*game);
    ASSERT_TRUE(game->SaveProfile());
    std::vector<uint8_t> bytes = ReadFileBytes(Wav());
    const size_t cuts[] = {kWave, kWave + 100, kPlayer + 1000, bytes.size() - 1};
    for (size_t cut : cuts) {
        for (const std::string& old : FilesStartingWith(Path("sound"), "stageBgm.wav.bad")) {
            fs::remove(Path("sound/" + old));
        }
        hp->display.messages.clear();
        std::vector<uint8_t> shortFile(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
        WriteBytes(Wav(), shortFile);

        auto other = StartAnother();
        EXPECT_EQ(other->Home.StorageCount, 1) << cut;
        EXPECT_EQ(other->Home.CoreCodes[0], 601) << cut;
        EXPECT_EQ(other->FloorNo, 0) << cut;
        ASSERT_EQ(hp->display.messages.size(), 1u) << cut;
        const auto aside = FilesStartingWith(Path("sound"), "stageBgm.wav.bad");
        ASSERT_EQ(aside.size(), 1u) << cut;
        EXPECT_EQ(aside[0], "stageBgm.wav.bad2026-12-14-8-05-09");
        EXPECT_NE(hp->display.messages[0].find(aside[0]), std::string::npos) << hp->display.messages[0];
        EXPECT_EQ(ReadFileBytes(Path("sound/" + aside[0])), shortFile) << cut;
        EXPECT_EQ(ReadFileBytes(Wav()), shortFile) << cut;  // untouched until the next save
        EXPECT_FALSE(fs::exists(Marker())) << cut;
        EXPECT_TRUE(other->SaveProfile());
        EXPECT_EQ(ReadFileBytes(Wav()).size(), 3397494u);
    }
}

TEST_F(ProfileTest, InconsistentValuesAreRefusedLikeACutFile) {
    Start();
    FillEveryField(*game);
    ASSERT_TRUE(game->SaveProfile());
    const std::vector<uint8_t> good = ReadFileBytes(Wav());
    // The bonus block starts after the record, whose names take S bytes.
    const size_t names = 2 * 100 + 8;  // "ＱＢＧⅡ" is 8 bytes of CP932
    const size_t bonus = kPlayer + 504 + names + 1568;
    struct Case {
        const char* what;
        size_t at;
        Long value;
    };
    const Case cases[] = {
        {"storage count", kHome + 16000, 1000},
        {"core count", kHome + 16004, -1},
        {"stored code", kHome + 4 * 3, 1000},
        {"core code", kHome + 8000 + 4 * 2, 5},
        {"equipped slot", kPlayer + 76 + 4, 100},
        {"item cursor", kPlayer + 96, 100},
        {"menu cursor", kPlayer + 100, 4},
        {"inventory code", kPlayer + 104 + 4, -3},
        {"item count", kPlayer + 504 + names + (1708 - 904), 101},
        {"item capacity", kPlayer + 504 + names + (1704 - 904), -1},
        {"species", kPlayer + 504 + names + (2436 - 904), 200},
        // Beyond the book order (a resumed run would index past it) and
        // beyond the species with a record.
        {"species without a book place", kPlayer + 504 + names + (2436 - 904), 125},
        {"species without a record", kPlayer + 504 + names + (2436 - 904), 65},
        {"bonus points", bonus + 4 * 5, 100},
        {"bonus spent", bonus + 52, -10},
        {"floor", bonus + 64, -1},
    };
    ASSERT_EQ(ReadLongLE(good, bonus + 64), 42);  // the offsets above are right
    for (const Case& c : cases) {
        std::vector<uint8_t> bad = good;
        const uint32_t v = static_cast<uint32_t>(c.value);
        for (int i = 0; i < 4; ++i) bad[c.at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
        WriteBytes(Wav(), bad);
        WriteBytes(Marker(), std::vector<uint8_t>(800, 0));  // the last case's start removed it
        hp->display.messages.clear();
        auto other = StartAnother();
        EXPECT_EQ(other->Home.StorageCount, 1) << c.what;
        EXPECT_EQ(other->FloorNo, 0) << c.what;
        EXPECT_EQ(hp->display.messages.size(), 1u) << c.what;
    }
    // The untouched file still loads.
    WriteBytes(Wav(), good);
    WriteBytes(Marker(), std::vector<uint8_t>(800, 0));
    hp->display.messages.clear();
    auto other = StartAnother();
    EXPECT_EQ(other->FloorNo, 42);
    EXPECT_TRUE(hp->display.messages.empty());
}

// Starts quit at the title, before any save: the damaged file is copied
// and told of once; the later starts begin anew in silence, and the first
// save (the sortie's) replaces the damaged profile.
TEST_F(ProfileTest, ADamagedProfileIsSetAsideOnce) {
    Start();
    FillEveryField(*game);
    ASSERT_TRUE(game->SaveProfile());
    std::vector<uint8_t> damaged = ReadFileBytes(Wav());
    damaged.resize(kPlayer + 1000);
    WriteBytes(Wav(), damaged);
    hp->display.messages.clear();

    const char* const starts[] = {"2026/12/14 8:05:09", "2026/12/14 8:06:10", "2026/12/15 9:00:00"};
    std::unique_ptr<Form1> other;
    for (const char* when : starts) {
        hp->system.dateTime = when;  // a second copy would not overwrite the first
        other = StartAnother();
        EXPECT_EQ(other->Home.StorageCount, 1) << when;
        EXPECT_EQ(other->FloorNo, 0) << when;
    }
    EXPECT_EQ(hp->display.messages.size(), 1u);
    const auto aside = FilesStartingWith(Path("sound"), "stageBgm.wav.bad");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFileBytes(Path("sound/" + aside[0])), damaged);
    EXPECT_EQ(ReadFileBytes(Wav()), damaged);
    EXPECT_FALSE(fs::exists(Marker()));

    other->CreatePlayer(1, 0);  // as the sortie does before its save
    ASSERT_TRUE(other->SaveProfile());
    auto loaded = StartAnother();
    EXPECT_EQ(hp->display.messages.size(), 1u);
    EXPECT_EQ(loaded->Home.StorageCount, 1);
    EXPECT_EQ(FilesStartingWith(Path("sound"), "stageBgm.wav.bad").size(), 1u);
}

TEST_F(ProfileTest, WhenTheDamagedProfileCannotBeCopiedTheGameDoesNotStart) {
    Start();
    ASSERT_TRUE(game->SaveProfile());
    std::vector<uint8_t> shortFile = ReadFileBytes(Wav());
    shortFile.resize(kWave + 10);
    WriteBytes(Wav(), shortFile);
    hp->files->failAfterBytes = 0;
    Form1 other(hp->platform);
    EXPECT_THROW(other.Form_Load(), StartupError);
    hp->files->failAfterBytes = -1;
    EXPECT_EQ(ReadFileBytes(Wav()), shortFile);
    EXPECT_FALSE(fs::exists(Path("sound/stageBgm.wav.bad2026-12-14-8-05-09")));
}

TEST_F(ProfileTest, ASaveKilledMidwayLeavesTheOldFilesByteForByte) {
    Start();
    FillEveryField(*game);
    ASSERT_TRUE(game->SaveProfile());
    const std::vector<uint8_t> wav = ReadFileBytes(Wav());
    const std::vector<uint8_t> marker = ReadFileBytes(Marker());

    game->FloorNo = 43;
    game->Player.ItemNames[5] = "長い名前の道具";
    hp->files->failAfterBytes = 3380000;  // dies inside the profile
    EXPECT_FALSE(game->SaveProfile());
    hp->files->failAfterBytes = -1;
    EXPECT_EQ(ReadFileBytes(Wav()), wav);
    EXPECT_EQ(ReadFileBytes(Marker()), marker);
    ASSERT_EQ(hp->display.messages.size(), 1u);

    auto other = StartAnother();
    EXPECT_EQ(other->FloorNo, 42);
}

TEST_F(ProfileTest, AShorterSaveAfterALongerOneLoadsCorrectly) {
    Start();
    game->CreatePlayer(1, 0);
    for (size_t k = 0; k < 100; ++k) game->Player.ItemNames[k] = "とても長い名前";
    game->FloorNo = 7;
    ASSERT_TRUE(game->SaveProfile());
    const size_t longSize = ReadFileBytes(Wav()).size();
    for (size_t k = 0; k < 100; ++k) game->Player.ItemNames[k] = "";
    game->FloorNo = 8;
    ASSERT_TRUE(game->SaveProfile());
    EXPECT_LT(ReadFileBytes(Wav()).size(), longSize);

    auto other = StartAnother();
    EXPECT_EQ(other->FloorNo, 8);
    EXPECT_EQ(other->Player.ItemNames[0], "");
    EXPECT_TRUE(hp->display.messages.empty());
}

TEST_F(ProfileTest, SaveForResumeMarksTheRunAndFlushesTheLog) {
    Start();
    game->Player.SpeciesId = 1;
    game->StartPlayLog();
    ASSERT_TRUE(game->SaveForResume());
    EXPECT_EQ(game->Resumable, 1);
    EXPECT_EQ(ReadLongLE(ReadFileBytes(Wav()), kResumable), 1);
    EXPECT_TRUE(game->LogBuffer.empty());
    EXPECT_TRUE(fs::exists(Path(game->LogFileName)));
}

// What a failed save says of the earlier one: that it is still there only
// when the next start would load it ("save.dat" and a profile the loader
// takes). A profile written behind the marker an earlier save left is what
// the next start loads: that save is made, whatever became of the marker.
TEST_F(ProfileTest, AFailedSaveSaysTheEarlierSaveIsKeptOnlyWhenOneIs) {
    const std::string kept = "セーブできませんでした。前回のセーブはそのまま残っています。";
    const std::string none = "セーブできませんでした。";
    struct Case {
        const char* what;
        bool earlierSave;
        bool damaged;         // the earlier profile cut short
        const char* blocked;  // the temporary file that cannot be made
        bool saved;
        const std::string* message;  // its first line; null for none
        Long floorNext;              // what the next start loads
    };
    const Case cases[] = {
        {"nothing written over a save", true, false, "sound/stageBgm.wav.tmp", false, &kept, 42},
        {"nothing written, never saved", false, false, "sound/stageBgm.wav.tmp", false, &none, 0},
        {"nothing written over a damaged save", true, true, "sound/stageBgm.wav.tmp", false, &none, 0},
        {"the profile written, no marker", false, false, "save.dat.tmp", false, &none, 0},
        {"the profile written behind a marker", true, false, "save.dat.tmp", true, nullptr, 43},
    };
    Start();
    // A player a run made: the loader takes no other.
    game->CreatePlayer(1, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(Marker());
        WriteStageWave(hp->dir);
        if (c.earlierSave) {
            game->FloorNo = 42;
            ASSERT_TRUE(game->SaveProfile());
        }
        if (c.damaged) fs::resize_file(Wav(), kWave + 100);
        hp->display.messages.clear();
        game->FloorNo = 43;
        fs::create_directory(Path(c.blocked));
        EXPECT_EQ(game->SaveProfile(), c.saved);
        fs::remove(Path(c.blocked));
        if (c.message == nullptr) {
            EXPECT_TRUE(hp->display.messages.empty());
        } else {
            ASSERT_EQ(hp->display.messages.size(), 1u);
            const std::string& text = hp->display.messages[0];
            EXPECT_EQ(text.substr(0, text.find('\n')), *c.message);
            // Both folders a save writes in, whichever refused it.
            EXPECT_EQ(text.substr(text.find('\n')), "\nプログラムのフォルダ " + hp->dir +
                                                        " と、プロフィールを置くその中の sound フォルダに書き込めるか、"
                                                        "ディスクに空きがあるかを確かめてください。")
                << text;
        }
        EXPECT_EQ(StartAnother()->FloorNo, c.floorNext);
    }
}

// The suspend's own message, alone, and the mark taken back.
TEST_F(ProfileTest, ASuspendThatCannotBeSavedSaysSoOnceAndIsNotMarked) {
    Start();
    game->FloorNo = 42;
    ASSERT_TRUE(game->SaveProfile());
    const std::vector<uint8_t> wav = ReadFileBytes(Wav());
    fs::create_directory(Wav() + ".tmp");
    EXPECT_FALSE(game->SaveForResume());
    fs::remove(Wav() + ".tmp");
    EXPECT_EQ(game->Resumable, 0);
    ASSERT_EQ(hp->display.messages.size(), 1u);
    const std::string& text = hp->display.messages[0];
    EXPECT_EQ(text.substr(0, text.find('\n')),
              "セーブできなかったため、中断できませんでした。冒険はこのまま続きます。");
    EXPECT_EQ(ReadFileBytes(Wav()), wav);
}

TEST_F(ProfileTest, AnInvalidNameDecodesToAFullWidthQuestionMark) {
    Start();
    game->CreatePlayer(1, 0);
    game->Player.ItemNames[0] = "A";
    ASSERT_TRUE(game->SaveProfile());
    std::vector<uint8_t> f = ReadFileBytes(Wav());
    ASSERT_EQ(f[kPlayer + 504], 1);
    f[kPlayer + 506] = 0xFF;  // no CP932 character starts with 0xFF
    WriteBytes(Wav(), f);
    auto other = StartAnother();
    EXPECT_EQ(other->Player.ItemNames[0], "？");
}

TEST(ProfileStartupTest, AMissingOrShortStageWaveStopsStartUpWritingNothing) {
    for (size_t size : {size_t{0}, size_t{3370849}}) {
        for (bool marker : {false, true}) {
            HeadlessPlatform hp;
            WriteSmallTables(hp.dir);
            const std::string wav = hp.dir + "/sound/stageBgm.wav";
            if (size == 0) {
                fs::remove(wav);
            } else {
                fs::resize_file(wav, size);
            }
            if (marker) WriteBytes(hp.dir + "/save.dat", std::vector<uint8_t>(800, 0));
            Form1 game(hp.platform);
            try {
                game.Form_Load();
                ADD_FAILURE() << size << " accepted";
            } catch (const StartupError& e) {
                EXPECT_NE(e.message.find("stageBgm.wav"), std::string::npos) << e.message;
            }
            EXPECT_EQ(fs::exists(wav), size != 0);
            if (size != 0) {
                EXPECT_EQ(fs::file_size(wav), size);
            }
            EXPECT_EQ(fs::exists(hp.dir + "/save.dat"), marker);
            EXPECT_FALSE(fs::exists(hp.dir + "/key.dat"));
        }
    }
}

TEST(ProfileStartupTest, TheSoundFolderIsFoundIgnoringCase) {
    HeadlessPlatform hp;
    WriteSmallTables(hp.dir);
    fs::rename(hp.dir + "/sound/stageBgm.wav", hp.dir + "/sound/STAGEBGM.WAV");
    Form1 game(hp.platform);
    game.Form_Load();
    EXPECT_EQ(game.StageWavImage.size(), 3370850u);
}

}  // namespace
}  // namespace vemi::testing
