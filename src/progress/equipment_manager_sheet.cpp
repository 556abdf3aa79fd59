// The equipment part of the attribute sheet, summed from the worn items' bonuses.

#include "platform/log.h"
#include "platform/numbers/saturating.h"
#include "progress/equipment_manager_state.h"
#include "progress/player_message.h"

namespace kaltor {

using inventory_detail::HoldsItem;
using inventory_detail::S;

namespace {

using platform::SaturatingAdd;
using platform::SaturatingToInt;

// The sums while they are gathered. Parts whose bonuses are cut one by one ("whole") add the cut
// values; the few that are cut once at the end keep a float sum until then.
struct Sums {
    // Receives most bonuses directly. The four floats below have their counterparts in here filled
    // in only at the end of UpdatePlayerProperty.
    EquipmentParts parts;
    float hpMax = 0;
    float impale = 0;
    float minusBulletHurt = 0;
    float traceEnemy = 0;
};

int Whole(float value) {
    return SaturatingToInt(value);
}

// Cuts the bonus before adding it, so fractions never build up: two bonuses of 1.5 add 1 + 1 = 2,
// not 3. The addition saturates instead of overflowing.
void AddWhole(int& sum, float value) {
    sum = SaturatingAdd(sum, Whole(value));
}

// For parts stored as float whose bonuses are still cut one by one. The type of the part picks the
// overload, so the cases below read the same for both kinds.
void AddWhole(float& sum, float value) {
    sum += static_cast<float>(Whole(value));
}

// Adds one bonus to the single part its type belongs to. The switch has no default label, which
// lets a compiler that checks enum switches point out a new type without a case; at run time such
// a type would add nothing.
void AddBonus(Sums& sums, const Attribute& bonus) {
    EquipmentParts& p = sums.parts;
    const float v = bonus.value;
    switch (bonus.type) {
        case AttributeType::攻击力:
            p.Equi_Attack += v;
            break;
        case AttributeType::血量:
            sums.hpMax += v;
            break;
        case AttributeType::暴击:
            p.Equi_Crit += v;
            break;
        case AttributeType::暴击伤害:
            p.Equi_Crit_Damage += v;
            break;
        case AttributeType::移动速度:
            p.Equi_Move_Speed += v;
            break;
        case AttributeType::吸血:
            p.Equi_Leech += v;
            break;
        case AttributeType::击杀恢复:
            p.Equi_Hp_Recover_byKill += v;
            break;
        case AttributeType::反弹怪物:
            AddWhole(p.Equi_Bounce_Enemy, v);
            break;
        case AttributeType::攻击距离:
            p.Equi_Attack_Distance += v;
            break;
        case AttributeType::攻击速度:
            p.Equi_Attack_Speed += v;
            break;
        case AttributeType::子弹数量:
            AddWhole(p.Equi_Bullet_Size, v);
            break;
        case AttributeType::连发数量:
            AddWhole(p.Equi_DoubleShoot, v);
            break;
        case AttributeType::对角数量:
            AddWhole(p.Equi_AngleShoot, v);
            break;
        case AttributeType::附加伤害:
            // Despite being a separate part, this ends up in the multiplier of
            // PlayerMessage::Attack, next to the attack percentage, and not in the flat sum.
            p.Equi_Add_Damage += v;
            break;
        case AttributeType::秒杀几率:
            p.Equi_Seckill += v;
            break;
        case AttributeType::穿刺:
            sums.impale += v;
            break;
        case AttributeType::躲避:
            p.Equi_Elude += v;
            break;
        case AttributeType::伤害减免:
            AddWhole(p.Equi_Miss_Hurt, v);
            break;
        case AttributeType::生命恢复:
            AddWhole(p.Equi_HP_Recover, v);
            break;
        case AttributeType::金币收益:
            p.Equi_Coin_percent += v;
            break;
        case AttributeType::远程伤害:
            AddWhole(p.Equi_Damage_Far, v);
            break;
        case AttributeType::近战伤害:
            AddWhole(p.Equi_Damage_Near, v);
            break;
        case AttributeType::飞行伤害:
            AddWhole(p.Equi_Damage_Fly, v);
            break;
        case AttributeType::地面伤害:
            AddWhole(p.Equi_Damage_Ground, v);
            break;
        case AttributeType::Boss伤害:
            AddWhole(p.Equi_Damage_Boss, v);
            break;
        case AttributeType::小怪伤害:
            AddWhole(p.Equi_Damage_Enemy, v);
            break;
        case AttributeType::增加攻击:
            p.Equi_Attack_percent += v;
            break;
        case AttributeType::追踪敌人:
            sums.traceEnemy += v;
            break;
        case AttributeType::攻击速度加成:
            p.Equi_Attack_Speed_percent += v;
            break;
        case AttributeType::生命越低伤害越高:
            // PlayerMessage::LowLifeBonus only asks whether the total is above 0, so a second
            // bonus of this type does not make that effect stronger.
            p.Equi_LifeConverAttack += v;
            break;
        case AttributeType::生命上限加成:
            p.Equi_HP_Max_percent += v;
            break;
        case AttributeType::两侧弹道:
            AddWhole(p.Equi_SidesShoot, v);
            break;
        case AttributeType::后方弹道:
            AddWhole(p.Equi_BackShoot, v);
            break;
        case AttributeType::子弹抗性:
            sums.minusBulletHurt += v;
            break;
        case AttributeType::水晶剑气:
            AddWhole(p.Equi_Kaltor_Size, v);
            break;
        case AttributeType::恶魔斩击:
            AddWhole(p.Equi_Knife_Size, v);
            break;
        // Carried and shown, but they feed no stat.
        case AttributeType::碰撞减免:
        case AttributeType::装备强化:
        case AttributeType::反弹障碍:
        case AttributeType::宠物攻击:
        case AttributeType::宠物攻速:
        case AttributeType::宠物暴击:
        case AttributeType::宠物暴击伤害:
        case AttributeType::手里剑弹射:
            break;
    }
}

}  // namespace

// Sums all worn items anew instead of adjusting the old values, so it can follow any change to the
// worn slots. The work is done in a local Sums; until the loops have finished nothing is stored,
// and a false result leaves the earlier parts in place and raises no event. With nothing worn, the
// parts go back to their defaults.
bool EquipmentManager::UpdatePlayerProperty() {
    Sums sums;
    for (const auto& slot : S().worn) {
        if (!HoldsItem(slot)) continue;
        // The item's two lists of instances count alike. The loop goes over their addresses, which
        // avoids copying the vectors.
        for (const auto* instances : {&slot->Attri, &slot->Addition}) {
            for (const Attribute& bonus : *instances) {
                // Id 0 is what MakeItem puts in place of an attribute the table lacks. One such
                // instance stops the whole update, even if all other items are fine. The item's id
                // is part of the log key, so each broken item id gets a message of its own.
                if (bonus.id == 0) {
                    platform::LogOnce(
                        platform::LogLevel::Warning, fmt::format("sheet-invalid-bonus-{}", slot->id),
                        fmt::format("worn item {} carries an invalid bonus (attribute id 0); the "
                                    "attribute sheet keeps its equipment values until it is taken "
                                    "off",
                                    slot->id));
                    return false;
                }
                AddBonus(sums, bonus);
            }
        }
    }
    // These totals are cut once, after all items are added: bonuses of 10.5 and 10.5 give 21,
    // where cutting each first would give 20.
    sums.parts.Equi_HP_Max = Whole(sums.hpMax);
    sums.parts.Equi_Impale = Whole(sums.impale);
    sums.parts.Equi_Minus_BulletHurt = Whole(sums.minusBulletHurt);
    // Only the sign of the sum counts: 1 and 1 switch it on just as a single 1 does, while 1 and
    // -1 leave it off.
    sums.parts.Equi_TraceEnemy = sums.traceEnemy > 0.0f;
    PlayerMessage::SetEquipmentParts(sums.parts);
    // Raised after the parts are stored, so a listener that asks PlayerMessage for totals already
    // gets the new ones.
    OnPropertyChanged.Raise();
    return true;
}

}  // namespace kaltor
