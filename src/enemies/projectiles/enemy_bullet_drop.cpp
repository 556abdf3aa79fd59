/*
 * Runs the whole strike as one coroutine: Fire stores the landing point and starts it, and Strike
 * shows the marker, waits, lowers the body, tests the hero's distance once and returns the object
 * after a pause. The landing point is fixed at launch, so a hero who moves away in time is not
 * hit.
 */
#include "enemies/projectiles/enemy_bullet_drop.h"

#include "core/game_manager.h"

#include "core/hero_target.h"

#include "platform//scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"

namespace kaltor {

platform::GameObject* EnemyBulletDrop::Child(std::string_view name) const {
    platform::Transform* t = transform().Find(name);
    return t ? &t->gameObject() : nullptr;
}

void EnemyBulletDrop::Fire(int dam, float waitTime) {
    target = transform().position();
    damage = static_cast<float>(dam);
    BeginFlight();
    // A relaunch must not leave the former strike running, or two routines would move the same
    // children.
    StopAllRoutines();
    StartRoutine(Strike(waitTime));
}

void EnemyBulletDrop::Stop() {
    StopAllRoutines();
}

platform::Routine EnemyBulletDrop::Strike(float waitTime) {
    platform::GameObject* ring = Child("Ring");
    platform::GameObject* body = Child("Bullet");
    if (ring) {
        ring->transform().SetPosition(target + platform::Vec3(0, 0.1f, 0));
        ring->SetActive(true);
    }
    platform::Vec3 start = target + platform::Vec3(0, kStrikeDropHeight, 0);
    if (body) {
        body->transform().SetPosition(start);
        body->SetActive(true);
    }
    co_await platform::WaitSeconds(waitTime);
    float t = 0;
    while (t < 1) {
        // t is progress, not distance: at speed 2 it reaches 1 once the deltas add up to 0.5.
        t += GameManager::PlayingDelta(time().deltaTime()) * speed;
        if (body) body->transform().SetPosition(platform::Lerp(start, target, t));
        // No wait after the last step, so the hit is tested in the same frame the body lands.
        if (t < 1) co_await platform::NextFrame();
    }
    if (body) body->SetActive(false);
    if (ring) ring->SetActive(false);
    SpawnHit(target);
    if (platform::GameObject* hero = HeroObject();
        hero && platform::Distance(hero->transform().position(), target) <= HitRange)
        if (auto* h = hero->GetComponent<HeroTarget>()) h->TrigerDamage(static_cast<int>(damage));
    co_await platform::WaitSeconds(kStrikeLingerSeconds);
    ReturnToPool();
}

}  // namespace kaltor
