#pragma once
// What weapons and blades need of the one who carries them: the hero. The hero's controller (or a
// small component beside it) implements WeaponHolder and hands out its copy of the attribute sheet's
// combat stats, made by HeroCombatCopies::FromSheet and refreshed when the sheet changes; blades read
// that copy when they hit (damage, bonuses, kill and crit chances), and weapons read the shot counts
// from it when they are built.
//
// A weapon sits on the hero's own object and tells each blade it launches who launched it, so a blade
// reaches its hero through that handle and never searches the scene.

#include "platform/math.h"

namespace platform {
class Animator;
class GameObject;
class Scene;
}  // namespace platform

namespace kaltor {

// The hero's copies of the sheet's combat stats and shot counts, as they were at the hero's last
// property refresh.
struct HeroCombatCopies {
    float mAttack = 0;
    float mAttack_Speed = 0;
    float Crit = 0;
    float Damage_Enemy = 0;
    float Damage_Boss = 0;
    float Damage_Ground = 0;
    float Damage_Fly = 0;
    float Damage_Near = 0;
    float Damage_Far = 0;
    float Seckill = 0;
    int Bullet_Size = 0;
    int DoubleShoot = 0;
    int AngleShoot = 0;
    int Equi_SidesShoot = 0;
    int Equi_BackShoot = 0;
    int Equi_Bounce_Enemy = 0;
    int Equi_Kaltor_Size = 0;
    int Equi_Knife_Size = 0;
    int Equi_Impale = 0;
    bool Equi_TraceEnemy = false;

    // Every copy read from the attribute sheet now (the bounce total cut to an int). The one place
    // that lists what the hero copies.
    static HeroCombatCopies FromSheet();
};

class WeaponHolder {
public:
    virtual ~WeaponHolder() = default;

    virtual bool IsHeroDead() const = 0;
    // The monster under attack, or null.
    virtual platform::GameObject* AttackTarget() const = 0;
    // The copied attack and attack speed with the rage bonuses on top.
    virtual float Attack() const = 0;
    virtual float Attack_Speed() const = 0;
    // The rage bonus of the attack speed alone (0 while calm).
    virtual float RageAttackSpeed() const = 0;
    // By value, so a holder may assemble them from fields of its own.
    virtual HeroCombatCopies CombatCopies() const = 0;
    // The leech heal of one blade hit.
    virtual void ReHpByAttack() = 0;
    // The animator whose "AttackSpeed" paces the swings; null when there is none.
    virtual platform::Animator* HeroAnimator() const = 0;

protected:
    WeaponHolder() = default;
    WeaponHolder(const WeaponHolder&) = default;
    WeaponHolder& operator=(const WeaponHolder&) = default;
};

// The hero as blades see it: its object and its WeaponHolder, both null when there is no hero.
struct HeroRef {
    platform::GameObject* object = nullptr;
    WeaponHolder* holder = nullptr;
    explicit operator bool() const { return object != nullptr && holder != nullptr; }
    platform::Vec3 position() const;
    bool alive() const { return holder != nullptr && !holder->IsHeroDead(); }
    platform::GameObject* target() const { return holder ? holder->AttackTarget() : nullptr; }
};

HeroRef FindHero(const platform::Scene& scene);
// The holder on this object (a weapon sits on the hero's own object), or none.
HeroRef HeroOn(platform::GameObject& object);

}  // namespace kaltor
