// Medicines drunk and thrown: heals with the whole-number cuts their
// double products give, ailments and modifiers with their limits, the
// transformations, the pills' knock-out, level-ups, the nested doses and
// the jet fuel's clouds.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "data/item_codes.h"
#include "shots/shot_kinds.h"
#include "tests/items/items_fixture.h"

namespace vemi::testing {
namespace {

// Every case starts from Fresh(), which resets the game and puts the thrown item's hit position
// and flight into slot 5, so thrown doses that spawn clouds or knocked-out items start from known
// numbers.
class MedicinesTest : public ItemsTest {
protected:
    static constexpr size_t kItemSlot = 5;
    static constexpr Long kSpecies = 6;  // matches no medicine's transformation

    // Fresh() runs once here so a test body that never calls it still has slot 5 prepared.
    void SetUp() override {
        ItemsTest::SetUp();
        Fresh();
    }

    void Fresh() {
        Reset();
        // The thrown pill hit at (120, 80) flying (-3.5, 2.25); its slot is free.
        FloorItem& f = game->FloorItems[kItemSlot];
        f = FloorItem{};
        f.X = 120;
        f.Y = 80;
        f.Vx = -3.5;
        f.Vy = 2.25;
        f.Size = 15;
    }

    // Used from the inventory; answers the level written back.
    Long Drink(Long code, Long level) {
        Long mode = 0;
        Long monster = 0;
        Long floorItem = 0;
        game->UseItem(code, mode, monster, level, floorItem);
        return level;
    }

    // Slot 5 is passed as the floor item so UseItem reads the pill's position and velocity from
    // there; the mode defaults to thrown, and the elixir test also passes 2.
    void Throw(Long code, Long level, Long monster = 0, Long mode = 1) {
        Long slot = static_cast<Long>(kItemSlot);
        game->UseItem(code, mode, monster, level, slot);
    }

    // Placed at (208, 96), which the level-up test later expects as its popup position.
    Creature& Target(Long species = kSpecies) { return PutMonster(0, species, 208, 96); }

    // Compares against names that SoundsPlayed has already stripped of directory and extension.
    bool Played(const std::string& name) const {
        for (const std::string& s : SoundsPlayed()) {
            if (s == name) return true;
        }
        return false;
    }

