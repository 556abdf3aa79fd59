#include "game_app.h"

#include "autoplay_driver.h"

#include "assets/sounds/sound_catalogue.h"
#include "backend/sdl/audio/sdl_audio_backend.h"
#include "backend/sdl/focus_pause.h"
#include "backend/sdl/gl_renderer.h"
#include "backend/sdl/sdl_window.h"
#include "combat/joystick.h"
#include "console/console.h"
#include "core/game_context.h"
#include "core/game_manager.h"
#include "core/ui_manager.h"
#include "game/game_boot_steps.h"
#include "game/game_components.h"
#include "game/game_scene.h"
#include "game/sponsored_break_overlay.h"
#include "game_commands.h"
#include "platform/audio/audio_system.h"
#include "platform/engine.h"
#include "platform/input/input_system.h"
#include "platform/log.h"
#include "platform/prefs/caching_pref_store.h"
#include "platform/prefs/sqlite_pref_store.h"
#include "platform/render/render_world.h"
#include "platform/resources/resource_registry.h"
#include "platform/runtime.h"
#include "platform/services/desktop_store_service.h"
#include "platform/services/device_services.h"
#include "platform/templates/animator_controller_library.h"
#include "platform/templates/template_library.h"
#include "platform/ui/ui_system.h"
#include "play_state.h"
#include "profile_dir.h"
#include "progress/set_info.h"
#include "services/ad_manager.h"
#include "start_checks.h"
#include "story/dialog_box.h"
#include "window_placement.h"

#include <fmt/format.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace kaltor::app {

