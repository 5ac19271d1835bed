// Adding to the inventory and taking entries out of the storage and the core list.
#include <array>

#include "data/item_codes.h"
#include "shell/form1.h"

namespace vemi {
namespace {

// Closes the gap at entry p of a home list and keeps the current home
// screen's cursor inside the shorter list.
void RemoveHomeEntry(HomeState& h, std::array<Long, 1000>& codes, std::array<Long, 1000>& levels, Long& count, Long p) {
    if (p < 0 || p >= count || count > 999) return;
    const Long n = count;
    for (Long i = p; i <= n - 1; ++i) {
        const size_t u = static_cast<size_t>(i);
        codes[u] = codes[u + 1];
        levels[u] = levels[u + 1];
    }
    count -= 1;
    if (h.Screen >= 0 && h.Screen <= 9) {
        Long& cursor = h.Cursor[static_cast<size_t>(h.Screen)];
        if (cursor >= count) cursor = count - 1;
    }
}

}  // namespace

void Form1::AddInventoryItem(Long code, Long& level, const std::string& name, Long identified) {
    // A slot holding 0 is empty: such a "code" would be counted but never seen.
    if (code <= 0) return;
    Creature& c = Player;
    // One slot past the capacity is searched: callers that must not overfill
    // check ItemCount against ItemCapacity first. A list already one past it
    // takes nothing more, even into a gap.
    const Long last = c.ItemCapacity < 99 ? c.ItemCapacity : 99;
    if (c.ItemCount > last) return;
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
    if (code > ItemCode::CoreBase) {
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
    if (gloves >= 0 && gloves < 100 && c.Items[static_cast<size_t>(gloves)] == ItemCode::ForensicGloves) {
        c.ItemKnown[u] = 1;
        if (code < 1000) c.ItemNames[u] = ItemTexts[static_cast<size_t>(code)].Name;
        if (code < ItemCode::CoreBase) RegisterEncyclopedia(0, code, 0);
    }
}

void Form1::RemoveStorageEntry(Long p) {
    HomeState& h = Home;
    RemoveHomeEntry(h, h.StorageCodes, h.StorageLevels, h.StorageCount, p);
}

void Form1::RemoveCoreEntry(Long p) {
    HomeState& h = Home;
    RemoveHomeEntry(h, h.CoreCodes, h.CoreLevels, h.CoreCount, p);
}

}  // namespace vemi
