/*
 * Carries a rewarded video from load request to payment, between the ad bridge and the screens.
 * InitAd starts a repeating LoadAd and, shortly after, registers the listeners; ShowRewardVideo
 * then opens a showing that the bridge's callbacks pay, end or fail. Those callbacks go through
 * the main thread queue and reach the manager by a weak pointer, so late ones are dropped once it
 * is destroyed. showing_ and paid_ together let PayOnce raise the reward event at most once per
 * showing.
 */
#include "services/ad_manager.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

#include <algorithm>
#include <utility>

namespace kaltor {

// alive_ owns a pointer to this manager, not the manager itself. Callbacks hold weak copies, which
// expire when OnDestroy resets it.
AdManager::AdManager(std::shared_ptr<AdBridge> bridge, platform::MainThreadQueue& mainThread,
                     AdSettings settings)
    : bridge_(std::move(bridge)),
      mainThread_(mainThread),
      settings_(std::move(settings)),
      alive_(std::make_shared<AdManager*>(this)) {}

void AdManager::Awake() {
    if (_instance && _instance != this) {
        // Marks the extra manager so that an InitAd call still reaching it does nothing.
        duplicate_ = true;
        // Only the component: it may share its object with others.
        scene().Destroy(*this);
        return;
    }
    _instance = this;
}

void AdManager::OnDestroy() {
    // Actions already posted but not yet drained find the weak pointer expired and do nothing.
    alive_.reset();
    if (_instance == this) _instance = nullptr;
}

// The returned function touches only the queue and a weak pointer, so a bridge thread never reads
// the manager. The lock is taken inside the posted action because the manager may go away between
// the post and the drain. The action is copied into each post, as a listener can fire many times.
std::function<void()> AdManager::OnMainThread(std::function<void(AdManager&)> action) {
    std::weak_ptr<AdManager*> alive = alive_;
    platform::MainThreadQueue* queue = &mainThread_;
    return [queue, alive, action = std::move(action)] {
        queue->Post([alive, action] {
            if (std::shared_ptr<AdManager*> self = alive.lock()) action(**self);
        });
    };
}

platform::DateTime AdManager::Now() const {
    return engine().wallClock().Now();
}

void AdManager::InitAd() {
    // A second call would start another repeating load, so it is ignored.
    if (isInit || duplicate_) return;
    requestIndex = 0;
    adEnum = VideoAdEnum::RELOAD_SKILL;
    isInit = true;
    // Listeners are registered at 2 s, ahead of the first load at 10 s; later loads follow at 30
    // s, 50 s and so on.
    InvokeRepeating("LoadAd", kFirstLoadDelay, kLoadPeriod, [this] { LoadAd(); });
    if (bridge_) bridge_->Init(false, settings_.appId, settings_.appName, settings_.testUserId);
    Invoke("InitRewardedAd", kRewardedInitDelay, [this] { InitRewardedAd(); });
}

void AdManager::InitRewardedAd() {
    if (!bridge_) return;
    RewardVideoLoadListener load;
    load.onAdRequestSuccess = OnMainThread([](AdManager& m) { m.OnLoaded(); });
    load.onAdLoadSuccess = OnMainThread([](AdManager& m) { m.OnLoaded(); });
    // The failure callbacks carry arguments, which OnMainThread cannot pass on, so they repeat its
    // post-then-lock pattern by hand.
    std::weak_ptr<AdManager*> alive = alive_;
    platform::MainThreadQueue* queue = &mainThread_;
    load.onAdLoadFailed = [queue, alive](int code, std::string message) {
        queue->Post([alive, code, message = std::move(message)] {
            if (std::shared_ptr<AdManager*> self = alive.lock()) (*self)->OnLoadFailed(code, message);
        });
    };

    RewardVideoInteractionListener interaction;
    interaction.onReward = OnMainThread([](AdManager& m) { m.OnReward(); });
    interaction.onVideoSkip = OnMainThread([](AdManager& m) { m.OnVideoSkip(); });
    interaction.onAdDismissed = OnMainThread([](AdManager& m) { m.OnAdDismissed(); });
    interaction.onAdFailed = [queue, alive](std::string message) {
        queue->Post([alive, message = std::move(message)] {
            if (std::shared_ptr<AdManager*> self = alive.lock()) (*self)->OnAdFailed(message);
        });
    };
    // Heard and deliberately left alone: the showing's course is carried by the calls above.
    interaction.onAdPresent = [] {};
    interaction.onVideoStart = [] {};
    interaction.onVideoPause = [] {};
    interaction.onVideoComplete = [] {};
    interaction.onPicAdEnd = [] {};
    bridge_->InitReward(settings_.rewardID, std::move(load), std::move(interaction));
}

void AdManager::LoadAd() {
    if (rewardAdLoaded) {
        requestIndex = 0;
        return;
    }
    // Failed loads count too, since OnLoadFailed leaves requestIndex alone. With no success, the
    // 49th request goes out 10 + 48 * 20 = 970 s after InitAd, and later ticks do nothing until a
    // video is loaded or the count is reset.
    if (requestIndex >= kMaxRequestsInARow) return;
    ++requestIndex;
    if (bridge_) bridge_->LoadReward();
}

void AdManager::ShowRewardVideo(VideoAdEnum value) {
    if (!isInit) return;
    adEnum = value;
    // The earliest moment a skip pays: a request at 12:00:00 pays for a skip from 12:00:30 on, by
    // the wall clock.
    rewardTime = Now().AddSeconds(kRewardSeconds);
    // A second request before the first paid starts a new showing with the new reason.
    showing_ = true;
    paid_ = false;
    if (bridge_) bridge_->ShwoReward();
}

void AdManager::AdLoaded() {
    RewardedLoadedEvent.Raise();
    requestIndex = 0;
    platform::LogInfo("ads: a rewarded video is loaded");
}

void AdManager::ShowEnd(bool rewarded, int /*number*/, const std::string& /*nam*/) {
    if (rewarded)
        RewardVideoComplete.Raise(adEnum);
    else
        RewardVideoFailedDisplayed.Raise(adEnum);
}

void AdManager::InitInterstitialAds() {
    // Empty listeners are passed, so the manager hears nothing back about interstitials.
    if (bridge_) bridge_->InitInterstitial(settings_.interstitialID, InterstitialAdListeners{});
}

void AdManager::ShowInterstitial(float /*waitTime*/) {
    if (bridge_) bridge_->ShowInitInterstitial();
}

void AdManager::InitBannerAds() {
    if (bridge_) bridge_->InitBanner(settings_.bannerID, BannerAdListeners{});
}

void AdManager::ShowBanner() {
    if (bridge_) bridge_->ShowBanner();
}

void AdManager::OnLoaded() {
    rewardAdLoaded = true;
}

void AdManager::OnLoadFailed(int errorCode, const std::string& errorMsg) {
    // No request is made here; the next LoadAd tick makes it, within the limit on requests in a
    // row.
    rewardAdLoaded = false;
    platform::LogInfo("ads: no rewarded video could be loaded ({}: {}); trying again in {} s", errorCode,
                      errorMsg, kLoadPeriod);
}

// The SDK may report both the reward and a skip past the reward moment for one showing; the player
// earned one reward.
void AdManager::PayOnce() {
    // A reward arriving after dismissal or failure is refused by showing_, a second one in the
    // same showing by paid_.
    if (!showing_ || paid_) return;
    paid_ = true;
    RewardVideoComplete.Raise(adEnum);
}

void AdManager::OnReward() {
    rewardAdLoaded = false;
    PayOnce();
}

void AdManager::OnVideoSkip() {
    // The skip is remembered whether or not it pays, because OnAdDismissed uses it to decide on an
    // immediate reload.
    if (Now().utcTicks >= rewardTime.utcTicks) PayOnce();
    skipAd = true;
}

void AdManager::OnAdDismissed() {
    // Cleared before asking again, so a load that answers at once is not wiped out by this showing.
    rewardAdLoaded = false;
    // Read and cleared in one step, so a skip affects only the next dismissal. Without a skip, the
    // next video waits for the periodic LoadAd.
    const bool skipped = std::exchange(skipAd, false);
    showing_ = false;
    if (skipped && bridge_) bridge_->LoadReward();
}

void AdManager::OnAdFailed(const std::string& message) {
    rewardAdLoaded = false;
    showing_ = false;
    platform::LogInfo("ads: the rewarded video could not be shown ({})", message);
}

platform::Connection AdManager::SubscribeRewardFor(std::vector<VideoAdEnum> reasons,
                                                   std::function<bool()> isActive,
                                                   std::function<void(VideoAdEnum)> pay) {
    return RewardVideoComplete.AddScoped([reasons = std::move(reasons), isActive = std::move(isActive),
                                          pay = std::move(pay)](VideoAdEnum reason) {
        // An empty isActive counts as active. A reward that arrives while isActive() is false is
        // passed over for this subscriber, not kept for later.
        if (std::find(reasons.begin(), reasons.end(), reason) == reasons.end()) return;
        if (isActive && !isActive()) return;
        if (pay) pay(reason);
    });
}

}  // namespace kaltor