namespace {

using kaltor::BootHooks;
using kaltor::BuildGameScene;
using kaltor::GameContext;
using kaltor::SetInfo;
using kaltor::UIManager;
using kaltor::UIPanelType;

// Set from the signal handler and polled between frames, so an interrupt lets the current frame
// finish and the session be destroyed in order.
std::atomic<bool> gInterrupted{false};

void OnSignal(int) {
    gInterrupted = true;
}

platform::LoginMode LoginModeOf(const std::string& s) {
    return s == "fail"   ? platform::LoginMode::Fail
           : s == "hang" ? platform::LoginMode::Hang
                         : platform::LoginMode::Ok;
}

platform::AdMode AdModeOf(const std::string& s) {
    if (s == "instant") return platform::AdMode::Instant;
    if (s == "fail") return platform::AdMode::Fail;
    if (s == "none") return platform::AdMode::None;
    return platform::AdMode::Ok;
}

// Everything one run of the game owns, in the order it must be torn down (last first).
struct Session {
    // Members are destroyed in reverse order, so this store goes last, after the engine and the
    // scene that may still read saved values.
    std::unique_ptr<platform::PrefStore> prefs;
    platform::DesktopDeviceServices services;
    // Declared before the engine so the scene's templates never outlive what builds them.
    platform::ComponentFactory factory;
    platform::AnimatorControllerLibrary animators;
    std::unique_ptr<platform::TemplateLibrary> templates;
    // Destroyed before the templates, factory and services declared above, as the engine was given
    // a pointer to those services.
    platform::Engine engine;
    platform::RuntimeSystems systems;
    platform::InputSystem* input = nullptr;
    platform::Ref<kaltor::GameRoot> root;
    std::unique_ptr<PlayState> play;
    std::unique_ptr<AutoplayDriver> autoplay;  // --autoplay
    // Borrowed: the engine owns the clock. Null when the run keeps the machine's own clock, and
    // then the console gets no way to shift time.
    platform::GameFollowingWallClock* followingClock = nullptr;
    // This body runs before the members are destroyed, so the global accessors let go of the
    // engine and the saved values while both still exist.
    ~Session() {
        UIManager::Reset();
        GameContext::Bind(nullptr);
        SetInfo::Bind(nullptr);
    }
};

const char* StageName(kaltor::GameRoot::Stage stage) {
    switch (stage) {
        case kaltor::GameRoot::Stage::Created:
            return "created";
        case kaltor::GameRoot::Stage::Consent:
            return "consent";
        case kaltor::GameRoot::Stage::Login:
            return "login";
        case kaltor::GameRoot::Stage::Permissions:
            return "permissions";
        case kaltor::GameRoot::Stage::Loading:
            return "loading";
        case kaltor::GameRoot::Stage::Playing:
            return "playing";
    }
    return "created";
}

// What `state` reports of the game so far.
GameState StateOf(Session& s) {
    GameState g;
    kaltor::GameRoot* root = s.root.get();
    // The game's own status once it plays (a dead hero waiting to revive reads "dead"); loading
    // before that. The boot's own stage is the field "boot".
    const bool booted = root ? root->stage() == kaltor::GameRoot::Stage::Playing : true;
    g.status = booted ? "playing" : "loading";
    if (const kaltor::GameManager* gm = kaltor::GameManager::_instance; gm && booted) {
        switch (gm->mStatus) {
            case kaltor::GameManager::GameStatus::playing:
                g.status = "playing";
                break;
            case kaltor::GameManager::GameStatus::relife:
                g.status = "dead";
                break;
            case kaltor::GameManager::GameStatus::loading:
                g.status = "loading";
                break;
        }
    }
    g.level = SetInfo::PlayerLevel();
    g.exp = SetInfo::Experience();
    g.coins = SetInfo::Coin_Count();
    g.gems = SetInfo::Gem_Count();
    for (UIPanelType type : UIManager::Instance().OpenPanels()) g.panels.emplace_back(kaltor::NameOf(type));
    // Dialogs outside the stack (the exit confirm) cover it all the same.
    for (const std::string& dialog : UIManager::Instance().OpenDialogs()) g.panels.push_back(dialog);
    if (std::optional<kaltor::DialogShowing> line = kaltor::ShowingDialog())
        g.dialog = DialogState{std::to_string(line->id), line->line};
    if (root) {
        g.extra["boot"] = fmt::format("\"{}\"", StageName(root->stage()));
        g.extra["consentShown"] = root->privacy() ? "true" : "false";
        g.extra["errorPanel"] =
            root->errorPanel() && root->errorPanel()->activeInHierarchy() ? "true" : "false";
        g.extra["loadingFill"] = fmt::format("{:.3f}", root->fill());
    }
    if (s.play) s.play->Fill(g);
    if (s.autoplay) s.autoplay->Fill(g);
    if (auto* audio = s.systems.audio) g.extra["masterVolume"] = fmt::format("{}", audio->masterVolume());
    return g;
}

// One frame of the game, with the built-in player's look at it first when it plays.
void StepFrame(Session& s) {
    // The driver acts before the frame, so what it does can take effect in that same frame.
    if (s.autoplay) s.autoplay->BeforeFrame(s.root.get());
    s.engine.Frame();
}

void PrintAutoplaySummary(Session& s, double wall) {
    GameState g = StateOf(s);
    // StateOf leaves the time unset, so the engine's exact time is added here.
    g.time = s.engine.time().timeExact();
    std::printf("%s\n", AutoplaySummary(std::move(g), wall).c_str());
    std::fflush(stdout);
}

ConsoleHost HostFor(Session& s) {
    ConsoleHost host(s.engine, *s.prefs);
    host.ui = s.systems.ui;
    host.input = s.systems.input;
    host.state = [&s] { return StateOf(s); };
    AddGameCommands(host);
    if (s.autoplay) host.runFrame = [&s] { StepFrame(s); };
    host.pushStick = &kaltor::PushJoystick;
    host.releaseStick = &kaltor::ReleaseJoystick;
    host.stopRequested = [&s] {
        return gInterrupted || (s.services.services.system && s.services.services.system->QuitRequested());
    };
    if (s.followingClock)
        host.shiftClock = [&s](double seconds) {
            const platform::DateTime now = s.followingClock->Now();
            if (!now.StaysInCalendar(seconds)) {
                platform::LogWarning(
                    "the clock cannot be moved {} s from {}: saved moments hold dates from 0001-01-01 to "
                    "9999-12-31 only, so it stops at {}",
                    seconds, now.ToIsoLocal(), now.AddSeconds(seconds).ToIsoLocal());
            }
            s.followingClock->Shift(seconds);
            return true;
        };
    return host;
}

// The boot's calls into the parts of the game that exist so far.
BootHooks GameHooks(Session& s) {
    BootHooks h;
    kaltor::AddGameBootSteps(h);
    // The hooks look up the systems when called. They need the runtime systems installed by then,
    // not merely a session.
    h.setMasterVolume = [&s](float v) { s.systems.audio->SetMasterVolume(v); };
    // A text that cannot be loaded becomes an empty string, so the boot receives no separate
    // error.
    h.loadText = [&s](const std::string& path) { return s.systems.resources->LoadText(path).value_or(""); };
    h.pushMainScreen = [] { UIManager::Instance().PushPanel(UIPanelType::GamePanel); };
    return h;
}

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
    // Keeps the low 32 bits of the tick count, which are the part that changes quickly between
    // runs.
    return static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

bool Stopping(Session& s, const Options& options) {
    if (gInterrupted) return true;
    if (s.services.services.system && s.services.services.system->QuitRequested()) return true;
    // Summed frame times can land just short of the limit, for example 0.9999999999 for 1; the
    // small allowance stops there rather than running one more frame.
    return options.seconds && s.engine.time().timeExact() + 1e-9 >= *options.seconds;
}

int RunHeadless(Session& s, const Options& options) {
    // Nothing is drawn, so no frame needs building.
    if (s.systems.render) s.systems.render->SetBuildFrames(false);
    // A script decides for itself when frames run, so it replaces the loop below and its exit code
    // is passed on.
    if (!options.script.empty()) return RunScriptFile(HostFor(s), options.script);
    auto start = std::chrono::steady_clock::now();
    while (!Stopping(s, options)) StepFrame(s);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (s.autoplay) {
        PrintAutoplaySummary(s, wall);
        return kExitDone;
    }
    // Speed is game seconds per real second: 60 game seconds in 2 real ones print as 30.0. A zero
    // wall time prints 0.0 rather than dividing by zero.
    std::printf("{\"time\":%.3f,\"frames\":%lld,\"wall\":%.3f,\"speed\":%.1f}\n", s.engine.time().timeExact(),
                static_cast<long long>(s.engine.time().frameCount()), wall,
                wall > 0 ? s.engine.time().timeExact() / wall : 0.0);
    return kExitDone;
}

int RunWindowed(Session& s, const Options& options, bool offscreen) {
    std::string error;
    const WindowPlacement placement = ChooseWindowPlacement(options, *s.prefs);
    sdl::WindowOptions windowOptions;
    windowOptions.offscreen = offscreen;
    if (placement.size) {
        windowOptions.width = placement.size->width;
        windowOptions.height = placement.size->height;
    }
    windowOptions.fullscreen = placement.fullscreen;
    auto window = sdl::SdlWindow::Open(windowOptions, error);
    if (!window) {
        platform::LogError("{}", error);
        return kExitRunFailed;
    }
    window->SetFullscreenSwitched([&s](bool fullscreen) { KeepFullscreen(*s.prefs, fullscreen); });
    auto renderer = sdl::GlRenderer::Create(*window, error);
    if (!renderer) {
        platform::LogError("{}", error);
        return kExitRunFailed;
    }
    s.systems.ui->SetTextMeasurer(renderer->MakeTextMeasurer());
    renderer->SetSpriteLookup([&s](std::string_view name) -> const platform::Sprite* {
        return s.systems.resources->HasSprite(name) ? s.systems.resources->LoadSprite(name) : nullptr;
    });
    auto draw = [&] {
        platform::Vec2 px = window->drawableSize();
        s.systems.render->SetScreenSize(static_cast<int>(px.x), static_cast<int>(px.y));
        renderer->Draw(*s.systems.ui, s.systems.render->lastFrame());
        window->Present();
    };
    auto screenshot = [&renderer](const std::string& file) {
        std::string problem;
        renderer->SaveScreenshot(file, problem);
        return problem;  // empty: written
    };
    if (!options.script.empty()) {
        // A script drives the game frame by frame; the window shows each frame as it goes.
        ConsoleHost host = HostFor(s);
        bool open = true;
        host.runFrame = [&] {
            open = open && window->PumpEvents(*s.input);
            StepFrame(s);
            draw();
        };
        host.screenshot = screenshot;
        auto stop = host.stopRequested;
        host.stopRequested = [&open, stop] { return !open || stop(); };
        return RunScriptFile(host, options.script);
    }
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    sdl::LogicFramePacer pacer(platform::kLogicalFrameSeconds);
    // A screenshot run is automation: it must reach its frame whatever the desktop's focus does.
    auto pausesOnFocusLoss = [&s, &options] {
        return options.screenshot.empty() &&
               s.prefs->GetInt(sdl::kPauseOnFocusLossKey, sdl::kPauseOnFocusLossDefault) != 0;
    };
    sdl::FocusPause focus(pausesOnFocusLoss);
    // The window drops input while the game is paused, by the same setting.
    window->SetPausesOnFocusLoss(pausesOnFocusLoss);
    bool focused = window->focused();
    const auto started = Clock::now();
    while (!Stopping(s, options)) {
        if (!window->PumpEvents(*s.input)) break;
        if (window->focused() != focused) {
            focused = window->focused();
            s.engine.NotifyApplicationFocus(focused);
            auto volume = focused ? focus.FocusGained() : focus.FocusLost(s.systems.audio->masterVolume());
            if (volume) s.systems.audio->SetMasterVolume(*volume);
        }
        auto now = Clock::now();
        double elapsed = std::chrono::duration<double>(now - last).count();
        last = now;
        for (int due = pacer.FramesDue(elapsed, focus.runLogic()); due > 0; --due) StepFrame(s);
        draw();
        if (!options.screenshot.empty() && s.engine.time().frameCount() > 0) {
            std::string problem = screenshot(options.screenshot);
            if (!problem.empty()) {
                platform::LogError("{}", problem);
                return kExitScriptFailed;
            }
            return kExitDone;
        }
        // A paused game still redraws (a resized or uncovered window shows it) but need not spin.
        if (!focus.runLogic()) window->WaitForEvents(100);
    }
    if (s.autoplay) PrintAutoplaySummary(s, std::chrono::duration<double>(Clock::now() - started).count());
    return kExitDone;
}

}  // namespace

