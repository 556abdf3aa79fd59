// Every template and animator file in content/ loads with the game's components, without a problem.
#include "game/game_components.h"
#include "core/game_context.h"
#include "core/ui_manager.h"

#include "platform/runtime.h"
#include "platform/templates/animator_controller_library.h"
#include "platform/templates/template_library.h"
#include "platform/ui/ui_canvas.h"

#include <gtest/gtest.h>

namespace kaltor {
namespace {

TEST(ContentTemplates, AllLoadAndTheMainScreenOpensFromThem) {
    platform::ComponentFactory factory;
    RegisterGameComponents(factory);
    platform::AnimatorControllerLibrary animators;
    platform::Engine engine;
    platform::RuntimeOptions options;
    options.content.base = KALTOR_SOURCE_CONTENT_DIR;
    platform::RuntimeSystems systems = platform::InstallRuntimeSystems(engine, std::move(options));
    auto animatorReport = animators.LoadFolder(*systems.resources);
    EXPECT_TRUE(animatorReport.problems.empty()) << animatorReport.problems.front();
    platform::TemplateLibrary templates(engine.scene(), factory, &animators);
    auto report = templates.LoadFolder(*systems.resources);
    EXPECT_TRUE(report.problems.empty()) << report.problems.front();
    EXPECT_TRUE(engine.scene().HasTemplate("UIPanel/GamePanel"));

    GameContext::Bind(&engine);
    UIManager::Reset();
    engine.scene().CreateObject("Canvas").AddComponent<platform::UiCanvas>();
    UIManager::Instance().PushPanel(UIPanelType::GamePanel);
    EXPECT_EQ(UIManager::Instance().StackCount(), 1);
    UIManager::Reset();
    GameContext::Bind(nullptr);
}

}  // namespace
}  // namespace kaltor
