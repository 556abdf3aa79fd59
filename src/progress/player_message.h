#pragma once
// The hero's attribute sheet. Every combat stat combines a base part (saved, raised by skill
// levels), a talent part (saved, raised by random talents) and an equipment part (in memory,
// recomputed from the worn items by EquipmentManager::UpdatePlayerProperty). Derived stats are
// computed on every read from the current parts; nothing derived is held here.
//
// Arithmetic is 32-bit float; int parts are added as ints (stopping at the ends of the int range)
// before they become a float, and int results are cut toward zero through SaturatingToInt.
//
//   float attack = PlayerMessage::Attack();
//   PlayerMessage::Base_Attack.Set(PlayerMessage::Base_Attack() + 50);  // a skill level bought

#include <functional>

#include "progress/set_info.h"

namespace kaltor {

// Every equipment part, with its type: X(type, name).
#define KALTOR_EQUIPMENT_PARTS(X)            \
    X(float, Equi_Attack)                    \
    X(float, Equi_Attack_percent)            \
    X(int, Equi_HP_Max)                      \
    X(float, Equi_HP_Max_percent)            \
    X(int, Equi_HP_Recover)                  \
    X(float, Equi_HP_Recover_percent)        \
    X(float, Equi_Leech)                     \
    X(float, Equi_Leech_percent)             \
    X(float, Equi_Hp_Recover_byKill)         \
    X(float, Equi_Hp_Recover_byKill_percent) \
    X(float, Equi_Attack_Speed)              \
    X(float, Equi_Attack_Speed_percent)      \
    X(float, Equi_Crit)                      \
    X(float, Equi_Crit_Damage)               \
    X(float, Equi_Attack_Distance)           \
    X(float, Equi_Attack_Distance_percent)   \
    X(int, Equi_Miss_Hurt)                   \
    X(float, Equi_Miss_Hurt_percent)         \
    X(float, Equi_Add_Damage)                \
    X(float, Equi_Add_Damage_percent)        \
    X(float, Equi_Seckill)                   \
    X(float, Equi_Elude)                     \
    X(float, Equi_Move_Speed)                \
    X(float, Equi_Move_Speed_percent)        \
    X(int, Equi_Minus_TrggerHurt)            \
    X(float, Equi_Minus_TrggerHurt_percent)  \
    X(float, Equi_Equipment_Addition)        \
    X(int, Equi_AngleShoot)                  \
    X(int, Equi_Bullet_Size)                 \
    X(int, Equi_DoubleShoot)                 \
    X(int, Equi_Impale)                      \
    X(float, Equi_Bounce_Enemy)              \
    X(float, Equi_Bounce_Wall)               \
    X(float, Equi_Coin_percent)              \
    X(float, Equi_Damage_Far)                \
    X(float, Equi_Damage_Near)               \
    X(float, Equi_Damage_Fly)                \
    X(float, Equi_Damage_Ground)             \
    X(float, Equi_Damage_Boss)               \
    X(float, Equi_Damage_Enemy)              \
    X(float, Equi_PetAttack)                 \
    X(float, Equi_PetAttackSpeed)            \
    X(float, Equi_PetCirt)                   \
    X(float, Equi_PetCirtHurt)               \
    X(int, Equi_SidesShoot)                  \
    X(int, Equi_BackShoot)                   \
    X(bool, Equi_TraceEnemy)                 \
    X(float, Equi_LifeConverAttack)          \
    X(int, Equi_Minus_BulletHurt)            \
    X(int, Equi_Kaltor_Size)                 \
    X(int, Equi_Knife_Size)

// The equipment part of the sheet as one value, so that an update replaces all of it or none.
struct EquipmentParts {
#define KALTOR_DECLARE_PART(type, name) type name{};
    KALTOR_EQUIPMENT_PARTS(KALTOR_DECLARE_PART)
#undef KALTOR_DECLARE_PART
    friend bool operator==(const EquipmentParts&, const EquipmentParts&) = default;
};

template <class V>
void VisitFields(V& v, EquipmentParts& p) {
#define KALTOR_VISIT_PART(type, name) v(#name, p.name);
    KALTOR_EQUIPMENT_PARTS(KALTOR_VISIT_PART)
#undef KALTOR_VISIT_PART
}

// The hero's life, for the low-life damage bonus.
struct HeroLife {
    int current = 0;
    int max = 0;
};

// Every derived stat at one moment (the developer console prints it).
struct AttributeSheet {
    float Attack = 0;
    int HP_Max = 0;
    float Attack_Speed = 0;
    float Crit = 0;
    float Crit_Damage = 0;
    float Seckill = 0;
    float Elude = 0;
    float Damage_Enemy = 0;
    float Damage_Boss = 0;
    float Damage_Ground = 0;
    float Damage_Fly = 0;
    float Damage_Near = 0;
    float Damage_Far = 0;
    int Bullet_Size = 0;
    int DoubleShoot = 0;
    int AngleShoot = 0;
    int HP_Recover = 0;
    float Attack_Distance = 0;
    float Hp_Recover_byKill = 0;
    float Leech = 0;
    int Miss_Hurt = 0;
    float Move_Speed = 0;
    EquipmentParts equipment;
};

template <class V>
void VisitFields(V& v, AttributeSheet& s) {
    v("Attack", s.Attack);
    v("HP_Max", s.HP_Max);
    v("Attack_Speed", s.Attack_Speed);
    v("Crit", s.Crit);
    v("Crit_Damage", s.Crit_Damage);
    v("Seckill", s.Seckill);
    v("Elude", s.Elude);
    v("Damage_Enemy", s.Damage_Enemy);
    v("Damage_Boss", s.Damage_Boss);
    v("Damage_Ground", s.Damage_Ground);
    v("Damage_Fly", s.Damage_Fly);
    v("Damage_Near", s.Damage_Near);
    v("Damage_Far", s.Damage_Far);
    v("Bullet_Size", s.Bullet_Size);
    v("DoubleShoot", s.DoubleShoot);
    v("AngleShoot", s.AngleShoot);
    v("HP_Recover", s.HP_Recover);
    v("Attack_Distance", s.Attack_Distance);
    v("Hp_Recover_byKill", s.Hp_Recover_byKill);
    v("Leech", s.Leech);
    v("Miss_Hurt", s.Miss_Hurt);
    v("Move_Speed", s.Move_Speed);
    v("equipment", s.equipment);
}

class PlayerMessage {
public:
    // Base parts: the saved stat keys, read and written straight through SetInfo.
    static constexpr const SavedFloat& Base_Attack = SetInfo::Attack;
    static constexpr const SavedFloat& Base_Attack_percent = SetInfo::Attack_percent;
    static constexpr const SavedInt& Base_HP_Max = SetInfo::HP_Max;
    static constexpr const SavedFloat& Base_HP_Max_percent = SetInfo::HP_Max_percent;
    static constexpr const SavedInt& Base_HP_Recover = SetInfo::HP_Recover;
    static constexpr const SavedFloat& Base_HP_Recover_percent = SetInfo::HP_Recover_percent;
    static constexpr const SavedFloat& Base_Leech = SetInfo::Leech;
    static constexpr const SavedFloat& Base_Leech_percent = SetInfo::Leech_percent;
    static constexpr const SavedFloat& Base_Hp_Recover_byKill = SetInfo::Hp_Recover_byKill;
    static constexpr const SavedFloat& Base_Hp_Recover_byKill_percent = SetInfo::Hp_Recover_byKill_percent;
    static constexpr const SavedFloat& Base_Attack_Speed = SetInfo::Attack_Speed;
    static constexpr const SavedFloat& Base_Attack_Speed_percent = SetInfo::Attack_Speed_percent;
    static constexpr const SavedFloat& Base_Crit = SetInfo::Crit;
    static constexpr const SavedFloat& Base_Crit_Damage = SetInfo::Crit_Damage;
    static constexpr const SavedFloat& Base_Attack_Distance = SetInfo::Attack_Distance;
    static constexpr const SavedFloat& Base_Attack_Distance_percent = SetInfo::Attack_Distance_percent;
    static constexpr const SavedInt& Base_Miss_Hurt = SetInfo::Miss_Hurt;
    static constexpr const SavedFloat& Base_Miss_Hurt_percent = SetInfo::Miss_Hurt_percent;
    static constexpr const SavedInt& Base_Add_Damage = SetInfo::Add_Damage;
    static constexpr const SavedFloat& Base_Add_Damage_percent = SetInfo::Add_Damage_percent;
    static constexpr const SavedFloat& Base_Seckill = SetInfo::Seckill;
    static constexpr const SavedFloat& Base_Elude = SetInfo::Elude;
    static constexpr const SavedFloat& Base_Move_Speed = SetInfo::Move_Speed;
    static constexpr const SavedFloat& Base_Move_Speed_percent = SetInfo::Move_Speed_percent;
    static constexpr const SavedInt& Base_Minus_TrggerHurt = SetInfo::Minus_TrggerHurt;
    static constexpr const SavedFloat& Base_Minus_TrggerHurt_percent = SetInfo::Minus_TrggerHurt_percent;
    static constexpr const SavedFloat& Base_Equipment_Addition = SetInfo::Equipment_Addition;
    static constexpr const SavedInt& Base_AngleShoot = SetInfo::AngleShoot;
    static constexpr const SavedInt& Base_Bullet_Size = SetInfo::Bullet_Size;
    static constexpr const SavedInt& Base_DoubleShoot = SetInfo::DoubleShoot;
    static constexpr const SavedInt& Base_Impale = SetInfo::Impale;
    static constexpr const SavedInt& Base_Bounce_Enemy = SetInfo::Bounce_Enemy;
    static constexpr const SavedInt& Base_Bounce_Wall = SetInfo::Bounce_Wall;
    static constexpr const SavedFloat& Base_Coin_percent = SetInfo::Coin_percent;
    static constexpr const SavedFloat& Base_Damage_Far = SetInfo::Damage_Far;
    static constexpr const SavedFloat& Base_Damage_Near = SetInfo::Damage_Near;
    static constexpr const SavedFloat& Base_Damage_Fly = SetInfo::Damage_Fly;
    static constexpr const SavedFloat& Base_Damage_Ground = SetInfo::Damage_Ground;
    static constexpr const SavedFloat& Base_Damage_Boss = SetInfo::Damage_Boss;
    static constexpr const SavedFloat& Base_Damage_Enemy = SetInfo::Damage_Enemy;

