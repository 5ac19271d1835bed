/*
 * Drives the combat code's damage and healing routines for the player and for monsters, and checks
 * their results: the hit points left, the rounded amount written back into the caller's double,
 * the log lines, the popups, the sounds, the shots and floor items spawned, and how far the random
 * index moved. DamageTest adds helpers on top of CombatTest to set hit points, hide popups and
 * count active shots or flying items. MonsterDamageTest also places a prepared monster in slot 4
 * with a drop item in its slot 5. Random outcomes are steered by queuing draws with NextDraws, so
 * each case relies on the order in which DamagePlayer or DamageMonster consumes them.
 */
#include <gtest/gtest.h>

#include "shots/shot_kinds.h"
#include "tests/creatures/combat_fixture.h"
#include "tests/support/shot_fields.h"

namespace vemi::testing {
namespace {

class DamageTest : public CombatTest {
protected:
    // Sets current and maximum together, so the heavy-hit rules, which depend on both, start each
    // case from known values.
    void SetHp(Long value, Long hpMax) {
        game->Player.Hp = value;
        game->Player.HpMax = hpMax;
    }
    // Mode 0 marks a popup as unused, so FindPopup in the next case sees only popups created after
    // this call.
    void ClearPopups() {
        for (Popup& p : game->Popups) p.Mode = 0;
    }
    // Counts player shots whose State is positive, i.e. those alive in the pool.
    long ActiveShots() const {
        long n = 0;
        for (const Shot& s : game->PlayerShots) n += s.State > 0 ? 1 : 0;
        return n;
    }
    // Counts floor items of the given code that are in the flying state, as dropped cores and loot
    // are.
    long FlyingItems(Long code) const {
        long n = 0;
        for (const FloorItem& f : game->FloorItems) n += f.State == ItemFlying && f.Code == code ? 1 : 0;
        return n;
    }
};

TEST_F(DamageTest, HitsAreRoundedDownAndLookByTheirSize) {
    struct Case {
        double in;
        double applied;
        const char* sound;
        Long size;
    };
    // Each row gives the input, the amount written back, the sound and the popup size. Both 0.7
    // and -5 become 1, so the amount is floored with a minimum of 1. 9.99 stays below 10 with the
    // smallest popup, and larger hits step up through 14, 16 and 18 to 20 at 500.
    const Case cases[] = {{0.7, 1, "dam0", 10}, {-5, 1, "dam0", 10},      {9.99, 9, "dam0", 10}, {12.9, 12, "dam1", 14},
                          {50, 50, "dam2", 16}, {499.9, 499, "dam3", 18}, {500, 500, "dam3", 20}};
    for (const Case& c : cases) {
        ClearPopups();
        hp->audio.events.clear();
        game->LastSoundName.clear();
        // A huge pool keeps every row clear of the heavy-hit rules based on hit points, so the
        // popup size and sound follow the amount alone.
        SetHp(100000, 100000);
        double d = c.in;
        // DamagePlayer takes the amount by reference and writes back what it actually applied.
        game->DamagePlayer(d, 0);
        EXPECT_EQ(d, c.applied) << c.in;
        EXPECT_EQ(game->Player.Hp, 100000 - static_cast<Long>(c.applied)) << c.in;
        EXPECT_EQ(SoundsPlayed(), std::vector<std::string>{c.sound}) << c.in;
        const Popup* p = FindPopup(PopupPlayerDamage);
        ASSERT_NE(p, nullptr) << c.in;
        EXPECT_EQ(p->Size, c.size) << c.in;
    }
}

TEST_F(DamageTest, AHitOf12Point9OnAFullPlayer) {
    double d = 12.9;
    // HurtTimer is increased by the second argument, 2 + 15 giving 17, and the hit also ends the
    // stomp streak of 4.
    game->Player.HurtTimer = 2;
    game->Player.StompCombo = 4;
    game->DamagePlayer(d, 15);
    EXPECT_EQ(d, 12);
    const Creature& p = game->Player;
    // The fixture's player starts at 100 hit points, so a hit of 12 leaves 88.
    EXPECT_EQ(p.Hp, 88);
    EXPECT_EQ(p.HurtTimer, 17);
    EXPECT_EQ(p.StompCombo, 0);
    EXPECT_EQ(LogLines(), std::vector<std::string>{"12のダメージを受けた"});
    EXPECT_EQ(SoundsPlayed(), std::vector<std::string>{"dam1"});
    const Popup* pop = FindPopup(PopupPlayerDamage, "12");
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->Size, 14);
    EXPECT_EQ(pop->X, 380);
    EXPECT_EQ(pop->Y, 288);
    EXPECT_EQ(pop->Colour, 0x003232FF);
    EXPECT_EQ(pop->Vx, 0.5);  // 5 x 0.5 - 2
}

TEST_F(DamageTest, TheLastHitPointDecidesLifeAndDeath) {
    // 31 minus 30 leaves 1, which still counts as alive; the second half, 30 minus 30, is the
    // fatal case.
    SetHp(31, 100);
    double d = 30;
    game->DamagePlayer(d, 0);
    EXPECT_EQ(game->Player.Hp, 1);

    SetHp(30, 100);
    d = 30;
    game->Player.LrHoldFrames = 8;
    // The game-over popup is placed relative to the camera, here at 1000 + 150 and 2000 + 200.
    game->CameraX = 1000;
    game->CameraY = 2000;
    game->DamagePlayer(d, 0);
    const Creature& p = game->Player;
    EXPECT_EQ(p.Hp, 0);
    // On death both sight and view cone open to the full 360.
    EXPECT_EQ(p.Sight, 360);
    EXPECT_EQ(p.ViewCone, 360);
    EXPECT_EQ(LogLines().back(), "30のダメージを受け、死んでしまった");
    const Popup* over = FindPopup(PopupGameOver, "Game Over");
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(over->X, 1150);
    EXPECT_EQ(over->Y, 2200);
    EXPECT_EQ(over->Life, 250);
    // Ten cores of the played species fly out, known by name.
    EXPECT_EQ(FlyingItems(601), 10);
    // Only active items (State not 0) are checked, and here those are just the ten cores.
    for (const FloorItem& f : game->FloorItems) {
        if (f.State == 0) continue;
        EXPECT_EQ(f.Identified, 1);
        EXPECT_EQ(f.Name, "核1");
        EXPECT_EQ(f.Level, 0);
        EXPECT_FLOAT_EQ(static_cast<float>(f.Vx), 7.5f);
    }
    // A fatal hit is always a heavy one.
    const Popup* hit = FindPopup(PopupPlayerDamage, "30");
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->Size, 20);
    // Like any heavy hit, the fatal one clears the hold count, which was 8.
    EXPECT_EQ(p.LrHoldFrames, 0);
    const std::vector<std::string> sounds = SoundsPlayed();
    // dam3 comes last because a heavy hit adds it after the sound chosen by size.
    EXPECT_EQ(sounds.back(), "dam3");
}

