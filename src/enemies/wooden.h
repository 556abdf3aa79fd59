#pragma once
// The training dummy: it shows every hit it takes and never dies, and pushes back a hero who walks
// into it. Its class (for the hero's damage bonuses) is set on its template.

#include "core/i_take_damage.h"

#include "platform/scene/component.h"

namespace platform {
class Collider;
}

namespace kaltor {

inline constexpr int kWoodenTouchDamage = 200;

class Wooden : public platform::Component, public ITakeDamage {
public:
    int type = 0;
    int attackType = 0;
    int moveType = 0;

    EnemyType GetEnemyType() const override { return static_cast<EnemyType>(type); }
    EnemyAttackType GetAttackType() const override { return static_cast<EnemyAttackType>(attackType); }
    EnemyMoveType GetMoveType() const override { return static_cast<EnemyMoveType>(moveType); }
    void MinusSpeed(float, float) override {}
    void PoisonMinus(float, float, float) override {}
    void TakeDamage(int hit, bool crit) override;
    void SecKill() override;
    void HitBack(const platform::Vec3&) override {}

    void OnTriggerEnter(platform::Collider& other) override;
};

}  // namespace kaltor
