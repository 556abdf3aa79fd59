#pragma once
// The player's language as the game's text tables name it: "zh-CN", "en-US", "fr".

#include "platform/services/environment.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform {

inline constexpr const char* kFallbackLanguage = "en";

// Turns a POSIX locale name ("zh_CN.UTF-8", "de_DE@euro") or a tag ("zh-CN") into a language tag:
// lowercase language, uppercase region, encoding and modifier dropped. "C" and "POSIX" (with any
// encoding) mean English. A region that is not two letters or three digits is dropped. Nothing for
// text that names no language.
std::optional<std::string> LanguageTagFromLocale(std::string_view locale);

// The language of messages as POSIX decides it: the first non-empty of LC_ALL, LC_MESSAGES, LANG.
// kFallbackLanguage when none is set or the chosen one names no language.
std::string LanguageFromEnvironment(const EnvLookup& env);

}  // namespace platform
