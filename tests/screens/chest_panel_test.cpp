// The chest screen in the game's own scene: the first chest is claimed for free and every later one
// for a video, leaving keeps the chest in the world, a video pays only while the screen is up, and
// the chest neither runs out nor gets swapped for another while its screen is showing.

#include "screens/chest_panel.h"

#include "core/language_key.h"
#include "core/language_manager.h"
#include "core/number2string_utils.h"
#include "loot/chest_manager.h"
#include "progress/set_info.h"
#include "reward_screen_rig.h"

#include "platform/scene/game_object.h"

#include <gtest/gtest.h>

#include <string>

namespace kaltor {
namespace {

// Each test drops a chest, touches it so that the manager brings up the screen, then clicks or
// delivers a video reward and looks at the chest itself. SetInfo::FreeDropBox chooses between the
// free claim and the video and has to be set before the touch. A chest that was not paid out must
// still be waiting after the screen closes, so it can be touched again.
constexpr int kLevel = 3;
constexpr int kCoins = 250;
constexpr int kItem = 20103;

class ChestPanelTest : public testing::RewardScreenTest {
protected:
    void SetUp() override {
        RewardScreenTest::SetUp();
        chests = ChestManager::Instance();
        ASSERT_NE(chests, nullptr);
        ads->rewardAdLoaded = true;
    }

    DropBox* Drop(bool boss, float x = 2.0f) {
        // The x position lets two chests stand apart. A failed drop is reported here but still
        // returns null, so tests assert before using the chest.
        DropBox* box = chests->Show(platform::Vec3(x, 0.0f, 6.0f), kLevel, kCoins, kItem, boss);
        EXPECT_NE(box, nullptr);
        return box;
    }
    // The hero walks into it.
    void Touch(DropBox& box) {
        // Tells the manager directly instead of moving the hero; the frame after it lets the
        // screen come up.
        chests->Touched(box);
        rig.Frames(1);
    }
    ChestPanel* Screen() const {
        return dynamic_cast<ChestPanel*>(UIManager::Instance().PanelOf(UIPanelType::ChestPanel));
    }
    static std::string Text(LanguageKey key) { return LanguageManager::GetTextByKey(key); }
    static bool Shown(const platform::Ref<platform::Button>& button) {
        return button && button->gameObject().activeInHierarchy();
    }

