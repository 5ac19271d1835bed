// Item codes that the game's rules name: family x 100 + number, cores
// 600 + species. It sits with the data tables (the item texts are indexed by
// these codes) so that creatures, shots and items can all name a code the
// same way.
#pragma once
#include "base/numeric.h"

namespace vemi {

// The family of a code is its hundreds: ItemFamilyOf(code) = code \ 100.
enum ItemFamily : Long {
    FamilyMedicine = 0,
    FamilyWeapon = 1,
    FamilySwitch = 2,
    FamilyGloves = 3,
    FamilyClothes = 4,
    FamilyShoes = 5,
    FamilyCore = 6
};

inline Long ItemFamilyOf(Long code) { return IntDiv(code, 100); }

namespace ItemCode {

// Medicines.
inline constexpr Long PebblePill = 3;
inline constexpr Long IdentifyPotion = 4;
inline constexpr Long AntidoteJumpPotion = 26;
inline constexpr Long ElixirOfHope = 31;

// Weapons.
inline constexpr Long HeatShot = 100;
inline constexpr Long BigHeatShot = 101;
inline constexpr Long SporeStorm = 102;
inline constexpr Long FangRing = 103;
inline constexpr Long FlareBomb = 104;
inline constexpr Long BoulderLauncher = 105;
inline constexpr Long VictoryRope = 106;
inline constexpr Long SuctionBall = 107;
inline constexpr Long BigSuctionBall = 108;
inline constexpr Long ColdCannon = 109;
inline constexpr Long BigColdCannon = 110;
inline constexpr Long WindWave = 111;
inline constexpr Long TyphoonWave = 112;
inline constexpr Long HomingMissile = 113;
inline constexpr Long StunGrenade = 114;
inline constexpr Long BladeDance = 115;

// Switches.
inline constexpr Long NextFloorSwitch = 200;
inline constexpr Long EscapeSwitch = 201;
inline constexpr Long EscapeSwitchEx = 202;
inline constexpr Long CancelSwitch = 203;
inline constexpr Long FirstAidSwitch = 204;
inline constexpr Long DefencelessSwitch = 205;
inline constexpr Long WarSwitch = 206;
inline constexpr Long FrenzySwitch = 207;
inline constexpr Long PeaceSwitch = 208;
inline constexpr Long AppraisalSwitch = 209;
inline constexpr Long SendHomeSwitch = 210;
inline constexpr Long MushroomSwitch = 211;
inline constexpr Long DuplicateSwitch = 212;
inline constexpr Long AverageSwitch = 213;
inline constexpr Long OfferingSwitch = 214;
inline constexpr Long FullThrottleSwitch = 215;
inline constexpr Long BigRoomSwitch = 216;
inline constexpr Long ShareDamageSwitch = 217;
inline constexpr Long ComboSwitch = 218;
inline constexpr Long GambleLevelSwitch = 219;

// Gloves.
inline constexpr Long FeatherGloves = 304;
inline constexpr Long BurstGloves = 305;
inline constexpr Long HeatCannonGloves = 306;
inline constexpr Long Gauntlet = 307;
inline constexpr Long ElvenGloves = 308;
inline constexpr Long SporeGloves = 309;
inline constexpr Long RockGloves = 311;
inline constexpr Long ForensicGloves = 313;
inline constexpr Long TechnicianGloves = 317;
inline constexpr Long BurstGloves2 = 319;
inline constexpr Long LaserBlow = 320;
inline constexpr Long PoisonGloves = 322;
inline constexpr Long RockCannonGloves = 324;
inline constexpr Long BurstGloves3 = 325;
inline constexpr Long ColdCannonGloves = 327;
inline constexpr Long WindCannonGloves = 329;

// Clothes.
inline constexpr Long StoneArmour = 402;
inline constexpr Long BlackGarb = 405;
inline constexpr Long EnergyPack = 408;
inline constexpr Long SporeClothes = 417;
inline constexpr Long FangArmour = 418;

// Shoes.
inline constexpr Long HardShoes = 502;
inline constexpr Long BoostBoots = 504;
inline constexpr Long SteelClogs = 507;
inline constexpr Long FangBoots = 510;
inline constexpr Long DrainShoes = 513;
inline constexpr Long BoostSandals = 517;
inline constexpr Long UraniumClogs = 520;
inline constexpr Long ImpactShoes = 521;
inline constexpr Long WinterSandals = 523;
inline constexpr Long SporeShoes = 524;

// Cores: the core of species s is CoreBase + s; CoreBase itself is no item.
inline constexpr Long CoreBase = 600;

}  // namespace ItemCode
}  // namespace vemi
