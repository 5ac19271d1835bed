// The player's stats: the growth values with the bought points, plus the
// effects of the worn gloves, clothes and shoes.
#include <algorithm>
#include <initializer_list>

#include "creatures/equipment_codes.h"
#include "shell/form1.h"
#include "shell/profile_caps.h"

namespace vemi {

namespace {

using namespace equipment;

// Bonus points by BonusStat.
constexpr int kBonusJumpSpeed = 5;
constexpr int kBonusJumpRise = 6;
// Move speed's bonus feeds RunSpeed. Sight's bonus counts twice in RecomputePlayerStats.
constexpr int kBonusMoveSpeed = 8;
constexpr int kBonusSight = 9;
constexpr int kBonusGazeTurnSpeed = 10;

// A linear search of a short species list; an empty list always gives false.
bool In(Long species, std::initializer_list<Long> group) {
    return std::find(group.begin(), group.end(), species) != group.end();
}

// A species may sit in several lists: 64 is in both kGroupA and kGroupC, 4 and 19 are in both
// kGroupC and kGroupD, and every member of kGroupE is also in kGroupF.
const std::initializer_list<Long> kGroupA = {40, 58, 64};
const std::initializer_list<Long> kGroupB = {2, 5, 15, 21, 38, 43, 54, 61};
const std::initializer_list<Long> kGroupC = {3, 4, 9, 16, 18, 19, 31, 48, 49, 56, 57, 59, 64};
const std::initializer_list<Long> kGroupD = {1, 4, 6, 7, 8, 10, 11, 19, 37, 44, 53, 55};
const std::initializer_list<Long> kGroupE = {13, 14, 23, 24, 50, 51};
const std::initializer_list<Long> kGroupF = {12, 13, 14, 15, 23, 24, 50, 51};

// What the worn item of one family gives, for the played species.
struct EffectInputs {
    // The item code. Each Fill function switches on it and leaves the effect untouched for a code
    // it has no case for.
    Long code;
    Long lv;       // level of the worn item
    Long species;  // the played species
    Long p;        // growth value of special power
    // Used by the cases that pass the species' own special attack through the item.
    Long ownKind;  // the species' own special attack and its cost
    Long ownCost;
};

// Writes only the fields its case names, so every other field keeps what it held on entry;
// RecomputePlayerStats clears the gloves' effect just before calling. SpecialKind, SpecialPower
// and SpCost set here replace the species' own special once a non-zero kind is set.
void FillGloves(EquipEffect& e, const EffectInputs& in) {
    const Long s = in.species;
    const Long p = in.p;
    const Long own = in.ownKind;
    const Long cost = in.ownCost;
    // a x lv + b, computed wide so no level can overflow it.
    auto L = [lv = in.lv](double a, double b) { return ToLong(a * lv + b); };
    switch (in.code) {
        case kGlovesLeather: e.Guard = L(1, 8); break;
        case kGlovesFluffy:
            e.HpMax = L(5, 40);
            // kGroupA species also gain one point each of run and jump speed.
            if (In(s, kGroupA)) {
                e.RunSpeed = 1;
                e.JumpSpeed = 1;
            }
            break;
        case kGlovesLizard:
            // A kGroupB species keeps its own special when that kind is non-zero, and otherwise
            // falls back to kind 2 at cost 75. Every other species gets kind 2 with a flat power.
            if (In(s, kGroupB)) {
                e.SpMax = L(2, 30);
                if (own != 0) {
                    e.SpecialKind = own;
                    e.SpCost = cost;
                } else {
                    e.SpecialKind = 2;
                    e.SpCost = 75;
                }
                // Power grows with p: with p 20 at level 2 it is 5 × 2 + 35 = 45.
                e.SpecialPower = L(5, 15 + static_cast<double>(p));
                e.Attack = L(2, 3);
            } else {
                e.SpecialKind = 2;
                e.SpMax = L(2, 30);
                e.SpCost = 75;
                e.SpecialPower = L(5, 25);
            }
            break;
        case kGlovesSparring:
            e.StompExp = 1;
            e.Attack = L(1, 5);
            break;
        case kGlovesFeather:
            if (In(s, kGroupC)) {
                e.HpMax = L(5, 25);
                e.Guard = L(2, 2);
                e.RunSpeed = 1;
                e.JumpSpeed = 1;
                e.JumpRise = 1;
            } else {
                e.HpMax = L(3, 20);
                e.Guard = L(1, 2);
                e.JumpSpeed = 1;
            }
            break;
        case kGlovesBurst:
            // Burst's power stays 3 at every level. Only its SP and HP bonuses scale.
            e.SpecialKind = 200;
            e.SpMax = L(5, 20);
            e.SpecialPower = 3;
            e.SpCost = 30;
            e.HpMax = L(2, 15);
            break;
        case kGlovesHeatCannon:
            // Species 16 pays one and a half times its own cost, floored, so an own cost of 45
            // gives 67. Species 21 pays 1.3 times its own cost, and any other species gets kind 15
            // at a flat 200.
            if (s == 16) {
                e.SpecialKind = 206;
                e.SpMax = L(20, 200);
                e.SpecialPower = p;
                e.SpCost = FloorToLong(cost * 1.5);
            } else if (s == 21) {
                e.SpecialKind = 205;
                e.SpMax = L(10, 100);
                e.SpecialPower = L(5, 10 + static_cast<double>(p));
                e.SpCost = FloorToLong(cost * 1.3);
            } else {
                e.SpecialKind = 15;
                e.SpMax = L(10, 200);
                e.SpecialPower = L(4, 50);
                e.SpCost = 200;
            }
            break;
        case kGlovesGauntlet:
            e.Guard = L(2, 10);
            e.Attack = L(3, 15);
            break;
        case kGlovesElven:
            e.RunSpeed = 1;
            e.JumpRise = 1;
            e.JumpSpeed = 1;
            e.HpMax = L(2, 20);
            break;
        case kGlovesSpore:
            // kGroupD species wear their own special kind and cost. If that kind is 0,
            // RecomputePlayerStats applies no gloves special, and the species' own special and
            // cost stay.
            if (In(s, kGroupD)) {
                e.SpecialKind = own;
                e.SpecialPower = L(1, 5 + static_cast<double>(p));
                e.SpCost = cost;
                e.Guard = L(2, 3);
                e.SpMax = L(2, 10);
            } else {
                e.SpecialKind = 1;
                e.SpecialPower = L(1, 3);
                e.SpCost = 50;
            }
            break;
        case kGlovesCompoundEye:
            if (In(s, kGroupE)) {
                e.Sight = L(5, 10);
                e.GazeTurnSpeed = L(10, 20);
                e.Guard = L(2, 5);
                e.Attack = L(2, 2);
                e.SpMax = L(10, 50);
            } else {
                e.Sight = L(3, 20);
                e.GazeTurnSpeed = L(2, 5);
                e.Guard = L(1, 5);
            }
            break;
        case kGlovesRock:
            // Lists written in place are matched just like the named groups.
            if (In(s, {26, 35, 54})) {
                e.Attack = L(3, 10);
                e.Guard = L(5, 10);
                e.JumpRise = 1;
                e.HpMax = L(4, 25);
                e.SpMax = L(5, 20);
            } else {
                e.Attack = L(2, 7);
                e.Guard = L(5, 8);
                e.RunSpeed = -1;
                e.HpMax = L(4, 20);
            }
            break;
        case kGlovesBloodBlade:
            if (In(s, {29, 45})) {
                e.SpMax = L(5, 20);
                e.SpecialKind = own;
                e.SpecialPower = L(4, 20 + static_cast<double>(p));
                e.SpCost = cost;
                e.RunSpeed = 1;
                e.Attack = L(3, 10);
            } else {
                e.SpecialKind = 21;
                e.SpMax = L(3, 20);
                e.SpCost = 80;
                e.SpecialPower = L(4, 40);
                e.Attack = L(3, 10);
            }
            break;
        case kGlovesForensic: e.Guard = L(3, 5); break;
        case kGlovesCounter: e.Attack = L(2, 15); break;
        case kGlovesOwnWay: e.HpMax = L(10, 20); break;
        // At level 2, kGroupA gets 40 × 2 + 120 = 200 HP and every other species 30 × 2 + 100 =
        // 160.
        case kGlovesExtraFluffy: e.HpMax = In(s, kGroupA) ? L(40, 120) : L(30, 100); break;
        case kGlovesCraftsman:
            e.Attack = L(3, 5);
            e.Guard = L(2, 3);
            e.SpMax = L(2, 10);
            break;
        case kGlovesWarGod: e.Attack = L(6, 38); break;
        case kGlovesBurst2:
            e.SpecialKind = 202;
            e.SpMax = L(10, 40);
            e.SpecialPower = 5;
            e.SpCost = 45;
            e.HpMax = L(4, 30);
            break;
        case kGlovesLaserBlow:
            e.SpecialKind = 203;
            // Species 16 and 21 get a cheaper laser blow, 650 SP, whose power grows with p. Every
            // other species pays 800.
            if (In(s, {16, 21})) {
                e.SpMax = L(25, 620);
                e.SpecialPower = L(8, 20 + static_cast<double>(p));
                e.SpCost = 650;
            } else {
                e.SpMax = L(20, 750);
                e.SpCost = 800;
                e.SpecialPower = L(4, 12);
            }
            break;
        case kGlovesLegendaryWork:
            e.Attack = L(5, 1);
            e.Guard = L(6, 1);
            e.HpMax = L(5, 5);
            break;
        case kGlovesPoison:
            // Species 7 and 53 are the same two that ApplyPoisonTick heals from poison. Only they
            // get the poison special, at their own cost.
            if (In(s, {7, 53})) {
                e.SpecialKind = 204;
                e.Attack = L(3, 10);
                e.SpCost = cost;
                e.SpMax = L(5, 20);
                e.SpecialPower = L(2, 3 + static_cast<double>(p));
            } else {
                e.Attack = L(2, 10);
            }
            break;
        case kGlovesTortoiseShell:
            if (In(s, {25, 26, 27, 47})) {
                e.Attack = L(4, 6);
                e.Guard = L(6, 12);
                e.HpMax = L(8, 15);
            } else {
                e.Attack = L(2, 10);
                e.RunSpeed = -1;
                e.Guard = L(5, 5);
                e.JumpRise = -1;
            }
            break;
        case kGlovesRockCannon:
            if (In(s, {26, 35, 54})) {
                e.Attack = L(3, 10);
                e.Guard = L(5, 10);
                e.HpMax = L(4, 25);
                e.SpecialKind = 25;
                e.SpMax = L(15, 20);
                e.SpecialPower = L(8, 10 + static_cast<double>(p));
                e.SpCost = 120;
            } else if (s == 33) {
                // Species 33 pays its own cost plus 1200 SP, and its power is 1.5p + 15 per level,
                // floored: p 10 at level 2 gives 45.
                e.SpMax = L(15, 1200);
                e.SpCost = ToLong(static_cast<double>(cost) + 1200);
                e.SpecialPower = FloorToLong(1.5 * p + 15.0 * in.lv);
                e.RunSpeed = -1;
                e.SpecialKind = 212;
            } else if (s == 49) {
                // Species 49 takes its own cost and p unchanged as power, and this case sets no
                // SpMax.
                e.SpCost = cost;
                e.SpecialPower = p;
                e.SpecialKind = 211;
                e.GazeTurnSpeed = L(1, 10);
            } else {
                e.Attack = L(4, 5);
                e.Guard = L(6, 7);
                e.SpecialKind = 25;
                e.SpMax = L(10, 20);
                e.RunSpeed = -1;
                e.SpCost = 130;
                e.SpecialPower = L(8, 30);
            }
            break;
        case kGlovesBurst3:
            e.SpecialKind = 207;
            e.SpMax = L(30, 300);
            e.SpCost = 60;
            e.SpecialPower = L(10, 28);
            break;
        case kGlovesVampire:
            e.Attack = L(7, 16);
            e.Guard = L(3, 12);
            e.HpMax = L(8, 25);
            break;
        case kGlovesColdCannon:
            if (s == 6) {
                e.SpecialKind = 209;
                e.SpMax = L(8, 30);
                e.SpecialPower = L(5, 5 + static_cast<double>(p));
                e.RunSpeed = 1;
                e.SpCost = 110;
            } else if (s == 25) {
                e.SpMax = L(12, 20);
                e.SpecialPower = L(5, 20 + static_cast<double>(p));
                e.SpecialKind = own;
                // Half the own cost by integer division, so 75 gives 37.
                e.SpCost = IntDiv(cost, 2);
            } else if (s == 36) {
                e.SpMax = L(10, 20);
                e.SpecialPower = L(5, 20 + static_cast<double>(p));
                e.SpecialKind = 210;
                e.SpCost = cost;
            } else {
                e.SpecialKind = 208;
                e.SpMax = L(10, 10);
                e.SpCost = 70;
                e.SpecialPower = L(5, 5);
            }
            break;
        case kGlovesChickenWing:
            if (In(s, kGroupC)) {
                e.Attack = L(2, 7);
                e.Guard = L(3, 8);
                e.HpMax = L(20, 25);
                e.SpMax = L(10, 20);
            } else {
                e.Attack = L(2, 3);
                e.Guard = L(2, 3);
                e.HpMax = L(5, 20);
            }
            break;
        case kGlovesWindCannon:
            if (In(s, {3, 56})) {
                e.SpecialKind = 214;
                e.SpMax = L(8, 30);
                e.SpecialPower = L(3, 3 + static_cast<double>(p));
                e.RunSpeed = 1;
                e.SpCost = cost;
            } else if (s == 59) {
                e.SpecialPower = L(3, 10 + static_cast<double>(p));
                e.SpecialKind = own;
                e.SpCost = 15;
            } else {
                e.SpecialKind = 213;
                e.SpMax = L(10, 30);
                e.SpCost = 70;
                e.SpecialPower = L(5, 15);
            }
            break;
        default: break;
    }
}

// Follows the pattern of FillGloves for the clothes family. No case sets a special or ShoeMode, so
// clothes change only the summed stats.
void FillClothes(EquipEffect& e, const EffectInputs& in) {
    const Long s = in.species;
    auto L = [lv = in.lv](double a, double b) { return ToLong(a * lv + b); };
    // Q(n) = floor(n / (lv + 2)) falls as the level rises: Q(1000) is 500 at level 0 and 200 at
    // level 3.
    auto Q = [lv = in.lv](double n) { return FloorToLong(n / (static_cast<double>(lv) + 2)); };
    switch (in.code) {
        case kClothesLeather:
            e.HpMax = L(3, 20);
            e.Guard = L(1, 10);
            break;
        case kClothesFluffy:
            e.HpMax = L(10, 70);
            if (In(s, kGroupA)) {
                e.Attack = L(2, 3);
            } else {
                // Wearers outside kGroupA lose 15 sight instead.
                e.Sight = -15;
            }
            break;
        case kClothesStoneArmour:
            if (In(s, {29, 45, 54, 60})) {
                e.HpMax = L(5, 10);
                e.Attack = L(1, 5);
                e.Guard = L(3, 10);
            } else {
                e.HpMax = L(3, 10);
                e.Attack = L(1, 5);
                e.RunSpeed = -1;
                e.Guard = L(2, 15);
            }
            break;
        case kClothesProtective:
            e.HpMax = L(5, 30);
            e.Guard = L(2, 15);
            break;
        case kClothesCombatCoat:
            e.HpMax = L(3, 35);
            e.Guard = L(2, 5);
            e.Attack = L(4, 8);
            break;
        case kClothesBlackGarb:
            e.HpMax = L(4, 30);
            e.RunSpeed = 1;
            e.JumpSpeed = 1;
            e.Guard = L(1, 5);
            break;
        case kClothesLizardSuit:
            if (In(s, kGroupB)) {
                e.HpMax = L(7, 40);
                e.Guard = L(3, 3);
                e.Attack = L(4, 10);
            } else {
                e.HpMax = L(5, 45);
                e.Sight = -20;
                e.Guard = L(2, 5);
            }
            break;
        case kClothesGreatArmour:
            if (In(s, {29, 45, 54, 60})) {
                e.HpMax = L(18, 90);
                e.Guard = L(6, 15);
                e.Attack = L(3, 4);
            } else {
                e.HpMax = L(15, 100);
                e.Guard = L(5, 15);
                e.JumpSpeed = -1;
                e.Attack = L(2, 3);
                e.RunSpeed = -1;
                e.Sight = -5;
            }
            break;
        case kClothesEnergyPack:
            // The listed species trade the sight loss for attack and a larger SP bonus.
            if (In(s, {28, 30, 32, 34, 62})) {
                e.HpMax = L(25, 100);
                e.SpMax = L(10, 200);
                e.Attack = L(3, 3);
            } else {
                e.HpMax = L(20, 100);
                e.Sight = -25;
                e.SpMax = L(10, 150);
            }
            break;
        case kClothesReflectCoat:
            if (s == 38) {
                e.HpMax = L(20, 50);
                e.Guard = L(4, 4);
                e.SpMax = L(5, 30);
                // Species 38 gets a flat 300 sight, which the motion clamp in RecomputePlayerStats
                // bounds along with the other motion stats.
                e.Sight = 300;
                e.GazeTurnSpeed = 10;
            } else {
                e.HpMax = L(15, 50);
                e.Guard = L(3, 4);
                e.Sight = L(5, 10);
            }
            break;
        case kClothesLifeVest:
            e.HpMax = L(12, 105);
            e.Guard = L(4, 8);
            break;
        case kClothesDragonSnake:
            e.HpMax = Q(1000);
            e.Guard = Q(200);
            if (In(s, {41, 42, 52})) {
                e.RunSpeed = 1;
                e.JumpSpeed = 1;
            }
            break;
        case kClothesWeakBreaker:
            e.HpMax = L(9, 85);
            e.Guard = L(2, 12);
            break;
        case kClothesExtraFluffy: e.HpMax = In(s, kGroupA) ? L(45, 360) : L(35, 260); break;
        case kClothesSpecialArmour:
            e.HpMax = L(20, 180);
            e.Guard = L(5, 25);
            break;
        case kClothesLegendaryTShirt:
            e.Guard = L(7, 2);
            // The level is also the slope, so HP grows with its square: level 4 gives 4 × 4 + 5 =
            // 21.
            e.HpMax = L(in.lv, 5);
            break;
        case kClothesLizardMail:
            if (In(s, kGroupB)) {
                e.HpMax = L(35, 90);
                e.Guard = L(6, 20);
                e.Attack = L(8, 15);
            } else {
                e.HpMax = L(25, 85);
                e.Sight = -30;
                e.Guard = L(5, 15);
            }
            break;
        case kClothesSpore:
            if (In(s, kGroupD)) {
                e.HpMax = L(12, 12);
                e.Guard = L(7, 7);
                e.SpMax = L(7, 8);
            } else {
                e.HpMax = L(5, 2);
                e.Guard = L(3, 3);
            }
            break;
        case kClothesFangArmour:
            if (In(s, kGroupF)) {
                e.Attack = L(7, 20);
                e.Guard = L(9, 18);
                e.HpMax = L(3, 8);
            } else {
                e.Attack = L(5, 10);
                e.JumpSpeed = -1;
                e.Guard = L(6, 12);
            }
            break;
        case kClothesScaleArmour:
            // Scale armour gives the listed species more attack and HP. Every other species pays
            // one point of run speed.
            if (In(s, {12, 22, 25, 26, 27, 35, 36, 47, 54, 62})) {
                e.Attack = L(4, 2);
                e.Guard = L(11, 8);
                e.HpMax = L(22, 20);
            } else {
                e.Attack = L(2, 2);
                e.Guard = L(10, 5);
                e.RunSpeed = -1;
                e.HpMax = L(12, 20);
            }
            break;
        case kClothesBeakSuit:
            if (In(s, {3, 9, 16, 18, 31, 48, 49, 56, 57})) {
                e.HpMax = L(18, 65);
                e.JumpSpeed = 2;
                e.JumpRise = 3;
                e.Guard = L(3, 4);
            } else {
                e.HpMax = L(9, 25);
                e.JumpSpeed = 1;
                e.Guard = L(2, 3);
                e.JumpRise = 1;
            }
            break;
        case kClothesBlackFluffy:
            if (In(s, kGroupA)) {
                e.HpMax = L(45, 270);
                e.Attack = L(5, 8);
            } else {
                e.HpMax = L(25, 195);
                e.Sight = -15;
                e.Attack = L(3, 5);
            }
            break;
        case kClothesLivingMail:
            if (In(s, {29, 45, 60})) {
                e.HpMax = L(9, 10);
                e.Attack = L(12, 28);
                e.Guard = L(11, 17);
                e.SpMax = L(5, 70);
            } else {
                e.HpMax = L(3, 5);
                e.Attack = L(8, 15);
                e.Guard = L(6, 7);
            }
            break;
        case kClothesSteelArmour:
            if (s == 61) {
                e.HpMax = L(15, 57);
                e.Attack = L(11, 19);
                e.Guard = L(12, 23);
            } else {
                // Steel armour costs two points of run speed for every species but 61.
                e.RunSpeed = -2;
                e.HpMax = L(9, 45);
                e.Attack = L(9, 14);
                e.Guard = L(7, 20);
            }
            break;
        case kClothesLoincloth:
            if (In(s, {39, 63})) {
                e.HpMax = L(16, 5);
                e.Attack = L(18, 10);
                e.Guard = L(16, 10);
            } else {
                e.HpMax = L(15, 15);
                e.Attack = L(13, 10);
                e.Guard = L(12, 10);
            }
            break;
        case kClothesWhiteFluffy:
            if (In(s, kGroupA)) {
                e.HpMax = L(3, 570);
                e.Attack = L(2, 38);
                e.Guard = L(2, 32);
            } else {
                e.HpMax = L(2, 395);
                e.Attack = L(1, 25);
                e.Guard = L(1, 24);
            }
            break;
        default: break;
    }
}

// Follows the same pattern for the shoe family. Only the boost boots and boost sandals set
// ShoeMode, to 1 and 2, which UpdatePlayer reads as thrust and dash while falling.
void FillShoes(EquipEffect& e, const EffectInputs& in) {
    const Long s = in.species;
    auto L = [lv = in.lv](double a, double b) { return ToLong(a * lv + b); };
    auto Q = [lv = in.lv](double n) { return FloorToLong(n / (static_cast<double>(lv) + 2)); };
    switch (in.code) {
        case kShoesJumping:
            e.JumpSpeed = 1;
            e.Attack = L(1, 8);
            break;
        case kShoesFluffy:
            if (In(s, kGroupA)) {
                e.HpMax = L(10, 50);
                e.Attack = L(2, 5);
            } else {
                e.Attack = 5;
                e.HpMax = L(5, 50);
            }
            break;
        case kShoesHard: e.Attack = L(2, 12); break;
        case kShoesDash:
            e.Attack = L(3, 6);
            e.RunSpeed = 1;
            e.JumpSpeed = -1;
            break;
        case kShoesBoostBoots:
            e.ShoeMode = 1;
            if (In(s, {28, 30, 32, 34})) {
                e.SpMax = L(20, 50);
                e.RunSpeed = 1;
                e.Attack = L(3, 10);
            } else {
                e.SpMax = L(10, 30);
                e.Attack = L(1, 10);
            }
            break;
        case kShoesTraining:
            e.StompExp = 1;
            e.Attack = L(1, 7);
            break;
        case kShoesSafety:
            e.Attack = L(4, 20);
            e.Guard = L(2, 5);
            break;
        case kShoesSteelClogs:
            if (s == 61) {
                // Every species but 61 pays run speed and rise for steel clogs.
                e.Attack = L(8, 50);
            } else {
                e.RunSpeed = -1;
                e.JumpRise = -1;
                e.Attack = L(7, 42);
            }
            break;
        case kShoesComposite: e.Attack = L(3, 26); break;
        case kShoesEightLegged:
            if (In(s, kGroupE)) {
                e.RunSpeed = 1;
                e.Attack = L(2, 8);
                e.JumpRise = 1;
            } else {
                e.Attack = L(1, 5);
            }
            break;
        case kShoesFangBoots:
            if (In(s, kGroupF)) {
                e.Attack = L(7, 28);
            } else {
                e.JumpRise = -1;
                e.Attack = L(4, 18);
            }
            break;
        case kShoesDoubleEdged: e.Attack = L(10, 39); break;
        case kShoesHighHeels:
            e.JumpRise = -1;
            e.Attack = L(6, 21);
            break;
        case kShoesDrain: e.Attack = L(3, 32); break;
        case kShoesDragonSnake:
            if (In(s, {41, 42, 52})) {
                // This attack shrinks with level: at level 0 it is 250 for the listed species and
                // 150 for the rest.
                e.Attack = Q(500);
                e.RunSpeed = 1;
            } else {
                e.Attack = Q(300);
            }
            break;
        case kShoesOwnWay:
            e.RunSpeed = 1;
            e.JumpRise = -1;
            break;
        case kShoesExtraFluffy:
            if (In(s, kGroupA)) {
                e.RunSpeed = 1;
                e.HpMax = L(30, 150);
            } else {
                e.HpMax = L(20, 120);
                e.RunSpeed = 1;
                e.JumpSpeed = -1;
            }
            break;
        case kShoesBoostSandals:
            e.ShoeMode = 2;
            if (In(s, {28, 30, 32, 34})) {
                e.SpMax = L(40, 50);
                e.RunSpeed = 2;
                e.Attack = L(4, 15);
            } else {
                e.SpMax = L(15, 30);
                e.Attack = L(3, 15);
            }
            break;
        case kShoesHighDash:
            e.RunSpeed = 2;
            e.Attack = L(5, 25);
            e.JumpSpeed = -2;
            break;
        case kShoesLegendarySlippers: e.Attack = L(13, 5); break;
        case kShoesUraniumClogs:
            // Species 62 wears uranium clogs without the run-speed loss.
            if (s == 62) {
                e.Attack = L(11, 120);
            } else {
                e.RunSpeed = -1;
                e.Attack = L(10, 110);
            }
            break;
        case kShoesImpact:
            e.JumpSpeed = 4;
            e.JumpRise = -2;
            e.Attack = L(5, 25);
            break;
        case kShoesHoly:
            if (s == 45) {
                e.Attack = L(9, 20);
                e.RunSpeed = 1;
                e.SpMax = L(12, 30);
            } else {
                e.Attack = L(6, 10);
                e.RunSpeed = 1;
                e.SpMax = L(8, 25);
            }
            break;
        case kShoesWinterSandals:
            if (In(s, {6, 36, 48, 50, 51})) {
                e.Attack = L(6, 12);
                e.SpMax = L(7, 20);
            } else {
                e.Attack = L(5, 8);
                e.SpMax = L(5, 20);
            }
            break;
        case kShoesSpore:
            if (In(s, kGroupD)) {
                e.Attack = L(7, 4);
                e.SpMax = L(12, 30);
            } else {
                e.Attack = L(2, 3);
                e.SpMax = L(3, 20);
            }
            break;
        case kShoesMightyLeg:
            e.Attack = L(7, 45);
            e.JumpSpeed = 2;
            e.SpMax = L(10, 20);
            break;
        default: break;
    }
}

}  // namespace

// Rebuilds the player's stats from growth and bought points, then adds the worn effects. Only the
// family named by code (gloves 3xx, clothes 4xx, shoes 5xx) is refilled; the other two families'
// stored effects are summed as they stand. With unequip 1 or an empty slot, that family's effect
// stays cleared.
void Form1::RecomputePlayerStats(Long code, Long unequip) {
    Creature& c = Player;
    const Species& sp = SpeciesTable.at(static_cast<size_t>(c.SpeciesId));
    const auto& b = Bonus.Points;

    // Read before the growth rule so HP can be rescaled against the new maximum at the end.
    const Long hpMaxBefore = c.HpMax;
    // The equipment sums below are added with += on top of what this call leaves in Attack, Guard,
    // HpMax and SpMax.
    ApplyGrowthRule(c, c.SpeciesId, c.Level, true);

    // The motion stats are set afresh from the species base plus bought points, and each bought
    // sight point is worth 2.
    c.GazeTurnSpeed = sp.GazeTurnSpeed + b[kBonusGazeTurnSpeed];
    c.Sight = sp.Sight + 2.0 * b[kBonusSight];
    c.RunSpeed = sp.RunSpeed + b[kBonusMoveSpeed];
    c.JumpSpeed = sp.JumpSpeed + b[kBonusJumpSpeed];
    c.JumpRise = sp.JumpRise + b[kBonusJumpRise];
    c.SpecialKind = sp.SpecialKind;
    // Reset here and taken again from the shoes' effect at the end.
    c.ShoeMode = 0;
    c.SpCost = sp.SpCost;

    // Example: code 414 gives family 4, so f = 1, the clothes. A code outside 300–599 refills
    // nothing and only re-sums.
    const Long family = IntDiv(code, 100);
    if (family >= 3 && family <= 5) {
        const Long f = family - 3;
        // Cleared before the slot check, so unequipping leaves this family adding nothing new.
        ClearEquipEffect(f);
        const Long slot = c.EquippedSlot[static_cast<size_t>(f)];
        // A negative slot, or one of 100 or more, is treated as nothing worn.
        if (slot >= 0 && slot < 100 && unequip == 0) {
            const double l = c.Level;
            // p example: at level 20 with SpecialPowerBase 10, (20/20 + 1) × 10 + 20/10 = 22.
            const EffectInputs in{code,           c.ItemLevels[static_cast<size_t>(slot)],
                                  c.SpeciesId,    FloorToLong((l / 20 + 1) * sp.SpecialPowerBase + l / 10),
                                  sp.SpecialKind, sp.SpCost};
            EquipEffect& e = EquipEffects[static_cast<size_t>(f)];
            if (f == 0) FillGloves(e, in);
            if (f == 1) FillClothes(e, in);
            if (f == 2) FillShoes(e, in);
        }
    }

    // All three families are summed. SpMax alone goes through AddWithin, capped at kMaxPoints, and
    // the rest add plainly.
    for (const EquipEffect& e : EquipEffects) {
        c.Attack += e.Attack;
        c.SpMax = profile_caps::AddWithin(c.SpMax, e.SpMax, profile_caps::kMaxPoints);
        c.Guard += e.Guard;
        c.HpMax += e.HpMax;
        c.GazeTurnSpeed += e.GazeTurnSpeed;
        c.Sight += e.Sight;
        c.RunSpeed += e.RunSpeed;
        c.JumpSpeed += e.JumpSpeed;
        c.JumpRise += e.JumpRise;
    }
    // Three worn items, each adding all that one may, would take a sum past
    // what the player's own stat may be: it stops there.
    constexpr Long kMotion = profile_caps::kMaxMotion;
    c.JumpSpeed = std::clamp(c.JumpSpeed, -kMotion, kMotion);
    c.JumpRise = std::clamp(c.JumpRise, -kMotion, kMotion);
    // Clamp takes the upper bound first, as elsewhere.
    for (double* motion : {&c.RunSpeed, &c.Sight, &c.GazeTurnSpeed}) Clamp(*motion, kMotion, -kMotion);
    const EquipEffect& gloves = EquipEffects[0];
    // Gloves with a non-zero special replace the species' kind, power and cost. Otherwise the kind
    // and cost set above stay, and this function does not set SpecialPower.
    if (gloves.SpecialKind != 0) {
        c.SpecialKind = gloves.SpecialKind;
        c.SpecialPower = gloves.SpecialPower;
        c.SpCost = gloves.SpCost;
    }
    c.ShoeMode = EquipEffects[2].ShoeMode;

    // HP goes through HpInProportion with the maximum from before and after this rebuild.
    c.Hp = HpInProportion(c.Hp, hpMaxBefore, c.HpMax);
    // SP is capped at the new maximum and is not raised when the maximum grows.
    if (c.Sp > c.SpMax) c.Sp = ToSingle(c.SpMax);
}

}  // namespace vemi
