#pragma once
// A video the player chooses to watch for a reward. On a phone this is the ad SDK; every callback
// reaches the game on the main thread.

#include <functional>
#include <string>

namespace platform {

struct RewardedVideoCallbacks {
    std::function<void()> onShown;
    // The player watched long enough to earn the reward; comes before onClosed.
    std::function<void()> onReward;
    std::function<void()> onClosed;
    // Nothing was shown; neither onReward nor onClosed follows.
    std::function<void(std::string reason)> onFailed;
};

class RewardedVideoService {
public:
    virtual ~RewardedVideoService() = default;

    // Fetches the next video. Each video plays once: load again after it closed or failed.
    virtual void Load() = 0;
    virtual bool IsReady() const = 0;
    virtual void Show(std::string placement, RewardedVideoCallbacks callbacks) = 0;
    // Advances anything the service runs on game time; the frame calls it with unscaled seconds so a
    // paused game still counts down.
    virtual void Update(float unscaledDt) { (void)unscaledDt; }
};

}  // namespace platform
