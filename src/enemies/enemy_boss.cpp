#include "enemies/enemy_boss.h"

#include "ui/bars/life_bar.h"

#include "platform/numbers/saturating.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"

namespace kaltor {

void EnemyBoss::OnReset() {
    Enemy::OnReset();
    // A boss put away in the middle of an attack would otherwise come back waiting for the end of
    // an animation that no longer runs, and never attack again.
    attacking = false;
    timer = AttackTime;
}

void EnemyBoss::AttackFunc() {
    if (attacking) return;
    MeasureHeroDistance();
    if (distance > attack_Distance) {
        if (distance < track_Distance) {
            mStatus = enemyStatus::run;
            SetRun(true);
        } else {
            mStatus = enemyStatus::idle;
            SetRun(false);
        }
        showIcon = false;
        return;
    }
    timer += time().deltaTime();
    if (timer < AttackTime) {
        if (timer >= AttackTime - kBossChargeSeconds && !showIcon) {
            WarnAttack();
            if (platform::GameObject* hero = HeroObject()) FaceTowards(hero->transform().position());
            FireWeapon(waitTimer + kBossChargeSeconds);
            showIcon = true;
        }
        return;
    }
    attacking = true;
    const uint64_t now = life();
    Invoke("back", kBossAttackSeconds, [this, now] {
        if (life() == now) back();
    });
    timer -= AttackTime;
    SetTrigger("Attack");
    PlayClip(clip_attack);
    SetRun(false);
    showIcon = false;
}

void EnemyBoss::back() {
    timer = 0;
    attacking = false;
}

void EnemyBoss::TakeDamage(int hit, bool crit) {
    if (!CanBeHit()) return;
    curryHP = platform::SaturatingSub(curryHP, ShowHit(hit, crit));
    if (LifeBar* held = bar.get()) held->UpdateBar(LifeFraction());
    if (curryHP <= 0) Die();
}

void EnemyBoss::Die() {
    if (!CanBeHit()) return;
    StopWeapon();
    // The bar is emptied and handed back once; it may belong to another monster right after.
    if (LifeBar* held = bar.get()) held->UpdateBar(0.0f);
    PlayClip(clip_die);
    DieCommon(true);
    HandOverDeath();
}

}  // namespace kaltor
