// Item codes of the wearable items: gloves 300..329, clothes 400..425 and
// shoes 500..525, named after what they are.
#pragma once
#include "base/numeric.h"

namespace vemi::equipment {

// Gloves (worn in slot 0).
inline constexpr Long kGlovesLeather = 300;
inline constexpr Long kGlovesFluffy = 301;
inline constexpr Long kGlovesLizard = 302;    // breathes fire
inline constexpr Long kGlovesSparring = 303;  // experience for each stomp
inline constexpr Long kGlovesFeather = 304;
inline constexpr Long kGlovesBurst = 305;  // a dash that costs special points
inline constexpr Long kGlovesHeatCannon = 306;
inline constexpr Long kGlovesGauntlet = 307;
inline constexpr Long kGlovesElven = 308;
inline constexpr Long kGlovesSpore = 309;
inline constexpr Long kGlovesCompoundEye = 310;  // a wider view
inline constexpr Long kGlovesRock = 311;
inline constexpr Long kGlovesBloodBlade = 312;
inline constexpr Long kGlovesForensic = 313;  // identifies what is picked up
inline constexpr Long kGlovesCounter = 314;
inline constexpr Long kGlovesOwnWay = 315;  // every hit taken is the same
inline constexpr Long kGlovesExtraFluffy = 316;
inline constexpr Long kGlovesCraftsman = 317;  // stronger special-attack shots
inline constexpr Long kGlovesWarGod = 318;
inline constexpr Long kGlovesBurst2 = 319;
inline constexpr Long kGlovesLaserBlow = 320;
inline constexpr Long kGlovesLegendaryWork = 321;
inline constexpr Long kGlovesPoison = 322;
inline constexpr Long kGlovesTortoiseShell = 323;
inline constexpr Long kGlovesRockCannon = 324;
inline constexpr Long kGlovesBurst3 = 325;
inline constexpr Long kGlovesVampire = 326;
inline constexpr Long kGlovesColdCannon = 327;
inline constexpr Long kGlovesChickenWing = 328;  // heals a little on every hit taken
inline constexpr Long kGlovesWindCannon = 329;

// Clothes (worn in slot 1).
inline constexpr Long kClothesLeather = 400;
inline constexpr Long kClothesFluffy = 401;
inline constexpr Long kClothesStoneArmour = 402;
inline constexpr Long kClothesProtective = 403;
inline constexpr Long kClothesCombatCoat = 404;
inline constexpr Long kClothesBlackGarb = 405;
inline constexpr Long kClothesLizardSuit = 406;
inline constexpr Long kClothesGreatArmour = 407;
inline constexpr Long kClothesEnergyPack = 408;
inline constexpr Long kClothesReflectCoat = 409;
inline constexpr Long kClothesLifeVest = 410;
inline constexpr Long kClothesDragonSnake = 411;  // the lower its level, the stronger
inline constexpr Long kClothesWeakBreaker = 412;  // shrugs off some small hits
inline constexpr Long kClothesExtraFluffy = 413;
inline constexpr Long kClothesSpecialArmour = 414;
inline constexpr Long kClothesLegendaryTShirt = 415;
inline constexpr Long kClothesLizardMail = 416;
inline constexpr Long kClothesSpore = 417;
inline constexpr Long kClothesFangArmour = 418;
inline constexpr Long kClothesScaleArmour = 419;
inline constexpr Long kClothesBeakSuit = 420;
inline constexpr Long kClothesBlackFluffy = 421;
inline constexpr Long kClothesLivingMail = 422;
inline constexpr Long kClothesSteelArmour = 423;
inline constexpr Long kClothesLoincloth = 424;
inline constexpr Long kClothesWhiteFluffy = 425;

// Shoes (worn in slot 2).
inline constexpr Long kShoesJumping = 500;
inline constexpr Long kShoesFluffy = 501;
inline constexpr Long kShoesHard = 502;
inline constexpr Long kShoesDash = 503;
inline constexpr Long kShoesBoostBoots = 504;
inline constexpr Long kShoesTraining = 505;  // experience for each stomp
inline constexpr Long kShoesSafety = 506;
inline constexpr Long kShoesSteelClogs = 507;
inline constexpr Long kShoesComposite = 508;
inline constexpr Long kShoesEightLegged = 509;
inline constexpr Long kShoesFangBoots = 510;
inline constexpr Long kShoesDoubleEdged = 511;
inline constexpr Long kShoesHighHeels = 512;
inline constexpr Long kShoesDrain = 513;
inline constexpr Long kShoesDragonSnake = 514;
inline constexpr Long kShoesOwnWay = 515;
inline constexpr Long kShoesExtraFluffy = 516;
inline constexpr Long kShoesBoostSandals = 517;
inline constexpr Long kShoesHighDash = 518;
inline constexpr Long kShoesLegendarySlippers = 519;
inline constexpr Long kShoesUraniumClogs = 520;
inline constexpr Long kShoesImpact = 521;
inline constexpr Long kShoesHoly = 522;
inline constexpr Long kShoesWinterSandals = 523;
inline constexpr Long kShoesSpore = 524;
inline constexpr Long kShoesMightyLeg = 525;

}  // namespace vemi::equipment
