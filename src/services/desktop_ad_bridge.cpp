/*
 * Stands in for the SDK's bridge on the desktop, turning the platform's rewarded video service
 * into the listener calls the ad manager expects. InitReward stores the listeners, LoadReward
 * reports its result before returning, and ShwoReward maps the service's shown, reward, closed and
 * failed callbacks onto them. The interstitial and banner calls do nothing.
 */
#include "services/desktop_ad_bridge.h"

#include "platform/log.h"

#include <utility>

namespace kaltor {

namespace {

// Calling an empty std::function throws, and a caller may leave listeners unset.
void Call(const std::function<void()>& fn) {
    if (fn) fn();
}

}  // namespace

DesktopAdBridge::DesktopAdBridge(platform::RewardedVideoService& video, platform::AdMode mode)
    : video_(video), mode_(mode) {}

void DesktopAdBridge::Init(bool /*flag*/, const std::string& /*appId*/, const std::string& appName,
                           const std::string& /*testUserId*/) {
    platform::LogInfo("ads: desktop stand-in for {} (--ads={})", appName, platform::AdModeName(mode_));
}

// Assigns into the existing listener objects, so a showing that already holds interaction_ calls
// the new listeners.
void DesktopAdBridge::InitReward(const std::string& /*rewardId*/, RewardVideoLoadListener load,
                                 RewardVideoInteractionListener interaction) {
    *load_ = std::move(load);
    *interaction_ = std::move(interaction);
}

void DesktopAdBridge::LoadReward() {
    // In this mode the video service is never asked. Code -1 marks the forced failure, -2 a
    // service with nothing ready.
    if (mode_ == platform::AdMode::Fail) {
        if (load_->onAdLoadFailed) load_->onAdLoadFailed(-1, "the desktop fails every load (--ads=fail)");
        return;
    }
    video_.Load();
    if (video_.IsReady()) {
        Call(load_->onAdLoadSuccess);
    } else if (load_->onAdLoadFailed) {
        load_->onAdLoadFailed(-2, "no video is available (--ads=none)");
    }
}

void DesktopAdBridge::ShwoReward() {
    auto interaction = interaction_;
    // Created afresh for each showing and shared by two callbacks, so onClosed can tell whether
    // onReward came first.
    auto rewarded = std::make_shared<bool>(false);
    platform::RewardedVideoCallbacks callbacks;
    callbacks.onShown = [interaction] {
        Call(interaction->onAdPresent);
        Call(interaction->onVideoStart);
    };
    callbacks.onReward = [interaction, rewarded] {
        *rewarded = true;
        Call(interaction->onVideoComplete);
        Call(interaction->onReward);
    };
    // A break closed before its reward was skipped; the ad service decides whether it still pays.
    callbacks.onClosed = [interaction, rewarded] {
        // The skip must come before the dismissal, since the ad manager ends the showing on
        // dismissal and would then refuse to pay.
        if (!*rewarded) Call(interaction->onVideoSkip);
        Call(interaction->onAdDismissed);
    };
    callbacks.onFailed = [interaction](std::string reason) {
        if (interaction->onAdFailed) interaction->onAdFailed(std::move(reason));
    };
    video_.Show("rewarded", std::move(callbacks));
}

void DesktopAdBridge::InitInterstitial(const std::string& /*interstitialId*/,
                                       InterstitialAdListeners /*listeners*/) {}
void DesktopAdBridge::ShowInitInterstitial() {}
void DesktopAdBridge::InitBanner(const std::string& /*bannerId*/, BannerAdListeners /*listeners*/) {}
void DesktopAdBridge::ShowBanner() {}

}  // namespace kaltor
