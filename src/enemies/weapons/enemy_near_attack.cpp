/*
 * Waits out the wind-up, then runs one of three close attacks picked by attackType. Fire records
 * the hero's position once, and the leap and the charge use that stored point, so a hero who moves
 * away can dodge them. The strike instead looks at where the hero is when the wind-up ends. Leap
 * and charge move the monster's body, not the weapon.
 */
#include "enemies/weapons/enemy_near_attack.h"

#include "core/game_manager.h"

#include "enemies/enemy.h"
#include "enemies/weapons/weapon_support.h"

#include "platform/time/time.h"

#include <algorithm>
#include <cmath>

namespace kaltor {

float EnemyNearAttack::CurveAt(float t) const {
    if (curve.empty()) return 0;
    if (curve.size() == 1) return curve[0];
    // With the default five samples, t 0.3 gives x 1.2, which blends 0.75 and 1.0 by 0.2 to 0.8.
    float x = platform::Clamp01(t) * static_cast<float>(curve.size() - 1);
    // At t 1 the index would be the last sample; holding it one lower keeps the i + 1 read inside
    // the curve.
    auto i = std::min(static_cast<std::size_t>(x), curve.size() - 2);
    return platform::Lerp(curve[i], curve[i + 1], x - static_cast<float>(i));
}

void EnemyNearAttack::Fire(int dam, float waitTime) {
    waitTimer = waitTime;
    attack = dam;
    platform::GameObject* hero = FindHeroObject(scene());
    // Without a hero the weapon's own position serves as the target.
    targetPos = hero ? hero->transform().position() : transform().position();
    // The monster's own reach replaces the weapon's value when there is one.
    if (Enemy* owner = gameObject().GetComponentInParent<Enemy>()) attack_Distance = owner->attack_Distance;
    StartRoutine(AttackRoutine());
}

platform::Routine EnemyNearAttack::AttackRoutine() {
    co_await platform::WaitSeconds(waitTimer);
    switch (attackType) {
        case AttackPattern::jump:
            co_await Jump();
            break;
        case AttackPattern::shock:
            co_await Shock();
            break;
        case AttackPattern::def:
            Strike();
            break;
    }
}

platform::Routine EnemyNearAttack::Jump() {
    platform::Transform& body = WeaponBody(transform());
    platform::Vec3 start = body.position();
    platform::Vec3 end = targetPos;
    float t = 0;
    while (t < 1) {
        // Progress of 2 per second makes the leap last half a second, whatever the distance.
        t += 2 * GameManager::PlayingDelta(time().deltaTime());
        body.SetPosition(platform::Lerp(start, end, t) + platform::Vec3(0, CurveAt(t) * addHeight, 0));
        co_await platform::NextFrame();
    }
    // The last step can pass 1, so the body is set exactly on the target.
    body.SetPosition(targetPos);
}

platform::Routine EnemyNearAttack::Shock() {
    platform::Transform& body = WeaponBody(transform());
    for (float aimed = 0; aimed < kChargeAimSeconds; aimed += GameManager::PlayingDelta(time().deltaTime())) {
        platform::Vec3 to = targetPos - body.position();
        to.y = 0;
        if (glm::length(to) > 1e-4f) body.SetRotation(platform::LookRotation(to, body.rotation()));
        co_await platform::NextFrame();
    }
    // Read after the aiming, so the charge follows the final heading. A target 6 away gives a
    // charge of 8, carrying the body past the spot in about a third of a second.
    platform::Vec3 start = body.position();
    platform::Vec3 end =
        start + body.forward() * (platform::Distance(transform().position(), targetPos) + kChargeOvershoot);
    float t = 0;
    while (t < 1) {
        t += 3 * GameManager::PlayingDelta(time().deltaTime());
        body.SetPosition(platform::Lerp(start, end, t));
        co_await platform::NextFrame();
    }
}

void EnemyNearAttack::Strike() {
    platform::GameObject* hero = FindHeroObject(scene());
    if (!hero) return;
    platform::Vec3 to = hero->transform().position() - transform().position();
    // Height still counts in this distance; it is dropped only for the angle below.
    if (glm::length(to) > attack_Distance) return;
    platform::Vec3 facing = transform().forward();
    to.y = 0;
    facing.y = 0;
    // Normalising a zero-length vector would give no usable angle, so a hero exactly on the
    // weapon's spot is not struck.
    if (glm::length(to) < 1e-4f || glm::length(facing) < 1e-4f) return;
    float cosine = glm::dot(glm::normalize(to), glm::normalize(facing));
    // Rounding can push the cosine slightly past 1, where acos returns NaN; NaN would slip through
    // the comparison below and count as a hit.
    float degrees = std::acos(std::clamp(cosine, -1.0f, 1.0f)) * 57.29578f;
    // The limit applies to each side of forward: a hero 10 degrees off is struck, one 20 degrees
    // off is not.
    if (degrees >= kStrikeConeDegrees) return;
    if (auto* target = hero->GetComponent<HeroTarget>()) target->TrigerDamage(attack);
}

}  // namespace kaltor
