// Gloves, clothes and shoes thrown at monsters: which species each one
// transforms, the blows with their draws and knock-back, poison, the data
// display and the shoes' knock-out. The shots they leave are compared in
// full by the golden table test.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "data/item_codes.h"
#include "shots/shot_kinds.h"
#include "tests/items/items_fixture.h"

namespace vemi::testing {
namespace {

// The thrown item always sits in floor slot 5, and monster 0 is the target of every throw.
class ThrownEquipmentTest : public ItemsTest {
protected:
    static constexpr size_t kItemSlot = 5;

    // The item hit at (120, 80) flying (vx, vy); its slot is already free.
    void ThrownFrom(double vx, double vy) {
        FloorItem& f = game->FloorItems[kItemSlot];
        f = FloorItem{};
        f.X = 120;
        f.Y = 80;
        f.Vx = vx;
        f.Vy = vy;
        f.Size = 15;
    }

    void Throw(Long code, Long level, Long mode = 1) {
        Long monster = 0;
        Long slot = static_cast<Long>(kItemSlot);
        // Mode 1 is the thrown hit. Mode 0 is the use path, which the rules test expects to do
        // nothing.
        game->UseItem(code, mode, monster, level, slot);
    }

    // Every player shot whose state is not ShotFree counts as active.
    long ActiveShots() const {
        long n = 0;
        for (const Shot& s : game->PlayerShots) n += s.State != ShotFree ? 1 : 0;
        return n;
    }

