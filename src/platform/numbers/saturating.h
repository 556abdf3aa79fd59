#pragma once
// Conversions and integer arithmetic that clamp instead of overflowing. C++ leaves an out-of-range
// float-to-int conversion and a signed overflow undefined; the game needs one fixed answer for them
// (the one its logic was tuned with), and the sanitizers must stay quiet.

#include <cmath>
#include <cstdint>
#include <limits>

namespace platform {

inline constexpr int kIntMin = std::numeric_limits<int>::min();
inline constexpr int kIntMax = std::numeric_limits<int>::max();

// Truncates toward zero; NaN gives 0, values beyond the int range (and infinities) the nearest end.
inline int SaturatingToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.0) return kIntMax;
    if (value <= -2147483649.0) return kIntMin;
    return static_cast<int>(value);
}
// Widening a float to double is exact, so this is the same rule applied to the float's value.
inline int SaturatingToInt(float value) {
    return SaturatingToInt(static_cast<double>(value));
}

// Nearest int, halves away from zero (2.5 -> 3, -2.5 -> -3); saturating like SaturatingToInt.
inline int RoundHalfAwayToInt(double value) {
    return SaturatingToInt(std::round(value));
}
inline int RoundHalfAwayToInt(float value) {
    return RoundHalfAwayToInt(static_cast<double>(value));
}

// Nearest int, halves to the even neighbour (2.5 -> 2, 3.5 -> 4): what a managed runtime's
// default Math.Round does. Independent of the floating-point rounding mode.
inline int RoundHalfEvenToInt(double value) {
    if (std::isnan(value)) return 0;
    double rounded = std::round(value);
    // value - trunc(value) is exact, so only true halves are treated as ties.
    if (std::fabs(value - std::trunc(value)) == 0.5) rounded = 2.0 * std::round(value / 2.0);
    return SaturatingToInt(rounded);
}
inline int RoundHalfEvenToInt(float value) {
    return RoundHalfEvenToInt(static_cast<double>(value));
}

inline int SaturateToInt(std::int64_t value) {
    if (value > kIntMax) return kIntMax;
    if (value < kIntMin) return kIntMin;
    return static_cast<int>(value);
}

// Exact in 64 bits, then clamped.
inline int SaturatingAdd(int a, int b) {
    return SaturateToInt(static_cast<std::int64_t>(a) + b);
}
inline int SaturatingSub(int a, int b) {
    return SaturateToInt(static_cast<std::int64_t>(a) - b);
}
inline int SaturatingMul(int a, int b) {
    return SaturateToInt(static_cast<std::int64_t>(a) * b);
}

}  // namespace platform
