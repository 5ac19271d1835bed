// Play stops what it raises at the caps of what a profile may hold, so a
// save after any step of play loads again: each step below starts at or
// near a cap and would pass it.
#include <gtest/gtest.h>

#include "data/item_codes.h"
#include "shell/profile_caps.h"
#include "tests/support/game_fixture.h"

namespace vemi::testing {
namespace {

using namespace vemi::profile_caps;

// Shorthand for the player creature, used by the step functions and lambdas below.
Creature& P(Form1& g) { return g.Player; }

// One case of play: play changes a freshly made player or game, value reads one quantity back, and
// cap is what that quantity must equal afterwards. Each step starts so that without the stop it
// would end above cap, so equality shows the stop held.
struct Step {
    const char* what;
    void (*play)(Form1&);
    Long (*value)(const Form1&);
    Long cap;
};

// Readers shared by several steps; the rest are captureless lambdas in the table, which convert to
// the same function-pointer type.
Long Level(const Form1& g) { return g.Player.Level; }
Long SpMax(const Form1& g) { return g.Player.SpMax; }
Long FirstItemLevel(const Form1& g) { return g.Player.ItemLevels[0]; }
Long FallFrames(const Form1& g) { return g.Player.FallFrames; }

// Skill points healed while full, the surplus raising the maximum.
void HealSpPastFull(Form1& g) {
    // Sp is filled to its maximum first so the whole heal is surplus; 15 times kMaxPoints is far
    // beyond any gap left to the cap.
    P(g).Sp = static_cast<Single>(P(g).SpMax);
    double sp = 15.0 * kMaxPoints;
    g.HealPlayer(sp, 1);
}

void CarryCore(Form1& g, Long level, Long known) {
    // Puts item 612 alone in slot 0 with the given level and known flag; ItemCount 1 makes it the
    // whole list.
    P(g).Items[0] = 612;
    P(g).ItemLevels[0] = level;
    P(g).ItemKnown[0] = known;
    P(g).ItemCount = 1;
}

// A level or unknown-level potion used on the first slot.
void UsePotionOnFirstSlot(Form1& g, Long code) {
    Long slot = 0;
    g.ApplyTargetedMedicine(code, slot, 0);
}

// Three worn items, each adding all that one may.
void WearThreeAtTheirCaps(Form1& g) {
    // Every worn-effect entry gets the per-item maximum, and the bonus is already at its cap, so
    // the sums pass kMaxPoints and kMaxMotion unless RecomputePlayerStats stops them.
    for (EquipEffect& e : g.EquipEffects) {
        e.JumpRise = kMaxMotion;
        e.JumpSpeed = kMaxMotion;
        e.RunSpeed = kMaxMotion;
        e.SpMax = kMaxWornStat;
    }
    P(g).SpMaxBonus = kMaxPoints;
    g.RecomputePlayerStats(0, 0);
}

const Step kSteps[] = {
    {"a level-up past the level cap",
     [](Form1& g) {
         // Two levels below the cap; the level must end exactly at it.
         P(g).Level = kMaxLevel - 2;
         g.LevelUpPlayer(5);
     },
     Level, kMaxLevel},
    {"a level-up at the level cap",
     [](Form1& g) {
         P(g).Level = kMaxLevel;
         P(g).Exp = 5000;
         g.LevelUpPlayer(5);
     },
     Level, kMaxLevel},
    {"a kill after death at the experience cap",
     [](Form1& g) {
         // Hp 0 makes the player dead; the kill still awards experience, ten short of the cap.
         P(g).Hp = 0;
         P(g).Exp = kMaxExp - 10;
         g.AwardKillExperience(0);
     },
     [](const Form1& g) { return g.Player.Exp; }, kMaxExp},
    {"skill points past full at the bonus cap",
     [](Form1& g) {
         // Five below the bonus cap; the next step replays this heal to read SpMax instead.
         P(g).SpMaxBonus = kMaxPoints - 5;
         HealSpPastFull(g);
     },
     [](const Form1& g) { return g.Player.SpMaxBonus; }, kMaxPoints},
    {"the skill-point maximum the bonus raises",
     [](Form1& g) {
         P(g).SpMaxBonus = kMaxPoints - 5;
         HealSpPastFull(g);
     },
     SpMax, kMaxPoints},
    {"a level-up with the skill-point bonus at its cap",
     [](Form1& g) {
         P(g).SpMaxBonus = kMaxPoints;
         g.LevelUpPlayer(1000);
     },
     SpMax, kMaxPoints},
    {"three worn items: the skill-point maximum", WearThreeAtTheirCaps, SpMax, kMaxPoints},
    {"three worn items: the jump rise", WearThreeAtTheirCaps, [](const Form1& g) { return g.Player.JumpRise; },
     kMaxMotion},
    {"three worn items: the jump speed", WearThreeAtTheirCaps, [](const Form1& g) { return g.Player.JumpSpeed; },
     kMaxMotion},
    {"three worn items: the running speed", WearThreeAtTheirCaps,
     [](const Form1& g) { return ToLong(g.Player.RunSpeed); }, kMaxMotion},
    {"the next floor from the deepest",
     [](Form1& g) {
         // At the deepest floor, generating the next must leave both the floor number and the best
         // floor the next step reads at kMaxFloor.
         g.FloorNo = kMaxFloor;
         g.GenerateNextFloor();
     },
     [](const Form1& g) { return g.FloorNo; }, kMaxFloor},
    {"the best floor from the deepest",
     [](Form1& g) {
         g.FloorNo = kMaxFloor;
         g.GenerateNextFloor();
     },
     [](const Form1& g) { return g.BestFloor[static_cast<size_t>(g.SpeciesOrder[1])]; }, kMaxFloor},
    {"a level potion on a core at the cap",
     [](Form1& g) {
         CarryCore(g, kMaxCoreLevel, 1);
         UsePotionOnFirstSlot(g, 10);
     },
     FirstItemLevel, kMaxCoreLevel},
    {"an unknown core raised by three",
     [](Form1& g) {
         // Unknown and one below the cap: raising by three would end two above it.
         CarryCore(g, kMaxCoreLevel - 1, 0);
         UsePotionOnFirstSlot(g, 13);
     },
     FirstItemLevel, kMaxCoreLevel},
    {"a hit at the hurt cap",
     [](Form1& g) {
         P(g).HurtTimer = kMaxFrames - 5;
         double hit = 1;
         g.DamagePlayer(hit, 20);
     },
     [](const Form1& g) { return g.Player.HurtTimer; }, kMaxFrames},
    {"a dash down at the fall cap",
     [](Form1& g) {
         Creature& p = P(g);
         // Kind 16 at no skill cost, aimed at gaze 90, is this step's dash down; fall frames start
         // three below the cap.
         p.SpecialKind = 16;
         p.SpCost = 0;
         p.SpecialPower = 40;
         p.GazeAngle = 90;
         p.FallFrames = kMaxStat - 3;
         g.PerformAttack(0, 0);
     },
     FallFrames, kMaxStat},
    {"a frame of falling at the fall cap",
     [](Form1& g) {
         P(g).FallFrames = kMaxStat;
         P(g).VY = 11;
         g.CountFallFrames(P(g));
     },
     FallFrames, kMaxStat},
    {"a player made with every point of item capacity",
     [](Form1& g) {
         // 99 points at index 7 of the bonus, which this step ties to item capacity; CreatePlayer
         // must hold the capacity at kSlots.
         g.Bonus.Points[7] = 99;
         g.CreatePlayer(1, 0);
     },
     [](const Form1& g) { return g.Player.ItemCapacity; }, kSlots},
    {"a copy into a gap of a list one past its capacity",
     [](Form1& g) {
         Creature& p = P(g);
         // Slots 0 through the capacity hold code 5 except slot 3, a gap; the count is one past
         // the capacity, and the switch must not take it to two past.
         for (Long k = 0; k <= p.ItemCapacity; ++k) p.Items[static_cast<size_t>(k)] = k == 3 ? 0 : 5;
         p.ItemCount = p.ItemCapacity + 1;
         Long slot = 0;
         g.ApplyTargetedSwitch(ItemCode::DuplicateSwitch, slot, 0);
     },
     [](const Form1& g) { return g.Player.ItemCount - g.Player.ItemCapacity; }, 1},
};

class ProfileCapsTest : public GameTest {};

TEST_F(ProfileCapsTest, EachStepOfPlayStopsAtTheCapAndItsSaveLoads) {
    Start();
    for (const Step& s : kSteps) {
        SCOPED_TRACE(s.what);
        // Bonus points, worn effects and floor are reset before each CreatePlayer so no step's
        // changes carry into the next.
        game->Bonus.Points.fill(0);
        game->EquipEffects.fill(EquipEffect{});
        game->FloorNo = 0;
        game->CreatePlayer(1, 0);
        s.play(*game);
        EXPECT_EQ(s.value(*game), s.cap);
        // A fresh Form1 on the same platform must load the save; messages are cleared so the one
        // shown on failure belongs to this step.
        ASSERT_TRUE(game->SaveProfile());
        Form1 loaded(hp->platform);
        hp->display.messages.clear();
        EXPECT_TRUE(loaded.LoadProfile()) << (hp->display.messages.empty() ? "" : hp->display.messages[0]);
    }
}

}  // namespace
}  // namespace vemi::testing