int RunGame(const Options& options, const std::string& version) {
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    platform::EnvLookup env = platform::ProcessEnvironment();

    // Everything that can stop the run is asked before the save folder is made or the sound starts,
    // so a run that cannot go on leaves nothing behind and says one thing. A bad argument first.
    std::optional<platform::DateTime> clockStart;
    if (!options.clock.empty()) {
        clockStart = platform::DateTime::ParseIso(options.clock, platform::SystemUtcOffsetSeconds());
        if (!clockStart) {
            platform::LogError("--clock needs a date-time such as 2026-12-24T09:00:00, not '{}'; see --help",
                               options.clock);
            return kExitBadArguments;
        }
    }
    // Then the display. Without one a script or a screenshot still renders, offscreen (CI takes
    // screenshots so).
    std::unique_ptr<sdl::SdlDisplay> display;
    bool offscreen = false;
    if (!options.headless) {
        const bool noDisplay = !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
        offscreen = noDisplay && (!options.script.empty() || !options.screenshot.empty());
        std::string error;
        display = sdl::SdlDisplay::Connect(offscreen, error);
        if (!display) {
            platform::LogError("{}", error);
            return kExitRunFailed;
        }
    }
    if (!options.script.empty()) {
        if (auto problem = ScriptProblem(options.script)) {
            platform::LogError("{}", *problem);
            return kExitRunFailed;
        }
    }
    const std::filesystem::path content = ContentDir(env);
    if (auto problem = ContentFolderProblem(
            content, "the game's content folder",
            env("KALTOR_CONTENT") ? "point KALTOR_CONTENT at the content folder of the game, or unset it"
                                  : "reinstall the game, or point KALTOR_CONTENT at its content folder")) {
        platform::LogError("{}", *problem);
        return kExitRunFailed;
    }
    if (!options.contentDir.empty()) {
        if (auto problem = ContentFolderProblem(options.contentDir, "the content folder given with --content",
                                                "give a folder of files that override the game's content")) {
            platform::LogError("{}", *problem);
            return kExitRunFailed;
        }
    }

    std::filesystem::path profile =
        options.profileDir.empty() ? DefaultProfileDir(env) : std::filesystem::path(options.profileDir);
    if (profile.empty()) {
        platform::LogError(
            "no save folder: neither XDG_DATA_HOME nor HOME is set to an absolute folder; set HOME, or pass "
            "--profile DIR");
        return kExitRunFailed;
    }
    auto opened = platform::OpenSqlitePrefStore(profile);
    if (!opened.ok()) {
        platform::LogError("{}", opened.error);
        return opened.status == platform::PrefOpenStatus::Locked ? kExitBadArguments : kExitRunFailed;
    }
    if (!opened.notice.empty()) platform::LogWarning("{}", opened.notice);

    Session s;
    // Saved values are read on every use (the hero's attack on every hit); the cache keeps that cheap.
    s.prefs = platform::MakeCachingPrefStore(std::move(opened.store));
    // A headless run goes faster than real time, so its wall clock follows game time (from --clock
    // or from now); a windowed game keeps the machine's clock unless --clock is given.
    if (clockStart || options.headless) {
        const platform::DateTime start = clockStart ? *clockStart : platform::SystemWallClock().Now();
        auto clock = std::make_unique<platform::GameFollowingWallClock>(start, s.engine.time());
        s.followingClock = clock.get();
        s.engine.SetWallClock(std::move(clock));
    }
    platform::DesktopServiceOptions serviceOptions;
    serviceOptions.login = LoginModeOf(options.login);
    serviceOptions.ads = AdModeOf(options.ads);
    serviceOptions.languageOverride = options.lang;
    serviceOptions.appVersion = version;
    serviceOptions.env = env;
    serviceOptions.clock = [&s] { return s.engine.wallClock().Now(); };
    // The break lasts until the reward moment of the ad service and then waits to be claimed.
    serviceOptions.sponsoredBreakSeconds = static_cast<float>(kaltor::AdManager::kRewardSeconds);
    serviceOptions.sponsoredBreakHoldsAfterReward = true;
    s.services = platform::MakeDesktopServices(serviceOptions);

    platform::RuntimeOptions runtime;
    runtime.content.base = content;
    if (!options.contentDir.empty()) runtime.content.overrides = options.contentDir;
    runtime.services = &s.services.services;
    runtime.seed = static_cast<int>(options.seed.value_or(SeedFromClock()));
    // A headless run plays no sound; its sources still run on the same clips, so timings match.
    if (!options.headless) runtime.audio = std::make_unique<sdl::SdlAudioBackend>();
    s.systems = platform::InstallRuntimeSystems(s.engine, std::move(runtime));
    // Headless, nothing listens: the clips keep their exact lengths without their samples.
    if (options.headless)
        kaltor::sound::RegisterSilentClips(*s.systems.resources);
    else
        kaltor::sound::RegisterSynthesisedClips(*s.systems.resources);
    s.input = s.systems.input;
    GameContext::Bind(&s.engine);
    SetInfo::Bind(s.prefs.get());
    kaltor::RegisterGameComponents(s.factory);
    s.animators.LoadFolder(*s.systems.resources);
    s.templates = std::make_unique<platform::TemplateLibrary>(s.engine.scene(), s.factory, &s.animators);
    s.templates->LoadFolder(*s.systems.resources);
    s.play = std::make_unique<PlayState>();
    s.root = &BuildGameScene(s.engine, s.services.services, GameHooks(s));
    if (options.autoplay)
        s.autoplay = std::make_unique<AutoplayDriver>(s.engine, s.systems.ui, s.services.sponsoredBreak);
    if (s.services.store)
        s.services.store->SetConfirmPresenter([&s](std::function<void(bool)> answer) {
            kaltor::ShowExitConfirm(s.engine.scene(), std::move(answer));
        });
    if (s.services.sponsoredBreak)
        kaltor::AttachSponsoredBreakOverlay(s.engine.scene(), *s.services.sponsoredBreak);

    return options.headless ? RunHeadless(s, options) : RunWindowed(s, options, offscreen);
}

}  // namespace kaltor::app
