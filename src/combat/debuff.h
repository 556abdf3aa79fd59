#pragma once
// A monster's status effect. Each monster carries two effect objects, one for ice (slower movement
// and animations for a while) and one for poison (damage at a fixed rate for a while); an effect
// object is active only while its effect runs. A new ice during ice only extends it: the slow is
// set once, when the ice begins, and lifted when it ends. A new poison during poison replaces its
// damage, rate and time left.

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

#include <cstdint>

namespace platform {
class GameObject;
class ParticleSystem;
}  // namespace platform

namespace kaltor {

class DebuffTarget;
class ITakeDamage;

enum class DebuffType : std::int32_t {
    none = 0,
    Ice = 1,
    Poison = 2,
};

inline constexpr float kIcedAnimatorSpeed = 0.3f;

class Debuff : public platform::Component {
public:
    DebuffType type = DebuffType::none;
    float iceTimer = 0;                                // seconds of slow left
    float iceMinus = 0;                                // share of the speed removed, 0..1
    float poisonHurt = 0;                              // damage a tick
    float poisonRate = 0;                              // seconds between ticks
    float poisonTimer = 0;                             // seconds of poison left
    platform::Ref<platform::ParticleSystem> poisonFX;  // played on each tick
    platform::ObjectRef target;                        // the monster's object
    bool iceing = false;                               // the ice routine runs
    bool poisoning = false;                            // the poison routine runs

    // `target` is the monster's object; it must carry a DebuffTarget (ice) or an ITakeDamage (poison).
    void InitIce(platform::GameObject& target, float minus, float timer);
    void InitPoison(platform::GameObject& target, float hurt, float rate, float timer);
    // Ends both effects at once, for a monster taken again from the pool.
    void ReSetStatus();

protected:
    // The routines die with the object; what they set on the monster must not outlive them.
    void OnDisable() override;

private:
    platform::Routine IceRoutine();
    platform::Routine PoisonRoutine();
    DebuffTarget* Target() const;
    ITakeDamage* Damage() const;
    bool TargetActive() const;
    // Lifts the slow (the speed only while the monster is in play) and clears the ice flag.
    void EndIce();
    // The effect object hides once neither effect runs.
    void HideWhenIdle();

    float iceMaxSpeed_ = 0;  // the monster's base speed when the ice began
};

}  // namespace kaltor