    // This is true if the named sound was played at any point, not only last.
    bool Played(const std::string& name) const {
        for (const std::string& s : SoundsPlayed()) {
            if (s == name) return true;
        }
        return false;
    }
};

// There is one row per piece with a special thrown effect: the species pairs it transforms, and
// the sound expected when it hits a species it does not transform.
struct EquipmentRules {
    Long code;
    std::vector<std::pair<Long, Long>> changes;  // species hit, species it becomes
    const char* sound;                           // of the effect when nothing changes; nullptr: none
};

// The rows are built once and shared by every test. The test below pins their number at 29, of
// which 18 list species changes.
const std::vector<EquipmentRules>& AllRules() {
    static const std::vector<EquipmentRules> rules = {
        {304, {{1, 4}, {9, 56}}, nullptr},
        {305, {{1, 30}, {39, 63}}, "bomb"},
        {306, {{2, 21}, {3, 16}}, "shoot1"},
        {307, {{29, 60}}, nullptr},
        {308, {{4, 59}}, nullptr},
        {309, {}, nullptr},
        {311, {{2, 54}, {5, 54}, {17, 33}, {12, 35}}, nullptr},
        {313, {}, nullptr},
        {319, {{1, 34}}, "bomb"},
        {322, {{1, 7}, {7, 53}}, nullptr},
        {324, {{2, 54}, {5, 54}, {12, 35}}, nullptr},
        {325, {{1, 34}}, "bomb"},
        {327, {}, "shoot1"},
        {329, {}, "shoot1"},
        {402, {{5, 54}, {15, 54}}, nullptr},
        {405, {{40, 58}}, nullptr},
        {408, {}, "shoot1"},
        {417, {}, nullptr},
        {418, {{2, 15}}, nullptr},
        {502, {}, nullptr},
        {504, {{1, 28}}, "bomb"},
        {507, {{54, 61}}, nullptr},
        {510, {{2, 15}}, nullptr},
        {513, {}, "shoot1"},
        {517, {{1, 32}}, "bomb"},
        {520, {{36, 62}}, "bomb"},
        {521, {}, nullptr},
        {523, {}, "shoot1"},
        {524, {}, nullptr},
    };
    return rules;
}

// For each pair, throwing the piece turns a monster of the first species into the second. The
// monster keeps level 3, gets full Hp and item 600 plus the new species, logs one line, plays only
// "LVup", and leaves no shot, popup or floor item. For example, 304 on species 1 gives species 4
// and item 604.
TEST_F(ThrownEquipmentTest, TheTwentyNineTransformTheirSpeciesAndActOnEveryOther) {
    ASSERT_EQ(AllRules().size(), 29u);
    long transforming = 0;
    for (const EquipmentRules& r : AllRules()) {
        transforming += r.changes.empty() ? 0 : 1;
        // A matching species: transformed, nothing else, not even the sound.
        for (const auto& [from, to] : r.changes) {
            SCOPED_TRACE(std::to_string(r.code) + ": species " + std::to_string(from));
            Reset();
            // The monster at (208, 96) is placed so that the item thrown from (120, 80) reaches
            // it.
            Creature& m = PutMonster(0, from, 208, 96);
            m.Level = 3;
            ThrownFrom(2, 1);
            Throw(r.code, 4);
            EXPECT_EQ(m.Alive, 1);
            EXPECT_EQ(m.SpeciesId, to);
            EXPECT_EQ(m.Level, 3);
            EXPECT_EQ(m.Hp, m.HpMax);
            EXPECT_EQ(m.Items[0], 600 + to);
            EXPECT_EQ(LogLines(),
                      (std::vector<std::string>{game->SpeciesTable[static_cast<size_t>(from)].Name + "が" +
                                                game->SpeciesTable[static_cast<size_t>(to)].Name + "に変化した！"}));
            EXPECT_EQ(SoundsPlayed(), (std::vector<std::string>{"LVup"}));
            EXPECT_EQ(ActiveShots(), 0);
            EXPECT_EQ(game->Popups[0].Mode, 0);
            EXPECT_EQ(ActiveFloorItems(), 0);
        }
        // Species 6 matches no rule; species 1 or 2 matches other pieces' rules.
        bool matchesOne = false;
        // No row that lists species 1 also lists species 2, so the second probe species never
        // matches the thrown piece's own rows.
        for (const auto& change : r.changes) matchesOne = matchesOne || change.first == 1;
        for (const Long species : {Long{6}, Long{matchesOne ? 2 : 1}}) {
            SCOPED_TRACE(std::to_string(r.code) + ": other species " + std::to_string(species));
            Reset();
            Creature& m = PutMonster(0, species, 208, 96);
            ThrownFrom(2, 1);
            Throw(r.code, 4);
            EXPECT_EQ(m.SpeciesId, species);
            EXPECT_EQ(m.Alive, 1);
            EXPECT_FALSE(Played("LVup"));
            if (r.sound != nullptr) {
                EXPECT_TRUE(Played(r.sound));
            }
            // Something happened to the monster or around it.
            const bool acted = m.Hp < 1000 || ActiveShots() > 0 || game->Popups[0].Mode != 0 ||
                               m.Status.Level[Poison] > 0;
            EXPECT_TRUE(acted);
        }
        // Equipment is worn, not used: used, it does nothing.
        Reset();
        // A species the piece would transform is used, so the do-nothing result cannot come from a
        // non-matching species.
        const Creature& m = PutMonster(0, r.changes.empty() ? 6 : r.changes.front().first, 208, 96);
        ThrownFrom(2, 1);
        Throw(r.code, 4, 0);
        EXPECT_EQ(m.Hp, 1000) << r.code;
        // The use path takes no random draw at all.
        EXPECT_EQ(game->RandomIndex, 0) << r.code;
        EXPECT_EQ(ActiveShots(), 0) << r.code;
        EXPECT_TRUE(SoundsPlayed().empty()) << r.code;
    }
    EXPECT_EQ(transforming, 18);
}

// Pieces without a row all deal Int(0.999 x 8) + 3 = 10 at level 9, so their level adds nothing.
// They do not stun and do not transform.
TEST_F(ThrownEquipmentTest, OtherEquipmentHitsLightly) {
    for (const Long code : {300, 310, 317, 320, 400, 425, 500, 525}) {
        Reset();
        const Creature& m = PutMonster(0, 1, 208, 96);
        ThrownFrom(2, 1);
        game->RandomTable[1] = 0.999;
        Throw(code, 9);
        EXPECT_EQ(m.Hp, 1000 - 10) << code;  // Int(0.999 x 8) + 3
        EXPECT_EQ(m.HurtTimer, 0) << code;
        EXPECT_EQ(m.SpeciesId, 1) << code;
    }
}

// Every blow takes exactly one draw. The knock-back rows also stun for 30 and push the monster off
// the ground.
TEST_F(ThrownEquipmentTest, BlowsDrawOnceAndKnockBackWhereTheRowSays) {
    struct Case {
        Long code, level;
        double draw;
        Long damage, stun;
        bool knockBack;
    };
    const Case cases[] = {
        {304, 5, 0.999, 10, 30, true},                               // Int(r x 8) + 3
        {307, 5, 0.5, 19, 0, false},                                 // Int(r x 18) + 10
        {308, 0, 0.25, 32, 30, true},                                // Int(r x 8) + 30
        {402, 3, 0.5, 35, 0, false},                                 // Int(r x 8) + 10 + 7 lv
        {405, 0, 0.0, 10, 0, false},   {502, 2, 0.9, 51, 0, false},  // Int(r x 8) + 30 + 7 lv
        {507, 2, 0.25, 72, 0, false},                                // Int(r x 8) + 50 + 10 lv
        {520, 1, 0.6, 64, 0, false},                                 // the same, then 100 clouds
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Reset();
        Creature& m = PutMonster(0, 6, 208, 96);
        // A nonzero starting velocity on the ground makes both the added knock-back and its
        // absence visible.
        m.VX = 0.5;
        m.VY = -9;
        m.OnGround = 1;
        ThrownFrom(5, -1.5);
        game->RandomTable[1] = c.draw;
        Throw(c.code, c.level);
        EXPECT_EQ(m.Hp, 1000 - c.damage);
        EXPECT_EQ(m.HurtTimer, c.stun);
        EXPECT_EQ(LogLines().front(),
                  game->SpeciesTable[6].Name + "に" + std::to_string(c.damage) + "のダメージを与えた");
        if (c.knockBack) {
            EXPECT_EQ(m.VX, 12);   // 0.5 + 15, limited
            EXPECT_EQ(m.VY, -12);  // -9 - 4.5, limited
            EXPECT_EQ(m.MoveState, Falling);
        } else {
            EXPECT_EQ(m.VX, 0.5);
            EXPECT_EQ(m.VY, -9);
            EXPECT_EQ(m.MoveState, Ground);
        }
        // The blow's draw, the damage popup's three, then the clouds' six each.
        EXPECT_EQ(game->RandomIndex, c.code == 520 ? 604 : 4);
        EXPECT_EQ(ActiveShots(), c.code == 520 ? 100 : 0);
    }
}

TEST_F(ThrownEquipmentTest, KnockBackAddsThreeTimesTheFlightWithinTwelve) {
    Creature& m = PutMonster(0, 6, 208, 96);
    m.VX = 2;
    m.VY = 1;
    ThrownFrom(-1, 3.5);
    // The limit of 12 is not reached here, yet the monster still becomes Falling.
    Throw(ItemCode::FeatherGloves, 0);
    EXPECT_EQ(m.VX, -1);
    EXPECT_EQ(m.VY, 11.5);
    EXPECT_EQ(m.MoveState, Falling);
}

// Level 4 on poison level 3 with timer 100 gives 8 and 1100. Level 5 on 7 with 4500 stops at the
// limits 9 and 4999. A level of -3 ends at 0. No damage is dealt and no draw is taken.
TEST_F(ThrownEquipmentTest, PoisonGlovesAddLevelAndTimeWithinLimits) {
    struct Case {
        Long level, before, beforeTimer, after, afterTimer;
    };
    const Case cases[] = {{0, 0, 0, 1, 800}, {4, 3, 100, 8, 1100}, {5, 7, 4500, 9, 4999}, {0, -3, 0, 0, 800}};
    for (const Case& c : cases) {
        Reset();
        Creature& m = PutMonster(0, 6, 208, 96);
        m.Status.Level[Poison] = c.before;
        m.Status.Timer[Poison] = c.beforeTimer;
        ThrownFrom(0, 0);
        Throw(ItemCode::PoisonGloves, c.level);
        EXPECT_EQ(m.Status.Level[Poison], c.after) << c.level << " " << c.before;
        EXPECT_EQ(m.Status.Timer[Poison], c.afterTimer) << c.level << " " << c.before;
        EXPECT_EQ(m.Hp, 1000);
        EXPECT_EQ(game->RandomIndex, 0);
    }
}

// Three popups stack 20 apart downward from the monster's y: the name, the level shown as Level +
// 1 (11 gives "Lv 12"), and Hp over HpMax. The fourth popup stays unused and Hp is untouched.
TEST_F(ThrownEquipmentTest, ForensicGlovesShowTheMonstersData) {
    Creature& m = PutMonster(0, 6, 208.5, 96);
    m.Level = 11;
    m.Hp = 37;
    m.HpMax = 40;
    ThrownFrom(0, 0);
    Throw(ItemCode::ForensicGloves, 0);
    struct Want {
        Long mode, y;
        std::string text;
    };
    const Want want[] = {{PopupFullWidth, 96, game->SpeciesTable[6].Name},
                         {PopupHalfWidth, 116, "Lv 12"},
                         {PopupHalfWidth, 136, "HP 37 / 40"}};
    for (size_t k = 0; k < 3; ++k) {
        const Popup& p = game->Popups[k];
        EXPECT_EQ(p.Mode, want[k].mode) << k;
        EXPECT_EQ(p.X, 208) << k;  // 208.5 rounded to even
        EXPECT_EQ(p.Y, want[k].y) << k;
        EXPECT_EQ(p.Text, want[k].text) << k;
        EXPECT_EQ(p.Colour, 0xFFFFFF) << k;
        EXPECT_EQ(p.Life, 35) << k;
        EXPECT_EQ(p.Size, 16) << k;
        EXPECT_EQ(p.Group, PopupNone) << k;
        EXPECT_EQ(p.Vx, 0) << k;
    }
    EXPECT_EQ(game->Popups[3].Mode, 0);
    EXPECT_EQ(m.Hp, 37);
}

// Species 6 starts with empty drop tables and an unidentified chance of 50, so each case fills
// only the entries it needs.
class KnockOutTest : public ThrownEquipmentTest {
protected:
    static constexpr Long kSpecies = 6;

