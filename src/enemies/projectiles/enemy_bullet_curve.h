#pragma once
// An arcing shot: a lob along a quadratic curve from where it was fired down to the ground
// `attackDistance` ahead. It hurts the hero it passes through and flies on; a tree or a wall ends
// it. Its `lifeTime` is a safety net for a flight that never lands; a landed shot cancels it, so an
// old timer can never cut short the next flight of the same pooled object.

#include "enemies/projectiles/enemy_bullet.h"

#include "platform/math.h"

namespace kaltor {

inline constexpr std::string_view kTreeTag = "Tree";
inline constexpr std::string_view kWallTag = "Wall";

class EnemyBulletCurve : public EnemyBullet {
public:
    using EnemyBullet::Fire;

    float speed = 0;
    float moveSpeed = 5;  // flight progress per second: a flight lasts 1 / moveSpeed seconds
    float lifeTime = 5;
    int damage = 0;
    float attackDistance = 6;
    platform::Vec3 startPos{0.0f};
    platform::Vec3 centerPos{0.0f};
    platform::Vec3 endPos{0.0f};
    float timer = 0;
    bool startfly = false;

    void Fire(int dam) override;
    void OnTriggerEnter(platform::Collider& other) override;

protected:
    void FixedUpdate() override;

private:
    void End();
};

// The point at `t` of the quadratic curve from `a` over control `c` to `b`.
inline platform::Vec3 QuadraticBezier(const platform::Vec3& a, const platform::Vec3& c,
                                      const platform::Vec3& b, float t) {
    float u = 1 - t;
    return a * (u * u) + c * (2 * t * u) + b * (t * t);
}

}  // namespace kaltor
