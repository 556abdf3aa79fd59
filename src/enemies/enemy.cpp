/*
 * Sets up a monster, attaches its model, weapon and overhead bar, and takes these back when it
 * returns to the pool or is parked. The two InitEnemy overloads fill in the fields that SetWeapon
 * and InitBar read afterwards, so the order of set-up matters. Outside objects are held through
 * handles that are checked at each use, so a missing model, weapon, bar or hero turns the related
 * step into a no-op. The put-away flag and the life counter separate one time in play from the
 * next.
 */
#include "enemies/enemy.h"

#include "core/game_manager.h"
#include "core/hero_target.h"
#include "data/monster_table.h"
#include "data/room_tables.h"
#include "enemies/enemy_attack.h"
#include "enemies/enemy_spawn_point.h"
#include "ui/bars/bar_manager.h"
#include "ui/bars/boss_bar.h"
#include "ui/bars/life_bar.h"

#include "platform/animation/animator.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics/collider.h"
#include "platform/resources/resource_registry.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

#include <fmt/format.h>

namespace kaltor {

void Enemy::Awake() {
    ResolveClips();
}

void Enemy::ResolveClips() {
    auto* resources = engine().system<platform::ResourceRegistry>();
    if (!resources) return;
    auto resolve = [&](SoundClip& clip, const std::string& name) {
        // Only an empty field with a name is filled, so a clip assigned beforehand wins over the
        // registered one.
        if (!clip && !name.empty()) clip = resources->LoadClip(name);
    };
    resolve(clip_hit, clipNames.clip_hit);
    resolve(clip_die, clipNames.clip_die);
    resolve(clip_attack_Far, clipNames.clip_attack_Far);
    resolve(clip_attack_Near, clipNames.clip_attack_Near);
    // Comes after the far clip is resolved, and serves as the attack sound until SetWeapon picks
    // one by weapon name.
    if (!clip_attack) clip_attack = clip_attack_Far;
}

// ---------------------------------------------------------------------------------------------------
// Set-up

void Enemy::SetModel(std::string_view modelPath) {
    if (platform::GameObject* old = model_.get()) scene().Destroy(*old);
    // Both handles are cleared before the new instance is made, so a missing template leaves the
    // monster with no model and no animator rather than with handles to the destroyed one.
    model_ = {};
    animator = {};
    platform::GameObject* made = scene().Instantiate(modelPath, &transform());
    if (!made) return;  // the scene reported the missing template
    made->transform().SetLocalPosition(platform::Vec3(0.0f));
    made->transform().SetLocalScale(platform::Vec3(1.0f));
    model_ = made;
    animator = made->GetComponentInChildren<platform::Animator>(true);
}

void Enemy::InitEnemy(const EnemyMessage& msg) {
    // Home is wherever the object stands at this moment, so it must be placed at its spawn
    // position before this call.
    startpos = transform().position();
    attack_Distance = msg.attack_Distance;
    AttackTime = msg.attackRate;
    // Higher levels attack faster, and the factors do not stack. With an attackRate of 1, level 9
    // keeps 1 second, levels 10 to 18 get 0.8 and level 19 gets 0.7.
    if (msg.enemyLevel > 18)
        AttackTime *= 0.7f;
    else if (msg.enemyLevel >= 10)
        AttackTime *= 0.8f;
    track_Distance = msg.track_Distance;
    // Drops a notice distance raised by a hit in an earlier time in play.
    curry_Track_Distance = msg.track_Distance;
    MaxSpeed = msg.moveSpeed;
    MoveSpeed = msg.moveSpeed;
    waitTimer = msg.attackWait;
    bulletPath = msg.bulletPath;
    bulletHeight = msg.bulletHeight;
    bulletDistance = msg.bulletDistance;
    // Kept for the class getters, which fall back on these three when there is no spawn point.
    recordType_ = msg.enemyType;
    recordAttackType_ = msg.attackType;
    recordMoveType_ = msg.moveType;
}

void Enemy::InitEnemy(int newLevel, EnemySpawnPoint* spwaner, int newCoin, int newGem, int newSton,
                      bool splite) {
    isSplite = splite;
    coin = newCoin;
    gem = newGem;
    ston = newSton;
    Spwaner = spwaner;
    // Stats come from one of just two monster-table records, chosen by the template's isBoss flag
    // and not by enemyID.
    id = isBoss ? kBossMonsterID : kNormalMonsterID;
    if (Monster* record = MonsterInfo::GetMonsterByID(id)) {
        // The level is set before the stats are read, and the stats are copied into the monster,
        // so it keeps its numbers if the record is later set to another level.
        record->SetLevel(newLevel);
        hp = record->Hp;
        Exp = record->Exp;
        Attack = record->Attack;
    } else {
        platform::LogOnce(
            platform::LogLevel::Warning, fmt::format("enemy:no-record:{}", id),
            fmt::format("The monster table has no record {}, so the monster \"{}\" keeps life {}, "
                        "experience {} and attack {}; add the record to {}",
                        id, gameObject().name(), hp, Exp, Attack, kMonsterTablePath));
    }
    curryHP = hp;
    level = newLevel;
    // A pooled monster can come back still tagged "Finish" and flagged dead; tag, status and flag
    // are all put back here before it is activated.
    gameObject().SetTag(kEnemyTag);
    SetRun(false);
    mStatus = enemyStatus::idle;
    isDie = false;
    gameObject().SetActive(true);
    if (OnLifeChanged) OnLifeChanged(true, isBoss);
    // A boss starts with its clock at one full attack cycle. AttackTime must already hold the
    // level-scaled value, so the overload taking the record has to run first.
    if (isBoss) timer = AttackTime;
}

void Enemy::SetWeapon(std::string_view weaponPath) {
    if (EnemyAttack* old = weapon.get()) scene().Destroy(old->gameObject());
    weapon = {};
    platform::GameObject* made = scene().Instantiate(weaponPath, &transform());
    if (!made) return;
    made->transform().SetLocalPosition(platform::Vec3(0.0f));
    made->transform().SetLocalRotation(platform::kIdentityRotation);
    EnemyAttack* attack = made->GetComponentInChildren<EnemyAttack>(true);
    if (!attack) {
        platform::LogOnce(platform::LogLevel::Warning, fmt::format("enemy:weapon:{}", weaponPath),
                          fmt::format("The weapon template \"{}\" has no EnemyAttack component, so monsters "
                                      "holding it do not attack; give its root a weapon component",
                                      weaponPath));
        return;
    }
    weapon = attack;
    // Passes on the projectile settings stored by InitEnemy from the record; called earlier, it
    // would hand over those of the previous set-up.
    attack->Init(bulletPath, bulletHeight, bulletDistance);
    // Only the part after the last '/' is tested, so folder names cannot affect the sound:
    // "Enemy/Weapon/Near_1" gives the near clip, "Enemy/Weapon/Remote_3" the far one.
    clip_attack = TemplateNameOf(weaponPath).find("Near_") != std::string_view::npos ? clip_attack_Near
                                                                                     : clip_attack_Far;
}

void Enemy::InitBar(int /*boss*/, int newId) {
    // Stored before the range check, so a monster set up with the hero too far away still knows
    // its drop id when a bar is made later.
    dropid = newId;
    if (!MeasureHeroDistance() || distance > kEnemyShowRange) return;
    // A bar still held (a second set-up) goes back before a new one is taken.
    ReleaseBar();
    BarManager* manager = BarManager::_instance;
    if (!manager) return;
    LifeBar* made = nullptr;
    if (EnemySpawnPoint* point = Spwaner.get()) {
        // The spawn point's type picks the bar, not isBoss: boss and elite both use the boss bar,
        // told apart by the first argument. A monster without a point gets an ordinary bar.
        EnemyType type = point->SpawnEnemyType();
        if (type == EnemyType::boss || type == EnemyType::elite)
            made = manager->GetBossBar(type == EnemyType::boss, level);
        else
            made = manager->GetEnemyBar(false, level);
    } else {
        made = manager->GetEnemyBar(false, level);
    }
    if (!made) return;
    bar = made;
    GameManager* gm = GameManager::_instance;
    if (gm && gm->showEnemyID)
        made->Init(level, coin, gem, ston, newId);
    else
        made->Init(level, coin, gem, ston);
    SetAgentEnabled(true);
    // The anchor is computed now so that the bar starts over the monster instead of at a stale
    // position until the next LateUpdate.
    UpdateWorldPosition();
    made->FollowWorldPoint(worldPosition);
}

// ---------------------------------------------------------------------------------------------------
// Pool hooks and life cycle

void Enemy::OnReset() {
    collected_ = false;
    // The counter moves on both hand-out and put-away: from 0, a reset gives 1, putting away gives
    // 2 and the next reset gives 3. A delayed call that remembered 1 therefore matches neither the
    // pooled time nor the next one.
    ++life_;
    // A delayed call left from its last time in play must not reach this one.
    CancelInvoke();
    // Slow and poison effects stay attached across pool trips, so their state is cleared for the
    // new life.
    if (Debuff* ice = Ice.get()) ice->ReSetStatus();
    if (Debuff* poison = Poison.get()) poison->ReSetStatus();
    FindHero();
}

void Enemy::OnDestorys() {
    collected_ = true;
    ++life_;
    CancelInvoke();
    ReleaseBar();
    // The weapon is destroyed rather than pooled with the monster, since each set-up makes its own
    // through SetWeapon.
    if (EnemyAttack* held = weapon.get()) scene().Destroy(held->gameObject());
    weapon = {};
}

// Covers a monster destroyed without passing through the pool; if the bar was already released,
// this does nothing.
void Enemy::OnDestroy() {
    ReleaseBar();
}

bool Enemy::InPlay() const {
    // The flag is checked along with the active state, so a monster that was put away is out of
    // play even while its object is still active.
    return !collected_ && alive() && gameObject().activeInHierarchy();
}

void Enemy::LateUpdate() {
    UpdateWorldPosition();
    if (LifeBar* held = bar.get()) held->FollowWorldPoint(worldPosition);
}

void Enemy::UpdateWorldPosition() {
    worldPosition = transform().position() + platform::Vec3(0, barPoint, 0);
}

void Enemy::ReleaseBar() {
    LifeBar* held = bar.get();
    // Cleared first: Delete hands the bar to the manager, which may give it to someone else.
    bar = {};
    if (held) held->Delete();
}

float Enemy::LifeFraction() const {
    // The casts keep this from being an integer division: 3 of 4 life gives 0.75, not 0.
    return hp > 0 ? static_cast<float>(curryHP) / static_cast<float>(hp) : 0.0f;
}

void Enemy::OnTriggerEnter(platform::Collider& other) {
    // Only a body entering this monster's own trigger volume; when the monster's body enters a
    // trigger of the hero's, `other` is that trigger.
    if (other.isTrigger || !CanBeHit()) return;
    // A substring test, so a tag that merely contains the player tag also counts as the hero's
    // body.
    if (other.gameObject().tag().find(kPlayerTag) == std::string::npos) return;
    if (HeroTarget* hero = Hero()) hero->TrigerDamage(Attack);
}

// ---------------------------------------------------------------------------------------------------
// The hero

void Enemy::FindHero() {
    platform::GameObject* found = scene().FindWithTag(kPlayerTag);
    player = found;
    // A tagged object without a HeroTarget leaves playerCo empty while player is set, and Hero()
    // then returns null without searching again as long as that object lives.
    playerCo = found ? found->GetComponent<HeroTarget>() : nullptr;
}

platform::GameObject* Enemy::HeroObject() {
    if (!player) FindHero();
    return player.get();
}

HeroTarget* Enemy::Hero() {
    if (!player) FindHero();
    return playerCo.get();
}

bool Enemy::HeroDead() {
    HeroTarget* hero = Hero();
    // With no hero found the answer is false, so callers must not read it as "a living hero
    // exists".
    return hero && hero->IsHeroDead();
}

bool Enemy::MeasureHeroDistance() {
    platform::GameObject* hero = HeroObject();
    // Without a hero, distance and dis2 keep their last values, so the result must be checked
    // before they are used.
    if (!hero) return false;
    distance = platform::Distance(hero->transform().position(), transform().position());
    dis2 = distance;
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Small helpers

void Enemy::SetRun(bool run) {
    if (platform::Animator* a = animator.get()) a->SetBool("Run", run);
}

void Enemy::SetTrigger(std::string_view name) {
    if (platform::Animator* a = animator.get()) a->SetTrigger(name);
}

void Enemy::SetDebuffAnimatorSpeed(float speed) {
    if (platform::Animator* a = animator.get()) a->SetSpeed(speed);
}

void Enemy::PlayClip(const SoundClip& clip) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(clip);
}

void Enemy::WarnAttack() {
    if (LifeBar* held = bar.get()) held->Attack(kAttackWarningSeconds);
}

void Enemy::FireWeapon(float waitTime) {
    if (EnemyAttack* held = weapon.get()) held->Fire(Attack, waitTime);
}

void Enemy::StopWeapon() {
    if (EnemyAttack* held = weapon.get()) held->Stop();
}

void Enemy::SetAgentEnabled(bool enabled) {
    if (platform::Component* agent = meshAgent.get()) agent->SetEnabled(enabled);
}

void Enemy::ShowModel(bool shown) {
    if (platform::GameObject* m = model_.get()) m->SetActive(shown);
}

void Enemy::Park() {
    ShowModel(false);
    // Holding a bar marks a monster that was being shown, so life is refilled and the agent
    // switched off only on the first call; repeated calls just hide it, put it home and tag it.
    if (bar) {
        ReleaseBar();
        curryHP = hp;
        SetAgentEnabled(false);
    }
    transform().SetPosition(startpos);
    gameObject().SetTag(kFinishTag);
}

// ---------------------------------------------------------------------------------------------------
// The class getters

EnemyType Enemy::GetEnemyType() const {
    // The spawn point is asked each time, so its answer overrides the record's type for as long as
    // the point exists; the other two getters follow the same rule.
    if (const EnemySpawnPoint* point = Spwaner.get()) return point->SpawnEnemyType();
    return recordType_;
}

EnemyAttackType Enemy::GetAttackType() const {
    if (const EnemySpawnPoint* point = Spwaner.get()) return point->SpawnAttackType();
    return recordAttackType_;
}

EnemyMoveType Enemy::GetMoveType() const {
    if (const EnemySpawnPoint* point = Spwaner.get()) return point->SpawnMoveType();
    return recordMoveType_;
}

}  // namespace kaltor