    void SetUp() override {
        ThrownEquipmentTest::SetUp();
        Species& s = game->SpeciesTable[kSpecies];
        s.DropItems.fill(0);
        s.DropLevels.fill(0);
        game->UnidentifiedChance = 50;
    }

    // The monster starts with no items. It is given distinct sprite offsets, size and velocity so
    // that each term of the knocked-out item's start position can be told apart.
    Creature& Target() {
        Creature& m = PutMonster(0, kSpecies, 500, 200);
        m.Items.fill(0);
        m.SpriteOffsetX = 4;
        m.SpriteOffsetY = 2;
        m.SpriteSize = 24;
        m.VX = 1.5;
        m.VY = -0.5;
        return m;
    }

    // The draws of the tries, after the damage popup's three.
    void Tries(const std::vector<double>& draws) {
        // Entries 1 to 3 belong to the damage popup, so the first try reads entry 4. The impact
        // shoes' blow itself takes no draw.
        size_t k = 4;
        for (double d : draws) game->RandomTable[k++] = d;
    }
};

// A slot draw picks Int(draw x 100), so 0.405 picks slot 40. The item and level come from the
// species entry for that slot. A second draw decides identification, and an unidentified result
// adds a third draw for the adjective, for example Int(0.5 x 30) = 15.
TEST_F(KnockOutTest, TheFirstItemSlotReleasesTheSpeciesEntryFlyingWithTheItem) {
    Species& s = game->SpeciesTable[kSpecies];
    s.DropItems[40] = 7;
    s.DropLevels[40] = 3;
    s.DropItems[12] = 20;
    s.DropLevels[12] = 5;
    struct Case {
        const char* what;
        std::vector<std::pair<size_t, Long>> ownTable;  // the monster's (possibly rewritten) drop codes
        std::vector<double> draws;
        Long code, level, identified, drawsMade;
        std::string name;
    };
    const std::vector<Case> cases = {
        {"identified", {{40, 7}}, {0.405, 0.9}, 7, 3, 1, 5, game->ItemTexts[7].Name},
        // b = 50 is not above the chance: an adjective among the first 30.
        {"unidentified", {{40, 7}}, {0.405, 0.5, 0.5}, 7, 3, 0, 6, game->UnidentifiedAdjectives[15]},
        // Empty and core slots are passed over.
        {"skips", {{3, 0}, {8, 601}, {40, 7}}, {0.03, 0.9, 0.08, 0.9, 0.40, 0.9}, 7, 3, 1, 9, game->ItemTexts[7].Name},
        // The monster's own code decides; the species' entry falls out.
        {"own table", {{12, 33}}, {0.12, 0.99}, 20, 5, 1, 5, game->ItemTexts[20].Name},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        Creature& m = Target();
        // The case's codes are written into the monster's own table. In the "own table" case, slot
        // 12 holds 33, but the species entry 20 at level 5 is what drops.
        for (const auto& [slot, code] : c.ownTable) m.Items[slot] = code;
        ThrownFrom(-3.5, 2.25);
        std::vector<double> draws = c.draws;
        draws.push_back(0.99);  // a further try would take slot 99, which holds an item
        m.Items[99] = 1;
        s.DropItems[99] = 1;
        Tries(draws);
        Throw(ItemCode::ImpactShoes, 4);
        // Int(1.4 x 85): 1.4 is a hair below, so 118; stunned 20 frames.
        EXPECT_EQ(m.Hp, 1000 - 118);
        EXPECT_EQ(m.HurtTimer, 20);
        EXPECT_EQ(game->RandomIndex, c.drawsMade);
        // Exactly one item is knocked out. It goes into floor slot 0, as the FloorItemLast check
        // confirms.
        ASSERT_EQ(ActiveFloorItems(), 1);
        const FloorItem& f = game->FloorItems[0];
        EXPECT_EQ(f.State, ItemFlying);
        EXPECT_EQ(f.Code, c.code);
        EXPECT_EQ(f.Level, c.level);
        EXPECT_EQ(f.Identified, c.identified);
        EXPECT_EQ(f.Name, c.name);
        EXPECT_EQ(f.X, 498.5);  // 500 - 4 + 12 - 8 - 1.5
        EXPECT_EQ(f.Y, 202.5);  // 200 - 2 + 12 - 8 + 0.5
        EXPECT_EQ(f.Vx, -3.5);
        EXPECT_EQ(f.Vy, 2.25);
        EXPECT_EQ(game->FloorItemLast, 0);
    }
}

// Draw 0.405 hits slot 40, where the monster has 7 but the species entry is empty. Draws run 3 + 2
// = 5, or 6 when unidentified, and no item spawns, even though slot 99 would have dropped on a
// later try.
TEST_F(KnockOutTest, AnEmptySpeciesEntryEndsTheTriesWithNothingAfterTheSameDraws) {
    // The monster's table was rewritten: slot 40 holds an item the species
    // leaves empty. The try draws as usual, spawns nothing and ends.
    struct Case {
        double identify;
        Long drawsMade;
    };
    const Case cases[] = {{0.9, 5}, {0.2, 6}};  // unidentified: the adjective is drawn too
    for (const Case& c : cases) {
        Reset();
        Creature& m = Target();
        m.Items[40] = 7;
        m.Items[99] = 1;
        game->SpeciesTable[kSpecies].DropItems[99] = 1;
        ThrownFrom(-3.5, 2.25);
        Tries({0.405, c.identify, 0.99, 0.9, 0.99, 0.9});
        Throw(ItemCode::ImpactShoes, 4);
        EXPECT_EQ(game->RandomIndex, c.drawsMade) << c.identify;
        EXPECT_EQ(ActiveFloorItems(), 0) << c.identify;
        EXPECT_EQ(m.Hp, 1000 - 118);
    }
}

// Only a core remains in the monster's table, so every try fails. Ten tries at two draws each
// follow the popup's three. Level 0 deals 85, against 118 at level 4.
TEST_F(KnockOutTest, TenFailedTriesLeaveOnlyTheBlow) {
    Creature& m = Target();
    m.Items.fill(0);
    m.Items[50] = 650;  // a core is no item to knock out
    game->SpeciesTable[kSpecies].DropItems.fill(1);
    ThrownFrom(1, 1);
    Throw(ItemCode::ImpactShoes, 0);
    EXPECT_EQ(game->RandomIndex, 3 + 20);
    EXPECT_EQ(ActiveFloorItems(), 0);
    EXPECT_EQ(m.Hp, 1000 - 85);
}

}  // namespace
}  // namespace vemi::testing
