// Adding to the inventory and taking entries out of the storage.
#include "creatures/equipment_codes.h"
#include "shell/form1.h"

namespace vemi {

void Form1::AddInventoryItem(Long code, Long& level, const std::string& name, Long identified) {
    Creature& c = Player;
    // One slot past the capacity is searched: callers that must not overfill
    // check ItemCount against ItemCapacity first.
    const Long last = c.ItemCapacity < 99 ? c.ItemCapacity : 99;
    Long slot = -1;
    for (Long i = 0; i <= last; ++i) {
        if (c.Items[static_cast<size_t>(i)] == 0) {
            slot = i;
            break;
        }
    }
    if (slot < 0) return;
    const size_t u = static_cast<size_t>(slot);
    c.Items[u] = code;
    if (code > 600) {
        level = 4;
    } else if (identified == 1) {
        RegisterEncyclopedia(0, code, 0);
    }
    c.ItemLevels[u] = level;
    c.ItemCount += 1;
    c.ItemNames[u] = name;
    c.ItemKnown[u] = identified;
    // The forensic gloves identify whatever enters the inventory.
    const Long gloves = c.EquippedSlot[0];
    if (gloves >= 0 && gloves < 100 && c.Items[static_cast<size_t>(gloves)] == equipment::kGlovesForensic) {
        c.ItemKnown[u] = 1;
        if (code >= 0 && code < 1000) c.ItemNames[u] = ItemTexts[static_cast<size_t>(code)].Name;
        if (code < 600) RegisterEncyclopedia(0, code, 0);
    }
}

void Form1::RemoveStorageEntry(Long p) {
    HomeState& h = Home;
    if (p < 0 || p >= h.StorageCount || h.StorageCount > 999) return;
    const Long count = h.StorageCount;
    for (Long i = p; i <= count - 1; ++i) {
        const size_t u = static_cast<size_t>(i);
        h.StorageCodes[u] = h.StorageCodes[u + 1];
        h.StorageLevels[u] = h.StorageLevels[u + 1];
    }
    h.StorageCount -= 1;
    if (h.Screen >= 0 && h.Screen <= 9) {
        Long& cursor = h.Cursor[static_cast<size_t>(h.Screen)];
        if (cursor >= h.StorageCount) cursor = h.StorageCount - 1;
    }
}

}  // namespace vemi
