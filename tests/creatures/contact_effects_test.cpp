// What the worn gloves, clothes and shoes change in a stomp or a hit. The
// stomp value is 40 (attack 48 on guard 10, both at rest, no long fall);
// the hit value is 22 (attack 20 on guard 0).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "creatures/equipment_codes.h"
#include "shots/shot_kinds.h"
#include "tests/creatures/monster_fixture.h"

namespace vemi::testing {
namespace {

using namespace equipment;

class ContactEffectsTest : public ContactTest {
protected:
    // Wears the items (each in its family's inventory slot), then the
    // scene's stats; every draw of the frame reads value.
    void Equip(std::initializer_list<std::pair<Long, Long>> items, double value = 0.5) {
        // Each code goes to inventory slot code / 100 - 3, the same index as its family, so the
        // three families never share a slot.
        for (const auto& [code, level] : items) Wear(code, level, code / 100 - 3);
        Creature& p = game->Player;
        // Set after wearing, these override what RecomputePlayerStats derived, so the header's
        // stomp value of 40 holds whatever is worn.
        p.Attack = 48;
        p.Guard = 0;
        p.Sp = 0;
        p.Hp = p.HpMax = 100;
        p.HurtTimer = 0;
        // The table is refilled after wearing so every draw of the frame returns value;
        // RandomIndex 0 restarts the reads.
        game->RandomTable.assign(100000, value);
        game->RandomIndex = 0;
        trace.clear();
        // Pointing EffectTrace at the cleared vector lets Traced count only the effect lines
        // written during this frame.
        game->EffectTrace = &trace;
    }
    void Stomp() {
        FromAbove(0, 0);
        game->UpdateMonsters();
    }
    void Hit() {
        FromBelow();
        game->UpdateMonsters();
    }
    long Traced(const std::string& line) const { return std::count(trace.begin(), trace.end(), line); }
    long Played(const std::string& name) const {
        const std::vector<std::string> s = SoundsPlayed();
        return std::count(s.begin(), s.end(), name);
    }
    long ExpPopups(const std::string& text) const {
        long n = 0;
        // Only active exp-gain popups with exactly this text count, and the texts carry a leading
        // space, such as " 2".
        for (const Popup& p : game->Popups) n += p.Mode != 0 && p.Group == PopupExpGain && p.Text == text ? 1 : 0;
        return n;
    }

