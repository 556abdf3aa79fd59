/*
 * Forms fans or rows of pooled projectiles and launches them, as a single volley or on a schedule.
 * Init stores the template and derives timing flags from names; Fire clears the previous attack
 * and starts either Volley or Schedule, which starts a Volley after each of its waits. Form places
 * one projectile and notes it in moveTs, and Volley removes it from there just before launch. Stop
 * relies on that list to know which projectiles the weapon still holds.
 */
#include "enemies/weapons/enemy_shoot_attack.h"

#include "core/game_manager.h"

#include "core/game_object_pool.h"
#include "enemies/enemy.h"
#include "enemies/projectiles/enemy_bullet.h"
#include "enemies/weapons/weapon_support.h"

#include "platform/render/line_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/time/time.h"

#include <algorithm>
#include <string>

namespace kaltor {

void EnemyShootAttack::Init(const std::string& path, float h, float d) {
    // A path under 10 characters is ignored and the earlier settings stay as they were.
    if (path.size() < kShortestProjectilePath) return;
    addHeight = h;
    distance = d;
    bulletTemplate = path;
    waitLong = TemplateNameOf(path).find("_Ci_") != std::string_view::npos;
    minusTime = gameObject().name().find('8') != std::string::npos;
}

void EnemyShootAttack::Fire(int dam, float waitTime) {
    // Ends running routines and returns unlaunched projectiles before the new attack's values are
    // set, so two attacks never share moveTs.
    Stop();
    attack = dam;
    if (minusTime) waitTime -= 0.5f;
    waitTmer = waitTime;
    // These weapons skip the monster's wind-up and start forming at once.
    if (waitLong) {
        waitTmer = 0;
        StartRoutine(Volley());
    } else if (timers.size() == 1 && timers[0] == 0) {
        StartRoutine(Volley());
    } else {
        if (timers.empty()) timers.push_back(0);
        // The first entry is replaced by the wind-up on each attack; later entries keep their
        // configured waits.
        timers[0] = waitTime;
        StartRoutine(Schedule());
    }
}

void EnemyShootAttack::Stop() {
    StopAllRoutines();
    // Stopping the routines can cut Aim before it reaches its own clean-up, so the lines are
    // emptied here too.
    if (_Line) EmptyLines();
    // Projectiles that were launched, returned or destroyed are passed over; the rest would have
    // no routine left to launch them.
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
    // The loop walks a copy, so a change to timers during a wait cannot disturb it.
    std::vector<float> plan = timers;
    for (float wait : plan) {
        if (_Line)
            co_await Aim(wait);
        else
            co_await platform::WaitSeconds(wait);
        // The volley is started, not awaited, so the next wait runs while this one is still
        // forming or launching.
        StartRoutine(Volley());
    }
}

void EnemyShootAttack::MakeLines() {
    // Lines whose objects are gone are dropped first, so the loop below makes replacements up to
    // size.
    std::erase_if(lineRenderers, [](const platform::Ref<platform::LineRenderer>& r) { return !r.get(); });
    platform::LineRenderer* look = lineTemplate.get();
    for (int k = static_cast<int>(lineRenderers.size()); k < size; ++k) {
        platform::GameObject& go = scene().CreateObject(std::string(kAimLinePrefix) + std::to_string(k));
        go.transform().SetParent(&transform(), false);
        auto& line = go.AddComponent<platform::LineRenderer>();
        line.width = lineWidth;
        // Aim writes world positions, so the parent's transform must not be applied to them again.
        line.useWorldSpace = true;
        if (look) line.color = look->color;
        lineRenderers.emplace_back(&line);
    }
}

void EnemyShootAttack::EmptyLines() {
    for (auto& ref : lineRenderers)
        if (platform::LineRenderer* line = ref.get()) line->positions.clear();
    if (platform::LineRenderer* look = lineTemplate.get()) look->positions.clear();
}

platform::Routine EnemyShootAttack::Aim(float seconds) {
    MakeLines();
    float half = angleSpace * static_cast<float>(size - 1) / 2;
    for (float shown = 0; shown < seconds; shown += GameManager::PlayingDelta(time().deltaTime())) {
        // Position and heading are read every frame, so the lines follow a moving or turning
        // monster.
        platform::Vec3 from = transform().position();
        platform::Vec3 facing = transform().forward();
        for (size_t k = 0; k < lineRenderers.size(); ++k) {
            platform::LineRenderer* line = lineRenderers[k].get();
            if (!line) continue;
            float angle = angleSpace * static_cast<float>(k) - half;
            platform::Vec3 along = platform::YawRotation(angle) * facing;
            line->positions = {from, from + along * kAimLineLength};
        }
        co_await platform::NextFrame();
    }
    EmptyLines();
}

EnemyBullet* EnemyShootAttack::Form(int index, const platform::Vec3& facing, float half, float width,
                                    bool shifted) {
    // Subtracting half centres the fan: five projectiles 10 degrees apart get half 20 and angles
    // of -20, -10, 0, 10 and 20.
    float angle = angleSpace * static_cast<float>(index) - half;
    platform::Vec3 direction = platform::YawRotation(angle) * platform::SafeNormalize(facing);
    // The spot is distance ahead along facing, one unit further along the projectile's own
    // direction, and raised by addHeight.
    platform::Vec3 pos =
        transform().position() + facing * distance + direction + platform::Vec3(0, addHeight, 0);
    // The row is centred the same way: five at 0.5 spacing have width 2 and sit from -1 to 1
    // sideways.
    if (shifted) pos += transform().right() * (disSpace * static_cast<float>(index) - width / 2);
    // With angleByWord the fan is measured from world z, so the monster's own yaw is left out.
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
    // Handles, not plain pointers, because a projectile can disappear during the waits below.
    std::vector<platform::Ref<EnemyBullet>> formed;
    for (int j = 0; j < size; ++j) {
        EnemyBullet* bullet = Form(j, facing, half, width, buildTimer > 0);
        if (bullet) formed.emplace_back(bullet);
        // With no build time the whole volley is formed in one frame, without the sideways shift.
        if (buildTimer > 0) co_await platform::WaitSeconds(buildTimer);
    }
    for (auto& ref : formed) {
        if (shotTimer > 0) co_await platform::WaitSeconds(shotTimer);
        EnemyBullet* bullet = ref.get();
        // A projectile that was destroyed, returned or switched off while waiting is skipped, and
        // the others still launch.
        if (!bullet || bullet->Returned() || !bullet->gameObject().activeInHierarchy()) continue;
        // Launched projectiles are no longer this weapon's to hand back: once they end, the pool may
        // give the same object to another monster.
        std::erase_if(moveTs, [bullet](const platform::Ref<EnemyBullet>& r) { return r.get() == bullet; });
        bullet->Fire(attack);
    }
}

}  // namespace kaltor
