#pragma once
// The boss and elite monster. Its attack cycle is charged: the weapon is started 0.8 seconds before
// the attack animation with a wind-up 0.8 seconds longer, so the blow lands when the record says
// after the animation starts, and a new cycle waits until the animation (1.65 s) is over. A struck
// boss keeps its state, and its death plays its own sound.

#include "enemies/enemy.h"

namespace kaltor {

inline constexpr float kBossChargeSeconds = 0.8f;
inline constexpr float kBossAttackSeconds = 1.65f;

class EnemyBoss : public Enemy {
public:
    bool attacking = false;  // an attack animation is running

    void OnReset() override;
    void AttackFunc() override;
    void AttackPoint() override {}
    void TakeDamage(int hit, bool crit) override;
    void Die() override;

    // The end of an attack animation: a new cycle may begin.
    void back();
};

}  // namespace kaltor