TEST_F(DamageTest, HeavyHitsAgainstHalfTheHitPointsOrAThirdOfTheMaximum) {
    struct Case {
        Long hp;
        double damage;
        bool heavy;
    };
    // With HpMax 100 a hit is heavy from 34 up, at least a third of 33.3. With 60 left it is heavy
    // from 20 up: 60 - 20 = 40, and 20 is half of that. A hit of 19 leaves 41 and stays light.
    const Case cases[] = {{100, 33, false},
                          {100, 34, true},  // a third of 100
                          {60, 19, false},
                          {60, 20, true},  // half of the 40 left
                          {100, 40, true}};
    for (const Case& c : cases) {
        ClearPopups();
        hp->audio.events.clear();
        game->LastSoundName.clear();
        SetHp(c.hp, 100);
        // A non-zero hold count shows whether the hit cleared it: heavy hits reset it to 0, and
        // light ones leave it at 9.
        game->Player.LrHoldFrames = 9;
        double d = c.damage;
        game->DamagePlayer(d, 0);
        const Popup* pop = FindPopup(PopupPlayerDamage);
        ASSERT_NE(pop, nullptr);
        EXPECT_EQ(pop->Size, c.heavy ? 20 : 14) << c.hp << " " << c.damage;
        EXPECT_EQ(game->Player.LrHoldFrames, c.heavy ? 0 : 9) << c.hp << " " << c.damage;
        // Every amount here falls in the dam1 band, and a heavy hit plays dam3 after it.
        const std::vector<std::string> want = c.heavy ? std::vector<std::string>{"dam1", "dam3"}
                                                      : std::vector<std::string>{"dam1"};
        EXPECT_EQ(SoundsPlayed(), want) << c.hp << " " << c.damage;
    }
}

