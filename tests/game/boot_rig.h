/*
 * Holds what outlasts one run of the game (the save, the device services with their fakes, the
 * journal) and rebuilds everything else for each run. A test makes a BootRig, sets saved values
 * and the fakes' answers, calls Start, then steps frames or seconds and reads the stage, the
 * panels and the journal. Start builds a new engine and a small hand-made scene, then adds
 * GameRoot with the services and the journaling hooks. The fakes post their answers to the main
 * thread queue instead of calling back at once, so a request and its answer stay separate steps.
 * The stepping and clicking helpers need Start to have run.
 */
#pragma once
// A game scene with the boot component, fake device services that write what they are asked into
// a journal, and hooks that do the same, so a test sees the order of every call.

#include "game/consent_dialog.h"
#include "game/game_root.h"
#include "progress/set_info.h"
#include "support/fresh_save.h"
#include "support/scene_rig.h"

#include "platform/services/scripted_permission_service.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_system.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kaltor::testing {

using Journal = std::vector<std::string>;

// The mode is read when Login is called, so changing it later leaves an answer already posted as
// it was and takes effect from the next login.
class FakeStore : public platform::StoreService {
public:
    enum class Mode { Ok, Fail, Hang };
    FakeStore(platform::MainThreadQueue& q, Journal& j) : q_(q), j_(j) {}
    Mode mode = Mode::Ok;
    // The code given to the exit callback. The back key test sees the game quit on 10001 and go on
    // after 10000.
    int exitAnswer = 10001;
    // Counts a login as soon as it is asked for, before the mode is looked at, so hanging and
    // failing attempts count too.
    int logins = 0;
    void Init() override { j_.push_back("store init"); }
    void UserAgreed() override { j_.push_back("store agreed"); }
    void Login(LoginCallback cb) override {
        ++logins;
        j_.push_back("store login");
        if (mode == Mode::Hang) return;
        int code = mode == Mode::Ok ? 0 : -102;
        // The callback and code are copied because Login has returned by the time this runs. The
        // session text goes out with a failing code as well; the log test searches for this exact
        // string, so change both together.
        q_.Post([cb, code] { cb(code, "secret-session"); });
    }
    void ShowExitDialog(ExitCallback cb) override {
        j_.push_back("exit dialog");
        // Copied at the time of the request: a new exitAnswer counts only for a dialog asked for
        // afterwards.
        int code = exitAnswer;
        q_.Post([cb, code] { cb(code); });
    }

private:
    platform::MainThreadQueue& q_;
    Journal& j_;
};

// Quit only raises a flag, so the test keeps running and can check it. Nothing here lowers the
// flag again, so a check that the game did not quit has to come before one that it did.
class FakeSystem : public platform::SystemService {
public:
    std::string language = "en-US";
    bool quit = false;
    std::string SystemLanguage() const override { return language; }
    std::string AppVersion() const override { return "1.2.3"; }
    void Quit() override { quit = true; }
    bool QuitRequested() const override { return quit; }
    void SetScreenSleepTimeout(int) override {}
};

// The saved progress and the device services outlive every run of the game, as they do a real one.
struct BootRig {
    // Declared ahead of the services and the game so that it is destroyed after them: the fake
    // store and the hooks hold on to it. For the same reason the rig must stay at one address
    // while in use.
    Journal journal;
    FreshSave save;
    // Borrowed from the save above, which must therefore be declared first. Tests write through it
    // before Start to shape the profile a run will find.
    platform::PrefStore* prefs = save.store.get();
    platform::DeviceServices services;
    // This pointer and the two after it are borrowed; `services` owns the objects, which last as
    // long as the rig and are shared by all its runs.
    FakeStore* store = nullptr;
    FakeSystem* system = nullptr;
    platform::ScriptedPermissionService* permissions = nullptr;
    // Empty until Start and replaced by each later one. The engine and root below belong to it, so
    // a test must not keep them, or anything from the scene, across a Start.
    std::optional<SceneRig> game;        // the run of the game now
    platform::Engine* engine = nullptr;  // the run's
    GameRoot* root = nullptr;

