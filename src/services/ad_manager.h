#pragma once
// The game's single door to rewarded videos. It initialises the ad SDK through its bridge, keeps a video
// loaded, shows one when a screen asks, and tells the screens by events carrying the reason when the
// player has earned the reward. Screens pay only for their own reasons (SubscribeRewardFor).

#include "services/ad_bridge.h"
#include "services/video_ad_enum.h"

#include "platform/event.h"
#include "platform/scene/component.h"
#include "platform/services/main_thread_queue.h"
#include "platform/time/wall_clock.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kaltor {

// The SDK's ids for this game. The defaults are the desktop build's; a phone build sets its own.
struct AdSettings {
    std::string appId = "2882303761520000000";
    std::string appName = "Kaltor";
    std::string testUserId = "kaltor0desk";
    std::string rewardID = "0d3e5a6b7c8d9e0f1a2b3c4d5e6f7a8b";
    std::string interstitialID = "1e4f6a7b8c9d0e1f2a3b4c5d6e7f8a9b";
    std::string bannerID = "2f5a7b8c9d0e1f2a3b4c5d6e7f8a9b0c";
};

class AdManager : public platform::Component {
public:
    // The first manager of the scene; a later one removes itself (the component, not its object).
    static inline AdManager* _instance = nullptr;

    static constexpr float kFirstLoadDelay = 10;    // scaled seconds after InitAd
    static constexpr float kLoadPeriod = 20;        // scaled seconds between load requests
    static constexpr float kRewardedInitDelay = 2;  // scaled seconds after InitAd
    static constexpr int kMaxRequestsInARow = 49;   // unanswered loads before the service stops asking
    static constexpr double kRewardSeconds = 30;    // a skip this long after the request still pays
    static constexpr const char* androidClassPath = "com.quenby.xiaomiad.XiaomiAD";

    // Every bridge callback is posted to `mainThread` and acts only when the frame drains it, so the
    // game never sees an SDK thread. `mainThread` must outlive the manager.
    AdManager(std::shared_ptr<AdBridge> bridge, platform::MainThreadQueue& mainThread,
              AdSettings settings = {});

    platform::Event<VideoAdEnum> RewardVideoComplete;
    platform::Event<VideoAdEnum> RewardVideoFail;             // never raised: kept for the screens
    platform::Event<VideoAdEnum> RewardVideoDiaplayed;        // never raised: kept for the screens
    platform::Event<VideoAdEnum> RewardVideoFailedDisplayed;  // raised only by ShowEnd
    platform::Event<> RewardedLoadedEvent;                    // raised only by AdLoaded

    VideoAdEnum adEnum = VideoAdEnum::RELOAD_SKILL;
    bool isInit = false;
    int requestIndex = 0;
    bool rewardAdLoaded = false;  // screens read it to enable their video buttons
    bool skipAd = false;
    platform::DateTime rewardTime{};

    // Once, after the game has loaded: the periodic load, the SDK, and the rewarded listeners 2 s later.
    void InitAd();
    void InitRewardedAd();
    void LoadAd();
    bool IsRewardedAdReady() const { return rewardAdLoaded; }
    // Ignored before InitAd. The screens check IsRewardedAdReady first.
    void ShowRewardVideo(VideoAdEnum value);
    void AdLoaded();
    void ShowEnd(bool rewarded, int number, const std::string& nam);

    // Nothing in the game starts these; they reach the bridge and show nothing on the desktop.
    void InitInterstitialAds();
    void ShowInterstitial(float waitTime);
    void InitBannerAds();
    void ShowBanner();
    void HideBanner() {}
    void DestroyBanner() {}

    // Calls `pay` for a completed video of one of `reasons` while `isActive()` holds (the screen is
    // open), as every screen's handler must. The listener goes with the returned connection.
    [[nodiscard]] platform::Connection SubscribeRewardFor(std::vector<VideoAdEnum> reasons,
                                                          std::function<bool()> isActive,
                                                          std::function<void(VideoAdEnum)> pay);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The listener actions; each runs on the main thread.
    void OnLoaded();
    void OnLoadFailed(int errorCode, const std::string& errorMsg);
    void OnReward();
    void OnVideoSkip();
    void OnAdDismissed();
    void OnAdFailed(const std::string& message);
    void PayOnce();
    platform::DateTime Now() const;

    // Runs `action` on the main thread at the next drain, if the manager still exists then; safe to
    // call from any thread.
    std::function<void()> OnMainThread(std::function<void(AdManager&)> action);

    std::shared_ptr<AdBridge> bridge_;
    platform::MainThreadQueue& mainThread_;
    AdSettings settings_;
    std::shared_ptr<AdManager*> alive_;
    bool duplicate_ = false;
    // One showing runs from ShowRewardVideo to its dismissal or failure; it pays at most once.
    bool showing_ = false;
    bool paid_ = false;
};

}  // namespace kaltor
