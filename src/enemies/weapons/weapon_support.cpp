/*
 * Gives weapons one way to obtain a projectile: take an object from the pool, check that it can
 * fly and record who shot it. Callers must handle null, which covers a missing pool, an empty
 * path, a failed creation and a template without the right component.
 */
#include "enemies/weapons/weapon_support.h"

#include "core/game_object_pool.h"
#include "enemies/enemy.h"
#include "enemies/projectiles/enemy_bullet.h"

#include "platform/log.h"

#include <fmt/format.h>

namespace kaltor {

EnemyBullet* TakeProjectile(std::string_view path, const platform::Vec3& pos, const platform::Quat& rot,
                            platform::GameObject* shooter) {
    GameObjectPool* pool = GameObjectPool::Instance();
    if (!pool) {
        platform::LogOnce(platform::LogLevel::Warning, "enemy:projectile:no-pool",
                          "Monster weapons take their projectiles from the object pool and the scene has "
                          "none, so monsters do not shoot; add a GameObjectPool to the scene");
        return nullptr;
    }
    if (path.empty()) return nullptr;
    // Pooled under the template name, the same key the weapons pass to Clear when they are
    // destroyed.
    platform::GameObject* made = pool->CreateObject(TemplateNameOf(path), path, pos, rot);
    if (!made) return nullptr;
    auto* bullet = made->GetComponent<EnemyBullet>();
    if (!bullet) {
        platform::LogOnce(platform::LogLevel::Warning, fmt::format("enemy:projectile:{}", path),
                          fmt::format("The projectile template \"{}\" has no EnemyBullet component, so it "
                                      "never flies; give its root a projectile component",
                                      path));
        pool->CollectObject(*made, 0);
        return nullptr;
    }
    // Written on every take, even when empty, so a reused projectile doesn't keep its previous
    // shooter.
    bullet->shooter = shooter ? shooter->ref() : platform::ObjectRef{};
    return bullet;
}

}  // namespace kaltor