    // Talent parts: the saved random-talent stats.
    static constexpr const SavedFloat& Skill_Attack = SetInfo::Skill_Attack;
    static constexpr const SavedInt& Skill_HP_Max = SetInfo::Skill_HP_Max;
    static constexpr const SavedInt& Skill_Miss_Hurt = SetInfo::Skill_Miss_Hurt;
    static constexpr const SavedInt& Skill_HP_Recover = SetInfo::Skill_HP_Recover;
    static constexpr const SavedFloat& Skill_HP_Recover_percent = SetInfo::Skill_HP_Recover_percent;
    static constexpr const SavedFloat& Skill_Crit = SetInfo::Skill_Crit;
    static constexpr const SavedFloat& Skill_Crit_Damage = SetInfo::Skill_Crit_Damage;
    static constexpr const SavedFloat& Skill_Attack_Distance = SetInfo::Skill_Attack_Distance;
    static constexpr const SavedFloat& Skill_Attack_Speed = SetInfo::Skill_Attack_Speed;
    static constexpr const SavedFloat& Skill_Attack_Speed_percent = SetInfo::Skill_Attack_Speed_percent;
    static constexpr const SavedFloat& Skill_Move_Speed = SetInfo::Skill_Move_Speed;
    static constexpr const SavedFloat& Skill_Elude = SetInfo::Skill_Elude;
    static constexpr const SavedFloat& Skill_Seckill = SetInfo::Skill_Seckill;
    static constexpr const SavedFloat& Skill_Leech = SetInfo::Skill_Leech;

