/*
 * Turns a skill type into text through one switch that covers the members of the enumeration. The
 * text is used in saved keys, so a changed result would no longer match what players have stored.
 */
#include "progress/skilltype.h"

namespace kaltor {

// Each case returns the member's own spelling, made into a string by the macro's # operator:
// Skilltype::秒杀 gives "秒杀". The closing member gives "end", not "44". The build has to keep source
// and string literals in UTF-8, or the bytes of the keys change.
std::string SkilltypeName(Skilltype type) {
    // The name is the identifier itself, so the two cannot drift apart; the switch has no default,
    // so a member added to the enumeration without a name here fails to compile (-Wswitch).
#define KALTOR_SKILLTYPE_NAME(member) \
    case Skilltype::member:           \
        return #member;
    switch (type) {
        KALTOR_SKILLTYPE_NAME(攻击力)
        KALTOR_SKILLTYPE_NAME(攻击加成)
        KALTOR_SKILLTYPE_NAME(生命上限)
        KALTOR_SKILLTYPE_NAME(生命上限加成)
        KALTOR_SKILLTYPE_NAME(生命回复)
        KALTOR_SKILLTYPE_NAME(生命回复加成)
        KALTOR_SKILLTYPE_NAME(吸血比例)
        KALTOR_SKILLTYPE_NAME(吸血加成)
        KALTOR_SKILLTYPE_NAME(击杀恢复)
        KALTOR_SKILLTYPE_NAME(击杀恢复加成)
        KALTOR_SKILLTYPE_NAME(攻击速度)
        KALTOR_SKILLTYPE_NAME(攻击速度加成)
        KALTOR_SKILLTYPE_NAME(暴击率)
        KALTOR_SKILLTYPE_NAME(暴击伤害)
        KALTOR_SKILLTYPE_NAME(攻击距离)
        KALTOR_SKILLTYPE_NAME(攻击距离加成)
        KALTOR_SKILLTYPE_NAME(伤害减免)
        KALTOR_SKILLTYPE_NAME(伤害减免加成)
        KALTOR_SKILLTYPE_NAME(附加伤害)
        KALTOR_SKILLTYPE_NAME(附加伤害加成)
        KALTOR_SKILLTYPE_NAME(秒杀)
        KALTOR_SKILLTYPE_NAME(躲避)
        KALTOR_SKILLTYPE_NAME(移动速度)
        KALTOR_SKILLTYPE_NAME(移动速度加成)
        KALTOR_SKILLTYPE_NAME(碰撞减免)
        KALTOR_SKILLTYPE_NAME(碰撞减免加成)
        KALTOR_SKILLTYPE_NAME(装备强化)
        KALTOR_SKILLTYPE_NAME(斜角数量)
        KALTOR_SKILLTYPE_NAME(子弹数量)
        KALTOR_SKILLTYPE_NAME(连射数量)
        KALTOR_SKILLTYPE_NAME(穿透)
        KALTOR_SKILLTYPE_NAME(反弹怪物)
        KALTOR_SKILLTYPE_NAME(反弹障碍)
        KALTOR_SKILLTYPE_NAME(金币收益)
        KALTOR_SKILLTYPE_NAME(远程伤害)
        KALTOR_SKILLTYPE_NAME(近战伤害)
        KALTOR_SKILLTYPE_NAME(飞行伤害)
        KALTOR_SKILLTYPE_NAME(地面伤害)
        KALTOR_SKILLTYPE_NAME(Boss伤害)
        KALTOR_SKILLTYPE_NAME(小怪伤害)
        KALTOR_SKILLTYPE_NAME(宠物攻击)
        KALTOR_SKILLTYPE_NAME(宠物攻击速度)
        KALTOR_SKILLTYPE_NAME(宠物暴击)
        KALTOR_SKILLTYPE_NAME(宠物暴击伤害)
        KALTOR_SKILLTYPE_NAME(end)
    }
#undef KALTOR_SKILLTYPE_NAME
    // An enum with int beneath it can hold numbers that name no member, for instance one cast from
    // stored data; such a value matches no case and ends here, so 57 gives "57".
    return std::to_string(static_cast<int>(type));
}

}  // namespace kaltor
