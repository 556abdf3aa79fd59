/*
 * Converts between the text of a console command and a typed preference, in both directions.
 * Parsing first looks for a leading kind word, then for the form of a number, and otherwise keeps
 * the text as a string. A parse yields either a value or a message to show, and nothing is stored
 * until the caller passes the value on. The printed form is chosen so that parsing it again gives
 * back the same kind.
 */
#include "console/pref_value.h"

#include "console/json_value.h"

#include <fmt/format.h>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace kaltor::app {

namespace {

using platform::PrefKind;

// from_chars takes no leading '+', which people type for positive numbers.
std::string_view WithoutPlus(std::string_view t) {
    // "+-5" keeps its plus so that from_chars rejects it; without this check it would be read as
    // -5. A lone "+" is also left as it is.
    return t.size() > 1 && t[0] == '+' && t[1] != '-' ? t.substr(1) : t;
}

// Succeeds when the number uses up the whole text, so "5x" fails although from_chars reads the 5.
template <class T>
bool ParseAll(std::string_view text, T& out) {
    text = WithoutPlus(text);
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
}

std::variant<PrefValue, std::string> IntValue(std::string_view text) {
    std::string_view digits = WithoutPlus(text);
    int64_t wide = 0;
    auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), wide);
    bool consumed = p == digits.data() + digits.size();
    // On overflow from_chars still moves past the digits, so a number too long for 64 bits counts
    // as consumed and gets the range message, as does 3000000000, which fits 64 bits but not an
    // int.
    if (consumed && (ec == std::errc::result_out_of_range ||
                     (ec == std::errc() &&
                      (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()))))
        return fmt::format("{} is too big for an int pref (they hold {} to {}); write float {} for a float",
                           text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), text);
    if (ec != std::errc() || !consumed) return fmt::format("'{}' is not a whole number", text);
    return PrefValue{PrefKind::Int, static_cast<int>(wide), 0, {}};
}

std::variant<PrefValue, std::string> FloatValue(std::string_view text) {
    double d = 0;
    // from_chars also accepts "inf" and "nan", so finiteness is tested separately.
    if (!ParseAll(text, d) || !std::isfinite(d)) return fmt::format("'{}' is not a number", text);
    // The range is tested while the value is still a double, because converting an out-of-range
    // double to float is undefined.
    if (std::fabs(d) > std::numeric_limits<float>::max())
        return fmt::format("{} is too big for a float pref (at most about 3.4e38)", text);
    return PrefValue{PrefKind::Float, 0, static_cast<float>(d), {}};
}

std::variant<PrefValue, std::string> StringValue(std::string_view text) {
    // An opening quote commits the text to being a JSON string, so "\"5\"" stores the text 5 and
    // an unclosed quote is an error.
    if (!text.empty() && text.front() == '"') {
        auto parsed = JsonValue::Parse(text);
        if (!parsed || !parsed->isString())
            return fmt::format(
                "{} starts with a quote but is not one closed \"string\" (escape inner quotes as \\\")",
                text);
        return PrefValue{PrefKind::String, 0, 0, parsed->string()};
    }
    return PrefValue{PrefKind::String, 0, 0, std::string(text)};
}

bool LooksLikeNumber(std::string_view text) {
    double d = 0;
    return ParseAll(text, d) && std::isfinite(d);
}

}  // namespace

std::variant<PrefValue, std::string> ParsePrefValue(std::string_view text) {
    if (text.empty()) return std::string("a pref needs a value after '='; write \"\" for an empty string");
    size_t space = text.find_first_of(" \t");
    if (space != std::string_view::npos) {
        std::string_view kind = text.substr(0, space);
        // The text comes trimmed, so something follows the spaces.
        std::string_view rest = text.substr(text.find_first_not_of(" \t", space));
        if (kind == "int") return IntValue(rest);
        if (kind == "float") return FloatValue(rest);
        // Any other first word is ordinary text: "big 5" falls through and is stored whole as a
        // string.
        if (kind == "string") return StringValue(rest);
    }
    if (LooksLikeNumber(text)) {
        // The spelling decides the kind, not the value: 5 is an int, while 5.0 and 5e0 are floats.
        if (text.find_first_of(".eE") != std::string_view::npos) return FloatValue(text);
        return IntValue(text);
    }
    return StringValue(text);
}

void StorePref(platform::PrefStore& prefs, std::string_view key, const PrefValue& value) {
    switch (value.kind) {
        case PrefKind::Int:
            prefs.SetInt(key, value.intValue);
            break;
        case PrefKind::Float:
            prefs.SetFloat(key, value.floatValue);
            break;
        case PrefKind::String:
            prefs.SetString(key, value.stringValue);
            break;
    }
}

std::string DescribePref(const platform::PrefStore& prefs, std::string_view key) {
    auto kind = prefs.KindOf(key);
    if (!kind) return fmt::format("{} is not set", key);
    switch (*kind) {
        case PrefKind::Int:
            return fmt::format("{} = {} (int)", key, prefs.GetInt(key));
        case PrefKind::Float: {
            std::string shown = fmt::format("{}", prefs.GetFloat(key));
            // A float of 30 formats as "30", which would read back as an int, so it becomes
            // "30.0". The 'n' in the set leaves "inf" and "nan" without a suffix.
            if (shown.find_first_of(".eEn") == std::string::npos) shown += ".0";
            return fmt::format("{} = {} (float)", key, shown);
        }
        case PrefKind::String:
            break;
    }
    return fmt::format("{} = {} (string)", key, JsonValue::String(prefs.GetString(key)).ToJson());
}

}  // namespace kaltor::app
