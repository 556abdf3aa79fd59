#pragma once
// The stat a skill or a talent works on. The saved skill and talent levels are keyed by the member's
// name as declared here, so renaming a member loses every player's levels of that skill.

#include <string>

namespace kaltor {

enum class Skilltype : int {
    攻击力 = 0,
    攻击加成 = 1,
    生命上限 = 2,
    生命上限加成 = 3,
    生命回复 = 4,
    生命回复加成 = 5,
    吸血比例 = 6,
    吸血加成 = 7,
    击杀恢复 = 8,
    击杀恢复加成 = 9,
    攻击速度 = 10,
    攻击速度加成 = 11,
    暴击率 = 12,
    暴击伤害 = 13,
    攻击距离 = 14,
    攻击距离加成 = 15,
    伤害减免 = 16,
    伤害减免加成 = 17,
    附加伤害 = 18,
    附加伤害加成 = 19,
    秒杀 = 20,
    躲避 = 21,
    移动速度 = 22,
    移动速度加成 = 23,
    碰撞减免 = 24,
    碰撞减免加成 = 25,
    装备强化 = 26,
    斜角数量 = 27,
    子弹数量 = 28,
    连射数量 = 29,
    穿透 = 30,
    反弹怪物 = 31,
    反弹障碍 = 32,
    金币收益 = 33,
    远程伤害 = 34,
    近战伤害 = 35,
    飞行伤害 = 36,
    地面伤害 = 37,
    Boss伤害 = 38,
    小怪伤害 = 39,
    宠物攻击 = 40,
    宠物攻击速度 = 41,
    宠物暴击 = 42,
    宠物暴击伤害 = 43,
    end = 44,  // count of kinds
};

// The member's name in UTF-8; a value that names no member is written as its decimal number, the
// way a saved key built from such a value has always been spelled.
std::string SkilltypeName(Skilltype type);

}  // namespace kaltor
