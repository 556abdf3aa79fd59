#pragma once
// A monster in play. A spawn point takes it from the object pool, gives it a model, its catalogue
// record, its level and loot, a weapon and an overhead bar; from then on it runs its chase machine
// once per fixed step (notice the hero, chase him, attack in range, give up when he leaves or when it
// strays too far from its room, walk home), takes every hit through ITakeDamage and, when its life is
// gone, grants experience, heals the hero, reports to its spawn point and goes back to the pool 3
// seconds later.
//
// A monster that is put away (or not in play at all) ignores every hit, slow and poison that still
// reaches it: blades and effects may hold on to it for a while after it left, and it must not die,
// grant experience or report a second kill from the pool. Its own delayed calls are cancelled when it
// is put away and again when it is handed out.
//
// Far from the hero (beyond 32) and not chasing, a monster is parked at home with its model hidden,
// tagged "Finish" so the hero ignores it; its bar goes back (its life is restored with it) and comes
// again when the hero approaches.

#include "combat/debuff.h"
#include "core/debuff_target.h"
#include "core/game_object_pool.h"
#include "core/i_take_damage.h"
#include "core/sound_manager.h"

#include "platform/math.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace platform {
class Animator;
class Collider;
}  // namespace platform

namespace kaltor {

class EnemyAttack;
class EnemySpawnPoint;
class HeroTarget;
class LifeBar;
struct EnemyMessage;

inline constexpr std::string_view kEnemyTag = "Enemy";
inline constexpr std::string_view kFinishTag = "Finish";

inline constexpr float kEnemyShowRange = 32;       // hero distance within which a monster is shown
inline constexpr float kEnemyLeashRange = 28;      // how far from its room's centre it chases
inline constexpr float kEnemyHomeReach = 0.6f;     // this close to home it counts as arrived
inline constexpr float kStruckTrackDistance = 50;  // notice distance of a struck monster
inline constexpr float kAttackWarningSeconds = 0.3f;
inline constexpr float kEnemyCollectDelay = 3;  // seconds from death to the pool
inline constexpr float kDieEffectSeconds = 8;
inline constexpr float kSinkDelay = 1;
inline constexpr float kSinkSeconds = 1.5f;
inline constexpr float kSinkSpeed = 1.5f;  // units per second

// The part of a resource path after its last '/': the template's name, which keys the pool.
inline std::string_view TemplateNameOf(std::string_view path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The registered clips the sound fields take when the monster wakes; a field already holding a clip
// keeps it.
struct EnemyClipNames {
    std::string clip_hit = "EnemyHit";
    std::string clip_die = "EnemyDie";
    std::string clip_attack_Far = "EnemyShot";
    std::string clip_attack_Near = "Hit";
};

class Enemy : public platform::Component,
              public Common::IOnDestory,
              public ITakeDamage,
              public Common::IResetable,
              public DebuffTarget {
public:
    enum class enemyStatus : int {
        idle = 0,    // at or near home
        run = 1,     // chasing the hero
        attack = 2,  // in attack range; the attack cycle runs
        die = 3,
        back = 4,  // walking home
    };

    enemyStatus mStatus = enemyStatus::idle;
    int id = 0;  // monster-table record of its stats
    int hp = 10;
    int curryHP = 0;
    int Exp = 10;
    int level = 0;
    float MaxSpeed = 1.5f;   // the record's speed; a slow lowers MoveSpeed from it
    float MoveSpeed = 1.5f;  // units per second
    float AttackTime = 1;    // seconds per attack cycle
    float timer = 0;         // attack-cycle clock
    int Attack = 0;          // damage of contact and of the weapon
    float attack_Distance = 1;
    float track_Distance = 6;
    float curry_Track_Distance = 0;  // the notice distance now (raised when struck)
    bool isBoss = false;             // template: the boss and elite template
    platform::ObjectRef player;      // the hero's object
    platform::Ref<HeroTarget> playerCo;
    float distance = 0;  // last measured distance to the hero
    bool isDie = false;
    platform::Ref<platform::Animator> animator;  // on the model
    std::string dieEffect;                       // template path of the death effect; empty: none
    EnemyClipNames clipNames;
    SoundClip clip_hit;  // not played
    SoundClip clip_die;
    SoundClip clip_attack;  // one of the two below, by the weapon
    SoundClip clip_attack_Far;
    SoundClip clip_attack_Near;
    // Told when the monster is set up (true) and when it dies (false), with isBoss.
    std::function<void(bool alive, bool isBoss)> OnLifeChanged;
    std::string farTemplate;  // kept for the templates; not used here
    std::string barTemplate;
    float barPoint = 2.5f;  // template: height of the bar above the monster's origin
    platform::Ref<LifeBar> bar;
    platform::Ref<Debuff> Ice;
    platform::Ref<Debuff> Poison;
    platform::Ref<EnemySpawnPoint> Spwaner;
    platform::Ref<EnemyAttack> weapon;
    bool isSplite = false;
    platform::Vec3 startpos{0.0f};  // home: its position when its record was set
    platform::Vec3 roomPos{0.0f};   // its room's centre, the leash centre
    float waitTimer = 0;            // weapon wind-up of each attack
    std::string bulletPath;
    float bulletHeight = 0;
    float bulletDistance = 0;
    // template, optional: a navigation agent, only switched on and off.
    platform::Ref<platform::Component> meshAgent;
    int coin = 0;
    int gem = 0;
    int ston = 0;
    bool Allow = false;                  // not used
    float dis2 = 0;                      // copy of the last measured distance
    int dropid = 0;                      // its spawn point's drop id
    bool showIcon = false;               // the attack warning of this cycle was given
    platform::Vec3 worldPosition{0.0f};  // over the monster: the bar's anchor and where hits show

    // Set-up, by the spawn point, in this order after the pool handed the monster out.
    // Replaces the model with an instance of the template at `modelPath`.
    void SetModel(std::string_view modelPath);
    virtual void InitEnemy(const EnemyMessage& msg);
    virtual void InitEnemy(int level, EnemySpawnPoint* spwaner, int coin, int gem, int ston, bool isSplite);
    // Replaces the weapon with an instance of the template at `weaponPath`.
    void SetWeapon(std::string_view weaponPath);
    // The overhead bar, when the hero is within 32. `boss` is not used.
    void InitBar(int boss, int id);

    // The pool's hooks.
    void OnDestorys() override;
    void OnReset() override;

    // The damage contract. A monster reads its class from its spawn point; one without a spawn
    // point is of the class of its record.
    EnemyType GetEnemyType() const override;
    EnemyAttackType GetAttackType() const override;
    EnemyMoveType GetMoveType() const override;
    void MinusSpeed(float minus, float timer) override;
    void PoisonMinus(float hurt, float rate, float timer) override;
    void TakeDamage(int hit, bool crit) override;
    void SecKill() override;
    void HitBack(const platform::Vec3& pos) override;

    virtual void AttackFunc();
    virtual void Die();
    // An animation-event hook that does nothing.
    virtual void AttackPoint() {}

    // What the status effects touch.
    float DebuffMaxSpeed() const override { return MaxSpeed; }
    void SetDebuffMoveSpeed(float speed) override { MoveSpeed = speed; }
    void SetDebuffAnimatorSpeed(float speed) override;
    bool IsDebuffTargetActive() const override { return InPlay(); }

    // Out of the pool and active: hits and effects reach it.
    bool InPlay() const;
    // The model object, or none.
    platform::GameObject* model() const { return model_.get(); }
    // Life left as a share of the full life (0 when the full life is 0).
    float LifeFraction() const;

    void OnTriggerEnter(platform::Collider& other) override;

protected:
    // How one pass of the chase machine behaves; the story monster runs a second, looser pass.
    struct ChaseRules {
        bool fixedNotice = false;  // notice at track_Distance always, never the raised distance
        bool parkWhenFar = true;   // beyond 32: parked; otherwise only tagged "Finish", bar kept
        bool fullWarning = false;  // reaching attack range always starts the clock 0.3 s short
        int barDropId = -1;        // the drop id a new bar shows; -1: dropid
    };

    void Awake() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void ChaseStep(const ChaseRules& rules);

    // The hero, found again on the object tagged "Player" whenever the last one is gone.
    HeroTarget* Hero();
    platform::GameObject* HeroObject();
    void FindHero();
    // Measures the distance to the hero into distance and dis2; false without a hero.
    bool MeasureHeroDistance();
    bool HeroDead();

    // Turns on the ground plane toward `point`; a point straight above or below keeps the facing.
    void FaceTowards(const platform::Vec3& point);
    // Walks toward `point` by MoveSpeed over this step's time, on the ground plane, never past it.
    void MoveTowards(const platform::Vec3& point);
    // Home and idle: true when it had arrived.
    bool WalkHome(bool restoreNotice);

    void SetRun(bool run);
    void SetTrigger(std::string_view name);
    void PlayClip(const SoundClip& clip);
    void WarnAttack();
    void FireWeapon(float waitTime);
    void StopWeapon();
    void ReleaseBar();
    void UpdateWorldPosition();
    // Doubles a critical hit and shows the number over the monster; returns the hit taken.
    int ShowHit(int hit, bool crit);
    // Hits reach it: alive and in play.
    bool CanBeHit() const { return !isDie && InPlay(); }

    // The death's common steps: tag, flag, the hero's heal, the bar, the animation, experience,
    // sinking and the life listener. `sinkEffect` is false for the story monster.
    void DieCommon(bool sinkEffect);
    // Back to the pool in 3 seconds and the kill reported to the spawn point.
    void HandOverDeath();

    platform::Routine Down(bool withEffect);
    platform::Routine Knock(platform::Vec3 from, platform::Vec3 to);

    // Counts the monster's times in play: a delayed call made in one ignores the next.
    uint64_t life() const { return life_; }

private:
    void Park();
    void ShowModel(bool shown);
    void ResolveClips();
    void SetAgentEnabled(bool enabled);

    platform::ObjectRef model_;
    bool collected_ = false;  // put away by the pool, not handed out since
    uint64_t life_ = 0;
    EnemyType recordType_ = EnemyType::def;
    EnemyAttackType recordAttackType_ = EnemyAttackType::combat;
    EnemyMoveType recordMoveType_ = EnemyMoveType::ground;
};

}  // namespace kaltor
