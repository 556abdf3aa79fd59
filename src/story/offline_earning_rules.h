#pragma once
// The arithmetic of the offline-earning characters, apart from the scene: how long a period has run,
// what it has earned, when it is worth paying out and how the saved period start is read.
//
// A period's counted time lies in [0, cap] whatever the clock does: a clock set back before the
// period start counts no time (nothing negative is ever shown or paid), and a start far in the past
// counts the cap. The saved start is trusted only when it is a real moment: an empty, unreadable or
// zero text (zero is what a failed read used to leave behind) means the period never started, so it
// starts now instead of counting from the year 1.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/time/wall_clock.h"

namespace kaltor {

// What an offline-earning character pays; the saved keys carry the member's name.
enum class OfflieType { coin = 0, exp = 1 };

std::string_view OfflineKindName(OfflieType type);  // "coin", "exp"

inline constexpr int kDefaultOfflineCapSeconds = 4 * 60 * 60;
// A contact pays only more than this; smaller amounts keep accruing.
inline constexpr int kLeastOfflinePayout = 10;
inline constexpr int kOfflinePayoutIcons = 15;
// An experience character earns this share of a level's requirement per hour.
inline constexpr float kOfflineExpShareOfLevel = 0.25f;

// Whole seconds from `start` to `now`, held to [0, cap]. A negative cap counts nothing.
int CountedOfflineSeconds(const platform::DateTime& start, const platform::DateTime& now, int cap);

// perHour × seconds / 3600 in single precision, cut to an int; never negative, and at most the int
// end for absurd rates.
int OfflineEarnings(float perHour, int seconds);

// The hourly experience of a character gated at `levelRequirement` experience (the requirement of
// its unlock level).
float OfflineExpPerHour(int levelRequirement);

// "c" + amount or "e" + amount: what the panel over the character shows.
std::string OfflineEarningsText(OfflieType type, int amount);

// A saved period start as a moment, with `offsetSeconds` as its local offset. Nothing for an empty
// text, a text that is not the decimal of a 64-bit moment, or zero.
std::optional<platform::DateTime> ParseOfflinePeriodStart(std::string_view text, int32_t offsetSeconds);

}  // namespace kaltor
