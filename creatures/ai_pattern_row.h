// The monsters' behaviour patterns as data: one row per AiPattern number
// with the routine that decides, on a think frame, the monster's pad, gaze
// and pattern. The routines are built from the shared blocks of
// MonsterThink. Every random number a routine draws is part of its
// behaviour: a block draws only where it says so, and a skipped step draws
// nothing.
#pragma once
#include <span>

#include "base/numeric.h"

namespace vemi {

class Form1;
struct Creature;

enum class AiPattern : Long {
    ChaseHop = 1,
    TurnAndStep = 2,
    Rush = 3,
    Skirmish = 4,
    RushKeepAway = 5,
    KeepAway = 6,
    StandRandom = 7,
    WanderRandom = 8,
    TrackingTurret = 9,
    LeapStrike = 10,
    DormantUntilHurt = 11,
    GazeShy = 12,
    GazeShySpGated = 13,
    MirrorInSight = 14,
    AmbushUnseen = 15,
    RushLevelShot = 16,
    WindUpPositioner = 17,
    RandomHopper = 18,
    SightDuelist = 19,
    ShotTriggered = 20,
    DropWhenFalling = 21,
    SwivelGunner = 22,
    BarrageFire = 23,
    GazeShyDiver = 24,
    BarrageRecover = 25,
    SkirmishWhenWounded = 26,
    BackOffBackfire = 27,
    LineOfSightKeeper = 28,
    InterceptAhead = 29,
    FullSpShot = 30,
    GazeShyDiverSpGated = 31,
    GazeShyDiverVertical = 32,
    RushCloseStrike = 33,
};

// One think of monster m against the player p. The pad fields are bound by
// name so a routine reads like its rule; a field a routine leaves alone
// keeps its value until the next think.
class MonsterThink {
public:
    MonsterThink(Form1& game, Creature& monster, const Creature& player);

    Form1& game;
    Creature& m;
    const Creature& p;
    Long& x;       // Pad.X: -1 left, 0 none, +1 right
    Long& y;       // Pad.Y: +1 selects the dive forms of the attacks
    Long& attack;  // Pad.Buttons(DecideAttack)
    Long& jump;    // Pad.Buttons(CancelJump)
    Long& l;       // Pad.Buttons(L): the step stands the monster while held
    double& gaze;  // the direction its aimed attacks fire along

    // Centres and distances, in Doubles.
    double Mcx() const;
    double Mcy() const;
    double Pcx() const;
    double Pcy() const;
    double Gap() const;  // horizontal distance of the centres
    Long SS() const;     // the monster's sprite cell, the unit of several distances

    // Draws one number r and returns floor(n r), a whole number 0..n-1.
    Long Roll(Long n);

    // Direction of X.
    void Toward();
    void Away();
    void AwayTiesRight();
    void TurnToFace();
    void RushDirection();
    void Jitter();  // draws only while hurt
    void RandomX();
    // The jump button.
    void JumpRule();
    // The attack button.
    void Toggle();
    void ForcedPress();
    void SpGate();
    void PressOnWhenWeak();
    // L.
    void HoldLWhenUnchanged();
    // The gaze.
    void Aim();
    void EyeAim();

    // Where the two stand.
    bool PlayerLower() const;
    bool Above() const;
    bool Overlap() const;
    bool WideOverlap() const;
    bool OverlapAhead() const;
    // Inside the player's view cone: the monster's centre seen from the
    // player's eye point within limit degrees of the player's gaze.
    bool Seen(double limit) const;
    // The player's shot in that slot, when it is active and within 100
    // pixels; sx is its centre's x. Most watchers look at slot 0 whatever
    // the others hold; one follows the first slot of the range.
    bool ShotNear(Long slot, double& sx) const;
    void Dodge(double sx);
};

using AiRoutine = void (*)(MonsterThink& t);

struct AiPatternRow {
    AiPattern pattern;
    AiRoutine think;
};

// The table of every pattern 1..33.
std::span<const AiPatternRow> AiPatternRows();

// The routines: those that look at the two bodies and the monster's own
// state (monster_patterns.cpp) and those that also look at the player's
// view, input, points and shots or at the map (monster_sight_patterns.cpp).
namespace ai_patterns {
void ChaseHop(MonsterThink& t);
void TurnAndStep(MonsterThink& t);
void Rush(MonsterThink& t);
void Skirmish(MonsterThink& t);
void RushKeepAway(MonsterThink& t);
void KeepAway(MonsterThink& t);
void StandRandom(MonsterThink& t);
void WanderRandom(MonsterThink& t);
void TrackingTurret(MonsterThink& t);
void LeapStrike(MonsterThink& t);
void DormantUntilHurt(MonsterThink& t);
void RushLevelShot(MonsterThink& t);
void RandomHopper(MonsterThink& t);
void SwivelGunner(MonsterThink& t);
void BarrageFire(MonsterThink& t);
void BarrageRecover(MonsterThink& t);
void SkirmishWhenWounded(MonsterThink& t);
void BackOffBackfire(MonsterThink& t);
void InterceptAhead(MonsterThink& t);
void FullSpShot(MonsterThink& t);
void RushCloseStrike(MonsterThink& t);

void GazeShy(MonsterThink& t);
void GazeShySpGated(MonsterThink& t);
void MirrorInSight(MonsterThink& t);
void AmbushUnseen(MonsterThink& t);
void WindUpPositioner(MonsterThink& t);
void SightDuelist(MonsterThink& t);
void ShotTriggered(MonsterThink& t);
void DropWhenFalling(MonsterThink& t);
void GazeShyDiver(MonsterThink& t);
void LineOfSightKeeper(MonsterThink& t);
void GazeShyDiverSpGated(MonsterThink& t);
void GazeShyDiverVertical(MonsterThink& t);
}  // namespace ai_patterns

}  // namespace vemi
