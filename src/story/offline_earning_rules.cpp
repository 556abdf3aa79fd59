#include "story/offline_earning_rules.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "platform/numbers/saturating.h"

namespace kaltor {

std::string_view OfflineKindName(OfflieType type) {
    return type == OfflieType::exp ? "exp" : "coin";
}

int CountedOfflineSeconds(const platform::DateTime& start, const platform::DateTime& now, int cap) {
    if (cap <= 0) return 0;
    // Both ends lie within the calendar, so the difference fits in 64 bits.
    const int64_t elapsed = (now.utcTicks - start.utcTicks) / platform::DateTime::kTicksPerSecond;
    return static_cast<int>(std::clamp<int64_t>(elapsed, 0, cap));
}

int OfflineEarnings(float perHour, int seconds) {
    // The rate was tuned in single precision; the same order of operations keeps its roundings.
    const float earned = perHour * static_cast<float>(seconds) / 60.0f / 60.0f;
    return std::max(0, platform::SaturatingToInt(earned));
}

float OfflineExpPerHour(int levelRequirement) {
    return static_cast<float>(levelRequirement) * kOfflineExpShareOfLevel;
}

std::string OfflineEarningsText(OfflieType type, int amount) {
    return (type == OfflieType::exp ? "e" : "c") + std::to_string(amount);
}

std::optional<platform::DateTime> ParseOfflinePeriodStart(std::string_view text, int32_t offsetSeconds) {
    int64_t binary = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, binary);
    if (text.empty() || error != std::errc() || stop != end || binary == 0) return std::nullopt;
    return platform::DateTime::FromBinary(binary, offsetSeconds);
}

}  // namespace kaltor