TEST_F(DamageTest, TheLifeVestTakesAFatalHit) {
    Creature& p = game->Player;
    // An unworn item in slot 0 puts the vest in slot 1 and the gloves in slot 2, so the test can
    // see the list shift when the vest is used up.
    p.Items[0] = 100;
    p.ItemCount = 1;
    Wear(410, 3, 1);  // HpMax + 141
    p.Items[2] = 305;
    p.ItemCount = 3;
    p.EquippedSlot[0] = 2;  // gloves after the vest move down one slot
    ASSERT_EQ(p.HpMax, 241);
    p.Hp = 20;
    double d = 50.5;
    // 20 hit points against a hit of 50.5 would be fatal, so the vest is consumed in the player's
    // place.
    game->DamagePlayer(d, 7);
    // The amount written back is 0, because the vest took the whole hit.
    EXPECT_EQ(d, 0);
    EXPECT_EQ(p.EquippedSlot[1], -1);
    EXPECT_EQ(p.EquippedSlot[0], 1);
    EXPECT_EQ(p.ItemCount, 2);
    EXPECT_EQ(p.Items[1], 305);
    // Removing the vest clears its equip-effect entry, and HpMax falls by its 141 back to 100.
    EXPECT_EQ(game->EquipEffects[1].HpMax, 0);
    EXPECT_EQ(p.HpMax, 100);
    // HurtTimer ends at 100, not at the 7 passed in.
    EXPECT_EQ(p.HurtTimer, 100);
    // 20 of 241 becomes 8 of 100, then a third of the maximum comes back.
    EXPECT_EQ(p.Hp, 8 + 33);
    EXPECT_EQ(LogLines(),
              (std::vector<std::string>{"50のダメージを受けた", "救命胴衣が身代わりに！", "ＨＰが33回復した"}));
    // The break notice is filed under PopupNone, and the damage popup shows 0 at the smallest
    // size.
    EXPECT_NE(FindPopup(PopupNone, "Break!!"), nullptr);
    EXPECT_NE(FindPopup(PopupPlayerHeal, "33"), nullptr);
    const Popup* hit = FindPopup(PopupPlayerDamage, "0");
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->Size, 10);
    // The vest's recover and ref sounds both play before the damage sound.
    EXPECT_EQ(SoundsPlayed(), (std::vector<std::string>{"recover", "ref", "dam0"}));
    // No cores fly out because the player survived.
    EXPECT_EQ(FlyingItems(601), 0);
}

TEST_F(DamageTest, Gloves315FixEveryHit) {
    struct Case {
        Long level;
        double damage;
        double fixed;
    };
    // The hit is replaced by a value that depends only on Level: 20 at levels 0 and 10, and 37 at
    // level 40, whether the input was 1, 3, 90 or 500.
    const Case cases[] = {{10, 500, 20}, {40, 1, 37}, {40, 90, 37}, {0, 3, 20}};
    for (const Case& c : cases) {
        Creature& p = game->Player;
        // All three equip slots are cleared before each Wear, so only one pair of gloves is worn
        // and the rows don't stack effects.
        p.EquippedSlot = {-1, -1, -1};
        Wear(315, 3);
        p.Level = c.level;
        SetHp(10000, 10000);
        double d = c.damage;
        game->DamagePlayer(d, 0);
        EXPECT_EQ(d, c.fixed) << c.level;
        EXPECT_EQ(p.Hp, 10000 - static_cast<Long>(c.fixed)) << c.level;
    }
}

