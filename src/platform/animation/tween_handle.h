#pragma once
// A small value naming one tween of a TweenSystem. It sets the tween's options fluently
// (`tweens.ScaleTo(t, big, 0.3f).SetEase(Ease::OutBack).OnComplete(...)`) and reads as inactive once
// the tween has finished or was killed, after which its setters do nothing. A default handle names
// no tween. A handle must not outlive the engine whose system made it.

#include "platform/animation/ease.h"

#include <cstdint>
#include <functional>

namespace platform {

class TweenSystem;

class TweenHandle {
public:
    TweenHandle() = default;

    TweenHandle SetEase(Ease ease) const;
    // Seconds to wait before the tween starts; only before it has started.
    TweenHandle SetDelay(float seconds) const;
    // True: unscaled time, so the tween keeps running while the time scale is 0 (a pause screen).
    TweenHandle SetUpdate(bool unscaledTime) const;
    // Called once, when the tween reaches its target (or is killed with complete = true). Replaces an
    // earlier callback.
    TweenHandle OnComplete(std::function<void()> onComplete) const;
    // Stops the tween where it is; with `complete`, puts the value at the target and calls OnComplete.
    void Kill(bool complete = false) const;
    bool IsActive() const;

    uint64_t id() const { return id_; }
    explicit operator bool() const { return IsActive(); }

private:
    friend class TweenSystem;
    TweenHandle(TweenSystem* system, uint64_t id) : system_(system), id_(id) {}
    TweenSystem* system_ = nullptr;
    uint64_t id_ = 0;
};

}  // namespace platform
