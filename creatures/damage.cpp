// Hits and healing of the player and the monsters, deaths and drops.
#include <algorithm>
#include <string>

#include "shell/form1.h"
#include "shell/profile_caps.h"
#include "base/text_util.h"
#include "shots/shot_kinds.h"

namespace vemi {

namespace {

// A stored colour, 0x00BBGGRR.
constexpr Long Colour(int r, int g, int b) { return static_cast<Long>(Rgb(r, g, b)); }

// Item codes that DamagePlayer compares against the item in an equipped slot: the two gloves codes
// are looked up in slot 0 and the clothes codes in slot 1.
constexpr Long kGlovesFixedDamage = 315;
constexpr Long kGlovesHealOnHit = 328;
constexpr Long kClothesTimeBomb = 408;
constexpr Long kClothesLifeVest = 410;
constexpr Long kClothesDodge = 412;
constexpr Long kClothesSpores = 417;
constexpr Long kClothesFangs = 418;
constexpr Long kClothesLongHurt = 419;
constexpr Long kClothesHallucination = 424;

// The sound and popup size of a hit, by the rounded damage.
struct HitLook {
    const char* sound;
    Long size;
};

// Picks the hit's look from fixed bands. For example, 49 gives "dam1" at size 14 and 500 gives
// "dam3" at size 20. The two highest bands share a sound and differ only in popup size.
HitLook LookOfHit(double d) {
    if (d < 10) return {"dam0", 10};
    if (d < 50) return {"dam1", 14};
    if (d < 100) return {"dam2", 16};
    if (d < 500) return {"dam3", 18};
    return {"dam3", 20};
}

// Rounds an amount down in place, raised to at least 1.
void RoundDamage(double& damage) {
    // Works in place, so the caller sees the rounded value: 7.9 becomes 7, and 0.4 or any negative
    // amount becomes 1.
    damage = IntFloor(damage);
    if (damage < 1) damage = 1;
}

}  // namespace

// damage is passed by reference and holds the amount finally shown. It is unchanged when a dodge
// returns early, and it is 0 after a life-vest save.
void Form1::DamagePlayer(double& damage, Long hurtFrames) {
    if (EffectTrace) TraceEffect("DamagePlayer", {damage, static_cast<double>(hurtFrames)});
    Creature& c = Player;
    RoundDamage(damage);

    // True when family's slot holds code; level then receives its item level.
    auto worn = [&](size_t family, Long code, Long& level) {
        // An empty or out-of-range slot (such as -1) makes the check false and leaves level
        // untouched.
        const Long slot = c.EquippedSlot[family];
        if (slot < 0 || slot >= 100 || c.Items[static_cast<size_t>(slot)] != code) return false;
        level = c.ItemLevels[static_cast<size_t>(slot)];
        return true;
    };
    Long gl = 0;
    Long cl = 0;
    if (worn(0, kGlovesFixedDamage, gl)) {
        // Replaces the incoming damage with Level minus the gloves' level, kept between 20 and
        // Level+20. At Level 30, a gloves level of 5 gives 25, and 40 gives 20.
        double fixed = static_cast<double>(c.Level) - gl;
        damage = Clamp(fixed, static_cast<double>(c.Level) + 20, 20);
    }
    if (worn(0, kGlovesHealOnHit, gl)) {
        // The heal lands before the hit, so it is capped against the Hp the player has before the
        // damage.
        double heal = 2.0 * gl + 5;
        HealPlayer(heal, 0);
    }

    const double popupX = c.X - 20;
    const double popupY = c.Y + c.Height / 2.0 - 20;
    const Long red = Colour(255, 50, 50);
    // The random draw is made before the damage test, so it is used up even when the hit is too
    // large to shrug off.
    if (worn(1, kClothesDodge, cl)) {
        const double r = NextRandom();
        // Dodges roughly one hit in three, and only if damage is below the clothes' level plus 11.
        // At level 4, a hit of 14 can be shrugged off and 15 cannot. It then shows "0", gives 3
        // hurt frames and skips the sounds and popup below.
        if (FloorToLong(r * 3) == 0 && damage < cl + 11) {
            const double rVx = NextRandom();
            AddPopup(popupX, popupY, red, "0", 5 * rVx - 2, -2, 0, 0.5, 20, 10, PopupHalfWidth, PopupPlayerDamage);
            c.HurtTimer = 3;
            return;
        }
    }

    const std::string hitText = PlainNumberText(damage);
    // Surviving needs at least 1 Hp left. Otherwise the lethal branch may still be saved by the
    // vest.
    if (c.Hp - damage >= 1) {
        c.Hp = ToLong(c.Hp - damage);
        // The added hurt frames are capped at kMaxFrames.
        c.HurtTimer = profile_caps::AddWithin(c.HurtTimer, hurtFrames, profile_caps::kMaxFrames);
        AppendLogLine(hitText + "のダメージを受けた");
        c.StompCombo = 0;
        const double eyeY = c.Y + c.EyeOffsetY;
        const double midX = c.X + c.Width / 2.0;
        // Only one clothes effect can apply per hit, since each test looks at the same slot 1.
        if (worn(1, kClothesTimeBomb, cl)) {
            const double r = NextRandom();
            // One survived hit in ten triggers the shot.
            if (FloorToLong(r * 10) == 0) {
                SpawnShot({.side = SidePlayer,
                           .centreX = c.X,
                           .centreY = c.Y,
                           .behaviour = kShotTimeBomb,
                           .blockHalf = 14,
                           .size = 32,
                           .damage = cl + 5,
                           .life = 91,
                           .frameDelay = 1,
                           .lastFrame = 2,
                           .hitHalf = 16,
                           .kind = 6});
                UpdatePlayerShotRange();
                PlaySound("shoot1");
            }
        } else if (worn(1, kClothesSpores, cl)) {
            // n is the hit as a percentage of HpMax, and the loop spawns n+1 spores. For example,
            // damage 30 against HpMax 120 gives 25 and therefore 26 spores.
            const Long n = ToLong(damage / c.HpMax * 100);
            for (Long i = 0; i <= n; ++i) {
                const double r1 = NextRandom();
                const double r2 = NextRandom();
                // Speed base is n/10 kept within 3..10. Each spore then gets a random part of it
                // plus 0.2.
                double s = n / 10.0;
                Clamp(s, 10, 3);
                const double r3 = NextRandom();
                SpawnShot({.side = SidePlayer,
                           .centreX = midX,
                           .centreY = eyeY,
                           .behaviour = kShotSpore,
                           .blockHalf = 1.1f,
                           .size = 8,
                           .heading = IntFloor(160 * r1) + 190,
                           .damage = cl + 5,
                           .speed = ToSingle(s * r2 + 0.2),
                           .life = ToLong(IntFloor(30 * r3) + 80),
                           .hitHalf = 3,
                           .kind = 1});
            }
            UpdatePlayerShotRange();
            PlaySound("housi");
        } else if (worn(1, kClothesFangs, cl)) {
            const double r = NextRandom();
            if (FloorToLong(r * 10) == 0) {
                SpawnFangRing(midX, eyeY, 4 * cl + 20, 50);
                UpdatePlayerShotRange();
                PlaySound("fang");
            }
        } else if (worn(1, kClothesLongHurt, cl)) {
            // Raises the hurt time to at least 20 frames and never lowers a longer one.
            if (c.HurtTimer < 20) c.HurtTimer = 20;
        } else if (worn(1, kClothesHallucination, cl)) {
            // Each hit raises hallucination by one level (at most 9) and adds 100 timer frames (at
            // most 4999).
            double level = static_cast<double>(c.Status.Level[Hallucination]) + 1;
            double timer = static_cast<double>(c.Status.Timer[Hallucination]) + 100;
            c.Status.Level[Hallucination] = ToLong(Clamp(level, 9, 0));
            c.Status.Timer[Hallucination] = ToLong(Clamp(timer, 4999, 0));
        }
    } else {
        if (worn(1, kClothesLifeVest, cl)) {
            // The slot is read before the item is removed, and it is cleared only afterwards.
            const Long vestSlot = c.EquippedSlot[1];
            c.HurtTimer = 100;
            RecomputePlayerStats(kClothesLifeVest, 1);
            RemoveInventorySlot(vestSlot);
            c.EquippedSlot[1] = -1;
            AppendLogLine(hitText + "のダメージを受けた");
            AppendLogLine("救命胴衣が身代わりに！");
            // With damage zeroed and a third of HpMax healed, the death test below normally fails.
            // Later popups then show 0.
            damage = 0;
            double heal = IntFloor(c.HpMax / 3.0);
            HealPlayer(heal, 0);
            const double rVx = NextRandom();
            AddPopup(popupX, popupY, red, "Break!!", 5 * rVx - 2, -2, 0, 0.5, 20, 20, PopupHalfWidth, PopupNone);
            PlaySound("ref");
        }
        if (c.Hp - damage < 1) {
            // A dead player sees all round.
            c.Sight = 360;
            c.ViewCone = 360;
            c.Hp = 0;
            AppendLogLine(hitText + "のダメージを受け、死んでしまった");
            AddPopup(CameraX + 150, CameraY + 200, Colour(150, 50, 30), "Game Over", 0, -1, 0, 0, 250, 60,
                     PopupHalfWidth, PopupGameOver);
            // The played species' cores burst out of the body.
            const Long core = 600 + c.SpeciesId;
            const std::string coreName = ItemTexts.at(static_cast<size_t>(core)).Name;
            // Spawns ten cores at 40-degree steps. Angles 0 and 360 coincide, so two cores start
            // at the same point, 8 pixels from the body's centre.
            for (Long i = 0; i <= 9; ++i) {
                const double r1 = NextRandom();
                const double r2 = NextRandom();
                SpawnFloorItem(c.X + c.Width / 2.0 - 8 + 8 * CosDeg(40.0 * i),
                               c.Y + c.Height / 2.0 - 8 + 8 * SinDeg(40.0 * i), core, 0, ToSingle(15 * r1),
                               ToSingle(15 * r2), ItemFlying, 1, coreName);
            }
            UpdateFloorItemRange();
        }
    }

    const HitLook look = LookOfHit(damage);
    PlaySound(look.sound);
    Long size = look.size;
    // Uses Hp after the hit. A hit is treated as heavy when it is at least half the remaining Hp
    // or a third of HpMax. For example, with HpMax 90, Hp 40 left and damage 30, 20 is not above
    // 30, so the hit is heavy. After a death Hp is 0, so the hit is always heavy. A heavy hit adds
    // "dam3", uses size 20 and ends any L/R hold.
    if (!(c.Hp / 2.0 > damage && c.HpMax / 3.0 > damage)) {
        PlaySound("dam3");
        size = 20;
        c.LrHoldFrames = 0;
    }
    const double rVx = NextRandom();
    AddPopup(popupX, popupY, red, PlainNumberText(damage), 5 * rVx - 2, -2, 0, 0.5, 20, size, PopupHalfWidth,
             PopupPlayerDamage);
}

// amount is rounded down in place. Kind 0 heals Hp and kind 1 heals Sp. Any other kind only plays
// the sound.
void Form1::HealPlayer(double& amount, Long kind) {
    Creature& c = Player;
    PlaySound("recover");
    amount = IntFloor(amount);
    const double popupX = c.X - 20;
    const double popupY = c.Y + c.Height / 2.0 - 20;
    if (kind == 0) {
        // The heal is kept within 1..HpMax, and Hp is capped at HpMax afterwards.
        Clamp(amount, c.HpMax, 1);
        c.Hp = ToLong(static_cast<double>(c.Hp) + amount);
        AppendLogLine("ＨＰが" + PlainNumberText(amount) + "回復した");
        if (c.Hp > c.HpMax) c.Hp = c.HpMax;
        const double rVx = NextRandom();
        AddPopup(popupX, popupY, Colour(0, 180, 255), PlainNumberText(amount), 5 * rVx - 2, -2, 0, 0.5, 15, 18,
                 PopupHalfWidth, PopupPlayerHeal);
    } else if (kind == 1 && c.Sp != static_cast<Single>(c.SpMax)) {
        // The log shows the requested amount, while the Sp actually given is clamped to 0..SpMax.
        AppendLogLine("ＳＰが" + PlainNumberText(amount) + "回復した");
        double given = amount;
        if (given < 0) given = 0;
        if (given > c.SpMax) given = c.SpMax;
        c.Sp = ToSingle(static_cast<double>(c.Sp) + given);
        if (c.Sp > c.SpMax) c.Sp = ToSingle(c.SpMax);
        // The percentage has one decimal. For example, 25 given of SpMax 80 gives floor(312.5)/10
        // = 31.2%. It is skipped when SpMax is below 1, which would divide by zero.
        if (c.SpMax >= 1) {
            const double percent = IntFloor(given / c.SpMax * 1000) / 10;
            const double rVx = NextRandom();
            AddPopup(popupX, popupY, Colour(0, 255, 180), PlainNumberText(percent) + "%", 5 * rVx - 2, -2, 0, 0.5, 15,
                     18, PopupHalfWidth, PopupNone);
        }
    } else if (kind == 1) {
        // Full already: the surplus raises the maximum for good, up to the cap.
        const Long n = std::min(FloorToLong(amount / 15), profile_caps::kMaxPoints - c.SpMaxBonus);
        // One point of maximum is gained per 15 of amount, limited by the points left under
        // kMaxPoints. For example, 100 gives 6.
        AppendLogLine("ＳＰ最大値が" + std::to_string(n) + "上昇した");
        c.SpMaxBonus += n;
        RecomputePlayerStats(0, 1);
        // Sp is refilled to the maximum that RecomputePlayerStats just set.
        c.Sp = ToSingle(c.SpMax);
        const double rVx = NextRandom();
        AddPopup(popupX, popupY, Colour(0, 255, 180), " +" + std::to_string(n), 5 * rVx - 2, -2, 0, 0.5, 15, 18,
                 PopupHalfWidth, PopupNone);
    }
}

void Form1::DamageMonster(Long index, double& damage, Long stun) {
    if (EffectTrace) TraceEffect("DamageMonster", {static_cast<double>(index), damage, static_cast<double>(stun)});
    // at() throws on an index outside Monsters.
    Creature& m = Monsters.at(static_cast<size_t>(index));
    RoundDamage(damage);
    const std::string& name = SpeciesTable.at(static_cast<size_t>(m.SpeciesId)).Name;
    AppendLogLine(name + "に" + PlainNumberText(damage) + "のダメージを与えた");
    if (m.Hp - damage >= 1) {
        m.Hp = ToLong(m.Hp - damage);
        // The stun frames add up with no cap.
        m.HurtTimer += stun;
    } else {
        m.Hp = 0;
        m.Alive = 0;
        AppendLogLine(name + "を倒した");
        PlaySound("defeat");
        // Experience is awarded before the drop is rolled, with the monster already marked dead.
        AwardKillExperience(index);

        const double rSlot = NextRandom();
        // Both draws are always taken: k picks one of the 100 item slots and g is the identify
        // roll. An empty slot (code 0 or below) means no drop.
        const Long k = FloorToLong(100 * rSlot);
        const double rIdentify = NextRandom();
        const Long g = FloorToLong(100 * rIdentify);
        const Long code = m.Items[static_cast<size_t>(k)];
        if (code > 0) {
            // The drop starts at the sprite centre, stepped back by one frame of the monster's
            // velocity.
            const double x = m.X - m.SpriteOffsetX + m.SpriteSize / 2.0 - 8 - m.VX;
            const double y = m.Y - m.SpriteOffsetY + m.SpriteSize / 2.0 - 8 - m.VY;
            // The deeper, the more a drop's level may rise.
            auto dropLevel = [&]() {
                const double rLevel = NextRandom();
                // The level can rise by up to 3 times the number of whole hundreds of FloorNo,
                // clamped to 0..99. On floor 250 the rise is 0..5. Below floor 100 there is no
                // rise.
                double level = IntFloor(rLevel * 3 * IntDiv(FloorNo, 100)) + m.ItemLevels[static_cast<size_t>(k)];
                return ToLong(Clamp(level, 99, 0));
            };
            // A roll above UnidentifiedChance drops the item identified under its real name.
            if (g > UnidentifiedChance) {
                const Long level = dropLevel();
                SpawnFloorItem(x, y, code, level, ToSingle(m.VX), ToSingle(m.VY), ItemFlying, 1,
                               ItemTexts.at(static_cast<size_t>(code)).Name);
            } else {
                // The adjective pool is FloorNo+1 entries, kept within 30..99.
                // UnidentifiedAdjectives therefore needs up to 99 entries, or at() throws.
                double adjectives = static_cast<double>(FloorNo) + 1;
                Clamp(adjectives, 99, 30);
                const double rAdjective = NextRandom();
                const Long a = FloorToLong(rAdjective * adjectives);
                const Long level = dropLevel();
                SpawnFloorItem(x, y, code, level, ToSingle(m.VX), ToSingle(m.VY), ItemFlying, 0,
                               UnidentifiedAdjectives.at(static_cast<size_t>(a)));
            }
            UpdateFloorItemRange();
        }
        // The species is recorded on every kill, whether or not anything dropped.
        RegisterEncyclopedia(1, m.SpeciesId, 2);
    }

    const HitLook look = LookOfHit(damage);
    PlaySound(look.sound);
    const double r1 = NextRandom();
    const double r2 = NextRandom();
    const double r3 = NextRandom();
    // The popup is jittered by 0..4 pixels on each axis around the monster's centre.
    AddPopup(m.X + m.Width / 2.0 - 22 + IntFloor(5 * r1), m.Y + m.Height / 2.0 - 22 + IntFloor(5 * r2),
             Colour(255, 255, 255), PlainNumberText(damage), 5 * r3 - 2, -2, 0, 0.5, 20, look.size, PopupHalfWidth,
             index);
}

void Form1::HealMonster(Long index, double& amount, Long kind) {
    Creature& m = Monsters.at(static_cast<size_t>(index));
    amount = IntFloor(amount);
    PlaySound("recover");
    const double popupX = m.X - 20;
    const double popupY = m.Y + m.Height / 2.0 - 20;
    // Unlike HealPlayer, this writes no log line, and a full Sp pool gives no maximum bonus.
    if (kind == 1) {
        double given = amount;
        if (given < 0) given = 0;
        if (given > m.SpMax) given = m.SpMax;
        m.Sp = ToSingle(static_cast<double>(m.Sp) + given);
        if (m.Sp > m.SpMax) m.Sp = ToSingle(m.SpMax);
        // Shown against the level's growth value, not the current maximum.
        const Species& s = SpeciesTable.at(static_cast<size_t>(m.SpeciesId));
        // For example, Level 75 and SpBase 40 give floor(1.5*40) = 60, so 30 given shows 50%.
        const double growth = IntFloor((m.Level / 150.0 + 1) * s.SpBase);
        const double percent = IntFloor(given / growth * 1000) / 10;
        const double rVx = NextRandom();
        AddPopup(popupX, popupY, Colour(0, 255, 180), PlainNumberText(percent) + "%", 5 * rVx - 2, -2, 0, 0.5, 15, 18,
                 PopupHalfWidth, PopupNone);
    } else if (kind == 0) {
        // Hp heals of a monster are at least 1, and the result is capped at HpMax.
        if (amount < 1) amount = 1;
        m.Hp = ToLong(static_cast<double>(m.Hp) + amount);
        if (m.Hp > m.HpMax) m.Hp = m.HpMax;
        const double rVx = NextRandom();
        AddPopup(popupX, popupY, Colour(0, 180, 255), PlainNumberText(amount), 5 * rVx - 2, -2, 0, 0.5, 15, 18,
                 PopupHalfWidth, PopupNone);
    }
}

}  // namespace vemi