TEST_F(DamageTest, Gloves328HealBeforeTheHitLands) {
    Wear(328, 2);
    SetHp(50, 100);
    double d = 10;
    game->DamagePlayer(d, 0);
    // The heal of 9 lands before the hit, 50 + 9 - 10 = 49, and the log lists the heal first.
    EXPECT_EQ(game->Player.Hp, 49);
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"ＨＰが9回復した", "10のダメージを受けた"}));
}

TEST_F(DamageTest, Clothes412DodgeOneSmallHitInThree) {
    struct Case {
        double r;
        double damage;
        bool dodged;
    };
    // A draw of 0.2 with a 10-point hit dodges. A draw of 0.5 fails the roll, and a hit of 11 is
    // too large to dodge even at 0.2.
    const Case cases[] = {{0.2, 10, true}, {0.5, 10, false}, {0.2, 11, false}};
    for (const Case& c : cases) {
        ClearPopups();
        game->LogBuffer.clear();
        game->Player.EquippedSlot = {-1, -1, -1};
        Wear(412, 0, 1);
        SetHp(100, 100);
        game->Player.HurtTimer = 0;
        NextDraws({c.r});
        const Long before = game->RandomIndex;
        double d = c.damage;
        game->DamagePlayer(d, 5);
        EXPECT_EQ(game->Player.Hp, c.dodged ? 100 : 100 - static_cast<Long>(c.damage)) << c.r << " " << c.damage;
        // A dodge still sets a hurt time, a shorter 3 frames instead of the 5 passed in.
        EXPECT_EQ(game->Player.HurtTimer, c.dodged ? 3 : 5);
        // A dodge writes nothing to the log, while a landed hit logs its damage.
        EXPECT_EQ(game->LogBuffer.empty(), c.dodged);
        const Popup* pop = FindPopup(PopupPlayerDamage);
        ASSERT_NE(pop, nullptr);
        if (c.dodged) {
            EXPECT_EQ(pop->Text, "0");
            EXPECT_EQ(game->RandomIndex, before + 2);  // the dodge roll and the popup
        }
    }
}

TEST_F(DamageTest, ClothesReactToHitsTheyLiveThrough) {
    struct Case {
        Long code;
        double roll;
        long shots;
        const char* sound;
    };
    // 408 and 418 react only on a low roll, 0.05 here and not 0.5. 408 fires one shot and 418 a
    // ring of 36 fangs, and each plays its own sound before the damage sound.
    const Case cases[] = {
        {408, 0.05, 1, "shoot1"}, {408, 0.5, 0, nullptr}, {418, 0.05, 36, "fang"}, {418, 0.5, 0, nullptr}};
    for (const Case& c : cases) {
        for (Shot& s : game->PlayerShots) s.State = 0;
        hp->audio.events.clear();
        game->LastSoundName.clear();
        game->Player.EquippedSlot = {-1, -1, -1};
        Wear(c.code, 2, 1);
        SetHp(game->Player.HpMax, game->Player.HpMax);
        NextDraws({c.roll});
        double d = 5;
        game->DamagePlayer(d, 0);
        EXPECT_EQ(ActiveShots(), c.shots) << c.code << " " << c.roll;
        const std::vector<std::string> sounds = SoundsPlayed();
        if (c.sound) {
            // When the clothes react, two sounds play: the clothes' sound first, then the hit's.
            ASSERT_EQ(sounds.size(), 2u);
            EXPECT_EQ(sounds[0], c.sound);
        } else {
            EXPECT_EQ(sounds.size(), 1u);
        }
    }
    // Spores: one more than the percentage of the maximum lost.
    for (Shot& s : game->PlayerShots) s.State = 0;
    game->Player.EquippedSlot = {-1, -1, -1};
    Wear(417, 0, 1);  // species 1 is of the group: HpMax + 12
    ASSERT_EQ(game->Player.HpMax, 112);
    SetHp(112, 112);
    double d = 10.2;
    game->DamagePlayer(d, 0);
    EXPECT_EQ(ActiveShots(), 10);  // round(10 / 112 x 100) = 9, and one more
    EXPECT_EQ(game->PlayerShots[0].Damage, 5);

    // Scales keep the player hurt at least 20 frames.
    game->Player.EquippedSlot = {-1, -1, -1};
    Wear(419, 0, 1);
    SetHp(100, 100);
    game->Player.HurtTimer = 0;
    d = 1;
    game->DamagePlayer(d, 4);
    // From 0, a hurt time of four frames is raised to the 20-frame floor. The next hit starts at
    // 20 and adds 4 to reach 24, so the floor doesn't cap what is added.
    EXPECT_EQ(game->Player.HurtTimer, 20);
    d = 1;
    game->DamagePlayer(d, 4);
    EXPECT_EQ(game->Player.HurtTimer, 24);

    // The loincloth brings on hallucinations, within their limits.
    game->Player.EquippedSlot = {-1, -1, -1};
    Wear(424, 0, 1);
    SetHp(100, 100);
    StatusBlock& st = game->Player.Status;
    st.Level[Hallucination] = 8;
    st.Timer[Hallucination] = 4950;
    // Level and timer start just below the expected 9 and 4999, so two hits are enough to reach
    // them.
    for (int i = 0; i < 2; ++i) {
        d = 1;
        game->DamagePlayer(d, 0);
    }
    EXPECT_EQ(st.Level[Hallucination], 9);
    EXPECT_EQ(st.Timer[Hallucination], 4999);
}

