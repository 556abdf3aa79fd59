#pragma once
// The hero: steered by the stick, it turns to the nearest monster within its attack distance and
// keeps swinging at it; it owns the hero's life (damage with reduction and dodge, regeneration, leech
// and kill recovery, level-up refill, death and revive) and mirrors the attribute sheet's combat
// stats. One per scene, reached as PlayerController::_instance.
//
// The worn weapon is reached through HeroWeaponSeam, filled when the scene is wired, so the hero
// knows nothing of how weapons are built. Numbers over the hero go through HeroFeedback; an empty
// feedback call falls back to the bar manager of the scene (when there is one).
//
// The attack clips call "AttackAnim" (index 0 at the swing, 1 at its end) as animation events.

#include "combat/weapon_holder.h"
#include "core/hero_target.h"
#include "data/equipment_ids.h"

#include "platform/animation/animation_event.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/scene/handle.h"
#include "platform/scene/routine.h"

#include <functional>
#include <string_view>

namespace platform {
class Animator;
class CharacterController;
class GameObject;
}  // namespace platform

namespace kaltor {

class LifeBar;
class PlayerController;

// How the hero reaches its weapon. Every call is optional: an empty one is skipped.
struct HeroWeaponSeam {
    // Builds the weapon of `kind` with blade quality `quality` on the hero (after `destroy`).
    std::function<void(PlayerController& hero, WeaponType kind, int quality)> build;
    // A swing event of the attack clip (0 the swing, 1 its end).
    std::function<void(int index)> startAttack;
    // Removes the built weapon and its floating model, if any.
    std::function<void()> destroy;
    // The floating model beside the hero (heavy and circling kinds): shown (1) or in hand (0).
    // Empty while the worn kind has no floating model.
    std::function<void(int index)> modelAttack;
};

// What the hero shows over its head. Empty calls go to BarManager::_instance.
struct HeroFeedback {
    std::function<void(int hurt)> showHurt;
    std::function<void(std::string_view text)> showText;  // "Miss"
    std::function<void(int add)> showHeal;
    std::function<void(int curry, int max)> updateBar;
    std::function<void()> vibrate;  // empty: GameManager::VibratorOnce
};

class PlayerController : public HeroTarget, public WeaponHolder, public platform::AnimationEventReceiver {
public:
    static inline PlayerController* _instance = nullptr;

    static constexpr float kTurnFactor = 0.35f;  // slerp share per frame towards the target
    static constexpr float kDieDelay = 2;        // seconds between the fatal hit and the game end
    static constexpr float kInvincibleSeconds = 3;
    static constexpr float kBossRingScale = 5;
    static constexpr float kRingScale = 2;

    platform::Event<int> OnCoinChanged;
    platform::Event<bool> OnRageChanged;

    HeroWeaponSeam weaponSeam;
    HeroFeedback feedback;

    // Scene values.
    float barPoint = 2.5f;
    platform::ObjectRef targetRing;
    platform::ObjectRef invincibleGo;
    platform::ObjectRef level;  // the level-up effect, shown on each level gained
    platform::ObjectRef RagePs;
    platform::Ref<LifeBar> bar;  // the hero's bar from the bar manager, when the scene has one

    float moveSpeed = 0;
    platform::ObjectRef targetEnemy;
    bool Attacking = false;
    bool isdie = false;
    int maxHP = 0;
    int curryHp = 0;
    bool noWeapon = true;
    bool isInvincible = false;
    int animLayer = 1;
    WeaponType weaponType = WeaponType::Light;

    // The hero's copy of the sheet's combat stats, taken again whenever the sheet changes. Weapons and
    // blades read it through CombatCopies, so every number of a hit comes from this one copy.
    HeroCombatCopies copies;
    float tempAttack = 0, tempAttackSpeed = 0;
    bool Rageing = false;
    int recoverHP = 0;

    float Attack() const override { return copies.mAttack + tempAttack; }
    void SetAttack(float v) { copies.mAttack = v; }
    float Attack_Speed() const override { return copies.mAttack_Speed + tempAttackSpeed; }
    void SetAttack_Speed(float v) { copies.mAttack_Speed = v; }
    int Coin_Count() const;
    void SetCoin_Count(int count);

    // A new life: full hit points, sheet copied, animator reset, regeneration started.
    void Init();
    void TakeDamage(int damage);
    void BulletDamage(int damage) override;
    void TrigerDamage(int damage) override;
    void AddHP(int add);
    void ReHpByKill() override;
    void ReHpByAttack() override;
    void LevelUp();
    void RagePlayer(bool israge);
    void Invincible();
    void InvincibleEnd();
    void ChangeWeapon(int id);
    void ChangeProperty();
    void ChangeSkill();
    void AttackAnim(int index);
    bool IsHeroDead() const override { return isdie; }

    // What weapons and blades read of the hero: the copy above, as of the last property refresh.
    platform::GameObject* AttackTarget() const override { return targetEnemy.get(); }
    float RageAttackSpeed() const override { return tempAttackSpeed; }
    HeroCombatCopies CombatCopies() const override { return copies; }
    platform::Animator* HeroAnimator() const override { return animator(); }

    // Stick input: a direction on the ground plane (dx right, dy forward), and its end.
    void Move(float dx, float dy);
    void MoveEnd();

    platform::Animator* animator() const;
    platform::CharacterController* cc() const;

    void OnAnimationEvent(const platform::AnimationEvent& event) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    platform::Routine Recover();
    void RefreshMaxHp();
    void UpdateBar();
    void ModelAttack(int index);
    void SetAnimatorBool(std::string_view name, bool value);
    void SetAnimatorFloat(std::string_view name, float value);
    void SetAnimatorTrigger(std::string_view name);
    void SetWeaponLayers(int on);
    void Die();
    void FaceTarget(const platform::GameObject& target);

    platform::Connection moving_, moveEnd_, equipItem_, propertyChanged_, skillChanged_;
    platform::RoutineId recover_{};
    bool recovering_ = false;
};

}  // namespace kaltor
