#pragma once
// The ad bridge on the desktop: the platform's rewarded video (the sponsored break) answers in the SDK's
// words. A break closed before its reward is a skip; `--ads=fail` fails every load, so the periodic load
// keeps retrying; `--ads=none` never has a video. Interstitials and banners show nothing.

#include "services/ad_bridge.h"

#include "platform/services/rewarded_video_service.h"
#include "platform/services/service_modes.h"

#include <memory>

namespace kaltor {

class DesktopAdBridge final : public AdBridge {
public:
    // `video` must outlive the bridge.
    DesktopAdBridge(platform::RewardedVideoService& video, platform::AdMode mode);

    void Init(bool flag, const std::string& appId, const std::string& appName,
              const std::string& testUserId) override;
    void InitReward(const std::string& rewardId, RewardVideoLoadListener load,
                    RewardVideoInteractionListener interaction) override;
    void LoadReward() override;
    void ShwoReward() override;
    void InitInterstitial(const std::string& interstitialId, InterstitialAdListeners listeners) override;
    void ShowInitInterstitial() override;
    void InitBanner(const std::string& bannerId, BannerAdListeners listeners) override;
    void ShowBanner() override;

private:
    platform::RewardedVideoService& video_;
    platform::AdMode mode_;
    // Shared with the callbacks of a running break, which may outlive a re-registration.
    std::shared_ptr<RewardVideoLoadListener> load_ = std::make_shared<RewardVideoLoadListener>();
    std::shared_ptr<RewardVideoInteractionListener> interaction_ =
        std::make_shared<RewardVideoInteractionListener>();
};

}  // namespace kaltor
