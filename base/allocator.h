// How the game's processes have the C library keep large blocks.
#pragma once
#include <malloc.h>

namespace vemi {

// Music and files of several megabytes come and go: a fixed threshold keeps
// them in mappings of their own, handed back when freed. (Left to itself,
// the allocator raises the threshold after the first such free and keeps
// the freed megabytes in the heap.)
inline void KeepLargeBlocksApart() { mallopt(M_MMAP_THRESHOLD, 256 * 1024); }

}  // namespace vemi
