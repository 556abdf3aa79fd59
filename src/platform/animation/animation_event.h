#pragma once
// A call that an animation state makes at a point of its timeline (the hero's swing makes the
// weapon fire at two of them), and the interface of the components that answer it.

#include <string>

namespace platform {

struct AnimationEvent {
    float time = 0;  // normalised point in the state, 0..1
    std::string functionName{};
    std::string stringParameter{};
    float floatParameter = 0;
    int intParameter = 0;
};

// Components of the animator's own object that inherit this (next to Component) hear every event
// of its states. A receiver may deactivate or destroy the object or call Animator::Play while it
// handles one; the animator stops raising that update's remaining events when it does.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
};

}  // namespace platform
