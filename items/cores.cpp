// Cores: used at full health a core goes to the core list and makes its
// species playable, otherwise it heals; thrown, it transforms the monster
// it hits by the rule table, or makes the monster drop its own core.
#include "data/item_codes.h"
#include "shell/form1.h"

namespace vemi {
namespace {

constexpr Long kAnyCore = -1;
constexpr Long kSpeciesMushroom = 1;
constexpr Long kSpeciesSpider = 13;
constexpr Long kSpeciesYoungSpider = 14;

// A monster of species hit by core (or any core) becomes species becomes.
struct CoreRule {
    Long species;
    Long core;
    Long becomes;
};

// Tested in order; the mushroom's own core and the spider have rules of
// their own before these.
constexpr CoreRule kCoreRules[] = {
    {1, 603, 4},   {2, 612, 15},  {2, 616, 21},  {3, 602, 16},  {3, 608, 18},       {3, 657, 49},  {4, 608, 19},
    {8, 618, 19},  {9, 603, 56},  {12, 607, 22}, {12, 626, 35}, {14, kAnyCore, 13}, {17, 626, 33}, {18, 636, 48},
    {21, 611, 38}, {22, 606, 36}, {23, 648, 50}, {24, 648, 51}, {26, 622, 27},      {28, 601, 30}, {28, 628, 30},
    {29, 638, 45}, {30, 630, 32}, {37, 637, 10}, {38, 618, 43}, {38, 619, 43},      {40, 643, 58}, {40, 649, 64},
    {40, 657, 64}, {42, 611, 41}, {56, 606, 57},
};

void Transform(Form1& g, Long species, Long monster) { g.TransformMonster(species, monster); }

// The mushroom hit by its own core turns at random: 45 : 25 : 26 : 4.
Long MushroomCoreSpecies(Form1& g) {
    const double r = g.NextRandom();
    const Long k = FloorToLong(r * 100);
    if (k < 45) return 6;
    if (k < 70) return 7;
    if (k < 96) return 8;
    return 11;
}

// One to four young spiders come out at the spider's cell, dropping nothing.
void SpawnYoungSpiders(Form1& g, Long monster) {
    const double r = g.NextRandom();
    const Long n = FloorToLong(r * 4) + 1;
    for (Long k = 0; k < n; ++k) {
        const Creature& m = g.Monsters.at(static_cast<size_t>(monster));
        const Long young = g.SpawnMonster(m.X / g.CellSize, m.Y / g.CellSize, kSpeciesYoungSpider, m.Level);
        // A full pool made no spider: there is no drop table to clear.
        if (young == Form1::kMonsterPoolFull) continue;
        g.Monsters.at(static_cast<size_t>(young)).Items.fill(0);
    }
}

}  // namespace

void Form1::UseCore(ItemUse& use) {
    if (use.mode != 0) {
        ApplyThrownCore(use.code, use.monster);
        return;
    }
    Creature& p = Player;
    if (p.Hp == p.HpMax) {
        StoreItem(use.code, 0);
    } else {
        HealPlayerByItem(IntFloor(p.HpMax / 5.0), 0);
    }
}

void Form1::ApplyThrownCore(Long& code, Long& monster) {
    Creature& m = Monsters.at(static_cast<size_t>(monster));
    const Long species = m.SpeciesId;
    if (species == kSpeciesMushroom && code == ItemCode::CoreBase + kSpeciesMushroom) {
        Transform(*this, MushroomCoreSpecies(*this), monster);
        return;
    }
    if (species == kSpeciesSpider) {
        SpawnYoungSpiders(*this, monster);
        return;
    }
    for (const CoreRule& rule : kCoreRules) {
        if (rule.species == species && (rule.core == kAnyCore || rule.core == code)) {
            Transform(*this, rule.becomes, monster);
            return;
        }
    }
    // No rule: the monster will drop its own core.
    m.Items.fill(ItemCode::CoreBase + species);
    m.ItemLevels.fill(m.Level);
}

}  // namespace vemi