    BootRig() {
        // Made first, because the store and permission fakes take a reference to the queue.
        services.mainThread = std::make_unique<platform::MainThreadQueue>();
        auto s = std::make_unique<FakeStore>(*services.mainThread, journal);
        // The plain pointer is taken before the move, which empties `s` but leaves the object
        // where it is.
        store = s.get();
        services.store = std::move(s);
        auto sys = std::make_unique<FakeSystem>();
        system = sys.get();
        services.system = std::move(sys);
        auto perms = std::make_unique<platform::ScriptedPermissionService>(*services.mainThread);
        permissions = perms.get();
        services.permissions = std::move(perms);
        GameRoot::ResetProcessState();
    }

    BootHooks Hooks() {
        BootHooks h;
        // Makes a hook that writes one fixed entry; the text is captured by value because the
        // parameter is gone when the hook runs.
        auto note = [this](std::string what) { return [this, what] { journal.push_back(what); }; };
        // The cast drops the fraction: 1.0 is written as "volume 1", while 0.5 would read "volume
        // 0".
        h.setMasterVolume = [this](float v) { journal.push_back("volume " + std::to_string(int(v))); };
        h.initTasks = [this](const std::string&, const std::string&) { journal.push_back("tasks"); };
        h.initLanguage = [this](int column, const std::string&) {
            journal.push_back("language " + std::to_string(column));
        };
        h.initMonsterTable = [this](const std::string&) { journal.push_back("monsters"); };
        h.initLevelTable = [this](const std::string&) { journal.push_back("levels"); };
        h.initDailyReset = note("daily reset");
        h.initSkills = [this](const std::string&, const std::string&) { journal.push_back("skills"); };
        h.initEquipment = [this](const std::string&, const std::string&) { journal.push_back("equipment"); };
        h.startAnalytics = note("analytics");
        h.initAds = note("ads");
        h.initPets = note("pets");
        h.initEnemyManager = note("enemies");
        h.startIdleMusic = note("idle music");
        h.pushMainScreen = note("main screen");
        h.initStory = note("story");
        // No content file is read; the table hooks above ignore the texts they get and only note
        // the call.
        h.loadText = [](const std::string&) { return std::string(); };
        return h;
    }

    // A fresh engine on the same saved progress: a new run of the game.
    void Start() {
        // Ends the previous run, so engine and root dangle until they are set again below. The
        // journal is kept: a test that wants only the new run's entries clears it first.
        game.reset();
        // The wall clock follows game time, so the login's 10-second patience is game seconds here.
        game.emplace(SceneOptions{.content = false,
                                  .services = &services,
                                  .gameClockAt = *platform::DateTime::ParseIso("2026-12-23T12:00:00", 0)});
        engine = &game->engine;
        // A new process reads the profile afresh.
        SetInfo::Bind(prefs);
        GameRoot::ResetProcessState();
        // Templates are registered with this run's scene, so it is done again for each run, after
        // engine is set and before GameRoot is added.
        RegisterConsentDialog();
        platform::Scene& scene = engine->scene();
        platform::GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<platform::UiCanvas>();
        auto full = [](platform::GameObject& o) { o.AddComponent<platform::RectTransform>().SetStretch(); };
        full(canvas);
        platform::GameObject& manager = scene.CreateObject("GameManager", &canvas.transform());
        full(manager);
        platform::GameObject& loading = scene.CreateObject("Loading", &canvas.transform());
        full(loading);
        loading.SetActive(false);
        platform::GameObject& frame = scene.CreateObject("barFrame", &loading.transform());
        full(frame);
        platform::GameObject& bar = scene.CreateObject("bar", &frame.transform());
        full(bar);
        auto& barImage = bar.AddComponent<platform::Image>();
        platform::GameObject& version = scene.CreateObject("version_Label", &loading.transform());
        full(version);
        auto& versionText = version.AddComponent<platform::Text>();
        platform::GameObject& error = scene.CreateObject("ErrorPanel", &loading.transform());
        full(error);
        error.AddComponent<platform::Image>();
        // Tests click this button by the path ErrorPanel/closeBtn, so both names have to stay as
        // they are.
        platform::GameObject& retry = scene.CreateObject("closeBtn", &error.transform());
        full(retry);
        retry.AddComponent<platform::Image>();
        auto& retryButton = retry.AddComponent<platform::Button>();

        scene.Build("GameRoot", [&](platform::GameObject& o) {
            o.transform().SetParent(&manager.transform(), false);
            root = &o.AddComponent<GameRoot>(services, Hooks());
            root->loading = &loading;
            root->bar = &barImage;
            root->version_Label = &versionText;
            root->closeBtn = &retryButton;
            root->consentParent = &manager;
        });
    }

