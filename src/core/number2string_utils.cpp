#include "core/number2string_utils.h"

#include "platform/numbers/number_text.h"
#include "platform/numbers/saturating.h"

#include <cmath>
#include <cstddef>

namespace kaltor {

namespace {

// What a float holds: a widened float prints as the float reads (1.2f as "1.2", not 1.20000005).
constexpr int kSignificantDigits = 7;

}  // namespace

std::string Number2StringUtils::FormatCurrency(std::int64_t num, int digit) {
    float x = static_cast<float>(num);
    std::size_t unit = 0;
    if (num >= 1000) {
        // The largest int64 stops at the sixth unit; the bound only keeps the index safe.
        do {
            x /= 1000.0f;
            ++unit;
        } while (x >= 1000.0f && unit + 1 < unitList.size());
    }
    return platform::FormatGeneral(Round(x, digit), kSignificantDigits) + std::string(unitList[unit]);
}

float Number2StringUtils::Round(float value, int digits) {
    const float scale = std::pow(10.0f, static_cast<float>(digits));
    const float floored = std::floor(scale * value + 0.5f);
    return static_cast<float>(platform::SaturatingToInt(floored)) / scale;
}

}  // namespace kaltor
