// A shot that frees its own slot and then spawns children: SpawnShot takes
// the lowest free slot, so a child may land in the parent's slot. Reads of
// the parent after its free must not see that child, and a second free must
// not remove it.
#pragma once
#include "shots/shot.h"

namespace vemi {

class ParentRecord {
public:
    explicit ParentRecord(Shot& slot) : slot_(slot) {}

    // The parent as it is: its slot until it frees itself, then the copy
    // taken at the free.
    const Shot& Get() const { return freed_ ? copy_ : slot_; }
    // The slot, for steps that still move or change the live parent.
    Shot& Live() { return slot_; }
    bool Freed() const { return freed_; }

    // Copies the parent and frees its slot, once; later calls change nothing.
    void Free() {
        if (freed_) return;
        copy_ = slot_;
        copy_.State = ShotFree;
        slot_.State = ShotFree;
        freed_ = true;
    }

private:
    Shot& slot_;
    Shot copy_{};
    bool freed_ = false;
};

}  // namespace vemi