    std::vector<std::string> trace;
};

TEST_F(ContactEffectsTest, ShoesThatDealTheStompDamageThemselves) {
    struct Case {
        const char* name;
        Long shoes, level;
        double sp;
        Long attack, guard;
        Long monsterHp;
        Long wantHp, wantHurt;
        double wantSp;
    };
    // S is 40. Eight-legged at level 2: 8 hits of Int(40 / 8) + 2 = 7 take 56, leaving 44. With S
    // below zero each hit deals the level, 8 x 2 = 16, leaving 84. On 20 hp, 7 + 7 + 7 ends it at
    // the third hit and hp stops at 0. Own-way at level 1 deals 10 x 1 + 30 = 40, the same as no
    // shoes.
    const Case cases[] = {
        {"no shoes: Int(S)", 0, 0, 0, 48, 10, 100, 60, 7, 0},
        {"eight hits of Int(40/8) + 2", kShoesEightLegged, 2, 0, 48, 10, 100, 44, 8, 0},
        {"eight hits of the level when S < 0", kShoesEightLegged, 2, 0, 0, 50, 100, 84, 8, 0},
        {"eight hits stop at the kill", kShoesEightLegged, 2, 0, 48, 10, 20, 0, 2, 0},
        {"a fixed 10 x 1 + 30", kShoesOwnWay, 1, 0, 48, 10, 100, 60, 7, 0},
        {"short of the cost: S + 3 x 40", kShoesMightyLeg, 0, 40, 48, 10, 200, 40, 7, 0},
        {"the full cost: S + 3 x 50", kShoesMightyLeg, 0, 80, 48, 10, 200, 10, 7, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene();
        if (c.shoes != 0) {
            Equip({{c.shoes, c.level}});
        } else {
            Equip({});
        }
        Creature& p = game->Player;
        Creature& m = M();
        // Sp is set after Equip, which zeroes it. Mighty-leg spends up to 50 Sp at 3 damage each:
        // Sp 40 gives 40 + 120 = 160 on 200, leaving 40 and Sp 0; Sp 80 gives 40 + 150 = 190,
        // leaving 10 and Sp 30.
        p.Sp = ToSingle(c.sp);
        p.Attack = c.attack;
        m.Guard = c.guard;
        m.Hp = m.HpMax = c.monsterHp;
        Stomp();
        EXPECT_EQ(m.Hp, c.wantHp);
        EXPECT_EQ(m.HurtTimer, c.wantHurt);
        EXPECT_EQ(p.Sp, ToSingle(c.wantSp));
        EXPECT_EQ(Count("プレイヤーの攻撃"), 1);
        EXPECT_EQ(p.StompCombo, 1);
        EXPECT_EQ(m.Charge, 0);
    }
}

TEST_F(ContactEffectsTest, TheGlovesActOncePerStompOrOncePerHitOfTheEightLeggedShoes) {
    // Sparring gloves at level 1 with the eight-legged shoes on a monster
    // the third hit kills: three gains of 2.
    Equip({{kGlovesSparring, 1}, {kShoesEightLegged, 2}});
    // At 20 hp and 7 per eight-legged hit, the third hit kills, so exactly three hits each grant
    // level 1 + 1 = 2.
    M().Hp = 20;
    Stomp();
    EXPECT_EQ(M().Alive, 0);
    EXPECT_EQ(ExpPopups(" 2"), 3);

    // Poison gloves at level 2: three rolls of the ailment on a plain
    // stomp, one per hit (eight) with the shoes.
    Scene();
    Equip({{kGlovesPoison, 2}});
    Stomp();
    // Three rolls on a plain stomp against eight with the shoes: the gloves act on every hit, not
    // once per stomp.
    EXPECT_EQ(Traced("InflictMonsterStatus 0 4"), 3);
    Scene();
    Equip({{kGlovesPoison, 2}, {kShoesEightLegged, 0}});
    Stomp();
    EXPECT_EQ(Traced("InflictMonsterStatus 0 4"), 8);

    // Sparring gloves on a plain stomp: once, lvl + 1.
    Scene();
    Equip({{kGlovesSparring, 4}});
    // Level 4 sparring gloves on a plain stomp give a single gain of 4 + 1 = 5.
    const Long exp = game->Player.Exp;
    Stomp();
    EXPECT_EQ(game->Player.Exp, exp + 5);
    EXPECT_EQ(ExpPopups(" 5"), 1);
}

TEST_F(ContactEffectsTest, AfterStompEffectsOfGlovesAndShoes) {
    struct Case {
        const char* name;
        Long code, level;
        double draws;
        Long wantPlayerHp, wantPlayerHurt, wantExpGain;
    };
    // Player hp starts at 90 in each case. Vampire level 1 heals 1 + 1 to 92; training level 2
    // gives 3 experience; double-edged takes 5, down to 85, with 3 hurt frames; drain level 3
    // heals 4, up to 94.
    const Case cases[] = {
        {"vampire gloves heal lvl + 1", kGlovesVampire, 1, 0.5, 92, 0, 0},
        {"training shoes: experience", kShoesTraining, 2, 0.5, 90, 0, 3},
        {"double-edged shoes hurt the wearer", kShoesDoubleEdged, 0, 0.5, 85, 3, 0},
        {"drain shoes heal lvl + 1", kShoesDrain, 3, 0.5, 94, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene();
        Equip({{c.code, c.level}}, c.draws);
        Creature& p = game->Player;
        p.Hp = 90;
        const Long exp = p.Exp;
        Stomp();
        EXPECT_EQ(p.Hp, c.wantPlayerHp);
        EXPECT_EQ(p.HurtTimer, c.wantPlayerHurt);
        EXPECT_EQ(p.Exp - exp, c.wantExpGain);
        // The monster still loses the plain 40 in every case, so none of these change the stomp
        // damage.
        EXPECT_EQ(M().Hp, 60);
    }
}

TEST_F(ContactEffectsTest, HighHeelsDazeTheMonsterHalfTheTime) {
    for (const double draw : {0.4, 0.5}) {
        SCOPED_TRACE(draw);
        Scene();
        Equip({{kShoesHighHeels, 0}}, draw);
        M().Pad.X = 1;
        Stomp();
        // Only draws below 0.5 daze: at 0.4 the monster's pad X is cleared, its think counter
        // becomes 20 and one caution sound plays; at 0.5 none of these happen.
        const bool dazed = draw < 0.5;
        EXPECT_EQ(M().Pad.X, dazed ? 0 : 1);
        EXPECT_EQ(M().ThinkCounter, dazed ? 20 : 1);
        EXPECT_EQ(Played("caution"), dazed ? 1 : 0);
    }
}

TEST_F(ContactEffectsTest, WinterSandalsSendTwoColdShotsHalfTheTime) {
    for (const double draw : {0.3, 0.5}) {
        SCOPED_TRACE(draw);
        Scene();
        Equip({{kShoesWinterSandals, 2}}, draw);
        Stomp();
        std::vector<double> headings;
        for (const Shot& s : game->PlayerShots) {
            if (s.State <= 0) continue;
            EXPECT_EQ(s.Behaviour, kShotColdShot);
            EXPECT_EQ(s.Damage, 39);
            EXPECT_EQ(s.Life, 40);
            headings.push_back(s.Heading);
        }
        // Draw 0.3 sends two cold shots headed 130 then 50, with one shoot sound; draw 0.5 sends
        // none.
        EXPECT_EQ(headings, draw < 0.5 ? (std::vector<double>{130, 50}) : std::vector<double>{});
        EXPECT_EQ(Played("shoot1"), draw < 0.5 ? 1 : 0);
    }
}

TEST_F(ContactEffectsTest, SporeShoesFanOutMoreSporesTheWeakerTheGuard) {
    struct Case {
        Long attack, guard;
        long spores;
    };
    // n = round(clamp((attack \ max(guard, 1)) \ 3, 2, 9)), then n + 1 spores.
    const Case cases[] = {{48, 10, 3}, {300, 10, 10}, {48, 0, 10}, {120, 10, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.attack << " on " << c.guard);
        Scene();
        Equip({{kShoesSpore, 1}});
        game->Player.Attack = c.attack;
        M().Guard = c.guard;
        // A large hp keeps the monster alive through the stomp whatever the attack.
        M().Hp = M().HpMax = 10000;
        Stomp();
        long spores = 0;
        for (const Shot& s : game->PlayerShots) {
            if (s.State <= 0) continue;
            ++spores;
            EXPECT_EQ(s.Behaviour, kShotSpore);
            EXPECT_EQ(s.Damage, 9);
            EXPECT_EQ(s.Heading, 90);  // Int(160 x 0.5) + 10
            EXPECT_EQ(s.Life, 45);     // Int(30 x 0.5) + 30
        }
        EXPECT_EQ(spores, c.spores);
        EXPECT_EQ(Played("housi"), 1);
    }
}

TEST_F(ContactEffectsTest, ImpactShoesKnockAnOrdinaryItemLooseAFifthOfTheTime) {
    struct Case {
        const char* name;
        Long drop;  // the species' drop at slot 10
        double draws;
        bool drops;
    };
    const Case cases[] = {
        {"an ordinary item", 101, 0.1, true},
        {"a core never", 601, 0.1, false},
        {"four fifths of the stomps nothing", 101, 0.3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene();
        // The drop is written at slot Int(100 x draws), slot 10 for 0.1 and slot 30 for 0.3, so
        // even the case that drops nothing has an ordinary item there.
        game->SpeciesTable[1].DropItems[static_cast<size_t>(100 * c.draws)] = c.drop;
        game->SpeciesTable[1].DropLevels[static_cast<size_t>(100 * c.draws)] = 3;
        game->ItemTexts[101].Name = "剣";
        // With no unidentified chance, the loosened item comes out identified under its plain
        // name.
        game->UnidentifiedChance = 0;
        Equip({{kShoesImpact, 0}}, c.draws);
        Stomp();
        const FloorItem* item = nullptr;
        for (const FloorItem& f : game->FloorItems) {
            // Any entry whose state is not ItemFree counts, and the last such entry is kept.
            if (f.State != ItemFree) item = &f;
        }
        ASSERT_EQ(item != nullptr, c.drops);
        if (item == nullptr) continue;
        EXPECT_EQ(item->Code, 101);
        EXPECT_EQ(item->Level, 3);
        EXPECT_EQ(item->State, ItemFlying);
        EXPECT_EQ(item->Identified, 1);
        EXPECT_EQ(item->Name, "剣");
    }
}

TEST_F(ContactEffectsTest, CounterGlovesAndReflectCoatOnAHit) {
    struct Case {
        const char* name;
        std::vector<Long> worn;
        double draws;
        Long wantPlayerHp, wantMonsterHp;
        bool counterLine, reflectLine, refSound;
    };
    // The counter deals 20 + 48 with 20 stun frames; the coat Int(22)/3.
    const Case cases[] = {
        {"plain hit", {}, 0.1, 78, 100, false, false, false},
        {"counter", {kGlovesCounter}, 0.1, 100, 32, true, false, false},
        {"no counter at 2 in 10", {kGlovesCounter}, 0.2, 78, 100, false, false, false},
        {"reflection", {kClothesReflectCoat}, 0.5, 78, 93, false, true, true},
        {"counter and coat", {kGlovesCounter, kClothesReflectCoat}, 0.1, 100, 32, true, true, false},
    };
    // A plain hit takes 22, from 100 down to 78. At 0.1 the counter blocks it and deals 68, from
    // 100 down to 32; at 0.2 it does not fire. The coat returns Int(22) / 3 = 7, leaving 93, with
    // a ref sound. With both worn, the coat's line appears but no sound plays and the monster
    // takes only the counter.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene();
        // Items are worn before Equip, since Equip({}) adds nothing but still resets attack,
        // guard, Sp, hp and the draws to the scene's values.
        for (Long code : c.worn) Wear(code, 0, code / 100 - 3);
        Equip({}, c.draws);
        Hit();
        EXPECT_EQ(game->Player.Hp, c.wantPlayerHp);
        EXPECT_EQ(M().Hp, c.wantMonsterHp);
        EXPECT_EQ(Count("テスト種の攻撃"), 1);
        EXPECT_EQ(Count("カウンター発動"), c.counterLine ? 1 : 0);
        EXPECT_EQ(Count("リフレクトコートが攻撃の一部をはね返す"), c.reflectLine ? 1 : 0);
        EXPECT_EQ(Played("ref"), c.refSound ? 1 : 0);
        // The 20 stun frames are checked only when the counter fired.
        if (c.counterLine) {
            EXPECT_EQ(M().HurtTimer, 20);
        }
    }
}

}  // namespace
}  // namespace vemi::testing
