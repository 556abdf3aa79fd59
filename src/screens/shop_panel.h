#pragma once
// The shop: gems bought into coins or experience, and free coins and free experience for a video,
// five of each a day and a minute apart. The free buttons answer only while their clock is due and a
// video is loaded, and each shows how long is left until it is.
//
// It grows in on entering and shrinks away on leaving, both in real time so a frozen game does not
// hold it. A shop pushed again while it is still shrinking drops the pending exit, or the exit would
// hide the shop that has just come back.

#include <memory>
#include <string>
#include <vector>

#include "core/base_panel.h"
#include "loot/coin_ui_drop.h"
#include "platform/audio/audio_clip.h"
#include "platform/event.h"
#include "platform/scene/handle.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/panel_growth.h"
#include "services/video_ad_enum.h"

namespace kaltor {

class ShopPanel : public BasePanel {
public:
    static constexpr float kGrowSeconds = PanelGrowth::kSeconds;
    static constexpr int kFreeWaitSeconds = 60;
    static constexpr float kDropAnimLift = 80.0f;  // the icons set off this far above the button

    // Gem prices and what they buy.
    static constexpr int kSmallCoinPrice = 100;
    static constexpr int kSmallCoinGain = 100000;
    static constexpr int kBigCoinPrice = 600;
    static constexpr int kBigCoinGain = 1000000;
    static constexpr int kSmallExpPrice = 200;
    static constexpr float kSmallExpShare = 0.2f;
    static constexpr int kBigExpPrice = 400;
    static constexpr float kBigExpShare = 0.5f;
    static constexpr float kFreeExpShare = 0.03f;

    platform::Ref<platform::Button> button_Close;
    platform::Ref<platform::Button> button_Coin2000_Ad;
    platform::Ref<platform::Text> text_FreeCoin;
    platform::Ref<platform::Text> text_TimerCoin;
    platform::Ref<platform::Button> button_Coin100000;
    platform::Ref<platform::Button> button_Coin1000000;
    platform::Ref<platform::Button> button_Exp1_Ad;
    platform::Ref<platform::Text> text_FreeExp;
    platform::Ref<platform::Text> text_TimerExp;
    platform::Ref<platform::Button> button_Exp5;
    platform::Ref<platform::Button> button_Exp10;
    platform::Ref<platform::Text> text_Coin;
    platform::Ref<platform::Text> text_Gem;
    platform::Ref<CoinUIDrop> dropAnim;
    platform::Ref<platform::Image> video_0;
    platform::Ref<platform::Image> video_1;
    std::string getSomthing = "Pickup";  // the reward sound, by clip name

    // Coins a free-coin video pays at a (zero-based) level.
    static int FreeCoinsAt(int playerLevel);

    void OnEnter() override;
    void OnExit() override;

    void ClosePanel();
    void PlayAd();
    void ExpButton_Free();
    void BuyCoin_0();
    void BuyCoin_1();
    void ExpButton_5();
    void ExpButton_10();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Subscribe();
    void OnReward(VideoAdEnum reason);
    void WriteCounters();
    void WriteFreeCounts();
    void RetestFreeButtons();
    // Pays `gain` coins or a share of the level's need for `price` gems; false for too few gems.
    bool BuyCoins(int price, int gain, const platform::Ref<platform::Button>& from, int icons);
    bool BuyExp(int price, float share, const platform::Ref<platform::Button>& from, int icons);
    void FlyFrom(const platform::Ref<platform::Button>& from, RewardIcon kind, int icons);
    void RewardSound();
    platform::Routine ShowCoinTimer(float firstDelay);
    platform::Routine ShowExpTimer(float firstDelay);

    bool subscribed_ = false;
    PanelGrowth growth_;
    platform::RoutineId coinTimer_;
    platform::RoutineId expTimer_;
    std::shared_ptr<const platform::AudioClip> rewardClip_;
    std::vector<platform::Connection> subscriptions_;
};

}  // namespace kaltor