    ChestManager* chests = nullptr;
};

TEST_F(ChestPanelTest, TheFirstChestIsClaimedWithoutAVideoAndTheNextNeedsOne) {
    // A fresh save still has its free chest, which this test relies on and the others switch off.
    ASSERT_TRUE(SetInfo::FreeDropBox());
    DropBox* first = Drop(false);
    ASSERT_NE(first, nullptr);
    Touch(*first);
    ASSERT_TRUE(Open(UIPanelType::ChestPanel)) << "touching a chest brings up its screen";
    ChestPanel* screen = Screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(Shown(screen->button_Clam));
    EXPECT_FALSE(Shown(screen->button_Video));
    EXPECT_FALSE(Shown(screen->button_Canel2));
    EXPECT_EQ(screen->text_Coin->text, Number2StringUtils::FormatCurrency(first->dropCoin, 1));
    // Focus must rest on the button that applies; one left on the hidden video button would make
    // the confirm key useless.
    EXPECT_EQ(screen->focusScope()->focused(), screen->button_Clam.get());
    EXPECT_EQ(screen->text_Msg->text,
              Text(LanguageKey::游戏界面_32) + "\n\n" + Text(LanguageKey::游戏界面_31));
    ASSERT_TRUE(Click("ChestPanel/Window/button_Clam"));
    EXPECT_TRUE(first->opened());
    EXPECT_FALSE(Open(UIPanelType::ChestPanel));

    DropBox* second = Drop(true, -2.0f);
    ASSERT_NE(second, nullptr);
    Touch(*second);
    ASSERT_TRUE(Open(UIPanelType::ChestPanel));
    // The screen object from the first chest is used again, so its buttons, text and focus must be
    // set anew at each opening.
    EXPECT_FALSE(Shown(screen->button_Clam)) << "only the first chest is free";
    EXPECT_TRUE(Shown(screen->button_Video));
    EXPECT_TRUE(Shown(screen->button_Canel2));
    EXPECT_EQ(screen->focusScope()->focused(), screen->button_Video.get());
    EXPECT_EQ(screen->text_Msg->text,
              Text(LanguageKey::游戏界面_30) + "\n\n" + Text(LanguageKey::游戏界面_31));
    ASSERT_TRUE(Click("ChestPanel/Window/button_Video"));
    // The click only asks; the chest opens when the reward arrives.
    EXPECT_FALSE(second->opened()) << "asking for the video is not watching it";
    Reward(VideoAdEnum::BOSS_Box);
    EXPECT_TRUE(second->opened());
    EXPECT_FALSE(Open(UIPanelType::ChestPanel));
}

TEST_F(ChestPanelTest, EitherCancelLeavesTheChestClosedInTheWorld) {
    SetInfo::FreeDropBox.Set(false);
    // Each cancel button gets a chest of its own, and the first one is still waiting in the world
    // during the second pass.
    for (const char* cancel : {"ChestPanel/Window/button_Canel", "ChestPanel/Window/button_Canel2"}) {
        DropBox* box = Drop(false);
        ASSERT_NE(box, nullptr);
        Touch(*box);
        ASSERT_TRUE(Open(UIPanelType::ChestPanel)) << cancel;
        ASSERT_TRUE(Click(cancel)) << cancel;
        EXPECT_FALSE(Open(UIPanelType::ChestPanel)) << cancel;
        EXPECT_FALSE(box->opened()) << cancel;
        EXPECT_TRUE(box->waiting()) << cancel;
    }
}

TEST_F(ChestPanelTest, AVideoNotLoadedCannotBeAskedForUntilItLoads) {
    SetInfo::FreeDropBox.Set(false);
    ads->rewardAdLoaded = false;
    DropBox* box = Drop(false);
    ASSERT_NE(box, nullptr);
    Touch(*box);
    ASSERT_TRUE(Open(UIPanelType::ChestPanel));
    // Click returns false when the button can't be pressed.
    EXPECT_FALSE(Click("ChestPanel/Window/button_Video")) << "a click asked for a video that is not there";
    ads->rewardAdLoaded = true;
    // One frame is enough for the open screen to notice the loaded video; it need not be closed
    // and opened again.
    rig.Frames(1);
    EXPECT_TRUE(Click("ChestPanel/Window/button_Video")) << "the video loaded while the screen was up";
}

TEST_F(ChestPanelTest, AVideoPaysOnlyWhileTheScreenIsUpAndOnlyForTheChest) {
    SetInfo::FreeDropBox.Set(false);
    DropBox* box = Drop(true);
    ASSERT_NE(box, nullptr);
    Touch(*box);
    ASSERT_TRUE(Click("ChestPanel/Window/button_Video"));
    Reward(VideoAdEnum::FREE_Coin);  // another screen's video
    EXPECT_FALSE(box->opened());
    ASSERT_TRUE(Click("ChestPanel/Window/button_Canel2"));
    // The video was asked for while the screen was up but ends after the cancel, and the reward
    // must not reach the chest.
    Reward(VideoAdEnum::BOSS_Box);  // late: the screen has gone
    EXPECT_FALSE(box->opened()) << "a reward after the screen closed paid out the chest";
    EXPECT_TRUE(box->waiting());

    // The same chest can be touched again, and now the same reward opens it.
    Touch(*box);
    ASSERT_TRUE(Open(UIPanelType::ChestPanel));
    Reward(VideoAdEnum::BOSS_Box);
    EXPECT_TRUE(box->opened());
}

TEST_F(ChestPanelTest, TheChestDoesNotRunOutWhileItsScreenIsUpAndRunsOnAfter) {
    SetInfo::FreeDropBox.Set(false);
    DropBox* box = Drop(true);
    ASSERT_NE(box, nullptr);
    // Uses up 10 seconds first, so a clock that carries on can be told from one that starts over.
    rig.Seconds(10);
    Touch(*box);
    // Longer than a chest's whole time, so it would be gone by now if the clock ran on under the
    // screen.
    rig.Seconds(DropBox::kShownSeconds + 5);
    EXPECT_TRUE(box->waiting()) << "the chest went away under its own screen";
    EXPECT_TRUE(box->hideHeld());
    ASSERT_TRUE(Click("ChestPanel/Window/button_Canel"));
    EXPECT_FALSE(box->hideHeld());
    // With the 10 seconds from before, the clock stands 2 short of its end. Three more take it 1
    // second past, whereas a clock started afresh would still have 9 seconds to go.
    rig.Seconds(DropBox::kShownSeconds - 10 - 2);
    EXPECT_TRUE(box->waiting()) << "the clock did not go on from where it was held";
    rig.Seconds(3);
    EXPECT_FALSE(box->waiting()) << "the chest stayed after its time ran out";
}

TEST_F(ChestPanelTest, AnotherChestTouchedWhileTheScreenIsUpDoesNotReplaceIt) {
    SetInfo::FreeDropBox.Set(false);
    DropBox* offered = Drop(true);
    DropBox* other = Drop(false, -2.0f);
    // The two must be different objects, or the checks on which chest is current would mean
    // nothing.
    ASSERT_TRUE(offered && other && offered != other);
    Touch(*offered);
    ASSERT_TRUE(Open(UIPanelType::ChestPanel));
    Touch(*other);
    EXPECT_EQ(chests->current.get(), offered);
    // Only the offered chest is a boss chest, so this flag would turn false if the second touch
    // had overwritten part of the offer.
    EXPECT_TRUE(chests->isboss);
    Reward(VideoAdEnum::BOSS_Box);
    EXPECT_TRUE(offered->opened());
    EXPECT_FALSE(other->opened());
}

}  // namespace
}  // namespace kaltor
