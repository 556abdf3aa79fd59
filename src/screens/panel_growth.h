#pragma once
// How a screen comes and goes: it grows from nothing to full size as it opens and shrinks back to
// nothing as it closes, in real time (a paused game does not hold it). A shrink still under way
// belongs to the visit that ended: opening again cancels it, so its pending close never shuts the
// new visit.

#include <functional>

#include "platform/animation/tween_handle.h"

namespace platform {
class Component;
}

namespace kaltor {

class PanelGrowth {
public:
    static constexpr float kSeconds = 0.3f;

    // Before the panel's base enter: forgets the shrink of the last visit.
    void CancelShrink();
    // Grows the panel in (at once when the engine has no tweens).
    void GrowIn(platform::Component& panel);
    // Shrinks the panel away, then runs `closed`; at once without tweens or when it is not shown.
    void ShrinkAway(platform::Component& panel, std::function<void()> closed);

private:
    platform::TweenHandle tween_;
};

}  // namespace kaltor
