// The state word of a slot in a pool that is searched for its lowest free
// slot (state 0), and the watch that lets that search skip the slots known
// taken. Slots are freed by plain assignments all over the game, so the
// search keeps no count of its own: while a FreeSlotWatch is open on this
// thread, every write that leaves a state 0 (an assignment, a copy, a
// construction) reports the word's address to it, and the watch lowers the
// bound of the pool holding that address. A pool's bound is raised only by
// a search, to the slot it found (every slot before it was seen taken), so
// it never passes the lowest free slot, however that slot was freed.
#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "base/numeric.h"

namespace vemi {

class FreeSlotWatch {
public:
    static constexpr int kPools = 3;

    FreeSlotWatch() = default;
    FreeSlotWatch(const FreeSlotWatch&) = delete;
    FreeSlotWatch& operator=(const FreeSlotWatch&) = delete;
    ~FreeSlotWatch() { Close(); }

    // Watches pool k: count slots of stride bytes each from base, the state
    // word within the slot's first stride bytes. Its bound starts at 0.
    void Watch(int k, const void* base, size_t count, size_t stride) {
        Pool& p = pools_.at(static_cast<size_t>(k));
        p.base = reinterpret_cast<uintptr_t>(base);
        p.count = count;
        p.stride = std::max<size_t>(stride, 1);
        p.bound = 0;
    }

    // From now on this thread's reports come here (and go on to a watch
    // opened before, until this one closes). Opens and closes nest.
    void Open() {
        if (open_) return;
        previous_ = current_;
        current_ = this;
        open_ = true;
    }
    void Close() {
        if (!open_) return;
        if (current_ == this) {
            current_ = previous_;
        } else {
            for (FreeSlotWatch* w = current_; w != nullptr; w = w->previous_) {
                if (w->previous_ == this) w->previous_ = previous_;
            }
        }
        previous_ = nullptr;
        open_ = false;
    }

    // The slot a search of pool k may start from: its bound while this is
    // the open watch of this thread and the pool still lies at base with
    // count slots; otherwise 0.
    size_t From(int k, const void* base, size_t count) const {
        const Pool& p = pools_.at(static_cast<size_t>(k));
        return Watching(p, base, count) ? p.bound : 0;
    }

    // A search of the pool at base with count slots, from From(), saw every
    // slot before slot taken (slot is the count when it found none free).
    void Searched(int k, const void* base, size_t count, size_t slot) {
        Pool& p = pools_.at(static_cast<size_t>(k));
        if (Watching(p, base, count)) p.bound = std::min(slot, count);
    }

    // The state word at address became 0.
    static void Report(const void* address) {
        for (FreeSlotWatch* w = current_; w != nullptr; w = w->previous_) w->Freed(address);
    }

private:
    struct Pool {
        uintptr_t base = 0;
        size_t count = 0;
        size_t stride = 1;
        size_t bound = 0;
    };

    bool Watching(const Pool& p, const void* base, size_t count) const {
        return current_ == this && p.base == reinterpret_cast<uintptr_t>(base) && p.count == count;
    }

    void Freed(const void* address) {
        const uintptr_t a = reinterpret_cast<uintptr_t>(address);
        for (Pool& p : pools_) {
            // Below base the difference wraps round to a huge offset.
            const uintptr_t offset = a - p.base;
            if (offset < p.count * p.stride) p.bound = std::min<size_t>(p.bound, offset / p.stride);
        }
    }

    static inline thread_local FreeSlotWatch* current_ = nullptr;
    std::array<Pool, kPools> pools_{};
    FreeSlotWatch* previous_ = nullptr;
    bool open_ = false;
};

// Reads as a Long; a write of 0 is reported to the open watches.
class SlotState {
public:
    SlotState() { FreeSlotWatch::Report(this); }
    SlotState(Long value) : value_(value) {
        if (value_ == 0) FreeSlotWatch::Report(this);
    }
    SlotState(const SlotState& other) : value_(other.value_) {
        if (value_ == 0) FreeSlotWatch::Report(this);
    }
    SlotState& operator=(const SlotState& other) {
        *this = other.value_;
        return *this;
    }
    SlotState& operator=(Long value) {
        value_ = value;
        if (value_ == 0) FreeSlotWatch::Report(this);
        return *this;
    }
    ~SlotState() = default;

    operator Long() const { return value_; }

private:
    Long value_ = 0;
};

}  // namespace vemi
