// The loadout: items moved between the storage and the inventory, worn
// equipment and its bonuses, and the sortie.
#include <algorithm>

#include "platform/core_raster.h"
#include "render/pictures.h"
#include "screens/home_text.h"
#include "shell/form1.h"

namespace vemi {

namespace {
using namespace home_colours;
// The item-icon picture control as a Long, the type DrawHomeIcon takes.
constexpr Long kIcons = static_cast<Long>(PictureControl::PicI);

// True only on the frame the button changes from up to down.
bool Pressed(const vemi::Pad& pad, int button) {
    return pad.Buttons[static_cast<size_t>(button)] == 1 && pad.PrevButtons[static_cast<size_t>(button)] == 0;
}

// Item codes index 1000-entry tables; anything else names nothing.
size_t TextIndex(Long code) { return static_cast<size_t>(code >= 0 && code < 1000 ? code : 0); }

}  // namespace

// Cursor[1] and ListSide[1] are the loadout's cursor and list: side 0 is the storage, side 1 the
// inventory.
void Form1::UpdateLoadout() {
    HomeState& h = Home;
    Creature& c = Player;
    Long& k = h.Cursor[1];
    Long& side = h.ListSide[1];
    // Slot ItemCount is read too (it holds 0); the arrays end at 99.
    const Long carried = std::clamp<Long>(c.ItemCount, 0, 99);
    // One cursor serves both lists, and a cancel to the bonus screen keeps
    // it: bring it inside the active list before anything reads it, or a
    // decide would take a phantom item and lose the last stored one.
    if (side != 1) side = 0;
    {
        const Long n = side == 1 ? c.ItemCount : h.StorageCount;
        k = std::clamp<Long>(k, 0, std::max<Long>(n - 1, 0));
    }

    // Drawing.
    FillBox(PicZ, 50, 50, 590, 430, kGrey);
    DrawBox(PicZ, 50, 50, 590, 430, kLight);
    DrawLine(PicZ, 320, 50, 320, 368, kLight);
    DrawLine(PicZ, 50, 368, 590, 368, kLight);
    // Marks where the carried rows end, 15 pixels per slot. A capacity of 10 puts the line at y
    // 206.
    const double capacityY = 56 + 15.0 * c.ItemCapacity;
    DrawLine(PicZ, 50, capacityY, 320, capacityY, kLight);
    DrawWideTextOnScreen(490, 10, "メニューボタンで出撃", 8, kWhite);
    // Warns at 901 or more stored entries, and more strongly at exactly 999.
    if (h.StorageCount == 999) {
        DrawWideTextOnScreen(50, 10, "倉庫が一杯です！！！", 20, kRed);
    } else if (h.StorageCount >= 901) {
        DrawWideTextOnScreen(50, 10, "倉庫が一杯になりそうです！！！", 20, kRed);
    }

    const Long listLength = side == 1 ? c.ItemCount : h.StorageCount;
    const bool filled = side == 1 ? c.Items[0] > 0 : h.StorageCodes[static_cast<size_t>(k)] > 0;
    // The item detail, the storage list and the cursor arrow are drawn only when filled holds.
    if (filled) {
        const Long code = side == 1 ? c.Items[static_cast<size_t>(k)] : h.StorageCodes[static_cast<size_t>(k)];
        DrawHomeIcon(kIcons, code / 100, 70, 385);
        const ItemText& text = ItemTexts[TextIndex(code)];
        for (Long j = 0; j <= 3; ++j)
            DrawHomeWideText(160, 370 + 15 * j, text.Lines[static_cast<size_t>(j + 1)], kWhite, 8);

        // The storage list scrolls to keep the cursor visible in a window of up to 21 rows. With k
        // = 25, rows 5 to 25 are shown and the cursor is on the last.
        const Long top = std::max<Long>(0, k - 20);
        const Long last = std::min<Long>(top + 20, h.StorageCount - 1);
        for (Long j = top; j <= last; ++j) {
            const Long y = 55 + 15 * (j - top);
            const Long stored = h.StorageCodes[static_cast<size_t>(j)];
            DrawHomeIcon(kIcons, stored / 100, 345, y - 3);
            DrawHomeWideText(365, y, ItemTexts[TextIndex(stored)].Name, kWhite);
            DrawHomeText(533, y,
                         "Lv " + std::to_string(static_cast<int64_t>(h.StorageLevels[static_cast<size_t>(j)]) + 1),
                         kWhite);
        }
        // The arrow sits at x 335 for the storage and at 65 for the inventory; r puts it on the
        // cursor's row within the window.
        const double x0 = 335 - 270.0 * side;
        const double r = 15.0 * (k - top);
        DrawLine(PicZ, x0, r + 59, x0 + 10, r + 62, kYellow);
        DrawLine(PicZ, x0, r + 65, x0 + 10, r + 62, kYellow);
        DrawLine(PicZ, x0, r + 59, x0, r + 65, kYellow);
    }

    // Walks slots 0 to carried and skips empty codes, one 15-pixel row per slot.
    for (Long j = 0; j <= carried; ++j) {
        const size_t u = static_cast<size_t>(j);
        const Long code = c.Items[u];
        if (code <= 0) continue;
        const Long y = 55 + 15 * j;
        DrawHomeIcon(kIcons, code / 100, 75, y - 3);
        DrawHomeWideText(95, y, c.ItemNames[u], kWhite);
        DrawHomeText(265, y, "Lv " + std::to_string(static_cast<int64_t>(c.ItemLevels[u]) + 1), kWhite);
        // An equipment code (above 299) whose slot index appears in EquippedSlot is marked "E".
        const bool worn = code > 299 &&
                          std::find(c.EquippedSlot.begin(), c.EquippedSlot.end(), j) != c.EquippedSlot.end();
        if (worn) DrawHomeText(88, y + 5, "E", kWhite, 7);
    }

    // Pad handling.
    const vemi::Pad& pad = c.Pad;
    // A fresh horizontal push switches lists, entering the inventory only if it holds something,
    // and moves k back to the new list's last index if it was past it. That frame the cursor does
    // not step vertically.
    if (pad.X != 0 && pad.PrevX == 0) {
        if (side == 0) {
            if (c.ItemCount >= 1) {
                side = 1;
                if (k >= c.ItemCount - 1) k = c.ItemCount - 1;
            }
        } else {
            side = 0;
            if (k >= h.StorageCount - 1) k = h.StorageCount - 1;
        }
        PlaySound("select");
    } else {
        StepHomeRows(k, listLength);
    }

    // Decide on the inventory side sends the item back to storage, unequips it if it is the worn
    // one, and removes its slot. When the inventory empties, the cursor returns to the storage
    // side.
    if (Pressed(pad, DecideAttack)) {
        if (side == 1) {
            const Long code = c.Items[static_cast<size_t>(k)];
            // The storage keeps its own escape switch; a carried one is dropped.
            if (code != 201) StoreItem(code, c.ItemLevels[static_cast<size_t>(k)]);
            if (code >= 300 && code <= 599) {
                // Codes 300s, 400s and 500s map to equip slots 0, 1 and 2, so 412 uses slot 1.
                Long& worn = c.EquippedSlot[static_cast<size_t>(code / 100 - 3)];
                if (worn == k) {
                    worn = -1;
                    RecomputePlayerStats(code, 1);
                }
            }
            RemoveInventorySlot(k);
            if (k >= c.ItemCount) k = c.ItemCount - 1;
            if (c.ItemCount == 0) {
                side = 0;
                k = 0;
            }
            PlaySound("decide");
        } else if (c.ItemCount < c.ItemCapacity) {
            const Long code = h.StorageCodes[static_cast<size_t>(k)];
            Long level = h.StorageLevels[static_cast<size_t>(k)];
            AddInventoryItem(code, level, ItemTexts[TextIndex(code)].Name, 1);
            if (code >= 300 && code <= 599) {
                c.EquippedSlot[static_cast<size_t>(code / 100 - 3)] = c.ItemCount - 1;
                RecomputePlayerStats(code, 0);
            }
            // Entry 0, the escape switch, stays: each decide on it adds another.
            if (code != 201) RemoveStorageEntry(k);
            PlaySound("decide");
        }
    }

    // Cancel returns everything to storage: the character as code 600+SpeciesId at its level, then
    // each carried item. It then empties slots 0 to capacity.
    if (Pressed(pad, CancelJump)) {
        StoreItem(600 + c.SpeciesId, c.Level);
        for (Long j = 0; j <= std::clamp<Long>(c.ItemCount, 0, 99); ++j) {
            const size_t u = static_cast<size_t>(j);
            if (c.Items[u] > 0) StoreItem(c.Items[u], c.ItemLevels[u]);
        }
        c.ItemCount = 0;
        const Long clearTo = std::clamp<Long>(c.ItemCapacity, 0, 99);
        for (Long j = 0; j <= clearTo; ++j) {
            c.Items[static_cast<size_t>(j)] = 0;
            c.ItemLevels[static_cast<size_t>(j)] = 0;
        }
        // With a nonzero BonusTotal it goes to the bonus screen, which takes the
        // selected-character cursor. Otherwise it goes back to character select with every cursor
        // and side reset.
        if (BonusTotal != 0) {
            h.Screen = BonusPointsScreen;
            h.ListSide[1] = 0;
            h.Cursor[3] = h.Cursor[0];
        } else {
            h.Screen = CharacterSelectScreen;
            h.ListSide.fill(0);
            h.Cursor.fill(0);
        }
        PlaySound("cancel");
    }

    // The equipment panel shows what this frame's handling changed.
    const EquipEffect* e = EquipEffects.data();
    // Each row shows the stat right-aligned in 6 columns, then the three equipment effects in 5
    // columns each. A value of 120 shows as "   120".
    auto panel = [&](Long y, const char* label, Long value, Long a, Long b, Long d) {
        DrawHomeText(55, y,
                     std::string(label) + RightAligned(value, 6) + "    (" + RightAligned(a, 5) + "+" +
                         RightAligned(b, 5) + "+" + RightAligned(d, 5) + ")",
                     kWhite);
    };
    panel(311, "HP    ", c.HpMax, e[0].HpMax, e[1].HpMax, e[2].HpMax);
    panel(323, "SP    ", c.SpMax, e[0].SpMax, e[1].SpMax, e[2].SpMax);
    panel(335, "Attack", c.Attack, e[0].Attack, e[1].Attack, e[2].Attack);
    panel(347, "Guard ", c.Guard, e[0].Guard, e[1].Guard, e[2].Guard);
    DrawHomeIcon(kIcons, 3, 180, 296);
    DrawHomeIcon(kIcons, 4, 223, 296);
    DrawHomeIcon(kIcons, 5, 266, 296);

    // The sortie is checked last, after the frame is drawn from this frame's state.
    if (Pressed(pad, PauseMenu)) SortieFromLoadout();
}

// Without a 201 or 202 among the carried items, a caution plays and the dialog starts on "no".
// Only answer 0, "yes", starts the sortie; cancelling returns 1.
void Form1::SortieFromLoadout() {
    Creature& c = Player;
    bool escape = false;
    for (Long j = 0; j <= std::clamp<Long>(c.ItemCount, 0, 99); ++j) {
        const Long code = c.Items[static_cast<size_t>(j)];
        escape = escape || code == 201 || code == 202;
    }
    Long answer = 1;
    if (escape) {
        PlaySound("decide");
        Long cursor = 0;
        answer = ShowChoiceDialog(300, 200, 140, 75, 2, "出撃しますか？", "はい", "いいえ", "", "", "", 1, cursor);
    } else {
        PlaySound("caution");
        Long cursor = 1;
        answer = ShowChoiceDialog(200, 200, 360, 75, 2, "脱出スイッチを持っていませんが出撃しますか？", "はい",
                                  "いいえ", "", "", "", 1, cursor);
        if (answer == 0) PlaySound("caution");
    }
    if (answer != 0) return;
    BeginSortie();
}

// Sets the wait state and reapplies each worn item, with -1 or any index past 99 skipped. It then
// refills SP and zeroes the pad record before the wait state reads it. Finally it resets the
// replay and play time and saves the profile.
void Form1::BeginSortie() {
    Creature& c = Player;
    GameState = SortieWait;
    for (Long f = 0; f <= 2; ++f) {
        const Long slot = c.EquippedSlot[static_cast<size_t>(f)];
        if (slot >= 0 && slot < 100) RecomputePlayerStats(c.Items[static_cast<size_t>(slot)], 0);
    }
    StartPlayLog();
    c.Sp = static_cast<Single>(c.SpMax);
    c.Pad.Buttons.fill(0);
    c.Pad.PrevButtons.fill(0);
    c.Pad.X = 0;
    c.Pad.Y = 0;
    c.Pad.PrevX = 0;
    c.Pad.PrevY = 0;
    ReplayIndex = 0;
    PlayTime = 0;
    SaveProfile();
}

}  // namespace vemi
