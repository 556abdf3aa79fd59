#pragma once
// Straight blades: the side and back shots of the light weapon. KaltorLine flies straight at once;
// KaltorLight waits a quarter second beside the hero, then homes on a monster near the front of the
// hero's target list (the shots of a homing weapon). Both advance 1 unit a frame, live 2 seconds at
// most and end at their first hit.

#include "combat/blade.h"

namespace kaltor {

class KaltorLine : public Kaltor {
public:
    static constexpr float kLife = 2;
    static constexpr float kGrownScale = 0.5f;
    static constexpr float kGrowSeconds = 0.3f;

    void Init(float attack, const platform::Vec3& position, const platform::Quat& rotation) override;
    void Fire();

protected:
    void Update() override;
    void OnHitMonster(ITakeDamage& td, platform::GameObject& monster) override;
};

class KaltorLight : public Kaltor {
public:
    static constexpr float kFireDelay = 0.25f;
    static constexpr float kStraightSeconds = 0.1f;  // before it starts to home
    static constexpr float kHomingSpeed = 10;        // units per second
    static constexpr float kNear = 1.5f;             // close enough: it stops homing
    static constexpr float kLife = 2;
    static constexpr float kGrownScale = 0.35f;
    static constexpr float kGrowSeconds = 0.2f;
    static constexpr int kTargetChoice = 5;

    float mtimer = 0;
    platform::ObjectRef target;

    void Init(float attack, const platform::Vec3& position, const platform::Quat& rotation) override;
    void Fire();

protected:
    void Update() override;
    void OnHitMonster(ITakeDamage& td, platform::GameObject& monster) override;
};

}  // namespace kaltor
