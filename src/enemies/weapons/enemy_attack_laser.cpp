/*
 * Fires an evenly spaced ring of pooled lasers and turns the monster towards the hero during the
 * wind-up. Each Fire first takes back what is left of the previous ring, then starts the turning
 * routine and launches the new lasers. The list of laser and flight number pairs ties the steps
 * together: HandBack stops only the lasers that LiveLasers still recognises by that pair.
 */
#include "enemies/weapons/enemy_attack_laser.h"

#include "core/game_manager.h"

#include "core/game_object_pool.h"
#include "enemies/enemy.h"
#include "enemies/projectiles/enemy_bullet.h"
#include "enemies/weapons/weapon_support.h"

#include "platform/time/time.h"

namespace kaltor {

std::vector<EnemyBullet*> EnemyAttackLaser::LiveLasers() const {
    std::vector<EnemyBullet*> live;
    // The handle alone is not enough, because a reused laser is the same object on a different
    // flight.
    for (const Fired& f : gos)
        if (EnemyBullet* laser = f.laser.get(); laser && laser->Launched() && laser->Flight() == f.flight)
            live.push_back(laser);
    return live;
}

void EnemyAttackLaser::HandBack() {
    for (EnemyBullet* laser : LiveLasers()) laser->Stop();
    gos.clear();
}

void EnemyAttackLaser::Fire(int dam, float /*waitTime*/) {
    target = transform().position();
    attack = dam;
    HandBack();
    StopAllRoutines();  // the last attack's turning, if it still runs
    // With the default wind-up of 1.5 the turning lasts 1 second. It starts before the size check,
    // so the monster turns even when there are no lasers to place.
    StartRoutine(Track(waitTimer - kLaserAimStopsBefore));
    if (bulletSize <= 0) return;
    platform::GameObject* monster = &WeaponBody(transform()).gameObject();
    const platform::Vec3 forward = transform().forward();
    for (int i = 0; i < bulletSize; ++i) {
        // Four lasers with no minusAngle stand at 0, 90, 180 and 270 degrees from the weapon's
        // forward.
        float angle = 360.0f / static_cast<float>(bulletSize) * static_cast<float>(i) - minusAngle;
        platform::Quat turn = platform::YawRotation(angle);
        platform::Vec3 direction = platform::SafeNormalize(turn * forward);
        platform::Vec3 pos = target + direction * bulletDistance + platform::Vec3(0, addHeight, 0);
        EnemyBullet* laser = TakeProjectile(laserTemplate, pos, turn * transform().rotation(), monster);
        if (!laser) continue;
        laser->transform().SetParent(&transform(), true);
        laser->Fire(attack, waitTimer);
        // The flight number is read after Fire, so it belongs to the launch just made.
        gos.push_back({laser, laser->Flight()});
    }
}

platform::Routine EnemyAttackLaser::Track(float seconds) {
    platform::Transform& body = WeaponBody(transform());
    for (float turned = 0; turned < seconds; turned += GameManager::PlayingDelta(time().deltaTime())) {
        if (platform::GameObject* hero = FindHeroObject(scene())) {
            platform::Vec3 to = hero->transform().position() - body.position();
            to.y = 0;
            // A hero directly above or below gives no horizontal direction, so the monster keeps
            // its heading.
            if (glm::length(to) > 1e-4f) body.SetRotation(platform::LookRotation(to, body.rotation()));
        }
        co_await platform::NextFrame();
    }
}

void EnemyAttackLaser::Stop() {
    StopAllRoutines();
    HandBack();
}

void EnemyAttackLaser::OnDestroy() {
    if (laserTemplate.empty()) return;
    if (GameObjectPool* pool = GameObjectPool::Instance()) pool->Clear(TemplateNameOf(laserTemplate));
}

}  // namespace kaltor
