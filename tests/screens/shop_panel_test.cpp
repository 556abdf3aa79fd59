// The shop in the game's own scene: free coins for a video and their daily limit, gems bought into
// coins, and a shop pushed again while it is still shrinking away.

#include "screens/shop_panel.h"

#include "core/number2string_utils.h"
#include "core/time_manager.h"
#include "progress/save_keys.h"
#include "progress/set_info.h"
#include "reward_screen_rig.h"

#include "platform/scene/game_object.h"

#include <gtest/gtest.h>

#include <string>

namespace kaltor {
namespace {

// Every test here starts with a video marked as loaded, and a test that needs the opposite clears
// the flag before it opens the shop.
class ShopPanelTest : public testing::RewardScreenTest {
protected:
    void SetUp() override {
        // The base SetUp creates the ad manager, so ads is null until it has run and the flag can
        // only be set afterwards.
        RewardScreenTest::SetUp();
        ads->rewardAdLoaded = true;
    }
    // Gives null when the open panel is not a ShopPanel, so each caller asserts on the result
    // before using it.
    ShopPanel* EnterShop() {
        UIManager::Instance().PushPanel(UIPanelType::ShopPanel);
        rig.Seconds(0.5);  // grown in
        return dynamic_cast<ShopPanel*>(UIManager::Instance().PanelOf(UIPanelType::ShopPanel));
    }
};

TEST_F(ShopPanelTest, FreeCoinsPayByTheStoredLevel) {
    struct Case {
        int level;
        int coins;
    };
    // Both rounds run in one scene, so the purse, the day's count, the level and the last moment
    // are all written again. Otherwise the 600 coins of the first round would be added to the
    // 18600 of the second.
    for (const Case& c : {Case{0, 600}, Case{10, 18600}}) {
        SetInfo::Coin_Count.Set(0);
        SetInfo::FreeCoinCount.Set(0);
        SetInfo::PlayerLevel.Set(c.level);
        TimeManager::WriteMoment(save_keys::kLastFreeCoin, TimeManager::Now().AddSeconds(-3600));
        ShopPanel* shop = EnterShop();
        ASSERT_NE(shop, nullptr);
        // The click only asks for the video. The coins come when Reward raises
        // RewardVideoComplete, which is why the purse must still be 0 in between.
        ASSERT_TRUE(Click("ShopPanel/Window/button_Coin2000_Ad")) << "level " << c.level;
        EXPECT_EQ(SetInfo::Coin_Count(), 0) << "paid before the video was watched";
        Reward(VideoAdEnum::FREE_Coin);
        EXPECT_EQ(SetInfo::Coin_Count(), c.coins) << "level " << c.level;
        EXPECT_EQ(shop->text_Coin->text, Number2StringUtils::FormatCurrency(c.coins, 1));
        // One of the five has been taken in this round, so 5 - 1 = 4 are left.
        EXPECT_EQ(shop->text_FreeCoin->text, "4/5");
        UIManager::Instance().PopPanel();
        rig.Seconds(0.5);
    }
}

TEST_F(ShopPanelTest, TheSixthFreeCoinsOfADayAreRefused) {
    struct Case {
        int takenToday;
        bool offered;
    };
    // The two sides of the daily limit. With 4 taken the label reads 1/5 and the click is
    // accepted; with 5 taken it reads 0/5 and no button takes the click.
    for (const Case& c : {Case{4, true}, Case{5, false}}) {
        SetInfo::FreeCoinCount.Set(c.takenToday);
        TimeManager::WriteMoment(save_keys::kLastFreeCoin, TimeManager::Now().AddSeconds(-3600));
        ShopPanel* shop = EnterShop();
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->text_FreeCoin->text, std::to_string(5 - c.takenToday) + "/5");
        EXPECT_EQ(Click("ShopPanel/Window/button_Coin2000_Ad"), c.offered) << c.takenToday << " taken";
        // No reward is raised in this test, so the count goes up with the accepted click itself: 4
        // becomes 5, while a refused click leaves 5.
        EXPECT_EQ(SetInfo::FreeCoinCount(), c.offered ? c.takenToday + 1 : c.takenToday);
        UIManager::Instance().PopPanel();
        rig.Seconds(0.5);
    }
}

TEST_F(ShopPanelTest, WithoutALoadedVideoTheFreeButtonsRest) {
    ads->rewardAdLoaded = false;
    ShopPanel* shop = EnterShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_FALSE(shop->button_Coin2000_Ad->interactable);
    EXPECT_FALSE(shop->button_Exp1_Ad->interactable);
}

TEST_F(ShopPanelTest, GemsBuyCoinsAndTooFewChangeNothing) {
    struct Case {
        const char* button;
        int gems;
        int coinsAfter;
        int gemsAfter;
    };
    // Each price is tried with enough gems and with one too few. The larger pack costs 600, so 650
    // leaves 50 and 599 buys nothing.
    const Case cases[] = {
        {"button_Coin100000", 100, 100000, 0},
        {"button_Coin100000", 99, 0, 99},
        {"button_Coin1000000", 650, 1000000, 50},
        {"button_Coin1000000", 599, 0, 599},
    };
    ShopPanel* shop = EnterShop();
    ASSERT_NE(shop, nullptr);
    for (const Case& c : cases) {
        SetInfo::Coin_Count.Set(0);
        SetInfo::Gem_Count.Set(c.gems);
        // The click must reach the button even when the gems fall short: the refusal lies in what
        // the press does, not in a disabled button.
        ASSERT_TRUE(Click(std::string("ShopPanel/Window/") + c.button)) << c.button;
        EXPECT_EQ(SetInfo::Coin_Count(), c.coinsAfter) << c.button << " with " << c.gems;
        EXPECT_EQ(SetInfo::Gem_Count(), c.gemsAfter) << c.button << " with " << c.gems;
        EXPECT_EQ(shop->text_Gem->text, Number2StringUtils::FormatCurrency(c.gemsAfter, 1));
    }
}

TEST_F(ShopPanelTest, AShopPushedAgainWhileShrinkingStaysOpen) {
    ShopPanel* shop = EnterShop();
    ASSERT_NE(shop, nullptr);
    UIManager::Instance().PopPanel();
    rig.Frames(3);  // part of the way into the shrink
    ASSERT_TRUE(shop->gameObject().activeSelf());
    UIManager::Instance().PushPanel(UIPanelType::ShopPanel);
    // Twice the half second other tests allow for closing, so a shrink left running from the pop
    // would have ended and hidden the panel by now.
    rig.Seconds(1);
    EXPECT_TRUE(Open(UIPanelType::ShopPanel));
    EXPECT_TRUE(shop->gameObject().activeInHierarchy()) << "the old exit hid the shop that came back";
    EXPECT_FLOAT_EQ(shop->transform().localScale().x, 1.0f);
}

}  // namespace
}  // namespace kaltor
