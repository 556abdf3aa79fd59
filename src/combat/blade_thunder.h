#pragma once
// A blade that circles the hero on a ring of its own and strikes every monster it touches for twice
// the hero's attack, resting 0.3 seconds after each strike. No weapon makes it; content does.

#include "platform/scene/component.h"

#include <string>

namespace kaltor {

class ThunderKaltor : public platform::Component {
public:
    static constexpr float kTurnSpeed = 2;  // radians per second
    static constexpr float kFollow = 3;     // ease per second towards its place on the ring
    static constexpr float kRest = 0.3f;    // seconds between strikes
    static constexpr float kEffectSeconds = 3;

    std::string fx;  // strike effect template
    float phase = 0;
    float radius = 0;
    int index = 0;
    bool armed = false;

    // Place `index` of `max` on a ring of radius `range`, armed.
    void Init(int index, int max, float range);
    // The ring changed: `size` places of radius `range`.
    void UpdateSize(int size, float range);

    void OnTriggerEnter(platform::Collider& other) override;

protected:
    void LateUpdate() override;
};

}  // namespace kaltor
