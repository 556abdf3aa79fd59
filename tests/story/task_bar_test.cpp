// The task bar on the real main screen: what it shows of a task under way and of a level-locked one,
// and its claim button reached with Tab and pressed with Return like the screen's other buttons.

#include "story/task_tool.h"

#include "core/language_manager.h"
#include "game/game_screens_rig.h"
#include "loot/drop_manager.h"
#include "progress/set_info.h"

#include "platform/input/input_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_system.h"

#include <gtest/gtest.h>

#include <string>

namespace kaltor {
namespace {

using testing::GameScreensRig;

// Runs the whole game up to the main screen. Booting is left to Play() and not to the constructor,
// so that a test can change the save first.
class TaskBarTest : public ::testing::Test {
protected:
    void Play() {
        rig.PlayAtOnce();
        rig.Boot();
        ASSERT_TRUE(rig.RunUntilPlaying());
        rig.Seconds(0.5);
        tool = TaskTool::_instance;
        ASSERT_NE(tool, nullptr);
        ASSERT_TRUE(tool->bar) << "the main screen's task bar was not found";
    }
    // Press and release each get a frame of their own, so the next call counts as a new press and
    // not as a key held down.
    void Key(const char* key) {
        rig.systems.input->InjectKey(key, true);
        rig.Frames(1);
        rig.systems.input->InjectKey(key, false);
        rig.Frames(1);
    }
    std::string Focused() {
        const platform::Selectable* focus = rig.ui().keyboardFocus();
        return focus ? focus->gameObject().name() : std::string("(none)");
    }

    GameScreensRig rig;
    TaskTool* tool = nullptr;
};

TEST_F(TaskBarTest, TabReachesTheClaimAndReturnPaysTheTaskOnceItIsDone) {
    Play();
    EXPECT_EQ(rig.TextAt("GamePanel/TaskBar/text_Taskprogress"), "0/3");
    EXPECT_EQ(rig.TextAt("GamePanel/TaskBar/text_TaskMsg"), LanguageManager::GetTextByKey(740));
    EXPECT_EQ(rig.TextAt("GamePanel/TaskBar/text_Award"), "300");
    for (int i = 0; i < 3; ++i) DropManager::EnemyDieAction.Raise(100000);
    rig.Frames(1);
    EXPECT_EQ(rig.TextAt("GamePanel/TaskBar/text_Taskprogress"), "3/3");
    // Stops as soon as the claim button has the focus. The limit of six makes an unreachable
    // button fail at the assertion below instead of looping forever.
    for (int i = 0; i < 6 && Focused() != "button_Clam"; ++i) Key("Tab");
    ASSERT_EQ(Focused(), "button_Clam");
    // Taken just before the claim, so the checks measure only what the claim adds.
    const int coins = SetInfo::Coin_Count();
    Key("Return");
    EXPECT_EQ(SetInfo::Coin_Count(), coins + 300);
    platform::GameObject* flight = rig.ui().FindNode("GamePanel/TaskBar/icon_Award/CoinUI");
    ASSERT_NE(flight, nullptr);
    EXPECT_FALSE(flight->transform().children().empty()) << "the paid coins fly from the reward icon";
    EXPECT_EQ(SetInfo::TaskIndex(), 1);
    EXPECT_EQ(rig.TextAt("GamePanel/TaskBar/text_Taskprogress"), "0/1");
    // The focus is not moved before this second press, yet the new task stands at 0/1, so Return
    // pays nothing.
    Key("Return");
    EXPECT_EQ(SetInfo::Coin_Count(), coins + 300) << "the next task is not done";
}

TEST_F(TaskBarTest, ALevelLockedTaskShowsOnlyItsLevelCover) {
    // The shipped chain's first task above the first level opens at the second.
    rig.save.store->SetInt(SetInfo::TaskIndex.key(), 5);
    rig.save.store->SetInt(SetInfo::TaskProgress.key(), 0);
    // The saved task index and progress must be written before this call, because the chain takes
    // up its task from the save while the game starts.
    Play();
    ASSERT_TRUE(tool->chain.needUnlock());
    // Levels are stored from zero and shown from one: stored level 1 reads "Lv.2".
    EXPECT_EQ(rig.TextAt("GamePanel/TaskBar/levelMask/unlockLevel"), "Lv.2");
    EXPECT_EQ(rig.TextAt("GamePanel/TaskBar/text_TaskMsg"), "");
    EXPECT_EQ(rig.TextAt("GamePanel/TaskBar/text_Taskprogress"), "");
    EXPECT_FALSE(tool->bar->lightShown());
}

}  // namespace
}  // namespace kaltor
