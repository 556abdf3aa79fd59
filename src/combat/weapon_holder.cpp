/*
 * Copies the attribute sheet into a plain value and finds the hero that weapons read from. Lookups
 * by object or by tag both end in HeroOn, which yields either a complete HeroRef or an empty one,
 * so callers test the result once before using its holder.
 */
#include "combat/weapon_holder.h"

#include "core/hero_target.h"
#include "progress/player_message.h"

#include "platform/numbers/saturating.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/time/time.h"

namespace kaltor {

// The result is a snapshot: later sheet changes do not reach it, and holders must call this again
// to see them.
HeroCombatCopies HeroCombatCopies::FromSheet() {
    HeroCombatCopies c;
    c.mAttack = PlayerMessage::Attack();
    c.mAttack_Speed = PlayerMessage::Attack_Speed();
    c.Crit = PlayerMessage::Crit();
    c.Damage_Enemy = PlayerMessage::Damage_Enemy();
    c.Damage_Boss = PlayerMessage::Damage_Boss();
    c.Damage_Ground = PlayerMessage::Damage_Ground();
    c.Damage_Fly = PlayerMessage::Damage_Fly();
    c.Damage_Near = PlayerMessage::Damage_Near();
    c.Damage_Far = PlayerMessage::Damage_Far();
    c.Seckill = PlayerMessage::Seckill();
    c.Bullet_Size = PlayerMessage::Bullet_Size();
    c.DoubleShoot = PlayerMessage::DoubleShoot();
    c.AngleShoot = PlayerMessage::AngleShoot();
    c.Equi_SidesShoot = PlayerMessage::Equi_SidesShoot;
    c.Equi_BackShoot = PlayerMessage::Equi_BackShoot;
    // Saturates, so a total beyond the int range stops at the limit instead of wrapping.
    c.Equi_Bounce_Enemy = platform::SaturatingToInt(PlayerMessage::Equi_Bounce_Enemy);
    c.Equi_Kaltor_Size = PlayerMessage::Equi_Kaltor_Size;
    c.Equi_Knife_Size = PlayerMessage::Equi_Knife_Size;
    c.Equi_Impale = PlayerMessage::Equi_Impale;
    c.Equi_TraceEnemy = PlayerMessage::Equi_TraceEnemy;
    return c;
}

// An empty reference reports the world origin, so test the reference first where that matters.
platform::Vec3 HeroRef::position() const {
    return object ? object->transform().position() : platform::Vec3(0.0f);
}

HeroRef HeroOn(platform::GameObject& object) {
    auto* holder = object.GetComponent<WeaponHolder>();
    return holder ? HeroRef{&object, holder} : HeroRef{};
}

// A tagged object without a WeaponHolder counts as no hero.
HeroRef FindHero(const platform::Scene& scene) {
    platform::GameObject* hero = scene.FindWithTag(kPlayerTag);
    return hero ? HeroOn(*hero) : HeroRef{};
}

}  // namespace kaltor
