#include "core/number2string_utils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace kaltor {
namespace {

struct Currency {
    std::int64_t num;
    int digit;
    const char* text;
};

void PrintTo(const Currency& c, std::ostream* os) {
    *os << c.num << " -> " << c.text;
}

class FormatCurrency : public ::testing::TestWithParam<Currency> {};

TEST_P(FormatCurrency, ShortensByThousandsThenRounds) {
    const Currency& c = GetParam();
    EXPECT_EQ(Number2StringUtils::FormatCurrency(c.num, c.digit), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Counters, FormatCurrency,
    ::testing::Values(Currency{0, 1, "0"}, Currency{999, 1, "999"}, Currency{1000, 1, "1K"},
                      Currency{1234, 1, "1.2K"}, Currency{1250, 1, "1.3K"}, Currency{12345, 1, "12.3K"},
                      Currency{1500000, 1, "1.5M"}, Currency{2000000000, 1, "2B"},
                      // The unit is chosen before rounding, so these stay in thousands.
                      Currency{999999, 1, "1000K"}, Currency{999950, 1, "1000K"},
                      Currency{999949, 1, "999.9K"},
                      // Negative numbers take the path below 1000: no unit, one decimal at most.
                      Currency{-1234, 1, "-1234"}, Currency{-5, 1, "-5"},
                      // x is a 32-bit float: 999999999 is 1E+09 there and reads as one billion.
                      Currency{999999999, 1, "1B"},
                      // Every 64-bit count has a unit, up to the sixth ("BB").
                      Currency{1000000000000, 1, "1T"}, Currency{1500000000000000, 1, "1.5AA"},
                      Currency{1000000000000000000, 1, "1BB"},
                      Currency{std::numeric_limits<std::int64_t>::max(), 1, "9.2BB"},
                      // Other decimal counts.
                      Currency{1234, 0, "1K"}, Currency{1234, 2, "1.23K"}, Currency{1999, 0, "2K"}));

struct Rounding {
    float value;
    int digits;
    float rounded;
};

void PrintTo(const Rounding& c, std::ostream* os) {
    *os << c.value << " (" << c.digits << ") -> " << c.rounded;
}

class Round : public ::testing::TestWithParam<Rounding> {};

TEST_P(Round, HalvesRoundUpAndHugeValuesSaturate) {
    const Rounding& c = GetParam();
    EXPECT_EQ(Number2StringUtils::Round(c.value, c.digits), c.rounded);
}

constexpr float kInf = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Values, Round,
    ::testing::Values(Rounding{1.25f, 1, 1.3f}, Rounding{1.24f, 1, 1.2f}, Rounding{2.5f, 0, 3.0f},
                      // Up means towards +infinity: -1.25 -> -1.2, -2.5 -> -2.
                      Rounding{-1.25f, 1, -1.2f}, Rounding{-1.26f, 1, -1.3f}, Rounding{-2.5f, 0, -2.0f},
                      Rounding{0.04f, 1, 0.0f}, Rounding{999.95f, 1, 1000.0f}, Rounding{1.2345f, 3, 1.235f},
                      // The floor goes through a 32-bit integer, which stops at its ends.
                      Rounding{1e30f, 1, 2147483647.0f / 10.0f}, Rounding{kInf, 1, 2147483647.0f / 10.0f},
                      Rounding{-1e30f, 1, -2147483648.0f / 10.0f}, Rounding{3e9f, 0, 2147483647.0f},
                      Rounding{std::numeric_limits<float>::quiet_NaN(), 1, 0.0f}));

}  // namespace
}  // namespace kaltor