// Every field of the first shots the clothes make, worn at level 2, on a
// player whose box is (400, 300) 16 x 16 with the eye 6 px down.
TEST_F(DamageTest, ClothesShotsStartAsTheirClothesSay) {
    struct Case {
        Long code;
        std::vector<double> draws;
        size_t slot;
        Shot want;
    };
    const Case cases[] = {
        // Centred on the box's top-left corner.
        {408,
         {0.05},
         0,
         {.State = ShotActive,
          .Size = 32,
          .Behaviour = kShotTimeBomb,
          .X = 384,
          .Y = 284,
          .Damage = 7,
          .Life = 91,
          .BlockHalf = 14,
          .LastFrame = 2,
          .FrameDelay = 1,
          .HitHalf = 16,
          .Kind = 6}},
        // Eleven spores for a tenth of the hit points; the first draws 0.25, 0.5, 0.5.
        {417,
         {0.25, 0.5, 0.5},
         0,
         {.State = ShotActive,
          .Size = 8,
          .Behaviour = kShotSpore,
          .X = 404,
          .Y = 302,
          .Speed = ToSingle(3 * 0.5 + 0.2),
          .Heading = 230,
          .Damage = 7,
          .Life = 95,
          .BlockHalf = 1.1f,
          .HitHalf = 3,
          .Kind = 1}},
        // Fangs leave backward at 10-degree steps and turn a quarter further.
        {418,
         {0.05},
         0,
         {.State = ShotActive,
          .Size = 16,
          .Behaviour = kShotFangRing,
          .X = 400,
          .Y = 298,
          .Speed = -10,
          .Heading = 0,
          .TargetHeading = 90,
          .TurnStep = 10,
          .Damage = 28,
          .Life = 50,
          .BlockHalf = 5,
          .Accel = 1,
          .DrawMode = 3,
          .HitHalf = 6,
          .Kind = 8}},
        {418,
         {0.05},
         35,
         {.State = ShotActive,
          .Size = 16,
          .Behaviour = kShotFangRing,
          .X = 400,
          .Y = 298,
          .Speed = -10,
          .Heading = 350,
          .TargetHeading = 80,
          .TurnStep = 10,
          .Damage = 28,
          .Life = 50,
          .BlockHalf = 5,
          .Accel = 1,
          .DrawMode = 3,
          .HitHalf = 6,
          .Kind = 8}},
    };
    for (const Case& c : cases) {
        // The pool is rebuilt for each case, so the clothes' first shot lands in slot 0 and the
        // fang ring fills slots 0 to 35.
        game->PlayerShots.assign(kShotPoolSize, Shot{});
        game->Player.EquippedSlot = {-1, -1, -1};
        Wear(c.code, 2, 1);
        SetHp(100, 100);
        game->Player.HurtTimer = 0;
        // With the eye 6 px down, shots start around the eye: a fang at Y 300 + 6 - 8 = 298 and a
        // spore at 300 + 6 - 4 = 302. The time bomb sits 16 back from the corner instead, at 384
        // and 284.
        game->Player.EyeOffsetY = 6;
        // Every draw that isn't queued returns 0.5, and the case's own draws are written from
        // RandomIndex + 1, which the test treats as the next draw read.
        game->RandomTable.assign(100000, 0.5);
        size_t i = static_cast<size_t>(game->RandomIndex) + 1;
        for (double v : c.draws) game->RandomTable[i++] = v;
        double d = 10;
        game->DamagePlayer(d, 0);
        // The slot 35 row checks the last fang: 35 steps of 10 give heading 350, and its target is
        // 90 further, 80 after wrapping at 360.
        ExpectShotFields(game->PlayerShots[c.slot], c.want, std::to_string(c.code) + " slot " + std::to_string(c.slot));
    }
}

