// Floor traps: hostile shots that never move. Each frame a trap pins its
// life, outlines itself on the floor surface with four tiny sight segments
// and springs when the player, unhurt and alive, steps on it. Its effect
// reaches the player, his inventory and equipment or the whole floor; a
// yellow popup names it and a sound plays. The inert trap has no row: it
// never springs.
#include <string>

#include "shell/form1.h"
#include "shots/behaviour_table.h"
#include "shots/shot_kinds.h"

namespace vemi {

namespace {

constexpr Long kNextFloorSwitch = 200;
constexpr Long kEscapeSwitchEx = 202;
constexpr Long kCoreBase = 600;
constexpr Long kPebblePill = 3;
constexpr Long kTimerMax = 4999;

// The three switches are never dropped or revived.
bool IsSwitch(Long code) { return code >= kNextFloorSwitch && code <= kEscapeSwitchEx; }

bool IsWorn(const Creature& c, Long slot) {
    for (const Long worn : c.EquippedSlot) {
        if (worn == slot) return true;
    }
    return false;
}

size_t Slot(Long i) { return static_cast<size_t>(i); }

// The trap's name over the player, rising and fading.
void ShowTrap(Form1& game, const char* text) {
    const Creature& p = game.Player;
    game.AddPopup(p.X, p.Y, static_cast<Long>(Rgb(255, 255, 0)), text, 0, -3, 0, -0.1, 30, 16, PopupFullWidth,
                  PopupNone);
}

void ShowAndSound(Form1& game, const char* text, const char* sound) {
    ShowTrap(game, text);
    game.PlaySound(sound);
}

// Level and timer of one ailment, each limited and rounded back.
void SetStatus(Creature& c, Form1& game, StatusSlot slot, double level, double levelHi, double levelLo, double timer) {
    c.Status.Level[slot] = ToLong(game.Clamp(level, levelHi, levelLo));
    c.Status.Timer[slot] = ToLong(game.Clamp(timer, kTimerMax, 0));
}

// --- The effects, run when the trap springs ---

// Throws the player away from the trap and bursts into clouds that hurt
// monsters (the player pool), not him.
void SpringMine(Form1& game, ShotContext& ctx) {
    Shot& s = ctx.shot;
    Creature& p = game.Player;
    const Long trapDamage = s.Damage;
    const double cx = s.X + s.Size / 2.0;
    const double cy = s.Y + s.Size / 2.0;
    double damage = trapDamage;
    game.DamagePlayer(damage, 20);
    const double away = game.AngleTo(cx, cy, p.X + p.Width / 2.0, p.Y + p.Height / 2.0);
    p.VX = p.VX / 2 - 16 * game.CosDeg(away);
    p.VY = p.VY / 2 - 16 * game.SinDeg(away);
    game.ClampVelocity12(p);
    p.MoveState = Falling;
    s.State = ShotFree;
    // The player's own blast: halving the level is exact, so each cloud's
    // damage is Int(trapDamage x draw / 2) + 3.
    game.SpawnExplosionClouds(21, cx, cy, trapDamage / 2.0);
    game.UpdatePlayerShotRange();
    game.UpdateHostileShotRange();
    ShowAndSound(game, "罠：地雷！", "bomb");
}

// Up to n + 1 tries at a random slot; switches and worn items are passed
// over, but the try counts. A dropped item flies off around the gaze; with
// no room on the floor it is lost.
void SpringItemDrop(Form1& game, ShotContext& ctx) {
    Creature& p = game.Player;
    p.HurtTimer = 50;
    const double rn = game.NextRandom();
    const Long n = ToLong(10 * rn + 5);
    for (Long k = 0; k <= n; ++k) {
        if (p.ItemCount <= 0) break;
        const double r = game.NextRandom();
        const Long s = FloorToLong((p.ItemCount - 1) * r);
        const Long code = p.Items[Slot(s)];
        if (IsSwitch(code) || IsWorn(p, s)) continue;
        const double r1 = game.NextRandom();
        const double r2 = game.NextRandom();
        const double r3 = game.NextRandom();
        const double r4 = game.NextRandom();
        // Each axis gets its own deviation of up to 20 degrees.
        const Long t3 = Mod(ToLong(p.GazeAngle * 10 + 400 * r3 - 200 + 3600), 3600);
        const Long t4 = Mod(ToLong(p.GazeAngle * 10 + 400 * r4 - 200 + 3600), 3600);
        game.SpawnFloorItem(p.EyeX - 13 + 11 * r1, p.EyeY - 13 + 11 * r2, code, p.ItemLevels[Slot(s)],
                            ToSingle(16 * game.CosTable[Slot(t3)]), ToSingle(16 * game.SinTable[Slot(t4)]), ItemFlying,
                            p.ItemKnown[Slot(s)], p.ItemNames[Slot(s)]);
        game.RemoveInventorySlot(s);
        game.UpdateFloorItemRange();
    }
    ctx.shot.State = ShotFree;
    game.UpdateHostileShotRange();
    ShowAndSound(game, "罠：アイテムドロップ！", "caution");
}

// The generator clears both pools, this trap included, and places the next
// floor's traps as new shots; the walk goes on over its old range.
void SpringNextFloor(Form1& game, ShotContext&) {
    game.GenerateNextFloor();
    game.PlacePlayerAtFloorStart();
    game.UpdateSegmentRange();
    ShowTrap(game, "罠：次階層スイッチ！");
    game.UpdateSegmentVisibility();
    game.PlaySound("happen");
}

// Every carried item, worn ones too, shows an adjective until identified.
void SpringForget(Form1& game, ShotContext& ctx) {
    Creature& p = game.Player;
    p.HurtTimer = 20;
    double choices = game.FloorNo + 1;
    game.Clamp(choices, 99, 30);
    for (Long k = 0; k <= p.ItemCount - 1; ++k) {
        const double r = game.NextRandom();
        p.ItemKnown[Slot(k)] = 0;
        p.ItemNames[Slot(k)] = game.UnidentifiedAdjectives[Slot(FloorToLong(choices * r))];
    }
    ctx.shot.State = ShotFree;
    game.UpdateHostileShotRange();
    ShowAndSound(game, "罠：ど忘れ！", "caution");
}

// The floor becomes one room inside a wall ring four cells in, and every
// trap of the floor goes. Not on a special floor.
void SpringBigRoom(Form1& game, ShotContext&) {
    if (game.SpecialFloor != -1) return;
    game.TurnFloorIntoBigRoom();
    ShowAndSound(game, "罠：大部屋化！", "happen");
}

// A carried core comes back to life as its monster, at the player's level,
// dropping only that core. Without a core the trap waits; so it does when
// the monster pool is full, keeping the core.
void SpringCoreRevival(Form1& game, ShotContext& ctx) {
    Creature& p = game.Player;
    for (Long k = 0; k <= 20; ++k) {
        if (p.ItemCount <= 0) return;
        const double r = game.NextRandom();
        const Long s = FloorToLong((p.ItemCount - 1) * r);
        const Long code = p.Items[Slot(s)];
        if (IsSwitch(code) || IsWorn(p, s) || code < kCoreBase) continue;
        const Long cell = game.CellSize;
        const Long m = game.SpawnMonster(IntDiv(ToLong(p.X), cell), IntDiv(ToLong(p.Y), cell), code - kCoreBase,
                                         p.Level);
        if (m == Form1::kMonsterPoolFull) return;
        p.HurtTimer = 50;
        Creature& revived = game.Monsters.at(Slot(m));
        revived.Items.fill(code);
        revived.ItemLevels.fill(0);
        game.RemoveInventorySlot(s);
        game.UpdateMonsterRange();
        game.UpdateHostileShotRange();
        ShowAndSound(game, "罠：核再生！", "ref");
        ctx.shot.State = ShotFree;
        return;
    }
}

// Everything worn comes off and stays in the inventory. With nothing worn
// the trap waits.
void SpringUnequip(Form1& game, ShotContext& ctx) {
    Creature& p = game.Player;
    if (p.EquippedSlot[0] + p.EquippedSlot[1] + p.EquippedSlot[2] == -3) return;
    ctx.shot.State = ShotFree;
    p.HurtTimer = 20;
    for (Long k = 0; k <= 2; ++k) {
        game.ClearEquipEffect(k);
        p.EquippedSlot[Slot(k)] = -1;
    }
    game.RecomputePlayerStats(0, 0);
    ShowAndSound(game, "罠：無防備！", "caution");
}

// Fills every free inventory slot with identified pebble pills.
void SpringPebbleFill(Form1& game, ShotContext& ctx) {
    Creature& p = game.Player;
    ctx.shot.State = ShotFree;
    const Long capacity = p.ItemCapacity;
    for (Long k = 0; k <= capacity; ++k) {
        if (!(p.ItemCapacity > p.ItemCount)) break;
        Long level = 0;
        game.AddInventoryItem(kPebblePill, level, game.ItemTexts[Slot(kPebblePill)].Name, 1);
    }
    p.HurtTimer = 20;
    ShowAndSound(game, "罠：小石詰め！", "caution");
}

// The trap's value is the frames items stay locked.
void SpringItemSeal(Form1& game, ShotContext& ctx) {
    Creature& p = game.Player;
    ctx.shot.State = ShotFree;
    p.HurtTimer = 20;
    double frames = ctx.shot.Damage;
    p.ItemCooldown = ToLong(game.Clamp(frames, kTimerMax, 0));
    ShowAndSound(game, "罠：アイテム封じ！", "caution");
}

void SpringPoisonNeedle(Form1& game, ShotContext& ctx) {
    Creature& p = game.Player;
    double damage = ctx.shot.Damage;
    game.DamagePlayer(damage, 20);
    ctx.shot.State = ShotFree;
    SetStatus(p, game, Poison, p.Status.Level[Poison] + 3.0, 9, 0, p.Status.Timer[Poison] + 800.0);
    ShowAndSound(game, "罠：毒針！", "caution");
}

void SpringNumbPowder(Form1& game, ShotContext& ctx) {
    Creature& p = game.Player;
    p.HurtTimer = 30;
    ctx.shot.State = ShotFree;
    SetStatus(p, game, Paralysis, p.Status.Level[Paralysis] + 1.0, 9, 0, p.Status.Timer[Paralysis] + 1500.0);
    ShowAndSound(game, "罠：しびれ粉！", "caution");
}

// The stat-lowering traps: the level drops by the step, the timer is set,
// not added to.
struct Lowering {
    StatusSlot slot;
    Long step;
    Long timer;
    const char* text;
};

template <const Lowering& rule>
void SpringLowering(Form1& game, ShotContext& ctx) {
    Creature& p = game.Player;
    p.HurtTimer = 20;
    ctx.shot.State = ShotFree;
    SetStatus(p, game, rule.slot, static_cast<double>(p.Status.Level[rule.slot]) - rule.step, 9, -9, rule.timer);
    ShowAndSound(game, rule.text, "caution");
}

constexpr Lowering kAttackDown{AttackMod, 1, 1500, "罠：攻撃低下！"};
constexpr Lowering kGuardDown{GuardMod, 1, 1500, "罠：防御低下！"};
constexpr Lowering kSpeedDown{SpeedMod, 1, 1000, "罠：速度低下！"};
constexpr Lowering kJumpDown{JumpMod, 2, 500, "罠：ジャンプ力低下！"};
constexpr Lowering kBlind{SightMod, 3, 1500, "罠：目潰し！"};

void SpringHallucinationGas(Form1& game, ShotContext& ctx) {
    Creature& p = game.Player;
    p.HurtTimer = 20;
    ctx.shot.State = ShotFree;
    SetStatus(p, game, Hallucination, p.Status.Level[Hallucination] + 3.0, 9, -9,
              p.Status.Timer[Hallucination] + 1500.0);
    ShowAndSound(game, "罠：幻覚剤ガス！", "caution");
}

// --- Upkeep and trigger, the same for every trap ---

using TrapEffect = void (*)(Form1& game, ShotContext& ctx);

template <TrapEffect spring>
void StepTrap(Form1& game, ShotContext& ctx) {
    Shot& s = ctx.shot;
    // The walk's life rule never frees a trap.
    s.Life = 2;
    // An 8 x 3 box just below the hit box, on the floor surface, on screen
    // or not.
    game.AddSegment(s.X, s.Y + 8, s.X + 8, s.Y + 8, 2);
    game.AddSegment(s.X, s.Y + 11, s.X + 8, s.Y + 11, 2);
    game.AddSegment(s.X, s.Y + 8, s.X, s.Y + 11, 2);
    game.AddSegment(s.X + 8, s.Y + 8, s.X + 8, s.Y + 11, 2);
    const Creature& p = game.Player;
    // A hurt player is safe from every trap until his timer has run down.
    if (!(game.ShotHitSquare(s, p) && p.HurtTimer == 0 && p.Hp >= 1)) return;
    spring(game, ctx);
}

constexpr ShotBehaviourRow kRows[] = {
    {kTrapMine, nullptr, StepTrap<SpringMine>},
    {kTrapItemDrop, nullptr, StepTrap<SpringItemDrop>},
    {kTrapNextFloor, nullptr, StepTrap<SpringNextFloor>},
    {kTrapForget, nullptr, StepTrap<SpringForget>},
    {kTrapBigRoom, nullptr, StepTrap<SpringBigRoom>},
    {kTrapCoreRevival, nullptr, StepTrap<SpringCoreRevival>},
    {kTrapUnequip, nullptr, StepTrap<SpringUnequip>},
    {kTrapPebbleFill, nullptr, StepTrap<SpringPebbleFill>},
    {kTrapItemSeal, nullptr, StepTrap<SpringItemSeal>},
    {kTrapPoisonNeedle, nullptr, StepTrap<SpringPoisonNeedle>},
    {kTrapNumbPowder, nullptr, StepTrap<SpringNumbPowder>},
    {kTrapAttackDown, nullptr, StepTrap<SpringLowering<kAttackDown>>},
    {kTrapGuardDown, nullptr, StepTrap<SpringLowering<kGuardDown>>},
    {kTrapSpeedDown, nullptr, StepTrap<SpringLowering<kSpeedDown>>},
    {kTrapJumpDown, nullptr, StepTrap<SpringLowering<kJumpDown>>},
    {kTrapBlind, nullptr, StepTrap<SpringLowering<kBlind>>},
    {kTrapHallucinationGas, nullptr, StepTrap<SpringHallucinationGas>},
};

}  // namespace

std::span<const ShotBehaviourRow> TrapRows() { return kRows; }

void Form1::TurnFloorIntoBigRoom() {
    const Long w = MapWidth[0];
    const Long h = MapHeight[0];
    // SetMapCell writes its limited coordinates back: copies, not the loop
    // variables.
    auto set = [this](Long x, Long y, Long value) { SetMapCell(0, x, y, value); };
    for (Long x = 5; x <= w - 5; ++x) {
        for (Long y = 5; y <= h - 5; ++y) set(x, y, MapTile::Open);
    }
    for (Long x = 4; x <= w - 4; ++x) {
        set(x, 4, MapTile::Wall);
        set(x, h - 4, MapTile::Wall);
        EdgeGrid.Set(x, 4, 1);
        EdgeGrid.Set(x, h - 4, 1);
    }
    for (Long y = 4; y <= h - 4; ++y) {
        set(4, y, MapTile::Wall);
        set(w - 4, y, MapTile::Wall);
        EdgeGrid.Set(4, y, 1);
        EdgeGrid.Set(w - 4, y, 1);
    }
    const Long first = HostileShotFirst < 0 ? 0 : HostileShotFirst;
    for (Long i = first; i <= HostileShotLast && i < kShotPoolSize; ++i) {
        Shot& s = HostileShots[static_cast<size_t>(i)];
        if (s.Behaviour >= kTrapFirst) s.State = ShotFree;
    }
    BuildWallSegments();
    UpdateSegmentRange();
    // The minimap is painted over, not cleared: open cells white, walls that
    // face an open cell in the wall colour, other cells as they were. The
    // picture is W x H pixels: the floor's last column and row fall outside
    // it and are not drawn.
    auto put = [this](Long x, Long y, uint32_t colour) {
        if (MapPicture.Contains(x, y)) MapPicture.At(x, y) = colour;
    };
    auto clampX = [w](Long x) { return x < 0 ? 0 : (x > w ? w : x); };
    auto clampY = [h](Long y) { return y < 0 ? 0 : (y > h ? h : y); };
    auto open = [this](Long x, Long y) { return Map.Get(0, x, y) == MapTile::Open; };
    for (Long x = 0; x <= w; ++x) {
        for (Long y = 0; y <= h; ++y) {
            const Long cell = Map.Get(0, x, y);
            if (cell == MapTile::Open) {
                put(x, y, Rgb(255, 255, 255));
            } else if (cell == MapTile::Wall) {
                const bool facesOpen = open(clampX(x - 1), y) || open(clampX(x + 1), y) || open(x, clampY(y - 1)) ||
                                       open(x, clampY(y + 1));
                if (facesOpen) put(x, y, Rgb(155, 105, 105));
            }
        }
    }
    // From the item menu no play frame follows before the menu's frames draw
    // the new walls. The rebuild has freed every one-frame segment, so this
    // pass ages nothing.
    UpdateSegmentVisibility();
}

}  // namespace vemi
