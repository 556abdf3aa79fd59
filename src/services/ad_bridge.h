#pragma once
// The calls the ad service makes into the advertising SDK's bridge, and the listeners the bridge calls
// back. On a phone the bridge is the SDK's Java class and may call back from any thread; on the desktop
// it is DesktopAdBridge. The method names are the bridge's own, spelled as it spells them.

#include <functional>
#include <string>

namespace kaltor {

struct RewardVideoLoadListener {
    std::function<void()> onAdRequestSuccess;
    std::function<void()> onAdLoadSuccess;
    std::function<void(int errorCode, std::string errorMsg)> onAdLoadFailed;
};

// After "ShwoReward": onReward when the reward is earned, onVideoSkip when the player skips,
// onAdFailed when nothing can be shown, and onAdDismissed last, when the video closes.
struct RewardVideoInteractionListener {
    std::function<void()> onAdPresent;
    std::function<void()> onAdClick;
    std::function<void()> onAdDismissed;
    std::function<void(std::string message)> onAdFailed;
    std::function<void()> onVideoStart;
    std::function<void()> onVideoPause;
    std::function<void()> onVideoComplete;
    std::function<void()> onVideoSkip;
    std::function<void()> onPicAdEnd;
    std::function<void()> onReward;
};

// The game never starts interstitials or banners; their callbacks exist so the calls are complete.
struct InterstitialAdListeners {
    std::function<void()> onAdLoadSuccess, onAdRequestSuccess, onAdClick, onAdShow, onAdClosed;
    std::function<void()> onVideoStart, onVideoPause, onVideoResume, onVideoEnd;
    std::function<void(int code, std::string msg)> onAdLoadFailed, onRenderFail;
};

struct BannerAdListeners {
    std::function<void()> OnBannerAdLoadSuccess, onAdClick, onAdShow, onAdDismiss, onRenderSuccess;
    std::function<void(int code, std::string msg)> onAdLoadFailed, onRenderFail;
};

class AdBridge {
public:
    virtual ~AdBridge() = default;

    virtual void Init(bool flag, const std::string& appId, const std::string& appName,
                      const std::string& testUserId) = 0;
    // The listeners stay registered for the rest of the run.
    virtual void InitReward(const std::string& rewardId, RewardVideoLoadListener load,
                            RewardVideoInteractionListener interaction) = 0;
    virtual void LoadReward() = 0;
    virtual void ShwoReward() = 0;
    virtual void InitInterstitial(const std::string& interstitialId, InterstitialAdListeners listeners) = 0;
    virtual void ShowInitInterstitial() = 0;
    virtual void InitBanner(const std::string& bannerId, BannerAdListeners listeners) = 0;
    virtual void ShowBanner() = 0;
};

}  // namespace kaltor
