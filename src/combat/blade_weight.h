#pragma once
// The big blade of the heavy weapon: it flies straight ahead 0.6 units a frame for 1.2 seconds and
// pierces monsters, up to Equi_Impale + 2 of them (at least 2), then goes back to the pool.

#include "combat/blade.h"

#include <string>

namespace kaltor {

class KaltorWeight : public Kaltor {
public:
    static constexpr float kSpeed = 0.6f;  // units per frame
    static constexpr float kLife = 1.2f;   // scaled seconds
    static constexpr float kGrownScale = 0.5f;
    static constexpr float kGrowSeconds = 0.3f;

    int Puncture = 0;                              // pierces left; the hit that takes it below 0 is the last
    std::string fx_hit;                            // hit effect template
    platform::Ref<platform::TrailRenderer> trail;  // the trail of `line` when unset

    void Init(float attack, const platform::Vec3& position, const platform::Quat& rotation) override;
    void Fire();

protected:
    void Awake() override;
    void Update() override;
    void OnHitMonster(ITakeDamage& td, platform::GameObject& monster) override;

private:
    platform::Routine RemoveLater();
};

}  // namespace kaltor
