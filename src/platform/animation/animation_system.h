#pragma once
// Advances every enabled Animator once per frame, in the Animate phase (after Update, routines and
// delayed calls, before LateUpdate), in the order the animators were created. Add it with
// `engine.AddSystem<AnimationSystem>()`; animators register themselves when they are enabled.

#include "platform/engine.h"

#include <cstddef>
#include <vector>

namespace platform {

class Animator;

class AnimationSystem : public EngineSystem {
public:
    AnimationSystem() = default;
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    void Animate(Engine& engine) override;

    // Enabled animators, those enabled during this frame's pass included.
    size_t animatorCount() const;

private:
    friend class Animator;
    void Register(Animator& animator);
    void Unregister(Animator& animator);
    void Insert(Animator& animator);

    std::vector<Animator*> animators_;  // by creation order; null where one left during a pass
    std::vector<Animator*> joining_;    // enabled during a pass: they start next frame
    bool advancing_ = false;
    bool hasHoles_ = false;
};

}  // namespace platform
