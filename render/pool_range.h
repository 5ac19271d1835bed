// The slots a drawing walk of a pool visits.
#pragma once
#include <cstddef>

#include "base/numeric.h"

namespace vemi {

// The walk range of a pool: first..last, limited to the pool's slots.
inline void PoolRange(Long first, Long last, size_t size, Long& from, Long& to) {
    from = first < 0 ? 0 : first;
    to = last >= static_cast<Long>(size) ? static_cast<Long>(size) - 1 : last;
}

}  // namespace vemi
