#pragma once
// What every monster weapon looks up: the hero, the monster that holds it, and the pool its
// projectiles come from.

#include "core/hero_target.h"

#include "platform/math.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"

#include <string_view>

namespace kaltor {

class EnemyBullet;

// The active object tagged "Player", or none.
inline platform::GameObject* FindHeroObject(const platform::Scene& scene) {
    platform::GameObject* hero = scene.FindWithTag(kPlayerTag);
    return hero && hero->activeInHierarchy() ? hero : nullptr;
}

// The object a weapon moves and aims from: its parent, the monster (itself when it has none).
inline platform::Transform& WeaponBody(platform::Transform& weapon) {
    return weapon.parent() ? *weapon.parent() : weapon;
}

// A projectile of the template at `path` from the pool, placed and with `shooter` as its monster;
// null (reported once) when there is no pool or the template is missing.
EnemyBullet* TakeProjectile(std::string_view path, const platform::Vec3& pos, const platform::Quat& rot,
                            platform::GameObject* shooter);

}  // namespace kaltor
