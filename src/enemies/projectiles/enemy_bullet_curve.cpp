/*
 * Moves the shot by a progress value from 0 to 1 instead of a velocity: Fire fixes the three curve
 * points, FixedUpdate advances and lands it, and the trigger handler deals with what it meets on
 * the way. Landing, a blocking hit and the lifetime timer all finish through End.
 */
#include "enemies/projectiles/enemy_bullet_curve.h"

#include "core/game_manager.h"

#include "core/hero_target.h"

#include "platform//physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"

#include <algorithm>

namespace kaltor {

void EnemyBulletCurve::Fire(int dam) {
    startPos = transform().position();
    platform::Vec3 ahead = startPos + transform().forward() * attackDistance;
    // The midpoint is taken before the end is lowered to height 0, which bends the path: fired
    // level from height 2, the shot is still at 1.5 halfway.
    centerPos = (startPos + ahead) * 0.5f;
    endPos = ahead;
    endPos.y = 0;
    speed = moveSpeed;
    timer = 0;
    damage = dam;
    startfly = true;
    BeginFlight();
    AfterFlight("lifetime", lifeTime, [this] { End(); });
}

void EnemyBulletCurve::FixedUpdate() {
    if (!startfly || !Live()) return;
    timer += GameManager::PlayingDelta(time().deltaTime()) * speed;
    // Clamped so that a long last step puts the shot on endPos and not beyond it.
    transform().SetPosition(QuadraticBezier(startPos, centerPos, endPos, std::min(timer, 1.0f)));
    if (timer < 1) return;
    SpawnHit(endPos);
    End();
}

void EnemyBulletCurve::End() {
    startfly = false;
    CancelInvoke("lifetime");
    ReturnToPool();
}

void EnemyBulletCurve::OnTriggerEnter(platform::Collider& other) {
    if (!startfly || !Live()) return;
    platform::GameObject& struck = other.attachedObject();
    if (struck.CompareTag(kPlayerTag)) {
        if (auto* hero = struck.GetComponent<HeroTarget>()) hero->BulletDamage(damage);
        SpawnHit(struck.transform().position());
        PlayAudioClip();
    } else if (struck.CompareTag(kTreeTag)) {
        SpawnHit(struck.transform().position());
        PlayAudioClip();
        End();
    } else if (struck.CompareTag(kWallTag)) {
        SpawnHit(transform().position());
        PlayAudioClip();
        End();
    }
}

}  // namespace kaltor
