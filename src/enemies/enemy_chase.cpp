// The chase machine, its movement and the attack cycle of a normal monster.
#include "enemies/enemy.h"

#include "core/game_manager.h"
#include "ui/bars/life_bar.h"

#include "platform/animation/animator.h"
#include "platform/physics/character_controller.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"

namespace kaltor {

namespace {

// Without a game manager the chase runs on, as if nothing were holding the game.
bool GameFrozen() {
    GameManager* gm = GameManager::_instance;
    return gm && gm->IsAniming();
}

platform::Vec3 Flat(platform::Vec3 v) {
    v.y = 0;
    return v;
}

}  // namespace

void Enemy::FixedUpdate() {
    ChaseStep(ChaseRules{});
}

// Measures the hero first, then picks one of two switches: the first for a hero beyond the notice
// distance, the second for one within it. A step that changes mStatus leaves the new state's own
// work to the next step, so a monster that starts to run begins moving one step later.
void Enemy::ChaseStep(const ChaseRules& rules) {
    if (GameFrozen() || isDie) return;
    if (!MeasureHeroDistance()) return;
    platform::GameObject* hero = HeroObject();
    const platform::Vec3 heroPos = hero->transform().position();
    // Usually 6, but 50 after a hit on an idle monster; with fixedNotice the raised value is
    // ignored.
    const float notice = rules.fixedNotice ? track_Distance : curry_Track_Distance;

    if (distance > notice) {
        switch (mStatus) {
            case enemyStatus::back:
                WalkHome(true);
                break;
            case enemyStatus::run:
                // The run animation is already on, so only the state changes here.
                mStatus = enemyStatus::back;
                break;
            case enemyStatus::attack:
                // A hero who got out of notice range within one attack cycle: without this the
                // monster would stand in its attack pose wherever it was until he came back.
                mStatus = enemyStatus::back;
                SetRun(true);
                break;
            default:
                // With a notice distance of 6, an idle monster whose hero is 20 away is shown with
                // its bar, and at 40 it is parked or merely tagged.
                if (distance > kEnemyShowRange) {
                    if (rules.parkWhenFar)
                        Park();
                    else
                        gameObject().SetTag(kFinishTag);
                } else {
                    ShowModel(true);
                    // Runs every step while the hero is near, so the check keeps it to one bar.
                    if (!bar) InitBar(0, rules.barDropId >= 0 ? rules.barDropId : dropid);
                    gameObject().SetTag(kEnemyTag);
                }
                break;
        }
        showIcon = false;
        return;
    }

    switch (mStatus) {
        case enemyStatus::idle:
            if (HeroDead()) {
                SetRun(false);
            } else {
                mStatus = enemyStatus::run;
                SetRun(true);
            }
            break;
        case enemyStatus::run:
            // The leash is measured from the room's centre, not from the monster's home or the
            // hero.
            if (platform::Distance(transform().position(), roomPos) > kEnemyLeashRange ||
                distance >= notice) {
                mStatus = enemyStatus::back;
                break;
            }
            FaceTowards(heroPos);
            if (distance <= attack_Distance) {
                // A normal monster with an AttackTime of 1 starts at 0.7 and attacks 0.3 seconds
                // after reaching range; a boss starts at 0 and waits its full cycle.
                timer = isBoss && !rules.fullWarning ? 0 : AttackTime - kAttackWarningSeconds;
                WarnAttack();
                mStatus = enemyStatus::attack;
            }
            MoveTowards(heroPos);
            break;
        case enemyStatus::attack:
            // Returns instead of breaking, because the reset of showIcon below would repeat the
            // warning on every step of the cycle's last 0.3 seconds.
            AttackFunc();
            return;
        case enemyStatus::back:
            // Arriving home with the hero still in notice range must restore the notice distance as
            // well: a struck monster would otherwise keep noticing from 50 away and run straight
            // out again.
            WalkHome(true);
            break;
        case enemyStatus::die:
            break;
    }
    showIcon = false;
}

bool Enemy::WalkHome(bool restoreNotice) {
    if (platform::Distance(transform().position(), startpos) > kEnemyHomeReach) {
        FaceTowards(startpos);
        MoveTowards(startpos);
        return false;
    }
    mStatus = enemyStatus::idle;
    if (restoreNotice) curry_Track_Distance = track_Distance;
    SetRun(false);
    return true;
}

void Enemy::FaceTowards(const platform::Vec3& point) {
    platform::Vec3 dir = Flat(point - transform().position());
    if (glm::length(dir) < 1e-6f) return;
    transform().SetRotation(platform::LookRotation(dir, transform().rotation()));
}

void Enemy::MoveTowards(const platform::Vec3& point) {
    const float dt = time().deltaTime();
    platform::Vec3 offset = Flat(point - transform().position());
    float remaining = glm::length(offset);
    if (remaining < 1e-6f || dt <= 0 || !(MoveSpeed > 0)) return;
    // Never past the point: the last step is shortened to land on it.
    float speed = std::min(MoveSpeed, remaining / dt);
    platform::Vec3 velocity = offset / remaining * speed;
    auto* controller = gameObject().GetComponent<platform::CharacterController>();
    if (controller && controller->isActiveAndEnabled())
        controller->SimpleMove(velocity);
    else
        transform().Translate(velocity * dt);
}

// Range is tested only when the cycle ends, so a hero who steps out of reach halfway is not chased
// until then, unless he also leaves the notice distance, which ChaseStep handles.
void Enemy::AttackFunc() {
    if (animator && animator->GetBool("Run")) SetRun(false);
    timer += time().deltaTime();
    if (timer >= AttackTime) {
        timer = 0;
        MeasureHeroDistance();
        if (distance > attack_Distance || distance > curry_Track_Distance) {
            mStatus = enemyStatus::run;
            SetRun(true);
        } else {
            SetTrigger("Attack");
            if (platform::GameObject* hero = HeroObject()) FaceTowards(hero->transform().position());
            // The blow is started here with the weapon's own wind-up, so it lands waitTimer
            // seconds after the animation trigger.
            FireWeapon(waitTimer);
            PlayClip(clip_attack);
        }
        showIcon = false;
    } else if (timer >= AttackTime - kAttackWarningSeconds && !showIcon) {
        WarnAttack();
        showIcon = true;
    }
}

}  // namespace kaltor
