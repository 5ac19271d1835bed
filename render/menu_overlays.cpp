// The panels of the item and pause menus over the frozen play screen: the
// minimap, the status window, the inventory with its cursor and the chosen
// item's description, and the action or pause box.
#include <string>

#include "platform/core_raster.h"
#include "render/masked_sprite.h"
#include "render/pictures.h"
#include "render/text_pieces.h"
#include "shell/form1.h"

namespace vemi {

namespace {

// Panel, frame and text colours are packed with Rgb, like every Surface pixel.
constexpr uint32_t kBlack = Rgb(0, 0, 0);
constexpr uint32_t kWhite = Rgb(255, 255, 255);
constexpr uint32_t kYellow = Rgb(255, 255, 0);
constexpr uint32_t kRed = Rgb(255, 0, 0);
constexpr uint32_t kGrey = Rgb(150, 150, 150);
constexpr uint32_t kPanel = Rgb(100, 100, 100);
constexpr uint32_t kFrame = Rgb(200, 200, 200);
// Map pixels per minimap dot. For example, an item at X 100 falls in cell 100 div 16 = 6.
constexpr int kCell = 16;
// The highest index of the 100-slot item record. Loops and cursor checks clamp to it.
constexpr Long kLastSlot = 99;

// A yellow triangle pointing right, its tip at (x + 10, y + 3).
void DrawCursorArrow(Surface& s, double x, double y) {
    DrawLine(s, x, y, x + 10, y + 3, kYellow);
    DrawLine(s, x, y + 6, x + 10, y + 3, kYellow);
    DrawLine(s, x, y, x, y + 6, kYellow);
}

// The 16 x 16 icon of a 16 x 32 picture (the image above its mask).
void DrawIcon(Surface& s, PictureControl control, int index, int x, int y) {
    // Image rows 0..15 over mask rows 16..31. A control without that picture gives an empty
    // Surface, which CellInside rejects, so nothing is drawn.
    DrawMaskedCell(s, x, y, 16, 16, BuiltInPicture(control, index), 0, 0, 0, 16);
}

// The small mark: the top-left 8 x 8 of the mark picture and its mask.
void DrawMark(Surface& s, int x, int y) {
    // The mask block starts at row 16, so the mark picture needs at least 24 rows or the mark is
    // skipped.
    DrawMaskedCell(s, x, y, 8, 8, BuiltInPicture(PictureControl::PicState, 15), 0, 0, 0, 16);
}

}  // namespace

void Form1::DrawMenuText(Long x, Long y, const std::string& text, uint32_t colour, Long size) {
    // A black copy one pixel down and right goes first as a shadow, so the coloured text reads
    // over any panel.
    DrawTextOnScreen(x + 1, y + 1, text, size, kBlack);
    DrawTextOnScreen(x, y, text, size, static_cast<Long>(colour));
}

void Form1::DrawMenuWideText(Long x, Long y, const std::string& text, uint32_t colour, Long size) {
    DrawWideTextOnScreen(x + 1, y + 1, text, size, kBlack);
    DrawWideTextOnScreen(x, y, text, size, static_cast<Long>(colour));
}

void Form1::DrawMenuOverlays() {
    // Only the item and pause states draw menus. The action or pause box comes last so it lies
    // over the inventory rows.
    if (GameState != ItemList && GameState != ItemAction && GameState != ItemTarget && GameState != Pause) return;
    DrawMinimapPanel();
    DrawStatusWindow();
    DrawInventoryList();
    DrawItemCursorAndDescription();
    if (GameState == ItemAction) DrawActionBox();
    if (GameState == Pause) DrawPauseBox();
}

void Form1::DrawMinimapPanel() {
    const Long w = MapWidth[0];
    const Long h = MapHeight[0];
    FillBox(PicZ, 29, 219, 286, 476, kBlack);
    DrawBox(PicZ, 29, 219, 286, 476, kPanel);
    DrawBox(PicZ, 30, 220, 285, 475, kPanel);
    DrawBox(PicZ, 31, 221, 284, 474, kFrame);

    // Centres the map on x 157, the middle of the panel. For example, w 40 gives left 137 and a
    // grey fill from 137 to 176.
    const Long left = 157 - IntDiv(w, 2);
    FillBox(PicZ, left, 222, 156 + IntDiv(w, 2), 221 + h, kGrey);
    // Open cells stay grey, the walls along them turn dark red, the rest black.
    const Long pictureX = ToLong(157 - w / 2.0);
    BitBlt(PicZ, pictureX, 222, w, h, MapPicture, 0, 0, RasterOp::And);
    const Long firstItem = FloorItemFirst < 0 ? 0 : FloorItemFirst;
    // The first index is clamped to 0 and the loop stops at the pool's size, so stale bounds skip
    // items rather than read outside the pool.
    for (Long i = firstItem; i <= FloorItemLast && i < static_cast<Long>(FloorItems.size()); ++i) {
        const FloorItem& item = FloorItems[static_cast<size_t>(i)];
        if (item.State <= 0) continue;
        const Long cx = IntDiv(ToLong(item.X), kCell);
        const Long cy = IntDiv(ToLong(item.Y), kCell);
        // A 2 x 2 dot per item. An item at (100, 50) lands at cell (6, 3), so its box runs from
        // (left + 6, 223) to (left + 7, 224).
        DrawBox(PicZ, cx + left, cy + 220, cx + left + 1, cy + 221, kYellow);
    }
    // Whatever lies on cells never near the player stays black.
    BitBlt(PicZ, pictureX, 222, w, h, ExploredMask, 0, 0, RasterOp::And);
    // The player dot is drawn after the explored mask so it always shows. The item dots come
    // before it so they are hidden on unexplored cells.
    const Long px = IntDiv(ToLong(Player.X), kCell);
    const Long py = IntDiv(ToLong(Player.Y), kCell);
    DrawBox(PicZ, px + left, py + 220, px + left + 1, py + 221, kRed);
}

void Form1::DrawStatusWindow() {
    const Creature& p = Player;
    FillBox(PicZ, 300, 40, 630, 467, kPanel);
    // Choosing a target tints the window.
    if (GameState == ItemTarget) FillBox(PicZ, 300, 40, 630, 467, Rgb(100, 150, 150));
    DrawBox(PicZ, 299, 39, 631, 468, kPanel);
    DrawBox(PicZ, 300, 40, 630, 467, kPanel);
    DrawBox(PicZ, 301, 41, 629, 466, kFrame);
    DrawLine(PicZ, 301, 145, 629, 145, kFrame);
    DrawLine(PicZ, 301, 389, 629, 389, kFrame);
    // The line sits under the last row the player can carry: rows start at 150 and step 15, so
    // capacity 5 puts it at 224.
    const double capacityLine = 149 + 15.0 * p.ItemCapacity;
    DrawLine(PicZ, 301, capacityLine, 629, capacityLine, kFrame);

    // An id outside the species table shows an empty name rather than reading past the table.
    const bool knownSpecies = p.SpeciesId >= 0 && static_cast<size_t>(p.SpeciesId) < SpeciesTable.size();
    DrawMenuWideText(310, 50, knownSpecies ? SpeciesTable[static_cast<size_t>(p.SpeciesId)].Name : "", kWhite);
    // Levels are stored from 0 and shown from 1.
    DrawMenuText(460, 50, JoinText("Lv ", std::to_string(p.Level + 1)), kWhite);

    const EquipEffect& e0 = EquipEffects[0];
    const EquipEffect& e1 = EquipEffects[1];
    const EquipEffect& e2 = EquipEffects[2];
    auto bonuses = [](Long a, Long b, Long c) {
        return JoinText(" (", RightAligned(a, 5), "+", RightAligned(b, 5), "+", RightAligned(c, 5), ")");
    };
    // Built once, so the green overdraw below writes exactly the same text at the same spot. Each
    // bonus is one equip effect, right-aligned to 5.
    const std::string spLine = JoinText("SP    ", RightAligned(FloorToLong(p.Sp), 6), " / ", RightAligned(p.SpMax, 6),
                                        bonuses(e0.SpMax, e1.SpMax, e2.SpMax));
    DrawMenuText(340, 65,
                 JoinText("HP    ", RightAligned(p.Hp, 6), " / ", RightAligned(p.HpMax, 6),
                          bonuses(e0.HpMax, e1.HpMax, e2.HpMax)),
                 kWhite);
    DrawMenuText(340, 80, spLine, kWhite);
    DrawMenuText(340, 95,
                 JoinText("Attack         ", RightAligned(p.Attack, 6), bonuses(e0.Attack, e1.Attack, e2.Attack)),
                 kWhite);
    DrawMenuText(340, 110, JoinText("Guard          ", RightAligned(p.Guard, 6), bonuses(e0.Guard, e1.Guard, e2.Guard)),
                 kWhite);
    DrawMenuText(340, 125, JoinText("EXP             ", RightAligned(p.Exp, 5), "/ 1000"), kWhite);
    // Full special points show in green.
    if (static_cast<double>(p.Sp) == static_cast<double>(p.SpMax)) {
        // The same SP line is redrawn in green over the white one, with no shadow.
        DrawTextOnScreen(340, 80, spLine, 10, Rgb(80, 255, 120));
    }

    DrawIcon(PicZ, PictureControl::PicI, 3, 510, 50);
    DrawIcon(PicZ, PictureControl::PicI, 4, 553, 50);
    DrawIcon(PicZ, PictureControl::PicI, 5, 596, 50);
}

void Form1::DrawInventoryList() {
    const Creature& p = Player;
    // The rows run to the count inclusive; the record has 100 slots.
    const Long lastRow = p.ItemCount > kLastSlot ? kLastSlot : p.ItemCount;
    // While items are cooling down, every row is red, except while a target is being chosen.
    const bool cooling = p.ItemCooldown >= 1 && GameState != ItemTarget;
    for (Long j = 0; j <= lastRow; ++j) {
        const size_t slot = static_cast<size_t>(j);
        const Long code = p.Items[slot];
        // An empty slot is skipped, but later rows keep their place at 150 + 15 j.
        if (code < 1) continue;
        const Long y = 150 + 15 * j;
        const bool known = p.ItemKnown[slot] != 0;
        // Red while cooling; otherwise white for identified items and yellow for unidentified
        // ones.
        const uint32_t colour = cooling ? kRed : (known ? kWhite : kYellow);
        DrawMenuWideText(340, y, CarriedItemText(j), colour);
        // Identified codes from 601 up that appear among the home's codes get the mark at the
        // row's left.
        if (known && code >= 601 && IsOwnedCore(code)) DrawMark(PicZ, 332, y + 3);
        if (code < 600) DrawMenuText(560, y, JoinText("Lv ", std::to_string(p.ItemLevels[slot] + 1)), kWhite);
        // A small "E" tags codes from 300 up that sit in a worn slot.
        if (code >= 300 && IsWornSlot(j)) DrawMenuText(333, y + 5, "E", kWhite, 7);
    }
}

bool Form1::IsOwnedCore(Long code) const {
    // The list is read to its count inclusive, within its 1000 entries.
    const Long last = Home.CoreCount > 999 ? 999 : Home.CoreCount;
    for (Long k = 0; k <= last; ++k) {
        if (Home.CoreCodes[static_cast<size_t>(k)] == code) return true;
    }
    return false;
}

void Form1::DrawItemCursorAndDescription() {
    const Creature& p = Player;
    // An empty first slot means there is no list, so there is no cursor and no description.
    if (p.Items[0] < 1) return;
    const Long s = p.ItemCursor;
    // The arrow's tip lands 6 pixels below the row's top, level with the middle of the text.
    DrawCursorArrow(PicZ, 320, 153 + 15.0 * s);
    if (GameState == ItemTarget) {
        DrawMenuWideText(315, 390, "対象アイテムを選択してください", kWhite);
        return;
    }
    // A cursor outside the slots (an emptied list leaves -1) has nothing to describe.
    const bool inSlots = s >= 0 && s <= kLastSlot;
    // Only ItemKnown equal to 1 shows a description. Any other value shows the unknown-item marks.
    if (inSlots && p.ItemKnown[static_cast<size_t>(s)] == 1) {
        const Long code = p.Items[static_cast<size_t>(s)];
        const bool hasText = code >= 0 && static_cast<size_t>(code) < ItemTexts.size();
        for (Long k = 0; k <= 4; ++k) {
            const std::string line = hasText ? ItemTexts[static_cast<size_t>(code)].Lines[static_cast<size_t>(k + 1)]
                                             : "";
            DrawMenuWideText(313, 397 + 15 * k, line, kWhite, 8);
        }
    } else {
        DrawMenuWideText(315, 390, "？？？", kWhite);
    }
}

void Form1::DrawActionBox() {
    const Creature& p = Player;
    const Long s = p.ItemCursor;
    const Long m = p.MenuCursor;
    // The box runs from 10 pixels above the cursor's row and is 75 tall, enough for four options.
    // For example, s 2 gives a box from 170 to 245 with options at 180, 195, 210 and 225.
    FillBox(PicZ, 200, 140 + 15.0 * s, 300, 215 + 15.0 * s, kPanel);
    DrawBox(PicZ, 200, 140 + 15.0 * s, 300, 215 + 15.0 * s, kFrame);
    // MenuCursor moves the arrow that many rows down from the item's row.
    DrawCursorArrow(PicZ, 220, 153 + 15.0 * (s + m));
    const bool worn = IsWornSlot(s);
    // A cursor outside the slots reads as code 0, which picks the third label.
    const Long code = s >= 0 && s <= kLastSlot ? p.Items[static_cast<size_t>(s)] : 0;
    // The label depends on the item: worn items, equippable codes 300..599, and everything else
    // each get their own.
    const char* first = worn ? "はずす" : (code >= 300 && code < 600 ? "そうび" : "つかう");
    DrawMenuWideText(240, 150 + 15 * s, first, kWhite);
    // Throwing and dropping are greyed while the item is worn.
    DrawMenuWideText(240, 150 + 15 * (s + 1), "なげる", worn ? kGrey : kWhite);
    DrawMenuWideText(240, 150 + 15 * (s + 2), "やめる", kWhite);
    DrawMenuWideText(240, 150 + 15 * (s + 3), "すてる", worn ? kGrey : kWhite);
}

void Form1::DrawPauseBox() {
    const Creature& p = Player;
    const Long s = p.ItemCursor;
    const Long m = p.MenuCursor;
    // Same layout as the action box, but 30 pixels wider.
    FillBox(PicZ, 200, 140 + 15.0 * s, 330, 215 + 15.0 * s, kPanel);
    DrawBox(PicZ, 200, 140 + 15.0 * s, 330, 215 + 15.0 * s, kFrame);
    DrawCursorArrow(PicZ, 220, 153 + 15.0 * (s + m));
    const Long y = 150 + 15 * s;
    DrawMenuWideText(240, y, "どうぐ", kWhite);
    // Items cannot be used yet.
    if (p.ItemCooldown >= 1) DrawWideTextOnScreen(240, y, "どうぐ", 10, kGrey);
    DrawMenuWideText(240, y + 15, "ずかん", kWhite);
    // Something new in the encyclopedia.
    if (EncyclopediaUpdated == 1) DrawMark(PicZ, 232, 168 + 15 * s);
    DrawMenuWideText(240, y + 30, "ギブアップ", kWhite);
    DrawMenuWideText(240, y + 45, "もどる", kWhite);
}

}  // namespace vemi
