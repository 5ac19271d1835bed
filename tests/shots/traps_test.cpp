// Floor traps: the upkeep every frame, the trigger, and each trap's effect
// with its popup and sound, including the full pools of the item-drop and
// core-revival traps.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/shots/shot_harness.h"

namespace vemi::testing {
namespace {

// Under the player's 16 x 16 box at (560, 400).
constexpr double kUnderX = 568;
constexpr double kUnderY = 412;
constexpr Long kPebblePill = 3;

bool Empty(const EquipEffect& e) {
    return e.ShoeMode == 0 && e.RunSpeed == 0 && e.SpMax == 0 && e.SpecialPower == 0 && e.SpCost == 0 &&
           e.StompExp == 0 && e.Sight == 0 && e.HpMax == 0 && e.Guard == 0 && e.Attack == 0 && e.JumpRise == 0 &&
           e.JumpSpeed == 0 && e.GazeTurnSpeed == 0 && e.SpecialKind == 0;
}

class TrapTest : public ShotHarness {
protected:
    // A trap as the generator places it, active as after its first walk.
    Shot& Trap(Long code, Long value = 0, double centreX = kUnderX, double centreY = kUnderY) {
        const Long slot = Spawn({.side = SideHostile,
                                 .centreX = centreX,
                                 .centreY = centreY,
                                 .behaviour = code,
                                 .size = 8,
                                 .damage = value,
                                 .life = 2,
                                 .hitHalf = 4,
                                 .kind = 28});
        Shot& s = HostileShot(slot);
        s.State = ShotActive;
        return s;
    }
    // Puts an item into the next inventory slot.
    Long Carry(Long code, Long level = 0, Long known = 1, const std::string& name = "") {
        Creature& p = game->Player;
        const Long slot = p.ItemCount;
        p.Items[static_cast<size_t>(slot)] = code;
        p.ItemLevels[static_cast<size_t>(slot)] = level;
        p.ItemKnown[static_cast<size_t>(slot)] = known;
        p.ItemNames[static_cast<size_t>(slot)] = name.empty() ? "item" + std::to_string(code) : name;
        p.ItemCount += 1;
        return slot;
    }
    std::vector<Long> Carried() const {
        const Creature& p = game->Player;
        return {p.Items.begin(), p.Items.begin() + p.ItemCount};
    }
    Long LivePopups() const {
        return static_cast<Long>(
            std::count_if(game->Popups.begin(), game->Popups.end(), [](const Popup& p) { return p.Mode != 0; }));
    }
    Long LiveFloorItems() const {
        return static_cast<Long>(std::count_if(game->FloorItems.begin(), game->FloorItems.end(),
                                               [](const FloorItem& f) { return f.State > 0; }));
    }
    // The trap's name over the player's corner, yellow, rising and fading.
    void ExpectTrapPopup(const std::string& text) {
        const Popup* p = FindPopup(PopupNone, text);
        ASSERT_NE(p, nullptr) << text;
        EXPECT_EQ(p->X, ToLong(game->Player.X));
        EXPECT_EQ(p->Y, ToLong(game->Player.Y));
        EXPECT_EQ(p->Colour, 0xFFFF);
        EXPECT_EQ(p->Vx, 0);
        EXPECT_EQ(p->Vy, -4);
        EXPECT_EQ(p->Ax, 0);
        EXPECT_EQ(p->Ay, -0.1);
        EXPECT_EQ(p->Life, 30);
        EXPECT_EQ(p->Size, 16);
        EXPECT_EQ(p->Mode, PopupFullWidth);
    }
    bool Sounded(const std::string& name) const {
        return std::find(trace.begin(), trace.end(), "PlaySound " + name) != trace.end();
    }
};

// Untouched, every trap pins its Life at 2 and outlines an 8 x 3 box below
// itself every frame, off screen too.
TEST_F(TrapTest, UntouchedTrapsStayAndOutlineThemselves) {
    for (Long code = kTrapFirst; code <= kTrapLast; ++code) {
        if (code == kTrapInert) continue;
        SCOPED_TRACE(code);
        Fresh();
        game->CameraX = 2000;
        Shot& s = Trap(code, 5, 100, 100);
        for (int f = 0; f < 5; ++f) Frame();
        EXPECT_EQ(s.State, ShotActive);
        EXPECT_EQ(s.Life, 2);
        EXPECT_EQ(LivePopups(), 0);
        EXPECT_TRUE(trace.empty());
        std::vector<Segment> used = UsedSegments();
        ASSERT_EQ(used.size(), 20u);
        // The last frame's four: X 96..104, Y 104 and 107.
        used.erase(used.begin(), used.end() - 4);
        const double want[4][4] = {{96, 104, 104, 104}, {96, 107, 104, 107}, {96, 104, 96, 107}, {104, 104, 104, 107}};
        for (size_t k = 0; k < 4; ++k) {
            EXPECT_EQ(used[k].X1, want[k][0]);
            EXPECT_EQ(used[k].Y1, want[k][1]);
            EXPECT_EQ(used[k].X2, want[k][2]);
            EXPECT_EQ(used[k].Y2, want[k][3]);
            EXPECT_EQ(used[k].Life, 2);
        }
    }
}

// The trap springs only on a player whose HurtTimer is 0 and who is alive.
TEST_F(TrapTest, SpringsOnlyUnderAnUnhurtLivingPlayer) {
    struct Case {
        const char* name;
        Long hurtTimer;
        Long hp;
        bool springs;
    };
    const Case cases[] = {{"hurt", 1, 100, false}, {"dead", 0, 0, false}, {"unhurt", 0, 100, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        game->Player.HurtTimer = c.hurtTimer;
        game->Player.Hp = c.hp;
        Shot& s = Trap(kTrapItemSeal, 300);
        Frame();
        EXPECT_EQ(s.State, c.springs ? ShotFree : ShotActive);
        EXPECT_EQ(game->Player.ItemCooldown, c.springs ? 300 : 0);
        EXPECT_EQ(LivePopups(), c.springs ? 1 : 0);
    }
    // Hurt in this frame, it springs in the next once the timer is 0.
    Fresh();
    game->Player.HurtTimer = 1;
    Shot& s = Trap(kTrapAttackDown);
    Frame();
    EXPECT_EQ(s.State, ShotActive);
    game->Player.HurtTimer = 0;
    Frame();
    EXPECT_EQ(s.State, ShotFree);
}

// The traps on the player's own state: effect, HurtTimer, popup and sound,
// and the trap is gone.
TEST_F(TrapTest, TrapsOnThePlayersState) {
    struct Case {
        Long code;
        Long value;
        void (*before)(Creature& p);
        void (*check)(const Creature& p);
        Long hurtTimer;
        const char* text;
    };
    const Case cases[] = {
        {kTrapItemSeal, 6000, [](Creature&) {}, [](const Creature& p) { EXPECT_EQ(p.ItemCooldown, 4999); }, 20,
         "罠：アイテム封じ！"},
        {kTrapItemSeal, 300, [](Creature&) {}, [](const Creature& p) { EXPECT_EQ(p.ItemCooldown, 300); }, 20,
         "罠：アイテム封じ！"},
        {kTrapNumbPowder, 0,
         [](Creature& p) {
             p.Status.Level[Paralysis] = 9;
             p.Status.Timer[Paralysis] = 100;
         },
         [](const Creature& p) {
             EXPECT_EQ(p.Status.Level[Paralysis], 9);
             EXPECT_EQ(p.Status.Timer[Paralysis], 1600);
         },
         30, "罠：しびれ粉！"},
        {kTrapAttackDown, 0, [](Creature& p) { p.Status.Timer[AttackMod] = 3000; },
         [](const Creature& p) {
             EXPECT_EQ(p.Status.Level[AttackMod], -1);
             EXPECT_EQ(p.Status.Timer[AttackMod], 1500);
         },
         20, "罠：攻撃低下！"},
        {kTrapGuardDown, 0, [](Creature& p) { p.Status.Level[GuardMod] = 3; },
         [](const Creature& p) {
             EXPECT_EQ(p.Status.Level[GuardMod], 2);
             EXPECT_EQ(p.Status.Timer[GuardMod], 1500);
         },
         20, "罠：防御低下！"},
        {kTrapSpeedDown, 0, [](Creature&) {},
         [](const Creature& p) {
             EXPECT_EQ(p.Status.Level[SpeedMod], -1);
             EXPECT_EQ(p.Status.Timer[SpeedMod], 1000);
         },
         20, "罠：速度低下！"},
        // -8 less 2 is held at -9; the timer is set, even below what it was.
        {kTrapJumpDown, 0,
         [](Creature& p) {
             p.Status.Level[JumpMod] = -8;
             p.Status.Timer[JumpMod] = 3000;
         },
         [](const Creature& p) {
             EXPECT_EQ(p.Status.Level[JumpMod], -9);
             EXPECT_EQ(p.Status.Timer[JumpMod], 500);
         },
         20, "罠：ジャンプ力低下！"},
        {kTrapBlind, 0, [](Creature& p) { p.Status.Level[SightMod] = 2; },
         [](const Creature& p) {
             EXPECT_EQ(p.Status.Level[SightMod], -1);
             EXPECT_EQ(p.Status.Timer[SightMod], 1500);
         },
         20, "罠：目潰し！"},
        {kTrapHallucinationGas, 0,
         [](Creature& p) {
             p.Status.Level[Hallucination] = -2;
             p.Status.Timer[Hallucination] = 4000;
         },
         [](const Creature& p) {
             EXPECT_EQ(p.Status.Level[Hallucination], 1);
             EXPECT_EQ(p.Status.Timer[Hallucination], 4999);
         },
         20, "罠：幻覚剤ガス！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Fresh();
        Creature& p = game->Player;
        c.before(p);
        Shot& s = Trap(c.code, c.value);
        const Long drawsBefore = game->RandomIndex;
        Frame();
        c.check(p);
        EXPECT_EQ(p.HurtTimer, c.hurtTimer);
        EXPECT_EQ(s.State, ShotFree);
        EXPECT_EQ(trace, std::vector<std::string>{"PlaySound caution"});
        EXPECT_EQ(DrawsSince(drawsBefore), 0);
        ExpectTrapPopup(c.text);
        EXPECT_EQ(p.Hp, 100);
    }
}

// The needle hurts by the trap's value (the hurt frames keep other traps
// off), then poisons: level 8 + 3 is held at 9, the timer grows by 800.
TEST_F(TrapTest, PoisonNeedleHurtsThenPoisons) {
    Creature& p = game->Player;
    p.Status.Level[Poison] = 8;
    p.Status.Timer[Poison] = 4500;
    Shot& s = Trap(kTrapPoisonNeedle, 15);
    const Long drawsBefore = game->RandomIndex;
    Frame();
    const std::vector<std::string> want{"DamagePlayer 15 20", "PlaySound dam1", "PlaySound caution"};
    EXPECT_EQ(trace, want);
    EXPECT_EQ(DrawsSince(drawsBefore), 1);
    EXPECT_EQ(p.Hp, 85);
    EXPECT_EQ(p.HurtTimer, 20);
    EXPECT_EQ(p.Status.Level[Poison], 9);
    EXPECT_EQ(p.Status.Timer[Poison], 4999);
    EXPECT_EQ(s.State, ShotFree);
    ExpectTrapPopup("罠：毒針！");
}

// The mine hurts the player (20 hurt frames), throws him away from itself
// at 16 px per frame over half his velocity (limited to -12..12), and
// bursts into 21 player-pool clouds of six draws each.
TEST_F(TrapTest, MineThrowsThePlayerAndBurstsIntoClouds) {
    struct Case {
        const char* name;
        double trapX, trapY;  // centre
        double vx, vy;
        double wantVX, wantVY;
    };
    // The player's centre is (568, 408).
    const Case cases[] = {
        {"below", 568, 412, 20, 0, 10, -12},
        {"left", 557, 408, 20, -6, 12, -3},
        {"right", 579, 408, 4, 30, -12, 12},
        // Seen at 45 degrees: 16 x cos 45 each way.
        {"below right", 572, 412, 0, 0, -16 * std::cos(0.7853981633974483), -16 * std::sin(0.7853981633974483)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Creature& p = game->Player;
        p.VX = c.vx;
        p.VY = c.vy;
        Shot& s = Trap(kTrapMine, 12, c.trapX, c.trapY);
        // The damage's popup draws one; then the first cloud's six.
        ScriptDraws({0.5, 0.25, 0.5, 0.2, 0.3, 0.4, 0.9});
        const Long drawsBefore = game->RandomIndex;
        Frame();
        EXPECT_EQ(DrawsSince(drawsBefore), 1 + 126);
        std::vector<std::string> want{"DamagePlayer 12 20", "PlaySound dam1"};
        for (int k = 0; k < 21; ++k) want.push_back("SpawnShot 0 200");
        want.push_back("PlaySound bomb");
        EXPECT_EQ(trace, want);
        EXPECT_EQ(p.Hp, 88);
        EXPECT_EQ(p.HurtTimer, 20);
        EXPECT_NEAR(p.VX, c.wantVX, 1e-9);
        EXPECT_NEAR(p.VY, c.wantVY, 1e-9);
        EXPECT_EQ(p.MoveState, Falling);
        EXPECT_EQ(s.State, ShotFree);
        ExpectTrapPopup("罠：地雷！");
        EXPECT_EQ(game->PlayerShotFirst, 0);
        EXPECT_EQ(game->PlayerShotLast, 20);

        const Shot& cloud = PlayerShot(0);
        EXPECT_EQ(cloud.State, ShotActive);
        EXPECT_EQ(cloud.Behaviour, kShotBlastCloud);
        EXPECT_EQ(cloud.X, c.trapX - 8);
        EXPECT_EQ(cloud.Y, c.trapY - 8);
        EXPECT_EQ(cloud.Heading, 90);
        EXPECT_EQ(cloud.Damage, 6);  // floor(12 x 0.5 / 2) + 3
        EXPECT_EQ(cloud.Speed, -4);
        EXPECT_EQ(cloud.MaxSpeed, -0.3f);
        EXPECT_EQ(cloud.Accel, ToSingle(0.6));
        EXPECT_EQ(cloud.Life, 156);  // floor(7 x 0.9) + 150
        EXPECT_EQ(cloud.BlockHalf, 1.4f);
        EXPECT_EQ(cloud.Size, 16);
        EXPECT_EQ(cloud.HitHalf, 5);
        EXPECT_EQ(cloud.Kind, 7);
        EXPECT_EQ(cloud.FrameDelay, 100);
        EXPECT_EQ(cloud.LastFrame, 2);
        // The rest read the unscripted draws.
        EXPECT_EQ(PlayerShot(20).Damage, 8);  // floor(12 x 0.99 / 2) + 3
        EXPECT_EQ(PlayerShot(20).Life, 156);
    }
}

// The clouds hurt a monster by the trap in the next frame, not the player.
// Slow clouds (speed -1) all hit a sturdy monster by the trap in the next
// frame, the blast adding no stun; none hurts the player.
TEST_F(TrapTest, MineCloudsHurtMonstersNotThePlayer) {
    const Long m = PlaceMonster(560, 404, 1000);
    Trap(kTrapMine, 40);
    std::vector<double> draws{0.5};
    for (int k = 0; k < 21; ++k) draws.insert(draws.end(), {0.5, 0.5, 0.0, 0.0, 0.0, 0.5});
    for (size_t i = 0; i < draws.size(); ++i) {
        game->RandomTable[static_cast<size_t>(game->RandomIndex) + 1 + i] = draws[i];
    }
    Frame();
    game->Player.HurtTimer = 0;
    trace.clear();
    Frame();
    EXPECT_EQ(Monster(m).Hp, 1000 - 21 * 13);
    EXPECT_EQ(game->Player.Hp, 60);
    EXPECT_EQ(std::count_if(trace.begin(), trace.end(),
                            [](const std::string& line) { return line.rfind("DamagePlayer", 0) == 0; }),
              0);
}

// n + 1 tries at slot floor((count - 1) x r); a switch or a worn item
// passes the try. A dropped item flies off from around the eye, each axis
// turned by its own draw from the gaze.
TEST_F(TrapTest, ItemDropThrowsCarriedItemsOut) {
    Creature& p = game->Player;
    p.GazeAngle = 0;
    Carry(101, 2, 1, "剣");
    Carry(201);
    const Long gloves = Carry(305, 3);
    p.EquippedSlot[0] = gloves;
    Carry(104, 0, 0, "謎の粉");
    Carry(105);
    Shot& s = Trap(kTrapItemDrop);
    ScriptDraws({0.0,                       // n = 5: six tries
                 0.0, 0.0, 0.0, 0.5, 0.75,  // slot 0, dropped
                 0.0,                       // slot 0, now the escape switch
                 0.4,                       // slot 1, the worn gloves
                 0.7, 0.5, 0.5, 0.5, 0.5,   // slot 2, dropped
                 0.99, 0.99});              // slot 1, worn, twice
    const Long drawsBefore = game->RandomIndex;
    Frame();
    EXPECT_EQ(DrawsSince(drawsBefore), 15);
    EXPECT_EQ(Carried(), (std::vector<Long>{201, 305, 105}));
    EXPECT_EQ(p.EquippedSlot[0], 1);
    EXPECT_EQ(p.HurtTimer, 50);
    EXPECT_EQ(s.State, ShotFree);
    EXPECT_EQ(trace, std::vector<std::string>{"PlaySound caution"});
    ExpectTrapPopup("罠：アイテムドロップ！");

    ASSERT_EQ(LiveFloorItems(), 2);
    const FloorItem& sword = game->FloorItems[0];
    EXPECT_EQ(sword.State, ItemFlying);
    EXPECT_EQ(sword.Code, 101);
    EXPECT_EQ(sword.Level, 2);
    EXPECT_EQ(sword.Identified, 1);
    EXPECT_EQ(sword.Name, "剣");
    EXPECT_EQ(sword.X, 568 - 13);
    EXPECT_EQ(sword.Y, 404 - 13);
    EXPECT_EQ(sword.Vx, 16);
    EXPECT_EQ(sword.Vy, ToSingle(16 * game->SinTable[100]));
    const FloorItem& powder = game->FloorItems[1];
    EXPECT_EQ(powder.Code, 104);
    EXPECT_EQ(powder.Identified, 0);
    EXPECT_EQ(powder.Name, "謎の粉");
    EXPECT_EQ(powder.X, 568 - 13 + 5.5);
    EXPECT_EQ(powder.Vx, 16);
    EXPECT_EQ(powder.Vy, 0);
    EXPECT_EQ(game->FloorItemLast, 1);
}

// Nothing to drop: the tries still run (and draw), the trap still goes and
// names itself.
TEST_F(TrapTest, ItemDropWithNothingDroppable) {
    struct Case {
        const char* name;
        bool carries;
        Long draws;
    };
    for (const Case& c : {Case{"worn items and a switch", true, 1 + 11}, Case{"nothing carried", false, 1}}) {
        SCOPED_TRACE(c.name);
        Fresh();
        Creature& p = game->Player;
        if (c.carries) {
            p.EquippedSlot[0] = Carry(305);
            p.EquippedSlot[1] = Carry(405);
            Carry(201);
        }
        Shot& s = Trap(kTrapItemDrop);
        ScriptDraws({0.5});  // n = 10: eleven tries, each at slot 1
        const Long drawsBefore = game->RandomIndex;
        Frame();
        EXPECT_EQ(DrawsSince(drawsBefore), c.draws);
        EXPECT_EQ(p.ItemCount, c.carries ? 3 : 0);
        EXPECT_EQ(LiveFloorItems(), 0);
        EXPECT_EQ(s.State, ShotFree);
        EXPECT_EQ(p.HurtTimer, 50);
        ExpectTrapPopup("罠：アイテムドロップ！");
    }
}

// With every floor-item slot taken, the item leaves the inventory all the
// same and no floor item changes.
TEST_F(TrapTest, ItemDropWithAFullFloorPoolLosesTheItem) {
    for (FloorItem& f : game->FloorItems) {
        f.State = ItemResting;
        f.Code = 7;
    }
    Carry(101);
    Shot& s = Trap(kTrapItemDrop);
    const Long drawsBefore = game->RandomIndex;
    Frame();
    // n, the slot, four for the drop; then nothing is left to try.
    EXPECT_EQ(DrawsSince(drawsBefore), 6);
    EXPECT_EQ(game->Player.ItemCount, 0);
    for (const FloorItem& f : game->FloorItems) {
        ASSERT_EQ(f.Code, 7);
        ASSERT_EQ(f.State, ItemResting);
    }
    EXPECT_EQ(s.State, ShotFree);
    ExpectTrapPopup("罠：アイテムドロップ！");
}

// One draw per carried slot picks its adjective among the first
// clamp(floor + 1, 30..99); slots past the count are left alone.
TEST_F(TrapTest, ForgetRenamesEveryCarriedItem) {
    struct Case {
        Long floor;
        Long wantAdjective;  // for a draw of 0.5
    };
    for (const Case& c : {Case{1, 15}, Case{80, 40}, Case{200, 49}}) {
        SCOPED_TRACE(c.floor);
        Fresh();
        game->FloorNo = c.floor;
        Creature& p = game->Player;
        for (Long k = 0; k < 4; ++k) Carry(101 + k, 0, 1);
        Carry(305, 0, 1);
        p.ItemCount = 4;  // the fifth lies past the count
        p.EquippedSlot[0] = 2;
        Shot& s = Trap(kTrapForget);
        ScriptDraws({0.5, 0.5, 0.0, 0.999});
        const Long drawsBefore = game->RandomIndex;
        Frame();
        EXPECT_EQ(DrawsSince(drawsBefore), 4);
        const std::string adjective = "形容" + std::to_string(c.wantAdjective);
        EXPECT_EQ(p.ItemNames[0], adjective);
        EXPECT_EQ(p.ItemNames[1], adjective);
        EXPECT_EQ(p.ItemNames[2], "形容0");
        for (Long k = 0; k < 4; ++k) EXPECT_EQ(p.ItemKnown[static_cast<size_t>(k)], 0);
        EXPECT_EQ(p.ItemNames[4], "item305");
        EXPECT_EQ(p.ItemKnown[4], 1);
        EXPECT_EQ(p.HurtTimer, 20);
        EXPECT_EQ(s.State, ShotFree);
        EXPECT_TRUE(Sounded("caution"));
        ExpectTrapPopup("罠：ど忘れ！");
    }
}

// Capacity 10 with 7 carried: exactly 3 identified level-0 pebble pills.
TEST_F(TrapTest, PebbleFillFillsTheInventory) {
    game->ItemTexts[kPebblePill].Name = "小石";
    Creature& p = game->Player;
    for (Long k = 0; k < 7; ++k) Carry(101);
    Shot& s = Trap(kTrapPebbleFill);
    Frame();
    EXPECT_EQ(p.ItemCount, 10);
    for (size_t k = 7; k < 10; ++k) {
        EXPECT_EQ(p.Items[k], kPebblePill);
        EXPECT_EQ(p.ItemLevels[k], 0);
        EXPECT_EQ(p.ItemKnown[k], 1);
        EXPECT_EQ(p.ItemNames[k], "小石");
    }
    EXPECT_EQ(p.Items[10], 0);
    EXPECT_EQ(p.HurtTimer, 20);
    EXPECT_EQ(s.State, ShotFree);
    EXPECT_TRUE(Sounded("caution"));
    ExpectTrapPopup("罠：小石詰め！");
}

// With only the gloves worn all three slots and effect records are
// emptied and the items stay carried; with nothing worn the trap waits.
TEST_F(TrapTest, UnequipTakesEverythingOff) {
    Creature& p = game->Player;
    Carry(101);
    Wear(305, 2, 1);
    game->EquipEffects[1].HpMax = 3;
    game->EquipEffects[2].RunSpeed = 4;
    Shot& s = Trap(kTrapUnequip);
    Frame();
    EXPECT_EQ(p.EquippedSlot, (std::array<Long, 3>{-1, -1, -1}));
    for (const EquipEffect& e : game->EquipEffects) EXPECT_TRUE(Empty(e));
    EXPECT_EQ(Carried(), (std::vector<Long>{101, 305}));
    EXPECT_EQ(p.HurtTimer, 20);
    EXPECT_EQ(s.State, ShotFree);
    EXPECT_TRUE(Sounded("caution"));
    ExpectTrapPopup("罠：無防備！");

    Fresh();
    Carry(101);
    Shot& idle = Trap(kTrapUnequip);
    Frames(2);
    EXPECT_EQ(idle.State, ShotActive);
    EXPECT_EQ(game->Player.HurtTimer, 0);
    EXPECT_EQ(LivePopups(), 0);
    EXPECT_TRUE(trace.empty());
}

// A core in the only carried slot is found in the first try (slot
// floor(0 x r)): its monster appears at the player's cell and level and
// drops only that core; the spawn makes the draws after the try's.
TEST_F(TrapTest, CoreRevivalBringsACarriedCoreToLife) {
    Creature& p = game->Player;
    p.Level = 7;
    p.X = 567.5;  // nearest 568, cell 35
    p.Y = 407.9;  // nearest 408, cell 25
    Carry(612, 4);
    Shot& s = Trap(kTrapCoreRevival, 5, 572, 412);
    Frame();
    ASSERT_EQ(game->Monsters[0].Alive, 1);
    const Creature& m = game->Monsters[0];
    EXPECT_EQ(m.SpeciesId, 12);
    EXPECT_EQ(m.Level, 7);
    EXPECT_EQ(m.X, 35 * 16);
    EXPECT_EQ(m.Y, 25 * 16);
    for (size_t j = 0; j < 100; ++j) {
        ASSERT_EQ(m.Items[j], 612) << j;
        ASSERT_EQ(m.ItemLevels[j], 0) << j;
    }
    EXPECT_EQ(p.ItemCount, 0);
    EXPECT_EQ(game->MonsterFirst, 0);
    EXPECT_EQ(game->MonsterLast, 0);
    EXPECT_EQ(p.HurtTimer, 50);
    EXPECT_EQ(s.State, ShotFree);
    EXPECT_TRUE(Sounded("ref"));
    ExpectTrapPopup("罠：核再生！");
}

// Without a core to revive the trap stays and shows nothing: 21 tries (and
// draws) a frame while items are carried, none without. So it does with a
// full monster pool, keeping the core, and nothing is written past the
// pool's last slot.
TEST_F(TrapTest, CoreRevivalWaitsWithoutACoreOrARoom) {
    struct Case {
        const char* name;
        std::vector<Long> carried;
        Long worn;  // slot in the gloves' place
        bool fullPool;
        Long drawsPerFrame;
    };
    // Every try draws 0.99: slot floor((count - 1) x 0.99).
    const Case cases[] = {
        {"no core", {101, 102, 103}, -1, false, 21},  {"a worn core", {101, 612, 103}, 1, false, 21},
        {"a switch", {101, 200, 103}, -1, false, 21}, {"nothing carried", {}, -1, false, 0},
        {"full monster pool", {612}, -1, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Creature& p = game->Player;
        for (const Long code : c.carried) Carry(code);
        p.EquippedSlot[0] = c.worn;
        if (c.fullPool) {
            for (Long k = 0; k < 200; ++k) PlaceMonster(100, 100);
        }
        const std::vector<Creature> monsters = game->Monsters;
        Shot& s = Trap(kTrapCoreRevival);
        for (int f = 0; f < 2; ++f) {
            const Long drawsBefore = game->RandomIndex;
            Frame();
            EXPECT_EQ(DrawsSince(drawsBefore), c.drawsPerFrame) << "frame " << f + 1;
        }
        EXPECT_EQ(s.State, ShotActive);
        EXPECT_EQ(Carried(), c.carried);
        EXPECT_EQ(p.HurtTimer, 0);
        EXPECT_EQ(LivePopups(), 0);
        EXPECT_TRUE(trace.empty());
        for (size_t k = 0; k < 200; ++k) {
            ASSERT_EQ(game->Monsters[k].Alive, monsters[k].Alive) << k;
            ASSERT_EQ(game->Monsters[k].Items, monsters[k].Items) << k;
        }
    }
}

// On a rock floor of 60 x 80 cells the big room opens x 5..55, y 5..75,
// walls the ring x 4..56 on rows 4 and 76 and y 4..76 on columns 4 and 56,
// and removes every trap of the floor, itself included. Cells beyond the
// ring and the interior's edge flags stay as they were; the minimap is
// painted over, not cleared.
TEST_F(TrapTest, BigRoomOpensTheFloorAndTakesEveryTrap) {
    constexpr Long kW = 60;
    constexpr Long kH = 80;
    constexpr uint32_t kOld = 0x123456;
    game->SpecialFloor = -1;
    game->MapWidth[0] = kW;
    game->MapHeight[0] = kH;
    for (Long x = 0; x < MapGrid::Size; ++x) {
        for (Long y = 0; y < MapGrid::Size; ++y) game->Map.Set(0, x, y, MapTile::Wall);
    }
    game->Map.Set(0, 2, 40, 1);
    game->Map.Set(0, 30, 30, 1);
    game->EdgeGrid.Set(30, 30, 0);
    game->EdgeGrid.Set(10, 10, 1);
    game->MapPicture.Resize(kW, kH, kOld);
    Shot& far = Trap(kTrapItemSeal, 300, 100, 100);
    Shot& s = Trap(kTrapBigRoom);
    Shot& bolt = Trap(kShotBolt, 0, 900, 900);
    bolt.Life = 50;
    const Long drawsBefore = game->RandomIndex;
    Frame();
    EXPECT_EQ(DrawsSince(drawsBefore), 0);
    EXPECT_EQ(s.State, ShotFree);
    EXPECT_EQ(far.State, ShotFree);
    EXPECT_EQ(bolt.State, ShotActive);
    for (Long x = 0; x <= kW; ++x) {
        for (Long y = 0; y <= kH; ++y) {
            const bool inside = x >= 5 && x <= kW - 5 && y >= 5 && y <= kH - 5;
            const bool ring = !inside && x >= 4 && x <= kW - 4 && y >= 4 && y <= kH - 4;
            const Long want = inside ? MapTile::Open : (x == 2 && y == 40) ? 1 : MapTile::Wall;
            ASSERT_EQ(game->Map.Get(0, x, y), want) << x << ", " << y;
            if (ring) {
                ASSERT_EQ(game->EdgeGrid.Get(x, y), 1) << x << ", " << y;
            }
        }
    }
    EXPECT_EQ(game->EdgeGrid.Get(30, 30), 0);
    EXPECT_EQ(game->EdgeGrid.Get(10, 10), 1);
    EXPECT_EQ(game->MapPicture.At(30, 30), Rgb(255, 255, 255));
    EXPECT_EQ(game->MapPicture.At(4, 30), Rgb(155, 105, 105));
    EXPECT_EQ(game->MapPicture.At(30, 76), Rgb(155, 105, 105));
    EXPECT_EQ(game->MapPicture.At(3, 30), kOld);
    EXPECT_EQ(game->MapPicture.At(2, 40), kOld);
    // The wall segments are built again: row 4 is one line of cell centres.
    const std::vector<Segment> used = UsedSegments();
    EXPECT_TRUE(std::any_of(used.begin(), used.end(), [](const Segment& g) {
        return g.X1 == 72 && g.Y1 == 72 && g.X2 == 56 * 16 + 8 && g.Y2 == 72 && g.Life == 0;
    }));
    EXPECT_EQ(game->Player.HurtTimer, 0);
    EXPECT_TRUE(Sounded("happen"));
    ExpectTrapPopup("罠：大部屋化！");
}

// On a special floor the big room does nothing and waits, frame after frame.
TEST_F(TrapTest, BigRoomWaitsOnASpecialFloor) {
    game->SpecialFloor = 3;
    Shot& s = Trap(kTrapBigRoom);
    Frames(3);
    EXPECT_EQ(s.State, ShotActive);
    EXPECT_EQ(game->Map.Get(0, 4, 10), MapTile::Open);
    EXPECT_EQ(LivePopups(), 0);
    EXPECT_TRUE(trace.empty());
}

// The next floor is built at once and the player put at its start; the
// popup comes after the start cleared the old ones. The walk goes on: the
// new floor's traps, placed new, are active by the end of the frame.
TEST_F(TrapTest, NextFloorTrapMovesThePlayerDownAtOnce) {
    game->LoadTableFiles();
    hp->system.random.Seed(4);
    game->FillRandomTable(100000);
    game->RandomIndex = 0;
    game->FloorNo = 30;
    game->AddPopup(10, 10, 0, "古い", 0, 0, 0, 0, 50, 10, PopupHalfWidth, PopupNone);
    Trap(kTrapNextFloor);
    Frame();
    EXPECT_EQ(game->FloorNo, 31);
    const Creature& p = game->Player;
    EXPECT_EQ(p.X, game->StartCellX[0] * 16);
    EXPECT_EQ(p.HurtTimer, 0);
    EXPECT_EQ(LivePopups(), 1);
    ExpectTrapPopup("罠：次階層スイッチ！");
    EXPECT_EQ(trace.back(), "PlaySound happen");
    Long traps = 0;
    for (const Shot& h : game->HostileShots) {
        if (h.State == 0) continue;
        EXPECT_GE(h.Behaviour, kTrapFirst);
        EXPECT_EQ(h.State, ShotActive);
        ++traps;
    }
    EXPECT_GT(traps, 0);
}

}  // namespace
}  // namespace vemi::testing
