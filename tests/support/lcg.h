// A fixed sequence of draws for placing things in tests and benchmarks, apart
// from the game's own random table: the same on every machine and compiler.
// Plain, so the benchmarks include it too.
#pragma once
#include <cstdint>

namespace vemi::testing {

class Lcg {
public:
    // Neighbouring seeds start far apart in the sequence.
    explicit Lcg(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    // A sequence from the state given as it is.
    static Lcg FromState(uint64_t state) {
        Lcg lcg(0);
        lcg.state_ = state;
        return lcg;
    }
    // 0 to n - 1.
    uint32_t Next(uint32_t n) {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<uint32_t>((state_ >> 33) % n);
    }
    // lo up to hi in steps of (hi - lo) / 2^20, hi left out.
    double Real(double lo, double hi) { return lo + (hi - lo) * Next(1 << 20) / double(1 << 20); }

private:
    uint64_t state_;
};

}  // namespace vemi::testing