    // Equipment parts: written only by EquipmentManager::UpdatePlayerProperty (through
    // SetEquipmentParts); play reads a few of them directly (Equi_Impale, Equi_SidesShoot, ...).
    // All 0 until the inventory's first update at boot.
#define KALTOR_DECLARE_PART(type, name) static inline type name{};
    KALTOR_EQUIPMENT_PARTS(KALTOR_DECLARE_PART)
#undef KALTOR_DECLARE_PART

    static EquipmentParts EquipmentPartsNow();
    static void SetEquipmentParts(const EquipmentParts& parts);

    // Where the low-life damage bonus learns the hero's life: the hero sets this when it starts
    // (and clears it when it goes). Unset, or with a maximum of 0 or less, the bonus is 0.
    static inline std::function<HeroLife()> heroLife;

    // Derived stats, computed on every read.
    static float Attack();
    static int HP_Max();
    static float Attack_Speed();
    static float Crit();
    static float Crit_Damage();
    static float Seckill();
    static float Elude();
    static float Damage_Enemy();
    static float Damage_Boss();
    static float Damage_Ground();
    static float Damage_Fly();
    static float Damage_Near();
    static float Damage_Far();
    static int Bullet_Size();
    static int DoubleShoot();
    static int AngleShoot();
    static int HP_Recover();
    static float Attack_Distance();
    static float Hp_Recover_byKill();
    static float Leech();
    static int Miss_Hurt();
    static float Move_Speed();

    // The low-life term of the attack multiplier: 1 - current / max life while a low-life bonus
    // is worn, else 0.
    static float LowLifeBonus();

    static AttributeSheet Sheet();
};

}  // namespace kaltor
