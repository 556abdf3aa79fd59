// The task bar on the main screen of the real game, drawn offscreen in English and Chinese with the
// first task under way and once it is ready to claim: its text, progress, reward and claim button
// are drawn inside the window where nothing covers them, and the guide arrow stands by the hero.
// With KALTOR_SHOT_DIR set the pictures are also kept there as PNGs, to look at by eye.

#include "backend/screen_in_language_fixture.h"
#include "core/language_manager.h"
#include "loot/drop_manager.h"
#include "story/task_tool.h"

#include "platform/scene/game_object.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace kaltor::sdl {
namespace {

class TaskBarRenderTest : public ScreenInLanguageTest {
protected:
    void Keep(std::string_view what) { ScreenInLanguageTest::Keep("taskbar", what); }
};

TEST_P(TaskBarRenderTest, TheFirstTaskAndItsArrowAreShownAndItsClaimLightsUp) {
    if (!engine) return;
    TaskTool* tool = TaskTool::_instance;
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(tool->bar) << "the main screen's task bar was not found";
    ASSERT_TRUE(tool->chain.task());
    EXPECT_EQ(tool->chain.task()->taskID, 0);
    EXPECT_EQ(tool->bar->taskText(), LanguageManager::GetTextByKey(tool->chain.task()->taskDes));
    EXPECT_EQ(tool->bar->progressText(), "0/3");
    platform::GameObject* arrow = tool->arrawGo.get();
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->activeSelf()) << "the hero starts far from the first room, so the arrow leads";
    ExpectRegionsDrawn(
        {"GamePanel/TaskBar/text_TaskMsg", "GamePanel/TaskBar/text_Taskprogress",
         "GamePanel/TaskBar/text_Award", "GamePanel/TaskBar/icon_Award", "GamePanel/TaskBar/button_Clam"},
        Where());
    Keep("under_way");

    for (int i = 0; i < 3; ++i) DropManager::EnemyDieAction.Raise(100000);
    engine->RunSeconds(0.2);
    EXPECT_EQ(tool->bar->progressText(), "3/3");
    EXPECT_TRUE(tool->bar->lightShown());
    EXPECT_FALSE(arrow->activeSelf()) << "a complete task needs no arrow";
    ExpectRegionsDrawn({"GamePanel/TaskBar/image_light", "GamePanel/TaskBar/text_Taskprogress"},
                       Where() + ", ready to claim");
    Keep("ready");
}

INSTANTIATE_TEST_SUITE_P(Languages, TaskBarRenderTest, ::testing::ValuesIn(kScreenLanguages),
                         ScreenLanguageName);

}  // namespace
}  // namespace kaltor::sdl
