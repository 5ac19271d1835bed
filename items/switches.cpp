// Switches: they act on the run as a whole. They lead to the next floor
// (or suspend the run), end the run, change every monster and the player at
// once, open the floor into one big room, or, used, let the player pick the
// inventory item they act on.
#include <array>
#include <cmath>

#include "data/item_codes.h"
#include "shell/form1.h"
#include "shots/shot_kinds.h"

namespace vemi {
namespace {

constexpr Long kTimerMax = 4999;
constexpr Long kNoMonster = -1;

Creature& Monster(Form1& g, Long m) { return g.Monsters.at(static_cast<size_t>(m)); }

// Calls f on every live monster of the range, in slot order.
template <typename F>
void ForLiveMonsters(Form1& g, F f) {
    const Long first = g.MonsterFirst < 0 ? 0 : g.MonsterFirst;
    const Long last = g.MonsterLast;
    for (Long i = first; i <= last && i < static_cast<Long>(g.Monsters.size()); ++i) {
        if (g.Monsters[static_cast<size_t>(i)].Alive == 1) f(i);
    }
}

// Level + d within -9..9, the timer + 100 lv + 300 within 0..4999; a
// modifier that lands on 0 runs for no time.
void RaiseModifier(Form1& g, StatusBlock& s, StatusSlot k, Long d, Long lv) {
    double level = static_cast<double>(s.Level[k]) + d;
    s.Level[k] = ToLong(g.Clamp(level, 9, -9));
    double timer = s.Timer[k] + 100.0 * lv + 300;
    s.Timer[k] = ToLong(g.Clamp(timer, kTimerMax, 0));
    if (s.Level[k] == 0) s.Timer[k] = 0;
}

// Every live monster, then the player: attack by a, then everyone's guard by d.
void ShiftEveryone(Form1& g, Long lv, Long attack, Long guard) {
    ForLiveMonsters(g, [&](Long i) { RaiseModifier(g, Monster(g, i).Status, AttackMod, attack, lv); });
    RaiseModifier(g, g.Player.Status, AttackMod, attack, lv);
    ForLiveMonsters(g, [&](Long i) { RaiseModifier(g, Monster(g, i).Status, GuardMod, guard, lv); });
    RaiseModifier(g, g.Player.Status, GuardMod, guard, lv);
}

void Target(Form1& g) { g.GameState = GameStateId::ItemTarget; }

// A dead player's run is ended by the death notice alone.
bool Dead(const Form1& g) { return g.Player.Hp <= 0; }

using Use = Form1::ItemUse;

// --- Used ---

void NextFloor(Form1& g, Use& u) { u.outcome = g.NextFloorOrSuspend(u.mode); }

// The player picks one more item to take home; the menu stores the worn ones.
void EscapeUsed(Form1& g, Use&) {
    Target(g);
    g.SaveProfile();
}

// Everything carried but the switch itself goes home, worn items too.
void EscapeExUsed(Form1& g, Use&) {
    Creature& p = g.Player;
    const Long count = p.ItemCount > 100 ? 100 : p.ItemCount;
    for (Long i = 0; i < count; ++i) {
        if (i == p.ItemCursor) continue;
        const size_t u = static_cast<size_t>(i);
        g.StoreItem(p.Items[u], p.ItemLevels[u]);
    }
    g.EndRunAtHome();
}

// Every slot of the range, live or not.
void CancelUsed(Form1& g, Use&) {
    const Long first = g.MonsterFirst < 0 ? 0 : g.MonsterFirst;
    for (Long i = first; i <= g.MonsterLast && i < static_cast<Long>(g.Monsters.size()); ++i) {
        Creature& m = Monster(g, i);
        m.Sp = 0;
        m.Charge = 0;
    }
}

void FirstAid(Form1& g, Use&) {
    ForLiveMonsters(g, [&](Long i) {
        double amount = Monster(g, i).HpMax;
        g.HealMonster(i, amount, 0);
    });
    g.HealPlayerByItem(g.Player.HpMax, 0);
}

void DefencelessUsed(Form1& g, Use&) {
    for (Long k = 0; k <= 2; ++k) {
        g.ClearEquipEffect(k);
        g.Player.EquippedSlot[static_cast<size_t>(k)] = -1;
    }
    g.RecomputePlayerStats(0, 0);
}

void War(Form1& g, Use& u) { ShiftEveryone(g, u.level, 2, -2); }
void Frenzy(Form1& g, Use& u) { ShiftEveryone(g, u.level, 5, -5); }
void Peace(Form1& g, Use& u) { ShiftEveryone(g, u.level, -3, 3); }

void AppraisalUsed(Form1& g, Use&) {
    Creature& p = g.Player;
    const Long count = p.ItemCount > 100 ? 100 : p.ItemCount;
    for (Long i = 0; i < count; ++i) {
        const size_t u = static_cast<size_t>(i);
        const Long code = p.Items[u];
        p.ItemKnown[u] = 1;
        if (code >= 0 && code < 1000) p.ItemNames[u] = g.ItemTexts[static_cast<size_t>(code)].Name;
        if (code < ItemCode::CoreBase) g.RegisterEncyclopedia(0, code, 0);
    }
}

// Attack, guard, speed, jump and sight at the top for 100 frames.
void Overdrive(StatusBlock& s) {
    for (const StatusSlot k : {AttackMod, GuardMod, SpeedMod, JumpMod, SightMod}) {
        s.Level[k] = 9;
        s.Timer[k] = 100;
    }
}
void FullThrottle(Form1& g, Use&) {
    ForLiveMonsters(g, [&](Long i) {
        Creature& m = Monster(g, i);
        double amount = m.HpMax;
        g.HealMonster(i, amount, 0);
        Overdrive(m.Status);
    });
    g.HealPlayerByItem(g.Player.HpMax, 0);
    Overdrive(g.Player.Status);
}

void BigRoom(Form1& g, Use&) { g.MakeBigRoom(); }

void ShareDamageUsed(Form1& g, Use&) {
    const Creature& p = g.Player;
    if (p.Hp >= p.HpMax) return;
    ForLiveMonsters(g, [&](Long i) {
        double damage = static_cast<double>(p.HpMax) - p.Hp;
        g.DamageMonster(i, damage, 0);
    });
}

void ComboUsed(Form1& g, Use&) { g.Player.StompCombo = 10; }

void ChooseTarget(Form1& g, Use&) { Target(g); }

// --- Thrown at monster u.monster ---

// The run ends and everything carried is lost. After a death the notice
// ends it, and the switch, having done nothing, lies where it hit.
void EscapeThrown(Form1& g, Use& u) {
    if (Dead(g)) {
        u.outcome = ItemOutcome::Kept;
        return;
    }
    g.EndRunAtHome();
}

// Only the monster's core goes home; after a death the notice ends the run.
void EscapeExThrown(Form1& g, Use& u) {
    const Creature& m = Monster(g, u.monster);
    g.StoreItem(ItemCode::CoreBase + m.SpeciesId, m.Level);
    if (!Dead(g)) g.EndRunAtHome();
}

// Its SP never grows back.
void CancelThrown(Form1& g, Use& u) {
    Creature& m = Monster(g, u.monster);
    m.Sp = 0;
    m.SpMax = 0;
    m.Charge = 0;
}

void DefencelessThrown(Form1& g, Use& u) {
    ForLiveMonsters(g, [&](Long i) {
        Creature& m = Monster(g, i);
        m.ThinkCounter = -(10 * u.level + 50);
        m.Pad.X = 0;
    });
}

void AppraisalThrown(Form1& g, Use&) {
    const Long first = g.FloorItemFirst < 0 ? 0 : g.FloorItemFirst;
    for (Long i = first; i <= g.FloorItemLast && i < kFloorItemPoolSize; ++i) {
        FloorItem& f = g.FloorItems[static_cast<size_t>(i)];
        f.Identified = 1;
        if (f.Code >= 0 && f.Code < 1000) f.Name = g.ItemTexts[static_cast<size_t>(f.Code)].Name;
    }
}

// The switch itself goes home, at the level it acted with.
void SendHomeThrown(Form1& g, Use& u) { g.StoreItem(ItemCode::SendHomeSwitch, u.level); }

void MushroomThrown(Form1& g, Use& u) {
    const Long pattern = Monster(g, u.monster).AiPattern;
    Long species = 1;
    Long monster = u.monster;
    const Long n = g.TransformMonster(species, monster);
    if (n != Form1::kMonsterPoolFull) Monster(g, n).AiPattern = pattern;
}

void DuplicateThrown(Form1& g, Use& u) {
    const Creature& m = Monster(g, u.monster);
    const Long cellX = IntDiv(ToLong(m.X), g.CellSize);
    const Long cellY = IntDiv(ToLong(m.Y), g.CellSize);
    g.SpawnMonster(cellX, cellY, m.SpeciesId, m.Level);
    g.UpdateMonsterRange();
}

// Player and monster meet at the mean of their hit points, each through
// the usual heal and damage rules.
void AverageThrown(Form1& g, Use& u) {
    Creature& p = g.Player;
    Creature& m = Monster(g, u.monster);
    const Long a = ToLong((static_cast<double>(m.Hp) + p.Hp) / 2);
    if (p.Hp < a) {
        g.HealPlayerByItem(static_cast<double>(a) - p.Hp, 0);
    } else if (p.Hp > a) {
        double damage = static_cast<double>(p.Hp) - a;
        g.DamagePlayer(damage, 0);
    }
    if (m.Hp < a) {
        double amount = static_cast<double>(a) - m.Hp;
        g.HealMonster(u.monster, amount, 0);
    } else if (m.Hp > a) {
        double damage = static_cast<double>(m.Hp) - a;
        g.DamageMonster(u.monster, damage, 0);
    }
}

void OfferingThrown(Form1& g, Use& u) {
    Creature& m = Monster(g, u.monster);
    const double r = g.NextRandom();
    const Long k = FloorToLong(r * 100);
    const double gain = IntFloor((m.ItemLevels.at(static_cast<size_t>(k)) + 1.0) * m.OfferingCap / 10);
    m.OfferingBonus = ToSingle(static_cast<double>(m.OfferingBonus) + gain);
    if (m.OfferingBonus > static_cast<Single>(m.OfferingCap)) m.OfferingBonus = static_cast<Single>(m.OfferingCap);
}

void ShareDamageThrown(Form1& g, Use& u) {
    const Creature& m = Monster(g, u.monster);
    if (m.Hp >= m.HpMax) return;
    ForLiveMonsters(g, [&](Long i) {
        if (i == u.monster) return;
        double damage = static_cast<double>(m.HpMax) - m.Hp;
        g.DamageMonster(i, damage, 0);
    });
}

// The switch bounces on to the nearest other unhurt monster, or back to
// the player when there is none, and strikes the monster it hit.
void ComboThrown(Form1& g, Use& u) {
    const Creature& m = Monster(g, u.monster);
    const Form1::ThrownItem item = g.ThrownItemAt(u.floorItem);
    Long target = kNoMonster;
    double best = 1000;
    const Long first = g.MonsterFirst < 0 ? 0 : g.MonsterFirst;
    for (Long i = first; i <= g.MonsterLast && i < static_cast<Long>(g.Monsters.size()); ++i) {
        const Creature& c = Monster(g, i);
        if (i == u.monster || c.Alive != 1 || c.HurtTimer != 0) continue;
        const double d = std::fabs(item.y - c.Y) + std::fabs(item.x - c.X);
        if (d < best) {
            target = i;
            best = RoundHalfEven(d);
        }
    }
    double vx = 2 * item.vx;
    double vy = 2 * item.vy;
    g.Clamp(vx, 16, -16);
    g.Clamp(vy, 16, -16);
    const double x = m.X - m.SpriteOffsetX + m.SpriteSize / 2.0 - 8 - m.VX;
    const double y = m.Y - m.SpriteOffsetY + m.SpriteSize / 2.0 - 12 - m.VY;
    const Long slot = g.SpawnFloorItemSlot(x, y, ItemCode::ComboSwitch, u.level - g.ItemLevelBoostPoints(),
                                           ToSingle(vx), ToSingle(vy), ItemFlying, 1,
                                           g.ItemTexts[ItemCode::ComboSwitch].Name);
    // A full pool made no switch: nothing to steer, the slot passed in stays.
    if (slot >= 0) {
        u.floorItem = slot;
        FloorItem& f = g.FloorItems[static_cast<size_t>(slot)];
        if (best == 1000) {
            const double a = g.AngleTo(g.Player.X, g.Player.Y, f.X, f.Y);
            f.Vx = 5 * g.CosDeg(a);
            f.Vy = 5 * g.SinDeg(a);
            f.State = ItemAttracted;
        } else {
            const Creature& t = Monster(g, target);
            const double a = g.AngleTo(t.X, t.Y, f.X, f.Y);
            f.Vx = 15 * g.CosDeg(a);
            f.Vy = 15 * g.SinDeg(a);
        }
    }
    g.UpdateFloorItemRange();
    double damage = IntFloor(m.HpMax / 2.1 * (u.level / 25.0 + 1));
    g.DamageMonster(u.monster, damage, 10);
}

// Its drops become the level potions, four strengthening to one weakening.
void GambleLevelThrown(Form1& g, Use& u) {
    Creature& m = Monster(g, u.monster);
    for (size_t k = 0; k < 100; ++k) {
        m.Items[k] = k < 80 ? 10 : 11;
        m.ItemLevels[k] = 0;
    }
}

using SwitchEffect = void (*)(Form1&, Use&);

struct SwitchRow {
    Long code;
    SwitchEffect used;
    SwitchEffect thrown;
    const char* sound;  // nullptr: silent
};

// clang-format off
constexpr SwitchRow kSwitchRows[] = {
    {ItemCode::NextFloorSwitch,    &NextFloor,       &NextFloor,         nullptr},
    {ItemCode::EscapeSwitch,       &EscapeUsed,      &EscapeThrown,      nullptr},
    {ItemCode::EscapeSwitchEx,     &EscapeExUsed,    &EscapeExThrown,    nullptr},
    {ItemCode::CancelSwitch,       &CancelUsed,      &CancelThrown,      nullptr},
    {ItemCode::FirstAidSwitch,     &FirstAid,        &FirstAid,          nullptr},
    {ItemCode::DefencelessSwitch,  &DefencelessUsed, &DefencelessThrown, "caution"},
    {ItemCode::WarSwitch,          &War,             &War,               nullptr},
    {ItemCode::FrenzySwitch,       &Frenzy,          &Frenzy,            nullptr},
    {ItemCode::PeaceSwitch,        &Peace,           &Peace,             nullptr},
    {ItemCode::AppraisalSwitch,    &AppraisalUsed,   &AppraisalThrown,   nullptr},
    {ItemCode::SendHomeSwitch,     &ChooseTarget,    &SendHomeThrown,    nullptr},
    {ItemCode::MushroomSwitch,     &ChooseTarget,    &MushroomThrown,    nullptr},
    {ItemCode::DuplicateSwitch,    &ChooseTarget,    &DuplicateThrown,   nullptr},
    {ItemCode::AverageSwitch,      &ChooseTarget,    &AverageThrown,     nullptr},
    {ItemCode::OfferingSwitch,     &ChooseTarget,    &OfferingThrown,    nullptr},
    {ItemCode::FullThrottleSwitch, &FullThrottle,    &FullThrottle,      nullptr},
    {ItemCode::BigRoomSwitch,      &BigRoom,         &BigRoom,           nullptr},
    {ItemCode::ShareDamageSwitch,  &ShareDamageUsed, &ShareDamageThrown, nullptr},
    {ItemCode::ComboSwitch,        &ComboUsed,       &ComboThrown,       nullptr},
    {ItemCode::GambleLevelSwitch,  &ChooseTarget,    &GambleLevelThrown, nullptr},
};
// clang-format on

}  // namespace

void Form1::UseSwitch(ItemUse& use) {
    for (const SwitchRow& row : kSwitchRows) {
        if (row.code != use.code) continue;
        (use.mode == 0 ? row.used : row.thrown)(*this, use);
        if (row.sound != nullptr) PlaySound(row.sound);
        return;
    }
    UseItemDefault(use);
}

void Form1::EndRunAtHome() {
    Creature& p = Player;
    p.ItemCount = 0;
    const Long last = p.ItemCapacity < 99 ? p.ItemCapacity : 99;
    for (Long i = 0; i <= last; ++i) {
        p.Items[static_cast<size_t>(i)] = 0;
        p.ItemLevels[static_cast<size_t>(i)] = 0;
    }
    ResetHomePosition();
    GameState = GameStateId::Home;
    SaveProfile();
}

ItemOutcome Form1::NextFloorOrSuspend(Long mode) {
    if (Dead(*this)) return ItemOutcome::Kept;
    Long cursor = 1;
    const Long answer = ShowChoiceDialog(180, 200, 150, 80, 2, "中断しますか？", "はい", "いいえ", "", "", "", 1,
                                         cursor);
    if (answer == 1) {
        GenerateNextFloor();
        PlacePlayerAtFloorStart();
        UpdateSegmentRange();
        UpdateSegmentVisibility();
        return ItemOutcome::UsedUp;
    }
    // The saved run must not hold the switch that suspended it. A thrown
    // switch has left the inventory already: the cursor's slot then holds
    // another item, which stays.
    if (mode != 0) {
        if (SaveForResume()) Shutdown();
        return ItemOutcome::Kept;
    }
    Creature carried = Player;
    RemoveInventorySlot(Player.ItemCursor);
    if (SaveForResume()) Shutdown();
    // Not saved: the switch is back in its slot, every other item where it was.
    Player = std::move(carried);
    return ItemOutcome::Kept;
}

void Form1::MakeBigRoom() {
    if (SpecialFloor != -1) return;
    TurnFloorIntoBigRoom();
    PlaySound("happen");
}

}  // namespace vemi