TEST_F(DamageTest, HealingHitPointsAndSpecialPoints) {
    Creature& p = game->Player;
    SetHp(40, 100);
    double a = 0.3;
    // HealPlayer floors the amount with a minimum of 1 and writes it back, as DamagePlayer does.
    game->HealPlayer(a, 0);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(p.Hp, 41);
    a = 500.8;
    // 500.8 is written back as 100, the maximum, even though only 59 were missing.
    game->HealPlayer(a, 0);
    EXPECT_EQ(a, 100);  // limited to the maximum
    EXPECT_EQ(p.Hp, 100);
    EXPECT_NE(FindPopup(PopupPlayerHeal, "100"), nullptr);

    p.SpMax = 300;
    p.Sp = 10;
    a = 50.9;
    // Kind 1 heals Sp instead of Hp, with the same flooring, so 50.9 becomes 50.
    game->HealPlayer(a, 1);
    EXPECT_EQ(a, 50);
    EXPECT_EQ(p.Sp, 60);
    EXPECT_NE(FindPopup(PopupNone, "16.6%"), nullptr);  // Int(50 / 300 x 1000) / 10
    a = 1000;
    // Sp is capped at SpMax, yet the log below reports the 1000 requested, while the Hp heal logs
    // its written-back 100.
    game->HealPlayer(a, 1);
    EXPECT_EQ(p.Sp, 300);
    EXPECT_NE(FindPopup(PopupNone, "100%"), nullptr);
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"ＨＰが1回復した", "ＨＰが100回復した", "ＳＰが50回復した",
                                                    "ＳＰが1000回復した"}));

    a = 7;
    game->HealPlayer(a, 9);  // no such kind: the sound alone
    EXPECT_EQ(p.Sp, 300);
    EXPECT_EQ(LogLines().size(), 4u);
}

TEST_F(DamageTest, HealingFullSpecialPointsRaisesTheirMaximum) {
    Creature& p = game->Player;
    // Recomputing with nothing worn gives the base SpMax of 100 that the +2 builds on.
    game->RecomputePlayerStats(0, 0);
    p.Sp = static_cast<Single>(p.SpMax);
    double a = 40;
    // Healing while already full raises the maximum: 40 gives a bonus of 2 and fills Sp to the new
    // 102.
    game->HealPlayer(a, 1);
    EXPECT_EQ(p.SpMaxBonus, 2);
    EXPECT_EQ(p.SpMax, 102);
    EXPECT_EQ(p.Sp, 102);
    EXPECT_NE(FindPopup(PopupNone, " +2"), nullptr);
    a = 14;
    // A smaller heal of 14 adds nothing, though the log still reports a rise of 0.
    game->HealPlayer(a, 1);
    EXPECT_EQ(p.SpMax, 102);
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"ＳＰ最大値が2上昇した", "ＳＰ最大値が0上昇した"}));
}

