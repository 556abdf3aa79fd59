// The built-in player's answers to the screens in the game's own scene, with the desktop's sponsored
// break as the video: a later chest is opened by sitting through a video, a chest with no video to be
// had is left (and counted once), the shop's free coins are fetched once their offer is up.

#include "autoplay_screens.h"

#include "core/time_manager.h"
#include "core/ui_manager.h"
#include "game/game_screens_rig.h"
#include "game/sponsored_break_overlay.h"
#include "loot/chest_manager.h"
#include "loot/chest_manager_box.h"
#include "progress/set_info.h"
#include "screens/shop_panel.h"
#include "services/ad_manager.h"

#include "platform/services/sponsored_break_service.h"

#include <gtest/gtest.h>

#include <memory>

namespace kaltor::app {
namespace {

using kaltor::testing::GameScreensRig;

class AutoplayScreensTest : public ::testing::Test {
protected:
    void Start(platform::AdMode mode) {
        auto video = std::make_unique<platform::SponsoredBreakService>(
            *rig.services.mainThread, mode, static_cast<float>(AdManager::kRewardSeconds), true);
        breaks = video.get();
        rig.services.rewardedVideo = std::move(video);
        rig.services.adMode = mode;
        rig.PlayAtOnce();
        rig.Boot();
        ASSERT_TRUE(rig.RunUntilPlaying());
        AttachSponsoredBreakOverlay(rig.engine.scene(), *breaks);
        screens = std::make_unique<AutoplayScreens>(&rig.ui(), breaks);
        SetInfo::FreeDropBox.Set(false);  // the free first chest is behind us
    }

    // Runs the player's answers for `seconds` of game time, a frame at a time.
    void Play(double seconds) {
        const double end = rig.engine.time().unscaledTimeExact() + seconds;
        while (rig.engine.time().unscaledTimeExact() < end) {
            screens->BeforeFrame(rig.engine.time().unscaledTimeExact());
            rig.Frames(1);
        }
    }
    DropBox* ChestAtTheHero(int coins) {
        ChestManager* chests = ChestManager::Instance();
        if (!chests || !PlayerController::_instance) return nullptr;
        DropBox* box = chests->Show(PlayerController::_instance->transform().position(), 1, coins, 0, false);
        rig.Frames(2);
        return box;
    }
    UIPanelType Top() const { return UIManager::Instance().OpenPanels().back(); }

    GameScreensRig rig;
    platform::SponsoredBreakService* breaks = nullptr;
    std::unique_ptr<AutoplayScreens> screens;
};

TEST_F(AutoplayScreensTest, SitsThroughTheVideoOfALaterChestAndOpensIt) {
    Start(platform::AdMode::Ok);
    Play(12);  // the first video has loaded
    ASSERT_NE(ChestAtTheHero(500), nullptr);
    ASSERT_EQ(Top(), UIPanelType::ChestPanel);
    const int64_t coinsBefore = SetInfo::Coin_Count();

    Play(5);
    ASSERT_TRUE(breaks->IsBreakRunning()) << "the player asked for the chest's video";
    Play(AdManager::kRewardSeconds - 10);
    EXPECT_TRUE(breaks->IsBreakRunning()) << "it does not skip the video before its reward";
    Play(15);
    EXPECT_FALSE(breaks->IsBreakRunning()) << "it claims once the reward is given";
    EXPECT_NE(Top(), UIPanelType::ChestPanel);
    EXPECT_EQ(screens->tally().chestVideos, 1);
    EXPECT_EQ(screens->tally().chestsOpened, 1);
    EXPECT_EQ(screens->tally().chestsLeft, 0);
    Play(5);
    EXPECT_GT(SetInfo::Coin_Count(), coinsBefore) << "the chest's coins were picked up";
}

TEST_F(AutoplayScreensTest, LeavesAChestThatNeedsAVideoWhenThereIsNoneAndCountsItOnce) {
    Start(platform::AdMode::None);
    Play(12);
    ASSERT_NE(ChestAtTheHero(500), nullptr);
    Play(2);
    EXPECT_NE(Top(), UIPanelType::ChestPanel) << "it left the chest screen";
    EXPECT_EQ(screens->tally().chestsLeft, 1);
    // Walking into the same chest again is the same chest left.
    ChestManager::Instance()->Touched(*ChestManager::Instance()->current);
    rig.Frames(2);
    ASSERT_EQ(Top(), UIPanelType::ChestPanel);
    Play(2);
    EXPECT_EQ(screens->tally().chestsLeft, 1);
    EXPECT_EQ(screens->tally().chestsOpened, 0);
}

TEST_F(AutoplayScreensTest, FetchesTheShopsFreeCoinsWhenTheyAreOffered) {
    Start(platform::AdMode::Ok);
    const int64_t coinsBefore = SetInfo::Coin_Count();
    Play(AutoplayScreens::kShopVisitSeconds + 50);  // a visit, the video and its reward
    EXPECT_EQ(screens->tally().freeCoinVideos, 1);
    EXPECT_EQ(SetInfo::FreeCoinCount(), 1);
    EXPECT_EQ(SetInfo::Coin_Count(), coinsBefore + ShopPanel::FreeCoinsAt(SetInfo::PlayerLevel()))
        << "the free coins of level " << SetInfo::PlayerLevel();
    EXPECT_EQ(Top(), UIPanelType::GamePanel) << "and closes the shop";
}

}  // namespace
}  // namespace kaltor::app
