#pragma once
// A close-range weapon: after the wind-up the monster leaps onto the spot where the hero stood,
// charges through it, or strikes a narrow cone in front of it. The leap and the charge hurt only by
// the monster's body touching the hero.

#include "enemies/enemy_attack.h"

#include "platform/math.h"
#include "platform/scene/routine.h"
#include "platform/templates/template_values.h"

#include <vector>

namespace kaltor {

inline constexpr float kStrikeConeDegrees = 15;
inline constexpr float kChargeAimSeconds = 0.5f;
inline constexpr float kChargeOvershoot = 2;

class EnemyNearAttack : public EnemyAttack {
public:
    enum class AttackPattern : int { jump = 0, shock = 1, def = 2 };

    AttackPattern attackType = AttackPattern::jump;
    // Jump height factor over the leap, sampled evenly over 0..1 and read with linear blending.
    std::vector<float> curve{0.0f, 0.75f, 1.0f, 0.75f, 0.0f};
    float waitTimer = 0;
    platform::Vec3 targetPos{0.0f};
    float addHeight = 5;
    int attack = 0;
    float attack_Distance = 4;

    void Fire(int dam, float waitTime) override;

    // The curve's value at `t` (clamped to 0..1); 0 for an empty curve.
    float CurveAt(float t) const;

private:
    platform::Routine AttackRoutine();
    platform::Routine Jump();
    platform::Routine Shock();
    void Strike();
};

}  // namespace kaltor

namespace platform {
template <>
struct TemplateEnumNames<kaltor::EnemyNearAttack::AttackPattern> {
    static constexpr std::pair<std::string_view, kaltor::EnemyNearAttack::AttackPattern> kNames[] = {
        {"jump", kaltor::EnemyNearAttack::AttackPattern::jump},
        {"shock", kaltor::EnemyNearAttack::AttackPattern::shock},
        {"def", kaltor::EnemyNearAttack::AttackPattern::def}};
};
}  // namespace platform
