// Every value of Shot::Behaviour, in both pools, named once: the shot
// behaviours and the floor traps (hostile pool only). Code that makes or
// recognises a shot by its behaviour uses these names, never the number.
// At the end, the values of Shot::Kind that the shot logic itself tests.
#pragma once
#include "base/numeric.h"

namespace vemi {

// Simple projectiles.
inline constexpr Long kShotStraight = 0;      // straight, gone at the first wall; nothing makes it
inline constexpr Long kShotSpore = 1;         // falls on an arc, stops at walls
inline constexpr Long kShotFireBall = 2;      // falls on an arc, pushes what it hits
inline constexpr Long kShotBolt = 3;          // straight and accelerating
inline constexpr Long kShotFloatSpore = 4;    // a spore that barely falls
inline constexpr Long kShotStraightStop = 5;  // straight, stops at walls; nothing makes it
inline constexpr Long kShotHeavySpore = 6;    // a spore that falls fast and stuns long

// Curving claw and web.
inline constexpr Long kShotCurvingClaw = 7;  // speeds up and steers toward a fixed heading
inline constexpr Long kShotWeb = 8;          // holds what it catches, sends web fangs out
inline constexpr Long kShotWebFang = 1008;

// Piercing, erasing and growing projectiles.
inline constexpr Long kShotPiercingBolt = 9;
inline constexpr Long kShotEraserWave = 11;  // also wipes out the other pool's shots
inline constexpr Long kShotGrowingOrb = 14;

// Heading and speed re-derived from the distance moved.
inline constexpr Long kShotParticle = 12;  // exhaust puff of dashes and hops; hits nothing
inline constexpr Long kShotKickBall = 13;  // harmless ball creatures kick away

// Bombs.
inline constexpr Long kShotLobBomb = 10;         // bursts into blast clouds
inline constexpr Long kShotDropBomb = 15;        // falls and lies in wait
inline constexpr Long kShotBlastRock = 31;       // falls and bursts on the first thing it meets
inline constexpr Long kShotHomingMissile = 120;  // a lob bomb that chases the nearest monster

// Emitter turrets: stand still and fire volleys of children.
inline constexpr Long kShotRingTurret = 16;
inline constexpr Long kShotAimedTurret = 17;
inline constexpr Long kShotClawTurret = 18;
inline constexpr Long kShotDartTurret = 19;
inline constexpr Long kShotHexTurret = 20;
inline constexpr Long kShotCurvingDart = 191;  // the dart turret's child; bends toward straight down
inline constexpr Long kShotSplitTurret = 21;   // splits into two triple turrets
inline constexpr Long kShotTriTurret = 22;
inline constexpr Long kShotBurstTurret = 23;
inline constexpr Long kShotMissileTurret = 24;

// Piercing projectiles of the turrets and attacks.
inline constexpr Long kShotCurvingMissile = 25;  // the missile turret's child
inline constexpr Long kShotRingOrb = 30;         // fires a ring of bolts every 15 frames

// The hallucination phantoms (hostile pool) and the strike box.
inline constexpr Long kShotPhantomOrbit = 26;
inline constexpr Long kShotSlowStrike = 27;  // melee box: hits once, shoves and slows
inline constexpr Long kShotPhantomDrift = 28;
inline constexpr Long kShotPhantomWander = 29;

// Weapon shots of the player pool. 107..122 are also item code + 7 of the
// weapon that fires them.
inline constexpr Long kShotHeatShot = 107;
inline constexpr Long kShotBigHeatShot = 108;
inline constexpr Long kShotSporeStorm = 109;  // steering emitter of storm spores
inline constexpr Long kShotStormSpore = 1092;
inline constexpr Long kShotFangRing = 110;     // one fang of a ring that flies out backwards and turns
inline constexpr Long kShotTimeBomb = 111;     // counts down and bursts into shards
inline constexpr Long kShotBombShard = 1111;   // hurts monsters and the player
inline constexpr Long kShotSplitRock = 112;    // both pools: bursts into smaller rocks
inline constexpr Long kShotPowerZone = 113;    // feeds experience and boosts to those inside
inline constexpr Long kShotZoneMarker = 1113;  // shows a power zone's extent
inline constexpr Long kShotSuctionBall = 114;
inline constexpr Long kShotBigSuctionBall = 115;  // also pulls floor items
inline constexpr Long kShotColdShot = 116;
inline constexpr Long kShotBigColdShot = 117;
inline constexpr Long kShotWindWave = 118;
inline constexpr Long kShotTyphoonWave = 119;
inline constexpr Long kShotFlashBang = 121;   // while present, the view is painted white
inline constexpr Long kShotBladeDance = 122;  // scatters into more blades when it cuts

// Clouds, in both pools.
inline constexpr Long kShotBlastCloud = 200;
inline constexpr Long kShotStunCloud = 201;

// The gloves' beam, held along the player's gaze.
inline constexpr Long kShotLaserBeam = 202;

// Floor traps: hostile-pool shots that spring when the player steps on them.
inline constexpr Long kTrapMine = 5000;
inline constexpr Long kTrapItemDrop = 5001;
inline constexpr Long kTrapNextFloor = 5002;
inline constexpr Long kTrapForget = 5003;
inline constexpr Long kTrapInert = 5004;  // never springs
inline constexpr Long kTrapBigRoom = 5005;
inline constexpr Long kTrapCoreRevival = 5006;
inline constexpr Long kTrapUnequip = 5007;
inline constexpr Long kTrapPebbleFill = 5008;
inline constexpr Long kTrapItemSeal = 5009;
inline constexpr Long kTrapPoisonNeedle = 5010;
inline constexpr Long kTrapNumbPowder = 5011;
inline constexpr Long kTrapAttackDown = 5012;
inline constexpr Long kTrapGuardDown = 5013;
inline constexpr Long kTrapSpeedDown = 5014;
inline constexpr Long kTrapJumpDown = 5015;
inline constexpr Long kTrapBlind = 5016;
inline constexpr Long kTrapHallucinationGas = 5017;

// Every behaviour from kTrapFirst up is a trap.
inline constexpr Long kTrapFirst = kTrapMine;
inline constexpr Long kTrapLast = kTrapHallucinationGas;

// Kinds (picture and ailment selector) the walks test: fire-like shots burn
// the other pool's webs.
inline constexpr Long kKindFire = 2;
inline constexpr Long kKindHeat = 5;
inline constexpr Long kKindBigHeat = 6;
inline constexpr Long kKindWeb = 9;
inline constexpr Long kKindHeatBall = 11;

}  // namespace vemi
