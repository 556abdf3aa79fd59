#pragma once
// Counters, prices and damage as the player reads them: shortened by factors of 1000 with a unit
// ("1.2K", "1.5M", "2B", then "T", "AA" ... "ZZ").

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kaltor {

class Number2StringUtils {
public:
    // One unit per factor of 1000; the first is no unit.
    static constexpr std::array<std::string_view, 31> unitList = {
        "",   "K",  "M",  "B",  "T",  "AA", "BB", "CC", "DD", "EE", "FF", "GG", "HH", "II", "JJ", "KK",
        "LL", "MM", "NN", "OO", "PP", "QQ", "RR", "SS", "TT", "UU", "VV", "WW", "XX", "YY", "ZZ"};

    // `num` as a 32-bit float, divided by 1000 while it stays at 1000 or more (for a `num` of 1000
    // or more), rounded to `digit` decimals by Round and written in the general form with up to 7
    // significant digits, then its unit. The rounding comes after the unit is chosen, so 999999
    // reads "1000K". Numbers below 1000, negative ones included, keep no unit: -1234 reads "-1234".
    // The game passes 1 for `digit`.
    static std::string FormatCurrency(std::int64_t num, int digit);

    // floor(10^digits * value + 0.5) / 10^digits in 32-bit float arithmetic, halves rounding up.
    // The floor is taken to a 32-bit integer; a product beyond its range stops at the range's end
    // and NaN gives 0.
    static float Round(float value, int digits);
};

}  // namespace kaltor
