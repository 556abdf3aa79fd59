/*
 * Turns numbers into text by taking digits from std::to_chars, which ignores the locale, and
 * laying them out by hand. FormatFixed asks for the exact decimal expansion and rounds the digit
 * string itself. FormatDefault and FormatGeneral reduce the value to a digit string and a decimal
 * exponent, then pick plain or scientific layout from that exponent. Non-finite values are
 * answered first, because the digit code expects a finite number.
 */
#include "platform/numbers/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <system_error>
#include <vector>

namespace platform {

namespace {

// Returns null for a finite value, which tells the caller to go on formatting.
const char* NonFiniteText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return nullptr;
}

// How many decimals the exact value of a finite double has: a value m * 2^-k with m odd has
// exactly k of them.
int ExactDecimals(double magnitude) {
    // Zero has no set bit, so the shift loop below would never end.
    if (magnitude == 0) return 0;
    int exponent = 0;
    double fraction = std::frexp(magnitude, &exponent);
    // The fraction is in [0.5, 1), so scaling by 2^53 gives an integer that holds every
    // significant bit. For 0.125 that is 2^52 with exponent -2 - 53 = -55; shifting out 52 zero
    // bits leaves 1 and -3, hence 3 decimals.
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    exponent -= 53;
    while ((mantissa & 1) == 0) {
        mantissa >>= 1;
        ++exponent;
    }
    return exponent < 0 ? -exponent : 0;
}

// Adds one unit in the last place of a string of decimal digits.
void IncrementDigits(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    // Reached only when no digit stopped the carry: "999" has become "000" and grows to "1000".
    digits.insert(digits.begin(), '1');
}

// Shortest round-trip digits and decimal exponent: value = d.ddd * 10^exponent.
struct Shortest {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

// The type of value matters, because the shortest digits depend on it: 0.1f gives "1", while the
// same value widened to double gives "10000000149011612".
template <class F>
Shortest ShortestOf(F value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string_view text(buffer, ec == std::errc() ? static_cast<std::size_t>(end - buffer) : 0);
    Shortest s;
    if (!text.empty() && text.front() == '-') {
        s.negative = true;
        text.remove_prefix(1);
    }
    std::size_t e = text.find('e');
    for (char c : text.substr(0, e)) {
        if (c != '.') s.digits += c;
    }
    if (e != std::string_view::npos) {
        std::string_view exp = text.substr(e + 1);
        // std::from_chars accepts a minus sign but not a plus, so the plus has to go first.
        if (!exp.empty() && exp.front() == '+') exp.remove_prefix(1);
        std::from_chars(exp.data(), exp.data() + exp.size(), s.exponent);
    }
    return s;
}

template <class F>
std::string FormatDefault(F value) {
    if (const char* text = NonFiniteText(static_cast<double>(value))) return text;
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    Shortest s = ShortestOf(value);
    std::string out = s.negative ? "-" : "";
    const int n = static_cast<int>(s.digits.size());
    // The exponent belongs to the leading digit, so 0.00001 (exponent -5) is still plain while
    // 1e15 is scientific.
    if (s.exponent < -5 || s.exponent >= 15) {
        out += s.digits[0];
        if (n > 1) {
            out += '.';
            out.append(s.digits, 1);
        }
        out += s.exponent < 0 ? "E-" : "E+";
        int magnitude = std::abs(s.exponent);
        if (magnitude < 10) out += '0';
        out += std::to_string(magnitude);
    } else if (s.exponent < 0) {
        out += "0.";
        // The zeros between the point and the first digit: 0.05 has exponent -2 and needs one.
        out.append(static_cast<std::size_t>(-s.exponent - 1), '0');
        out += s.digits;
    } else {
        const int whole = s.exponent + 1;
        if (n <= whole) {
            out += s.digits;
            // Fills up to the units place: 1500 has digits "15" and exponent 3, so whole is 4 and
            // two zeros follow.
            out.append(static_cast<std::size_t>(whole - n), '0');
        } else {
            out.append(s.digits, 0, static_cast<std::size_t>(whole));
            out += '.';
            out.append(s.digits, static_cast<std::size_t>(whole));
        }
    }
    return out;
}

}  // namespace

std::string FormatFixed(double value, int digits) {
    if (const char* text = NonFiniteText(value)) return text;
    digits = std::clamp(digits, 0, kMaxFixedDigits);
    // Rounding works on the magnitude, which is what makes halves go away from zero on both sides.
    const double magnitude = std::fabs(value);

    // Printed with at least every decimal the exact value has (and one beyond those kept), the
    // text is exact, so the digit after the last kept one decides the rounding on its own: it is
    // 5 or more exactly when the rest is at least half a unit.
    const int precision = std::max(digits + 1, ExactDecimals(magnitude));
    // The extra room covers the up to 309 digits a double can have before the point, and the point
    // itself.
    std::vector<char> buffer(static_cast<std::size_t>(precision) + 320);
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                   std::chars_format::fixed, precision);
    if (ec != std::errc()) return "NaN";  // cannot happen: the buffer holds any double's digits
    std::string_view text(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
    // precision is at least 1, so there is a point to find, and at least digits + 1, so the
    // deciding digit read below exists.
    const std::size_t point = text.find('.');

    std::string kept(text.substr(0, point));
    kept.append(text.substr(point + 1, static_cast<std::size_t>(digits)));
    if (text[point + 1 + static_cast<std::size_t>(digits)] >= '5') IncrementDigits(kept);

    std::string out;
    if (std::signbit(value) && kept.find_first_not_of('0') != std::string::npos) out += '-';
    // Counted from the end because a carry may have added a digit: 9.96875 with one decimal keeps
    // "99", becomes "100", and splits after two digits into "10.0".
    const std::size_t whole = kept.size() - static_cast<std::size_t>(digits);
    out.append(kept, 0, whole);
    if (digits > 0) {
        out += '.';
        out.append(kept, whole);
    }
    return out;
}

std::string FormatIntPadded(int value, int minDigits) {
    // Widened before taking the magnitude, since that of the lowest int does not fit in an int.
    const auto magnitude = static_cast<std::uint64_t>(std::llabs(static_cast<long long>(value)));
    std::string digits = std::to_string(magnitude);
    std::string out = value < 0 ? "-" : "";
    if (static_cast<int>(digits.size()) < minDigits)
        out.append(static_cast<std::size_t>(minDigits) - digits.size(), '0');
    return out + digits;
}

std::string FormatFloatDefault(float value) {
    return FormatDefault(value);
}

std::string FormatDoubleDefault(double value) {
    return FormatDefault(value);
}

std::string FormatIntDefault(int value) {
    return std::to_string(value);
}

std::string FormatGeneral(double value, int significantDigits) {
    if (const char* text = NonFiniteText(value)) return text;
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    const int precision = std::clamp(significantDigits, 1, 17);

    // Scientific text with precision - 1 decimals is the value correctly rounded to `precision`
    // significant digits; its exponent is the rounded value's, which is what picks the notation.
    char buffer[64];
    auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, precision - 1);
    if (ec != std::errc()) return "NaN";  // cannot happen: 17 digits and an exponent fit the buffer
    std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    Shortest s;
    if (text.front() == '-') {
        s.negative = true;
        text.remove_prefix(1);
    }
    const std::size_t e = text.find('e');
    for (char c : text.substr(0, e)) {
        if (c != '.') s.digits += c;
    }
    std::string_view exp = text.substr(e + 1);
    if (!exp.empty() && exp.front() == '+') exp.remove_prefix(1);
    std::from_chars(exp.data(), exp.data() + exp.size(), s.exponent);
    while (s.digits.size() > 1 && s.digits.back() == '0') s.digits.pop_back();

    std::string out = s.negative ? "-" : "";
    const int n = static_cast<int>(s.digits.size());
    // Rounding can move a value across the upper limit: with 3 digits 999.4 has exponent 2 and
    // prints "999", but 999.6 rounds to 1.00e+03 and prints "1E+03".
    if (s.exponent < -4 || s.exponent >= precision) {
        out += s.digits[0];
        if (n > 1) {
            out += '.';
            out.append(s.digits, 1);
        }
        out += s.exponent < 0 ? "E-" : "E+";
        const int magnitude = std::abs(s.exponent);
        if (magnitude < 10) out += '0';
        out += std::to_string(magnitude);
    } else if (s.exponent < 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-s.exponent - 1), '0');
        out += s.digits;
    } else {
        const int whole = s.exponent + 1;
        if (n <= whole) {
            out += s.digits;
            // Puts back zeros that the trimming above took from the whole part: 1200 with 7 digits
            // is cut to "12" and gets two back.
            out.append(static_cast<std::size_t>(whole - n), '0');
        } else {
            out.append(s.digits, 0, static_cast<std::size_t>(whole));
            out += '.';
            out.append(s.digits, static_cast<std::size_t>(whole));
        }
    }
    return out;
}

}  // namespace platform
