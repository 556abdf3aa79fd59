// What the hero does to a monster: hits, instant kills, slows, poison and knock-back, and its death.
#include "enemies/enemy.h"

#include "core/game_manager.h"
#include "core/hero_target.h"
#include "enemies/enemy_spawn_point.h"
#include "ui/bars/bar_manager.h"
#include "ui/bars/life_bar.h"

#include "platform/log.h"
#include "platform/numbers/saturating.h"
#include "platform/render/renderer.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"

#include <fmt/format.h>

#include <algorithm>

namespace kaltor {

namespace {

inline constexpr float kKnockReach = 20;  // a hit from closer than this pushes the monster back
inline constexpr float kKnockScale = 10;  // units of reach per unit of push
inline constexpr float kKnockRate = 5;    // the push takes 1 / 5 s

}  // namespace

// A boss takes half the slow for the full time: a minus of 0.4 becomes 0.2, while seconds stays as
// given. A monster without an Ice debuff is left as it is.
void Enemy::MinusSpeed(float minus, float seconds) {
    if (!CanBeHit()) return;
    if (Debuff* ice = Ice.get()) ice->InitIce(gameObject(), isBoss ? minus / 2 : minus, seconds);
}

void Enemy::PoisonMinus(float hurt, float rate, float seconds) {
    if (!CanBeHit()) return;
    if (Debuff* poison = Poison.get()) poison->InitPoison(gameObject(), hurt, rate, seconds);
}

// Doubles a critical hit, shows the number and returns what was shown, so callers must subtract
// the returned value and not their own hit: a critical 30 shows and returns 60. The doubling
// happens even with no bar manager, and it saturates instead of wrapping round to a negative hit.
int Enemy::ShowHit(int hit, bool crit) {
    UpdateWorldPosition();
    BarManager* manager = BarManager::_instance;
    if (crit) {
        hit = platform::SaturatingMul(hit, 2);
        if (manager) manager->ShowHurtCrit(worldPosition, hit, 0);
    } else if (manager) {
        manager->ShowHurt(worldPosition, hit, 0);
    }
    return hit;
}

void Enemy::TakeDamage(int hit, bool crit) {
    if (!CanBeHit()) return;
    if (mStatus == enemyStatus::idle) {
        // A struck monster chases from far away until it gives up and walks home.
        mStatus = enemyStatus::run;
        SetRun(true);
        curry_Track_Distance = kStruckTrackDistance;
    }
    // ShowHit runs first because the HP must drop by the doubled amount of a critical hit. The
    // saturating subtraction keeps a huge hit from wrapping the HP round to a high value.
    curryHP = platform::SaturatingSub(curryHP, ShowHit(hit, crit));
    if (curryHP <= 0)
        Die();
    else if (LifeBar* held = bar.get())
        held->UpdateBar(LifeFraction());
}

// Kills whatever HP is left: curryHP is not touched, and Die is virtual, so a boss goes through
// its own death.
void Enemy::SecKill() {
    if (!CanBeHit()) return;
    if (BarManager* manager = BarManager::_instance) manager->ShowPlayerHurt(transform(), "Seckill");
    Die();
}

// The direction comes from the hero when there is one, the strength from the distance to pos. From
// 5 units away the push is (20 - 5) / 10 = 1.5 units; from 20 or more it is 0.
void Enemy::HitBack(const platform::Vec3& pos) {
    if (!CanBeHit()) return;
    const platform::Vec3 start = transform().position();
    platform::GameObject* hero = HeroObject();
    platform::Vec3 away = start - (hero ? hero->transform().position() : pos);
    // Height is dropped so that a hero on higher or lower ground does not push the monster into
    // the floor or the air.
    away.y = 0;
    // A hero standing on the monster has no direction to push it in; a far one pushes it nowhere
    // (rather than pulling it in).
    float push = std::max(0.0f, kKnockReach - platform::Distance(start, pos)) / kKnockScale;
    platform::Vec3 end = start + platform::SafeNormalize(away) * push;
    StartRoutine(Knock(start, end));
}

// Takes both points by value, because the routine runs on over later frames when HitBack's locals
// are gone. With playing deltas of 0.05 s, t grows by 0.25 a frame and the push ends after four
// frames.
platform::Routine Enemy::Knock(platform::Vec3 from, platform::Vec3 to) {
    float t = 0;
    while (t < 1) {
        co_await platform::NextFrame();
        t += GameManager::PlayingDelta(time().deltaTime()) * kKnockRate;
        transform().SetPosition(platform::Lerp(from, to, t));
    }
}

void Enemy::Die() {
    if (!CanBeHit()) return;
    DieCommon(true);
    HandOverDeath();
    StopWeapon();
}

// The steps that the ordinary and the boss death share. The kill heal, the experience and
// OnLifeChanged are given out here, so it must run once per death; both callers test CanBeHit
// first.
void Enemy::DieCommon(bool sinkEffect) {
    gameObject().SetTag(kFinishTag);
    isDie = true;
    if (HeroTarget* hero = Hero()) hero->ReHpByKill();
    ReleaseBar();
    SetRun(false);
    SetTrigger("Die");
    mStatus = enemyStatus::die;
    if (GameManager* gm = GameManager::_instance) gm->AddExp(Exp);
    StartRoutine(Down(sinkEffect));
    if (OnLifeChanged) OnLifeChanged(false, isBoss);
}

// The body goes back to the pool only after kEnemyCollectDelay, since Down still has to sink it.
// The spawn point hears of the death at once, with or without a pool, so drops and respawn do not
// wait for the body.
void Enemy::HandOverDeath() {
    if (GameObjectPool* pool = GameObjectPool::Instance())
        pool->CollectObject(gameObject(), kEnemyCollectDelay);
    else
        platform::LogOnce(platform::LogLevel::Warning, "enemy:no-pool",
                          fmt::format("The monster \"{}\" died with no object pool in the scene, so it stays "
                                      "where it fell; add a GameObjectPool to the scene",
                                      gameObject().name()));
    if (EnemySpawnPoint* point = Spwaner.get()) point->isDie(transform().position(), false);
}

platform::Routine Enemy::Down(bool withEffect) {
    if (withEffect) SetAgentEnabled(false);
    if (platform::GameObject* m = model())
        for (platform::Renderer* r : m->GetComponentsInChildren<platform::Renderer>(true))
            r->gameObject().SetLayer(0);
    if (withEffect && !dieEffect.empty())
        if (GameObjectPool* pool = GameObjectPool::Instance())
            if (platform::GameObject* effect =
                    pool->CreateObject(TemplateNameOf(dieEffect), dieEffect, transform().position(),
                                       platform::kIdentityRotation))
                pool->CollectObject(*effect, kDieEffectSeconds);
    co_await platform::WaitSeconds(kSinkDelay);
    float sunk = 0;
    while (sunk < kSinkSeconds) {
        co_await platform::NextFrame();
        // The last frame is cut to the time that is left, so the body sinks kSinkSpeed *
        // kSinkSeconds in total at any frame rate.
        float dt = std::min(GameManager::PlayingDelta(time().deltaTime()), kSinkSeconds - sunk);
        sunk += dt;
        transform().Translate({0, -kSinkSpeed * dt, 0});
    }
}

}  // namespace kaltor
