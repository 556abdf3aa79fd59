#pragma once
// The healing zone at home: it grows in when it appears and, while the hero stands in it, gives
// him 30 % of his maximum life every second of game time.

#include "platform/scene/component.h"

namespace kaltor {

inline constexpr float kHealZoneScale = 15;
inline constexpr float kHealZoneGrowSeconds = 1;
inline constexpr float kHealShare = 0.3f;  // of the maximum life, per beat
inline constexpr float kHealBeatSeconds = 1;

class HomeReHp : public platform::Component {
public:
    bool relife = false;  // the hero is inside

    bool healing() const { return healing_; }
    // One beat: the share of the hero's maximum, cut to whole points.
    static int HealAmount();

    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    platform::Routine Heal();
    bool healing_ = false;
};

}  // namespace kaltor
