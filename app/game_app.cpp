#include "game_app.h"

#include "backend/sdl/sdl_window.h"
#include "platform/engine.h"
#include "platform/input/input_system.h"
#include "platform/log.h"
#include "platform/prefs/sqlite_pref_store.h"
#include "platform/services/device_services.h"
#include "platform/runtime.h"
#include "profile_dir.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fmt/format.h>

namespace kaltor::app {

namespace {

std::atomic<bool> gInterrupted{false};

void OnSignal(int) { gInterrupted = true; }

platform::LoginMode LoginModeOf(const std::string& s) {
    return s == "fail" ? platform::LoginMode::Fail : s == "hang" ? platform::LoginMode::Hang : platform::LoginMode::Ok;
}

platform::AdMode AdModeOf(const std::string& s) {
    if (s == "instant") return platform::AdMode::Instant;
    if (s == "fail") return platform::AdMode::Fail;
    if (s == "none") return platform::AdMode::None;
    return platform::AdMode::Ok;
}

// Everything one run of the game owns, in the order it must be torn down (last first).
struct Session {
    std::unique_ptr<platform::PrefStore> prefs;
    platform::DesktopDeviceServices services;
    platform::Engine engine;
    platform::InputSystem* input = nullptr;
};

// The built-in content: $KALTOR_CONTENT when set, else the source tree's content folder.
std::filesystem::path ContentDir(const platform::EnvLookup& env) {
    if (auto dir = env("KALTOR_CONTENT"); dir && !dir->empty()) return *dir;
#ifdef KALTOR_SOURCE_CONTENT_DIR
    return KALTOR_SOURCE_CONTENT_DIR;
#else
    return "content";
#endif
}

// Without --seed every run differs; the seed is the one place the machine's clock reaches the game.
uint32_t SeedFromClock() {
    return static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

bool Stopping(Session& s, const Options& options) {
    if (gInterrupted) return true;
    if (s.services.services.system && s.services.services.system->QuitRequested()) return true;
    return options.seconds && s.engine.time().timeExact() + 1e-9 >= *options.seconds;
}

int RunHeadless(Session& s, const Options& options) {
    auto start = std::chrono::steady_clock::now();
    while (!Stopping(s, options)) s.engine.Frame();
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("{\"time\":%.3f,\"frames\":%lld,\"wall\":%.3f,\"speed\":%.1f}\n", s.engine.time().timeExact(),
                static_cast<long long>(s.engine.time().frameCount()), wall,
                wall > 0 ? s.engine.time().timeExact() / wall : 0.0);
    return kExitDone;
}

int RunWindowed(Session& s, const Options& options) {
    std::string error;
    auto window = sdl::SdlWindow::Open(sdl::WindowOptions{}, error);
    if (!window) {
        platform::LogError("{}", error);
        return kExitBadArguments;
    }
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    double owed = 0;  // real seconds not yet turned into logic frames
    while (!Stopping(s, options)) {
        if (!window->PumpEvents(*s.input)) break;
        auto now = Clock::now();
        owed += std::chrono::duration<double>(now - last).count();
        last = now;
        // Logic keeps its fixed 60 Hz whatever the display does; after a long stall it catches up
        // a few frames at most instead of racing.
        int ran = 0;
        while (owed >= platform::kLogicalFrameSeconds && ran < 5) {
            s.engine.Frame();
            owed -= platform::kLogicalFrameSeconds;
            ++ran;
        }
        if (ran == 5) owed = 0;
        window->Clear(platform::Color{0.12f, 0.14f, 0.18f, 1});
        window->Present();
    }
    return kExitDone;
}

}  // namespace

int RunGame(const Options& options, const std::string& version) {
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    platform::EnvLookup env = platform::ProcessEnvironment();

    std::filesystem::path profile =
        options.profileDir.empty() ? DefaultProfileDir(env) : std::filesystem::path(options.profileDir);
    if (profile.empty()) {
        platform::LogError("no save folder: neither XDG_DATA_HOME nor HOME is set; pass --profile DIR");
        return kExitBadArguments;
    }
    auto opened = platform::OpenSqlitePrefStore(profile);
    if (!opened.ok()) {
        platform::LogError("{}", opened.error);
        return opened.status == platform::PrefOpenStatus::Locked ? kExitBadArguments : kExitScriptFailed;
    }
    if (!opened.notice.empty()) platform::LogWarning("{}", opened.notice);

    Session s;
    s.prefs = std::move(opened.store);
    if (!options.clock.empty()) {
        auto start = platform::DateTime::ParseIso(options.clock, platform::SystemUtcOffsetSeconds());
        if (!start) {
            platform::LogError("--clock needs a date-time such as 2026-12-24T09:00:00, not '{}'", options.clock);
            return kExitBadArguments;
        }
        s.engine.SetWallClock(std::make_unique<platform::GameFollowingWallClock>(*start, s.engine.time()));
    }
    platform::DesktopServiceOptions serviceOptions;
    serviceOptions.login = LoginModeOf(options.login);
    serviceOptions.ads = AdModeOf(options.ads);
    serviceOptions.languageOverride = options.lang;
    serviceOptions.appVersion = version;
    serviceOptions.env = env;
    serviceOptions.clock = [&s] { return s.engine.wallClock().Now(); };
    s.services = platform::MakeDesktopServices(serviceOptions);

    platform::RuntimeOptions runtime;
    runtime.content.base = ContentDir(env);
    if (!options.contentDir.empty()) runtime.content.overrides = options.contentDir;
    runtime.services = &s.services.services;
    runtime.seed = static_cast<int>(options.seed.value_or(SeedFromClock()));
    s.input = platform::InstallRuntimeSystems(s.engine, std::move(runtime)).input;

    return options.headless ? RunHeadless(s, options) : RunWindowed(s, options);
}

}  // namespace kaltor::app