    // Walks the whole pool rather than PlayerShotFirst..Last, because new shots are not yet inside
    // that range.
    long ActiveShots() const {
        long n = 0;
        for (const Shot& s : game->PlayerShots) n += s.State != ShotFree ? 1 : 0;
        return n;
    }
};

TEST_F(MedicinesTest, HealsGiveTheirAmountsCutToWholeNumbersInDoubleArithmetic) {
    struct Case {
        Long code, mode, level, gain;
        const char* why;
    };
    const Case cases[] = {
        {1, 0, 4, 50, "Int(100 / 4 x 2)"},
        {1, 0, 3, 43, "Int(25 x 1.75)"},
        {1, 1, 2, 28, "Int(77 / 4 x 1.5) on the monster"},
        {6, 0, 3, 20, "5 L + 5"},
        {7, 0, 3, 20, "5 L + 5"},
        {13, 1, 1, 10, "5 L + 5 on the monster"},
        {14, 0, 0, 57, "Int(580 / 1000 x 100): 57.999..."},
        {16, 0, 0, 5, "5 L + 5"},
        {17, 1, 1, 10, "5 L + 5 on the monster"},
        {32, 0, 2, 21, "SP 7 x 3"},
        {32, 1, 1, 6, "the monster's SP 3 x 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + ": " + c.why);
        Fresh();
        Creature& p = game->Player;
        // Hit points start at 1 so every listed gain stays under the maximum and shows in full.
        p.Hp = 1;
        p.Exp = 580;
        p.Sp = 7;
        // The monster is always placed so drunk cases can check it is untouched and thrown ones
        // that the player is.
        Creature& m = Target();
        m.Hp = 1;
        m.HpMax = 77;
        m.Sp = 3;
        if (c.mode == 0) {
            Drink(c.code, c.level);
            EXPECT_EQ(p.Hp, 1 + c.gain);
            EXPECT_EQ(m.Hp, 1);
            EXPECT_EQ(LogLines().back(), "ＨＰが" + std::to_string(c.gain) + "回復した");
        } else {
            Throw(c.code, c.level);
            EXPECT_EQ(m.Hp, 1 + c.gain);
            EXPECT_EQ(p.Hp, 1);
        }
        EXPECT_TRUE(Played("recover"));
    }
}

TEST_F(MedicinesTest, SpRestoreUsesTheSpeciesBaseWhenDrunkAndTheMonstersMaximumThrown) {
    Creature& p = game->Player;
    // The drunk dose reads the species base, not the player's SpMax set below.
    game->SpeciesTable[1].SpBase = 100;
    p.Level = 30;
    p.SpMax = 500;  // not what the dose reads
    p.Sp = 0;
    Drink(2, 15);
    // Int(Int(1.2 x 100) / 1.25 x 2) = 192.
    EXPECT_EQ(p.Sp, 192);
    EXPECT_EQ(LogLines().back(), "ＳＰが192回復した");

    struct Case {
        Long spMax, level, sp;
    };
    // Int(3 / 1.25 x (10 / 15 + 1)) is 3.999... cut to 3.
    const Case cases[] = {{200, 0, 160}, {200, 2, 181}, {3, 10, 3}};
    // For SpMax 200: 200 / 1.25 = 160, times (L / 15 + 1); at level 2 that is 181.33..., cut to
    // 181.
    for (const Case& c : cases) {
        Fresh();
        Creature& m = Target();
        m.SpMax = c.spMax;
        m.Sp = 0;
        Throw(2, c.level);
        EXPECT_EQ(m.Sp, c.sp) << c.spMax << " " << c.level;
    }
}

TEST_F(MedicinesTest, PebblesAndTheRockHurtTheDrinker) {
    struct Case {
        Long code, level, damage, frames;
    };
    const Case cases[] = {
        {3, 2, 38, 10},    // Int(1.1 x 35) = Int(38.5)
        {15, 4, 118, 20},  // Int(1.4 x 85): 1.4 lies a hair below, 118.999...
        {15, 1, 93, 20},   // Int(93.5)
        {36, 5, 43, 10},   // as the pebble: Int(43.75)
    };
    for (const Case& c : cases) {
        Fresh();
        Creature& p = game->Player;
        p.HpMax = 1000;
        p.Hp = 1000;
        Drink(c.code, c.level);
        EXPECT_EQ(p.Hp, 1000 - c.damage) << c.code;
        // The hurt timer is 10 frames for the pebble and the sage's pebble, 20 for the rock.
        EXPECT_EQ(p.HurtTimer, c.frames) << c.code;
        EXPECT_EQ(LogLines().front(), std::to_string(c.damage) + "のダメージを受けた") << c.code;
    }
}

// Species 6 drops item 7 at level 3 only from table slot 40, so a try hits an item only there.
class PillKnockOutTest : public MedicinesTest {
protected:
    void SetUp() override {
        MedicinesTest::SetUp();
        Species& s = game->SpeciesTable[kSpecies];
        s.DropItems.fill(0);
        s.DropLevels.fill(0);
        s.DropItems[40] = 7;
        s.DropLevels[40] = 3;
        // With this chance, the 0.9 draws the tests feed leave the knocked-out item identified.
        game->UnidentifiedChance = 50;
    }

    Creature& Struck() {
        Creature& m = PutMonster(0, kSpecies, 500, 200);
        // Items are emptied so only the slots a test fills count; the sprite offsets, size and
        // velocity below feed the knocked-out item's start position.
        m.Items.fill(0);
        m.SpriteOffsetX = 4;
        m.SpriteOffsetY = 2;
        m.SpriteSize = 24;
        m.VX = 1.5;
        m.VY = -0.5;
        return m;
    }
};

TEST_F(PillKnockOutTest, ThePillsKnockOutBeforeTheirBlowWithThePillsFlight) {
    struct Case {
        Long code, level;
        bool ownTable;  // the rock reads the monster's own codes
        Long tries, damage, stun;
    };
    // The pebble reads the species drop table; the rock reads the monster's own Items, so slot 40
    // is filled there too.
    const Case cases[] = {{3, 2, false, 5, 38, 10}, {15, 4, true, 10, 118, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Slot 40 is an item in the table the pill reads; slot 12 is not.
        Fresh();
        Creature& m = Struck();
        if (c.ownTable) m.Items[40] = 7;
        // The first try takes slot 12 (nothing), the second slot 40, identified.
        const std::vector<double> draws = {0.12, 0.9, 0.405, 0.9};
        // Draws start at table entry 1, two per try, so four draws cover both tries.
        for (size_t k = 0; k < draws.size(); ++k) game->RandomTable[k + 1] = draws[k];
        Throw(c.code, c.level);
        // The knock-out stops at its first success, and with the pool empty that item lands in
        // slot 0.
        ASSERT_EQ(ActiveFloorItems(), 1);
        const FloorItem& f = game->FloorItems[0];
        EXPECT_EQ(f.Code, 7);
        EXPECT_EQ(f.Level, 3);
        EXPECT_EQ(f.Identified, 1);
        EXPECT_EQ(f.State, ItemFlying);
        EXPECT_EQ(f.X, 498.5);  // 500 - 4 + 12 - 8 - 1.5
        EXPECT_EQ(f.Y, 202.5);
        // The knocked-out item takes the pill's flight from slot 5.
        EXPECT_EQ(f.Vx, -3.5);
        EXPECT_EQ(f.Vy, 2.25);
        // The knock-out's four draws, then the blow's popup.
        EXPECT_EQ(game->RandomIndex, 4 + 3);
        EXPECT_EQ(m.Hp, 1000 - c.damage);
        EXPECT_EQ(m.HurtTimer, c.stun);
    }
}

TEST_F(PillKnockOutTest, TheRockSpawnsNothingWhereTheSpeciesEntryIsEmpty) {
    // The monster's table was rewritten: slot 12 holds an item its species
    // leaves empty. That try draws as usual, spawns nothing and ends.
    Creature& m = Struck();
    m.Items[12] = 5;
    m.Items[40] = 7;
    const std::vector<double> draws = {0.12, 0.9, 0.405, 0.9};
    for (size_t k = 0; k < draws.size(); ++k) game->RandomTable[k + 1] = draws[k];
    Throw(15, 4);
    // No floor item and nothing added to the player's inventory.
    EXPECT_EQ(ActiveFloorItems(), 0);
    EXPECT_EQ(game->RandomIndex, 2 + 3);  // one try, then the blow's popup
    EXPECT_EQ(m.Hp, 1000 - 118);
    EXPECT_EQ(game->Player.ItemCount, 0);
}

TEST_F(PillKnockOutTest, TheSagesPebbleComesBackAndWhatItKnocksOutFliesWithItsSlotNow) {
    for (const bool hitSlotTaken : {false, true}) {
        SCOPED_TRACE(hitSlotTaken);
        Fresh();
        game->Bonus.Points[11] = 2;
        Creature& m = Struck();
        // Items lie in slots 0..4: the pebble takes the hit's own slot 5,
        // so the knocked-out item reads the pebble's rest there.
        if (hitSlotTaken) {
            for (size_t k = 0; k < kItemSlot; ++k) Lay(k, 10.0 * static_cast<double>(k), 10, ItemResting);
        }
        game->RandomTable[1] = 0.405;
        game->RandomTable[2] = 0.9;
        Throw(36, 3);  // stored level 3 acts at 5
        // With free slots the returning pebble takes 0 and the knocked-out item 1; with 0..4 taken
        // they take 5 and 6.
        const size_t pebbleSlot = hitSlotTaken ? kItemSlot : 0;
        const FloorItem& pebble = game->FloorItems[pebbleSlot];
        EXPECT_EQ(pebble.Code, 36);
        EXPECT_EQ(pebble.Level, 3);
        // The sage's pebble keeps its stored level 3, not the acting 5, is reset to zero speed and
        // is attracted back instead of flying on.
        EXPECT_EQ(pebble.State, ItemAttracted);
        EXPECT_EQ(pebble.Identified, 1);
        EXPECT_EQ(pebble.Name, game->ItemTexts[36].Name);
        EXPECT_EQ(pebble.X, 498.5);
        EXPECT_EQ(pebble.Y, 202.5);
        EXPECT_EQ(pebble.Vx, 0);
        const FloorItem& out = game->FloorItems[hitSlotTaken ? kItemSlot + 1 : 1];
        EXPECT_EQ(out.Code, 7);
        EXPECT_EQ(out.Vx, hitSlotTaken ? 0 : -3.5);
        EXPECT_EQ(out.Vy, hitSlotTaken ? 0 : 2.25);
        // Acting level 5 gives Int(1.25 x 35) = 43, the same as the pebble at 5.
        EXPECT_EQ(m.Hp, 1000 - 43);  // Int((5 / 20 + 1) x 35)
        EXPECT_EQ(m.HurtTimer, 10);
    }
}

TEST_F(MedicinesTest, ThrownAtTheirSpeciesTheyTransformAndDoNothingElse) {
    struct Rule {
        Long code, from, to;
    };
    // Each rule is code, species before, species after; one code can change several species.
    const Rule rules[] = {
        {3, 5, 54},  {8, 1, 7},    {10, 10, 44}, {10, 14, 23}, {10, 13, 24}, {10, 25, 47}, {11, 10, 37}, {15, 2, 54},
        {15, 5, 54}, {15, 12, 35}, {16, 7, 55},  {16, 53, 55}, {21, 1, 7},   {21, 7, 53},  {29, 7, 55},  {29, 53, 55},
        {30, 7, 55}, {30, 53, 55}, {33, 1, 28},  {33, 12, 22}, {33, 20, 46}, {33, 22, 36}, {33, 26, 27}, {33, 56, 57},
    };
    for (const Rule& r : rules) {
        SCOPED_TRACE(std::to_string(r.code) + ": " + std::to_string(r.from));
        Fresh();
        Creature& m = Target(r.from);
        // Level, hit points and statuses of the old monster must not carry over: the new one has
        // clear statuses and its core 600 + species in Items[0].
        m.Level = 4;
        m.Hp = 10;
        Throw(r.code, 3);
        EXPECT_EQ(m.SpeciesId, r.to);
        EXPECT_EQ(m.Alive, 1);
        EXPECT_EQ(m.Items[0], 600 + r.to);
        EXPECT_EQ(m.Status.Level, (std::array<Long, 8>{}));
        // Only the level-up sound and one log line: no heal, no damage, no clouds and no floor
        // items.
        EXPECT_EQ(SoundsPlayed(), (std::vector<std::string>{"LVup"}));
        EXPECT_EQ(LogLines(),
                  (std::vector<std::string>{game->SpeciesTable[static_cast<size_t>(r.from)].Name + "が" +
                                            game->SpeciesTable[static_cast<size_t>(r.to)].Name + "に変化した！"}));
        EXPECT_EQ(ActiveShots(), 0);
        EXPECT_EQ(ActiveFloorItems(), 0);
    }
}

TEST_F(MedicinesTest, AilmentsAndModifiersMoveWithinTheirLimits) {
    struct Case {
        Long code, mode, level;
        StatusSlot slot;
        Long level0, timer0, level1, timer1;
    };
    const Case cases[] = {
        {8, 0, 2, Poison, 0, 0, 1, 700},
        {8, 1, 2, Poison, 9, 4800, 9, 4999},
        {19, 0, 3, Paralysis, 0, 0, 4, 800},
        {19, 1, 9, Paralysis, 2, 10, 9, 1410},
        {20, 0, 0, Hallucination, 0, 0, 1, 500},
        {21, 0, 1, Poison, 0, 0, 2, 850},
        {21, 1, 0, Poison, -2, 0, 0, 800},
        // Boosts lift a lowered modifier first, then add one.
        {22, 0, 2, AttackMod, -3, 400, 1, 600},
        {22, 1, 2, AttackMod, 9, 4900, 9, 4999},
        {23, 0, 0, GuardMod, 4, 100, 5, 600},
        {24, 1, 1, SpeedMod, -1, 50, 1, 550},
        {25, 0, 1, JumpMod, 0, 0, 1, 550},
        {16, 0, 0, Poison, 5, 300, 0, 0},
        {16, 1, 0, Poison, 5, 300, 0, 0},
        {17, 1, 0, Paralysis, 3, 30, 0, 0},
        {18, 0, 1, SightMod, -2, 70, 2, 400},
        {18, 0, 1, Hallucination, 3, 90, 0, 0},
        {18, 1, 1, Hallucination, 3, 90, 3, 90},  // thrown, it only heals
        // The weakening: above 0 shortens, below 0 lengthens, 0 has no time.
        {34, 0, 1, AttackMod, 5, 2000, 3, 1450},
        {34, 0, 1, GuardMod, 1, 100, -1, 650},
        {34, 1, 1, AttackMod, 2, 900, 0, 0},
        {34, 0, 1, AttackMod, 5, 300, 3, 1},
        {34, 1, 9, GuardMod, -5, 4800, -9, 4999},
        // Thrown strengthening and weakening: the guard holds 1000 frames
        // plus its new level.
        {10, 1, 1, GuardMod, -5, 0, -3, 1000},
        {10, 1, 3, GuardMod, 8, 0, 9, 1009},
        {11, 1, 0, GuardMod, 2, 4000, 1, 1001},
        {29, 0, 0, Hallucination, 2, 99, 0, 0},
        {29, 1, 0, AttackMod, -2, 99, -2, 99},  // no lift
        {30, 0, 0, SpeedMod, -4, 99, 0, 0},
        {30, 1, 0, JumpMod, 3, 99, 3, 99},  // only lowered ones
        {30, 1, 0, Paralysis, 3, 99, 0, 0},
    };
    // For example, poison thrown at 9 and 4800 stays at level 9 with its timer capped at 4999, and
    // attack at -3 is lifted to 0 and then raised to 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + (c.mode == 0 ? " drunk" : " thrown") + " slot " + std::to_string(c.slot));
        Fresh();
        Creature& m = Target();
        // Drunk cases act on the player and thrown ones on the monster; the monster is placed
        // either way for the species check.
        Creature& target = c.mode == 0 ? game->Player : m;
        target.Status.Level[c.slot] = c.level0;
        target.Status.Timer[c.slot] = c.timer0;
        if (c.mode == 0) {
            Drink(c.code, c.level);
        } else {
            Throw(c.code, c.level);
        }
        EXPECT_EQ(target.Status.Level[c.slot], c.level1);
        EXPECT_EQ(target.Status.Timer[c.slot], c.timer1);
        // Species 6 matches no transformation, so no case may change the monster.
        EXPECT_EQ(m.SpeciesId, kSpecies);
    }
}

TEST_F(MedicinesTest, TheDoubleDosesRunTheirInnerDoseThroughTheWholeUse) {
    game->Bonus.Points[11] = 2;  // stored level 1 acts at 3
    // Soma: the hallucination at level 0 whatever the level, then every
    // modifier lifted and raised for 100 x 3 + 300 frames, then a heal.
    Creature& p = game->Player;
    p.Hp = 50;
    p.Status.Level[AttackMod] = -2;
    // Already at the top, SightMod keeps level 9 and its timer is capped at 4999.
    p.Status.Level[SightMod] = 9;
    p.Status.Timer[SightMod] = 4800;
    Drink(27, 1);
    // The same level 1 and 500 frames as the hallucination dose drunk at 0 in the ailment table.
    EXPECT_EQ(p.Status.Level[Hallucination], 1);
    EXPECT_EQ(p.Status.Timer[Hallucination], 500);
    EXPECT_EQ(p.Status.Level[AttackMod], 1);
    EXPECT_EQ(p.Status.Timer[AttackMod], 600);
    EXPECT_EQ(p.Status.Level[JumpMod], 1);
    EXPECT_EQ(p.Status.Level[SightMod], 9);
    EXPECT_EQ(p.Status.Timer[SightMod], 4999);
    // One heal of 5 x 3 + 5 = 20 at acting level 3.
    EXPECT_EQ(p.Hp, 70);

    // The antidote jump potion: the jump dose at 3 (50 x 3 + 500 frames and
    // its heal), then the poison cleared.
    Fresh();
    game->Bonus.Points[11] = 2;
    Creature& q = game->Player;
    q.Hp = 50;
    q.Status.Level[Poison] = 4;
    q.Status.Timer[Poison] = 400;
    Drink(26, 1);
    EXPECT_EQ(q.Status.Level[JumpMod], 1);
    EXPECT_EQ(q.Status.Timer[JumpMod], 650);
    EXPECT_EQ(q.Status.Level[Poison], 0);
    EXPECT_EQ(q.Status.Timer[Poison], 0);
    EXPECT_EQ(q.Hp, 70);

    // Thrown: the jump dose heals, then the potion heals and cures.
    Fresh();
    game->Bonus.Points[11] = 2;
    Creature& m = Target();
    m.Hp = 100;
    m.Status.Level[Poison] = 4;
    Throw(26, 1);
    EXPECT_EQ(m.Status.Level[JumpMod], 1);
    EXPECT_EQ(m.Status.Level[Poison], 0);
    // Two heals of 20 each: the jump dose's and the potion's.
    EXPECT_EQ(m.Hp, 140);

    // At species 7 the jump dose still comes first; then the change.
    Fresh();
    game->Bonus.Points[11] = 2;
    Creature& seven = Target(7);
    seven.Hp = 100;
    Throw(26, 1);
    EXPECT_EQ(seven.SpeciesId, 55);
    EXPECT_EQ(seven.Status.Level[JumpMod], 0);  // a new monster
    // The jump dose's recover sound plays before the change's LVup.
    EXPECT_EQ(SoundsPlayed(), (std::vector<std::string>{"recover", "LVup"}));
}

TEST_F(MedicinesTest, GrowthCountsTheDrawsAboveEightyAndGivesAtLeastOneLevel) {
    struct Case {
        Long level;
        std::vector<double> draws;
        Long levels;
    };
    // Level L makes L + 1 draws; a draw counts only when above 0.8, so exactly 0.8 adds nothing,
    // and with none above, one level is still given.
    const std::vector<Case> cases = {
        {0, {0.5}, 1},
        {0, {0.81}, 1},
        {2, {0.5, 0.9, 0.81}, 2},
        {2, {0.8, 0.805, 0.5}, 1},
        {3, {0.9, 0.9, 0.9, 0.95}, 4},
    };
    for (const Case& c : cases) {
        Fresh();
        for (size_t k = 0; k < c.draws.size(); ++k) game->RandomTable[k + 1] = c.draws[k];
        game->Player.Level = 5;
        Drink(5, c.level);
        EXPECT_EQ(game->Player.Level, 5 + c.levels) << c.level;
        // The logged level is one more than the stored Level.
        EXPECT_EQ(LogLines().front(), "レベルが" + std::to_string(6 + c.levels) + "に上がった");
    }
}

TEST_F(MedicinesTest, AMonsterLevelsUpFromItsSpeciesAndWillDropItsCore) {
    Species& s = game->SpeciesTable[kSpecies];
    s.HpBase = 30;
    s.SpBase = 150;
    s.AttackBase = 20;
    s.GuardBase = 9;
    s.SpecialPowerBase = 10;
    struct Case {
        Long code, level;
        std::vector<double> draws;
        Long gained;
    };
    // Code 5 gains a level for each of its two draws above 0.8; code 9 gains 2 with no draws set.
    const std::vector<Case> cases = {{5, 1, {0.95, 0.9}, 2}, {9, 1, {}, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Fresh();
        for (size_t k = 0; k < c.draws.size(); ++k) game->RandomTable[k + 1] = c.draws[k];
        Creature& m = Target();
        m.Level = 13;
        m.Hp = 44;
        m.SpMaxBonus = 5;
        Throw(c.code, c.level);
        ASSERT_EQ(m.Level, 15);
        EXPECT_EQ(m.Attack, 35);        // Int(1.75 x 20)
        EXPECT_EQ(m.SpMax, 165 + 5);    // Int(1.1 x 150) and the monster's own bonus
        EXPECT_EQ(m.Guard, 13);         // Int(1.5 x 9)
        EXPECT_EQ(m.HpMax, 60);         // Int(2 x 30)
        EXPECT_EQ(m.SpecialPower, 19);  // Int(1.75 x 10 + 1.5)
        // The level-up leaves the current hit points as they were.
        EXPECT_EQ(m.Hp, 44);
        // Every item slot from 0 to 99 holds the core 606 = 600 + species 6, with the new level as
        // its item level.
        EXPECT_EQ(m.Items[0], 606);
        EXPECT_EQ(m.Items[99], 606);
        EXPECT_EQ(m.ItemLevels[50], 15);
        const Popup& p = game->Popups[0];
        EXPECT_EQ(p.Text, "2 Level Up!");
        EXPECT_EQ(p.X, 208);
        EXPECT_EQ(p.Y, 96);
        EXPECT_EQ(p.Colour, 0xFFFFFF);
        EXPECT_EQ(p.Life, 20);
        EXPECT_EQ(p.Size, 20);
        EXPECT_EQ(p.Mode, PopupHalfWidth);
        EXPECT_EQ(p.Group, PopupNone);
        // The monster's level-up sound is spelled Lvup, unlike the transformation's LVup.
        EXPECT_EQ(SoundsPlayed(), (std::vector<std::string>{"Lvup"}));
    }
}

TEST_F(MedicinesTest, ExperienceDoses) {
    Creature& p = game->Player;
    p.Hp = 50;
    p.Level = 2;
    p.Exp = 850;
    Drink(6, 1);
    const Popup& gain = game->Popups[0];
    // The dose adds 200 experience; from 850, the player reaches level 3 with 50 left.
    EXPECT_EQ(gain.Text, " 200");
    EXPECT_EQ(gain.Colour, static_cast<Long>(Rgb(250, 180, 50)));
    EXPECT_EQ(gain.Group, PopupExpGain);
    EXPECT_EQ(gain.Life, 24);
    EXPECT_EQ(gain.Size, 15);
    EXPECT_EQ(gain.Ay, 0.01);
    EXPECT_EQ(p.Level, 3);
    EXPECT_EQ(p.Exp, 50);
    // The heal is the usual 5 L + 5 = 10.
    EXPECT_EQ(LogLines().back(), "ＨＰが10回復した");

    p.Exp = 150;
    Drink(7, 1);
    EXPECT_EQ(p.Exp, 0);

    // The converter with no experience does nothing at all.
    Fresh();
    game->Player.Hp = 50;
    Drink(14, 0);
    EXPECT_EQ(game->Player.Hp, 50);
    // Not even the heal's popup draw is made.
    EXPECT_EQ(game->RandomIndex, 0);
    EXPECT_TRUE(SoundsPlayed().empty());
    EXPECT_TRUE(LogLines().empty());
    // Thrown, it is a light hit: Int(0.5 x 8) + 3.
    Creature& m = Target();
    Throw(14, 0);
    EXPECT_EQ(m.Hp, 1000 - 7);

    // The ordeal: levels, no experience, then half the hit points as damage.
    Fresh();
    Creature& q = game->Player;
    q.Exp = 700;
    q.Level = 0;
    // Dose level 2 takes the player from level 0 to 3.
    Drink(9, 2);
    EXPECT_EQ(q.Level, 3);
    EXPECT_EQ(q.Exp, 0);
    // Integer division: an odd maximum keeps the larger half.
    EXPECT_EQ(q.Hp, q.HpMax - q.HpMax / 2);
    EXPECT_EQ(q.HurtTimer, 100);
}

TEST_F(MedicinesTest, ForgetDrawsOneAdjectivePerCarriedItemInSlotOrder) {
    Creature& p = game->Player;
    for (Long code : {1, 100, 202}) {
        Long level = 0;
        game->AddInventoryItem(code, level, game->ItemTexts[static_cast<size_t>(code)].Name, 1);
    }
    // Cleared so that only the dose's own lines are checked.
    game->LogBuffer.clear();
    // Floor 1: 30 adjectives to draw from.
    game->RandomTable[1] = 0.0;
    game->RandomTable[2] = 0.5;
    game->RandomTable[3] = 0.99;
    p.Hp = 50;
    Drink(12, 0);
    // Entry 1 draws 0.0, giving adjective 0; entry 2 draws 0.5, giving Int(0.5 x 30) = 15; entry 3
    // draws 0.99, giving 29.
    EXPECT_EQ(p.ItemNames[0], game->UnidentifiedAdjectives[0]);
    EXPECT_EQ(p.ItemNames[1], game->UnidentifiedAdjectives[15]);
    EXPECT_EQ(p.ItemNames[2], game->UnidentifiedAdjectives[29]);
    EXPECT_EQ(p.ItemKnown, (std::array<Long, 100>{}));
    EXPECT_EQ(p.Hp, 55);  // the heal comes after the draws
    // Three adjective draws, then the heal's popup draw.
    EXPECT_EQ(game->RandomIndex, 4);

    Creature& m = Target();
    m.Hp = 10;
    m.ThinkCounter = 3;
    m.Pad.X = 1;
    m.Charge = 7;
    Throw(12, 2);
    // Thrown at level 2, it takes 25 from the think counter and clears the pad and the charge; the
    // heal 5 x 2 + 5 takes 10 to 25.
    EXPECT_EQ(m.ThinkCounter, 3 - 25);
    EXPECT_EQ(m.Pad.X, 0);
    EXPECT_EQ(m.Charge, 0);
    EXPECT_EQ(m.Hp, 25);
}

TEST_F(MedicinesTest, IdentifyingAndLevelPotionsAskForTheItemTheyActOn) {
    for (const Long code : {4, 10, 11, 13}) {
        Fresh();
        // Starting in ItemList, the switch to ItemTarget shows that the dose asks for an item to
        // act on.
        game->GameState = ItemList;
        game->Player.Hp = 50;
        Drink(code, 1);
        EXPECT_EQ(game->GameState, ItemTarget) << code;
        // The heal 5 L + 5 still applies before the prompt.
        EXPECT_EQ(game->Player.Hp, 60) << code;
    }
    // Thrown, the identifying potion shows the monster and marks it defeated.
    Fresh();
    Creature& m = Target();
    m.Level = 2;
    m.Hp = 30;
    m.HpMax = 40;
    game->GameState = Play;
    Throw(4, 0);
    EXPECT_EQ(game->Popups[0].Text, game->SpeciesTable[kSpecies].Name);
    // The shown level is one above the stored 2, and hit points are shown against their maximum.
    EXPECT_EQ(game->Popups[1].Text, "Lv 3");
    EXPECT_EQ(game->Popups[2].Text, "HP 30 / 40");
    EXPECT_EQ(game->MonsterFlag(kSpecies, 2), 1);
    EXPECT_EQ(game->MonsterFlag(kSpecies, 3), 0);
    EXPECT_EQ(m.Hp, 30);
    EXPECT_EQ(game->GameState, Play);
}

TEST_F(MedicinesTest, ThePlaceboCuresOnlyOnItsChance) {
    struct Case {
        Long mode, level;
        double draw;
        bool cured;
    };
    // The chance 5 L + 5 is drawn after the heal's popup draw.
    const Case cases[] = {{0, 0, 0.04, true}, {0, 0, 0.05, false}, {1, 3, 0.19, true}, {1, 3, 0.2, false}};
    // Drunk at level 0 the chance is 5 percent, so 0.04 cures and 0.05 does not; thrown at level 3
    // it is 20 percent, split at 0.2.
    for (const Case& c : cases) {
        Fresh();
        Creature& m = Target();
        Creature& target = c.mode == 0 ? game->Player : m;
        for (const StatusSlot k : {Poison, Paralysis, Hallucination}) target.Status.Level[k] = 3;
        game->HostileShots[2].State = 1;
        game->HostileShots[2].Behaviour = kShotPhantomOrbit;
        game->UpdateHostileShotRange();
        // Entry 2 follows the heal's popup draw in entry 1.
        game->RandomTable[2] = c.draw;
        if (c.mode == 0) {
            Drink(28, c.level);
        } else {
            Throw(28, c.level);
        }
        for (const StatusSlot k : {Poison, Paralysis, Hallucination}) {
            EXPECT_EQ(target.Status.Level[k], c.cured ? 0 : 3) << c.mode << " " << c.draw;
        }
        // Thrown, the player does not hallucinate: every use ends with the
        // phantoms gone. Drunk, only the cure takes them.
        EXPECT_EQ(game->HostileShots[2].State, c.cured || c.mode == 1 ? 0 : 1) << c.mode << " " << c.draw;
    }
}

TEST_F(MedicinesTest, TheElixirOfHopeHealsFullyAndCuresOnItsDraw) {
    struct Case {
        Long mode, level;
        double draw;
        Long species;
        const char* outcome;  // "cure", "heal" or "change"
    };
    // At level 0 the cure splits at 0.5, and at level 10 even 0.999 cures; thrown at species 1,
    // mode 1 changes the monster while mode 2 cures it.
    const Case cases[] = {
        {0, 0, 0.49, kSpecies, "cure"}, {0, 0, 0.5, kSpecies, "heal"}, {0, 10, 0.999, kSpecies, "cure"},
        {1, 0, 0.49, 1, "change"},      {2, 0, 0.49, 1, "cure"},       {1, 0, 0.49, kSpecies, "cure"},
        {1, 1, 0.55, 1, "heal"},
    };
    for (const Case& c : cases) {
        const std::string outcome = c.outcome;
        SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.draw) + " " + outcome);
        Fresh();
        game->RandomTable[1] = c.draw;
        Creature& m = Target(c.species);
        m.Hp = 10;
        Creature& target = c.mode == 0 ? game->Player : m;
        target.Hp = 10;
        target.Status.Level[Poison] = 4;
        target.Status.Level[AttackMod] = -3;
        if (c.mode == 0) {
            Drink(ItemCode::ElixirOfHope, c.level);
        } else {
            Throw(ItemCode::ElixirOfHope, c.level, 0, c.mode);
        }
        if (outcome == "change") {
            EXPECT_EQ(m.SpeciesId, 11);
            continue;
        }
        EXPECT_EQ(m.SpeciesId, c.species);
        // Without the cure it is the usual 5 L + 5 heal.
        EXPECT_EQ(target.Hp, outcome == "cure" ? target.HpMax : 10 + 5 * c.level + 5);
        EXPECT_EQ(target.Status.Level[Poison], outcome == "cure" ? 0 : 4);
        EXPECT_EQ(target.Status.Level[AttackMod], outcome == "cure" ? 0 : -3);
    }
}

TEST_F(MedicinesTest, JetFuelThrowsThePlayerAlongTheGazeBehindEighteenClouds) {
    Creature& p = game->Player;
    p.GazeAngle = 30;
    p.VX = 2;
    p.VY = -4;
    p.OnGround = 1;
    p.EyeOffsetY = 6;
    p.Hp = 50;
    // The heal's popup draw, then six draws per cloud.
    for (size_t k = 2; k <= 7; ++k) game->RandomTable[k] = 0.25;
    Drink(33, 3);
    EXPECT_EQ(p.Hp, 70);
    EXPECT_EQ(ActiveShots(), 18);
    const Shot& s = game->PlayerShots[0];
    EXPECT_EQ(s.Behaviour, kShotBlastCloud);
    // The clouds centre on the player's eye: X 300 + half width 8 - half size 8, Y 456 + eye
    // offset 6 - 8.
    EXPECT_EQ(s.X, 300 + 8 - 8);
    EXPECT_EQ(s.Y, 456 + 6 - 8);
    EXPECT_EQ(s.Heading, 22);  // round(7.5 + 30 + 345) Mod 360 = 382 Mod 360
    EXPECT_EQ(s.Damage, 1);    // round(Int(3 x 0.25) + 1)
    EXPECT_EQ(s.Speed, -3.75f);
    EXPECT_EQ(s.MaxSpeed, -0.25f);
    EXPECT_EQ(s.Accel, 0.45f);
    EXPECT_EQ(s.Life, 151);  // Int(1.75) + 150
    EXPECT_EQ(s.BlockHalf, 1.4f);
    EXPECT_EQ(s.Size, 16);
    EXPECT_EQ(s.FrameDelay, 100);
    EXPECT_EQ(s.LastFrame, 2);
    EXPECT_EQ(s.HitHalf, 5);
    EXPECT_EQ(s.Kind, 7);
    EXPECT_EQ(game->PlayerShots[1].Heading, 30);  // the default draws: round(45 + 345) Mod 360
    EXPECT_EQ(game->PlayerShotLast, 0);           // the range waits for the shot update
    EXPECT_EQ(game->RandomIndex, 1 + 18 * 6);
    EXPECT_EQ(p.VX, 12);  // 16 cos 30 + 1, limited
    EXPECT_EQ(p.VY, 16 * game->SinTable[300] - 2);
    EXPECT_EQ(p.OnGround, 0);
    EXPECT_EQ(p.AttackCooldown, 4);
    EXPECT_TRUE(Played("fang"));

    // Thrown at any other species: an explosion of 50 clouds where it hit.
    Fresh();
    Target();
    Throw(33, 3);
    EXPECT_EQ(ActiveShots(), 50);
    // Thrown, the clouds centre on the hit position (120, 80) that Fresh lays in slot 5.
    EXPECT_EQ(game->PlayerShots[0].X, 120 - 8);
    EXPECT_EQ(game->PlayerShots[0].Y, 80 - 8);
    EXPECT_EQ(game->PlayerShots[0].Damage, 17);  // round(Int(28 x 0.5) + 3)
    // 50 clouds at six draws each, with no heal draw before them.
    EXPECT_EQ(game->RandomIndex, 300);
    EXPECT_TRUE(Played("bomb"));
}

TEST_F(MedicinesTest, TheDevilsDrugTakesMostHitPointsPoisonsAndStripsTheEquipment) {
    struct Case {
        Long level, poisonTimer, modTimer;
    };
    // At level 99 both timers reach 9999, above the 4999 cap the other doses keep.
    const Case cases[] = {{2, 1200, 3200}, {99, 9999, 9999}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Fresh();
        Creature& p = game->Player;
        Long level = 0;
        game->AddInventoryItem(300, level, "gloves", 1);
        p.EquippedSlot[0] = 0;
        // With the gloves equipped the guard effect is 8, so its return to 0 shows that the drug
        // unequipped them.
        game->RecomputePlayerStats(300, 0);
        ASSERT_EQ(game->EquipEffects[0].Guard, 8);
        // The stats are recomputed at the end: a base of 1000 keeps the maximum.
        game->SpeciesTable[1].HpBase = 1000;
        p.HpMax = 1000;
        p.Hp = 1000;
        p.Status.Level[AttackMod] = 3;
        p.Status.Level[GuardMod] = -9;
        Drink(35, c.level);
        EXPECT_EQ(LogLines().front(), "833のダメージを受けた");  // Int(1000 / 1.2)
        EXPECT_EQ(p.Hp, 1000 - 833);
        EXPECT_EQ(p.HurtTimer, 200);
        EXPECT_EQ(p.Status.Level[Poison], 9);
        EXPECT_EQ(p.Status.Timer[Poison], c.poisonTimer);
        // Attack 3 falls to -1; a guard already at -9 stays there, but its timer is still set.
        EXPECT_EQ(p.Status.Level[AttackMod], -1);
        EXPECT_EQ(p.Status.Level[GuardMod], -9);
        EXPECT_EQ(p.Status.Timer[GuardMod], c.modTimer);
        EXPECT_EQ(p.EquippedSlot, (std::array<Long, 3>{-1, -1, -1}));
        EXPECT_EQ(game->EquipEffects[0].Guard, 0);
        EXPECT_TRUE(Played("caution"));
    }
}

TEST_F(MedicinesTest, TheDevilsDrugThrownPassesTheMonstersHitPointsOnUnlessThePlayerIsDying) {
    for (const Long playerHp : {40, 0}) {
        SCOPED_TRACE(playerHp);
        Fresh();
        game->Player.Hp = playerHp;
        Creature& m = Target();
        m.Hp = 30;
        Throw(35, 0);
        // At 40 the monster's 30 hit points pass to the player, giving 70; a player at 0 gets
        // nothing and no recover sound plays.
        EXPECT_EQ(game->Player.Hp, playerHp == 0 ? 0 : 70);
        EXPECT_EQ(m.Hp, 0);
        EXPECT_EQ(m.Alive, 0);
        EXPECT_EQ(Played("recover"), playerHp != 0);
    }
}

}  // namespace
}  // namespace vemi::testing
