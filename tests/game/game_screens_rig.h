#pragma once
// The game's own scene as the executable builds it, on a headless engine with content/: the play
// world with its hero, the overhead bars, the loading screen and the boot running the game's own
// steps, on a fresh save, with a fake store and system whose language and login answer the test
// sets before Boot.

#include "combat/player_controller.h"
#include "core/language_manager.h"
#include "core/ui_manager.h"
#include "game/boot_rig.h"
#include "game/game_boot_steps.h"
#include "game/game_scene.h"
#include "support/fresh_save.h"
#include "support/scene_rig.h"

#include "platform/ui/ui_system.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

namespace kaltor::testing {

// What the scene refers to until it is gone, made before it and outliving it.
struct FakeDevice {
    Journal journal;
    FreshSave save;
    platform::DeviceServices services;
    FakeStore* store = nullptr;
    FakeSystem* system = nullptr;

    FakeDevice() {
        services.mainThread = std::make_unique<platform::MainThreadQueue>();
        auto s = std::make_unique<FakeStore>(*services.mainThread, journal);
        store = s.get();
        services.store = std::move(s);
        auto sys = std::make_unique<FakeSystem>();
        system = sys.get();
        services.system = std::move(sys);
        GameRoot::ResetProcessState();
    }
};

class GameScreensRig : public FakeDevice, public SceneRig {
public:
    GameScreensRig() : SceneRig(SceneOptions{.services = &services}) {
        EXPECT_TRUE(LoadContentAnimators().ok());
        EXPECT_TRUE(LoadContentTemplates().ok());
    }
    ~GameScreensRig() override { LanguageManager::Reset(); }

    // Builds the scene; the boot starts with the next frame.
    GameRoot& Boot() {
        BootHooks hooks;
        AddGameBootSteps(hooks);
        hooks.loadText = [this](const std::string& path) {
            return systems.resources->LoadText(path).value_or("");
        };
        hooks.pushMainScreen = [] { UIManager::Instance().PushPanel(UIPanelType::GamePanel); };
        root = &BuildGameScene(engine, services, std::move(hooks));
        return *root;
    }
    // A profile that agreed before: the boot runs on to play.
    void PlayAtOnce() { save.store->SetInt("Kaltor_Privacy", 1); }
    bool RunUntilPlaying() {
        return RunUntil([this] { return root->stage() == GameRoot::Stage::Playing; }, 20);
    }

    // Strikes the hero down (a dodge may take a blow or two); whether he fell.
    bool FellTheHero() {
        PlayerController* hero = PlayerController::_instance;
        for (int blow = 0; hero && blow < 10 && !hero->isdie; ++blow)
            hero->TakeDamage(std::numeric_limits<int>::max() / 2);
        return hero && hero->isdie;
    }

    platform::UiSystem& ui() { return *systems.ui; }
    std::string TextAt(std::string_view path) {
        return ui().TextOf(path).value_or("(no text at " + std::string(path) + ")");
    }
    // The text of `key` in the table's column `column`, as the table holds it.
    static const std::string& InColumn(LanguageKey key, int column) {
        return LanguageManager::LanguageDic().at(static_cast<int>(key)).at(static_cast<std::size_t>(column));
    }

    GameRoot* root = nullptr;
};

}  // namespace kaltor::testing
