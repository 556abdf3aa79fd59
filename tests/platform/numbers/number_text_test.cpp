/*
 * Compares number formatting with literal texts: fixed decimals, zero-padded integers, and the
 * shortest digits that identify a float or a double. Tables of values and texts feed the
 * parameterised tests, so each row runs and fails on its own. The last test needs no literals,
 * since it parses each text back and compares the numbers.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "platform/numbers/number_text.h"

namespace {

// The value is a double, so a float literal is widened exactly and brings its rounding error
// along. A digits count below zero acts as zero: 0.5 with -3 gives "1".
struct Fixed {
    double value;
    int digits;
    const char* text;
};

// GoogleTest calls this to show a failing row by its expected text; without it the struct would be
// printed as raw bytes.
void PrintTo(const Fixed& c, std::ostream* os) {
    *os << c.text;
}

class NumberFixed : public ::testing::TestWithParam<Fixed> {};

// A tie is judged on the stored binary value, not on the decimal in the source. 0.125 is stored
// exactly, so two digits give 0.13, while 1.005 is stored slightly low and gives 1.00. A negative
// value that rounds to zero loses its sign, so -0.004 gives 0.00.
TEST_P(NumberFixed, RoundsTheExactValueHalfAwayFromZero) {
    const Fixed& c = GetParam();
    EXPECT_EQ(platform::FormatFixed(c.value, c.digits), c.text) << c.value << " f" << c.digits;
}

// Each float case goes through the float literal on purpose: it is the float the game holds.
INSTANTIATE_TEST_SUITE_P(
    NumberCases, NumberFixed,
    ::testing::Values(Fixed{0.5, 0, "1"}, Fixed{1.5, 0, "2"}, Fixed{2.5, 0, "3"}, Fixed{-2.5, 0, "-3"},
                      Fixed{-0.5, 0, "-1"}, Fixed{0.49999999999999994, 0, "0"}, Fixed{99.5, 0, "100"},
                      Fixed{0.125, 2, "0.13"}, Fixed{-0.125, 2, "-0.13"}, Fixed{0.375, 2, "0.38"},
                      Fixed{0.25, 1, "0.3"}, Fixed{1.005f, 2, "1.00"},  // 1.00499999523...
                      Fixed{1.005, 2, "1.00"},                          // 1.00499999999999989...
                      Fixed{1.45f, 1, "1.5"},                           // 1.45000004768...
                      Fixed{1.45, 1, "1.4"},                            // 1.44999999999999995...
                      Fixed{0.1f, 2, "0.10"}, Fixed{0.1f, 9, "0.100000001"},
                      Fixed{0.1f, 27, "0.100000001490116119384765625"},
                      Fixed{0.1f, 30, "0.100000001490116119384765625000"}, Fixed{2.675, 2, "2.67"},
                      Fixed{9.995, 2, "9.99"}, Fixed{9.9951, 2, "10.00"}, Fixed{123.456, 1, "123.5"},
                      Fixed{7, 0, "7"}, Fixed{7, 2, "7.00"}, Fixed{0, 2, "0.00"}, Fixed{-0.0, 1, "0.0"},
                      Fixed{-0.004, 2, "0.00"}, Fixed{-0.4, 0, "0"}, Fixed{-0.005, 2, "-0.01"},
                      Fixed{0.5, -3, "1"}, Fixed{2147483647.5, 0, "2147483648"},
                      Fixed{1e20f, 0, "100000002004087734272"}, Fixed{1e21, 1, "1000000000000000000000.0"},
                      Fixed{5e-324, 2, "0.00"}, Fixed{std::numeric_limits<double>::quiet_NaN(), 2, "NaN"},
                      Fixed{std::numeric_limits<double>::infinity(), 1, "Infinity"},
                      Fixed{-std::numeric_limits<double>::infinity(), 0, "-Infinity"}));

TEST(NumberFixedLimits, LargestDoubleAndMostDigits) {
    std::string max = platform::FormatFixed(DBL_MAX, 0);
    // DBL_MAX is about 1.8e308, which takes 309 digits before the point. Only the first 17 are
    // compared, enough to identify a double.
    EXPECT_EQ(max.size(), 309u);
    EXPECT_EQ(max.substr(0, 17), "17976931348623157");

    std::string tiny = platform::FormatFixed(-DBL_TRUE_MIN, 1000);  // clamped to kMaxFixedDigits
    // The smallest negative double is still zero at this many digits, and its sign is dropped with
    // it.
    EXPECT_EQ(tiny, "0." + std::string(platform::kMaxFixedDigits, '0'));
    // The 2 counts the leading zero and the point.
    EXPECT_EQ(platform::FormatFixed(0.0, 1000).size(), 2u + platform::kMaxFixedDigits);
}

TEST(NumberPadded, D2PadsAfterTheSign) {
    // The width counts digits and not the sign, so -5 becomes -05. INT_MIN is included because its
    // magnitude, 2147483648, does not fit in an int.
    const std::pair<int, const char*> cases[] = {{5, "05"},
                                                 {-5, "-05"},
                                                 {0, "00"},
                                                 {10, "10"},
                                                 {123, "123"},
                                                 {-123, "-123"},
                                                 {INT_MIN, "-2147483648"}};
    for (auto [value, text] : cases) EXPECT_EQ(platform::FormatD2(value), text) << value;
    EXPECT_EQ(platform::FormatIntPadded(42, 5), "00042");
    // A width smaller than the number neither cuts digits nor adds any.
    EXPECT_EQ(platform::FormatIntPadded(-42, 0), "-42");
    EXPECT_EQ(platform::FormatIntDefault(INT_MIN), "-2147483648");
    EXPECT_EQ(platform::FormatIntDefault(7), "7");
}

// The value stays a float, because the shortest digits depend on the type: 0.1f needs only 0.1,
// but far more once widened.
struct Default {
    float value;
    const char* text;
};

void PrintTo(const Default& c, std::ostream* os) {
    *os << c.text;
}

class NumberFloatDefault : public ::testing::TestWithParam<Default> {};

TEST_P(NumberFloatDefault, ShortestRoundTripDigits) {
    const Default& c = GetParam();
    EXPECT_EQ(platform::FormatFloatDefault(c.value), c.text);
}

// The rows pin where the notation changes: 1e14 is written out and 1e15 takes an exponent, as 1e-5
// is written out and 1e-6 is not. Zeros fill the places after the shortest digits, so
// 123456789.0f, stored as 123456792, reads 123456790. Negative zero keeps its sign here, unlike in
// the fixed format.
INSTANTIATE_TEST_SUITE_P(
    NumberCases, NumberFloatDefault,
    ::testing::Values(Default{1.0f, "1"}, Default{0.5f, "0.5"}, Default{-1.25f, "-1.25"},
                      Default{0.1f, "0.1"}, Default{0.3f, "0.3"}, Default{1.0f / 3.0f, "0.33333334"},
                      Default{100.0f, "100"}, Default{1.5e7f, "15000000"}, Default{16777216.0f, "16777216"},
                      Default{123456789.0f, "123456790"}, Default{1e14f, "100000000000000"},
                      Default{1e15f, "1E+15"}, Default{1.5e15f, "1.5E+15"},
                      Default{3.4028235e38f, "3.4028235E+38"}, Default{1e-5f, "0.00001"},
                      Default{1.25e-5f, "0.0000125"}, Default{1e-6f, "1E-06"}, Default{-1.5e-6f, "-1.5E-06"},
                      Default{1e-10f, "1E-10"}, Default{std::numeric_limits<float>::denorm_min(), "1E-45"},
                      Default{0.0f, "0"}, Default{-0.0f, "-0"},
                      Default{std::numeric_limits<float>::quiet_NaN(), "NaN"},
                      Default{std::numeric_limits<float>::infinity(), "Infinity"},
                      Default{-std::numeric_limits<float>::infinity(), "-Infinity"}));

TEST(NumberDoubleDefault, SameRuleWithDoubleDigits) {
    EXPECT_EQ(platform::FormatDoubleDefault(0.1), "0.1");
    // Once widened, the float's error is part of the value, and telling it from nearby doubles
    // takes 17 digits.
    EXPECT_EQ(platform::FormatDoubleDefault(static_cast<double>(0.1f)), "0.10000000149011612");
    EXPECT_EQ(platform::FormatDoubleDefault(1e100), "1E+100");
    EXPECT_EQ(platform::FormatDoubleDefault(123456789012345.0), "123456789012345");
    EXPECT_EQ(platform::FormatDoubleDefault(-2.5e-300), "-2.5E-300");
}

// The final multiplication may overflow to infinity, which fails the loop condition and ends the
// walk.
TEST(NumberFloatDefaultRoundTrip, EveryTextReadsBackToItsFloat) {
    // A walk over many magnitudes: the text must parse back to the very same float.
    for (float f = 1e-38f; f < 3e38f; f *= 1.37f) {
        // The neighbour towards zero differs from f by the smallest possible step, so a text with
        // one digit too few would read back as the wrong float.
        for (float v : {f, -f, std::nextafter(f, 0.0f)}) {
            std::string text = platform::FormatFloatDefault(v);
            // strtof rounds straight to float; going through a double could round twice. The
            // comparison is exact, with no tolerance.
            EXPECT_EQ(std::strtof(text.c_str(), nullptr), v) << text;
        }
    }
}

}  // namespace
