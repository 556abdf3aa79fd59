#pragma once
// How much a blade hit deals, and whether it kills outright or is critical. Plain functions, so the
// rule can be checked case by case without a scene.

#include "combat/weapon_holder.h"
#include "data/enemy_types.h"

namespace platform {
class RandomSource;
}

namespace kaltor {

class ITakeDamage;

// The hero's flat bonuses by kind of monster.
struct DamageBonuses {
    float Damage_Enemy = 0;
    float Damage_Boss = 0;
    float Damage_Ground = 0;
    float Damage_Fly = 0;
    float Damage_Near = 0;
    float Damage_Far = 0;

    static DamageBonuses Of(const HeroCombatCopies& copies);
};

struct MonsterKind {
    EnemyType type = EnemyType::def;
    EnemyMoveType move = EnemyMoveType::ground;
    EnemyAttackType attack = EnemyAttackType::combat;

    static MonsterKind Of(const ITakeDamage& td);
};

// trunc(minus × attack), plus one bonus for the monster's class, one for its movement and one for
// its attack style (none for a boss-style attacker). Each bonus is cut to an int on its own before it
// is added, so bonuses of 0.9 add nothing; sums stop at the ends of the int range.
int BladeDamage(float minus, int attack, const DamageBonuses& bonuses, const MonsterKind& kind);

enum class HitRoll { Kill, Crit, Normal };

// The two draws of a hit: a first one below `seckill` kills a normal monster outright (elites and
// bosses never); otherwise a second one below `crit` makes the hit critical. Without a random source
// there is neither.
HitRoll RollHit(platform::RandomSource* random, float seckill, float crit, EnemyType type);

// The whole blow on a monster: the leech heal, then the roll, then SecKill or TakeDamage(damage).
// Returns what the roll gave.
HitRoll StrikeMonster(ITakeDamage& td, WeaponHolder* hero, platform::RandomSource* random, float seckill,
                      float crit, int damage);

}  // namespace kaltor
