/*
 * Checks how RecomputePlayerStats builds the player's totals: level growth on species bases,
 * bought bonus points, then one equipment record per family, where codes 3xx, 4xx and 5xx fill
 * EquipEffects[0], [1] and [2]. Most tests wear an item with Wear, or recompute with a code and a
 * second argument of 1 to take it off, then compare totals with hand-worked numbers. A
 * table-driven test checks each record field by field by printing the computed record and a parsed
 * expected record as text. A second fixture then drives five game paths that lower the hit point
 * maximum and checks that a living player keeps at least 1 hit point.
 */
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "tests/creatures/combat_fixture.h"
#include "tests/shots/shot_harness.h"

namespace vemi::testing {
namespace {

// Adds nothing to CombatTest. On the plain species at level 0, the tests below take attack 40,
// guard 30, 100 hit points and 100 special points as their bases.
class StatsTest : public CombatTest {};

TEST_F(StatsTest, NothingWornAndNoPointsGivesTheGrowthValues) {
    Creature& p = game->Player;
    p.Level = 9;
    // A code of 0 names no item, so only level growth applies. The factors are L/20 for attack,
    // L/30 for guard, L/15 for hit points and L/150 for special points, so L = 9 gives 1.45, 1.3,
    // 1.6 and 1.06.
    game->RecomputePlayerStats(0, 0);
    // Int((L/20 + 1) x base) and friends, worked by hand for L = 9.
    EXPECT_EQ(p.Attack, 58);        // 1.45 x 40
    EXPECT_EQ(p.Guard, 39);         // 1.3 x 30
    EXPECT_EQ(p.HpMax, 160);        // 1.6 x 100
    EXPECT_EQ(p.SpMax, 106);        // 1.06 x 100
    EXPECT_EQ(p.SpecialPower, 29);  // 1.45 x 20 + 0.9
    // None of these fields shows a level factor here. They stay at the plain species' values.
    EXPECT_EQ(p.Sight, 120);
    EXPECT_EQ(p.GazeTurnSpeed, 5);
    EXPECT_EQ(p.RunSpeed, 3);
    EXPECT_EQ(p.JumpSpeed, 10);
    EXPECT_EQ(p.JumpRise, 6);
    EXPECT_EQ(p.SpecialKind, 7);
    EXPECT_EQ(p.SpCost, 60);
    EXPECT_EQ(p.ShoeMode, 0);
}

TEST_F(StatsTest, BoughtPointsAndTheSpMaximumBonusAreAdded) {
    Creature& p = game->Player;
    // The base of 45 makes the growth value 65.25, truncated to 65. The bonus points are added
    // after that cut.
    game->SpeciesTable[1].AttackBase = 45;
    p.Level = 9;
    p.SpMaxBonus = 7;
    auto& b = game->Bonus.Points;
    b[1] = 1;   // MaxHp
    b[2] = 2;   // MaxSp
    b[3] = 2;   // Attack
    b[4] = 1;   // Guard
    b[5] = 3;   // JumpSpeed
    b[6] = 4;   // JumpRise
    b[8] = 5;   // MoveSpeed
    b[9] = 5;   // Sight, 2 degrees a point here
    b[10] = 6;  // GazeTurnSpeed
    game->RecomputePlayerStats(0, 0);
    // Each attack point is worth 3: 65 + 2 x 3. The other fields work the same way. Guard is 39 +
    // 3, hit points 160 + 10, special points 106 + 7 + 2 x 10, sight 120 + 5 x 2, and jump speed,
    // jump rise, run speed and gaze turn gain 1 a point. Index 7 is left at 0.
    EXPECT_EQ(p.Attack, 71);  // Int(1.45 x 45) + 6
    EXPECT_EQ(p.Guard, 42);
    EXPECT_EQ(p.HpMax, 170);
    EXPECT_EQ(p.SpMax, 106 + 7 + 20);
    EXPECT_EQ(p.SpecialPower, 29);  // no bonus
    EXPECT_EQ(p.Sight, 130);
    EXPECT_EQ(p.JumpSpeed, 13);
    EXPECT_EQ(p.JumpRise, 10);
    EXPECT_EQ(p.RunSpeed, 8);
    EXPECT_EQ(p.GazeTurnSpeed, 11);
}

TEST_F(StatsTest, Gloves305GrantTheirAttackAndTakingThemOffRestoresTheOwn) {
    Creature& p = game->Player;
    // Gloves 305 at item level 2 replace the species' own special (kind 7, cost 60, power 20) with
    // their own kind, cost and power, and add 30 special and 19 hit points.
    Wear(305, 2);
    EXPECT_EQ(p.SpecialKind, 200);
    EXPECT_EQ(p.SpCost, 30);
    EXPECT_EQ(p.SpecialPower, 3);
    EXPECT_EQ(p.SpMax, 100 + 30);
    EXPECT_EQ(p.HpMax, 100 + 19);
    // The second argument 1 marks the take-off. The species' own special comes back, and record 0
    // is emptied as well as the totals.
    game->RecomputePlayerStats(305, 1);
    EXPECT_EQ(p.SpecialKind, 7);
    EXPECT_EQ(p.SpCost, 60);
    EXPECT_EQ(p.SpecialPower, 20);
    EXPECT_EQ(p.SpMax, 100);
    EXPECT_EQ(game->EquipEffects[0].SpecialKind, 0);
}

TEST_F(StatsTest, Gloves302DependOnTheSpeciesOwnAttack) {
    // Replaces the fixture's plain species with the built tables. The asserts pin the species
    // values the cases depend on.
    game->BuildGameTables();  // the real species 1, 21 and 54
    const auto& t = game->SpeciesTable;
    ASSERT_EQ(t[21].SpecialKind, 15);
    ASSERT_EQ(t[21].SpCost, 200);
    ASSERT_EQ(t[54].SpecialKind, 0);
    struct Case {
        Long species;
        Long kind;
        Long cost;
        bool ownPower;
    };
    // Species 21 has a special of its own, so it keeps kind 15 and cost 200. Species 54 has kind 0
    // and gets the gloves' kind 2 and cost 75, but its power still grows from its own base.
    // Species 1 gets kind 2, cost 75 and a fixed power.
    const Case cases[] = {{21, 15, 200, true}, {54, 2, 75, true}, {1, 2, 75, false}};
    for (const Case& c : cases) {
        Creature& p = game->Player;
        p.SpeciesId = c.species;
        p.Level = 6;
        const Long lv = 4;
        // The species' power at level 6 uses the same growth as the first test: 1.3 x base + 0.6,
        // truncated.
        const Long P = FloorToLong((6.0 / 20 + 1) * t[static_cast<size_t>(c.species)].SpecialPowerBase + 0.6);
        Wear(302, lv);
        EXPECT_EQ(p.SpecialKind, c.kind) << c.species;
        EXPECT_EQ(p.SpCost, c.cost) << c.species;
        // With item level 4, a species using its own power gets P + 35, and species 1 gets a flat
        // 45.
        EXPECT_EQ(p.SpecialPower, c.ownPower ? P + 5 * lv + 15 : 5 * lv + 25) << c.species;
    }
}

TEST_F(StatsTest, Clothes411GiveLessTheHigherTheirLevel) {
    // The third argument is the family, 1 for clothes. At level 0 the record is 500 hit points and
    // 100 guard; at level 8 it falls to 100 and 20. The effect table has 200 and 40 at level 3.
    Wear(411, 0, 1);
    EXPECT_EQ(game->Player.HpMax, 600);
    EXPECT_EQ(game->Player.Guard, 130);
    Wear(411, 8, 1);
    EXPECT_EQ(game->Player.HpMax, 200);
    EXPECT_EQ(game->Player.Guard, 50);
}

TEST_F(StatsTest, ShoesGrantTheirAirMoveUntilTakenOff) {
    Creature& p = game->Player;
    // Shoes put their ShoeMode straight into the player. Taking them off with argument 1 sets it
    // back to 0 and drops their 18 attack.
    Wear(517, 1, 2);
    EXPECT_EQ(p.ShoeMode, 2);
    EXPECT_EQ(p.Attack, 40 + 18);
    game->RecomputePlayerStats(517, 1);
    EXPECT_EQ(p.ShoeMode, 0);
    EXPECT_EQ(p.Attack, 40);
}

TEST_F(StatsTest, AllThreeRecordsAddUp) {
    Creature& p = game->Player;
    Wear(307, 1, 0);  // Guard 12, Attack 18
    Wear(405, 2, 1);  // HpMax 38, RunSpeed 1, JumpSpeed 1, Guard 7
    Wear(525, 0, 2);  // Attack 45, JumpSpeed 2, SpMax 20
    // A recomputation for another family keeps the records already filled.
    game->RecomputePlayerStats(0, 0);
    // Recording the code 0 changes none of the three records, so the sums hold. Hit points are 100
    // + 38, special points 100 + 20, run speed 3 + 1, and jump speed 10 + 1 + 2.
    EXPECT_EQ(p.Attack, 40 + 18 + 45);
    EXPECT_EQ(p.Guard, 30 + 12 + 7);
    EXPECT_EQ(p.HpMax, 138);
    EXPECT_EQ(p.SpMax, 120);
    EXPECT_EQ(p.RunSpeed, 4);
    EXPECT_EQ(p.JumpSpeed, 13);
}

TEST_F(StatsTest, HitPointsKeepTheirProportionAndNeverExceedTheMaximum) {
    Creature& p = game->Player;
    struct Case {
        Long hp;
        Long hpMax;
        Long hpBase;
        Long wantHp;
        Long wantMax;
    };
    const Case cases[] = {
        {50, 100, 150, 75, 150},  // the maximum rises by half
        {1, 3, 6, 2, 6},          // Int(2 + 0.49)
        {2, 3, 6, 4, 6},          // Int(4 + 0.49)
        {3, 3, 2, 2, 2},          // full stays full
        {99, 100, 100, 99, 100},  // Int(99.49)
        {0, 100, 300, 0, 300},    // the dead stay dead
        {1, 660, 85, 1, 85},      // Int(0.13 + 0.49) is 0: the living keep 1
    };
    for (const Case& c : cases) {
        // At level 0 the new maximum is just the base, so each case picks its own maximum.
        game->SpeciesTable[1].HpBase = c.hpBase;
        p.Hp = c.hp;
        p.HpMax = c.hpMax;
        // Hit points are rescaled as Int(hp x newMax / oldMax + 0.49), capped at the new maximum.
        // A living player is kept at 1 or more, and 0 stays 0.
        game->RecomputePlayerStats(0, 0);
        EXPECT_EQ(p.HpMax, c.wantMax) << c.hp << "/" << c.hpMax;
        EXPECT_EQ(p.Hp, c.wantHp) << c.hp << "/" << c.hpMax;
    }
}

TEST_F(StatsTest, SpecialPointsAreCutToANewMaximumButNeverRaised) {
    Creature& p = game->Player;
    p.Sp = 100;
    // Clothes 408 at level 0 raise the maximum to 250. Points held below it are not topped up.
    Wear(408, 0, 1);  // SpMax + 150
    EXPECT_EQ(p.Sp, 100);
    p.Sp = 240;
    // Taking them off drops the maximum back to 100, so 240 is cut to it.
    game->RecomputePlayerStats(408, 1);
    EXPECT_EQ(p.Sp, 100);
}

// Every equipment code at item level 3 on the plain species (own attack 7,
// own cost 60, P = 20): a species of its group, and species 0, which is in
// no group. Only the fields named are non-zero.
struct EffectRow {
    // The hundreds digit of the code picks the record that the effect is checked against. The
    // effect is name and value pairs. Their order does not matter, and text with no pairs expects
    // the record that ParseEffect builds untouched.
    Long code;
    Long species;
    const char* effect;
};

// clang-format off
const EffectRow kEffectTable[] = {
    {300, 0, "Guard 11"},
    {301, 40, "HpMax 55 RunSpeed 1 JumpSpeed 1"}, {301, 0, "HpMax 55"},
    {302, 2, "SpMax 36 SpecialKind 7 SpCost 60 SpecialPower 50 Attack 9"},
    {302, 0, "SpecialKind 2 SpMax 36 SpCost 75 SpecialPower 40"},
    {303, 0, "StompExp 1 Attack 8"},
    {304, 3, "HpMax 40 Guard 8 RunSpeed 1 JumpSpeed 1 JumpRise 1"}, {304, 0, "HpMax 29 Guard 5 JumpSpeed 1"},
    {305, 0, "SpecialKind 200 SpMax 35 SpecialPower 3 SpCost 30 HpMax 21"},
    {306, 16, "SpecialKind 206 SpMax 260 SpecialPower 20 SpCost 90"},
    {306, 21, "SpecialKind 205 SpMax 130 SpecialPower 45 SpCost 78"},
    {306, 0, "SpecialKind 15 SpMax 230 SpecialPower 62 SpCost 200"},
    {307, 0, "Guard 16 Attack 24"},
    {308, 0, "RunSpeed 1 JumpRise 1 JumpSpeed 1 HpMax 26"},
    {309, 1, "SpecialKind 7 SpecialPower 28 SpCost 60 Guard 9 SpMax 16"},
    {309, 0, "SpecialKind 1 SpecialPower 6 SpCost 50"},
    {310, 13, "Sight 25 GazeTurnSpeed 50 Guard 11 Attack 8 SpMax 80"},
    {310, 0, "Sight 29 GazeTurnSpeed 11 Guard 8"},
    {311, 26, "Attack 19 Guard 25 JumpRise 1 HpMax 37 SpMax 35"},
    {311, 0, "Attack 13 Guard 23 RunSpeed -1 HpMax 32"},
    {312, 29, "SpMax 35 SpecialKind 7 SpecialPower 52 SpCost 60 RunSpeed 1 Attack 19"},
    {312, 0, "SpecialKind 21 SpMax 29 SpCost 80 SpecialPower 52 Attack 19"},
    {313, 0, "Guard 14"},
    {314, 0, "Attack 21"},
    {315, 0, "HpMax 50"},
    {316, 40, "HpMax 240"}, {316, 0, "HpMax 190"},
    {317, 0, "Attack 14 Guard 9 SpMax 16"},
    {318, 0, "Attack 56"},
    {319, 0, "SpecialKind 202 SpMax 70 SpecialPower 5 SpCost 45 HpMax 42"},
    {320, 16, "SpecialKind 203 SpMax 695 SpecialPower 64 SpCost 650"},
    {320, 0, "SpecialKind 203 SpMax 810 SpCost 800 SpecialPower 24"},
    {321, 0, "Attack 16 Guard 19 HpMax 20"},
    {322, 7, "SpecialKind 204 Attack 19 SpCost 60 SpMax 35 SpecialPower 29"},
    {322, 0, "Attack 16"},
    {323, 25, "Attack 18 Guard 30 HpMax 39"},
    {323, 0, "Attack 16 RunSpeed -1 Guard 20 JumpRise -1"},
    {324, 26, "Attack 19 Guard 25 HpMax 37 SpecialKind 25 SpMax 65 SpecialPower 54 SpCost 120"},
    {324, 33, "SpMax 1245 SpCost 1260 SpecialPower 75 RunSpeed -1 SpecialKind 212"},
    {324, 49, "SpCost 60 SpecialPower 20 SpecialKind 211 GazeTurnSpeed 13"},
    {324, 0, "Attack 17 Guard 25 SpecialKind 25 SpMax 50 RunSpeed -1 SpCost 130 SpecialPower 54"},
    {325, 0, "SpecialKind 207 SpMax 390 SpCost 60 SpecialPower 58"},
    {326, 0, "Attack 37 Guard 21 HpMax 49"},
    {327, 6, "SpecialKind 209 SpMax 54 SpecialPower 40 RunSpeed 1 SpCost 110"},
    {327, 25, "SpMax 56 SpecialPower 55 SpecialKind 7 SpCost 30"},
    {327, 36, "SpMax 50 SpecialPower 55 SpecialKind 210 SpCost 60"},
    {327, 0, "SpecialKind 208 SpMax 40 SpCost 70 SpecialPower 20"},
    {328, 3, "Attack 13 Guard 17 HpMax 85 SpMax 50"}, {328, 0, "Attack 9 Guard 9 HpMax 35"},
    {329, 3, "SpecialKind 214 SpMax 54 SpecialPower 32 RunSpeed 1 SpCost 60"},
    {329, 59, "SpecialPower 39 SpecialKind 7 SpCost 15"},
    {329, 0, "SpecialKind 213 SpMax 60 SpCost 70 SpecialPower 30"},
    {330, 0, ""}, {399, 0, ""},
    {400, 0, "HpMax 29 Guard 13"},
    {401, 40, "HpMax 100 Attack 9"}, {401, 0, "Sight -15 HpMax 100"},
    {402, 29, "HpMax 25 Attack 8 Guard 19"}, {402, 0, "HpMax 19 Attack 8 RunSpeed -1 Guard 21"},
    {403, 0, "HpMax 45 Guard 21"},
    {404, 0, "HpMax 44 Guard 11 Attack 20"},
    {405, 0, "HpMax 42 RunSpeed 1 JumpSpeed 1 Guard 8"},
    {406, 2, "HpMax 61 Guard 12 Attack 22"}, {406, 0, "HpMax 60 Sight -20 Guard 11"},
    {407, 29, "HpMax 144 Guard 33 Attack 13"},
    {407, 0, "HpMax 145 Guard 30 JumpSpeed -1 Attack 9 RunSpeed -1 Sight -5"},
    {408, 28, "HpMax 175 SpMax 230 Attack 12"}, {408, 0, "HpMax 160 Sight -25 SpMax 180"},
    {409, 38, "HpMax 110 Guard 16 SpMax 45 Sight 300 GazeTurnSpeed 10"},
    {409, 0, "HpMax 95 Guard 13 Sight 25"},
    {410, 0, "HpMax 141 Guard 20"},
    {411, 41, "HpMax 200 Guard 40 RunSpeed 1 JumpSpeed 1"}, {411, 0, "HpMax 200 Guard 40"},
    {412, 0, "HpMax 112 Guard 18"},
    {413, 40, "HpMax 495"}, {413, 0, "HpMax 365"},
    {414, 0, "HpMax 240 Guard 40"},
    {415, 0, "Guard 23 HpMax 14"},
    {416, 2, "HpMax 195 Guard 38 Attack 39"}, {416, 0, "HpMax 160 Sight -30 Guard 30"},
    {417, 1, "HpMax 48 Guard 28 SpMax 29"}, {417, 0, "HpMax 17 Guard 12"},
    {418, 12, "Attack 41 Guard 45 HpMax 17"}, {418, 0, "Attack 25 JumpSpeed -1 Guard 30"},
    {419, 12, "Attack 14 Guard 41 HpMax 86"}, {419, 0, "Attack 8 Guard 35 RunSpeed -1 HpMax 56"},
    {420, 3, "HpMax 119 JumpSpeed 2 JumpRise 3 Guard 13"}, {420, 0, "HpMax 52 JumpSpeed 1 Guard 9 JumpRise 1"},
    {421, 40, "HpMax 405 Attack 23"}, {421, 0, "HpMax 270 Sight -15 Attack 14"},
    {422, 29, "HpMax 37 Attack 64 Guard 50 SpMax 85"}, {422, 0, "HpMax 14 Attack 39 Guard 25"},
    {423, 61, "HpMax 102 Attack 52 Guard 59"}, {423, 0, "RunSpeed -2 HpMax 72 Attack 41 Guard 41"},
    {424, 39, "HpMax 53 Attack 64 Guard 58"}, {424, 0, "HpMax 60 Attack 49 Guard 46"},
    {425, 40, "HpMax 579 Attack 44 Guard 38"}, {425, 0, "HpMax 401 Attack 28 Guard 27"},
    {426, 0, ""}, {499, 0, ""},
    {500, 0, "JumpSpeed 1 Attack 11"},
    {501, 40, "HpMax 80 Attack 11"}, {501, 0, "Attack 5 HpMax 65"},
    {502, 0, "Attack 18"},
    {503, 0, "Attack 15 RunSpeed 1 JumpSpeed -1"},
    {504, 28, "SpMax 110 RunSpeed 1 Attack 19 ShoeMode 1"}, {504, 0, "SpMax 60 ShoeMode 1 Attack 13"},
    {505, 0, "StompExp 1 Attack 10"},
    {506, 0, "Attack 32 Guard 11"},
    {507, 61, "Attack 74"}, {507, 0, "RunSpeed -1 JumpRise -1 Attack 63"},
    {508, 0, "Attack 35"},
    {509, 13, "RunSpeed 1 Attack 14 JumpRise 1"}, {509, 0, "Attack 8"},
    {510, 12, "Attack 49"}, {510, 0, "JumpRise -1 Attack 30"},
    {511, 0, "Attack 69"},
    {512, 0, "JumpRise -1 Attack 39"},
    {513, 0, "Attack 41"},
    {514, 41, "Attack 100 RunSpeed 1"}, {514, 0, "Attack 60"},
    {515, 0, "RunSpeed 1 JumpRise -1"},
    {516, 40, "RunSpeed 1 HpMax 240"}, {516, 0, "HpMax 180 RunSpeed 1 JumpSpeed -1"},
    {517, 28, "SpMax 170 RunSpeed 2 Attack 27 ShoeMode 2"}, {517, 0, "SpMax 75 ShoeMode 2 Attack 24"},
    {518, 0, "RunSpeed 2 Attack 40 JumpSpeed -2"},
    {519, 0, "Attack 44"},
    {520, 62, "Attack 153"}, {520, 0, "RunSpeed -1 Attack 140"},
    {521, 0, "JumpSpeed 4 JumpRise -2 Attack 40"},
    {522, 45, "Attack 47 RunSpeed 1 SpMax 66"}, {522, 0, "Attack 28 RunSpeed 1 SpMax 49"},
    {523, 6, "Attack 30 SpMax 41"}, {523, 0, "Attack 23 SpMax 35"},
    {524, 1, "Attack 25 SpMax 66"}, {524, 0, "Attack 9 SpMax 29"},
    {525, 0, "Attack 66 JumpSpeed 2 SpMax 50"},
};
// clang-format on

EquipEffect ParseEffect(const std::string& text) {
    // Builds the expected record from name and value pairs by setting each named field through a
    // pointer to it.
    EquipEffect e;
    // Whole-number fields take the read value truncated by the cast.
    std::map<std::string, Long*> longs = {{"ShoeMode", &e.ShoeMode},
                                          {"SpMax", &e.SpMax},
                                          {"SpecialPower", &e.SpecialPower},
                                          {"SpCost", &e.SpCost},
                                          {"StompExp", &e.StompExp},
                                          {"HpMax", &e.HpMax},
                                          {"Guard", &e.Guard},
                                          {"Attack", &e.Attack},
                                          {"JumpRise", &e.JumpRise},
                                          {"JumpSpeed", &e.JumpSpeed},
                                          {"SpecialKind", &e.SpecialKind}};
    // Fields held as doubles keep the value as read.
    std::map<std::string, double*> doubles = {
        {"RunSpeed", &e.RunSpeed}, {"Sight", &e.Sight}, {"GazeTurnSpeed", &e.GazeTurnSpeed}};
    std::istringstream in(text);
    std::string name;
    double value = 0;
    // Reading stops at the first pair that cannot be read. An empty text leaves the record as it
    // was built.
    while (in >> name >> value) {
        // count is checked before operator[], so an unknown name never adds an entry that points
        // nowhere.
        if (longs.count(name)) {
            *longs[name] = static_cast<Long>(value);
        } else if (doubles.count(name)) {
            *doubles[name] = value;
        } else {
            // An unknown name fails the test, but parsing goes on with the next pair.
            ADD_FAILURE() << "unknown field " << name;
        }
    }
    return e;
}

// Prints every field in a fixed order. Two records then compare as one string, and a mismatch
// shows all fields at once in the failure text.
std::string Describe(const EquipEffect& e) {
    std::ostringstream o;
    o << "ShoeMode " << e.ShoeMode << " RunSpeed " << e.RunSpeed << " SpMax " << e.SpMax << " SpecialPower "
      << e.SpecialPower << " SpCost " << e.SpCost << " StompExp " << e.StompExp << " Sight " << e.Sight << " HpMax "
      << e.HpMax << " Guard " << e.Guard << " Attack " << e.Attack << " JumpRise " << e.JumpRise << " JumpSpeed "
      << e.JumpSpeed << " GazeTurnSpeed " << e.GazeTurnSpeed << " SpecialKind " << e.SpecialKind;
    return o.str();
}

TEST_F(StatsTest, EveryEquipmentCodeOnAnInGroupAndAnOutOfGroupSpecies) {
    // A record left from an earlier item never leaks into the next one.
    for (EquipEffect& e : game->EquipEffects) e.Attack = 999;
    for (const EffectRow& row : kEffectTable) {
        Creature& p = game->Player;
        p.SpeciesId = row.species;
        p.Level = 0;
        // Codes 3xx, 4xx and 5xx give families 0, 1 and 2. For example, 411 / 100 - 3 = 1.
        const size_t family = static_cast<size_t>(row.code / 100 - 3);
        // Only the tested family points at inventory slot 5. The other two families have empty
        // slots, and the emptied-slot test below shows an empty slot clears its record.
        p.EquippedSlot = {-1, -1, -1};
        p.Items[5] = row.code;
        p.ItemLevels[5] = 3;
        p.EquippedSlot[family] = 5;
        // Item level 3 and player level 0 make the growth factors 1, so the totals are the bare
        // bases plus the records.
        game->RecomputePlayerStats(row.code, 0);
        EXPECT_EQ(Describe(game->EquipEffects[family]), Describe(ParseEffect(row.effect)))
            << row.code << " on species " << row.species;
        // All three records count, worn or not.
        const auto& r = game->EquipEffects;
        // Totals are the level-0 bases plus all three records.
        EXPECT_EQ(p.Attack, 40 + r[0].Attack + r[1].Attack + r[2].Attack) << row.code;
        EXPECT_EQ(p.HpMax, 100 + r[0].HpMax + r[1].HpMax + r[2].HpMax) << row.code;
        EXPECT_EQ(p.Sight, 120 + r[0].Sight + r[1].Sight + r[2].Sight) << row.code;
        // The special kind is taken only from the glove record, falling back to the species' 7
        // when that record's kind is 0.
        EXPECT_EQ(p.SpecialKind, r[0].SpecialKind != 0 ? r[0].SpecialKind : 7) << row.code;
        // ShoeMode comes only from the shoe record.
        EXPECT_EQ(p.ShoeMode, r[2].ShoeMode) << row.code;
    }
}

TEST_F(StatsTest, ARecordIsClearedWhenItsSlotIsEmptyOrTheItemIsTakenOff) {
    // Gloves 318 at level 2 give a record of 50 attack.
    Wear(318, 2);
    ASSERT_EQ(game->EquipEffects[0].Attack, 50);
    game->Player.EquippedSlot[0] = -1;
    // The slot is emptied before recomputing, and the record for family 0 is cleared with it, not
    // kept from the earlier wear.
    game->RecomputePlayerStats(318, 0);
    EXPECT_EQ(game->EquipEffects[0].Attack, 0);
    EXPECT_EQ(game->Player.Attack, 40);
}

// Every way the maximum can fall under a living player leaves him at least
// 1 hit point, or he would stand at 0 with no death to end the run: 1 of
// 660 (a base of 85 and clothes 413 at level 9) becomes 1 of 85, not
// Int(85 / 660 + 0.49) = 0. The dead stay at 0.
class FallingMaximumTest : public ShotHarness {
protected:
    // Five ways the game can lower the maximum of a player wearing clothes 413 at level 9.
    enum class Way { TakenOff, UnequipTrap, DevilsDrug, DefencelessSwitch, LevelUp };

