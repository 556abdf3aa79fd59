/*
 * Drives the beam from a coroutine: Fire clears the state and starts Burn, which waits out the
 * wind-up and then switches the box collider on and off so that contact begins anew.
 * OnTriggerEnter turns those contacts into damage while beaming_ is set. Burning out, Stop and a
 * tree all go through End, which hides the effects and returns the object.
 */
#include "enemies/projectiles/enemy_bullet_laser.h"

#include "core/game_manager.h"

#include "core/hero_target.h"
#include "enemies/projectiles/enemy_bullet_curve.h"

#include "platform/physics/collider.h"
#include "platform/physics/shape_colliders.h"
#include "platform/render/particle_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"

namespace kaltor {

void EnemyBulletLaser::Awake() {
    // References that are already set are kept; the lookups only fill the empty ones.
    if (!firePoint.get())
        if (platform::Transform* t = transform().Find("FirePoint")) firePoint = t->gameObject().ref();
    if (!laser.get())
        if (platform::Transform* t = transform().Find("Beam")) laser = t->gameObject().ref();
    if (!boxCollider.get()) boxCollider = gameObject().GetComponent<platform::BoxCollider>();
    Show(firePoint, false);
    Show(laser, false);
    SetTrigger(false);
}

void EnemyBulletLaser::Show(platform::ObjectRef& effect, bool shown) {
    platform::GameObject* go = effect.get();
    if (!go) return;
    go->SetActive(shown);
    if (auto* particles = go->GetComponent<platform::ParticleSystem>()) {
        if (shown)
            particles->Play();
        else
            particles->Stop();
    }
}

void EnemyBulletLaser::SetTrigger(bool on) {
    if (platform::BoxCollider* box = boxCollider.get()) box->SetEnabled(on);
}

void EnemyBulletLaser::Fire(int dam, float waitTime) {
    damage = dam;
    BeginFlight();
    StopAllRoutines();
    // Clears what an interrupted burn may have left on before the new wind-up begins.
    beaming_ = false;
    SetTrigger(false);
    Show(laser, false);
    StartRoutine(Burn(waitTime));
}

platform::Routine EnemyBulletLaser::Burn(float waitTime) {
    Show(firePoint, true);
    co_await platform::WaitSeconds(waitTime);
    Show(laser, true);
    beaming_ = true;
    bool on = false;
    for (float burnt = 0; burnt < lifeTime; burnt += GameManager::PlayingDelta(time().deltaTime())) {
        // With lifeTime 0.5 and steps of 0.02 the loop runs about 25 times, and the collider is on
        // in about 13 of them.
        on = !on;
        SetTrigger(on);
        co_await platform::NextFrame();
    }
    End();
}

void EnemyBulletLaser::End() {
    beaming_ = false;
    SetTrigger(false);
    Show(firePoint, false);
    Show(laser, false);
    // Also stops Burn when a tree ended the beam, so the loop cannot switch the collider on again.
    ReturnToPool();
}

void EnemyBulletLaser::Stop() {
    StopAllRoutines();
    End();
}

void EnemyBulletLaser::OnTriggerEnter(platform::Collider& other) {
    if (!beaming_ || !Live()) return;
    platform::GameObject& struck = other.attachedObject();
    if (struck.name().find(kHeroNamePart) != std::string::npos) {
        if (auto* hero = struck.GetComponent<HeroTarget>()) hero->BulletDamage(damage);
    } else if (desBytree && struck.CompareTag(kTreeTag)) {
        End();
    }
}

}  // namespace kaltor
