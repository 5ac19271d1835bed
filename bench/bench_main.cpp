// The benchmarks' program: its allocator keeps large blocks as the game's
// does, so a start-up timed here pays for fresh pages as the game's start
// does, whatever ran before it in the process.
#include <benchmark/benchmark.h>

#include "base/allocator.h"

int main(int argc, char** argv) {
    vemi::KeepLargeBlocksApart();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
