// The two table files share one loader: the input replaces one of them, the
// other is the built file. A pair the loader accepts must give floors made
// only of known items and species.
#pragma once
#include "fuzz/fuzz_support.h"

namespace vemi::fuzz {

// name: "itable.dat" or "etable.dat".
void RunTableInput(const char* name, const uint8_t* data, size_t size);

}  // namespace vemi::fuzz
