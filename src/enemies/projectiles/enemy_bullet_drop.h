#pragma once
// A falling strike: marks the ground where it was placed, drops from above after the wind-up and
// hurts the hero if he is still within `HitRange` when it lands. The marker and the falling body
// are children named "Ring" and "Bullet" (either may be missing).

#include "enemies/projectiles/enemy_bullet.h"

#include "platform/math.h"

namespace kaltor {

inline constexpr float kStrikeDropHeight = 6;
inline constexpr float kStrikeLingerSeconds = 2;

class EnemyBulletDrop : public EnemyBullet {
public:
    using EnemyBullet::Fire;

    float damage = 0;
    platform::Vec3 target{0.0f};
    float speed = 2;  // fall progress per second
    float HitRange = 1.5f;

    void Fire(int dam, float waitTime) override;
    void Stop() override;

private:
    platform::Routine Strike(float waitTime);
    platform::GameObject* Child(std::string_view name) const;
};

}  // namespace kaltor
