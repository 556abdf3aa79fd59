#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/numbers/number_text.h"

namespace {

struct General {
    double value;
    int digits;
    const char* text;
};

void PrintTo(const General& c, std::ostream* os) {
    *os << c.text;
}

class NumberGeneral : public ::testing::TestWithParam<General> {};

TEST_P(NumberGeneral, SignificantDigitsWithoutTrailingZeros) {
    const General& c = GetParam();
    EXPECT_EQ(platform::FormatGeneral(c.value, c.digits), c.text) << c.value << " g" << c.digits;
}

INSTANTIATE_TEST_SUITE_P(NumberCases, NumberGeneral,
                         ::testing::Values(
                             // Widened floats read as the float does once cut to 7 digits.
                             General{1.2f, 7, "1.2"}, General{1.3f, 7, "1.3"}, General{1000.5f, 7, "1000.5"},
                             General{0.1f, 7, "0.1"}, General{999.9f, 7, "999.9"},
                             General{-1234.0f, 7, "-1234"},
                             General{1.2f, 9, "1.20000005"},  // more digits show the float's error
                             General{1234567, 7, "1234567"}, General{12345678, 7, "1.234568E+07"},
                             // The rounded value picks the notation: 9999999.5 rounds up to 1E+07.
                             General{9999999.5, 7, "1E+07"}, General{9999994, 7, "9999994"},
                             General{0.0001, 7, "0.0001"}, General{0.00001, 7, "1E-05"},
                             General{0.000123456, 3, "0.000123"}, General{1e100, 7, "1E+100"},
                             General{-2.5e-12, 7, "-2.5E-12"}, General{0.125, 2, "0.12"},
                             General{0.375, 2, "0.38"},  // exact ties go to the even digit
                             General{0.126, 2, "0.13"}, General{5, 0, "5"},  // digits below 1 count as 1
                             General{0.1, 40, "0.10000000000000001"},        // and above 17 as 17
                             General{0, 7, "0"}, General{-0.0, 7, "-0"}));

TEST(NumberGeneralSpecial, NonFiniteValuesHaveNames) {
    EXPECT_EQ(platform::FormatGeneral(std::numeric_limits<double>::quiet_NaN(), 7), "NaN");
    EXPECT_EQ(platform::FormatGeneral(std::numeric_limits<double>::infinity(), 7), "Infinity");
    EXPECT_EQ(platform::FormatGeneral(-std::numeric_limits<double>::infinity(), 7), "-Infinity");
}

}  // namespace
