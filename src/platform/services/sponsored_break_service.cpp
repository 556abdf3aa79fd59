#include "platform/services/sponsored_break_service.h"

#include "platform/log.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

namespace {

// Frame times summed in float land a hair short of whole seconds; this keeps 180 frames of 1/60 s
// counting as the full three seconds.
constexpr double kCountdownTolerance = 1e-4;

void PostIfSet(MainThreadQueue& queue, std::function<void()> fn) {
    if (fn) queue.Post(std::move(fn));
}

}  // namespace

SponsoredBreakService::SponsoredBreakService(MainThreadQueue& queue, AdMode mode, float breakSeconds,
                                             bool holdAfterReward)
    : queue_(queue),
      mode_(mode),
      breakSeconds_(breakSeconds > 0 ? breakSeconds : kSponsoredBreakSeconds),
      holdAfterReward_(holdAfterReward) {}

void SponsoredBreakService::Load() {
    if (mode_ == AdMode::None) return;
    loaded_ = true;
}

bool SponsoredBreakService::IsReady() const {
    return loaded_ && !running_;
}

void SponsoredBreakService::Fail(RewardedVideoCallbacks& callbacks, std::string reason) {
    LogInfo("sponsored break: not shown ({})", reason);
    if (callbacks.onFailed) {
        // The task owns the callback and the reason, so it does not depend on this service still
        // existing when it runs.
        queue_.Post([cb = std::move(callbacks.onFailed), reason = std::move(reason)]() mutable {
            cb(std::move(reason));
        });
    }
}

void SponsoredBreakService::Show(std::string placement, RewardedVideoCallbacks callbacks) {
    if (mode_ == AdMode::None) return Fail(callbacks, "no video available");
    // Checked before loaded_, which Show has already cleared for the running break, so the caller
    // hears the real reason. A refusal here also keeps a video loaded during the break.
    if (running_) return Fail(callbacks, "a sponsored break is already running");
    if (!loaded_) return Fail(callbacks, "no video loaded; call Load() and wait for IsReady()");
    loaded_ = false;
    switch (mode_) {
        case AdMode::Fail:
            return Fail(callbacks, "the video failed to play (--ads=fail)");
        case AdMode::Instant:
            PostIfSet(queue_, std::move(callbacks.onShown));
            PostIfSet(queue_, std::move(callbacks.onReward));
            PostIfSet(queue_, std::move(callbacks.onClosed));
            return;
        case AdMode::Ok:
            PostIfSet(queue_, std::move(callbacks.onShown));
            running_ = RunningBreak{std::move(placement), std::move(callbacks), breakSeconds_};
            return;
        case AdMode::None:
            return;
    }
}

void SponsoredBreakService::Update(float unscaledDt) {
    if (!running_ || running_->rewarded || !(unscaledDt > 0) || !std::isfinite(unscaledDt)) return;
    running_->remaining -= unscaledDt;
    if (running_->remaining > kCountdownTolerance) return;
    if (holdAfterReward_) {
        running_->remaining = 0;
        running_->rewarded = true;
        PostIfSet(queue_, std::move(running_->callbacks.onReward));
        return;
    }
    RewardedVideoCallbacks callbacks = std::move(running_->callbacks);
    running_.reset();
    PostIfSet(queue_, std::move(callbacks.onReward));
    PostIfSet(queue_, std::move(callbacks.onClosed));
}

float SponsoredBreakService::BreakSecondsRemaining() const {
    return running_ ? static_cast<float>(std::max(running_->remaining, 0.0)) : 0.0f;
}

int SponsoredBreakService::BreakSecondsShown() const {
    if (!running_) return 0;
    if (running_->rewarded) return 0;
    return std::max(1, static_cast<int>(std::ceil(running_->remaining - kCountdownTolerance)));
}

// The view points into the running break's own string, so it must not be kept after the break
// ends.
std::string_view SponsoredBreakService::BreakPlacement() const {
    return running_ ? std::string_view(running_->placement) : std::string_view();
}

void SponsoredBreakService::CancelBreak() {
    if (!running_) return;
    RewardedVideoCallbacks callbacks = std::move(running_->callbacks);
    running_.reset();
    PostIfSet(queue_, std::move(callbacks.onClosed));
}

}  // namespace platform
