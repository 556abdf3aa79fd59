/*
 * Settles the language once, at construction: a usable override wins, otherwise the environment
 * decides.
 */
#include "platform/services/desktop_system_service.h"

#include "platform/log.h"
#include "platform/services/system_language.h"

namespace platform {

DesktopSystemService::DesktopSystemService(std::string appVersion, const EnvLookup& env,
                                           std::string_view languageOverride)
    : appVersion_(std::move(appVersion)) {
    if (!languageOverride.empty()) {
        if (std::optional<std::string> tag = LanguageTagFromLocale(languageOverride)) {
            language_ = *tag;
            return;
        }
        LogWarning(
            "--lang '{}' names no language (use a code such as en, zh-CN or zh_CN); using the system "
            "language instead",
            languageOverride);
    }
    // Reached when the override is empty, or after the warning when no tag could be made from it;
    // a usable one has already returned.
    language_ = LanguageFromEnvironment(env);
}

}  // namespace platform