    void RegisterConsentDialog() {
        engine->scene().RegisterTemplate("UI/PrivacyPanel", [](platform::GameObject& root) {
            platform::Scene& scene = root.scene();
            root.AddComponent<platform::RectTransform>().SetStretch();
            root.AddComponent<platform::Image>();
            // Places a 200 by 80 button at a fifth of the parent's height. With x at 150 and -150
            // the two consent buttons lie 300 apart, which leaves a gap of 100 between them.
            auto button = [&](const char* name, platform::Transform& parent, float x) {
                platform::GameObject& b = scene.CreateObject(name, &parent);
                auto& rect = b.AddComponent<platform::RectTransform>();
                rect.anchorMin = rect.anchorMax = platform::Vec2(0.5f, 0.2f);
                rect.anchoredPosition = platform::Vec2(x, 0);
                rect.sizeDelta = platform::Vec2(200, 80);
                b.AddComponent<platform::Image>();
                b.AddComponent<platform::Button>();
                return &b;
            };
            button("button_Clam", root.transform(), 150);
            button("button_Canel", root.transform(), -150);
            platform::GameObject& links = scene.CreateObject("hyperlink", &root.transform());
            links.AddComponent<platform::RectTransform>().SetStretch();
            platform::GameObject* user = button("link_User", links.transform(), -150);
            // Lifts the link from 0.2 to 0.6 of the height. Left there, it would cover the same
            // spot as button_Canel, which has the same x of -150 and the same size. Both anchors
            // move together so that the rect keeps its fixed size.
            user->GetComponent<platform::RectTransform>()->anchorMin = platform::Vec2(0.5f, 0.6f);
            user->GetComponent<platform::RectTransform>()->anchorMax = platform::Vec2(0.5f, 0.6f);
            scene.CreateObject("label", &user->transform()).AddComponent<platform::Text>("《用户协议》");
            for (const char* page : {"panel_User", "panel_Privacy"}) {
                platform::GameObject& p = scene.CreateObject(page, &root.transform());
                p.AddComponent<platform::RectTransform>().SetStretch();
                p.AddComponent<platform::Image>();
                button(std::string(page) == "panel_User" ? "button_Close_User" : "button_Close_Privacy",
                       p.transform(), 0);
            }
            // Added last, when the buttons, links and pages it works with are already in place.
            root.AddComponent<PrivacyPanel>();
        });
    }

    void Frames(int n) { game->Frames(n); }
    void Seconds(double s) { game->Seconds(s); }
    // Runs one frame after the click, so that work left to the next frame is done before the test
    // looks. The result is that of the click itself, taken before the frame.
    platform::UiClickResult Click(const std::string& path) {
        auto result = engine->system<platform::UiSystem>()->ClickNode(path);
        Frames(1);
        return result;
    }
};

}  // namespace kaltor::testing
