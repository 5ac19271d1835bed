// The free-slot watch against the plain search from slot 0: pools whose
// slots are freed every way C++ allows (assignments, whole-record and
// whole-pool copies, refills, swaps of storage, nested watches) must give
// the same lowest free slot from the watch's bound as from the start.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "base/slot_state.h"
#include "tests/support/lcg.h"

namespace vemi::testing {
namespace {

struct Slot {
    SlotState State;
    double X = 0;
    std::string Name;  // a record that is not plain bytes, like a floor item
};

long PlainSearch(const std::vector<Slot>& pool) {
    for (size_t i = 0; i < pool.size(); ++i)
        if (pool[i].State == 0) return static_cast<long>(i);
    return -1;
}

// The search as the game makes it: from the bound, telling the watch what it saw.
long WatchedSearch(FreeSlotWatch& w, int k, const std::vector<Slot>& pool) {
    long found = -1;
    for (size_t i = w.From(k, pool.data(), pool.size()); i < pool.size(); ++i) {
        if (pool[i].State == 0) {
            found = static_cast<long>(i);
            break;
        }
    }
    w.Searched(k, pool.data(), pool.size(), found < 0 ? pool.size() : static_cast<size_t>(found));
    return found;
}

TEST(FreeSlotWatch, FindsThePlainSearchsSlotHoweverSlotsAreFreed) {
    constexpr size_t kSize = 300;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        Lcg lcg(seed);
        std::vector<Slot> a(kSize);
        std::vector<Slot> b(kSize);
        std::vector<Slot> spare(kSize);
        FreeSlotWatch w;
        w.Watch(0, a.data(), a.size(), sizeof(Slot));
        w.Watch(1, b.data(), b.size(), sizeof(Slot));
        w.Open();
        for (int step = 0; step < 4000; ++step) {
            std::vector<Slot>& pool = lcg.Next(2) == 0 ? a : b;
            const int k = &pool == &a ? 0 : 1;
            const size_t i = lcg.Next(kSize);
            switch (lcg.Next(16)) {
                case 0:
                case 1:
                case 2:
                case 3: {  // a spawn: the game's search, then the slot taken
                    const long plain = PlainSearch(pool);
                    const long watched = WatchedSearch(w, k, pool);
                    ASSERT_EQ(watched, plain) << "seed " << seed << " step " << step;
                    if (watched >= 0) pool[static_cast<size_t>(watched)].State = 1 + static_cast<Long>(lcg.Next(3));
                    break;
                }
                case 4:
                case 5: pool[i].State = 0; break;  // a plain free
                case 6: pool[i].State = static_cast<Long>(lcg.Next(3)); break;
                case 7: pool[i] = Slot{}; break;  // a whole record written over
                case 8: pool[i] = pool[lcg.Next(kSize)]; break;
                case 9: {  // a copy of a record, changed and put back
                    Slot copy = pool[i];
                    copy.State = static_cast<Long>(lcg.Next(2));
                    pool[lcg.Next(kSize)] = copy;
                    break;
                }
                case 10:  // the whole pool copied back from another
                    if (lcg.Next(8) == 0) pool = spare;
                    break;
                case 11:  // refilled in place, or emptied and made again on the same storage
                    if (lcg.Next(8) == 0) pool.assign(kSize, Slot{});
                    if (lcg.Next(8) == 0) {
                        pool.clear();
                        pool.resize(kSize);
                    }
                    break;
                case 12:  // the storage swapped with another vector's, watched again or not
                    if (lcg.Next(16) == 0) {
                        std::swap(pool, spare);
                        if (lcg.Next(2) == 0) w.Watch(k, pool.data(), pool.size(), sizeof(Slot));
                    }
                    break;
                case 13: {  // a watch opened and closed inside this one
                    FreeSlotWatch inner;
                    inner.Watch(0, spare.data(), spare.size(), sizeof(Slot));
                    inner.Open();
                    pool[i].State = 0;
                    spare[i].State = 0;
                    EXPECT_EQ(WatchedSearch(inner, 0, spare), PlainSearch(spare));
                    break;
                }
                case 14:  // the spare filled and freed, outside any watched pool
                    spare[i].State = static_cast<Long>(lcg.Next(2));
                    break;
                default:
                    for (Slot& s : pool)
                        if (lcg.Next(4) != 0) s.State = 1;
                    break;
            }
        }
    }
}

TEST(FreeSlotWatch, BoundsOnlyWhileOpenOnItsOwnPool) {
    std::vector<Slot> pool(10);
    for (Slot& s : pool) s.State = 1;
    FreeSlotWatch w;
    w.Watch(0, pool.data(), pool.size(), sizeof(Slot));
    EXPECT_EQ(w.From(0, pool.data(), pool.size()), 0u);  // not open yet
    w.Open();
    w.Searched(0, pool.data(), pool.size(), 10);
    EXPECT_EQ(w.From(0, pool.data(), pool.size()), 10u);
    EXPECT_EQ(w.From(0, pool.data(), 9), 0u);  // another count
    pool[7].State = 0;
    EXPECT_EQ(w.From(0, pool.data(), pool.size()), 7u);
    pool[7].State = 2;
    {
        // An inner watch takes the reports, and hands them on.
        FreeSlotWatch inner;
        inner.Open();
        EXPECT_EQ(w.From(0, pool.data(), pool.size()), 0u);
        pool[3].State = 0;
    }
    EXPECT_EQ(w.From(0, pool.data(), pool.size()), 3u);
    w.Close();
    pool[3].State = 1;
    w.Open();
    pool[1] = Slot{};  // freed through a record copy
    EXPECT_EQ(w.From(0, pool.data(), pool.size()), 1u);
    w.Close();
    EXPECT_EQ(w.From(0, pool.data(), pool.size()), 0u);
}

}  // namespace
}  // namespace vemi::testing
