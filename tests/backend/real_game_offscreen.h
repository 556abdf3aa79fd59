// The real game in an offscreen window, booted as the executable boots it: content/, the game's own
// boot steps and texts, a fresh profile that has agreed to the privacy terms, the main screen pushed
// at the end of loading. For the tests that look at the game's screens as a player sees them.

#pragma once

#include "assets/sounds/sound_catalogue.h"
#include "backend/offscreen_window_fixture.h"
#include "core/game_context.h"
#include "core/ui_manager.h"
#include "game/game_boot_steps.h"
#include "game/game_components.h"
#include "game/game_root.h"
#include "game/game_scene.h"
#include "progress/set_info.h"

#include "platform/prefs/memory_pref_store.h"
#include "platform/render/render_world.h"
#include "platform/runtime.h"
#include "platform/services/device_services.h"
#include "platform/templates/animator_controller_library.h"
#include "platform/templates/component_factory.h"
#include "platform/templates/template_library.h"
#include "platform/ui/ui_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kaltor::sdl {

class RealGameOffscreen {
public:
    // Opens the window (`width` × `height`, the default size where 0) and builds the game in it;
    // false when no offscreen window can be made here (the running test is then skipped or failed).
    bool BootOffscreen(int width = 0, int height = 0) {
        if (!offscreen.Open(width, height)) return false;
        prefs->SetInt("Kaltor_Privacy", 1);
        platform::DesktopServiceOptions serviceOptions;
        serviceOptions.env = [](std::string_view) -> std::optional<std::string> { return std::nullopt; };
        serviceOptions.analyticsFolder = std::filesystem::temp_directory_path();
        services =
            std::make_unique<platform::DesktopDeviceServices>(platform::MakeDesktopServices(serviceOptions));
        engine = std::make_unique<platform::Engine>();
        platform::RuntimeOptions runtime;
        runtime.content.base = KALTOR_SOURCE_CONTENT_DIR;
        runtime.services = &services->services;
        runtime.seed = 1;
        systems = platform::InstallRuntimeSystems(*engine, std::move(runtime));
        sound::RegisterSynthesisedClips(*systems.resources);
        systems.input->SetScreenSize(offscreen.window->drawableSize());
        systems.ui->SetTextMeasurer(offscreen.renderer->MakeTextMeasurer());
        GameContext::Bind(engine.get());
        SetInfo::Bind(prefs.get());
        RegisterGameComponents(factory);
        animators.LoadFolder(*systems.resources);
        templates = std::make_unique<platform::TemplateLibrary>(engine->scene(), factory, &animators);
        templates->LoadFolder(*systems.resources);
        // The executable's boot: the game's own steps, its texts from the content, the main screen.
        BootHooks hooks;
        AddGameBootSteps(hooks);
        hooks.loadText = [this](const std::string& path) {
            return systems.resources->LoadText(path).value_or("");
        };
        hooks.pushMainScreen = [] { UIManager::Instance().PushPanel(UIPanelType::GamePanel); };
        root = &BuildGameScene(*engine, services->services, std::move(hooks));
        return true;
    }
    // Runs frames until the boot reaches play; false if it does not within 30 s of game time.
    bool PlayUntilPlaying() {
        for (int i = 0; i < 60 * 30 && root->stage() != GameRoot::Stage::Playing; ++i) engine->Frame();
        return root->stage() == GameRoot::Stage::Playing;
    }
    Screenshot Shoot() {
        systems.ui->Prepare();
        offscreen.renderer->Draw(*systems.ui, systems.render->lastFrame());
        return offscreen.Shoot();
    }
    // Where the UI draws the node whose path ends with `path`; nothing when it is not drawn.
    std::optional<platform::UiScreenQuad> DrawnQuad(std::string_view path) {
        for (const platform::UiDrawItem& item : systems.ui->CollectDrawList())
            if (item.path.ends_with(path)) return item.quad;
        return std::nullopt;
    }
    // Pixels of the quad's rect that differ clearly between the two pictures.
    static int ChangedInside(const Screenshot& a, const Screenshot& b, const platform::UiScreenQuad& q) {
        int changed = 0;
        for (int y = static_cast<int>(q.center.y - q.size.y / 2);
             y < static_cast<int>(q.center.y + q.size.y / 2); ++y)
            for (int x = static_cast<int>(q.center.x - q.size.x / 2);
                 x < static_cast<int>(q.center.x + q.size.x / 2); ++x) {
                const Rgb p = a.At(x, y);
                const Rgb r = b.At(x, y);
                changed += std::abs(p.r - r.r) + std::abs(p.g - r.g) + std::abs(p.b - r.b) > 24;
            }
        return changed;
    }
    // Each region is drawn inside the window and nothing covers it: hiding it changes the pixels of
    // its own rect (a few dozen at the least: the digits of a counter fill little of a wide rect).
    void ExpectRegionsDrawn(const std::vector<std::string_view>& paths, std::string_view where) {
        const Screenshot shown = Shoot();
        ASSERT_FALSE(shown.empty());
        const platform::Vec2 window = offscreen.window->drawableSize();
        for (std::string_view path : paths) {
            SCOPED_TRACE(std::string(path) + " " + std::string(where));
            const std::optional<platform::UiScreenQuad> quad = DrawnQuad(path);
            ASSERT_TRUE(quad) << "not drawn";
            for (platform::Vec2 corner : quad->corners) {
                EXPECT_GE(corner.x, -0.5f);
                EXPECT_GE(corner.y, -0.5f);
                EXPECT_LE(corner.x, window.x + 0.5f);
                EXPECT_LE(corner.y, window.y + 0.5f);
            }
            platform::GameObject* node = systems.ui->FindNode(path);
            ASSERT_NE(node, nullptr);
            node->SetActive(false);
            const Screenshot without = Shoot();
            node->SetActive(true);
            const double least = std::min(40.0, 0.05 * quad->size.x * quad->size.y);
            EXPECT_GT(ChangedInside(shown, without, *quad), least) << "hidden, its rect looks the same";
        }
    }

    void ShutDown() {
        if (!engine) return;
        engine.reset();
        templates.reset();
        SetInfo::Bind(nullptr);
        GameContext::Bind(nullptr);
        UIManager::Reset();
    }

    OffscreenWindow offscreen;
    std::unique_ptr<platform::PrefStore> prefs = platform::MakeMemoryPrefStore();
    std::unique_ptr<platform::DesktopDeviceServices> services;
    // Declared before the engine so the scene's templates never outlive what builds them.
    platform::ComponentFactory factory;
    platform::AnimatorControllerLibrary animators;
    std::unique_ptr<platform::TemplateLibrary> templates;
    std::unique_ptr<platform::Engine> engine;
    platform::RuntimeSystems systems;
    GameRoot* root = nullptr;
};

}  // namespace kaltor::sdl
