#pragma once
// A blade model that bobs up and down while it flies: `minus` × a ping-pong of `add` over 0.3 above
// where it started. MoveByKaltor starts and stops the flight and shows or hides the blade.

#include "platform/math.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace platform {
class Animator;
}

namespace kaltor {

class MoveUpDown : public platform::Component {
public:
    float minus = 1;                                  // bob height factor (a template value)
    float add = 1;                                    // ping-pong length (a template value)
    platform::ObjectRef blade;                        // the blade object shown while flying
    platform::ObjectRef trail;                        // its trail object
    platform::Ref<platform::Animator> modelAnimator;  // gets "Jump" when the blade appears
    bool flying = false;

    void MoveByKaltor(bool fly, bool show);
    platform::Vec3 startPosition() const { return start_; }

protected:
    void Awake() override;
    void Update() override;

private:
    platform::Vec3 start_{0.0f};
};

}  // namespace kaltor