class MonsterDamageTest : public DamageTest {
protected:
    // Monster slot 4 starts alive at 50 of 50, carrying item 307 at level 2 in drop slot 5.
    // UnidentifiedChance 10 and floor 250 set up the identification and experience cases below.
    void SetUp() override {
        DamageTest::SetUp();
        Creature& m = game->Monsters[4];
        m.Alive = 1;
        m.SpeciesId = 2;
        m.Level = 0;
        m.Hp = 50;
        m.HpMax = 50;
        m.X = 200;
        m.Y = 100;
        m.VX = 2;
        m.VY = -1;
        m.Width = 16;
        m.Height = 16;
        m.SpriteSize = 32;
        m.SpriteOffsetX = 8;
        m.SpriteOffsetY = 16;
        m.Items[5] = 307;
        m.ItemLevels[5] = 2;
        game->UnidentifiedChance = 10;
        game->FloorNo = 250;
        game->Player.Exp = 0;
    }
    // Returns the first active floor item, or nullptr when nothing was dropped.
    const FloorItem* Dropped() const {
        for (const FloorItem& f : game->FloorItems) {
            if (f.State != 0) return &f;
        }
        return nullptr;
    }
};

TEST_F(MonsterDamageTest, AHitItSurvives) {
    double d = 20.6;
    // The queued 0.0 and 0.99 give the Int(0) and the 4.95 (0.99 x 5) of the popup position below.
    NextDraws({0.0, 0.99, 0.5});
    game->DamageMonster(4, d, 6);
    const Creature& m = game->Monsters[4];
    EXPECT_EQ(d, 20);
    EXPECT_EQ(m.Hp, 30);
    EXPECT_EQ(m.HurtTimer, 6);
    EXPECT_EQ(LogLines(), std::vector<std::string>{"テスト種に20のダメージを与えた"});
    EXPECT_EQ(SoundsPlayed(), std::vector<std::string>{"dam1"});
    const Popup* pop = FindPopup(4, "20");
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->X, 186);  // 200 + 8 - 22 + Int(0)
    EXPECT_EQ(pop->Y, 90);   // 100 + 8 - 22 + Int(4.95)
    EXPECT_EQ(pop->Vx, 0.5);
    // The popup is white, unlike the player's damage colour, but size 14 matches the player's band
    // for a hit of 12.
    EXPECT_EQ(pop->Colour, 0x00FFFFFF);
    EXPECT_EQ(pop->Size, 14);
}

TEST_F(MonsterDamageTest, ADeathGivesExperienceTheBookEntryAndAnIdentifiedDrop) {
    double d = 50;
    NextDraws({0.05, 0.5, 0.9});  // slot 5, 50 > 10: identified, level roll
    game->DamageMonster(4, d, 6);
    const Creature& m = game->Monsters[4];
    // A hit of 50 on 50 hit points kills, and Alive and HurtTimer both go to 0 even though 6 was
    // passed.
    EXPECT_EQ(m.Hp, 0);
    EXPECT_EQ(m.Alive, 0);
    EXPECT_EQ(m.HurtTimer, 0);
    EXPECT_EQ(game->Player.Exp, 62);  // floor 250: Int(150 / 3.5) + 20
    // A kill sets book flags 0 to 2 for species 2 and leaves flag 3 unset.
    for (Long k = 0; k <= 2; ++k) EXPECT_EQ(game->MonsterFlag(2, k), 1) << k;
    EXPECT_EQ(game->MonsterFlag(2, 3), 0);
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"テスト種に50のダメージを与えた", "テスト種を倒した"}));
    // The defeat sound plays before the damage sound.
    EXPECT_EQ(SoundsPlayed(), (std::vector<std::string>{"defeat", "dam2"}));
    const FloorItem* f = Dropped();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Code, 307);
    EXPECT_EQ(f->Level, 7);  // Int(0.9 x 3 x 2) + 2
    EXPECT_EQ(f->Identified, 1);
    EXPECT_EQ(f->State, ItemFlying);
    EXPECT_EQ(f->X, 198);  // 200 - 8 + 16 - 8 - 2
    EXPECT_EQ(f->Y, 93);   // 100 - 16 + 16 - 8 + 1
    EXPECT_EQ(f->Vx, 2);
    EXPECT_EQ(f->Vy, -1);
    // Three drop draws, plus three more: the same count the surviving hit uses for its popup.
    EXPECT_EQ(game->RandomIndex, 3 + 3);
}

