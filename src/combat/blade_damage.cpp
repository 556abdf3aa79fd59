/*
 * Works out and delivers one blade hit without keeping anything between calls. BladeDamage turns
 * scaled attack and the matching flat bonuses into a number. StrikeMonster takes such a number
 * ready-made, rolls the kind of hit and passes the result to the monster.
 */
#include "combat/blade_damage.h"

#include "core/i_take_damage.h"

#include "platform/numbers/saturating.h"
#include "platform/random/random_source.h"
#include "platform/time/time.h"

namespace kaltor {

using platform::SaturatingAdd;
using platform::SaturatingToInt;

DamageBonuses DamageBonuses::Of(const HeroCombatCopies& c) {
    return {c.Damage_Enemy, c.Damage_Boss, c.Damage_Ground, c.Damage_Fly, c.Damage_Near, c.Damage_Far};
}

MonsterKind MonsterKind::Of(const ITakeDamage& td) {
    return {td.GetEnemyType(), td.GetMoveType(), td.GetAttackType()};
}

int BladeDamage(float minus, int attack, const DamageBonuses& b, const MonsterKind& kind) {
    // A minus of 0.9 with attack 15 gives 13.5, cut to 13 before the bonuses.
    int d = SaturatingToInt(minus * static_cast<float>(attack));
    // Every type other than def takes the boss bonus.
    d = SaturatingAdd(d, SaturatingToInt(kind.type == EnemyType::def ? b.Damage_Enemy : b.Damage_Boss));
    d = SaturatingAdd(d,
                      SaturatingToInt(kind.move == EnemyMoveType::flying ? b.Damage_Fly : b.Damage_Ground));
    if (kind.attack == EnemyAttackType::range) d = SaturatingAdd(d, SaturatingToInt(b.Damage_Far));
    if (kind.attack == EnemyAttackType::combat) d = SaturatingAdd(d, SaturatingToInt(b.Damage_Near));
    return d;
}

HitRoll RollHit(platform::RandomSource* random, float seckill, float crit, EnemyType type) {
    if (!random) return HitRoll::Normal;
    // The draw comes before the type test, so a monster that can't be killed outright still uses
    // up the first number and goes on to the crit draw.
    if (random->Value() < seckill && type == EnemyType::def) return HitRoll::Kill;
    return random->Value() < crit ? HitRoll::Crit : HitRoll::Normal;
}

HitRoll StrikeMonster(ITakeDamage& td, WeaponHolder* hero, platform::RandomSource* random, float seckill,
                      float crit, int damage) {
    // The heal doesn't depend on the roll: a kill heals too.
    if (hero) hero->ReHpByAttack();
    const HitRoll roll = RollHit(random, seckill, crit, td.GetEnemyType());
    if (roll == HitRoll::Kill)
        td.SecKill();
    else
        td.TakeDamage(damage, roll == HitRoll::Crit);
    return roll;
}

}  // namespace kaltor
