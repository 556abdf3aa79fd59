#pragma once
// The texts the game shows for numbers. Always "." as decimal separator and no digit grouping,
// whatever the machine's locale. See docs/runtime-data.md for the rules and why.

#include <string>

namespace platform {

// At most this many decimals; more are clamped to it (and fewer than 0 to 0).
inline constexpr int kMaxFixedDigits = 99;

// `digits` decimals ("f0", "f1", "f2"), rounding the exact binary value half away from zero:
// 2.5 -> "3", -2.5 -> "-3", 0.125 -> "0.13". A float argument is widened to double first, which is
// exact, so 1.005f (really 1.00499999523...) gives "1.00". A result whose digits are all zero has
// no minus sign ("0.00", never "-0.00"). Large values print all their digits.
// NaN -> "NaN", infinities -> "Infinity" / "-Infinity".
std::string FormatFixed(double value, int digits);

// At least `minDigits` digits, zero-padded after the sign ("d2": 5 -> "05", -5 -> "-05").
std::string FormatIntPadded(int value, int minDigits);
inline std::string FormatD2(int value) {
    return FormatIntPadded(value, 2);
}

// The default text of a float: the shortest digits that read back to the same float, in plain
// notation without trailing zeros ("1", "0.5", "15000000") while the decimal exponent is in
// [-5, 15), otherwise scientific with a signed exponent of at least two digits ("1E-06", "1.5E+15").
// NaN -> "NaN", infinities -> "Infinity" / "-Infinity", negative zero -> "-0".
std::string FormatFloatDefault(float value);
// The same rule with the shortest digits of a double.
std::string FormatDoubleDefault(double value);

std::string FormatIntDefault(int value);

// The general number form with at most `significantDigits` significant digits (clamped to 1..17):
// rounded to that many digits by the exact binary value (an exact tie takes the even digit: 0.125
// with 2 digits is "0.12"), trailing zeros and a bare decimal point dropped, no digit grouping. Plain
// notation while the decimal exponent of the rounded value is in [-4, significantDigits) (as printf's %g
// decides), otherwise scientific with the exponent written as above ("1.234568E+07", "1E-05"). With 7 digits
// a widened float prints as its float reads: 1.2f -> "1.2", 1000.5f -> "1000.5". NaN -> "NaN", infinities ->
// "Infinity" / "-Infinity", negative zero -> "-0".
std::string FormatGeneral(double value, int significantDigits);

}  // namespace platform
