// The menus over the frozen play screen: pause, item list, item action and
// the choice of the item a switch acts on. Each handler runs once per turn;
// the main loop then draws the play screen with the menu's overlay.
#include <algorithm>
#include <initializer_list>

#include "data/item_codes.h"
#include "shell/form1.h"

namespace vemi {

namespace {

constexpr size_t kItemLevelBoost = 11;  // the bonus points that raise every item's level
constexpr Long kEquipmentFirst = 300;   // gloves, clothes and shoes are worn
constexpr Long kEquipmentLast = 599;

bool Pressed(const vemi::Pad& pad, PadButton b) {
    const size_t k = static_cast<size_t>(b);
    return pad.Buttons[k] == 1 && pad.PrevButtons[k] == 0;
}

// A cursor steps on an axis press and, once the axis has been held more
// than five frames, on every frame it is still held.
bool StepsDown(const vemi::Pad& pad) { return pad.Y == 1 && (pad.PrevY == 0 || pad.RepeatFrames > 5); }
bool StepsUp(const vemi::Pad& pad) { return pad.Y == -1 && (pad.PrevY == 0 || pad.RepeatFrames > 5); }

void StepMenuCursor(const vemi::Pad& pad, Long& cursor, bool& stepped) {
    if (StepsDown(pad)) {
        cursor = cursor >= 3 ? 0 : cursor + 1;
        stepped = true;
    }
    if (StepsUp(pad)) {
        cursor = cursor <= 0 ? 3 : cursor - 1;
        stepped = true;
    }
}

// The item cursor wraps within the carried items; an empty inventory sends
// it to 0 going down and to -1 going up.
void StepItemCursor(const vemi::Pad& pad, Long count, Long& cursor, bool& stepped) {
    if (StepsDown(pad)) {
        cursor += 1;
        if (cursor > count - 1) cursor = 0;
        stepped = true;
    }
    if (StepsUp(pad)) {
        cursor -= 1;
        if (cursor < 0) cursor = count - 1;
        stepped = true;
    }
}

bool InSlotRange(Long slot) { return slot >= 0 && slot < 100; }

// The four-entry menus: C and X each back out to the state back, each with
// its own cancel sound; the axis moves the menu cursor.
void BackOutOrStepMenu(Form1& g, Long back) {
    Creature& p = g.Player;
    const vemi::Pad& pad = p.Pad;
    for (const PadButton b : {PauseMenu, CancelJump}) {
        if (!Pressed(pad, b)) continue;
        g.GameState = back;
        g.PlaySound("cancel");
    }
    bool stepped = false;
    StepMenuCursor(pad, p.MenuCursor, stepped);
    if (stepped) g.PlaySound("select");
}

}  // namespace

std::string Form1::CarriedItemText(Long slot) const {
    if (!InSlotRange(slot)) return "";
    const size_t s = static_cast<size_t>(slot);
    const Creature& p = Player;
    if (p.ItemKnown[s] != 0) return p.ItemNames[s];
    const Long family = ItemFamilyOf(p.Items[s]);
    const std::string noun = family >= 0 && family < 10 ? FamilyNouns[static_cast<size_t>(family)] : "";
    return p.ItemNames[s] + noun;
}

bool Form1::IsWornSlot(Long slot) const {
    if (slot < 0) return false;
    for (Long worn : Player.EquippedSlot) {
        if (worn == slot) return true;
    }
    return false;
}

ItemOutcome Form1::UseItemFromMenu(Long code, Long& level) {
    if (ItemUseStandIn != nullptr) {
        ItemUseStandIn(*this, code, level);
        return ItemOutcome::UsedUp;
    }
    Long mode = 0;
    Long monster = 0;
    Long floorItem = 0;
    return UseItem(code, mode, monster, level, floorItem);
}

void Form1::ApplyTargetFromMenu(Long& code, Long& slot, Long& level) {
    if (TargetedItemStandIn != nullptr) {
        TargetedItemStandIn(*this, code, slot, level);
        return;
    }
    ApplyTargetedItem(code, slot, level);
}

void Form1::ResetHomePosition() {
    Home.Screen = 0;
    Home.ListSide.fill(0);
    Home.Cursor.fill(0);
}

void Form1::RunPauseMenu() {
    Creature& p = Player;
    const vemi::Pad& pad = p.Pad;
    BackOutOrStepMenu(*this, Play);

    if (Pressed(pad, DecideAttack)) {
        switch (p.MenuCursor) {
            case 0:
                if (p.ItemCooldown != 0) {
                    PlaySound("cancel");
                    break;
                }
                GameState = ItemList;
                p.ItemCursor = 0;
                p.MenuCursor = 0;
                PlaySound("decide");
                break;
            case 1: {
                PlaySound("decide");
                RecountBonusPoints();
                Long itemEntry = 0;
                ShowEncyclopedia(0, itemEntry);
                break;
            }
            case 2: GiveUpFromPauseMenu(); break;
            case 3:
                GameState = Play;
                PlaySound("cancel");
                break;
            default: break;
        }
    }
    if (p.Hp <= 0) GameState = Play;
}

void Form1::GiveUpFromPauseMenu() {
    Creature& p = Player;
    PlaySound("caution");
    Long cursor = 1;
    const Long answer = ShowChoiceDialog(250, 200, 210, 80, 2, "本当にギブアップしますか？", "はい", "いいえ", "", "",
                                         "", 1, cursor);
    if (answer != 0) return;
    for (Long k = 0; k <= 2; ++k) {
        ClearEquipEffect(k);
        p.EquippedSlot[static_cast<size_t>(k)] = -1;
    }
    RecomputePlayerStats(0, 0);
    if (p.ItemCount > 0) {
        // Giving up is the escape switch used at level 0: one item goes home.
        p.UsingItemCode = ItemCode::EscapeSwitch;
        p.ItemCooldown = 0;
        GameState = ItemList;
        p.UsingItemLevel = InSlotRange(p.ItemCursor) ? p.ItemLevels[static_cast<size_t>(p.ItemCursor)] : 0;
        Long level = 0;
        UseItemFromMenu(ItemCode::EscapeSwitch, level);
    } else {
        // Nothing to take home: the run ends without a save.
        ResetHomePosition();
        GameState = GameStateId::Home;
    }
}

void Form1::RunItemList() {
    Creature& p = Player;
    const vemi::Pad& pad = p.Pad;
    if (Pressed(pad, PauseMenu)) {
        GameState = Play;
        PlaySound("cancel");
    }
    if (Pressed(pad, CancelJump)) {
        GameState = Pause;
        p.ItemCursor = 0;
        p.MenuCursor = 0;
        PlaySound("cancel");
    }
    bool stepped = false;
    StepItemCursor(pad, p.ItemCount, p.ItemCursor, stepped);
    if (stepped) PlaySound("select");

    if (Pressed(pad, DecideAttack) && p.ItemCooldown == 0) {
        if (p.ItemCount > 0) {
            GameState = ItemAction;
            p.MenuCursor = 0;
        }
        PlaySound("decide");
    }
    if (p.Hp <= 0) GameState = Play;
}

void Form1::RunItemAction() {
    Creature& p = Player;
    const vemi::Pad& pad = p.Pad;
    BackOutOrStepMenu(*this, ItemList);

    if (!Pressed(pad, DecideAttack)) return;
    const Long s = p.ItemCursor;
    // The cursor is -1 once the last item is gone: no slot is chosen then.
    const Long code = InSlotRange(s) ? p.Items[static_cast<size_t>(s)] : 0;
    const Long level = InSlotRange(s) ? p.ItemLevels[static_cast<size_t>(s)] : 0;
    switch (p.MenuCursor) {
        case 0:
            if (code >= kEquipmentFirst && code <= kEquipmentLast) {
                WearOrTakeOff(s, code, level);
            } else {
                UseCarriedItem(s, code, level);
            }
            break;
        case 1:
            PlaySound("decide");
            if (IsWornSlot(s)) break;  // worn items cannot be thrown
            p.ItemCooldown = 20;
            p.ThrowArmed = 1;
            GameState = Play;
            break;
        case 2:
            PlaySound("cancel");
            GameState = ItemList;
            break;
        case 3: DiscardCarriedItem(s, code); break;
        default: break;
    }
}

void Form1::WearOrTakeOff(Long s, Long code, Long level) {
    Creature& p = Player;
    PlaySound("decide");
    const size_t k = static_cast<size_t>(ItemFamilyOf(code) - 3);
    p.ItemCooldown = std::max<Long>(15, 85 - 8 * level);
    GameState = ItemList;
    if (p.EquippedSlot[k] == s) {
        p.EquippedSlot[k] = -1;
        RecomputePlayerStats(code, 1);
        AppendLogLine(CarriedItemText(s) + "を外した");
    } else {
        // Whatever was worn in that place comes off without a message.
        p.EquippedSlot[k] = s;
        RecomputePlayerStats(code, 0);
        AppendLogLine(CarriedItemText(s) + "を装備した");
    }
}

void Form1::UseCarriedItem(Long s, Long code, Long level) {
    Creature& p = Player;
    PlaySound("decide");
    p.ItemCooldown = std::max<Long>(15, 85 - 8 * level);
    GameState = ItemList;
    p.UsingItemCode = code;
    p.UsingItemLevel = level;
    const size_t useLine = LogBuffer.size();
    const std::string used = CarriedItemText(s) + "を使った";
    AppendLogLine(used);
    // The raised level is written back into the slot.
    Long scratchLevel = level;
    Long& slotLevel = InSlotRange(s) ? p.ItemLevels[static_cast<size_t>(s)] : scratchLevel;
    if (UseItemFromMenu(code, slotLevel) == ItemOutcome::Kept) {
        // Not used up (a suspend that could not be saved): the item stays
        // in its slot as it was, and the item list stays open. The log
        // keeps what the effect said happened, not that the item was used.
        slotLevel = level;
        RemoveLogLine(useLine, used);
        return;
    }
    RemoveInventorySlot(s);

    if (p.UsingItemCode == ItemCode::EscapeSwitch) {
        // The escape switch takes the worn items home as well.
        for (size_t k = 0; k <= 2; ++k) {
            const Long worn = p.EquippedSlot[k];
            if (worn < 0) continue;
            if (InSlotRange(worn)) {
                const size_t w = static_cast<size_t>(worn);
                StoreItem(p.Items[w], p.ItemLevels[w]);
            }
            RemoveInventorySlot(worn);
            p.EquippedSlot[k] = -1;
        }
    }
    if (p.ItemCount == 0) {
        // An item that has ended the run itself keeps the player going home.
        if (GameState != GameStateId::Home) GameState = ItemList;
        p.MenuCursor = 0;
        if (p.UsingItemCode == ItemCode::EscapeSwitch) {
            ResetHomePosition();
            GameState = GameStateId::Home;
            SaveProfile();
        }
    }
}

void Form1::DiscardCarriedItem(Long s, Long code) {
    if (IsWornSlot(s)) return;  // worn items cannot be discarded
    if (code == ItemCode::NextFloorSwitch) {
        PlaySound("caution");
        Long cursor = 1;
        const Long answer = ShowChoiceDialog(200, 200, 360, 75, 2, "本当に捨てますか？", "はい", "いいえ", "", "", "",
                                             1, cursor);
        if (answer != 0) return;
    }
    PlaySound("cancel");
    GameState = ItemList;
    RemoveInventorySlot(s);
}

void Form1::RunItemTarget() {
    Creature& p = Player;
    const vemi::Pad& pad = p.Pad;
    if (Pressed(pad, DecideAttack)) {
        if (p.ItemCount > 0) {
            GameState = ItemList;
            p.MenuCursor = 0;
            Long level = p.UsingItemLevel + Bonus.Points[kItemLevelBoost];
            ApplyTargetFromMenu(p.UsingItemCode, p.ItemCursor, level);
        }
        PlaySound("decide");
    }
    bool stepped = false;
    StepItemCursor(pad, p.ItemCount, p.ItemCursor, stepped);
    if (stepped) PlaySound("select");
}

}  // namespace vemi
