/*
 * Works out the hero's totals by combining base values, equipment parts and skill values. The
 * equipment parts are shared state that is replaced as a whole through SetEquipmentParts, which
 * EquipmentManager calls after summing the worn items. Totals are not cached: each call combines
 * the current values again, so a change shows at the next call. Most totals follow one of two
 * patterns, a plain sum or a flat sum times a sum of percentages, and Sheet gathers them into one
 * record.
 */
#include "progress/player_message.h"

#include "platform/numbers/saturating.h"

namespace kaltor {

namespace {

using platform::SaturatingAdd;
using platform::SaturatingToInt;

// Limits after each addition, so the order can matter at the edge: the largest int plus 1 stays
// there, and adding -1 then gives one less than the largest int.
int IntSum(int a, int b, int c) {
    return SaturatingAdd(SaturatingAdd(a, b), c);
}

}  // namespace

EquipmentParts PlayerMessage::EquipmentPartsNow() {
    EquipmentParts parts;
// KALTOR_EQUIPMENT_PARTS applies the macro to each listed part, so a part added to that list is
// copied here and in SetEquipmentParts without touching either.
#define KALTOR_COPY_PART(type, name) parts.name = name;
    KALTOR_EQUIPMENT_PARTS(KALTOR_COPY_PART)
#undef KALTOR_COPY_PART
    return parts;
}

// Overwrites every listed part and adds to none, so passing a default EquipmentParts clears what
// earlier items gave.
void PlayerMessage::SetEquipmentParts(const EquipmentParts& parts) {
#define KALTOR_STORE_PART(type, name) name = parts.name;
    KALTOR_EQUIPMENT_PARTS(KALTOR_STORE_PART)
#undef KALTOR_STORE_PART
}

float PlayerMessage::LowLifeBonus() {
    // Written as a negated comparison so that a NaN also ends here. heroLife may be unset, and
    // calling it then would fail.
    if (!(Equi_LifeConverAttack > 0.0f) || !heroLife) return 0.0f;
    const HeroLife life = heroLife();
    if (life.max <= 0) return 0.0f;
    // The share of life that is missing: 30 of 100 gives 0.7, full life gives 0. The casts prevent
    // an integer division, which would turn 30 / 100 into 0.
    return 1.0f - static_cast<float>(life.current) / static_cast<float>(life.max);
}

// The percentages are added together before multiplying, not applied one after another. With a
// flat sum of 100 and shares of 1.0, 0.2 and 0.7, the result is 100 * 1.9 = 190. If all shares
// were 0, the attack would be 0 too.
float PlayerMessage::Attack() {
    const float flat = Base_Attack() + Equi_Attack + Skill_Attack();
    const float multiplier = Base_Attack_percent() + Equi_Attack_percent + LowLifeBonus() + Equi_Add_Damage;
    return flat * multiplier;
}

// Adds the whole numbers first and converts only the final product, so fractions are lost once at
// most: (100 + 20 + 30) * 1.5 = 225.
int PlayerMessage::HP_Max() {
    const int flat = IntSum(Base_HP_Max(), Equi_HP_Max, Skill_HP_Max());
    return SaturatingToInt((Base_HP_Max_percent() + Equi_HP_Max_percent) * static_cast<float>(flat));
}

float PlayerMessage::Attack_Speed() {
    // The talent's flat attack speed is not part of it.
    return (Base_Attack_Speed() + Equi_Attack_Speed) *
           (Base_Attack_Speed_percent() + Equi_Attack_Speed_percent + Skill_Attack_Speed_percent());
}

// A plain sum with no upper limit: 0.6 and 0.5 come out as 1.1, and any cap is up to the caller.
// Crit_Damage, Seckill and Elude work the same way.
float PlayerMessage::Crit() {
    return Base_Crit() + Equi_Crit + Skill_Crit();
}

float PlayerMessage::Crit_Damage() {
    return Base_Crit_Damage() + Equi_Crit_Damage + Skill_Crit_Damage();
}

float PlayerMessage::Seckill() {
    return Base_Seckill() + Equi_Seckill + Skill_Seckill();
}

float PlayerMessage::Elude() {
    return Base_Elude() + Equi_Elude + Skill_Elude();
}

// This and the five damage totals after it take no skill value, only base and equipment.
float PlayerMessage::Damage_Enemy() {
    return Base_Damage_Enemy() + Equi_Damage_Enemy;
}

float PlayerMessage::Damage_Boss() {
    return Base_Damage_Boss() + Equi_Damage_Boss;
}

float PlayerMessage::Damage_Ground() {
    return Base_Damage_Ground() + Equi_Damage_Ground;
}

float PlayerMessage::Damage_Fly() {
    return Base_Damage_Fly() + Equi_Damage_Fly;
}

float PlayerMessage::Damage_Near() {
    return Base_Damage_Near() + Equi_Damage_Near;
}

float PlayerMessage::Damage_Far() {
    return Base_Damage_Far() + Equi_Damage_Far;
}

int PlayerMessage::Bullet_Size() {
    return SaturatingAdd(Base_Bullet_Size(), Equi_Bullet_Size);
}

int PlayerMessage::DoubleShoot() {
    return SaturatingAdd(Base_DoubleShoot(), Equi_DoubleShoot);
}

int PlayerMessage::AngleShoot() {
    return SaturatingAdd(Base_AngleShoot(), Equi_AngleShoot);
}

// Here skills enter both the flat sum and the multiplier, unlike in Miss_Hurt, where they add to
// the flat sum only.
int PlayerMessage::HP_Recover() {
    const int flat = IntSum(Base_HP_Recover(), Equi_HP_Recover, Skill_HP_Recover());
    const float multiplier = Base_HP_Recover_percent() + Equi_HP_Recover_percent + Skill_HP_Recover_percent();
    return SaturatingToInt(multiplier * static_cast<float>(flat));
}

float PlayerMessage::Attack_Distance() {
    return (Base_Attack_Distance() + Equi_Attack_Distance + Skill_Attack_Distance()) *
           (Base_Attack_Distance_percent() + Equi_Attack_Distance_percent);
}

// Skills have no share in this total, neither in the flat sum nor in the multiplier.
float PlayerMessage::Hp_Recover_byKill() {
    return (Base_Hp_Recover_byKill() + Equi_Hp_Recover_byKill) *
           (Base_Hp_Recover_byKill_percent() + Equi_Hp_Recover_byKill_percent);
}

float PlayerMessage::Leech() {
    return (Base_Leech() + Equi_Leech + Skill_Leech()) * (Base_Leech_percent() + Equi_Leech_percent);
}

int PlayerMessage::Miss_Hurt() {
    const int flat = IntSum(Base_Miss_Hurt(), Equi_Miss_Hurt, Skill_Miss_Hurt());
    return SaturatingToInt((Base_Miss_Hurt_percent() + Equi_Miss_Hurt_percent) * static_cast<float>(flat));
}

float PlayerMessage::Move_Speed() {
    return (Base_Move_Speed() + Equi_Move_Speed + Skill_Move_Speed()) *
           (Base_Move_Speed_percent() + Equi_Move_Speed_percent);
}

// A copy of the totals at this moment. Attack depends on the hero's current life while the
// low-life effect is on, so two sheets can differ without any change of equipment.
AttributeSheet PlayerMessage::Sheet() {
    AttributeSheet s;
    s.Attack = Attack();
    s.HP_Max = HP_Max();
    s.Attack_Speed = Attack_Speed();
    s.Crit = Crit();
    s.Crit_Damage = Crit_Damage();
    s.Seckill = Seckill();
    s.Elude = Elude();
    s.Damage_Enemy = Damage_Enemy();
    s.Damage_Boss = Damage_Boss();
    s.Damage_Ground = Damage_Ground();
    s.Damage_Fly = Damage_Fly();
    s.Damage_Near = Damage_Near();
    s.Damage_Far = Damage_Far();
    s.Bullet_Size = Bullet_Size();
    s.DoubleShoot = DoubleShoot();
    s.AngleShoot = AngleShoot();
    s.HP_Recover = HP_Recover();
    s.Attack_Distance = Attack_Distance();
    s.Hp_Recover_byKill = Hp_Recover_byKill();
    s.Leech = Leech();
    s.Miss_Hurt = Miss_Hurt();
    s.Move_Speed = Move_Speed();
    s.equipment = EquipmentPartsNow();
    return s;
}

}  // namespace kaltor
