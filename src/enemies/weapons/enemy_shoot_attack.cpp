#include "enemies/weapons/enemy_shoot_attack.h"

#include "core/game_object_pool.h"
#include "enemies/enemy.h"
#include "enemies/projectiles/enemy_bullet.h"
#include "enemies/weapons/weapon_support.h"

#include <algorithm>

namespace kaltor {

void EnemyShootAttack::Init(const std::string& path, float h, float d) {
    if (path.size() < kShortestProjectilePath) return;
    addHeight = h;
    distance = d;
    bulletTemplate = path;
    waitLong = TemplateNameOf(path).find("_Ci_") != std::string_view::npos;
    minusTime = gameObject().name().find('8') != std::string::npos;
}

void EnemyShootAttack::Fire(int dam, float waitTime) {
    Stop();
    attack = dam;
    if (minusTime) waitTime -= 0.5f;
    waitTmer = waitTime;
    if (waitLong) {
        waitTmer = 0;
        StartRoutine(Volley());
    } else if (timers.size() == 1 && timers[0] == 0) {
        StartRoutine(Volley());
    } else {
        if (timers.empty()) timers.push_back(0);
        timers[0] = waitTime;
        StartRoutine(Schedule());
    }
}

void EnemyShootAttack::Stop() {
    StopAllRoutines();
    for (auto& ref : moveTs)
        if (EnemyBullet* bullet = ref.get(); bullet && !bullet->Launched() && !bullet->Returned())
            bullet->ReturnToPool();
    moveTs.clear();
}

void EnemyShootAttack::OnDestroy() {
    if (bulletTemplate.empty()) return;
    if (GameObjectPool* pool = GameObjectPool::Instance()) pool->Clear(TemplateNameOf(bulletTemplate));
}

platform::Routine EnemyShootAttack::Schedule() {
    std::vector<float> plan = timers;
    for (float wait : plan) {
        co_await platform::WaitSeconds(wait);
        StartRoutine(Volley());
    }
}

EnemyBullet* EnemyShootAttack::Form(int index, const platform::Vec3& facing, float half, float width,
                                    bool shifted) {
    float angle = angleSpace * static_cast<float>(index) - half;
    platform::Vec3 direction = platform::YawRotation(angle) * platform::SafeNormalize(facing);
    platform::Vec3 pos =
        transform().position() + facing * distance + direction + platform::Vec3(0, addHeight, 0);
    if (shifted) pos += transform().right() * (disSpace * static_cast<float>(index) - width / 2);
    float yaw = angleByWord ? angle : angle + platform::YawDegrees(transform().rotation());
    platform::GameObject* monster = &WeaponBody(transform()).gameObject();
    EnemyBullet* bullet = TakeProjectile(bulletTemplate, pos, platform::YawRotation(yaw), monster);
    if (bullet) moveTs.emplace_back(bullet);
    return bullet;
}

platform::Routine EnemyShootAttack::Volley() {
    co_await platform::WaitSeconds(waitTmer);
    platform::Vec3 facing = angleByWord ? platform::Vec3(0, 0, 1) : transform().forward();
    float half = angleSpace * static_cast<float>(size - 1) / 2;
    float width = disSpace * static_cast<float>(size - 1);
    std::vector<platform::Ref<EnemyBullet>> formed;
    for (int j = 0; j < size; ++j) {
        EnemyBullet* bullet = Form(j, facing, half, width, buildTimer > 0);
        if (bullet) formed.emplace_back(bullet);
        if (buildTimer > 0) co_await platform::WaitSeconds(buildTimer);
    }
    for (auto& ref : formed) {
        if (shotTimer > 0) co_await platform::WaitSeconds(shotTimer);
        EnemyBullet* bullet = ref.get();
        if (!bullet || bullet->Returned() || !bullet->gameObject().activeInHierarchy()) continue;
        // Launched projectiles are no longer this weapon's to hand back: once they end, the pool may
        // give the same object to another monster.
        std::erase_if(moveTs, [bullet](const platform::Ref<EnemyBullet>& r) { return r.get() == bullet; });
        bullet->Fire(attack);
    }
}

}  // namespace kaltor
