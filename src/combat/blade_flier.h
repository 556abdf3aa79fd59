#pragma once
// The orbiting blades of the light weapon. Each rests on its own slot of a ring around the hero;
// a volley sends every resting blade at a monster near the front of the hero's target list, and
// after its hit (or when its target is gone) it flies back and settles onto its slot again. Once a
// blade has hit something it relaunches by itself whenever it rests and the hero has a target.

#include "combat/blade.h"

#include <string>

namespace kaltor {

class WeaponLight;

enum class KaltorStatus : int {
    idle = 0,       // resting on its orbit slot around the hero
    attack = 1,     // launched at a monster
    back = 2,       // flying back to the hero
    back2Idle = 3,  // settling onto its orbit slot
    none = 4,       // not used
};

class KaltorFlier : public Kaltor {
public:
    static constexpr float kFireDelay = 0.025f;
    static constexpr float kStraightSeconds = 0.05f;  // out of the ring before it steers
    static constexpr float kFlightSpeed = 9;          // units per second, out and back
    static constexpr float kStrikeReach = 1.5f;
    static constexpr float kHomeReach = 1;
    static constexpr float kSlotReach = 0.5f;
    static constexpr float kSettleStep = 0.5f;  // units per frame onto the slot

    KaltorStatus status = KaltorStatus::idle;
    KaltorStatus lastStatus = KaltorStatus::idle;
    platform::ObjectRef model;  // the visible blade
    platform::ObjectRef target;
    platform::Ref<WeaponLight> weapon;
    std::string fx_hit;     // hit effect template
    std::string clip_idle;  // clip played on coming to rest
    float mtimer = 0;
    int id = 0;
    float progress = 0;
    float rotatrSpeed = 2;  // radians per second around the hero
    float radius = 2;
    float defProg = 0;
    float fllowSpeed = 2;
    platform::Vec3 rotaPos{0.0f};  // the current orbit slot

    // Its slot: number `id` of `max` evenly spaced around the hero.
    void InitBase(WeaponLight* weapon, int id, int max);
    // Moves the blade to slot `id` of `max` without touching its flight (the ring grew or shrank).
    void SetSlot(int id, int max);
    // Launches the blade at a monster; the arguments are not used. Ignored while it is out on an
    // attack or flying back.
    void Init(float attack, const platform::Vec3& position, const platform::Quat& rotation) override;
    void Fire();

protected:
    void Update() override;
    void LateUpdate() override;
    void OnHitMonster(ITakeDamage& td, platform::GameObject& monster) override;

private:
    platform::Vec3 SlotPosition(const platform::Vec3& hero) const;
    void PlayIdleClip();
};

}  // namespace kaltor
