/*
 * Lobs one shell at the spot where the hero stood when the attack began. Fire stores that spot and
 * the damage, and the Lob routine carries the attack through marker, wind-up, flight and blast.
 * Damage is decided only at the landing, from the hero's position at that moment. Stop can cut the
 * routine at any wait, so it hides the marker and shell itself.
 */
#include "enemies/weapons/enemy_far_attack.h"

#include "core/game_manager.h"

#include "enemies/weapons/weapon_support.h"

#include "platform/engine.h"
#include "platform/resources/resource_registry.h"
#include "platform/time/time.h"

namespace kaltor {

platform::GameObject* EnemyFarAttack::Child(std::string_view name) const {
    platform::Transform* t = transform().Find(name);
    return t ? &t->gameObject() : nullptr;
}

void EnemyFarAttack::ShowMarker(bool shown) {
    if (platform::GameObject* range = Child("Range")) range->SetActive(shown);
}

void EnemyFarAttack::Play(const SoundClip& clip) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(clip);
}

void EnemyFarAttack::Awake() {
    if (auto* resources = engine().system<platform::ResourceRegistry>()) {
        // A clip that is already set wins over the name.
        if (!clip_fire && !clipFireName.empty()) clip_fire = resources->LoadClip(clipFireName);
        if (!clip_boom && !clipBoomName.empty()) clip_boom = resources->LoadClip(clipBoomName);
    }
    ShowMarker(false);
    if (platform::GameObject* shell = Child("Shell")) shell->SetActive(false);
}

void EnemyFarAttack::Fire(int dam, float waitTime) {
    ShowMarker(false);
    platform::GameObject* hero = FindHeroObject(scene());
    // Without an active hero there is nothing to aim at, and the attack ends with the marker
    // hidden.
    if (!hero) return;
    target = hero->transform().position();
    damage = static_cast<float>(dam);
    StartRoutine(Lob(waitTime));
}

void EnemyFarAttack::Stop() {
    StopAllRoutines();
    ShowMarker(false);
    if (platform::GameObject* shell = Child("Shell")) shell->SetActive(false);
}

platform::Routine EnemyFarAttack::Lob(float waitTime) {
    // Taken before the wind-up, so the shell leaves from where the weapon was then, even if the
    // monster has moved since.
    platform::Vec3 start = transform().position();
    if (platform::GameObject* range = Child("Range")) {
        range->transform().SetPosition(target + platform::Vec3(0, kShellMarkerLift, 0));
        range->SetActive(true);
    }
    co_await platform::WaitSeconds(waitTime);
    platform::GameObject* shell = Child("Shell");
    if (shell) shell->SetActive(true);
    Play(clip_fire);
    float t = 0;
    // Progress runs from 0 to 1, so flySpeed 2 means half a second of flight at any distance. It
    // must be above zero for the loop to end.
    while (t < 1) {
        t += GameManager::PlayingDelta(time().deltaTime()) * flySpeed;
        if (shell) shell->transform().SetPosition(platform::Lerp(start, target, t));
        // No wait follows the last step, so the blast comes in the same frame the shell arrives.
        if (t < 1) co_await platform::NextFrame();
    }
    if (shell) shell->SetActive(false);
    Play(clip_boom);
    ShowMarker(false);
    // The hero is looked up again because he may have gone during the flight. With the default
    // range of 2, standing 1.5 from the target hurts and 2.5 does not.
    if (platform::GameObject* hero = FindHeroObject(scene());
        hero && platform::Distance(hero->transform().position(), target) <= HitRange)
        if (auto* h = hero->GetComponent<HeroTarget>()) h->BulletDamage(static_cast<int>(damage));
}

}  // namespace kaltor
