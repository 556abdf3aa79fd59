#pragma once
// A straight shot: flies along its facing until it strikes the hero or something solid, and gives
// up after 5 seconds. Trigger volumes (the monster's own range, doors, heal zones) are not in its
// way: ending on them made shots vanish at the muzzle or in the middle of open ground.

#include "enemies/projectiles/enemy_bullet.h"

namespace kaltor {

inline constexpr float kLineShotLifetime = 5;

class EnemyBulletLine : public EnemyBullet {
public:
    using EnemyBullet::Fire;

    float speed = 0;
    float moveSpeed = 5;
    float lifeTime = 5;  // not read: the lifetime is fixed
    int damage = 0;

    void Fire(int dam) override;
    void OnTriggerEnter(platform::Collider& other) override;

protected:
    void FixedUpdate() override;
};

}  // namespace kaltor
