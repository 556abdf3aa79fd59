#pragma once
// The damage contract of everything the hero can hit: monsters, bosses, the story monsters and the
// training dummy. Blades, skills and pets find it on a collider tagged "Enemy" and know nothing else
// about their target. The order of the operations is fixed; implementers keep it.

#include "data/enemy_types.h"

#include "platform/math.h"

namespace kaltor {

class ITakeDamage {
public:
    virtual ~ITakeDamage() = default;

    // The hero's damage bonuses are chosen by these three.
    virtual EnemyType GetEnemyType() const = 0;
    virtual EnemyAttackType GetAttackType() const = 0;
    virtual EnemyMoveType GetMoveType() const = 0;
    // A slow of strength `minus` (share of the speed removed, 0..1) for `timer` seconds.
    virtual void MinusSpeed(float minus, float timer) = 0;
    // `hurt` damage every `rate` seconds for `timer` seconds.
    virtual void PoisonMinus(float hurt, float rate, float timer) = 0;
    // One hit; `crit` doubles it.
    virtual void TakeDamage(int hit, bool crit) = 0;
    virtual void SecKill() = 0;
    // Knocks the target back, away from the hero standing at `pos`.
    virtual void HitBack(const platform::Vec3& pos) = 0;

protected:
    ITakeDamage() = default;
    ITakeDamage(const ITakeDamage&) = default;
    ITakeDamage& operator=(const ITakeDamage&) = default;
};

}  // namespace kaltor