TEST_F(MonsterDamageTest, AnUnidentifiedDropDrawsItsAdjectiveBeforeItsLevel) {
    struct Case {
        Long floor;
        Long adjective;
        Long level;
    };
    // The adjective comes from the first clamp(floor + 1, 30..99) of them.
    const Case cases[] = {{5, 15, 2}, {60, 30, 2}, {250, 49, 7}};
    for (const Case& c : cases) {
        for (FloorItem& f : game->FloorItems) f.State = 0;
        Creature& m = game->Monsters[4];
        m.Alive = 1;
        m.Hp = 10;
        game->FloorNo = c.floor;
        NextDraws({0.05, 0.1, 0.5, 0.9});  // slot 5, 10 is not above 10: unidentified
        const Long before = game->RandomIndex;
        double d = 10;
        // Floors 5, 60 and 250 clamp to 30, 61 and 99 adjectives, so the 0.5 draw picks 15, 30 and
        // 49. The 0.9 level draw gives 2 on the low floors and 7 on floor 250.
        game->DamageMonster(4, d, 0);
        const FloorItem* f = Dropped();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->Identified, 0);
        EXPECT_EQ(f->Name, "形容" + std::to_string(c.adjective)) << c.floor;
        EXPECT_EQ(f->Level, c.level) << c.floor;
        // The adjective takes a fourth drop draw ahead of the level draw, and the same three other
        // draws follow.
        EXPECT_EQ(game->RandomIndex, before + 4 + 3);
    }
}

TEST_F(MonsterDamageTest, AnEmptyDropSlotStillUsesBothDraws) {
    double d = 80;
    NextDraws({0.3, 0.5});  // slot 30 is empty
    game->DamageMonster(4, d, 0);
    // Slot 30 holds no item, so nothing drops, but both drop draws are still used and the kill
    // still sets its book flag.
    EXPECT_EQ(Dropped(), nullptr);
    EXPECT_EQ(game->RandomIndex, 2 + 3);
    EXPECT_EQ(game->MonsterFlag(2, 2), 1);
}

TEST_F(MonsterDamageTest, HealingAMonster) {
    Creature& m = game->Monsters[4];
    m.Hp = 45;
    double a = 0.2;
    // Monster heals are floored with a minimum of 1, as the player's are.
    game->HealMonster(4, a, 0);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(m.Hp, 46);
    a = 30;
    game->HealMonster(4, a, 0);
    // 30 is capped at HpMax 50, while the popup still shows the 30 requested.
    EXPECT_EQ(m.Hp, 50);
    EXPECT_NE(FindPopup(PopupNone, "30"), nullptr);

    // The percentage is of the level's growth value, not of the maximum.
    m.SpMax = 50;
    m.Sp = 0;
    a = 80.5;
    game->HealMonster(4, a, 1);
    EXPECT_EQ(a, 80);
    EXPECT_EQ(m.Sp, 50);
    EXPECT_NE(FindPopup(PopupNone, "50%"), nullptr);
    // Monster heals write no log lines, and three heals in one frame play recover only once.
    EXPECT_TRUE(game->LogBuffer.empty());
    EXPECT_EQ(SoundsPlayed(), (std::vector<std::string>{"recover"}));  // once a frame
}

}  // namespace
}  // namespace vemi::testing
