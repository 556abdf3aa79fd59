/*
 * Gives each registered animator one step per pass, in order of creation, with the scaled or
 * unscaled frame time it asks for. Events raised by a step can enable or disable animators, so the
 * list must not shift under the loop: a leaver's slot turns null and a newcomer waits in a second
 * list. Both are settled once the loop has ended.
 */
#include "platform/animation/animation_system.h"

#include "platform/animation/animator.h"

#include <algorithm>

namespace platform {

void AnimationSystem::Animate(Engine& engine) {
    const Time& time = engine.time();
    advancing_ = true;
    // Animators enabled by an event of this pass join in `joining_`, so indices here stay put.
    for (size_t i = 0; i < animators_.size(); ++i) {
        Animator* a = animators_[i];
        if (!a) continue;
        a->Advance(a->updateMode() == AnimatorUpdateMode::UnscaledTime ? time.unscaledDeltaTime()
                                                                       : time.deltaTime());
    }
    advancing_ = false;
    if (hasHoles_) {
        std::erase(animators_, nullptr);
        hasHoles_ = false;
    }
    // The nulls must be gone by now, because Insert's search reads `sequence_` through the
    // entries.
    for (Animator* a : joining_) Insert(*a);
    joining_.clear();
}

size_t AnimationSystem::animatorCount() const {
    return joining_.size() + static_cast<size_t>(std::count_if(animators_.begin(), animators_.end(),
                                                               [](Animator* a) { return a; }));
}

void AnimationSystem::Register(Animator& animator) {
    if (advancing_)
        joining_.push_back(&animator);
    else
        Insert(animator);
}

void AnimationSystem::Insert(Animator& animator) {
    auto at =
        std::lower_bound(animators_.begin(), animators_.end(), &animator,
                         [](const Animator* a, const Animator* b) { return a->sequence_ < b->sequence_; });
    animators_.insert(at, &animator);
}

void AnimationSystem::Unregister(Animator& animator) {
    // One enabled and disabled within the same pass is still only waiting here.
    if (std::erase(joining_, &animator) > 0) return;
    auto it = std::find(animators_.begin(), animators_.end(), &animator);
    if (it == animators_.end()) return;
    if (advancing_) {
        *it = nullptr;
        hasHoles_ = true;
    } else {
        animators_.erase(it);
    }
}

}  // namespace platform
