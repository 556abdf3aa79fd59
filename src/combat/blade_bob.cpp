/*
 * Bobs a model above its resting place while it flies, and shows or hides the blade object with
 * the flight. Awake records the resting place.
 */
#include "combat/blade_bob.h"

#include "combat/blade_steering.h"

#include "platform/animation/animator.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"

namespace kaltor {

void MoveUpDown::Awake() {
    start_ = transform().localPosition();
}

void MoveUpDown::Update() {
    if (!flying) return;
    // Set from start_ each frame, not added to the last position, so the bob cannot drift.
    transform().SetLocalPosition(start_ + platform::Vec3(0, 0.3f, 0) +
                                 platform::Vec3(0, minus * PingPong(time().time(), add), 0));
}

void MoveUpDown::MoveByKaltor(bool fly, bool show) {
    platform::GameObject* b = blade.get();
    if (fly) {
        flying = true;
        // Repeated calls during a flight do not trigger the jump again.
        if (b && !b->activeSelf()) {
            if (platform::Animator* a = modelAnimator.get()) a->SetTrigger("Jump");
            b->SetActive(true);
            if (platform::GameObject* t = trail.get(); t && show) t->SetActive(true);
        }
        return;
    }
    flying = false;
    transform().SetLocalPosition(start_);
    if (b) b->SetActive(false);
}

}  // namespace kaltor
