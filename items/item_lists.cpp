// The inventory slots, the sorted storage and core list, equipment effects.
#include "data/item_codes.h"
#include "shell/form1.h"

namespace vemi {

// Every entry after p moves down one place, so an equipped index above p is lowered by one and
// still points at the same item.
void Form1::RemoveInventorySlot(Long p) {
    Creature& c = Player;
    // Only a used slot can go: anything else would corrupt the count.
    if (p < 0 || p >= c.ItemCount || p >= 100) return;
    for (Long& e : c.EquippedSlot) {
        if (e > p) e -= 1;
    }
    // The shift runs to count - 1 and copies slot count down into it. With count 3 and p 1, slot 1
    // takes slot 2 and slot 2 takes slot 3.
    const Long count = c.ItemCount > 100 ? 100 : c.ItemCount;
    for (Long i = p; i <= count - 1; ++i) {
        const size_t d = static_cast<size_t>(i);
        if (d + 1 < 100) {
            c.Items[d] = c.Items[d + 1];
            c.ItemLevels[d] = c.ItemLevels[d + 1];
            c.ItemNames[d] = c.ItemNames[d + 1];
            c.ItemKnown[d] = c.ItemKnown[d + 1];
        } else {
            // Slot 99 has no successor to copy from, so a full list clears it directly.
            c.Items[d] = 0;
            c.ItemLevels[d] = 0;
            c.ItemNames[d].clear();
            c.ItemKnown[d] = 0;
        }
    }
    c.ItemCount -= 1;
    // Emptying the last slot leaves the cursor at -1.
    if (c.ItemCursor >= c.ItemCount) c.ItemCursor = c.ItemCount - 1;
}

Long Form1::FindSpeciesOrderPosition(Long species) {
    for (Long p = 0; p < 100; ++p) {
        if (SpeciesOrder[static_cast<size_t>(p)] == species) return p;
    }
    // A species missing from SpeciesOrder sorts as if it stood first.
    return 0;
}

void Form1::StoreItem(Long code, Long level) {
    if (code == 0 || code == ItemCode::EscapeSwitch || code == ItemCode::CoreBase) return;
    HomeState& h = Home;
    if (code < 600) {
        if (h.StorageCount >= 999 || h.StorageCount < 0) return;
        RegisterEncyclopedia(0, code, 0);
        // Insertion from the top; entry 0 (the escape switch) never moves.
        if (h.StorageCount > 0) {
            bool placed = false;
            // Walks down from the top entry and moves each code that is not below the new one up a
            // slot. The new code lands just above the first smaller code, so it comes before equal
            // codes. Example: [switch, 3, 7] plus 5 moves 7 to slot 3, then 5 > 3 puts 5 in slot
            // 2.
            for (Long i = h.StorageCount - 1; i >= 1; --i) {
                const size_t u = static_cast<size_t>(i);
                if (code > h.StorageCodes[u]) {
                    h.StorageCodes[u + 1] = code;
                    h.StorageLevels[u + 1] = level;
                    placed = true;
                    break;
                }
                h.StorageCodes[u + 1] = h.StorageCodes[u];
                h.StorageLevels[u + 1] = h.StorageLevels[u];
            }
            // Nothing smaller was found above slot 0, or the list held only slot 0, so the new
            // code takes slot 1.
            if (!placed) {
                h.StorageCodes[1] = code;
                h.StorageLevels[1] = level;
            }
        }
        h.StorageCount += 1;
        return;
    }
    // A core: its species is registered even when the core is owned already.
    RegisterEncyclopedia(1, code - 600, 3);
    if (h.CoreCount < 0 || h.CoreCount >= 999) return;
    for (Long i = 0; i < h.CoreCount; ++i) {
        if (h.CoreCodes[static_cast<size_t>(i)] == code) return;
    }
    const Long a = FindSpeciesOrderPosition(Mod(code, 100));
    // Starts one past the last entry, where a 0 code is shifted instead of matched. The core goes
    // after the first entry from the top whose species ranks at or before its own, so it follows
    // cores of equal rank. Slot 0 never moves.
    for (Long i = h.CoreCount; i >= 1; --i) {
        const size_t u = static_cast<size_t>(i);
        const Long b = FindSpeciesOrderPosition(Mod(h.CoreCodes[u], 100));
        if (a >= b && h.CoreCodes[u] != 0) {
            h.CoreCodes[u + 1] = code;
            h.CoreLevels[u + 1] = 0;
            break;
        }
        h.CoreCodes[u + 1] = h.CoreCodes[u];
        h.CoreLevels[u + 1] = h.CoreLevels[u];
        if (i == 1) {
            h.CoreCodes[1] = code;
            h.CoreLevels[1] = 0;
        }
    }
    h.CoreCount += 1;
}

void Form1::ClearEquipEffect(Long k) {
    if (k < 0 || k > 2) return;
    EquipEffects[static_cast<size_t>(k)] = EquipEffect{};
}

}  // namespace vemi
