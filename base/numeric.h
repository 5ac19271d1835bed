// Number conventions shared by all game logic.
// Long = int32_t, Integer = int16_t, Single = float, Double = double.
#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

namespace vemi {

using Long = int32_t;
using Integer = int16_t;
using Single = float;

// Nearest whole number, halves to the even neighbour. nearbyint honours the
// current rounding mode, which the program never changes from to-nearest-even.
inline double RoundHalfEven(double v) { return std::nearbyint(v); }

// Int(v): the largest whole number not above v.
inline double IntFloor(double v) { return std::floor(v); }

// RoundHalfEven without a call into the library, for v below
// kQuickRoundLimit in size: adding and taking away 1.5 * 2^52 puts the sum
// where whole numbers are the doubles one apart, and the even one of two
// is even after the sum too.
constexpr double kQuickRoundLimit = 2251799813685248.0;  // 2^51
inline double QuickRoundHalfEven(double v) {
    constexpr double kRounder = 6755399441055744.0;
    return (v + kRounder) - kRounder;
}

// Store a real into a Long: round halves to even, saturate, NaN gives 0.
// Values too large for the quick rounding saturate whatever their rounding.
inline Long ToLong(double v) {
    if (std::fabs(v) < kQuickRoundLimit) {
        const double r = QuickRoundHalfEven(v);
        if (r >= 2147483647.0) return std::numeric_limits<Long>::max();
        if (r <= -2147483648.0) return std::numeric_limits<Long>::min();
        return static_cast<Long>(r);
    }
    if (std::isnan(v)) return 0;
    return v > 0 ? std::numeric_limits<Long>::max() : std::numeric_limits<Long>::min();
}

// Store a real into an Integer the same way.
inline Integer ToInteger(double v) {
    if (std::isnan(v)) return 0;
    double r = RoundHalfEven(v);
    if (r >= 32767.0) return std::numeric_limits<Integer>::max();
    if (r <= -32768.0) return std::numeric_limits<Integer>::min();
    return static_cast<Integer>(r);
}

// Int(v) stored into a Long, saturating.
inline Long FloorToLong(double v) { return ToLong(IntFloor(v)); }

// Narrow a computed Double into a Single field.
inline Single ToSingle(double v) { return static_cast<Single>(v); }

// a \ b on whole numbers: truncates toward zero. A zero divisor gives 0
// instead of ending the program.
inline Long IntDiv(int64_t a, int64_t b) {
    if (b == 0) return 0;
    int64_t q = a / b;
    if (q > std::numeric_limits<Long>::max()) return std::numeric_limits<Long>::max();
    if (q < std::numeric_limits<Long>::min()) return std::numeric_limits<Long>::min();
    return static_cast<Long>(q);
}

// a \ b with real operands: both are first rounded to whole numbers.
inline Long IntDivReal(double a, double b) { return IntDiv(ToLong(a), ToLong(b)); }

// a Mod b: the remainder keeps the sign of the dividend. Zero divisor gives 0.
inline Long Mod(int64_t a, int64_t b) {
    if (b == 0) return 0;
    return static_cast<Long>(a % b);
}

// a Mod b with real operands: both are first rounded to whole numbers.
inline Long ModReal(double a, double b) { return Mod(ToLong(a), ToLong(b)); }

// A direction rounded to whole degrees and brought into 0..359 (for any
// angle above -360).
inline Long WholeDegrees(double angle) { return Mod(ToLong(angle), 360); }

}  // namespace vemi
