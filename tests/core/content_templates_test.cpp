// Every template and animator file in content/ loads with the game's components, without a problem.
#include "core/ui_manager.h"
#include "support/scene_rig.h"

#include "platform/ui/ui_canvas.h"

#include <gtest/gtest.h>

namespace kaltor {
namespace {

TEST(ContentTemplates, AllLoadAndTheMainScreenOpensFromThem) {
    testing::SceneRig rig;
    auto animatorReport = rig.LoadContentAnimators();
    EXPECT_TRUE(animatorReport.problems.empty()) << animatorReport.problems.front();
    auto report = rig.LoadContentTemplates();
    EXPECT_TRUE(report.problems.empty()) << report.problems.front();
    EXPECT_TRUE(rig.engine.scene().HasTemplate("UIPanel/GamePanel"));

    rig.engine.scene().CreateObject("Canvas").AddComponent<platform::UiCanvas>();
    UIManager::Instance().PushPanel(UIPanelType::GamePanel);
    EXPECT_EQ(UIManager::Instance().StackCount(), 1);
}

}  // namespace
}  // namespace kaltor
