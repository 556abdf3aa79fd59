/*
 * Checks the conversions from real numbers to int and the int arithmetic that clamps to the ends
 * of the int range instead of wrapping. One table of reals drives three roundings (toward zero,
 * half away from zero, half to even), first as double and then as float where the value survives
 * the narrowing. The arithmetic and the 64-bit narrowing have tables of their own, built around
 * the values where clamping begins. Results are ints, so the comparisons are exact.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/numbers/saturating.h"

namespace {

using platform::kIntMax;
using platform::kIntMin;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The three results differ most on ties: 2.5 truncates to 2, rounds half away to 3 and half to
// even to 2, while 1.5 gives 1, 2 and 2.
struct FromReal {
    double value;
    int truncated;
    int halfAway;
    int halfEven;
};

class NumberConversion : public ::testing::TestWithParam<FromReal> {};

TEST_P(NumberConversion, DoubleAndItsFloatAgree) {
    const FromReal& c = GetParam();
    EXPECT_EQ(platform::SaturatingToInt(c.value), c.truncated) << c.value;
    EXPECT_EQ(platform::RoundHalfAwayToInt(c.value), c.halfAway) << c.value;
    EXPECT_EQ(platform::RoundHalfEvenToInt(c.value), c.halfEven) << c.value;
    // Only cases whose value is a float are listed as floats too.
    const auto asFloat = static_cast<float>(c.value);
    // NaN compares unequal to itself, so it needs its own test to reach the float checks.
    // 2147483647.4 narrows to 2147483648.0f, a different number, and is checked as a double only.
    if (static_cast<double>(asFloat) == c.value || std::isnan(c.value)) {
        EXPECT_EQ(platform::SaturatingToInt(asFloat), c.truncated) << c.value;
        EXPECT_EQ(platform::RoundHalfAwayToInt(asFloat), c.halfAway) << c.value;
        EXPECT_EQ(platform::RoundHalfEvenToInt(asFloat), c.halfEven) << c.value;
    }
}

// 0.49999999999999994 is the largest double below one half: adding 0.5 to it gives exactly 1.0, so
// rounding by floor(x + 0.5) would answer 1 instead of 0. 0.49999997019767761 does the same for
// float. 2147483646.5 is a tie right below the end: away from zero it gives kIntMax, to even
// 2147483646.
INSTANTIATE_TEST_SUITE_P(
    NumberCases, NumberConversion,
    ::testing::Values(
        FromReal{0.0, 0, 0, 0}, FromReal{-0.0, 0, 0, 0}, FromReal{1.9, 1, 2, 2}, FromReal{-1.9, -1, -2, -2},
        FromReal{0.5, 0, 1, 0}, FromReal{-0.5, 0, -1, 0}, FromReal{1.5, 1, 2, 2}, FromReal{2.5, 2, 3, 2},
        FromReal{-2.5, -2, -3, -2}, FromReal{-3.5, -3, -4, -4}, FromReal{0.49999999999999994, 0, 0, 0},
        FromReal{2.5000000000000004, 2, 3, 3}, FromReal{0.49999997019767761, 0, 0, 0},
        FromReal{8388609.5, 8388609, 8388610, 8388610},
        FromReal{2147483520.0, 2147483520, 2147483520, 2147483520},
        FromReal{2147483647.4, kIntMax, kIntMax, kIntMax},
        FromReal{2147483646.5, 2147483646, kIntMax, 2147483646},
        FromReal{2147483647.5, kIntMax, kIntMax, kIntMax}, FromReal{2147483648.0, kIntMax, kIntMax, kIntMax},
        FromReal{-2147483648.0, kIntMin, kIntMin, kIntMin},
        FromReal{-2147483648.9, kIntMin, kIntMin, kIntMin},
        FromReal{-2147483649.0, kIntMin, kIntMin, kIntMin},
        FromReal{-2147483904.0, kIntMin, kIntMin, kIntMin}, FromReal{1e20, kIntMax, kIntMax, kIntMax},
        FromReal{-1e300, kIntMin, kIntMin, kIntMin}, FromReal{kInf, kIntMax, kIntMax, kIntMax},
        FromReal{-kInf, kIntMin, kIntMin, kIntMin}, FromReal{kNaN, 0, 0, 0}));

TEST(NumberSaturating, ArithmeticClampsAtTheIntEnds) {
    struct Case {
        int a, b, add, sub, mul;
    };
    // 46341 * 46341 is 2147488281, just over kIntMax, while 46340 * 46340 is 2147395600 and fits,
    // so the pair brackets the point where a product clamps. kIntMin * -1 would be 2147483648, one
    // more than an int holds, and gives kIntMax.
    const Case cases[] = {
        {3, 4, 7, -1, 12},
        {6, -7, -1, 13, -42},
        {kIntMax, 1, kIntMax, kIntMax - 1, kIntMax},
        {kIntMin, -1, kIntMin, kIntMin + 1, kIntMax},
        {kIntMin, kIntMax, -1, kIntMin, kIntMin},
        {0, kIntMin, kIntMin, kIntMax, 0},
        {kIntMax, -1, kIntMax - 1, kIntMax, -kIntMax},
        {46341, 46341, 92682, 0, kIntMax},
        {-46341, 46341, 0, -92682, kIntMin},
        {46340, 46340, 92680, 0, 2147395600},
        {kIntMin, 2, kIntMin + 2, kIntMin, kIntMin},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::SaturatingAdd(c.a, c.b), c.add) << c.a << " + " << c.b;
        EXPECT_EQ(platform::SaturatingSub(c.a, c.b), c.sub) << c.a << " - " << c.b;
        EXPECT_EQ(platform::SaturatingMul(c.a, c.b), c.mul) << c.a << " * " << c.b;
    }
}

TEST(NumberSaturating, SixtyFourBitValuesClampToInt) {
    EXPECT_EQ(platform::SaturateToInt(5), 5);
    EXPECT_EQ(platform::SaturateToInt(-2147483648LL), kIntMin);
    EXPECT_EQ(platform::SaturateToInt(2147483648LL), kIntMax);
    EXPECT_EQ(platform::SaturateToInt(-2147483649LL), kIntMin);
    EXPECT_EQ(platform::SaturateToInt(INT64_MAX), kIntMax);
    EXPECT_EQ(platform::SaturateToInt(INT64_MIN), kIntMin);
}

}  // namespace
