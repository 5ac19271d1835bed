// "itable.dat" as the loader reads it at start-up.
#include "fuzz/table_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vemi::fuzz::RunTableInput("itable.dat", data, size);
    return 0;
}