    // Runs one path through the game's own code on the player set up by the test.
    void Fall(Way way) {
        Creature& p = game->Player;
        // UseItem takes its code and these four values as variables, so each is a zeroed local.
        Long mode = 0;
        Long monster = 0;
        Long level = 0;
        Long floorItem = 0;
        switch (way) {
            // Clothes 413 are already worn in family 1, so this call takes them off.
            case Way::TakenOff: game->WearOrTakeOff(0, 413, 9); break;
            case Way::UnequipTrap: {
                // A hostile shot with the unequip-trap behaviour, placed for the player to meet.
                // It acts on the next Frame.
                const Long slot = Spawn({.side = SideHostile,
                                         .centreX = 568,
                                         .centreY = 412,
                                         .behaviour = kTrapUnequip,
                                         .size = 8,
                                         .life = 2,
                                         .hitHalf = 4,
                                         .kind = 28});
                // The shot is set active by hand before the frame runs.
                HostileShot(slot).State = ShotActive;
                Frame();
                break;
            }
            case Way::DevilsDrug: {
                // Item codes 35 and 205 are the paths the case labels name.
                Long code = 35;
                game->UseItem(code, mode, monster, level, floorItem);
                break;
            }
            case Way::DefencelessSwitch: {
                Long code = 205;
                game->UseItem(code, mode, monster, level, floorItem);
                break;
            }
            case Way::LevelUp:
                // Nothing worn: the level-up keeps the share itself. The
                // maximum it starts from is the clothes' one.
                p.EquippedSlot[1] = -1;
                // Clearing the clothes record and setting the maximum to 660 by hand makes the
                // level-up start from the clothes' maximum with nothing worn.
                game->ClearEquipEffect(1);
                p.HpMax = 660;
                // Level 1 gives Int((1 / 15 + 1) x 85) = 90 for the new maximum.
                game->LevelUpPlayer(1);
                break;
        }
    }
};

TEST_F(FallingMaximumTest, ALivingPlayerKeepsAHitPointAndTheDeadStayDead) {
    struct Case {
        const char* what;
        Way way;
        Long hp;
        Long wantHp;
        Long wantMax;
    };
    // At 330 of 660 the share is 42.5, and Int(42.5 + 0.49) gives 42.
    const Case cases[] = {
        {"taken off in the item menu", Way::TakenOff, 1, 1, 85},
        {"taken off at half", Way::TakenOff, 330, 42, 85},  // Int(42.5 + 0.49)
        {"taken off, dead", Way::TakenOff, 0, 0, 85},
        {"the unequip trap", Way::UnequipTrap, 1, 1, 85},
        {"the devil's drug, 1 of its 2 taken", Way::DevilsDrug, 2, 1, 85},
        {"the defenceless switch", Way::DefencelessSwitch, 1, 1, 85},
        {"the defenceless switch, dead", Way::DefencelessSwitch, 0, 0, 85},
        {"a level-up with nothing worn", Way::LevelUp, 1, 1, 90},  // Int((1 / 15 + 1) x 85)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh game, so no path sees the state left by the one before.
        Fresh();
        Creature& p = game->Player;
        game->SpeciesTable[1].HpBase = 85;
        // Clothes 413 at level 9 on a base of 85 raise the maximum to 660, which the assert pins.
        Wear(413, 9, 0);
        ASSERT_EQ(p.HpMax, 660);
        p.Hp = c.hp;
        Fall(c.way);
        // Every path leaves the clothes slot empty, so the maximum falls to the species' own 85,
        // or to 90 after the level-up.
        EXPECT_EQ(p.EquippedSlot[1], -1);
        EXPECT_EQ(p.HpMax, c.wantMax);
        EXPECT_EQ(p.Hp, c.wantHp);
    }
}

}  // namespace
}  // namespace vemi::testing
