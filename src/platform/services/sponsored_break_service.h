#pragma once
// The rewarded video on the desktop: no video, a "sponsored break" countdown the game's UI draws as
// an overlay, and then the reward. `--ads` picks how it behaves.

#include "platform/services/main_thread_queue.h"
#include "platform/services/rewarded_video_service.h"
#include "platform/services/service_modes.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform {

inline constexpr float kSponsoredBreakSeconds = 3.0f;

class SponsoredBreakService final : public RewardedVideoService {
public:
    // `queue` must outlive the service.
    // With `holdAfterReward` a break that has paid stays up until CancelBreak closes it, so the player
    // sees the reward before going back to play.
    SponsoredBreakService(MainThreadQueue& queue, AdMode mode, float breakSeconds = kSponsoredBreakSeconds,
                          bool holdAfterReward = false);

    void Load() override;
    bool IsReady() const override;
    void Show(std::string placement, RewardedVideoCallbacks callbacks) override;
    void Update(float unscaledDt) override;

    // For the overlay ("Sponsored break — 3").
    bool IsBreakRunning() const { return running_.has_value(); }
    float BreakSecondsRemaining() const;
    // Whole seconds left, rounded up, as the overlay shows them; 0 when no break runs or it has paid.
    int BreakSecondsShown() const;
    std::string_view BreakPlacement() const;
    // The countdown has run out and the reward was given; only a held break is still running then.
    bool BreakRewarded() const { return running_ && running_->rewarded; }
    // The player closed the break: without the reward before the countdown ran out, after the reward
    // once it has.
    void CancelBreak();

private:
    struct RunningBreak {
        std::string placement;
        RewardedVideoCallbacks callbacks;
        double remaining = 0;
        bool rewarded = false;
    };

    void Fail(RewardedVideoCallbacks& callbacks, std::string reason);

    MainThreadQueue& queue_;
    AdMode mode_;
    float breakSeconds_;
    bool holdAfterReward_;
    bool loaded_ = false;
    std::optional<RunningBreak> running_;
};

}  // namespace platform
