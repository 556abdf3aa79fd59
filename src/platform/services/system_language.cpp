/*
 * Works out a language tag from the environment's locale settings. LanguageFromEnvironment picks
 * the variable, and LanguageTagFromLocale cuts its value into language and region, checks both and
 * fixes their case. A bad region is dropped, but a bad language rejects the whole text.
 */
#include "platform/services/system_language.h"

#include <cctype>

namespace platform {

namespace {

// True for empty text, so callers check the length as well. The cast is needed because passing a
// negative char to isalpha is undefined.
bool AllLetters(std::string_view s) {
    for (char c : s) {
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

bool AllDigits(std::string_view s) {
    for (char c : s) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> LanguageTagFromLocale(std::string_view locale) {
    // For "zh_CN.UTF-8" this leaves "zh_CN", which splits into "zh" and "CN" and gives "zh-CN".
    // With no separator the region stays empty.
    std::string_view name = locale.substr(0, locale.find_first_of(".@"));
    if (name == "C" || name == "POSIX") return std::string(kFallbackLanguage);
    const size_t separator = name.find_first_of("_-");
    std::string_view language = name.substr(0, separator);
    std::string_view region =
        separator == std::string_view::npos ? std::string_view() : name.substr(separator + 1);
    if (language.size() < 2 || language.size() > 3 || !AllLetters(language)) return std::nullopt;
    // A region is two letters ("CN") or three digits ("419"). With anything else ("zh_Hans_CN") the
    // language alone is still worth more to the player than the English fallback.
    const bool regionValid =
        (region.size() == 2 && AllLetters(region)) || (region.size() == 3 && AllDigits(region));
    if (!regionValid) region = {};
    std::string tag;
    for (char c : language) tag += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!region.empty()) {
        tag += '-';
        for (char c : region) tag += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return tag;
}

std::string LanguageFromEnvironment(const EnvLookup& env) {
    if (!env) return kFallbackLanguage;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        std::optional<std::string> value = env(variable);
        if (!value || value->empty()) continue;
        // Stops at the first non-empty variable even if it is unusable: LC_ALL=x with LANG=de_DE
        // gives "en", not "de-DE".
        return LanguageTagFromLocale(*value).value_or(kFallbackLanguage);
    }
    return kFallbackLanguage;
}

}  // namespace platform
