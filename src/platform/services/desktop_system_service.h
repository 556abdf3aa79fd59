#pragma once
// The system on the desktop: language from the locale (or `--lang`), the build's version, and a quit
// flag the main loop polls. Desktop screens do not sleep on a game's say, so the timeout is only kept.

#include "platform/services/environment.h"
#include "platform/services/system_service.h"

#include <atomic>
#include <optional>
#include <string>

namespace platform {

class DesktopSystemService final : public SystemService {
public:
    // `languageOverride` (from `--lang`) wins over the environment when it names a language.
    DesktopSystemService(std::string appVersion, const EnvLookup& env,
                         std::string_view languageOverride = {});

    std::string SystemLanguage() const override { return language_; }
    std::string AppVersion() const override { return appVersion_; }
    void Quit() override { quitRequested_.store(true); }
    bool QuitRequested() const override { return quitRequested_.load(); }
    void SetScreenSleepTimeout(int seconds) override { screenSleepTimeout_ = seconds; }

    // Nothing until the game set one.
    std::optional<int> ScreenSleepTimeout() const { return screenSleepTimeout_; }

private:
    std::string appVersion_;
    std::string language_;
    std::atomic<bool> quitRequested_{false};
    std::optional<int> screenSleepTimeout_;
};

}  // namespace platform
