// The yardstick every frame-sized benchmark is reported against: one opaque
// copy of a whole 640 x 480 surface, timed in the same run. The counter
// "copies" is the median measured time over that copy; on a busy machine the
// ratio moves much less than the times do.
#pragma once
#include <algorithm>
#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>

#include "base/numeric.h"

namespace vemi {
class Form1;
}

namespace vemi::bench {

using Clock = std::chrono::steady_clock;

// The tables as start-up makes them, with the build's own table files
// ("itable.dat" and "etable.dat" beside the benchmark program, copied into
// the game's program folder), so that floors are built as a run builds
// them; and a random table of 100000 draws. False, with the benchmark
// stopped with an error, when the files do not load.
bool LoadBuiltTables(Form1& game, benchmark::State& state);

// How many records of a pool are live.
template <class T, class Live>
Long CountLive(const std::vector<T>& pool, Live live) {
    Long n = 0;
    for (const T& v : pool) n += live(v) ? 1 : 0;
    return n;
}

// The middle value (the upper one of an even count); 0 for none.
double Median(std::vector<double>& v);

// Seconds for one opaque copy of a whole view, warm, the median of batches;
// the fastest of four placements of the block, so that a ratio to it errs high.
double FullScreenCopySeconds();

// Times each call of run by hand so that it alone is reported (the benchmark
// must use UseManualTime), calling prepare untimed before it, and sets the
// counters "copies" (the median call over the yardstick, taken before and
// after the calls, the faster of the two), "copy_us", and the median and
// fastest call in microseconds.
template <class Run, class Prepare>
void MeasureEach(benchmark::State& state, Run&& run, Prepare&& prepare) {
    const double copyBefore = FullScreenCopySeconds();
    std::vector<double> times;
    times.reserve(1 << 16);
    for (auto _ : state) {
        prepare();
        const Clock::time_point start = Clock::now();
        run();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        if (times.size() < times.capacity()) times.push_back(seconds);
    }
    const double copy = std::min(copyBefore, FullScreenCopySeconds());
    const double median = Median(times);
    state.counters["copies"] = copy > 0 ? median / copy : 0;
    state.counters["copy_us"] = copy * 1e6;
    state.counters["median_us"] = median * 1e6;
    state.counters["fastest_us"] = times.empty() ? 0 : *std::min_element(times.begin(), times.end()) * 1e6;
}

template <class Run>
void MeasureEach(benchmark::State& state, Run&& run) {
    MeasureEach(state, run, [] {});
}

}  // namespace vemi::bench
