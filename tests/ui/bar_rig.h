#pragma once
// The bars' part of a scene: the render screen and a portrait canvas of the same size, a main camera
// looking down at the origin, the bar templates from content/ and the bar manager built from its
// template under the canvas. BarRig is a scene with only that.

#include "ui/bars/bar_manager.h"

#include "platform/render/camera.h"
#include "platform/render/render_world.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_canvas.h"
#include "support/scene_rig.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace kaltor::testing {

inline constexpr platform::Vec2 kScreen{720, 1280};

struct BarScene {
    platform::GameObject* cameraObject = nullptr;
    platform::GameObject* canvas = nullptr;
    BarManager* manager = nullptr;
    std::size_t templatesLoaded = 0;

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

// Only the bars' templates: the others are built by the suites that need them.
inline BarScene AddBarScene(SceneRig& rig, const platform::Vec3& cameraAt) {
    BarScene bars;
    rig.systems.render->SetScreenSize(static_cast<int>(kScreen.x), static_cast<int>(kScreen.y));
    platform::ContentLoadReport report = rig.LoadTemplates(ContentTemplatesIn("UI/Bars"));
    EXPECT_TRUE(report.ok()) << report.problems.front();
    bars.templatesLoaded = report.loaded.size();

    platform::Scene& scene = rig.engine.scene();
    bars.cameraObject = &scene.CreateObject("Main Camera");
    bars.cameraObject->SetTag(platform::kMainCameraTag);
    bars.cameraObject->transform().SetPosition(cameraAt);
    bars.cameraObject->transform().LookAt({0, 0, 0});
    bars.cameraObject->AddComponent<platform::Camera>();

    bars.canvas = &scene.CreateObject("Canvas");
    bars.canvas->AddComponent<platform::UiCanvas>().SetScreenSize(kScreen);
    bars.canvas->AddComponent<platform::RectTransform>().SetStretch();
    platform::GameObject* managerObject = scene.Instantiate("UI/Bars/BarManager", &bars.canvas->transform());
    bars.manager = managerObject ? managerObject->GetComponent<BarManager>() : nullptr;
    EXPECT_NE(bars.manager, nullptr);
    return bars;
}

struct BarRig : SceneRig, BarScene {
    BarRig() : BarScene(AddBarScene(*this, {0, 10, -10})) {
        EXPECT_GE(templatesLoaded, 7u);
        EXPECT_EQ(BarManager::_instance, manager);
        // A first frame, so that routines started afterwards see a real frame time.
        engine.Frame();
    }
};

}  // namespace kaltor::testing
