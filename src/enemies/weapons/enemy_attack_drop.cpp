/*
 * Places one falling strike where the hero stands at the moment of firing and spreads the others
 * around that point. Fire picks the centre and works out the ring, and StrikeAt obtains and
 * launches each projectile. The positions do not follow the hero afterwards.
 */
#include "enemies/weapons/enemy_attack_drop.h"

#include "core/game_object_pool.h"
#include "enemies/enemy.h"
#include "enemies/projectiles/enemy_bullet.h"
#include "enemies/weapons/enemy_shoot_attack.h"
#include "enemies/weapons/weapon_support.h"

namespace kaltor {

void EnemyAttackDrop::Init(const std::string& path, float, float) {
    // A path below the minimum length leaves the current template in place.
    if (path.size() >= kShortestProjectilePath) strikeTemplate = path;
}

void EnemyAttackDrop::Fire(int dam, float waitTime) {
    platform::GameObject* hero = FindHeroObject(scene());
    target = hero ? hero->transform().position()
                  : transform().position() + transform().forward() * kStrikeFallbackReach;
    attack = dam;
    StrikeAt(target, waitTime);
    for (int i = 1; i < bulletSize; ++i) {
        // bulletSize includes the centre strike, so the circle is divided by one less: size 5
        // gives 90, 180, 270 and 360 degrees when minusAngle is 0. Size 1 skips the loop and never
        // reaches the division by zero.
        float angle = 360.0f / static_cast<float>(bulletSize - 1) * static_cast<float>(i) - minusAngle;
        platform::Vec3 direction = platform::YawRotation(angle) * platform::Vec3(0, 0, 1);
        StrikeAt(target + direction * bulletDistance, waitTime);
    }
}

void EnemyAttackDrop::StrikeAt(const platform::Vec3& at, float waitTime) {
    EnemyBullet* strike = TakeProjectile(strikeTemplate, at, platform::kIdentityRotation,
                                         &WeaponBody(transform()).gameObject());
    if (strike) strike->Fire(attack, waitTime);
}

void EnemyAttackDrop::Stop() {
    StopAllRoutines();
}

void EnemyAttackDrop::OnDestroy() {
    if (strikeTemplate.empty()) return;
    if (GameObjectPool* pool = GameObjectPool::Instance()) pool->Clear(TemplateNameOf(strikeTemplate));
}

}  // namespace kaltor
