#pragma once
// The enumerations of the item tables. Tables and saves store them as integers; the members keep
// their declared names (several are Chinese), since those names are how the game's own data and
// tools speak of them.

namespace kaltor {

// What kind of thing an item record describes. Only equipment and fragments are kept in the bag.
enum class ItemsType : int {
    装备 = 0,        // equipment
    装备碎片 = 1,    // equipment fragment (material)
    金币 = 2,        // coins
    钻石 = 3,        // diamonds
    宝石 = 4,        // gemstones
    技能碎片_0 = 5,  // skill fragment
};

// Which of the inventory's lists an item position refers to.
enum class BagItemType : int {
    穿戴装备 = 0,  // worn equipment (a slot)
    背包装备 = 1,  // equipment in the bag (a bag position)
    背包材料 = 2,  // material in the bag (a stack position)
};

// The slot kind an item is worn in. Gauntlets and talismans have no slot.
enum class EquipmentType : int {
    None = 0,
    武器 = 1,  // weapon
    衣服 = 2,  // clothes
    护手 = 3,  // gauntlets
    戒指 = 4,  // ring
    法宝 = 5,  // talisman
    宠物 = 6,  // pet
};

// Quality (the colour of the frame); the last digit of an equipment id.
enum class EquipmentQuality : int {
    白 = 0,  // white
    绿 = 1,  // green
    蓝 = 2,  // blue
    紫 = 3,  // purple
    金 = 4,  // gold
    红 = 5,  // red
    黑 = 6,  // black: the highest, cannot be composed further
};

// How an attribute's value grows with its item's level L, from the table value v and percent p:
// add v + (L-1)p; multiply v(1 + (L-1)p); multiplyCurry v(1+p)^(L-1); none v.
enum class GrowthType : int {
    add = 0,
    multiply = 1,
    multiplyCurry = 2,
    none = 3,
};

// The stat a bonus feeds (see PlayerMessage for which equipment part each one adds to; kinds without
// a part are carried and shown but change no stat).
enum class AttributeType : int {
    攻击力 = 0,             // attack
    血量 = 1,               // maximum life
    暴击 = 2,               // critical chance (a fraction)
    暴击伤害 = 3,           // critical damage (a fraction)
    移动速度 = 4,           // movement speed
    吸血 = 5,               // life steal
    击杀恢复 = 6,           // life regained per kill
    碰撞减免 = 7,           // collision damage reduction (no stat)
    装备强化 = 8,           // equipment strengthening (no stat)
    反弹怪物 = 9,           // bounces between monsters
    反弹障碍 = 10,          // bounces off obstacles (no stat)
    攻击距离 = 11,          // attack range
    攻击速度 = 12,          // attack speed
    子弹数量 = 13,          // projectile count
    连发数量 = 14,          // burst count
    对角数量 = 15,          // diagonal projectile count
    附加伤害 = 16,          // extra damage
    秒杀几率 = 17,          // instant-kill chance
    穿刺 = 18,              // pierce count
    躲避 = 19,              // dodge chance
    伤害减免 = 20,          // damage reduction
    生命恢复 = 21,          // life regeneration
    金币收益 = 22,          // coin gain
    远程伤害 = 23,          // damage against ranged monsters
    近战伤害 = 24,          // damage against melee monsters
    飞行伤害 = 25,          // damage against flying monsters
    地面伤害 = 26,          // damage against ground monsters
    Boss伤害 = 27,          // damage against bosses
    小怪伤害 = 28,          // damage against normal monsters
    增加攻击 = 29,          // attack bonus
    宠物攻击 = 30,          // pet attack (no stat)
    宠物攻速 = 31,          // pet attack speed (no stat)
    宠物暴击 = 32,          // pet critical chance (no stat)
    宠物暴击伤害 = 33,      // pet critical damage (no stat)
    追踪敌人 = 34,          // projectiles home on monsters
    攻击速度加成 = 35,      // attack speed bonus
    生命越低伤害越高 = 36,  // the lower the life, the higher the damage
    生命上限加成 = 37,      // maximum life bonus
    两侧弹道 = 38,          // projectiles to both sides
    后方弹道 = 39,          // projectiles backwards
    子弹抗性 = 40,          // resistance to monster projectiles
    水晶剑气 = 41,          // crystal blade wave
    恶魔斩击 = 42,          // demon slash
    手里剑弹射 = 43,        // bouncing throwing star (no stat)
};

}  // namespace kaltor
