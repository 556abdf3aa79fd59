#pragma once
// The console's `pref` command: how a typed value becomes a saved preference and how a saved one is
// shown.

#include "platform/prefs/pref_store.h"

#include <string>
#include <string_view>
#include <variant>

namespace kaltor::app {

struct PrefValue {
    platform::PrefKind kind = platform::PrefKind::String;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

// The VALUE of `pref KEY = VALUE`: a whole number is an int, a number with '.' or an exponent a
// float, "quoted" text (JSON escapes) or any other text a string. `int 5`, `float 5` and
// `string 5` name the kind. Gives the reason when the text fits no kind it asks for.
std::variant<PrefValue, std::string> ParsePrefValue(std::string_view text);

void StorePref(platform::PrefStore& prefs, std::string_view key, const PrefValue& value);

// "Kaltor_Coin_Count = 30 (int)", "Kaltor_Name = \"Ann\" (string)", "Kaltor_X is not set". A float
// always shows a '.' or exponent, so the line typed back as a command sets the same kind.
std::string DescribePref(const platform::PrefStore& prefs, std::string_view key);

}  // namespace kaltor::app
