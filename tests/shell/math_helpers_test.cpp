/*
 * Pins the free numeric helpers and the game's own math members to exact results. The free
 * functions (half-even rounding, flooring, integer division and Mod, saturating real-to-Long
 * conversion) are checked directly, with ToLong also compared against a plain reference rule over
 * many edge values. HelpersTest starts a game first, because NextRandom, the clamps, the angle
 * helpers, IntersectLines, DistanceLong and the trig tables are members of it and read its state.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/game_fixture.h"
#include "base/numeric.h"

namespace vemi::testing {
namespace {

// Halves go to the even neighbour (2.5 → 2, -2.5 → -2), while IntFloor goes toward minus infinity
// (-0.3 → -1), so swapping the two changes every negative case.
TEST(NumericTest, RoundingHelpersOnHalvesAndNegatives) {
    struct Case {
        double v;
        double round;
        double floor;
    };
    const Case cases[] = {{0.5, 0, 0},    {1.5, 2, 1},    {2.5, 2, 2},   {-0.5, 0, -1},
                          {-1.5, -2, -2}, {-2.5, -2, -3}, {-0.3, 0, -1}, {2.6, 3, 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(RoundHalfEven(c.v), c.round) << c.v;
        EXPECT_EQ(IntFloor(c.v), c.floor) << c.v;
    }
    // IntDiv truncates toward zero (-7 / 2 gives -3, not -4), and Mod takes the dividend's sign:
    // -7 mod 3 is -1, 7 mod -3 is 1.
    EXPECT_EQ(IntDiv(7, 2), 3);
    EXPECT_EQ(IntDiv(-7, 2), -3);
    EXPECT_EQ(Mod(-7, 3), -1);
    EXPECT_EQ(Mod(7, -3), 1);
    // \ and Mod on reals round their operands first.
    EXPECT_EQ(IntDivReal(7.5, 2), 4);
    EXPECT_EQ(ModReal(-7.5, 5), -3);
}

TEST(NumericTest, RealToLongSaturatesAndNanIsZero) {
    // Reals past the Long range clamp to its ends; ToInteger clamps at 32767 the same way, and
    // both still round halves to even (2.5 → 2, -2.5 → -2).
    EXPECT_EQ(ToLong(3e10), 2147483647);
    EXPECT_EQ(ToLong(-3e10), -2147483647 - 1);
    EXPECT_EQ(ToLong(std::nan("")), 0);
    EXPECT_EQ(ToLong(2.5), 2);
    EXPECT_EQ(ToInteger(40000.0), 32767);
    EXPECT_EQ(ToInteger(-2.5), -2);
    // FloorToLong floors instead of rounding, so -0.5 gives -1 where ToLong gives 0.
    EXPECT_EQ(FloorToLong(-0.5), -1);
}

// ToLong rounds without the library below 2^51: against the plain rule
// (round halves to even, then saturate) on halves near every power of two,
// the ends of the Long range, both sides of the fast path's limit, the
// infinities and a sweep of ordinary values.
TEST(NumericTest, RealToLongMatchesRoundingThenSaturating) {
    // In the default rounding mode std::nearbyint rounds halves to even, so this lambda is the
    // rule ToLong must match.
    auto plain = [](double v) -> Long {
        if (std::isnan(v)) return 0;
        const double r = std::nearbyint(v);
        if (r >= 2147483647.0) return 2147483647;
        if (r <= -2147483648.0) return -2147483647 - 1;
        return static_cast<Long>(r);
    };
    // Values beside both Long ends, around 2^51, just under 2^52 where halves are the finest step,
    // and 2^53 + 1, which a double stores as 2^53.
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.49999999999999994,
                                  -0.49999999999999994,
                                  1e-300,
                                  2147483646.5,
                                  2147483646.4999998,
                                  2147483647.5,
                                  -2147483647.5,
                                  -2147483648.5,
                                  -2147483648.4999998,
                                  2251799813685247.5,
                                  2251799813685248.0,
                                  4503599627370495.5,
                                  9007199254740993.0,
                                  1e300,
                                  -1e300,
                                  HUGE_VAL,
                                  -HUGE_VAL};
    // For each power of two up to 2^60, the values 0.5 and 1.5 either side of it with both signs,
    // plus the next double toward zero from each.
    for (int e = 0; e <= 60; ++e) {
        const double p = std::ldexp(1.0, e);
        for (double d : {-1.5, -0.5, 0.5, 1.5}) {
            values.push_back(p + d);
            values.push_back(-p + d);
            values.push_back(std::nextafter(p + d, 0.0));
        }
    }
    // 400,001 ordinary values on quarter steps, shifted by i % 7 thirty-seconds (negative for
    // negative i), so exact halves and in-between fractions both occur.
    for (int i = -200000; i <= 200000; ++i) values.push_back(i * 0.25 + (i % 7) * 0.03125);
    // hexfloat prints a failing value exactly.
    for (double v : values) EXPECT_EQ(ToLong(v), plain(v)) << std::hexfloat << v;
}

class HelpersTest : public GameTest {
protected:
    void SetUp() override { Start(); }
};

TEST_F(HelpersTest, NextRandomWrapsAfterTheLastEntry) {
    for (int i = 0; i < 100000; ++i) game->RandomTable[static_cast<size_t>(i)] = i / 100000.0;
    // Entry i holds i / 100000, so each result names the entry read: the index advances before
    // reading and wraps from 99999 back to 0.
    game->RandomIndex = 99998;
    EXPECT_EQ(game->NextRandom(), 99999 / 100000.0);
    EXPECT_EQ(game->NextRandom(), 0.0);
    EXPECT_EQ(game->NextRandom(), 1 / 100000.0);
    EXPECT_EQ(game->RandomIndex, 1);
}

TEST_F(HelpersTest, ClampTestsTheMaximumFirstAndWritesBack) {
    double v = 5;
    // The second argument is the upper bound and is tested first: 5 is above 3, so 3 is written
    // back; 1 is not above 3 but below 4, so 4. With crossed bounds the order decides.
    EXPECT_EQ(game->Clamp(v, 3, 4), 3);
    EXPECT_EQ(v, 3);
    v = 1;
    EXPECT_EQ(game->Clamp(v, 3, 4), 4);
    EXPECT_EQ(v, 4);
    v = std::nan("");
    EXPECT_EQ(game->Clamp(v, 3, 1), 1);  // NaN is not >= lo
    EXPECT_EQ(game->ClampToRange(std::nan(""), 1, 3), 1);
    EXPECT_EQ(game->ClampLongToRange(9, 1, 3), 3);
}

TEST_F(HelpersTest, NormalizeAngle) {
    // Angles come back rounded to tenths with halves to even (0.25 → 0.2, 0.75 → 0.8) and wrapped
    // into [0, 360), so 359.96 rounds to 360 and becomes 0.
    const std::pair<double, double> cases[] = {{-0.04, 0}, {-0.06, 359.9}, {0.25, 0.2}, {0.75, 0.8},
                                               {360, 0},   {725, 5},       {-90, 270},  {359.96, 0}};
    for (auto [in, out] : cases) EXPECT_DOUBLE_EQ(game->NormalizeAngle(in), out) << in;
}

TEST_F(HelpersTest, AngleDifference) {
    // The first three results are unsigned gaps the short way round; 0 and 720, a whole turn
    // beyond range, give -360.
    EXPECT_EQ(game->AngleDifference(350, 10), 20);
    EXPECT_EQ(game->AngleDifference(10, 350), 20);
    EXPECT_EQ(game->AngleDifference(10, 190), 180);
    EXPECT_EQ(game->AngleDifference(0, 720), -360);
}

TEST_F(HelpersTest, TurnTowardTakesTheShortWayAndWritesTheTargetBack) {
    double target = 10;
    // Turning from 350 toward 10 goes up across 0 to 355; from 10 toward 350 it goes down to 5.
    EXPECT_DOUBLE_EQ(game->TurnToward(350, target, 5), 355);
    target = 350;
    EXPECT_DOUBLE_EQ(game->TurnToward(10, target, 5), 5);
    target = 725;
    // The target is normalised and written back, so 725 becomes 5.
    game->TurnToward(0, target, 1);
    EXPECT_DOUBLE_EQ(target, 5);
    target = 12.34;
    EXPECT_DOUBLE_EQ(game->TurnToward(10, target, 5), 12.3);  // within one step: the target itself
    target = 359;
    EXPECT_DOUBLE_EQ(game->TurnToward(2, target, 5), 359);  // d = 357 > 355
}

TEST_F(HelpersTest, AngleToExactValues) {
    // Exact comparisons, so the last-digit error of the degree conversion is part of the expected
    // result; the second point is the origin of the angle.
    EXPECT_EQ(game->AngleTo(10, 10, 0, 0), 45.00000000000004);
    EXPECT_EQ(game->AngleTo(-10, -10, 0, 0), 225.00000000000006);
    EXPECT_EQ(game->AngleTo(0, -5, 0, 0), 270);
    EXPECT_EQ(game->AngleTo(-1, 0, 0, 0), 180);
    EXPECT_EQ(game->AngleTo(0, 5, 0, 0), 90);
    // Coincident points give 0.
    EXPECT_EQ(game->AngleTo(3, 3, 3, 3), 0);
    const double a = game->AngleTo(10, -10, 0, 0);
    EXPECT_GT(a, 314.9);
    EXPECT_LT(a, 360);
}

TEST_F(HelpersTest, IntersectLines) {
    PlanePoint p = game->IntersectLines(5, 0, 5, 10, 0, 7, 10, 7);
    EXPECT_EQ(p.X, 5);
    EXPECT_EQ(p.Y, 7);
    p = game->IntersectLines(0, 7, 10, 7, 5, 0, 5, 10);
    EXPECT_EQ(p.X, 5);
    EXPECT_EQ(p.Y, 7);
    // When the lines do not cross, the result is the origin.
    p = game->IntersectLines(0, 0, 10, 10, 0, 5, 10, 15);  // parallel
    EXPECT_EQ(p.X, 0);
    EXPECT_EQ(p.Y, 0);
    p = game->IntersectLines(1, 0, 1.05, 10, 3, 0, 3.05, 9);  // both vertical
    EXPECT_EQ(p.X, 0);
    EXPECT_EQ(p.Y, 0);
    p = game->IntersectLines(0, 0, 10, 10, 0, 10, 10, 0);
    EXPECT_DOUBLE_EQ(p.X, 5);
    EXPECT_DOUBLE_EQ(p.Y, 5);
}

TEST_F(HelpersTest, DistanceLongOnWholeCoordinates) {
    EXPECT_EQ(game->DistanceLong(3, 0, 0, 4), 5);
    EXPECT_EQ(game->DistanceLong(-3, -4, 0, 0), 5);
    EXPECT_EQ(game->DistanceLong(7, 7, 7, 7), 0);
    // Differences wider than 32 bits stay exact instead of wrapping.
    EXPECT_EQ(game->DistanceLong(2147483647, 0, -2147483647 - 1, 0), 4294967295.0);
}

TEST_F(HelpersTest, TrigTablesUseTheGamesDegreeConstant) {
    // The tables are indexed in tenths of a degree: entry 900 is 90°, and CosTable has an entry
    // for 360° itself.
    EXPECT_EQ(game->SinTable[900], std::sin(90.0 * 0.017453292519943278));
    EXPECT_EQ(game->CosTable[1800], std::cos(180.0 * 0.017453292519943278));
    EXPECT_EQ(game->SinDeg(30), game->SinTable[300]);
    EXPECT_EQ(game->SinDeg(-30), game->SinTable[3300]);  // wrapped, never out of the table
    EXPECT_EQ(game->CosDeg(360), game->CosTable[3600]);
}

}  // namespace
}  // namespace vemi::testing
