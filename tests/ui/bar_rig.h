#pragma once
// A headless engine with the runtime's systems, the bar templates loaded from content/, a portrait
// canvas and screen of the same size, a main camera looking down at the origin, and the bar manager
// built from its template under the canvas.

#include "ui/bars/bar_components.h"
#include "ui/bars/bar_manager.h"

#include "platform/render/camera.h"
#include "platform/render/render_world.h"
#include "platform/runtime.h"
#include "platform/templates/template_library.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_canvas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace kaltor::testing {

inline constexpr platform::Vec2 kScreen{720, 1280};

struct BarRig {
    platform::Engine engine;
    platform::RuntimeSystems systems;
    platform::ComponentFactory factory;
    std::unique_ptr<platform::TemplateLibrary> templates;
    platform::GameObject* canvas = nullptr;
    platform::GameObject* cameraObject = nullptr;
    BarManager* manager = nullptr;

    BarRig() {
        platform::RuntimeOptions options;
        options.content.base = KALTOR_SOURCE_CONTENT_DIR;
        systems = platform::InstallRuntimeSystems(engine, std::move(options));
        systems.render->SetScreenSize(static_cast<int>(kScreen.x), static_cast<int>(kScreen.y));
        RegisterBarComponents(factory);
        templates = std::make_unique<platform::TemplateLibrary>(engine.scene(), factory);
        platform::ContentLoadReport report = templates->LoadTexts(BarTemplateSources());
        EXPECT_TRUE(report.ok()) << report.problems.front();
        EXPECT_GE(report.loaded.size(), 7u);

        platform::Scene& scene = engine.scene();
        cameraObject = &scene.CreateObject("Main Camera");
        cameraObject->SetTag(platform::kMainCameraTag);
        cameraObject->transform().SetPosition({0, 10, -10});
        cameraObject->transform().LookAt({0, 0, 0});
        cameraObject->AddComponent<platform::Camera>();

        canvas = &scene.CreateObject("Canvas");
        canvas->AddComponent<platform::UiCanvas>().SetScreenSize(kScreen);
        canvas->AddComponent<platform::RectTransform>().SetStretch();
        platform::GameObject* managerObject = scene.Instantiate("UI/Bars/BarManager", &canvas->transform());
        manager = managerObject ? managerObject->GetComponent<BarManager>() : nullptr;
        EXPECT_NE(manager, nullptr);
        EXPECT_EQ(BarManager::_instance, manager);
        // A first frame, so that routines started afterwards see a real frame time.
        engine.Frame();
    }

    // The bar templates as they are in content/, without the rest of the game's templates (whose
    // components these tests do not register).
    static std::vector<platform::TemplateSource> BarTemplateSources() {
        std::vector<platform::TemplateSource> sources;
        const std::filesystem::path folder =
            std::filesystem::path(KALTOR_SOURCE_CONTENT_DIR) / "Templates/UI/Bars";
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            sources.push_back({"UI/Bars/" + entry.path().stem().string(),
                               "Templates/UI/Bars/" + entry.path().filename().string(), text.str()});
        }
        return sources;
    }

    // Where a node's pivot is on the canvas.
    static platform::Vec2 PivotOf(const platform::GameObject& node) {
        return platform::FrameOf(node).toCanvas.Apply({0, 0});
    }
    // Where a world point shows on the canvas, by the camera alone.
    platform::Vec2 CanvasPointOfWorld(const platform::Vec3& world) const {
        platform::Vec3 screen = cameraObject->GetComponent<platform::Camera>()->WorldToScreenPoint(world);
        return canvas->GetComponent<platform::UiCanvas>()->ScreenToCanvas({screen.x, screen.y});
    }
};

}  // namespace kaltor::testing
