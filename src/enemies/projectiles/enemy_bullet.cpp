/*
 * Flight bookkeeping shared by the projectiles: a launch records the pool's hand-out number, and
 * late calls compare it with the current one before they act. BeginFlight must come before
 * AfterFlight in a launch, since it cancels pending timers and stores the number the new timer
 * captures. ReturnToPool ends the flight and stops the routines and timers it left running.
 */
#include "enemies/projectiles/enemy_bullet.h"

#include "core/hero_target.h"

#include "platform/engine.h"
#include "platform/resources/resource_registry.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"

#include <string>
#include <utility>

namespace kaltor {

void EnemyBullet::OnReset() {
    launched_ = false;
    returned_ = false;
    shooter = {};
}

uint64_t EnemyBullet::CurrentHandOut() const {
    GameObjectPool* pool = GameObjectPool::Instance();
    return pool ? pool->HandOutOf(gameObject()) : 0;
}

void EnemyBullet::BeginFlight() {
    launched_ = true;
    returned_ = false;
    flight_ = CurrentHandOut();
    CancelInvoke();
}

// Without a pool both hand-out numbers are 0, so that test passes and the other conditions decide.
bool EnemyBullet::Live() const {
    return launched_ && !returned_ && alive() && gameObject().activeInHierarchy() &&
           CurrentHandOut() == flight_;
}

// The number is captured now, not read later: a timer set on hand-out 7 does nothing once flight_
// is 8.
void EnemyBullet::AfterFlight(std::string_view name, float delay, std::function<void()> call) {
    uint64_t flight = flight_;
    Invoke(name, delay, [this, flight, call = std::move(call)] {
        if (flight == flight_ && Live()) call();
    });
}

void EnemyBullet::ReturnToPool() {
    if (returned_) return;
    // Set before the pool is called, so a second call made while the object is being put away
    // already stops at the check above.
    returned_ = true;
    StopAllRoutines();
    CancelInvoke();
    if (GameObjectPool* pool = GameObjectPool::Instance())
        pool->CollectObject(gameObject(), 0);
    else
        gameObject().SetActive(false);
}

platform::GameObject* EnemyBullet::HeroObject() const {
    platform::GameObject* hero = scene().FindWithTag(kPlayerTag);
    return hero && hero->activeInHierarchy() ? hero : nullptr;
}

HeroTarget* EnemyBullet::Hero() const {
    platform::GameObject* hero = HeroObject();
    return hero ? hero->GetComponent<HeroTarget>() : nullptr;
}

void EnemyBullet::SpawnHit(const platform::Vec3& at) {
    if (hit.empty()) return;
    platform::GameObject* effect = scene().Instantiate(hit);
    if (!effect) return;
    effect->transform().SetPosition(at);
    scene().Destroy(*effect, kBulletHitEffectSeconds);
}

void EnemyBullet::PlayAudioClip() {
    if (!audioClip && !audioClipName.empty())
        if (auto* resources = engine().system<platform::ResourceRegistry>())
            audioClip = resources->LoadClip(audioClipName);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(audioClip);
}

}  // namespace kaltor
