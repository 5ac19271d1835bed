// The blows of a contact between the player and a monster, and what the
// worn gloves, clothes and shoes change in them: one row per item with a
// small routine for each part of the contact it takes part in.
#include <string>

#include "creatures/equipment_codes.h"
#include "shell/form1.h"
#include "shell/profile_caps.h"
#include "shots/shot_kinds.h"

namespace vemi {

namespace {

using namespace equipment;

constexpr Long kStompStun = 7;
constexpr Long kHitHurt = 20;
constexpr Long kPoisonAilment = 4;  // the ailment row of the poison gloves

// A stored colour, 0x00BBGGRR.
constexpr Long Colour(int r, int g, int b) { return static_cast<Long>(Rgb(r, g, b)); }

// One worn item acting on monster index; value is the unrounded stomp or
// hit value of the contact.
struct Use {
    Form1& game;
    Long index;
    Long lvl;
    double value;

    Creature& monster() const { return game.Monsters.at(static_cast<size_t>(index)); }
    Creature& player() const { return game.Player; }
};

using Step = void (*)(const Use&);
// A hit part: countered tells the clothes whether the gloves countered.
using HitStep = void (*)(const Use&, bool& countered);

struct ContactRow {
    Long code = 0;
    Step stompDamage = nullptr;  // the shoes deal the stomp's damage themselves
    bool glovesPerHit = false;   // ... and run the gloves' effect once per hit
    Step afterStomp = nullptr;   // once per stomp
    Step perHit = nullptr;       // gloves: once per hit of the shoes that hit many times
    HitStep onHit = nullptr;     // the monster's hit on the player
};

void Damage(const Use& u, double d, Long stun) { u.game.DamageMonster(u.index, d, stun); }

void Heal(const Use& u) {
    double amount = u.lvl + 1.0;
    u.game.HealPlayer(amount, 0);
}

void GainExperience(const Use& u) {
    Creature& p = u.player();
    const Long gain = u.lvl + 1;
    p.Exp = profile_caps::AddWithin(p.Exp, gain, profile_caps::kMaxExp);
    // A gain that is not negative leaves a blank where the sign would be.
    std::string text = std::to_string(gain);
    if (gain >= 0) text.insert(text.begin(), ' ');
    u.game.AddPopup(p.X, p.Y, Colour(250, 180, 50), text, 0, -3, 0, 0.01, 24, 10, PopupHalfWidth, PopupExpGain);
}

void PoisonOnce(const Use& u) { u.game.InflictMonsterStatus(u.index, kPoisonAilment); }

void PoisonPerLevel(const Use& u) {
    for (Long n = 0; n <= u.lvl; ++n) PoisonOnce(u);
}

// Shoes that hit up to eight times for an eighth of the stomp plus their
// level, stopping once the monster is dead.
void EightHits(const Use& u);

void FixedStomp(const Use& u) { Damage(u, 10.0 * u.lvl + 30, kStompStun); }

// Spends special points on the stomp, three damage for each; short of the
// full cost, whatever is left.
void SpStomp(const Use& u) {
    Creature& p = u.player();
    const double cost = 20.0 * u.lvl + 50;
    if (p.Sp >= cost) {
        p.Sp = ToSingle(p.Sp - cost);
        Damage(u, IntFloor(u.value) + 3 * cost, kStompStun);
    } else {
        Damage(u, IntFloor(u.value) + 3.0 * p.Sp, kStompStun);
        p.Sp = 0;
    }
}

void HurtWearer(const Use& u) {
    double damage = 5;
    u.game.DamagePlayer(damage, 3);
}

// Half the time the monster drops its plan and thinks again 20 frames on.
void Daze(const Use& u) {
    const double r = u.game.NextRandom();
    if (FloorToLong(10 * r) >= 5) return;
    Creature& m = u.monster();
    m.Pad.X = 0;
    m.ThinkCounter = u.game.SpeciesTable.at(static_cast<size_t>(m.SpeciesId)).ThinkInterval - 20;
    u.game.PlaySound("caution");
}

// A fifth of the stomps knock an ordinary item of the monster's drop table
// loose, flying away from the player; cores never drop this way.
void Loot(const Use& u) {
    Form1& g = u.game;
    const double r = g.NextRandom();
    if (FloorToLong(5 * r) != 0) return;
    const Creature& m = u.monster();
    const Creature& p = u.player();
    const Species& species = g.SpeciesTable.at(static_cast<size_t>(m.SpeciesId));
    const Long tries = IntDiv(u.lvl, 10) + 1;
    for (Long t = 0; t < tries; ++t) {
        const double rSlot = g.NextRandom();
        const double rIdentify = g.NextRandom();
        const size_t k = static_cast<size_t>(FloorToLong(100 * rSlot));
        const Long uRoll = FloorToLong(100 * rIdentify);
        const Long code = species.DropItems[k];
        if (code <= 0 || code >= 600) continue;
        const Long a = Mod(ToLong(g.AngleTo(m.X, m.Y, p.X, p.Y)), 360);
        const double x = m.X - m.SpriteOffsetX + m.SpriteSize / 2.0 - 8 - m.VX;
        const double y = m.Y - m.SpriteOffsetY + m.SpriteSize / 2.0 - 8 - m.VY;
        const Single vx = ToSingle(12 * g.CosDeg(a));
        const Single vy = ToSingle(12 * g.SinDeg(a));
        if (uRoll > g.UnidentifiedChance) {
            g.SpawnFloorItem(x, y, code, species.DropLevels[k], vx, vy, ItemFlying, 1,
                             g.ItemTexts.at(static_cast<size_t>(code)).Name);
        } else {
            double adjectives = static_cast<double>(g.FloorNo) + 1;
            g.Clamp(adjectives, 99, 30);
            const double rAdjective = g.NextRandom();
            const size_t adjective = static_cast<size_t>(FloorToLong(rAdjective * adjectives));
            g.SpawnFloorItem(x, y, code, species.DropLevels[k], vx, vy, ItemFlying, 0,
                             g.UnidentifiedAdjectives.at(adjective));
        }
        g.UpdateFloorItemRange();
        return;
    }
}

// Half the stomps send two cold shots out from the feet.
void ColdShots(const Use& u) {
    Form1& g = u.game;
    const double r = g.NextRandom();
    if (FloorToLong(2 * r) != 0) return;
    const Creature& p = u.player();
    for (const double heading : {130.0, 50.0}) {
        g.SpawnShot({.side = SidePlayer,
                     .centreX = p.X + p.Width / 2.0,
                     .centreY = p.Y + p.Height,
                     .behaviour = kShotColdShot,
                     .blockHalf = 2,
                     .size = 16,
                     .heading = heading,
                     .damage = 12 * u.lvl + 15,
                     .speed = 2,
                     .life = 40,
                     .lastFrame = 2,
                     .hitHalf = 8,
                     .kind = 22});
    }
    g.UpdatePlayerShotRange();
    g.PlaySound("shoot1");
}

// Spores fanning downward from the feet: the more the player's attack
// outweighs the monster's guard, the more spores (3 to 10).
void SporeBurst(const Use& u) {
    Form1& g = u.game;
    const Creature& m = u.monster();
    const Creature& p = u.player();
    double guard = m.Guard;
    g.Clamp(guard, m.Guard, 1);
    double n = IntDiv(IntDiv(p.Attack, ToLong(guard)), 3);
    const Long count = ToLong(g.Clamp(n, 9, 2));
    for (Long s = 0; s <= count; ++s) {
        const double r1 = g.NextRandom();
        const double r2 = g.NextRandom();
        const double r3 = g.NextRandom();
        g.SpawnShot({.side = SidePlayer,
                     .centreX = p.X + p.Width / 2.0,
                     .centreY = p.Y + p.Height,
                     .behaviour = kShotSpore,
                     .blockHalf = 1.1f,
                     .size = 8,
                     .heading = IntFloor(160 * r1) + 10,
                     .damage = 4 * u.lvl + 5,
                     .speed = ToSingle(r2 + 0.2),
                     .life = FloorToLong(30 * r3) + 30,
                     .hitHalf = 3,
                     .kind = 1});
    }
    g.UpdatePlayerShotRange();
    g.PlaySound("housi");
}

// A fifth of the hits are countered with both attacks together; the player
// then takes nothing.
void Counter(const Use& u, bool& countered) {
    Form1& g = u.game;
    const double r = g.NextRandom();
    if (10 * r >= 2) return;
    const Creature& m = u.monster();
    const Creature& p = u.player();
    g.AppendLogLine("カウンター発動");
    Damage(u, (m.Status.Level[AttackMod] / 2.0 + 1) * m.Attack + (p.Status.Level[AttackMod] / 2.0 + 1) * p.Attack,
           kHitHurt);
    countered = true;
}

// Sends a third of the hit back, without lessening it.
void Reflect(const Use& u, bool& countered) {
    Form1& g = u.game;
    g.AppendLogLine("リフレクトコートが攻撃の一部をはね返す");
    if (countered) return;
    Damage(u, IntFloor(u.value) / 3, 0);
    g.PlaySound("ref");
}

// clang-format off
const ContactRow kRows[] = {
    {.code = kGlovesSparring, .afterStomp = GainExperience, .perHit = GainExperience},
    {.code = kGlovesCounter, .onHit = Counter},
    {.code = kGlovesPoison, .afterStomp = PoisonPerLevel, .perHit = PoisonOnce},
    {.code = kGlovesVampire, .afterStomp = Heal, .perHit = Heal},
    {.code = kClothesReflectCoat, .onHit = Reflect},
    {.code = kShoesTraining, .afterStomp = GainExperience},
    {.code = kShoesEightLegged, .stompDamage = EightHits, .glovesPerHit = true},
    {.code = kShoesDoubleEdged, .afterStomp = HurtWearer},
    {.code = kShoesHighHeels, .afterStomp = Daze},
    {.code = kShoesDrain, .afterStomp = Heal},
    {.code = kShoesOwnWay, .stompDamage = FixedStomp},
    {.code = kShoesImpact, .afterStomp = Loot},
    {.code = kShoesWinterSandals, .afterStomp = ColdShots},
    {.code = kShoesSpore, .afterStomp = SporeBurst},
    {.code = kShoesMightyLeg, .stompDamage = SpStomp},
};
// clang-format on

constexpr size_t kGloves = 0;
constexpr size_t kClothes = 1;
constexpr size_t kShoes = 2;

// The row of what the player wears in family's slot (nullptr when nothing
// with a contact effect is worn there); lvl receives its level.
const ContactRow* WornRow(const Creature& p, size_t family, Long& lvl) {
    const Long slot = p.EquippedSlot[family];
    if (slot < 0 || slot >= 100) return nullptr;
    const Long code = p.Items[static_cast<size_t>(slot)];
    if (IntDiv(code, 100) != static_cast<Long>(family) + 3) return nullptr;
    for (const ContactRow& row : kRows) {
        if (row.code == code) {
            lvl = p.ItemLevels[static_cast<size_t>(slot)];
            return &row;
        }
    }
    return nullptr;
}

void EightHits(const Use& u) {
    double d = IntFloor(u.value / 8);
    d = d < 0 ? u.lvl : d + u.lvl;
    Long landed = 0;
    for (Long n = 0; n < 8; ++n) {
        if (u.monster().Hp <= 0) break;
        Damage(u, d, 1);
        ++landed;
    }
    Long glovesLvl = 0;
    const ContactRow* gloves = WornRow(u.player(), kGloves, glovesLvl);
    if (gloves == nullptr || gloves->perHit == nullptr) return;
    const Use g{u.game, u.index, glovesLvl, u.value};
    for (Long n = 0; n < landed; ++n) gloves->perHit(g);
}

}  // namespace

void Form1::StompMonster(Long index, double s) {
    Creature& p = Player;
    AppendLogLine("プレイヤーの攻撃");
    Long shoesLvl = 0;
    const ContactRow* shoes = WornRow(p, kShoes, shoesLvl);
    const Use shoesUse{*this, index, shoesLvl, s};
    bool glovesDone = false;
    if (shoes != nullptr && shoes->stompDamage != nullptr) {
        shoes->stompDamage(shoesUse);
        glovesDone = shoes->glovesPerHit;
    } else {
        double damage = IntFloor(s);
        DamageMonster(index, damage, kStompStun);
    }
    // The combo rises after the damage, so a kill is rewarded with the
    // combo as it stood before this stomp.
    if (p.StompCombo < 10) p.StompCombo += 1;
    Monsters.at(static_cast<size_t>(index)).Charge = 0;  // a stomp breaks the wind-up
    Long glovesLvl = 0;
    const ContactRow* gloves = WornRow(p, kGloves, glovesLvl);
    if (!glovesDone && gloves != nullptr && gloves->afterStomp != nullptr) {
        gloves->afterStomp({*this, index, glovesLvl, s});
    }
    if (shoes != nullptr && shoes->afterStomp != nullptr) shoes->afterStomp(shoesUse);
    if (p.Exp >= 1000) LevelUpPlayer(IntDiv(p.Exp, 1000));
}

void Form1::MonsterHitsPlayer(Long index, double g) {
    const Creature& m = Monsters.at(static_cast<size_t>(index));
    AppendLogLine(SpeciesTable.at(static_cast<size_t>(m.SpeciesId)).Name + "の攻撃");
    bool countered = false;
    for (const size_t family : {kGloves, kClothes}) {
        Long lvl = 0;
        const ContactRow* row = WornRow(Player, family, lvl);
        if (row != nullptr && row->onHit != nullptr) row->onHit({*this, index, lvl, g}, countered);
    }
    if (!countered) {
        double damage = IntFloor(g);
        DamagePlayer(damage, kHitHurt);
    }
}

}  // namespace vemi
