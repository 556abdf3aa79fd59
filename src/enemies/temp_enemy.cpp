/*
 * Replaces the base monster's set-up, frame step and death with fixed story values. InitEnemy lets
 * the base class finish first, then overwrites attack and health; Die ends the fight, signals the
 * story and hands over the coin.
 */
#include "enemies/temp_enemy.h"

#include "core/hero_target.h"
#include "ui/bars/life_bar.h"

#include "platform/engine.h"
#include "platform/random/random_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace kaltor {

void TempEnemy::InitEnemy(int newLevel, EnemySpawnPoint* spwaner, int newCoin, int newGem, int newSton,
                          bool splite) {
    Enemy::InitEnemy(newLevel, spwaner, newCoin, newGem, newSton, splite);
    Attack = kStoryEnemyAttack;
    startpos = transform().position();
    platform::GameObject* hero = scene().Find(kPlayerTag);
    player = hero;
    playerCo = hero ? hero->GetComponent<HeroTarget>() : nullptr;
    InitBar(0, 0);
    // Both health values are in place before the bar is redrawn, so it opens at 200 of 500.
    hp = kStoryEnemyHp;
    curryHP = kStoryEnemyStartHp;
    if (LifeBar* held = bar.get()) held->UpdateBar(LifeFraction());
}

void TempEnemy::Update() {
    ChaseStep(ChaseRules{.fixedNotice = true, .parkWhenFar = false, .fullWarning = true, .barDropId = 0});
}

void TempEnemy::Die() {
    if (!CanBeHit()) return;
    DieCommon(false);
    // The removal is delayed, so the rest of this method can still use the object.
    scene().Destroy(gameObject(), kEnemyCollectDelay);
    if (action_Die) action_Die();
    StopWeapon();
    if (!dropCoin) return;
    platform::Vec3 at = transform().position();
    if (auto* random = engine().system<platform::RandomSystem>()) {
        at.x += random->source().Range(-kStoryCoinScatter, kStoryCoinScatter);
        at.z += random->source().Range(-kStoryCoinScatter, kStoryCoinScatter);
    }
    // A monster at x 3 drops its coin between x 1 and 5, at ground height.
    at.y = 0;
    dropCoin(at, kStoryEnemyCoin);
}

}  // namespace kaltor
