/*
 * Adds little state to the base class, just speed and damage: Fire starts the flight and its
 * timer, FixedUpdate moves the shot while it is live, and the trigger handler decides which
 * contacts end it.
 */
#include "enemies/projectiles/enemy_bullet_line.h"

#include "core/game_manager.h"

#include "core/hero_target.h"

#include "platform//physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"

namespace kaltor {

void EnemyBulletLine::Fire(int dam) {
    gameObject().SetActive(true);
    damage = dam;
    speed = moveSpeed;
    BeginFlight();
    AfterFlight("lifetime", kLineShotLifetime, [this] { ReturnToPool(); });
}

void EnemyBulletLine::FixedUpdate() {
    if (!Live()) return;
    transform().Translate(transform().forward() * (speed * GameManager::PlayingDelta(time().deltaTime())));
}

void EnemyBulletLine::OnTriggerEnter(platform::Collider& other) {
    if (!Live()) return;
    platform::GameObject& struck = other.attachedObject();
    bool hero = struck.CompareTag(kPlayerTag);
    // The hero is exempt from both filters, so a collider of his that acts as a trigger still
    // counts as a hit.
    if (!hero) {
        if (other.actsAsTrigger()) return;
        if (platform::GameObject* own = shooter.get(); own && struck.transform().IsChildOf(own->transform()))
            return;
    }
    if (hero)
        if (auto* target = struck.GetComponent<HeroTarget>()) target->BulletDamage(damage);
    SpawnHit(transform().position());
    ReturnToPool();
}

}  // namespace kaltor
